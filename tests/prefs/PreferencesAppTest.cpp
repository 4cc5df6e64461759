// The preferences through the running program: where the file is, who writes it, and where its values go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InternetDocument.h"
#include "app/Preferences.h"
#include "app/config/MediaPaths.h"
#include "engine/mission/Mission.h"
#include "framework/AppHarness.h"
#include "platform/UserDirs.h"
#include "rooms/navigation/BridgeShared.h"

namespace fs = std::filesystem;

namespace {

struct Dirs {
  TempMedia root;  // a private folder, marker file and all
  fs::path config() const { return root.dir / "config"; }
  fs::path data() const { return root.dir / "data"; }
  host::headless::Options Options() const {
    host::headless::Options o;
    o.config_dir = config();
    o.data_dir = data();
    return o;
  }
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

app::Preferences Sample() {
  app::Preferences p;
  p.briefing_mode = 1;
  p.not_played = {0, 1, 0, 1, 1};
  p.found_type = 1;
  p.found_index = 20;
  p.found_value = 3;
  p.view_code = 1049;
  p.found_name = "Vesta";
  p.stickers = 0;
  p.labels = {1, 0, 1, 0, 1};
  p.clock_step = 0.5;
  p.rate_multiplier = 4.0;
  p.fixed_step = 1;
  p.browser = "/opt/browser/bin/run";
  return p;
}

TEST(PreferencesApp, ValuesReachTheirOwnersAndCommand2WritesThemBack) {
  Dirs d;
  fs::create_directories(d.data());
  ASSERT_TRUE(app::WritePreferencesFile(d.data() / "SET.PRF", Sample()));
  AppHarness h(d.Options());
  h.Launch(true);
  EXPECT_EQ(h.app().briefing().mode, 1);
  EXPECT_EQ(h.app().briefing().not_played, (std::array<int16_t, 5>{0, 1, 0, 1, 1}));
  EXPECT_FALSE(ViewSystemImpl::Get().StickersEnabled());
  const auto& t = rooms::TheBridgeTarget();
  EXPECT_EQ(t.type, 1);
  EXPECT_EQ(t.index, 20);
  EXPECT_EQ(t.value, 3);
  EXPECT_EQ(t.code, 1049);
  EXPECT_STREQ(t.name, "Vesta");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rooms::TheBridgeLabels().flags[i], i % 2 == 0 ? 1 : 0) << i;
  int16_t fixed = 0;
  double mult = 0;
  EXPECT_DOUBLE_EQ(engine::GetStepSettings(&fixed, &mult), 0.5);
  EXPECT_EQ(fixed, 1);
  EXPECT_DOUBLE_EQ(mult, 4.0);
  EXPECT_EQ(app::KnownBrowser(), "/opt/browser/bin/run");

  // The user changes a few things; the quit button keeps them.
  h.app().briefing().mode = 0;
  ViewSystemImpl::Get().SetStickersEnabled(true);
  h.app().OnCommand(app::kCmdQuit, 0);
  h.driver.Quit();
  app::Preferences back;
  ASSERT_TRUE(app::ReadPreferencesFile(d.data() / "SET.PRF", back));
  app::Preferences want = Sample();
  want.briefing_mode = 0;
  want.stickers = 1;
  EXPECT_EQ(back, want);
}

TEST(PreferencesApp, OnlyTheQuitButtonWrites) {
  enum class Way { QuitNow, CloseRequest, QuitButton };
  for (Way way : {Way::QuitNow, Way::CloseRequest, Way::QuitButton}) {
    Dirs d;
    fs::create_directories(d.data());
    const std::string old = "not a preferences file, kept as it is";
    std::ofstream(d.data() / "SET.PRF", std::ios::binary) << old;
    AppHarness h(d.Options());
    h.Launch(true);
    if (way == Way::QuitNow) h.app().OnCommand(app::kCmdQuitNow, 0);
    if (way == Way::QuitButton) h.app().OnCommand(app::kCmdQuit, 0);
    h.driver.Quit();
    std::string now = Slurp(d.data() / "SET.PRF");
    if (way == Way::QuitButton) {
      // A foreign file shorter than the fields: all of it is replaced.
      EXPECT_EQ(now.size(), app::kPreferencesSize);
      EXPECT_EQ(now.substr(0, 16), "WIN QOR ver 1.01");
    } else {
      EXPECT_EQ(now, old) << static_cast<int>(way);
    }
  }
}

TEST(PreferencesApp, ACopyInTheCurrentDirectoryIsNeverRead) {
  Dirs d;
  fs::path cwd = d.root.dir / "cwd";
  fs::create_directories(cwd);
  ASSERT_TRUE(app::WritePreferencesFile(cwd / "SET.PRF", Sample()));
  fs::path was = fs::current_path();
  fs::current_path(cwd);
  {
    AppHarness h(d.Options());
    h.Launch(true);
    EXPECT_EQ(h.app().briefing().mode, 2);
    EXPECT_TRUE(ViewSystemImpl::Get().StickersEnabled());
    h.app().OnCommand(app::kCmdQuit, 0);
    h.driver.Quit();
  }
  fs::current_path(was);
  // The quit button wrote the data directory's file, and left the current directory's alone.
  EXPECT_TRUE(fs::exists(d.data() / "SET.PRF"));
  app::Preferences p;
  ASSERT_TRUE(app::ReadPreferencesFile(cwd / "SET.PRF", p));
  EXPECT_EQ(p, Sample());
}

TEST(PreferencesApp, WithoutHomeTheDirectoriesComeFromThePasswordEntryNeverTheTemporaryDirectory) {
  const char* home = std::getenv("HOME");
  std::string saved = home ? home : "";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string saved_xdg = xdg ? xdg : "";
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  fs::path dir = host::UserDir("XDG_DATA_HOME", ".local/share");
  fs::path tmp = fs::temp_directory_path();
  if (!dir.empty()) {
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_NE(dir.string().rfind(tmp.string(), 0), 0u) << dir;
    EXPECT_EQ(dir.filename(), "astravel");
  }
  // A relative HOME counts as none.
  setenv("HOME", "relative/home", 1);
  fs::path again = host::UserDir("XDG_DATA_HOME", ".local/share");
  EXPECT_EQ(again, dir);
  if (!saved.empty()) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
  if (!saved_xdg.empty()) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  // A host without a data directory reads and writes nothing.
  struct NoData : host::FileSystem {
    fs::path ConfigDir() override { return {}; }
    fs::path DataDir() override { return {}; }
    fs::path ProgramDir() override { return {}; }
  } none;
  host::Host before = host::Current();
  host::Host h = before;
  h.files = &none;
  host::Install(h);
  EXPECT_TRUE(app::PreferencesPath("SET.PRF").empty());
  host::Install(before);
}

TEST(PreferencesApp, NewDirectoriesArePrivate) {
  Dirs d;
  fs::path p = d.root.dir / "a" / "b" / "c";
  ASSERT_TRUE(host::MakePrivateDirs(p));
  for (fs::path q : {d.root.dir / "a", d.root.dir / "a" / "b", p})
    EXPECT_EQ(fs::status(q).permissions() & fs::perms::all, fs::perms::owner_all) << q;
  EXPECT_FALSE(host::MakePrivateDirs("relative/dir"));
}

}  // namespace
