// The frames of docs/museum, drawn from the generated tree when ASTRAVEL_MUSEUM_SHOTS names a folder
// (docs/museum/make-room-pictures.sh): the empty room, Voyager 2 with a lit area, a text page, a movie
// page, and the craft, part and page lists open.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MuseumHarness.h"

namespace museum_test {
namespace {

namespace vw = lm::view;

struct Shots : Museum {
  bool ready = true;
  std::filesystem::path out;
  Shots() {
    const char* o = std::getenv("ASTRAVEL_MUSEUM_SHOTS");
    std::filesystem::path tree = GeneratedMuseum();
    if (!o || !*o || tree.empty()) {
      ready = false;
      return;
    }
    out = o;
    media.Borrow(tree);
  }
  void Shoot(const char* name) { EXPECT_TRUE(driver.SaveFrame(out / (std::string(name) + ".png"))) << name; }
};

#define NEED_SHOTS(h) \
  if (!(h).ready) GTEST_SKIP() << "ASTRAVEL_MUSEUM_SHOTS and a generated tree make the pictures"

TEST(MuseumPictures, TheRoomItsPagesAndItsLists) {
  Shots h;
  NEED_SHOTS(h);
  h.Start(false);
  MuseumRoom* room = h.Open(-1);
  ASSERT_NE(room, nullptr);
  h.driver.Move(600, 200);
  h.driver.Advance(300);
  h.Shoot("museum-empty");
  // The craft list over the empty room.
  h.ClickChild(vw::kChooseCraft, 10);
  h.driver.Move(394 + 40, 78 + 3 * 15 + 7);
  h.driver.Advance(100);
  h.Shoot("museum-craft-list");
  h.driver.Click(394 + 40, 78 + 3 * 15 + 7);
  h.driver.Advance(400);
  ASSERT_EQ(room->Exhibit(), 4);
  h.Shoot("museum-text-page");
  // A lit area: the first area of the part picture with a target.
  const Rect v = h.RectOf(vw::kHotView);
  bool lit = false;
  for (int32_t y = v.top + 4; y < v.bottom && !lit; y += 6)
    for (int32_t x = v.left + 4; x < v.right && !lit; x += 6) {
      h.driver.Move(x, y);
      h.driver.Advance(20);
      const int32_t a = room->HotView()->CurrentRegion();
      if (a > 0 && room->HotTarget(a) > 1) lit = room->HotView()->HighlightShown();
    }
  EXPECT_TRUE(lit);
  h.Shoot("museum-lit-area");
  h.driver.Move(600, 200);
  h.driver.Advance(100);
  // The part list, then the page list, held open.
  const Rect ps = h.RectOf(vw::kPartStrip);
  h.driver.Down(ps.left + 5, ps.top + 5);
  h.driver.Advance(30);
  h.driver.Move(ps.left + 40, 57 + 15 + 7);
  h.driver.Advance(100);
  h.Shoot("museum-part-list");
  h.driver.Up(600, 20);
  h.driver.Advance(100);
  const Rect gs = h.RectOf(vw::kPageStrip);
  h.driver.Down(gs.left + 5, gs.top + 5);
  h.driver.Advance(30);
  h.driver.Move(gs.left + 40, 57 + 15 + 7);
  h.driver.Advance(100);
  h.Shoot("museum-page-list");
  h.driver.Up(600, 20);
  h.driver.Advance(100);
  // The movie page: Voyager 2's encounters, played for a moment.
  room->SelectPage(1);
  h.driver.Advance(100);
  ASSERT_TRUE(h.Visible(vw::kMovieBar));
  const Rect bar = h.RectOf(vw::kMovieBar);
  h.ClickAt(bar.left + 8, bar.top + 8, 1500);
  h.Shoot("museum-movie-page");
}

}  // namespace
}  // namespace museum_test
