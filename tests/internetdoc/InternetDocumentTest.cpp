// The internet document through the headless driver, with real processes: a fake xdg-open on a test PATH
// and a fake browser that writes down its arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InternetDocument.h"
#include "app/config/IniFile.h"
#include "app/config/MediaPaths.h"
#include "app/config/Strings.h"
#include "framework/AppHarness.h"
#include "platform/Launcher.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteScript(const fs::path& p, const std::string& body) {
  std::ofstream(p) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body;
  fs::permissions(p, fs::perms::owner_all);
}

class InternetDocument : public ::testing::Test {
 protected:
  TempMedia root;
  fs::path bin, config, data, record, browser;
  std::string saved_path;
  std::unique_ptr<AppHarness> h;

  void SetUp() override {
    bin = root.dir / "bin";
    config = root.dir / "config";
    data = root.dir / "data";
    record = root.dir / "record.txt";
    browser = root.dir / "tools" / "my browser";
    fs::create_directories(bin);
    fs::create_directories(browser.parent_path());
    // Each argument on its own line: one line is one argument.
    WriteScript(browser, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" + record.string() + "\"\n");
    const char* p = std::getenv("PATH");
    saved_path = p ? p : "";
    setenv("PATH", bin.c_str(), 1);
  }
  void TearDown() override {
    if (h) h->driver.Quit();
    h.reset();
    setenv("PATH", saved_path.c_str(), 1);
    app::SetInternetDocumentName(std::nullopt);
  }
  void FakeXdgOpen(int exit_code) {
    WriteScript(bin / "xdg-open", "printf 'xdg-open %s\\n' \"$*\" >> \"" + record.string() + "\"\nexit " +
                                      std::to_string(exit_code) + "\n");
  }
  void Ini(const std::string& key, const std::string& value) {
    fs::create_directories(config);
    ASSERT_TRUE(app::WriteProfileString(
        config / std::string(app::GetString(app::kStrIniFileName)),
        std::string(app::GetString(app::kStrProductTitle)) + " " + std::string(app::GetString(app::kStrVersion)), key,
        value));
  }
  std::string IniValue(const std::string& key) {
    return app::ReadProfileString(
        config / std::string(app::GetString(app::kStrIniFileName)),
        std::string(app::GetString(app::kStrProductTitle)) + " " + std::string(app::GetString(app::kStrVersion)), key,
        "<none>");
  }
  void Start(bool page = true) {
    h = std::make_unique<AppHarness>([&] {
      host::headless::Options o;
      o.config_dir = config;
      o.data_dir = data;
      o.real_processes = true;
      return o;
    }());
    if (page) h->media.Write("MEDIA/QORSTART.HTM", "<html></html>");
    h->Launch(true);
  }
  fs::path Page() { return h->media.dir / "MEDIA" / "QORSTART.HTM"; }
  void Command8() {
    h->app().PostCommand(app::kCmdInternetDocument, 0);
    h->driver.Advance(30);
  }
  // Waits (without a clock) for the child to end, then lets the idle pass collect it.
  void ChildEnds() {
    // The idle pass may have collected it already.
    if (host::ProcessLauncher::Get().Running() > 0) {
      siginfo_t info{};
      ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    }
    h->driver.Advance(30);
    EXPECT_EQ(host::ProcessLauncher::Get().Running(), 0u);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left unreaped";
  }
  bool ChooserOpen() { return ViewSystemImpl::Get().InnermostDialog() != nullptr; }
  void Choose(const std::string& path) {
    for (int i = 0; i < 9; ++i) h->driver.Key(host::kKeyBack);
    h->driver.Type(path);
    h->driver.Key(host::kKeyReturn);
    h->driver.Advance(30);
  }
};

TEST_F(InternetDocument, WithNothingKnownTheChooserAsksAndTheChoiceLasts) {
  Start();
  Command8();
  ASSERT_TRUE(ChooserOpen());
  EXPECT_TRUE(fs::exists(config) == false || IniValue("INetBrowser") == "<none>");
  Choose(browser.string());
  EXPECT_FALSE(ChooserOpen());
  ChildEnds();
  EXPECT_EQ(Slurp(record), Page().string() + "\n");
  EXPECT_EQ(IniValue("INetBrowser"), browser.string());
  EXPECT_EQ(app::KnownBrowser(), browser.string());
  // The next request goes straight to the browser.
  Command8();
  EXPECT_FALSE(ChooserOpen());

  ChildEnds();
  EXPECT_EQ(Slurp(record), Page().string() + "\n" + Page().string() + "\n");
  EXPECT_TRUE(h->Boxes().empty());
}

TEST_F(InternetDocument, CancelEndsQuietly) {
  Start();
  Command8();
  ASSERT_TRUE(ChooserOpen());
  h->driver.Key(host::kKeyEscape);
  h->driver.Advance(30);
  EXPECT_FALSE(ChooserOpen());
  EXPECT_TRUE(h->Boxes().empty());
  EXPECT_EQ(IniValue("INetBrowser"), "<none>");
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(InternetDocument, AnUnusableBrowserLeadsToTheDesktopsHandler) {
  for (const char* configured :
       {"/nonexistent/browser", "C:\\Program Files\\Browser\\browser.exe", "relative/browser"}) {
    fs::remove(record);
    Ini("INetBrowser", configured);
    FakeXdgOpen(0);
    Start();
    Command8();
    EXPECT_FALSE(ChooserOpen()) << configured;
    ChildEnds();
    EXPECT_EQ(Slurp(record), "xdg-open " + Page().string() + "\n") << configured;
    EXPECT_TRUE(h->Boxes().empty()) << configured;
    h->driver.Quit();
    h.reset();
  }
}

TEST_F(InternetDocument, BoxesForEachFailure) {
  struct Case {
    const char* name;
    std::optional<std::string> document;
    bool page;
    int xdg_exit;  // -1: no xdg-open
    std::string box;
  };
  const std::vector<Case> cases = {
      {"empty 2004", std::string(), true, 0, "Application Error: There is no Internet Document for this application"},
      {"missing page", std::nullopt, false, 0,
       "Application Error: Cannot find Internet Document : :MEDIA:QORSTART.HTM"},
      {"literal %s%n", std::string(":MEDIA:%s%n.HTM"), true, 0,
       "Application Error: Cannot find Internet Document : :MEDIA:%s%n.HTM"},
      {"xdg-open exits 4", std::nullopt, true, 4,
       "Application Error: Error launching assosiation for file : :MEDIA:QORSTART.HTM"},
  };
  for (const Case& c : cases) {
    fs::remove(bin / "xdg-open");
    if (c.xdg_exit >= 0) FakeXdgOpen(c.xdg_exit);
    app::SetInternetDocumentName(c.document);
    Start(c.page);
    Command8();
    if (c.xdg_exit > 0) ChildEnds();
    ASSERT_EQ(h->Boxes().size(), 1u) << c.name;
    EXPECT_EQ(h->Boxes()[0], c.box) << c.name;
    EXPECT_FALSE(ChooserOpen()) << c.name;
    h->driver.Quit();
    h.reset();
  }
}

TEST_F(InternetDocument, ABrowserThatCannotStartGivesBox1023) {
  // Executable, but not a program the system can run.
  fs::path broken = root.dir / "tools" / "broken";
  std::ofstream(broken) << "\x7f"
                           "ELF not really";
  fs::permissions(broken, fs::perms::owner_all);
  Ini("INetBrowser", broken.string());
  Start();
  Command8();
  ASSERT_EQ(h->Boxes().size(), 1u);
  EXPECT_EQ(h->Boxes()[0], "Application Error: Cannot launch " + broken.string() + " Internet Browser");
}

}  // namespace

namespace {

// As a new user would: the library's internet button, on the generated tree, opens the page with the
// desktop's handler.
TEST_F(InternetDocument, TheLibrarysInternetButtonOpensThePage) {
  const char* media = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!media || !fs::exists(fs::path(media) / "MEDIA" / "QORSTART.HTM")) GTEST_SKIP() << "no generated tree";
  Ini("StartScreen", "30007");
  FakeXdgOpen(0);
  host::headless::Options o;
  o.config_dir = config;
  o.data_dir = data;
  o.real_processes = true;
  h = std::make_unique<AppHarness>(o);
  h->media.Borrow(media);
  RunSettings s;
  s.test_screens = false;
  h->Launch(s);
  ASSERT_TRUE(h->driver.RunUntil([&] { return h->Screen() == 30007; }, 20000));
  h->driver.Advance(300);
  h->driver.Click(437, 467);
  h->driver.Advance(30);
  ChildEnds();
  fs::path page;
  ASSERT_TRUE(app::ResolveMediaPath(":MEDIA:QORSTART.HTM", page));
  EXPECT_EQ(Slurp(record), "xdg-open " + page.string() + "\n");
  EXPECT_TRUE(h->Boxes().empty());
}

// The generated start page: Windows-1252 as its meta says, self-contained, with every CD mission.
TEST(StartPage, SelfContainedWindows1252WithTheMissions) {
  const char* media = std::getenv("ASTRAVEL_MEDIA_DIR");
  fs::path page = media ? fs::path(media) / "MEDIA" / "QORSTART.HTM" : fs::path();
  if (page.empty() || !fs::exists(page)) GTEST_SKIP() << "no generated tree";
  std::string html = Slurp(page);
  EXPECT_NE(html.find("<meta charset=\"windows-1252\">"), std::string::npos);
  for (unsigned char c : html) {
    // Bytes Windows-1252 leaves undefined, and control characters other than line ends.
    EXPECT_FALSE(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) << int(c);
    EXPECT_FALSE(c < 0x20 && c != '\n' && c != '\r' && c != '\t') << int(c);
  }
  // Nothing loaded from elsewhere: links only.
  for (const char* outside : {"src=", "<link", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  for (const char* m : {"MARINER 4", "VIKING 1", "APOLLO 11", "VOYAGER 2", "APOLLO 17"})
    EXPECT_NE(html.find(m), std::string::npos) << m;
  EXPECT_NE(html.find("20 Aug 1977"), std::string::npos);
  for (const char* room : {"Library", "Bridge", "Museum", "Probe room", "Navigation room", "Entry room"})
    EXPECT_NE(html.find(room), std::string::npos) << room;
}

}  // namespace
