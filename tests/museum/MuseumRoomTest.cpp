// The museum room on small trees the tests write: opening levels from the argument, the hot table, hover
// and click, the lists, repeated page records, masks of other sizes and kinds, exhibits that do not open,
// the offers and a flight without the CD pair.
#include <cstring>
#include <string>

#include "MuseumHarness.h"
#include "engine/mission/Mission.h"
#include "view/controls/TextView.h"

namespace museum_test {
namespace {

namespace vw = lm::view;

constexpr const char* kTab = "\t";

std::string Rec(std::initializer_list<std::string> fields) {
  std::string s;
  for (const std::string& f : fields) s += (s.empty() ? "" : kTab) + f;
  return s + "\r\n";
}
std::string P(const std::string& rel) { return ":MEDIA:MUSEUM:" + rel; }
std::string N(int v) { return std::to_string(v); }

// Area of the fixture's first part picture: x / 10 + 1 for x < 80 (areas 1..8), none to the right.
int BandArea(int x, int) { return x < 80 ? x / 10 + 1 : 0; }

// The part picture sits at (19, 62), 100 x 80; a point of area k.
constexpr int32_t kPartX = 19, kPartY = 62;
int32_t AreaX(int32_t k) { return kPartX + (k - 1) * 10 + 5; }

struct Tree : Museum {
  explicit Tree(bool with_index = true) {
    auto w = [&](std::string rel, const std::string& bytes) {
      for (char& c : rel)
        if (c == ':') c = '/';
      media.Write("MEDIA/MUSEUM/" + rel, bytes);
    };
    media.Write("MEDIA/MAINCNTR.PIC", Pic(61, 325, 30));
    media.Write("MEDIA/MOV_CNTR.PIC", Pic(218, 16, 31));
    media.Write("MEDIA/TXTSCROL.PIC", Pic(15, 175, 32));
    w("SCR_BKGR.PIC", Pic(640, 480, 33));
    w("SCR_CTLS.PIC", Pic(262, 253, 34));
    w("MAINLAYR.PIC", Pic(270, 258, 35));
    w("SUBLAYR.PIC", Pic(336, 258, 36));
    w("TEXTLAYR.PIC", Pic(270, 171, 37));
    w("CRAFTM.PIC", Pic(102, 543, 38));
    if (with_index) {
      std::string index = "; fixture\r\n";
      for (auto [n, f] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "D"}, {11, "D"}})
        index += Rec({N(n), "x", P(std::string(f) + ":EXHIBIT.TXT")});
      w("MUSEUM.TXT", index);
    }
    // A: three parts; part 1 with three pages, part 2 with a 16-bit mask and no POPUP, part 3 without pages.
    w("A:EXHIBIT.TXT", Rec({"TITLE", P("A:PARTS.PIC"), "19", "40", "250", "16", "0", "0"}) +
                           Rec({"ITEM", P("A:PART1.TXT"), P("A:HOT1.TXT")}) +
                           Rec({"ITEM", P("A:PART2.TXT"), P("A:HOT2.TXT")}) +
                           Rec({"ITEM", P("A:PART3.TXT"), P("A:HOT3.TXT")}) + Rec({"CLOSE_VIEW", P("A:CLOSE.MOV")}) +
                           Rec({"POPUP", P("A:PARTLIST.PIC"), "19", "57", "250", "15"}));
    w("A:PARTS.PIC", Pic(250, lm::TitleSheetHeight(3, 16), 41));
    w("A:PARTLIST.PIC", Pic(250, lm::ListSheetHeight(3, 15), 42));
    w("A:PART1.TXT", Rec({"TITLE", P("A:PAGES.PIC"), "305", "40", "316", "16", "0", "0"}) +
                         Rec({"ITEM", "", P("A:PG1_1.TXT")}) + Rec({"ITEM", "", P("A:PG1_2.TXT")}) +
                         Rec({"ITEM", "", P("A:PG1_3.TXT")}) +
                         Rec({"POPUP", P("A:PAGELIST.PIC"), "305", "57", "316", "15"}));
    w("A:PAGES.PIC", Pic(316, lm::TitleSheetHeight(3, 16), 43));
    w("A:PAGELIST.PIC", Pic(316, lm::ListSheetHeight(3, 15), 44));
    w("A:HOT1.TXT",
      Rec({"PICT", P("A:PART1.PIC"), N(kPartX), N(kPartY), "100", "80"}) + Rec({"MASK", P("A:MASK1.BMP")}) +
          Rec({"HOT", "1", "MAIN", "2"}) + Rec({"HOT", "2", "SUBP", "2"}) + Rec({"HOT", "3", "MAIN", "0"}) +
          Rec({"HOT", "4", "MAIN", "9"}) + Rec({"HOT", "5", "MAIN", "1"}) + Rec({"HOT", "6", "MAIN", "1001"}) +
          Rec({"HOT", "7", "SUBP", "1"}) + Rec({"HOT", "8", "SUBP", "9"}) + Rec({"HOT", "-1", "MAIN", "2"}) +
          Rec({"HOT", "20", "MAIN", "2"}) + Rec({"HOT", "0", "MAIN", "3"}));
    w("A:PART1.PIC", Pic(100, 160, 45));
    w("A:MASK1.BMP", Mask(100, 80, BandArea));
    w("A:PG1_1.TXT", Rec({"PICT", P("A:P1.PIC"), "305", "62", "100", "80"}) +
                         Rec({"TEXT", P("A:T1.TXT"), "17", "308", "254", "155"}) +
                         Rec({"PTEXT", P("A:CAP.PIC"), "305", "270", "316", "16"}));
    w("A:PG1_2.TXT", Rec({"TLAYER", P("A:TL.PIC"), "9", "292", "270", "179"}) +
                         Rec({"TEXT", P("A:T1.TXT"), "17", "298", "254", "167"}) +
                         Rec({"PICT", P("A:P1.PIC"), "305", "62", "100", "80"}) +
                         Rec({"PICT", P("A:P2.PIC"), "305", "62", "120", "90"}));
    w("A:PG1_3.TXT", Rec({"PICT", P("A:P1.PIC"), "305", "62", "100", "80"}));
    w("A:P1.PIC", Pic(100, 80, 46));
    w("A:P2.PIC", Pic(120, 90, 47));
    w("A:CAP.PIC", Pic(316, 16, 48));
    w("A:TL.PIC", Pic(270, 179, 49));
    std::string text = "Launch\r";
    for (int i = 0; i < 40; ++i) text += "A line of the page's text that is long enough to wrap once or twice.\r";
    w("A:T1.TXT", text);
    w("A:PART2.TXT",
      Rec({"TITLE", P("A:PAGES.PIC"), "305", "40", "316", "16", "0", "0"}) + Rec({"ITEM", "", P("A:PG1_3.TXT")}));
    std::string mask16 = Mask(100, 80, BandArea);
    mask16[28] = 16;  // biBitCount of the 40-byte header after the 14-byte file header
    w("A:MASK16.BMP", mask16);
    w("A:HOT2.TXT", Rec({"PICT", P("A:PART1.PIC"), N(kPartX), N(kPartY), "100", "80"}) +
                        Rec({"MASK", P("A:MASK16.BMP")}) + Rec({"HOT", "1", "MAIN", "1"}));
    w("A:PART3.TXT", Rec({"TITLE", P("A:PAGES.PIC"), "305", "40", "316", "16", "0", "0"}));
    w("A:SMALL.BMP", Mask(50, 40, [](int, int) { return 1; }));
    w("A:HOT3.TXT", Rec({"PICT", P("A:PART1.PIC"), N(kPartX), N(kPartY), "100", "80"}) +
                        Rec({"MASK", P("A:SMALL.BMP")}) + Rec({"HOT", "1", "MAIN", "1"}));
    // B: one part whose mask is larger than its picture, and no POPUP.
    w("B:EXHIBIT.TXT", Rec({"TITLE", P("A:PARTS.PIC"), "19", "40", "250", "16", "0", "0"}) +
                           Rec({"ITEM", P("A:PART3.TXT"), P("B:HOT1.TXT")}));
    w("B:BIG.BMP", Mask(200, 160, [](int x, int) { return x < 150 ? 2 : 0; }, {false, true}));
    w("B:HOT1.TXT", Rec({"PICT", P("A:PART1.PIC"), N(kPartX), N(kPartY), "100", "80"}) + Rec({"MASK", P("B:BIG.BMP")}) +
                        Rec({"HOT", "2", "MAIN", "1"}));
    // C: its title picture is missing. D: a title and nothing else.
    w("C:EXHIBIT.TXT", Rec({"TITLE", P("C:NONE.PIC"), "19", "40", "250", "16", "0", "0"}) +
                           Rec({"ITEM", P("A:PART1.TXT"), P("A:HOT1.TXT")}));
    w("D:EXHIBIT.TXT", Rec({"TITLE", P("A:PARTS.PIC"), "19", "40", "250", "16", "0", "0"}));
  }
};

void ExpectNoExhibit(Tree& h, const char* why) {
  MuseumRoom* room = Room();
  ASSERT_NE(room, nullptr) << why;
  EXPECT_EQ(room->Exhibit(), -1) << why;
  for (int32_t id : {vw::kCraftFilm, vw::kFlyMission, vw::kMainPanel, vw::kPartPanel, vw::kPartStrip, vw::kPageStrip,
                     vw::kHotView, vw::kPageView})
    EXPECT_FALSE(h.Visible(id)) << why << " " << id;
  EXPECT_EQ(h.Value(vw::kCraftName), 0) << why;
  for (int32_t id : {vw::kBackground, vw::kHub, vw::kChooseCraft, vw::kInternet, vw::kCraftName})
    EXPECT_TRUE(h.Visible(id)) << why << " " << id;
  EXPECT_FALSE(room->TextView()->Text()->IsVisible()) << why;
  // Nothing of the text view is left on the screen: its place shows the background's colour.
  const uint32_t background = h.driver.Pixel(2, 470);
  EXPECT_EQ(h.driver.Pixel(100, 400), background) << why;
}

TEST(MuseumRoom, TheArgumentOpensExhibitPartAndPage) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1, 0, 1);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Exhibit(), 1);
  EXPECT_EQ(room->PartCount(), 3);
  EXPECT_EQ(room->PageCount(), 3);
  EXPECT_EQ(room->Part(), 0);
  EXPECT_EQ(room->Page(), 1);
  EXPECT_EQ(h.Value(vw::kCraftName), 1);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(0));
  EXPECT_EQ(h.Value(vw::kPageStrip), lm::NormalFrame(1));
  EXPECT_EQ(h.RectOf(vw::kPartStrip), (Rect{19, 40, 269, 56}));
  for (int32_t id : {vw::kCraftFilm, vw::kFlyMission, vw::kMainPanel, vw::kPartPanel, vw::kPartStrip, vw::kPageStrip,
                     vw::kHotView, vw::kPageView, vw::kTextLayer, vw::kText})
    EXPECT_TRUE(h.Visible(id)) << id;
  EXPECT_EQ(room->CloseView(0), P("A:CLOSE.MOV"));
  EXPECT_EQ(room->CloseView(1), "");
  // Out-of-range numbers fall back to the first part and page.
  room = h.Open(1, 7, -3);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Part(), 0);
  EXPECT_EQ(room->Page(), 0);
  auto out = app::ArgumentBlock::Allocate(12);
  room->WriteArgument(out.get());
  int32_t e = 0, p = -1, g = -1;
  out->Read(0, e), out->Read(4, p), out->Read(8, g);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(g, 0);
  for (const std::string& box : h.Boxes()) EXPECT_EQ(box.find("MUSEUM"), std::string::npos) << box;
}

TEST(MuseumRoom, TheHotTableKeepsAreasZeroToNineteenAndTargetsOneTo999) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1);
  ASSERT_NE(room, nullptr);
  const int32_t expected[20] = {3, 2, 1002, 0, 9, 1, 0, 1001, 1009};
  for (int32_t a = 0; a < 20; ++a) EXPECT_EQ(room->HotTarget(a), expected[a]) << a;
  EXPECT_EQ(room->HotTarget(-1), 0);
  EXPECT_EQ(room->HotTarget(20), 0);
}

TEST(MuseumRoom, HoverLightsTheEntryAndAClickOpensIt) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1);
  ASSERT_NE(room, nullptr);
  const int32_t y = kPartY + 40;
  struct Case {
    int32_t area, part_frame, page_frame;
  } cases[] = {
      {1, lm::LitFrame(1), lm::NormalFrame(0)},     // part 2
      {2, lm::NormalFrame(0), lm::LitFrame(1)},     // page 2
      {3, lm::NormalFrame(0), lm::NormalFrame(0)},  // target 0
      {4, lm::NormalFrame(0), lm::NormalFrame(0)},  // part 9 of 3
      {5, lm::LitFrame(0), lm::NormalFrame(0)},     // its own part
      {6, lm::NormalFrame(0), lm::NormalFrame(0)},  // MAIN 1001 stored as 0
      {8, lm::NormalFrame(0), lm::NormalFrame(0)},  // page 9 of 3
  };
  for (const Case& c : cases) {
    h.MoveTo(AreaX(c.area), y);
    EXPECT_EQ(h.Value(vw::kPartStrip), c.part_frame) << c.area;
    EXPECT_EQ(h.Value(vw::kPageStrip), c.page_frame) << c.area;
  }
  h.MoveTo(kPartX + 90, y);  // no area
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(0));
  // Targets of 0, beyond the count, and the current part or page change nothing.
  for (int32_t area : {3, 4, 5, 6, 7, 8}) {
    h.ClickAt(AreaX(area), y);
    EXPECT_EQ(room->Part(), 0) << area;
    EXPECT_EQ(room->Page(), 0) << area;
  }
  h.ClickAt(AreaX(2), y);
  EXPECT_EQ(room->Page(), 1);
  EXPECT_EQ(h.Value(vw::kPageStrip), lm::NormalFrame(1));
  h.ClickAt(AreaX(1), y);
  EXPECT_EQ(room->Part(), 1);
  EXPECT_EQ(room->Page(), 0);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(1));
  EXPECT_EQ(h.Value(vw::kPageStrip), lm::NormalFrame(0));
}

TEST(MuseumRoom, RepeatedPictureRecordsKeepOneItemAndTheTextLayerComesBack) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1, 0, 0);
  ASSERT_NE(room, nullptr);
  // Ten fixed items, the part picture, the page picture and the caption.
  EXPECT_EQ(room->MediaCount(), 13);
  EXPECT_TRUE(h.Visible(vw::kCaption));
  room->OnCommand(lm::cmd::kClick, 2);  // page 2: a TLAYER and two PICT records
  h.driver.Advance(50);
  ASSERT_EQ(room->Page(), 1);
  EXPECT_EQ(room->MediaCount(), 12) << "the second PICT replaced the first, and the caption went";
  EXPECT_EQ(h.ItemName(lm::item::kPagePicture), P("A:P2.PIC"));
  EXPECT_EQ(h.RectOf(vw::kPageView), (Rect{305, 62, 425, 152}));
  EXPECT_FALSE(h.Visible(vw::kCaption));
  EXPECT_TRUE(room->TextLayerReplaced());
  EXPECT_EQ(h.RectOf(vw::kTextLayer), (Rect{9, 292, 279, 471}));
  EXPECT_EQ(h.ItemName(lm::item::kTextLayer), P("A:TL.PIC"));
  EXPECT_EQ(h.RectOf(vw::kText), (Rect{17, 298, 271, 465}));
  EXPECT_GT(room->TextView()->Text()->LineCount(), room->TextView()->Text()->VisibleLines()) << "long enough to scroll";
  EXPECT_TRUE(room->TextView()->Bar()->IsEnabled());
  // Page 3 has no TLAYER and no text: the default layer is back in its place.
  h.PressChild(vw::kPageStrip, 305 + 20, 57 + 2 * 15 + 7);
  ASSERT_EQ(room->Page(), 2);
  EXPECT_FALSE(room->TextLayerReplaced());
  EXPECT_EQ(h.ItemName(lm::item::kTextLayer), lm::kTextLayerPath);
  EXPECT_EQ(h.RectOf(vw::kTextLayer), (Rect{9, 300, 279, 471}));
  EXPECT_FALSE(h.Visible(vw::kText));
  EXPECT_EQ(room->MediaCount(), 12);
}

TEST(MuseumRoom, TheListsOpenWithTheCurrentRowAndChooseAnother) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1, 1);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Part(), 1);
  h.PressChild(vw::kPartStrip, 19 + 20, 57 + 2 * 15 + 7);  // row 3
  EXPECT_EQ(room->LastListRows(), 3);
  EXPECT_EQ(room->LastListHighlight(), 1);
  EXPECT_EQ(room->Part(), 2);
  EXPECT_EQ(room->PageCount(), 0) << "a part without pages opens none";
  EXPECT_FALSE(h.Visible(vw::kPageView));
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(2));
  // The current row, or a click outside, gives the frame back.
  h.PressChild(vw::kPartStrip, 19 + 20, 57 + 2 * 15 + 7);
  EXPECT_EQ(room->Part(), 2);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(2));
  h.PressChild(vw::kPartStrip, 600, 20);
  EXPECT_EQ(room->Part(), 2);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(2));
}

TEST(MuseumRoom, AStripWithoutPopupOrRowsOnlyGetsItsFrameBack) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1, 1);  // part 2 of A: one page, no POPUP in its part script
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(h.Visible(vw::kPageStrip));
  h.PressChild(vw::kPageStrip);
  EXPECT_EQ(room->LastListRows(), -1) << "no list opened";
  EXPECT_EQ(h.Value(vw::kPageStrip), lm::NormalFrame(0));
  room = h.Open(4);  // D: a title, no ITEM, no POPUP
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Exhibit(), 4);
  EXPECT_EQ(room->PartCount(), 0);
  EXPECT_FALSE(h.Visible(vw::kHotView));
  EXPECT_FALSE(h.Visible(vw::kPageStrip));
  h.PressChild(vw::kPartStrip);
  EXPECT_EQ(room->LastListRows(), -1);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(0));
}

TEST(MuseumRoom, MasksOfOtherSizesHitOnlyWhereTheyCoverAndOtherKindsGiveNoAreas) {
  Tree h;
  h.Start();
  // A 16-bit mask stops the hot-spot script: the picture stays, without hot areas or the HOT after it.
  MuseumRoom* room = h.Open(1, 1);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(h.Visible(vw::kHotView));
  EXPECT_EQ(h.ItemName(lm::item::kPartPicture), P("A:PART1.PIC"));
  EXPECT_EQ(room->HotTarget(1), 0);
  h.MoveTo(AreaX(1), kPartY + 10);
  EXPECT_EQ(room->HotView()->CurrentRegion(), 0);
  // Smaller than the picture: area 1 inside its 50 x 40, nothing beyond.
  room = h.Open(1, 2);
  ASSERT_NE(room, nullptr);
  h.MoveTo(kPartX + 10, kPartY + 10);
  EXPECT_EQ(room->HotView()->CurrentRegion(), 1);
  h.MoveTo(kPartX + 70, kPartY + 60);
  EXPECT_EQ(room->HotView()->CurrentRegion(), 0);
  // Larger than the picture (and with the 12-byte header, no file header): hits inside the view only.
  room = h.Open(2);
  ASSERT_NE(room, nullptr);
  h.MoveTo(kPartX + 95, kPartY + 75);
  EXPECT_EQ(room->HotView()->CurrentRegion(), 2);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::LitFrame(0));
  h.MoveTo(kPartX + 130, kPartY + 40);
  EXPECT_EQ(room->HotView()->CurrentRegion(), 0);
  EXPECT_EQ(h.Value(vw::kPartStrip), lm::NormalFrame(0));
}

TEST(MuseumRoom, ExhibitsThatDoNotOpenLeaveTheRoomAsAfterClosing) {
  Tree h;
  h.Start();
  h.Open(3);  // the title picture is missing
  ExpectNoExhibit(h, "missing title picture");
  EXPECT_FALSE(h.Boxes().empty()) << "the missing picture is named";
  h.Open(9);
  ExpectNoExhibit(h, "no index record");
  h.Open(1, 0, 0, 8);
  ExpectNoExhibit(h, "an argument shorter than 12 bytes");
  h.Open(1, 0, 0, 0);
  ExpectNoExhibit(h, "no argument");
  // Closing a shown exhibit with the back button.
  ASSERT_NE(h.Open(1), nullptr);
  h.ClickChild(vw::kBack);
  ExpectNoExhibit(h, "closed");
  EXPECT_EQ(Room()->Part(), 0);
  EXPECT_FALSE(h.Visible(vw::kTextLayer));
}

TEST(MuseumRoom, AMissingIndexLeavesOnlyTheFixedControls) {
  Tree h(false);
  h.Start();
  h.Open(1);
  ExpectNoExhibit(h, "missing index");
  h.ClickChild(vw::kChooseCraft, 100);
  h.ClickAt(394 + 20, 78 + 7);  // row 0
  ExpectNoExhibit(h, "chosen without an index");
}

TEST(MuseumRoom, TheCraftListReloadsTheSameCraftAtItsFirstPartAndPage) {
  Tree h;
  h.Start();
  MuseumRoom* room = h.Open(1, 1, 0);
  ASSERT_NE(room, nullptr);
  h.ClickChild(vw::kChooseCraft, 100);
  EXPECT_EQ(room->LastListRows(), 17);
  EXPECT_EQ(room->LastListHighlight(), 0);
  h.ClickAt(394 + 20, 78 + 7);
  EXPECT_EQ(room->Exhibit(), 1);
  EXPECT_EQ(room->Part(), 0);
  EXPECT_EQ(room->Page(), 0);
  EXPECT_EQ(h.ItemName(lm::item::kPagePicture), P("A:P1.PIC"));
  h.ClickChild(vw::kChooseCraft, 100);
  h.ClickAt(394 + 20, 78 + 15 + 7);  // row 1: exhibit 2
  EXPECT_EQ(room->Exhibit(), 2);
  EXPECT_EQ(h.Value(vw::kCraftName), 2);
}

TEST(MuseumRoom, TheFilmAndTheFlightAreOfferedOnlyWhereTheyExist) {
  Tree h;
  h.Start();
  struct Case {
    int32_t exhibit;
    bool film, flight;
  } cases[] = {{4, true, true}, {5, true, false}, {11, false, true}, {1, true, true}};
  for (const Case& c : cases) {
    h.Open(c.exhibit);
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->Exhibit(), c.exhibit);
    EXPECT_EQ(h.Visible(vw::kCraftFilm), c.film) << c.exhibit;
    EXPECT_EQ(h.Enabled(vw::kCraftFilm), c.film) << c.exhibit;
    EXPECT_EQ(h.Visible(vw::kFlyMission), c.flight) << c.exhibit;
  }
}

TEST(MuseumRoom, AFlightWithoutTheCdPairShowsBox1010AndStays) {
  Tree h;
  h.Start();
  ASSERT_NE(h.Open(4), nullptr);
  char before[80] = {};
  if (engine::Legs()) std::memcpy(before, engine::Legs()[0].name, sizeof before);
  const size_t boxes = h.Boxes().size();
  h.ClickChild(vw::kFlyMission, 200);
  EXPECT_EQ(h.Screen(), screens::kMuseum);
  ASSERT_GT(h.Boxes().size(), boxes);
  EXPECT_NE(h.Boxes().back().find("Error reading file"), std::string::npos) << h.Boxes().back();
  EXPECT_FALSE(engine::IsClockRunning());
  if (engine::Legs()) {
    EXPECT_EQ(std::string(engine::Legs()[0].name), std::string(before));
  }
}

}  // namespace
}  // namespace museum_test
