// The frames of docs/app: the browser chooser and the print screen over the library, on a generated tree.
// With ASTRAVEL_APP_SHOTS set the frames are written there (docs/app/make-pictures.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/PrintScreen.h"
#include "app/config/IniFile.h"
#include "app/config/Strings.h"
#include "framework/AppHarness.h"
#include "rooms/Screens.h"

namespace fs = std::filesystem;

namespace {

TEST(AppPictures, ChooserAndPrintScreen) {
  const char* media = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!media || !fs::exists(fs::path(media) / "MEDIA" / "BRIEFING.TXT")) GTEST_SKIP() << "no generated tree";
  TempMedia root;
  fs::path bin = root.dir / "bin", home = root.dir / "home";
  fs::create_directories(bin);
  fs::create_directories(home);
  // An lp that takes nothing, so that Print is offered.
  std::ofstream(bin / "lp") << "#!/bin/sh\nexit 0\n";
  fs::permissions(bin / "lp", fs::perms::owner_all);
  const char* p = std::getenv("PATH");
  const char* hm = std::getenv("HOME");
  std::string saved_path = p ? p : "", saved_home = hm ? hm : "";
  setenv("PATH", bin.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  host::headless::Options o;
  o.config_dir = root.dir / "config";
  o.data_dir = root.dir / "data";
  o.real_processes = true;
  ASSERT_TRUE(app::WriteProfileString(
      o.config_dir / std::string(app::GetString(app::kStrIniFileName)),
      std::string(app::GetString(app::kStrProductTitle)) + " " + std::string(app::GetString(app::kStrVersion)),
      "StartScreen", std::to_string(screens::kLibrary)));
  {
    AppHarness h(o);
    h.media.Borrow(media);
    RunSettings s;
    s.test_screens = false;
    h.Launch(s);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 20000));
    h.driver.Advance(300);
    const char* out = std::getenv("ASTRAVEL_APP_SHOTS");

    h.app().PostCommand(app::kCmdInternetDocument, 0);
    h.driver.Advance(50);
    ASSERT_NE(ViewSystemImpl::Get().InnermostDialog(), nullptr);
    if (out) {
      EXPECT_TRUE(h.driver.SaveFrame(fs::path(out) / "browser-chooser.png"));
    }
    h.driver.Key(host::kKeyEscape);
    h.driver.Advance(50);
    EXPECT_EQ(ViewSystemImpl::Get().InnermostDialog(), nullptr);

    h.app().PostCommand(app::kCmdPrint, 0);
    h.driver.Advance(50);
    ASSERT_NE(ViewSystemImpl::Get().InnermostDialog(), nullptr);
    if (out) {
      EXPECT_TRUE(h.driver.SaveFrame(fs::path(out) / "print-screen.png"));
    }
    h.driver.Key(host::kKeyEscape);
    h.driver.Advance(50);
    EXPECT_EQ(ViewSystemImpl::Get().InnermostDialog(), nullptr);
    EXPECT_TRUE(h.Boxes().empty());
    h.driver.Quit();
  }
  setenv("PATH", saved_path.c_str(), 1);
  setenv("HOME", saved_home.c_str(), 1);
}

// The help screen's Print reaches the same print screen, with the product's title.
TEST(AppPictures, HelpScreenPrint) {
  const char* media = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!media || !fs::exists(fs::path(media) / "MEDIA" / "BRIEFING.TXT")) GTEST_SKIP() << "no generated tree";
  TempMedia root;
  host::headless::Options o;
  o.config_dir = root.dir / "config";
  o.data_dir = root.dir / "data";
  ASSERT_TRUE(app::WriteProfileString(
      o.config_dir / std::string(app::GetString(app::kStrIniFileName)),
      std::string(app::GetString(app::kStrProductTitle)) + " " + std::string(app::GetString(app::kStrVersion)),
      "StartScreen", std::to_string(screens::kLibrary)));
  AppHarness h(o);
  h.media.Borrow(media);
  RunSettings s;
  s.test_screens = false;
  h.Launch(s);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 20000));
  h.driver.Advance(300);
  int asked = 0;
  std::string title;
  app::SetPrintDialog([&](const app::PrintRequest& r) {
    ++asked;
    title = r.title;
    return app::PrintChoice{};
  });
  // The control panel's Help, then the help screen's Print.
  h.driver.Click(252, 7);
  h.driver.Advance(100);
  ASSERT_NE(ViewSystemImpl::Get().InnermostDialog(), nullptr);
  h.driver.Click(170 + 14 + 36, 16 + 168 + 12);
  h.driver.Advance(100);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(title, "Astravel");
  h.driver.Quit();
}

}  // namespace
