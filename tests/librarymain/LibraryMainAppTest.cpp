// The library main room in the running title on the generated tree, through the headless driver: the
// buttons each body has, the choose-body list (Io, an outside click, the highlighted row), the way out
// through every leave button with the block each room is handed, and back and menu putting the body back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../framework/GeneratedTitle.h"
#include "movie/movie.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/common/Placeholder.h"
#include "rooms/hub/EntryRoom.h"
#include "rooms/layout/LibraryMain.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/library/LibraryMain.h"
#include "view/controls/PopupList.h"

namespace {

namespace lm = layout::library_main;
using rooms::LibraryMain;

constexpr const char* kMarker = "MEDIA/LIBRARY/MAIN/SCR_CTLS.PIC";

LibraryMain* Room() { return dynamic_cast<LibraryMain*>(Root()); }
Rect MainRect() { return ViewSystemImpl::Get().MainView()->Native()->rect(); }

// The list while it is open.
PopupList* List() {
  Rect m = MainRect();
  ViewWindow* w = FindViewWindowAt({m.left + lm::kPopupX + 5, m.top + lm::kPopupY + 5});
  return w ? dynamic_cast<PopupList*>(w->Root()) : nullptr;
}

// What the rooms the main room leaves to were handed: each is built by its own factory after the block was read.
struct Received {
  int32_t screen;
  bool had_block;
  std::vector<uint8_t> bytes;
};
std::vector<Received> g_received;

ScreenFactory TitleFactory(int32_t id) {
  for (auto wing : {rooms::HubRooms(), rooms::LibraryRooms(), rooms::CommonScreens()})
    for (const rooms::RoomEntry& e : wing)
      if (e.id == id) return e.make;
  return &MakeScreen<rooms::PlaceholderScreen>;
}

template <int32_t Id>
Screen* Recording(app::ArgumentBlock* block) {
  Received r{Id, block != nullptr, {}};
  if (block) r.bytes.assign(block->data(), block->data() + block->size());
  g_received.push_back(r);
  return TitleFactory(Id)(block);
}

struct Title : GeneratedTitle {
  explicit Title(int32_t depth = 32) : GeneratedTitle(kMarker, depth) {}
  void Start() {
    Launch(false);
    g_received.clear();
    ScreenRegistry::Clear();
    ScreenRegistry::Register(screens::kLectures, &Recording<screens::kLectures>);
    ScreenRegistry::Register(screens::kPlanetMaps, &Recording<screens::kPlanetMaps>);
    ScreenRegistry::Register(screens::kEntryRoom, &Recording<screens::kEntryRoom>);
    ScreenRegistry::Register(screens::kObserve, &Recording<screens::kObserve>);
    ScreenRegistry::Register(screens::kData, &Recording<screens::kData>);
    ScreenRegistry::Register(screens::kCompare, &Recording<screens::kCompare>);
    rooms::RegisterRooms();
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
  }
  // The main room, handed a block of `size` bytes whose first int32 is `value` (no block for size 0).
  void Library(int32_t value, size_t size = 4) {
    // A switch to the screen shown now is no switch: out to a placeholder first.
    if (Screen() == screens::kLibrary) {
      app().OnCommand(app::kCmdGotoScreen, screens::kCraftFilm);
      driver.Advance(100);
    }
    if (size) {
      auto b = app::ArgumentBlock::Allocate(size);
      if (size >= 4) b->Write(0, value);
      app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    }
    app().OnCommand(app::kCmdGotoScreen, screens::kLibrary);
    ASSERT_TRUE(driver.RunUntil([&] { return Screen() == screens::kLibrary && app().modal_depth() == 0; }, 5000));
    driver.Advance(100);
  }
  void Press(int32_t child) {
    if (!Room()) {
      ADD_FAILURE() << "not in the library main room but in " << Screen();
      return;
    }
    const Rect r = Room()->FindChild(child)->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(50);
  }
  // The choose button is offered only without a body: shown here in the lectures button's place to open the
  // list with a body held.
  void OfferTheChoice() {
    Room()->FindChild(LibraryMain::kLectures)->Show(0, kRedrawNone);
    Room()->FindChild(LibraryMain::kChooseBody)->Show(1, kRedrawComposed);
  }
  bool ListOpen() { return app().modal_depth() > 0; }
  void ClickRow(int32_t row) {
    driver.Click(lm::kPopupX + lm::kRow.w / 2, lm::kPopupY + row * lm::kRow.h + lm::kRow.h / 2);
    driver.Advance(50);
  }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the library's pictures is missing"

movie::Image Sheet(const Title& h, const char* rel) {
  movie::Image image;
  auto picture = movie::Picture::LoadFile((h.media.dir / rel).string());
  if (picture) picture->Render(image);
  return image;
}

// Pixels of the frame's w x h area at (x, y) that differ from the sheet's at (sx, sy).
int32_t Differing(Title& h, int32_t x, int32_t y, int32_t w, int32_t h_, const movie::Image& sheet, int32_t sx,
                  int32_t sy) {
  int32_t n = 0;
  for (int32_t j = 0; j < h_; ++j)
    for (int32_t i = 0; i < w; ++i)
      n += (h.driver.Pixel(x + i, y + j) & 0xFFFFFF) != (sheet.At(sx + i, sy + j) & 0xFFFFFF);
  return n;
}

const int32_t kBodyButtons[] = {LibraryMain::kChooseBody, LibraryMain::kCompare,    LibraryMain::kInternet,
                                LibraryMain::kLectures,   LibraryMain::kPlanetMaps, LibraryMain::kObserve,
                                LibraryMain::kData};

std::string Shown() {
  std::string s;
  for (int32_t id : kBodyButtons)
    if (Room()->FindChild(id)->IsVisible()) s += std::to_string(id) + " ";
  return s;
}

}  // namespace

TEST(LibraryMainApp, TheButtonsEachBodyHas) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  struct Case {
    int32_t value;  // the argument: a row or -1
    int32_t body;
    const char* shown;
  } cases[] = {
      {-1, -1, "8 9 10 "},
      {0, 0, "11 12 13 14 "},
      {1, 1, "11 12 13 14 "},
      {2, 2, "12 13 14 "},
      {3, 3, "11 12 13 14 "},
      {4, 4, "11 13 14 "},
      {5, 5, "11 13 14 "},
      {6, 6, "11 13 14 "},
      {7, 7, "11 13 14 "},
      {8, 8, "11 13 14 "},
      {9, 9, "11 12 13 14 "},
      {10, 13, "11 12 13 14 "},
      {11, 14, "11 12 13 14 "},
      {12, 15, "11 12 13 14 "},
      {13, 16, "11 12 13 14 "},
      // Outside -1..13: no body.
      {14, -1, "8 9 10 "},
      {16, -1, "8 9 10 "},
      {-7, -1, "8 9 10 "},
  };
  for (const Case& c : cases) {
    h.Library(c.value);
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->Body(), c.body) << c.value;
    EXPECT_EQ(Shown(), c.shown) << "argument " << c.value;
    EXPECT_EQ(Room()->FindChild(LibraryMain::kBodyName)->Value(), rooms::BodyNameLook(c.body)) << c.value;
    for (int32_t id = LibraryMain::kBackground; id <= LibraryMain::kBodyName; ++id)
      EXPECT_TRUE(Room()->FindChild(id)->IsVisible()) << id;
  }
  // A block too short for a row, or none at all: no body.
  for (size_t size : {size_t{0}, size_t{2}}) {
    h.Library(5, size);
    EXPECT_EQ(Room()->Body(), -1) << size;
    EXPECT_EQ(Shown(), "8 9 10 ") << size;
  }
  // The volume buttons: at the top only softer is offered.
  EXPECT_FALSE(Room()->FindChild(LibraryMain::kVolumeUp)->IsEnabled());
  EXPECT_EQ(Room()->FindChild(LibraryMain::kVolumeUp)->Value(), 2) << "the disabled look";
  h.Press(LibraryMain::kVolumeDown);
  EXPECT_LT(h.app().wave_volume(), 65535);
  EXPECT_TRUE(Room()->FindChild(LibraryMain::kVolumeUp)->IsEnabled());
  EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
}

TEST(LibraryMainApp, ChoosingIoShowsItsNameAndHandsBody13ToTheMaps) {
  for (int32_t depth : {32, 8}) {
    SCOPED_TRACE(std::to_string(depth) + " bits");
    Title h(depth);
    NEED_MEDIA(h);
    h.Start();
    h.Library(-1);
    ASSERT_NE(Room(), nullptr);
    h.Press(LibraryMain::kChooseBody);
    ASSERT_TRUE(h.ListOpen());
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->ItemCount(), 14);
    EXPECT_EQ(List()->ItemWidth(), 102);
    EXPECT_EQ(List()->ItemHeight(), 15);
    EXPECT_EQ(Room()->LastListHighlight(), -1) << "no body, no row";
    if (depth == 32) {
      // The list at (394, 122) shows the sheet's rows: Mars and Io in their normal looks.
      const movie::Image controls = Sheet(h, "MEDIA/LIBRARY/MAIN/SCR_CTLS.PIC");
      ASSERT_EQ(controls.width, lm::kSheet.w);
      for (int32_t row : {3, 10})
        EXPECT_EQ(Differing(h, lm::kPopupX, lm::kPopupY + 15 * row, 102, 15, controls, lm::kRowX, lm::kRowY(row)), 0)
            << row;
    }
    h.ClickRow(10);
    EXPECT_FALSE(h.ListOpen());
    EXPECT_EQ(Room()->Body(), 13);
    EXPECT_EQ(Room()->FindChild(LibraryMain::kBodyName)->Value(), 11) << "row 11 of the name strip";
    EXPECT_EQ(Shown(), "11 12 13 14 ");
    if (depth == 32) {
      const movie::Image names = Sheet(h, "MEDIA/LIBRARY/SCR_CTLS.PIC");
      ASSERT_GT(names.height, 11 * 13 + 12);
      const layout::Place n = lm::kBodyName;
      EXPECT_EQ(Differing(h, n.x, n.y, n.w, n.h, names, 0, 11 * 13), 0) << "the strip shows IO";
    }
    // The planet maps button: buttons 11-14 go, and the maps room is handed body 13 and Io's view.
    Room()->OnCommand(LibraryMain::kCmdPlanetMaps, 0);
    for (int32_t id : {11, 12, 13, 14}) EXPECT_FALSE(Room()->FindChild(id)->IsVisible()) << id;
    EXPECT_EQ(h.app().pending_screen_id(), screens::kPlanetMaps);
    app::ArgumentBlock* block = h.app().screen_argument();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->size(), 24u);
    int32_t body = 0;
    double longitude = 0, colatitude = 0;
    int16_t radius = 0;
    ASSERT_TRUE(block->Read(0, body) && block->Read(4, longitude) && block->Read(12, colatitude) &&
                block->Read(20, radius));
    EXPECT_EQ(body, 13);
    EXPECT_EQ(longitude, 0.82030475);
    EXPECT_EQ(colatitude, 1.97222205);
    EXPECT_EQ(radius, 1000);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kPlanetMaps; }, 5000));
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(g_received.back().screen, screens::kPlanetMaps);
    EXPECT_EQ(g_received.back().bytes.size(), 24u);
  }
}

TEST(LibraryMainApp, TheListOpensOnTheBodysRowAndAnOutsideClickKeepsIt) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Library(3);
  ASSERT_EQ(Room()->Body(), 3);
  h.Press(LibraryMain::kBack);
  ASSERT_EQ(Room()->Body(), -1);
  // Mars again through the list, then the list opened on Mars' row.
  h.Press(LibraryMain::kChooseBody);
  h.ClickRow(3);
  ASSERT_EQ(Room()->Body(), 3);
  h.OfferTheChoice();
  h.Press(LibraryMain::kChooseBody);
  ASSERT_TRUE(h.ListOpen());
  EXPECT_EQ(Room()->LastListHighlight(), 3);
  h.driver.Click(100, 100);
  h.driver.Advance(50);
  EXPECT_FALSE(h.ListOpen());
  EXPECT_EQ(Room()->Body(), 3) << "an outside click keeps the body";
  EXPECT_EQ(h.Screen(), screens::kLibrary);
  // Escape as well.
  h.OfferTheChoice();
  h.Press(LibraryMain::kChooseBody);
  ASSERT_TRUE(h.ListOpen());
  h.driver.Key(host::kKeyEscape);
  h.driver.Advance(50);
  EXPECT_FALSE(h.ListOpen());
  EXPECT_EQ(Room()->Body(), 3);
}

TEST(LibraryMainApp, BackAndMenuPutTheBodyBack) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  const movie::Image names = Sheet(h, "MEDIA/LIBRARY/SCR_CTLS.PIC");
  const layout::Place n = lm::kBodyName;
  for (int32_t button : {LibraryMain::kBack, LibraryMain::kMenu}) {
    h.Library(9);
    ASSERT_EQ(Room()->Body(), 9);
    EXPECT_EQ(Differing(h, n.x, n.y, n.w, n.h, names, 0, 10 * 13), 0) << "MOON";
    const size_t opened = h.app().screens_opened().size();
    h.Press(button);
    EXPECT_EQ(Room()->Body(), -1) << button;
    EXPECT_EQ(Shown(), "8 9 10 ") << button;
    EXPECT_EQ(Differing(h, n.x, n.y, n.w, n.h, names, 0, 0), 0) << "the empty strip, redrawn";
    // Without a body they do nothing.
    h.Press(button);
    EXPECT_EQ(Room()->Body(), -1);
    EXPECT_EQ(h.app().screens_opened().size(), opened) << "the room stays";
  }
}

TEST(LibraryMainApp, EveryLeaveButtonReachesItsScreenWithItsBlock) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  auto ints = [](size_t size, std::vector<int32_t> v) {
    std::vector<uint8_t> b(size, 0);
    std::memcpy(b.data(), v.data(), v.size() * sizeof(int32_t));
    return b;
  };
  auto maps = [](int32_t body, double lon, double colat, int16_t radius) {
    std::vector<uint8_t> b(24, 0);
    std::memcpy(b.data(), &body, 4);
    std::memcpy(b.data() + 4, &lon, 8);
    std::memcpy(b.data() + 12, &colat, 8);
    std::memcpy(b.data() + 20, &radius, 2);
    return b;
  };
  struct Case {
    int32_t value;
    int32_t button;
    int32_t screen;
    bool block;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {-1, LibraryMain::kHub, screens::kEntryRoom, true, ints(4, {0})},
      {3, LibraryMain::kHub, screens::kEntryRoom, true, ints(4, {0})},
      {9, LibraryMain::kLectures, screens::kLectures, true, ints(12, {9, -1, 0})},
      {10, LibraryMain::kPlanetMaps, screens::kPlanetMaps, true, maps(13, 0.82030475, 1.97222205, 1000)},
      {2, LibraryMain::kPlanetMaps, screens::kPlanetMaps, true, maps(2, 0, 1.57, 1300)},
      {0, LibraryMain::kPlanetMaps, screens::kPlanetMaps, true, maps(0, -2.251475, 0.715585, 1000)},
      {5, LibraryMain::kObserve, screens::kObserve, true, ints(24, {5, 14})},
      {13, LibraryMain::kData, screens::kData, true, ints(24, {16, -1})},
      {-1, LibraryMain::kCompare, screens::kCompare, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("argument " + std::to_string(c.value) + ", button " + std::to_string(c.button));
    h.Library(c.value);
    ASSERT_NE(Room(), nullptr);
    const size_t before = g_received.size();
    h.Press(c.button);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == c.screen; }, 5000)) << h.Screen();
    ASSERT_EQ(g_received.size(), before + 1);
    EXPECT_EQ(g_received.back().screen, c.screen);
    EXPECT_EQ(g_received.back().had_block, c.block);
    EXPECT_EQ(g_received.back().bytes, c.bytes);
    EXPECT_FALSE(h.driver.Finished()) << "the program goes on";
    if (auto* panel = TheTitleApp()->control_panel()) {
      EXPECT_EQ(panel->Parent(), Root()) << "the room carries the panel";
    }
    if (c.screen == screens::kEntryRoom) {
      auto* entry = dynamic_cast<rooms::EntryRoom*>(Root());
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->SelectedRoom(), 0) << "facing the library";
    }
    if (c.screen != screens::kEntryRoom && c.screen != screens::kPlanetMaps) {
      EXPECT_EQ(dynamic_cast<rooms::PlaceholderScreen*>(Root()), nullptr) << "the room itself, not a placeholder";
    }
  }
  EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
}

TEST(LibraryMainApp, TheChildrenTheirPlacesHelpIdsAndStickerTexts) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Library(-1);
  ASSERT_NE(Room(), nullptr);
  struct Case {
    int32_t id;
    Rect rect;
    int32_t help_id;
  } cases[] = {
      {0, {0, 0, 640, 480}, -1},        {1, {299, 346, 360, 372}, 2000},  {2, {299, 399, 360, 425}, 2002},
      {3, {299, 427, 360, 453}, 2001},  {4, {299, 455, 360, 481}, 1000},  {5, {292, 374, 322, 395}, 1002},
      {6, {338, 374, 368, 395}, 1001},  {7, {388, 341, 501, 353}, -1},    {8, {364, 361, 511, 384}, 2003},
      {9, {364, 385, 511, 408}, 2004},  {10, {364, 457, 511, 480}, 2201}, {11, {364, 361, 511, 384}, 2005},
      {12, {364, 433, 511, 456}, 2006}, {13, {364, 385, 511, 408}, 2007}, {14, {364, 409, 511, 432}, 2008},
  };
  for (const Case& c : cases) {
    View* v = Room()->FindChild(c.id);
    ASSERT_NE(v, nullptr) << c.id;
    const Rect& r = v->GetRect();
    EXPECT_TRUE(r.left == c.rect.left && r.top == c.rect.top && r.right == c.rect.right && r.bottom == c.rect.bottom)
        << c.id;
    EXPECT_EQ(v->GetHelpId(), c.help_id) << c.id;
  }
  EXPECT_EQ(Room()->FindChild(0)->Cursor(), 1);
  // The room's own sticker texts are in the tree in place of the generic wording.
  std::ifstream in(h.media.dir / "MEDIA" / "STICKERS.TXT", std::ios::binary);
  std::map<int32_t, std::string> texts;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || line.empty() || line[0] < '0' || line[0] > '9') continue;
    texts[std::atoi(line.c_str())] = line.substr(tab + 1);
  }
  for (int32_t id : {1000, 1001, 1002, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2201}) {
    ASSERT_TRUE(texts.count(id)) << id;
    EXPECT_GT(texts[id].size(), 10u) << id;
    EXPECT_EQ(texts[id].find("Library: choose where to study"), std::string::npos) << id;
    EXPECT_EQ(texts[id].find("Lecture: slide control"), std::string::npos) << id;
  }
}

TEST(LibraryMainApp, TheInternetButtonAsksForTheDocumentAndQuitEnds) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Library(-1);
  ASSERT_NE(Room(), nullptr);
  // Command 8 reaches the application, whose hook opens the document.
  int32_t asked = 0;
  h.app().hooks().internet_document = [&asked] { ++asked; };
  h.Press(LibraryMain::kInternet);
  h.driver.Advance(200);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(h.Screen(), screens::kLibrary) << "the room stays";
  h.app().hooks().internet_document = nullptr;
  h.Press(LibraryMain::kQuit);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.driver.Finished(); }, 10000));
  EXPECT_EQ(h.driver.ExitCode(), 0);
}
