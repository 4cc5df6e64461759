// The running title on the generated sample tree that ASTRAVEL_MEDIA_DIR names, for the rooms' app tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "AppHarness.h"
#include "rooms/Screens.h"
#include "rooms/layout/Layout.h"

// The tree ASTRAVEL_MEDIA_DIR names when it holds `marker` (a path inside it); empty otherwise.
inline std::filesystem::path GeneratedMedia(const std::filesystem::path& marker) {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m) return {};
  std::filesystem::path p = m;
  return std::filesystem::exists(p / marker) ? p : std::filesystem::path();
}

// The screen the main window shows.
inline View* Root() { return ViewSystemImpl::Get().MainView() ? ViewSystemImpl::Get().MainView()->Root() : nullptr; }

// The harness on that tree at a display depth; without the tree `ready` is false and nothing is borrowed.
struct GeneratedTitle : AppHarness {
  bool ready = false;
  // How long a screen just opened is left to settle.
  uint32_t settle_ms = 100;
  explicit GeneratedTitle(const std::filesystem::path& marker, int32_t depth = 32) : AppHarness(Depth(depth)) {
    auto g = GeneratedMedia(marker);
    if (g.empty()) return;
    media.Borrow(g);
    ready = true;
  }
  // Opens `screen` with a block of the given int32 values (none for an empty list); a screen already shown is
  // left for another first, so that it is built anew.
  void Open(int32_t screen, std::initializer_list<int32_t> values) {
    if (Screen() == screen) {
      app().OnCommand(app::kCmdGotoScreen, screens::kCraftFilm);
      driver.Advance(100);
    }
    if (values.size()) {
      auto b = app::ArgumentBlock::Allocate(values.size() * 4);
      size_t at = 0;
      for (int32_t v : values) b->Write(at++ * 4, v);
      app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    }
    app().OnCommand(app::kCmdGotoScreen, screen);
    ASSERT_TRUE(driver.RunUntil([&] { return Screen() == screen && app().modal_depth() == 0; }, 5000));
    driver.Advance(settle_ms);
  }
  // A hash of what the screen shows in `p`.
  uint64_t Area(const layout::Place& p) {
    uint64_t hash = 1469598103934665603ull;
    for (int32_t y = p.y; y < p.y + p.h; ++y)
      for (int32_t x = p.x; x < p.x + p.w; ++x) hash = (hash ^ (driver.Pixel(x, y) & 0xFFFFFF)) * 1099511628211ull;
    return hash;
  }
  static host::headless::Options Depth(int32_t depth) {
    host::headless::Options o;
    o.display_depth = depth;
    return o;
  }
};
