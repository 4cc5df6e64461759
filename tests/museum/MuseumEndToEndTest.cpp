// The museum end to end on the generated tree: every exhibit, hover and click on the real area maps,
// the lists, text-layer and movie pages, the offers, the flight on the bridge and a CD pair without it,
// the round trip through the craft film, and a first visit as a new user would make it.
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "MuseumHarness.h"
#include "content/PictureItems.h"
#include "content/ScriptFile.h"
#include "engine/mission/Mission.h"
#include "rooms/common/Placeholder.h"
#include "rooms/layout/Missions.h"
#include "view/controls/TextView.h"

namespace museum_test {
namespace {

namespace vw = lm::view;
namespace fs = std::filesystem;

struct Generated : Museum {
  bool ready = true;
  Generated() {
    fs::path tree = GeneratedMuseum();
    if (tree.empty()) {
      ready = false;
      return;
    }
    media.Borrow(tree);
  }
};

#define NEED_MUSEUM(h) \
  if (!(h).ready) GTEST_SKIP() << "no generated tree with the museum (ASTRAVEL_MEDIA_DIR)"

// A script of the tree by its media path, read in the test.
std::unique_ptr<content::ScriptFile> ReadScript(const std::string& path) {
  auto s = std::make_unique<content::ScriptFile>();
  s->SetName(path.c_str());
  if (!s->LoadIfPresent()) return nullptr;
  return s;
}

// A window point of each area of the part shown now (none for an area without pixels).
std::map<int32_t, std::pair<int32_t, int32_t>> AreaPoints(MuseumRoom* room, const std::string& hot_script) {
  std::map<int32_t, std::pair<int32_t, int32_t>> out;
  auto s = ReadScript(hot_script);
  if (!s) return out;
  std::string mask;
  for (int32_t r = 0; r < s->RecordCount(); ++r)
    if (s->GetField(r, 0) == "MASK") mask = s->GetField(r, 1);
  if (mask.empty()) return out;
  content::RegionMapItem map;
  map.SetName(mask.c_str());
  if (!map.Load()) return out;
  const Rect v = room->HotView()->GetRect();
  for (int32_t y = 1; y + 1 < v.Height(); y += 2)
    for (int32_t x = 1; x + 1 < v.Width(); x += 2) {
      const int32_t a = map.Map().AreaAt(x, y);
      // Inside the area on both sides, so that the first move in already finds it.
      if (a > 0 && !out.count(a) && map.Map().AreaAt(x - 1, y) == a && map.Map().AreaAt(x + 1, y) == a)
        out[a] = {v.left + x, v.top + y};
    }
  return out;
}

std::string HotScriptOf(int32_t exhibit, int32_t part) {
  auto index = ReadScript(lm::kIndexPath);
  if (!index) return {};
  std::string path;
  for (int32_t r = 0; r < index->RecordCount(); ++r)
    if (index->GetField(r, 0) == std::to_string(exhibit)) path = index->GetField(r, 2);
  auto ex = ReadScript(path);
  if (!ex) return {};
  int32_t n = 0;
  for (int32_t r = 0; r < ex->RecordCount(); ++r)
    if (ex->GetField(r, 0) == "ITEM" && n++ == part) return ex->GetField(r, 2);
  return {};
}

TEST(MuseumTree, EveryExhibitOpensWithItsPartsPagesAndOffers) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  for (int32_t e = 1; e <= lm::kExhibitCount; ++e) {
    MuseumRoom* room = h.Open(e);
    ASSERT_NE(room, nullptr) << e;
    EXPECT_EQ(room->Exhibit(), e);
    EXPECT_GE(room->PartCount(), 2) << e;
    EXPECT_LE(room->PartCount(), 3) << e;
    EXPECT_TRUE(h.Visible(vw::kHotView)) << e;
    EXPECT_TRUE(h.Visible(vw::kPartStrip)) << e;
    EXPECT_EQ(h.Value(vw::kCraftName), e);
    for (int32_t p = 0; p < room->PartCount(); ++p) {
      room->SelectPart(p);
      EXPECT_GE(room->PageCount(), 2) << e << " part " << p;
      EXPECT_LE(room->PageCount(), 4) << e << " part " << p;
      EXPECT_TRUE(h.Visible(vw::kPageView)) << e << " part " << p;
    }
    EXPECT_EQ(h.Visible(vw::kCraftFilm), e != 11) << e;
    EXPECT_EQ(h.Visible(vw::kFlyMission), lm::MissionOfExhibit(e) >= 0) << e;
    EXPECT_EQ(room->CloseView(0).empty(), e == 11) << e;
  }
  for (const std::string& box : h.Boxes()) ADD_FAILURE() << box;
}

TEST(MuseumTree, HoverLightsAndClicksOpenWhatTheHotTableSays) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  int32_t opened = 0, ignored = 0;
  for (int32_t e = 1; e <= lm::kExhibitCount; ++e) {
    for (int32_t part = 0; part < 3; ++part) {
      MuseumRoom* room = h.Open(e, part);
      ASSERT_NE(room, nullptr);
      if (room->Part() != part) break;
      const auto points = AreaPoints(room, HotScriptOf(e, part));
      for (const auto& [area, xy] : points) {
        if (area >= 20) continue;
        room = h.Open(e, part);
        const int32_t t = room->HotTarget(area);
        const bool to_part = t >= 1 && t <= room->PartCount();
        const bool to_page = t > 1000 && t - 1000 <= room->PageCount();
        h.MoveTo(xy.first, xy.second);
        ASSERT_EQ(room->HotView()->CurrentRegion(), area) << e << " " << part << " " << area;
        EXPECT_EQ(h.Value(vw::kPartStrip), to_part ? lm::LitFrame(t - 1) : lm::NormalFrame(part))
            << e << " " << part << " " << area;
        EXPECT_EQ(h.Value(vw::kPageStrip), to_page ? lm::LitFrame(t - 1001) : lm::NormalFrame(0))
            << e << " " << part << " " << area;
        h.ClickAt(xy.first, xy.second);
        if (to_part && t - 1 != part) {
          EXPECT_EQ(room->Part(), t - 1) << e << " " << part << " " << area;
          ++opened;
        } else if (to_page && t - 1001 != 0) {
          EXPECT_EQ(room->Page(), t - 1001) << e << " " << part << " " << area;
          ++opened;
        } else {
          EXPECT_EQ(room->Part(), part) << e << " " << part << " " << area;
          EXPECT_EQ(room->Page(), 0) << e << " " << part << " " << area;
          ++ignored;
        }
      }
    }
  }
  EXPECT_GT(opened, 20);
  EXPECT_GT(ignored, 3) << "the tree has targets of 0, beyond the count and at their own part";
}

TEST(MuseumTree, TheSameCraftAgainReloadsPartAndPageZero) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  MuseumRoom* room = h.Open(4, 1, 2);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Part(), 1);
  ASSERT_EQ(room->Page(), 2);
  h.ClickChild(vw::kChooseCraft, 100);
  EXPECT_EQ(room->LastListHighlight(), 3);
  h.ClickAt(394 + 30, 78 + 3 * 15 + 7);
  EXPECT_EQ(room->Exhibit(), 4);
  EXPECT_EQ(room->Part(), 0);
  EXPECT_EQ(room->Page(), 0);
}

TEST(MuseumTree, TheDefaultTextLayerComesBackAfterATallOne) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  int32_t seen = 0;
  for (int32_t e = 1; e <= lm::kExhibitCount; ++e) {
    MuseumRoom* room = h.Open(e);
    ASSERT_NE(room, nullptr);
    for (int32_t p = 0; p < room->PartCount(); ++p) {
      room->SelectPart(p);
      for (int32_t g = 0; g + 1 < room->PageCount(); ++g) {
        room->SelectPage(g);
        if (!room->TextLayerReplaced()) continue;
        EXPECT_NE(h.RectOf(vw::kTextLayer), (Rect{9, 300, 279, 471}));
        room->SelectPage(g + 1);
        if (room->TextLayerReplaced()) continue;
        ++seen;
        EXPECT_EQ(h.RectOf(vw::kTextLayer), (Rect{9, 300, 279, 471})) << e << " " << p << " " << g;
        EXPECT_EQ(h.ItemName(lm::item::kTextLayer), lm::kTextLayerPath);
      }
    }
  }
  EXPECT_GE(seen, 1);
}

TEST(MuseumTree, AMoviePagePlaysWithItsBarAndAPicturePageHidesIt) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  int32_t seen = 0;
  for (int32_t e = 1; e <= lm::kExhibitCount && seen < 2; ++e) {
    MuseumRoom* room = h.Open(e);
    ASSERT_NE(room, nullptr);
    for (int32_t p = 0; p < room->PartCount(); ++p) {
      room->SelectPart(p);
      for (int32_t g = 0; g < room->PageCount(); ++g) {
        room->SelectPage(g);
        if (!h.Visible(vw::kMovieBar)) continue;
        const Rect page = h.RectOf(vw::kPageView);
        EXPECT_EQ(h.RectOf(vw::kMovieBar), (Rect{page.left, page.bottom, page.right, page.bottom + 16}));
        EXPECT_TRUE(h.Enabled(vw::kMovieBar));
        const Rect bar = h.RectOf(vw::kMovieBar);
        h.ClickAt(bar.left + 8, bar.top + 8, 600);
        EXPECT_TRUE(room->Bar()->Playing()) << e << " " << p << " " << g;
        EXPECT_GT(h.Child(vw::kPageView)->GetPosition(), 0);
        // The next picture page (or the first) hides it.
        for (int32_t k = 1; k < room->PageCount(); ++k) {
          room->SelectPage((g + k) % room->PageCount());
          if (h.Visible(vw::kPageView) && h.ItemName(lm::item::kPagePicture).find(".MOV") == std::string::npos) break;
        }
        EXPECT_FALSE(h.Visible(vw::kMovieBar));
        EXPECT_FALSE(room->Bar()->Playing());
        ++seen;
        break;
      }
    }
  }
  EXPECT_GE(seen, 1);
}

TEST(MuseumTree, FlyingVoyager2OpensTheBridgeWithItCurrentAndTheClockStopped) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  ASSERT_NE(h.Open(4), nullptr);
  h.app().OnCommand(app::kCmdClockRun, 1);
  h.ClickChild(vw::kFlyMission, 400);
  EXPECT_EQ(h.Screen(), screens::kBridge);
  ASSERT_NE(engine::Legs(), nullptr);
  EXPECT_STREQ(engine::Legs()[0].name, "VOYAGER 2");
  EXPECT_FALSE(engine::IsClockRunning());
  for (const std::string& box : h.Boxes()) ADD_FAILURE() << box;
}

// The generated tree seen through links, but for a CD pair of its own.
struct ShortPair : Museum {
  bool ready = true;
  ShortPair() {
    fs::path tree = GeneratedMuseum();
    if (tree.empty()) {
      ready = false;
      return;
    }
    for (const auto& entry : fs::directory_iterator(tree)) {
      const std::string name = entry.path().filename().string();
      if (name == "UO_CD.DAT" || name == "UOO_CD.DAT" || name == "QOR32.EXE") continue;
      std::error_code ec;
      fs::create_symlink(entry.path(), media.dir / name, ec);
    }
    fs::copy_file(tree / "UOO_CD.DAT", media.dir / "UOO_CD.DAT");
    // The first nine missions only: Voyager 2 is the tenth.
    std::ifstream in(tree / "UO_CD.DAT", std::ios::binary);
    std::string dir((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    media.Write("UO_CD.DAT", dir.substr(0, std::min<size_t>(dir.size(), 9 * 84)));
  }
};

TEST(MuseumTree, ACdPairWithoutTheMissionShowsBox1010AndKeepsTheMuseum) {
  ShortPair h;
  NEED_MUSEUM(h);
  h.Start(false);
  ASSERT_NE(h.Open(4), nullptr);
  const std::string before = engine::Legs() ? engine::Legs()[0].name : "";
  const size_t boxes = h.Boxes().size();
  h.ClickChild(vw::kFlyMission, 400);
  EXPECT_EQ(h.Screen(), screens::kMuseum);
  ASSERT_EQ(h.Boxes().size(), boxes + 1);
  EXPECT_NE(h.Boxes().back().find("Error reading file"), std::string::npos) << h.Boxes().back();
  EXPECT_EQ(std::string(engine::Legs() ? engine::Legs()[0].name : ""), before);
  // Another exhibit's mission is still in the pair.
  ASSERT_NE(h.Open(1), nullptr);
  h.ClickChild(vw::kFlyMission, 400);
  EXPECT_EQ(h.Screen(), screens::kBridge);
  EXPECT_STREQ(engine::Legs()[0].name, "MARINER 4");
}

TEST(MuseumTree, TheFilmComesBackToThePartWithItsFirstPage) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  MuseumRoom* room = h.Open(3, 1, 2);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Part(), 1);
  ASSERT_EQ(room->Page(), 2);
  h.ClickChild(vw::kCraftFilm, 400);
  ASSERT_EQ(h.Screen(), screens::kCraftFilm);
  if (dynamic_cast<rooms::PlaceholderScreen*>(Root())) GTEST_SKIP() << "the craft film is not built yet";
  h.ClickAt(299 + 30, 399 + 13, 400);  // the film's back button
  ASSERT_EQ(h.Screen(), screens::kMuseum);
  room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Exhibit(), 3);
  EXPECT_EQ(room->Part(), 1);
  EXPECT_EQ(room->Page(), 0);
}

// A first visit: the craft list, Voyager 2, an instrument page from the part picture, the film and back,
// then the flight.
TEST(MuseumTree, ANewUsersVisit) {
  Generated h;
  NEED_MUSEUM(h);
  h.Start(false);
  MuseumRoom* room = h.Open(-1);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Exhibit(), -1);
  h.ClickChild(vw::kChooseCraft, 100);
  h.ClickAt(394 + 30, 78 + 3 * 15 + 7, 300);
  ASSERT_EQ(room->Exhibit(), 4);
  // An instrument: a hot area leading to a page of another part, or a page of this one.
  bool paged = false;
  for (int32_t part = 0; part < room->PartCount() && !paged; ++part) {
    room->SelectPart(part);
    for (const auto& [area, xy] : AreaPoints(room, HotScriptOf(4, part))) {
      const int32_t t = area < 20 ? room->HotTarget(area) : 0;
      if (t <= 1001 || t - 1000 > room->PageCount()) continue;
      h.MoveTo(xy.first, xy.second);
      h.ClickAt(xy.first, xy.second, 300);
      EXPECT_EQ(room->Page(), t - 1001);
      EXPECT_TRUE(h.Visible(vw::kPageView));
      paged = true;
      break;
    }
  }
  EXPECT_TRUE(paged) << "Voyager 2 has an instrument page behind a hot area";
  const int32_t part = room->Part();
  h.ClickChild(vw::kCraftFilm, 400);
  ASSERT_EQ(h.Screen(), screens::kCraftFilm);
  if (!dynamic_cast<rooms::PlaceholderScreen*>(Root())) {
    h.ClickAt(299 + 30, 399 + 13, 400);
    ASSERT_EQ(h.Screen(), screens::kMuseum);
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->Exhibit(), 4);
    EXPECT_EQ(Room()->Part(), part);
  } else {
    ASSERT_NE(h.Open(4, part), nullptr);
  }
  h.ClickChild(vw::kFlyMission, 400);
  EXPECT_EQ(h.Screen(), screens::kBridge);
  EXPECT_STREQ(engine::Legs()[0].name, "VOYAGER 2");
}

}  // namespace
}  // namespace museum_test
