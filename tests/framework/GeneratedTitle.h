// The running title on the generated sample tree that ASTRAVEL_MEDIA_DIR names, for the rooms' app tests.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "AppHarness.h"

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
  explicit GeneratedTitle(const std::filesystem::path& marker, int32_t depth = 32) : AppHarness(Depth(depth)) {
    auto g = GeneratedMedia(marker);
    if (g.empty()) return;
    media.Borrow(g);
    ready = true;
  }
  static host::headless::Options Depth(int32_t depth) {
    host::headless::Options o;
    o.display_depth = depth;
    return o;
  }
};
