// The compare room in the running title on the generated tree, through the headless driver: the way in
// from the library main room and back, each topic's picture and tiles with their help ids, topic 0's
// groups, the tree's presses, the switch between topics, a key without a detail, and the detail's
// movie with its bar and its scrolled text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../framework/GeneratedTitle.h"
#include "rooms/Screens.h"
#include "rooms/layout/Compare.h"
#include "rooms/library/CompareRoom.h"
#include "rooms/library/LibraryMain.h"
#include "view/controls/PictureControls.h"
#include "view/controls/TextView.h"

namespace {

namespace cl = layout::compare;
using rooms::CompareRoom;

constexpr const char* kMarker = "MEDIA/LIBRARY/COMPARE/COMPARE.TXT";

CompareRoom* Room() { return dynamic_cast<CompareRoom*>(Root()); }

struct Title : GeneratedTitle {
  Title() : GeneratedTitle(kMarker) {
    if (ready) Launch(false);
  }
  void Go(int32_t screen) {
    app().OnCommand(app::kCmdGotoScreen, screen);
    ASSERT_TRUE(driver.RunUntil([&] { return Screen() == screen && app().modal_depth() == 0; }, 5000));
    driver.Advance(100);
  }
  void ClickView(View* v) {
    ASSERT_NE(v, nullptr);
    const Rect r = v->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(60);
  }
  void Topic(int32_t t) { ClickView(Room()->FindChild(t)); }
  void Tile(int32_t n) { ClickView(Room()->FindChild(CompareRoom::kFirstTile + n)); }
  int32_t TileIndex(int32_t code) {
    const auto& tiles = Room()->Tiles();
    for (size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i].code == code) return static_cast<int32_t>(i);
    return -1;
  }
  View* TileView(int32_t code) { return Room()->FindChild(CompareRoom::kFirstTile + TileIndex(code)); }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the compare room is missing"

TEST(CompareRoom, FromTheLibraryAndBack) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kLibrary);
  auto* main = dynamic_cast<rooms::LibraryMain*>(Root());
  ASSERT_NE(main, nullptr);
  h.ClickView(main->FindChild(rooms::LibraryMain::kCompare));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kCompare; }, 3000));
  h.driver.Advance(100);
  ASSERT_NE(Room(), nullptr);
  EXPECT_TRUE(h.Boxes().empty());
  // No topic yet: the player frame and the text panel wait.
  EXPECT_EQ(Room()->Topic(), -1);
  EXPECT_FALSE(Room()->FindChild(CompareRoom::kPlayerFrame)->IsVisible());
  EXPECT_FALSE(Room()->FindChild(CompareRoom::kPanel)->IsVisible());
  h.Topic(1);
  EXPECT_TRUE(Room()->FindChild(CompareRoom::kPlayerFrame)->IsVisible());
  EXPECT_TRUE(Room()->FindChild(CompareRoom::kPanel)->IsVisible());
  h.ClickView(Room()->FindChild(CompareRoom::kBack));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 3000));
  h.driver.Advance(100);
  main = dynamic_cast<rooms::LibraryMain*>(Root());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Body(), -1);
}

TEST(CompareRoom, EachTopicShowsItsPictureTilesAndHelpIds) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kCompare);
  const int32_t counts[5] = {12, 10, 10, 10, 10};
  for (int32_t t : {1, 0, 2, 3, 4}) {
    h.Topic(t);
    ASSERT_EQ(Room()->Topic(), t);
    EXPECT_EQ(Room()->FindChild(CompareRoom::kTopicName)->Value(), t + 1);
    View* picture = Room()->FindChild(CompareRoom::kTopicPicture);
    EXPECT_TRUE(picture->IsVisible()) << t;
    EXPECT_EQ(picture->GetRect().left, cl::kTopicArea.x);
    ASSERT_EQ(Room()->TileCount(), counts[t]) << t;
    for (int32_t n = 0; n < counts[t]; ++n) {
      View* v = Room()->FindChild(CompareRoom::kFirstTile + n);
      ASSERT_NE(v, nullptr) << t << " " << n;
      EXPECT_TRUE(v->IsVisible());
      EXPECT_EQ(v->GetHelpId(), cl::TileHelpBase(t) + n);
    }
    EXPECT_EQ(Room()->FindChild(CompareRoom::kFirstTile + counts[t]), nullptr);
    // Every topic opens on a detail: topic 0 on key 2, the trees on their first head's overview.
    EXPECT_EQ(Room()->SelectedKey(), t == 0 ? 2 : 10) << t;
    EXPECT_TRUE(Room()->DetailShown()) << t;
  }
  // The help ids of a topic's last tile stay below the next topic's first.
  for (int32_t t = 1; t < 4; ++t) EXPECT_LE(cl::TileHelpBase(t) + 10, cl::TileHelpBase(t + 1));
  EXPECT_TRUE(h.Boxes().empty());
}

TEST(CompareRoom, TopicZeroGroupsAndItsStartingKey) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kCompare);
  h.Topic(0);
  EXPECT_EQ(Room()->SelectedKey(), 2);
  for (int32_t id : {1001, 1004, 1006, 1009}) {
    EXPECT_EQ(Room()->FindChild(id)->Value(), 1) << id;
    EXPECT_FALSE(Room()->FindChild(id)->IsEnabled()) << id;
  }
  // A crater of the third group: its head comes free, the other heads stay chosen.
  h.Tile(7);
  EXPECT_EQ(Room()->SelectedKey(), 8);
  struct Expect {
    int32_t id, value;
    bool enabled;
  };
  const Expect expect[] = {{1001, 1, false}, {1004, 1, false}, {1006, 0, true}, {1009, 1, false}, {1007, 1, false}};
  for (const Expect& e : expect) {
    EXPECT_EQ(Room()->FindChild(e.id)->Value(), e.value) << e.id;
    EXPECT_EQ(Room()->FindChild(e.id)->IsEnabled(), e.enabled) << e.id;
  }
  EXPECT_TRUE(Room()->DetailShown());
  // The next press gives the previous crater back.
  h.Tile(11);
  EXPECT_EQ(Room()->SelectedKey(), 12);
  EXPECT_EQ(Room()->FindChild(1007)->Value(), 0);
  EXPECT_TRUE(Room()->FindChild(1007)->IsEnabled());
  EXPECT_EQ(Room()->FindChild(1009)->Value(), 0);
  EXPECT_EQ(Room()->FindChild(1006)->Value(), 1);
}

TEST(CompareRoom, TreePressesAndTheirKeys) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kCompare);
  h.Topic(1);
  // The topic opens on its first branch: a body pressed now completes a path.
  EXPECT_EQ(h.TileView(1)->Value(), 1);
  EXPECT_EQ(h.TileView(10)->Value(), 1);
  EXPECT_FALSE(h.TileView(20)->IsEnabled());
  // A head: its "all" tile is chosen with it, only its own sub-tiles can be pressed.
  h.ClickView(h.TileView(2));
  EXPECT_EQ(Room()->SelectedKey(), 20);
  EXPECT_EQ(h.TileView(2)->Value(), 1);
  EXPECT_EQ(h.TileView(20)->Value(), 1);
  for (int32_t code : {10, 11, 12, 30, 31}) EXPECT_FALSE(h.TileView(code)->IsEnabled()) << code;
  for (int32_t code : {1, 2, 3, 20, 21}) EXPECT_TRUE(h.TileView(code)->IsEnabled()) << code;
  h.ClickView(h.TileView(21));
  EXPECT_EQ(Room()->SelectedKey(), 21);
  EXPECT_TRUE(Room()->DetailShown());
  // Pressed again it turns off: the key loses its last digit.
  h.ClickView(h.TileView(21));
  EXPECT_EQ(h.TileView(21)->Value(), 0);
  EXPECT_EQ(Room()->SelectedKey(), 20);
  EXPECT_TRUE(Room()->DetailShown());
  // Both bodies of a group: their digits add up to the pair's detail.
  h.ClickView(h.TileView(1));
  h.ClickView(h.TileView(11));
  h.ClickView(h.TileView(12));
  EXPECT_EQ(Room()->SelectedKey(), 13);
  EXPECT_TRUE(Room()->DetailShown());
  // So does topic 4.
  h.Topic(4);
  EXPECT_EQ(h.TileView(1)->Value(), 1);
  EXPECT_EQ(h.TileView(10)->Value(), 1);
  EXPECT_FALSE(h.TileView(20)->IsEnabled());
}

TEST(CompareRoom, SwitchingTopicsDeletesEveryTileOfThePreviousOne) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kCompare);
  h.Topic(0);
  std::vector<ViewLink> old;
  for (int32_t n = 0; n < 12; ++n) old.emplace_back(Room()->FindChild(CompareRoom::kFirstTile + n));
  const int32_t children = Room()->ChildCount();
  h.Topic(2);
  for (const ViewLink& l : old) EXPECT_EQ(l.get(), nullptr);
  EXPECT_EQ(Room()->ChildCount(), children - 12 + 10);
  EXPECT_EQ(Room()->FindChild(1010), nullptr);
  EXPECT_EQ(Room()->FindChild(1011), nullptr);
}

TEST(CompareRoom, AKeyWithoutARecordShowsNoDetail) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kCompare);
  h.Topic(3);
  h.ClickView(h.TileView(3));
  EXPECT_TRUE(Room()->DetailShown());
  h.ClickView(h.TileView(31));
  EXPECT_EQ(Room()->SelectedKey(), 31);
  EXPECT_FALSE(Room()->DetailShown());
  EXPECT_FALSE(Room()->MovieView()->IsVisible());
  EXPECT_FALSE(Room()->Bar()->IsVisible());
  EXPECT_FALSE(Room()->TextView()->IsVisible());
}

TEST(CompareRoom, TheDetailMoviePlaysWithItsBarAndTheTextScrolls) {
  Title h;
  NEED_MEDIA(h);
  h.Go(screens::kCompare);
  h.Topic(0);
  MovieBar* bar = Room()->Bar();
  View* movie = Room()->MovieView();
  ASSERT_TRUE(bar->IsVisible());
  ASSERT_TRUE(movie->IsVisible());
  ASSERT_NE(movie->Media(), nullptr);
  EXPECT_EQ(movie->GetRect().left, cl::kMovie.x);
  EXPECT_EQ(bar->GetRect().top, cl::kMovieBarY);
  EXPECT_FALSE(movie->IsPlaying());
  // The bar's play button, at its left end.
  h.driver.Click(bar->GetRect().left + 8, bar->GetRect().top + 8);
  h.driver.Advance(500);
  EXPECT_TRUE(movie->IsPlaying());
  EXPECT_GT(movie->GetPosition(), 0);
  h.driver.Advance(1500);
  EXPECT_GT(bar->ThumbPosition(), 0);
  ScrolledTextView* text = Room()->TextView();
  ASSERT_TRUE(text->IsVisible());
  ASSERT_GT(text->Text()->LineCount(), text->Text()->VisibleLines());
  // The Mac Roman degree sign arrives as Windows' own.
  EXPECT_NE(text->Text()->Text().find('\xB0'), std::string::npos);
  EXPECT_EQ(text->Text()->TopLine(), 0);
  const Rect b = text->Bar()->GetRect();
  h.driver.Click(b.left + b.Width() / 2, b.bottom - 4);
  h.driver.Advance(100);
  EXPECT_GT(text->Text()->TopLine(), 0);
  // Another detail replaces the movie and the text from the top.
  h.Tile(5);
  EXPECT_EQ(Room()->SelectedKey(), 6);
  EXPECT_FALSE(movie->IsPlaying());
  EXPECT_EQ(text->Text()->TopLine(), 0);
}

}  // namespace

// The frames of docs/compare: run with ASTRAVEL_COMPARE_SHOTS naming the folder (docs/compare/make-pictures.sh).
TEST(CompareRoomPictures, Frames) {
  const char* out = std::getenv("ASTRAVEL_COMPARE_SHOTS");
  if (!out || !*out) GTEST_SKIP() << "ASTRAVEL_COMPARE_SHOTS names no folder";
  Title h;
  NEED_MEDIA(h);
  const std::filesystem::path dir = out;
  h.Go(screens::kCompare);
  h.driver.Move(600, 20);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "no-topic.png"));
  h.Topic(0);
  h.Tile(4 - 1);
  h.driver.Move(600, 20);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "craters-mars.png"));
  h.Topic(1);
  h.ClickView(h.TileView(11));
  h.driver.Move(600, 20);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "sizes-venus.png"));
  h.Topic(2);
  h.ClickView(h.TileView(2));
  h.driver.Move(600, 20);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "days-giants.png"));
  h.Topic(4);
  h.driver.Move(600, 20);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "orbits-start.png"));
}
