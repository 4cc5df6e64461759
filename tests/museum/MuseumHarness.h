// The museum in the running title: on a small tree a test writes, or on the generated one; opening it
// with an argument, reaching its children, pointing and clicking.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../framework/AppHarness.h"
#include "content/MediaItem.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/layout/Museum.h"
#include "rooms/museum/MuseumRoom.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"
#include "writers/Bmp.h"
#include "writers/Pict.h"

namespace museum_test {

namespace lm = layout::museum;
using rooms::MuseumRoom;

inline View* Root() { return ViewSystemImpl::Get().MainView() ? ViewSystemImpl::Get().MainView()->Root() : nullptr; }
inline MuseumRoom* Room() { return dynamic_cast<MuseumRoom*>(Root()); }

inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
// A picture of one palette colour.
inline std::string Pic(int w, int h, uint8_t colour = 40) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, colour);
  return Bytes(mkmedia::PictIndexed(px.data(), w, h));
}
// An 8-bit area map; area(x, y) gives each pixel's area.
template <typename F>
std::string Mask(int w, int h, F area, const mkmedia::BmpOptions& o = {}) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(area(x, y));
  return Bytes(mkmedia::Bmp8(px.data(), w, h, o));
}

inline std::filesystem::path GeneratedMuseum() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m) return {};
  std::filesystem::path p = m;
  return std::filesystem::exists(p / "QOR32.EXE") && std::filesystem::exists(p / "MEDIA/MUSEUM/MUSEUM.TXT") &&
                 std::filesystem::exists(p / "MEDIA/MUSEUM/CRAFTM.PIC")
             ? p
             : std::filesystem::path();
}

struct Museum : AppHarness {
  // The title with the rooms' own factories, on the harness's tree.
  void Start(bool test_screens = true) {
    Launch(test_screens);
    ScreenRegistry::Clear();
    rooms::RegisterRooms();
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
  }
  // The museum built afresh, with a block of `size` bytes holding exhibit, part and page (none for 0).
  MuseumRoom* Open(int32_t exhibit, int32_t part = 0, int32_t page = 0, size_t size = 12) {
    if (Screen() == screens::kMuseum) {
      app().OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
      driver.Advance(100);
    }
    if (size > 0) {
      auto b = app::ArgumentBlock::Allocate(size);
      b->Write(0, exhibit);
      b->Write(4, part);
      b->Write(8, page);
      app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    }
    app().OnCommand(app::kCmdGotoScreen, screens::kMuseum);
    driver.Advance(200);
    return Room();
  }
  View* Child(int32_t id) { return Room() ? Room()->FindChild(id) : nullptr; }
  bool Visible(int32_t id) {
    View* v = Child(id);
    return v && v->IsVisible();
  }
  bool Enabled(int32_t id) {
    View* v = Child(id);
    return v && v->IsEnabled();
  }
  int32_t Value(int32_t id) {
    View* v = Child(id);
    return v ? v->Value() : -99;
  }
  Rect RectOf(int32_t id) {
    View* v = Child(id);
    return v ? v->GetRect() : Rect{};
  }
  void ClickChild(int32_t id, uint32_t wait = 100) {
    const Rect r = RectOf(id);
    driver.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    driver.Advance(wait);
  }
  // Two moves: the first one into a view only enters it.
  void MoveTo(int32_t x, int32_t y) {
    driver.Move(x - 1, y);
    driver.Advance(10);
    driver.Move(x, y);
    driver.Advance(30);
  }
  void ClickAt(int32_t x, int32_t y, uint32_t wait = 100) {
    driver.Click(x, y);
    driver.Advance(wait);
  }
  // Presses a title strip, drags to (x, y) and lets go there (on the strip itself without a point).
  void PressChild(int32_t id, int32_t x = -1, int32_t y = -1) {
    const Rect r = RectOf(id);
    const int32_t sx = r.left + 5, sy = (r.top + r.bottom) / 2;
    if (x < 0) x = sx, y = sy;
    driver.Down(sx, sy);
    driver.Advance(60);
    driver.Move(x, y);
    driver.Advance(30);
    driver.Up(x, y);
    driver.Advance(100);
  }
  std::string ItemName(int32_t id) {
    content::MediaItem* m = Room() ? Room()->FindMediaItem(id) : nullptr;
    return m ? std::string(m->Name()) : std::string("<none>");
  }
};

}  // namespace museum_test
