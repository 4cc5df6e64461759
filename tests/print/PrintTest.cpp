// Printing and saving the picture through the headless driver, with a fake `lp` on a test PATH that
// writes down its arguments and keeps a copy of the file it was given.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PrintScreen.h"
#include "framework/AppHarness.h"
#include "graphics/Bitmap.h"
#include "platform/Launcher.h"
#include "platform/Png.h"
#include "title/PrintDialog.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Print : public ::testing::Test {
 protected:
  TempMedia root;
  fs::path bin, home, config, data, args, copy;
  std::string saved_path, saved_home;
  std::unique_ptr<AppHarness> h;

  void SetUp() override {
    bin = root.dir / "bin";
    home = root.dir / "home";
    config = root.dir / "config";
    data = root.dir / "data";
    args = root.dir / "lp-args";
    copy = root.dir / "lp-copy.png";
    fs::create_directories(bin);
    fs::create_directories(home);
    const char* p = std::getenv("PATH");
    saved_path = p ? p : "";
    const char* hm = std::getenv("HOME");
    saved_home = hm ? hm : "";
    setenv("PATH", bin.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
  }
  void TearDown() override {
    if (h) h->driver.Quit();
    h.reset();
    setenv("PATH", saved_path.c_str(), 1);
    setenv("HOME", saved_home.c_str(), 1);
  }
  void FakeLp(int exit_code) {
    fs::path lp = bin / "lp";
    std::ofstream(lp) << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                      << args.string() << "\"\nfor last in \"$@\"; do :; done\ncp \"$last\" \"" << copy.string()
                      << "\"\nexit " << exit_code << "\n";
    fs::permissions(lp, fs::perms::owner_all);
  }
  void Start(int32_t depth = 32) {
    host::headless::Options o;
    o.config_dir = config;
    o.data_dir = data;
    o.real_processes = true;
    h = std::make_unique<AppHarness>(o);
    RunSettings s;
    s.test_screens = true;
    s.depth = depth;
    h->Launch(s);
    h->driver.Advance(100);
  }
  void ChildEnds() {
    if (host::ProcessLauncher::Get().Running() > 0) {
      siginfo_t info{};
      ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    }
    h->driver.Advance(30);
    EXPECT_EQ(host::ProcessLauncher::Get().Running(), 0u);
  }
  // The main view's off-screen bitmap, as the print takes it.
  std::vector<uint32_t> Offscreen() {
    ViewWindow* mv = ViewSystemImpl::Get().MainView();
    OffscreenBitmap* off = mv->Offscreen();
    off->Begin();
    mv->FlushStale();
    auto px = ToXrgbFrame(off->Buffer());
    off->End();
    return px;
  }
  // The print screen answers at once (the test thread runs no modal loop).
  void Answer(app::PrintChoice::Action action, const std::string& path = "", bool confirmed = false) {
    app::SetPrintDialog([=, this](const app::PrintRequest& r) {
      last_request = r;
      app::PrintChoice c;
      c.action = action;
      c.path = path;
      c.replace_confirmed = confirmed;
      return c;
    });
  }
  app::PrintRequest last_request;
  std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Slurp(p));
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
  }
};

TEST_F(Print, ThePictureIsTheOffscreenBitmapAtBothDepthsWithItsTitle) {
  FakeLp(0);
  for (int32_t depth : {32, 8}) {
    fs::remove(copy);
    Start(depth);
    Answer(app::PrintChoice::Action::Print);
    std::vector<uint32_t> want = Offscreen();
    for (const char* title : {static_cast<const char*>(nullptr), "Astravel"}) {
      EXPECT_EQ(app::PrintScreen(title), 1);
      ChildEnds();
      std::string t = title ? title : "PrintScreen";
      auto a = Lines(args);
      ASSERT_EQ(a.size(), 4u);
      EXPECT_EQ(a[0], "-t");
      EXPECT_EQ(a[1], t);
      EXPECT_EQ(a[2], "--");
      // The temporary went once lp had it.
      EXPECT_FALSE(fs::exists(a[3])) << a[3];
      std::vector<uint32_t> got;
      int32_t w = 0, hh = 0;
      ASSERT_TRUE(host::ReadPng(copy, got, w, hh));
      EXPECT_EQ(w, 640);
      EXPECT_EQ(hh, 480);
      ASSERT_EQ(got.size(), want.size());
      size_t differ = 0;
      for (size_t i = 0; i < got.size(); ++i) differ += (got[i] & 0xFFFFFF) != (want[i] & 0xFFFFFF);
      EXPECT_EQ(differ, 0u) << depth;
      EXPECT_EQ(app::ReadPngTitle(copy).value_or("<none>"), t);
    }
    EXPECT_TRUE(h->Boxes().empty());
    h->driver.Quit();
    h.reset();
  }
}

TEST_F(Print, MenuPrintUsesTheProductTitle) {
  FakeLp(0);
  Start();
  Answer(app::PrintChoice::Action::Print);
  h->app().PostCommand(app::kCmdPrint, 0);
  h->driver.Advance(30);
  ChildEnds();
  auto a = Lines(args);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[1], "Astravel");
  EXPECT_TRUE(last_request.can_print);
}

TEST_F(Print, TheTitleIsCutAt255Characters) {
  FakeLp(0);
  Start();
  Answer(app::PrintChoice::Action::Print);
  const std::string title(300, 'T');
  EXPECT_EQ(app::PrintScreen(title.c_str()), 1);
  ChildEnds();
  auto a = Lines(args);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[1], std::string(255, 'T'));
  EXPECT_EQ(last_request.title, std::string(255, 'T'));
  EXPECT_EQ(app::ReadPngTitle(copy).value_or(""), std::string(255, 'T'));
}

TEST_F(Print, LpFailingGivesABoxAndTheFileIsKept) {
  FakeLp(1);
  Start();
  Answer(app::PrintChoice::Action::Print);
  EXPECT_EQ(app::PrintScreen("A long day"), 1);
  ChildEnds();
  ASSERT_EQ(h->Boxes().size(), 1u);
  const std::string box = h->Boxes()[0];
  EXPECT_NE(box.find("not printed"), std::string::npos) << box;
  size_t kept = 0;
  for (auto& e : fs::directory_iterator(data))
    if (e.path().extension() == ".png") {
      ++kept;
      EXPECT_NE(box.find(e.path().string()), std::string::npos) << box;
      EXPECT_EQ(app::ReadPngTitle(e.path()).value_or(""), "A long day");
      EXPECT_EQ(fs::status(e.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
  EXPECT_EQ(kept, 1u);
}

TEST_F(Print, SaveStartsAtTheFirstFreeNameAndNeverReplacesUnasked) {
  std::ofstream(home / "Astravel 1.png") << "someone's picture";
  Start();
  Answer(app::PrintChoice::Action::Save, "~/Astravel 2.png");
  EXPECT_EQ(app::PrintScreen(nullptr), 1);
  EXPECT_EQ(last_request.save_path, "~/Astravel 2.png") << "the first free number";
  EXPECT_FALSE(last_request.can_print);
  EXPECT_EQ(app::ReadPngTitle(home / "Astravel 2.png").value_or(""), "PrintScreen");
  Answer(app::PrintChoice::Action::Cancel);
  app::PrintScreen(nullptr);
  EXPECT_EQ(last_request.save_path, "~/Astravel 3.png");
  // Over an existing file only with the confirmation.
  Answer(app::PrintChoice::Action::Save, "~/Astravel 1.png", false);
  EXPECT_EQ(app::PrintScreen(nullptr), 0);
  EXPECT_EQ(Slurp(home / "Astravel 1.png"), "someone's picture");
  Answer(app::PrintChoice::Action::Save, "~/Astravel 1.png", true);
  EXPECT_EQ(app::PrintScreen(nullptr), 1);
  EXPECT_TRUE(app::ReadPngTitle(home / "Astravel 1.png").has_value());
  // Cancel and a relative path save nothing.
  Answer(app::PrintChoice::Action::Cancel);
  EXPECT_EQ(app::PrintScreen(nullptr), 0);
  Answer(app::PrintChoice::Action::Save, "relative.png");
  EXPECT_EQ(app::PrintScreen(nullptr), 0);
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative.png"));
}

TEST_F(Print, ThePrintScreenAsksBeforeReplacing) {
  std::ofstream(home / "Astravel 1.png") << "old";
  Start();
  bool offered = true;
  app::SetPrintDialog([&](const app::PrintRequest& r) {
    offered = r.can_print;
    return RunPrintDialog(r);
  });
  h->app().PostCommand(app::kCmdPrint, 0);
  h->driver.Advance(30);
  ASSERT_NE(ViewSystemImpl::Get().InnermostDialog(), nullptr);
  EXPECT_FALSE(offered) << "no lp on the PATH: only saving";
  // The field starts at the first free name; aim it at the existing file instead.
  h->driver.Key(host::kKeyEnd);
  h->driver.Key(host::kKeyBack);
  h->driver.Key(host::kKeyBack);
  h->driver.Key(host::kKeyBack);
  h->driver.Key(host::kKeyBack);
  h->driver.Key(host::kKeyBack);
  h->driver.Type("1.png");
  h->driver.Key(host::kKeyReturn);
  h->driver.Advance(30);
  ASSERT_NE(ViewSystemImpl::Get().InnermostDialog(), nullptr) << "the first Save only asks";
  EXPECT_EQ(Slurp(home / "Astravel 1.png"), "old");
  h->driver.Key(host::kKeyReturn);
  h->driver.Advance(30);
  EXPECT_EQ(ViewSystemImpl::Get().InnermostDialog(), nullptr);
  EXPECT_EQ(app::ReadPngTitle(home / "Astravel 1.png").value_or(""), "Astravel");
}

}  // namespace
