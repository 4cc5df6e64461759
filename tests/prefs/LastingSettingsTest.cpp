// The INI's lasting settings: the frame mode and the volume the user chose, and the display depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/config/IniFile.h"
#include "app/config/Strings.h"
#include "framework/AppHarness.h"
#include "graphics/Palette.h"

namespace fs = std::filesystem;

namespace {

struct Lasting : ::testing::Test {
  TempMedia root;
  fs::path config = root.dir / "config";
  fs::path data = root.dir / "data";
  fs::path Ini() const { return config / std::string(app::GetString(app::kStrIniFileName)); }
  std::string Section() const {
    return std::string(app::GetString(app::kStrProductTitle)) + " " + std::string(app::GetString(app::kStrVersion));
  }
  std::string Get(const std::string& key) { return app::ReadProfileString(Ini(), Section(), key, "<none>"); }
  void Set(const std::string& key, const std::string& value) {
    ASSERT_TRUE(app::WriteProfileString(Ini(), Section(), key, value));
  }
  std::string IniBytes() {
    std::ifstream in(Ini(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::unique_ptr<AppHarness> Start(RunSettings s = {}) {
    host::headless::Options o;
    o.config_dir = config;
    o.data_dir = data;
    auto h = std::make_unique<AppHarness>(o);
    s.test_screens = true;
    h->Launch(s);
    return h;
  }
};

TEST_F(Lasting, WindowAndVolumeChosenInARunLastWhicheverWayItEnds) {
  enum class Way { QuitButton, QuitNow, CloseRequest };
  for (Way way : {Way::QuitButton, Way::QuitNow, Way::CloseRequest}) {
    std::error_code ec;
    fs::remove_all(config, ec);
    {
      auto h = Start();
      EXPECT_TRUE(h->driver.host().FullScreen());
      h->driver.Key('W', host::kModCtrl);
      h->app().PostCommand(app::kCmdVolumeDown, 0);
      h->app().PostCommand(app::kCmdVolumeDown, 0);
      h->driver.Advance(30);
      EXPECT_FALSE(h->driver.host().FullScreen());
      EXPECT_EQ(h->app().wave_volume(), 46811);
      if (way == Way::QuitButton) h->app().PostCommand(app::kCmdQuit, 0);
      if (way == Way::QuitNow) h->app().PostCommand(app::kCmdQuitNow, 0);
      h->driver.Quit();
    }
    EXPECT_EQ(Get("FullScreen"), "0") << static_cast<int>(way);
    EXPECT_EQ(Get("Volume"), "46811") << static_cast<int>(way);
    auto h = Start();
    EXPECT_FALSE(h->driver.host().FullScreen()) << static_cast<int>(way);
    EXPECT_EQ(h->app().wave_volume(), 46811) << static_cast<int>(way);
    h->driver.Quit();
  }
}

TEST_F(Lasting, ARunWithoutChangesWritesNothingAndOptionsApplyToOneRun) {
  Set("FullScreen", "1");
  Set("Volume", "65535");
  const std::string before = IniBytes();
  for (int which = 0; which < 3; ++which) {
    RunSettings s;
    if (which == 0) s.windowed = true;
    if (which == 1) s.depth = 8;
    if (which == 2) s.fullscreen = true;
    auto h = Start(s);
    EXPECT_EQ(h->driver.host().FullScreen(), which != 0) << which;
    EXPECT_EQ(ProbeDisplayDepth(), which == 1 ? 8 : 32) << which;
    h->driver.Quit();
    EXPECT_EQ(IniBytes(), before) << which;
  }
}

TEST_F(Lasting, DisplayDepth8StartsWithThePaletteOnly) {
  Set("DisplayDepth", "8");
  auto h = Start();
  h->driver.Advance(200);
  EXPECT_EQ(ProbeDisplayDepth(), 8);
  std::set<uint32_t> palette;
  const RgbColor* table = ScreenPaletteTable();
  for (int i = 0; i < 256; ++i)
    palette.insert((uint32_t{table[i].R8()} << 16) | (uint32_t{table[i].G8()} << 8) | table[i].B8());
  size_t outside = 0;
  for (uint32_t px : h->driver.Frame()) outside += palette.count(px & 0xFFFFFF) == 0;
  EXPECT_EQ(outside, 0u);
  EXPECT_FALSE(h->driver.Frame().empty());
}

TEST_F(Lasting, BadValuesFallBackToTheDefaults) {
  struct Case {
    const char* full;
    const char* volume;
    const char* depth;
  };
  for (Case c : {Case{"2", "-5", "16"}, Case{"yes", "70000", "abc"}, Case{" ", "9362x", "0"}, Case{"-1", "", "32"}}) {
    Set("FullScreen", c.full);
    Set("Volume", c.volume);
    Set("DisplayDepth", c.depth);
    auto h = Start();
    EXPECT_TRUE(h->driver.host().FullScreen()) << c.full;
    EXPECT_EQ(h->app().wave_volume(), 65535) << c.volume;
    EXPECT_EQ(ProbeDisplayDepth(), 32) << c.depth;
    h->driver.Quit();
  }
  // A volume between two levels is taken down to the lower one.
  Set("Volume", "30000");
  Set("FullScreen", "0");
  auto h = Start();
  EXPECT_EQ(h->app().wave_volume(), 28086);
  EXPECT_FALSE(h->driver.host().FullScreen());
  h->driver.Quit();
}

}  // namespace
