// Captions through a briefing, and Alt+S screenshots, on the generated tree with the real title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/PrintScreen.h"
#include "app/config/IniFile.h"
#include "app/config/Strings.h"
#include "framework/AppHarness.h"
#include "platform/Png.h"
#include "rooms/Screens.h"

namespace fs = std::filesystem;

namespace {

const char kLibraryBriefing[] = "Welcome to the library. Choose a planet, then a lecture, a map or its data.";

struct Captions : ::testing::Test {
  TempMedia root;
  fs::path config = root.dir / "config";
  fs::path data = root.dir / "data";
  std::unique_ptr<AppHarness> h;
  void SetUp() override {
    const char* media = std::getenv("ASTRAVEL_MEDIA_DIR");
    if (!media || !fs::exists(fs::path(media) / "MEDIA" / "BRIEFING.TXT")) GTEST_SKIP() << "no generated tree";
    ASSERT_TRUE(app::WriteProfileString(
        config / std::string(app::GetString(app::kStrIniFileName)),
        std::string(app::GetString(app::kStrProductTitle)) + " " + std::string(app::GetString(app::kStrVersion)),
        "StartScreen", std::to_string(screens::kLibrary)));
  }
  void TearDown() override {
    if (h) h->driver.Quit();
  }
  void Start(bool captions) {
    host::headless::Options o;
    o.config_dir = config;
    o.data_dir = data;
    h = std::make_unique<AppHarness>(o);
    h->media.Borrow(std::getenv("ASTRAVEL_MEDIA_DIR"));
    RunSettings s;
    s.captions = captions;
    s.test_screens = false;
    h->Launch(s);
    ASSERT_TRUE(h->driver.RunUntil([&] { return h->Screen() == screens::kLibrary; }, 20000));
    h->driver.Advance(100);
  }
  // Rows near the bottom of the frame that are mostly the band's dark colour.
  int DarkBottomRows() {
    int rows = 0;
    for (int y = 479; y > 380; --y) {
      int dark = 0;
      for (int x = 0; x < 640; x += 4) dark += (h->driver.Pixel(x, y) & 0xFFFFFF) == 0x101018;
      rows += dark >= 100;
    }
    return rows;
  }
};

TEST_F(Captions, ShownWhileTheBriefingPlaysAndGoneWhenItEnds) {
  Start(true);
  EXPECT_EQ(h->app().briefings_played(), 1);
  EXPECT_EQ(h->app().CaptionShown(), kLibraryBriefing);
  EXPECT_GT(DarkBottomRows(), 15);
  // The voice ends: the band goes with it.
  ASSERT_TRUE(h->driver.RunUntil([&] { return h->app().CaptionShown().empty(); }, 30000));
  h->driver.Advance(50);
  EXPECT_EQ(DarkBottomRows(), 0);
}

TEST_F(Captions, OffByDefault) {
  Start(false);
  EXPECT_EQ(h->app().briefings_played(), 1);
  EXPECT_EQ(h->app().CaptionShown(), "");
  EXPECT_EQ(DarkBottomRows(), 0);
}

TEST_F(Captions, LeavingTheRoomTakesTheBandAway) {
  Start(true);
  ASSERT_FALSE(h->app().CaptionShown().empty());
  h->app().PostCommand(app::kCmdGotoScreen, screens::kEntryRoom);
  ASSERT_TRUE(h->driver.RunUntil([&] { return h->Screen() == screens::kEntryRoom; }, 20000));
  EXPECT_EQ(h->app().CaptionShown(), "");
}

TEST_F(Captions, AltSSavesTheFrameWithALineSayingWhere) {
  Start(false);
  const char* home = std::getenv("HOME");
  std::string saved = home ? home : "";
  // No pictures directory: the data directory holds it.
  setenv("HOME", (root.dir / "home").c_str(), 1);
  std::vector<uint32_t> before = h->driver.Frame();
  h->driver.Key('S', host::kModAlt);
  h->driver.Advance(30);
  fs::path shot = h->app().last_screenshot();
  setenv("HOME", saved.c_str(), 1);
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(shot.parent_path(), data);
  std::vector<uint32_t> got;
  int32_t w = 0, hh = 0;
  ASSERT_TRUE(host::ReadPng(shot, got, w, hh));
  ASSERT_EQ(got.size(), before.size());
  size_t differ = 0;
  for (size_t i = 0; i < got.size(); ++i) differ += (got[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF);
  EXPECT_EQ(differ, 0u);
  // The line saying where it went, then gone after a while.
  EXPECT_GT(DarkBottomRows(), 5);
  h->driver.Advance(5000);
  EXPECT_EQ(DarkBottomRows(), 0);
}

}  // namespace
