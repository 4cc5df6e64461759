#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/config/ErrorBox.h"
#include "app/config/IniFile.h"
#include "app/config/MediaPaths.h"
#include "app/config/Strings.h"
#include "content/MediaHooks.h"
#include "platform/Host.h"

using namespace app;
namespace fs = std::filesystem;

namespace {

struct Box {
  std::string caption, text;
};

class FakeDialogs : public host::Dialogs {
 public:
  std::vector<Box> boxes;
  void ErrorBox(const std::string& caption, const std::string& text) override { boxes.push_back({caption, text}); }
};

class FakeFiles : public host::FileSystem {
 public:
  fs::path config, data, program;
  fs::path ConfigDir() override { return config; }
  fs::path DataDir() override { return data; }
  fs::path ProgramDir() override { return program; }
};

// The fake mount screen: answers from a list, then aborts.
std::vector<std::string> g_answers;
std::vector<MountRequest> g_requests;
std::optional<std::string> FakePrompt(const MountRequest& request) {
  g_requests.push_back(request);
  if (g_answers.empty()) return std::nullopt;
  std::string a = g_answers.front();
  g_answers.erase(g_answers.begin());
  return a;
}

int g_quits = 0;
void FakeQuit() { ++g_quits; }

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("astravel_cfg_" + std::to_string(getpid()));
    fs::remove_all(root_);
    files_.config = root_ / "config";
    files_.data = root_ / "data";
    files_.program = root_ / "bin";
    media_ = root_ / "cd";
    fs::create_directories(files_.program);
    fs::create_directories(files_.data);
    host::Host h;
    h.dialogs = &dialogs_;
    h.files = &files_;
    host::Install(h);
    ResetConfiguration();
    SetQuitting(false);
    SetMountPrompt(&FakePrompt);
    SetQuitRequest(&FakeQuit);
    g_answers.clear();
    g_requests.clear();
    g_quits = 0;
  }
  void TearDown() override {
    ResetConfiguration();
    SetQuitting(false);
    host::Install(host::Host{});
    fs::remove_all(root_);
  }
  static void Touch(const fs::path& p, const std::string& text = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void MakeCd() { Touch(media_ / "QOR32.EXE"); }
  void Ini(const std::string& text) { Touch(files_.config / "VELKO.INI", text); }
  std::string IniCdPath() { return ReadProfileString(files_.config / "VELKO.INI", "Astravel 1.1", "CDPath", "<none>"); }

  fs::path root_, media_;
  FakeDialogs dialogs_;
  FakeFiles files_;
};

std::string Dir(const fs::path& p) { return p.string() + "/"; }

}  // namespace

TEST_F(ConfigTest, CdPathNormalisation) {
  struct Case {
    const char* in;
    std::string want;
  } cases[] = {
      {"e:", "E:\\"},
      {"e:\\", "E:\\"},
      {"d:/cd/media", "D:\\CD\\MEDIA\\"},
      {"/mnt/cd", "/mnt/cd/"},
      {"/mnt/cd/", "/mnt/cd/"},
      {"  /mnt//cd/./  ", "/mnt/cd/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeCdPath(c.in), c.want) << c.in;
  EXPECT_EQ(NormalizeCdPath("rel"), Dir(fs::current_path() / "rel"));
}

TEST_F(ConfigTest, NoIniRunsFromTheProgramDirectory) {
  ASSERT_TRUE(ReadIniSettings());
  EXPECT_EQ(ProgramDir(), files_.program);
  EXPECT_EQ(MediaRoot(), fs::path(Dir(files_.program)));
  EXPECT_EQ(IniStartScreen(), -1);
  EXPECT_TRUE(g_requests.empty());
  EXPECT_FALSE(IniFileExists());  // reading never creates the file
}

TEST_F(ConfigTest, IniValuesAreRead) {
  MakeCd();
  Ini("[ASTRAVEL 1.1]\nCDPath=" + media_.string() + "\nStartScreen=30005\nINetBrowser= /usr/bin/www \n");
  ASSERT_TRUE(ReadIniSettings());
  EXPECT_EQ(MediaRoot(), fs::path(Dir(media_)));
  EXPECT_EQ(IniStartScreen(), 30005);
  EXPECT_EQ(IniBrowser(), "/usr/bin/www");
  EXPECT_TRUE(g_requests.empty());
}

TEST_F(ConfigTest, DriveLetterCdPathAsksAndWritesTheIni) {
  MakeCd();
  Ini("[Astravel 1.1]\nCDPath=e:\n");
  g_answers = {(root_ / "nothing").string(), "", media_.string()};
  ASSERT_TRUE(ReadIniSettings());
  ASSERT_EQ(g_requests.size(), 3u);
  EXPECT_FALSE(g_requests[0].retry);
  EXPECT_TRUE(g_requests[1].retry);  // no marker there: beep and ask again
  EXPECT_EQ(g_requests[0].caption, "Astravel");
  EXPECT_EQ(g_requests[0].prompt, "Please mount Astravel CD-ROM.");
  EXPECT_EQ(g_requests[0].label2, "Astravel CD resides :");
  EXPECT_EQ(MediaRoot(), fs::path(Dir(media_)));
  EXPECT_EQ(IniCdPath(), Dir(media_));
}

TEST_F(ConfigTest, MountCreatesTheIni) {
  MakeCd();
  ASSERT_TRUE(ReadIniSettings());  // runs from the program directory, which has no marker
  g_answers = {media_.string()};
  ASSERT_FALSE(IniFileExists());
  EXPECT_TRUE(LocateCd());
  EXPECT_TRUE(IniFileExists());
  EXPECT_EQ(IniCdPath(), Dir(media_));
}

TEST_F(ConfigTest, AbortAtStartUpFails) {
  Ini("[Astravel 1.1]\nCDPath=" + media_.string() + "\n");  // no marker there
  EXPECT_FALSE(ReadIniSettings());
  EXPECT_EQ(g_requests.size(), 1u);
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(ConfigTest, ResolverOrderAndCase) {
  MakeCd();
  Ini("[Astravel 1.1]\nCDPath=" + media_.string() + "\n");
  Touch(files_.program / "MEDIA" / "BOTH.PIC", "program");
  Touch(media_ / "MEDIA" / "BOTH.PIC", "cd");
  Touch(media_ / "Media" / "eRoom" / "lib_0.pic", "mixed");
  Touch(media_ / "MEDIA" / "ONLYCD.TXT", "cd");
  ASSERT_TRUE(ReadIniSettings());
  struct Case {
    const char* name;
    bool ok;
    fs::path want;
  } cases[] = {
      {":MEDIA:BOTH.PIC", true, files_.program / "MEDIA" / "BOTH.PIC"},  // beside the program wins
      {":MEDIA:ONLYCD.TXT", true, media_ / "MEDIA" / "ONLYCD.TXT"},
      {":MEDIA:EROOM:LIB_0.PIC", true, media_ / "Media" / "eRoom" / "lib_0.pic"},
      {"MEDIA\\EROOM\\LIB_0.PIC", true, media_ / "Media" / "eRoom" / "lib_0.pic"},
      {":media:onlycd.txt", true, media_ / "MEDIA" / "ONLYCD.TXT"},
  };
  for (const Case& c : cases) {
    fs::path out;
    EXPECT_EQ(ResolveMediaPath(c.name, out), c.ok) << c.name;
    EXPECT_EQ(out, c.want) << c.name;
  }
  base::FileHandle h = OpenMediaFile(":MEDIA:ONLYCD.TXT", base::kFileRead);
  EXPECT_NE(h, base::kNoFile);
  base::FileClose(h);
  // The content readers go through the same resolver once it is installed.
  fs::path out;
  EXPECT_TRUE(content::ResolveMedia(":MEDIA:BOTH.PIC", out));
  EXPECT_TRUE(g_requests.empty());
}

std::optional<std::string> PromptThatLoadsMedia(const MountRequest& request) {
  fs::path out;
  EXPECT_FALSE(ResolveMediaPath(":MEDIA:MOUNT.PIC", out));
  return FakePrompt(request);
}

TEST_F(ConfigTest, MountScreenMediaDoNotPromptAgain) {
  MakeCd();
  ASSERT_TRUE(ReadIniSettings());
  SetMountPrompt(&PromptThatLoadsMedia);
  g_answers = {media_.string()};
  fs::path out;
  EXPECT_FALSE(ResolveMediaPath(":MEDIA:NONE.PIC", out));
  EXPECT_EQ(g_requests.size(), 1u);
  EXPECT_EQ(g_quits, 0);
  EXPECT_EQ(MediaRoot(), fs::path(Dir(media_)));
}

TEST_F(ConfigTest, UnsafeNamesAreRefused) {
  MakeCd();
  Ini("[Astravel 1.1]\nCDPath=" + media_.string() + "\n");
  Touch(root_ / "SECRET.TXT");
  Touch(media_ / "MEDIA" / "A.TXT");
  ASSERT_TRUE(ReadIniSettings());
  const char* names[] = {
      "",
      ":",
      ":MEDIA:..:..:SECRET.TXT",
      "MEDIA\\..\\..\\SECRET.TXT",
      "::MEDIA:A.TXT",
      ":MEDIA::A.TXT",
      ":MEDIA:",
      ":MEDIA:.:A.TXT",
      "/etc/passwd",
      ":/etc/passwd",
      "\\etc\\passwd",
      "C:\\SECRET.TXT",
      ":MEDIA",
      ":..",
  };
  for (const char* n : names) {
    fs::path out;
    EXPECT_FALSE(ResolveMediaPath(n, out)) << n;
  }
  EXPECT_TRUE(g_requests.empty());  // a bad name is no reason to ask for the CD
  EXPECT_EQ(g_quits, 0);
  EXPECT_EQ(OpenMediaFile(":MEDIA:..:A.TXT", base::kFileRead), base::kNoFile);
}

TEST_F(ConfigTest, MissingFileWithMarkerFailsQuietly) {
  MakeCd();
  Ini("[Astravel 1.1]\nCDPath=" + media_.string() + "\n");
  ASSERT_TRUE(ReadIniSettings());
  fs::path out;
  EXPECT_FALSE(ResolveMediaPath(":MEDIA:NONE.PIC", out));
  EXPECT_EQ(out, media_ / "MEDIA" / "NONE.PIC");
  EXPECT_TRUE(g_requests.empty());
  EXPECT_EQ(g_quits, 0);
}

TEST_F(ConfigTest, CdGoneAbortQuits) {
  MakeCd();
  Ini("[Astravel 1.1]\nCDPath=" + media_.string() + "\n");
  ASSERT_TRUE(ReadIniSettings());
  fs::remove(media_ / "QOR32.EXE");  // the disc was taken out
  fs::path out;
  EXPECT_FALSE(ResolveMediaPath(":MEDIA:NONE.PIC", out));
  EXPECT_EQ(g_requests.size(), 1u);
  EXPECT_EQ(g_quits, 1);
  SetQuitting(true);  // once quitting, no more prompts
  EXPECT_FALSE(ResolveMediaPath(":MEDIA:NONE.PIC", out));
  EXPECT_EQ(g_requests.size(), 1u);
}

TEST_F(ConfigTest, MediaOverrideIsNotWritten) {
  MakeCd();
  Touch(media_ / "MEDIA" / "A.TXT");
  SetMediaRootOverride(media_);
  ASSERT_TRUE(ReadIniSettings());
  EXPECT_EQ(MediaRoot(), fs::path(Dir(media_)));
  fs::path out;
  EXPECT_TRUE(ResolveMediaPath(":MEDIA:A.TXT", out));
  EXPECT_FALSE(IniFileExists());
  // Also when the override's directory lacks the marker and the prompt finds it elsewhere.
  ResetConfiguration();
  SetMountPrompt(&FakePrompt);
  SetMediaRootOverride(root_ / "empty");
  g_answers = {media_.string()};
  ASSERT_TRUE(ReadIniSettings());
  EXPECT_EQ(MediaRoot(), fs::path(Dir(media_)));
  EXPECT_FALSE(IniFileExists());
}

TEST_F(ConfigTest, NoProgramDirectory) {
  files_.program.clear();
  EXPECT_FALSE(ReadIniSettings());
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].caption, "Application Error");
  EXPECT_EQ(dialogs_.boxes[0].text, "Path initialization Error");
  fs::path out;
  EXPECT_FALSE(ResolveMediaPath(":MEDIA:A.TXT", out));  // nothing is resolved before the settings
}

TEST_F(ConfigTest, ResolveLocalFile) {
  const fs::path cwd = fs::current_path();
  fs::current_path(files_.data);
  Touch(files_.data / "set.prf");
  Touch(files_.data / "Sub" / "X.DAT");
  struct Case {
    const char* in;
    bool ok;
    const char* out;
  } cases[] = {
      {"SET.PRF", true, "set.prf"},        {":SET.PRF", true, "set.prf"},
      {":SUB:X.DAT", true, "Sub/X.DAT"},   {"sub\\x.dat", true, "Sub/X.DAT"},
      {"NONE.PRF", false, "NONE.PRF"},     {"C:\\SET.PRF", false, "C:\\SET.PRF"},
      {"..:SET.PRF", false, "..:SET.PRF"}, {"/SET.PRF", false, "/SET.PRF"},
      {"::SET.PRF", false, "::SET.PRF"},  // one leading colon only: then an empty component
  };
  for (const Case& c : cases) {
    std::string name = c.in;
    EXPECT_EQ(ResolveLocalFile(name), c.ok) << c.in;
    EXPECT_EQ(name, c.out) << c.in;
  }
  fs::current_path(cwd);
}

TEST_F(ConfigTest, ErrorBoxes) {
  struct Case {
    int32_t id;
    const char* text;
    const char* want;
  } cases[] = {
      {1006, ":MEDIA:A.TXT", "Cannot open file : :MEDIA:A.TXT"},
      {1006, "%s%n%d", "Cannot open file : %s%n%d"},  // outside text is never a format
      {1014, "INI", "Cannot create INI file"},
      {9999, "100% %s plain", "100% %s plain"},                    // no text for the id: shown as it stands
      {1015, "\xC9T\xC9", "Cannot find file: \xC3\x89T\xC3\x89"},  // Windows-1252 to UTF-8
  };
  for (const Case& c : cases) {
    dialogs_.boxes.clear();
    EXPECT_EQ(ShowErrorText(c.id, c.text), 1);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].caption, "Application Error");
    EXPECT_EQ(dialogs_.boxes[0].text, c.want);
  }
  dialogs_.boxes.clear();
  EXPECT_EQ(ShowError(1008), 1);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text, "Application needs 256 or more colors screen resolution.");

  SetQuitting(true);
  dialogs_.boxes.clear();
  EXPECT_EQ(ShowError(1008), 0);
  EXPECT_EQ(ShowErrorText(1006, "x"), 0);
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(ConfigTest, ContentErrorsReachTheBox) {
  MakeCd();
  Ini("[Astravel 1.1]\nCDPath=" + media_.string() + "\n");
  ASSERT_TRUE(ReadIniSettings());
  EXPECT_EQ(content::ReportError(content::kErrBadContents, ":MEDIA:X.TXT"), 1);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text, "Bad file contents : :MEDIA:X.TXT");
}

TEST(StringTable, Texts) {
  struct Case {
    int32_t id;
    const char* text;
  } cases[] = {
      {1000, "Application Error"},
      {1005, "Insufficent memory for operation"},
      {1009, "Bad file contents : %s"},
      {1011, "Insufficient memory to read file : %s"},
      {1016, "Not enough memory to load bitmap form file: %s"},
      {1024, "Error launching assosiation for file : %s"},
      {2000, "Astravel"},
      {2001, "VELKO.INI"},
      {2003, "1.1"},
      {2004, ":MEDIA:QORSTART.HTM"},
      {3003, "QuickTime detects Windows version lower than version 3.1. Windows 3.1 or higher is required."},
      {3004, "A general QuickTime Initialization failure has occured."},
      {3007, "Cannot load picture from file: %s"},
      {4000, "A data file of the sky view is missing; the sky is shown without it."},
      {4054, "The orbit calculation did not converge."},
      {1020, ""},
      {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetString(c.id), c.text) << c.id;
  EXPECT_EQ(IniSection(), "Astravel 1.1");
}
