#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/MediaHooks.h"
#include "content/ScriptFile.h"

using namespace content;
namespace fs = std::filesystem;

namespace {

fs::path g_root;
std::vector<std::pair<int32_t, std::string>> g_errors;

// Media paths map straight below the test's directory.
bool TestResolver(std::string_view name, fs::path& out) {
  if (name.empty() || name.front() != ':') return false;
  std::string rel(name.substr(1));
  std::replace(rel.begin(), rel.end(), ':', '/');
  out = g_root / rel;
  return true;
}

int32_t TestReporter(int32_t id, std::string_view text) {
  g_errors.emplace_back(id, std::string(text));
  return 1;
}

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_root = fs::temp_directory_path() / ("astravel_script_" + std::to_string(getpid()));
    fs::remove_all(g_root);
    fs::create_directories(g_root);
    g_errors.clear();
    SetMediaResolver(&TestResolver);
    SetErrorReporter(&TestReporter);
  }
  void TearDown() override {
    SetMediaResolver(nullptr);
    SetErrorReporter(nullptr);
    fs::remove_all(g_root);
  }
  static void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(g_root / file, std::ios::binary) << bytes;
  }
  static std::unique_ptr<ScriptFile> Parsed(const std::string& bytes) {
    auto s = std::make_unique<ScriptFile>();
    s->SetName(":T.TXT");
    EXPECT_TRUE(s->LoadBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}));
    return s;
  }
};

}  // namespace

TEST_F(ScriptFileTest, RecordsAndFields) {
  struct Case {
    const char* text;
    int32_t count;
    int32_t record, field;
    const char* want;
  } cases[] = {
      {"PICT\t:A.PIC\t12", 1, 0, 1, ":A.PIC"},                 // no final line end
      {"  # comment\r\n\r\n   \nPICT\tx\r", 1, 0, 0, "PICT"},  // comments, blanks, mixed ends
      {"ITEM\t  FILE.TXT  \t", 1, 0, 1, "FILE.TXT"},           // spaces trimmed
      {"ITEM\t  FILE.TXT  \t", 1, 0, 2, ""},                   // after the final tab
      {"A\tB\tC", 1, 0, 5, ""},                                // fewer tabs than asked
      {"\tsecond", 1, 0, 0, ""},                               // a leading tab: empty field 0
      {"\tsecond", 1, 0, 1, "second"},
      {"TEXT\ta # not a comment", 1, 0, 1, "a # not a comment"},
      {"A\rB\nC\r\nD", 4, 3, 0, "D"},
      {"A\rB", 2, 2, 0, ""},  // no such record
      {"A\rB", 2, -1, 0, ""},
      {"A\tB", 1, 0, -1, ""},
      {"X\t\x8E\xB0y", 1, 0, 1, "\xE9 y"},  // Mac Roman converted
      {"X\tab\xCA", 1, 0, 1, "ab\xA0"},     // converted after trimming
  };
  for (const Case& c : cases) {
    auto s = Parsed(c.text);
    EXPECT_EQ(s->RecordCount(), c.count) << c.text;
    EXPECT_EQ(s->GetField(c.record, c.field), c.want) << c.text;
  }
  EXPECT_TRUE(g_errors.empty());
}

TEST_F(ScriptFileTest, FieldLengthAndNumbers) {
  std::string longfield(300, 'x');
  longfield.replace(250, 10, "          ");
  auto sp = Parsed("K\t" + longfield + "\t42abc\t\t-3.5e1\r");
  const ScriptFile& s = *sp;
  std::string f = s.GetField(0, 1);
  EXPECT_EQ(f, std::string(250, 'x'));  // cut to 255, then the spaces at its end removed
  char small[4];
  s.GetField(0, 1, small, sizeof small);
  EXPECT_STREQ(small, "xxx");
  EXPECT_EQ(s.GetInt(0, 2), 42);
  EXPECT_EQ(s.GetInt(0, 3), 0);
  EXPECT_DOUBLE_EQ(s.GetReal(0, 4), -35.0);
}

TEST_F(ScriptFileTest, ManyRecordsGrowTheTable) {
  std::string text;
  for (int i = 0; i < 95; ++i) text += std::to_string(i) + "\tR\n";
  auto sp = Parsed(text);
  const ScriptFile& s = *sp;
  ASSERT_EQ(s.RecordCount(), 95);
  for (int i = 0; i < 95; ++i) EXPECT_EQ(s.GetInt(i, 0), i);
}

TEST_F(ScriptFileTest, LoadFromMediaTree) {
  Write("A.TXT", "# header\rPICT\t:MEDIA:X.PIC\r");
  ScriptFile s;
  EXPECT_EQ(s.Id(), -1);
  EXPECT_EQ(s.RecordCount(), 0);
  s.SetName(":A.TXT");
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.RecordCount(), 1);
  EXPECT_EQ(s.GetField(0, 1), ":MEDIA:X.PIC");
  s.Unload();
  EXPECT_EQ(s.RecordCount(), 0);
  EXPECT_EQ(s.GetField(0, 0), "");
}

TEST_F(ScriptFileTest, ErrorsNameTheMediaPath) {
  Write("EMPTY.TXT", "  # only\r\n\r\n    \n#x");
  fs::create_directories(g_root / "DIR.TXT");
  struct Case {
    const char* name;
    int32_t error;
  } cases[] = {
      {"NOPATH", kErrCannotFindFile},  // the resolver refuses it
      {":MISSING.TXT", kErrCannotOpenFile},
      {":DIR.TXT", kErrCannotOpenFile},
      {":EMPTY.TXT", kErrBadContents},
  };
  for (const Case& c : cases) {
    g_errors.clear();
    ScriptFile s;
    s.SetName(c.name);
    EXPECT_FALSE(s.Load()) << c.name;
    EXPECT_EQ(s.RecordCount(), 0);
    ASSERT_EQ(g_errors.size(), 1u) << c.name;
    EXPECT_EQ(g_errors[0].first, c.error) << c.name;
    EXPECT_EQ(g_errors[0].second, c.name);
  }
}

TEST_F(ScriptFileTest, EmptyNameLoadsNothing) {
  ScriptFile s;
  EXPECT_TRUE(s.Load());
  s.SetName(std::string(256, 'A'));  // too long: the name stays empty
  EXPECT_FALSE(s.HasName());
  EXPECT_TRUE(s.Load());
  s.SetName(std::string(255, 'A'));
  EXPECT_TRUE(s.HasName());
  s.SetName(static_cast<const char*>(nullptr));
  EXPECT_FALSE(s.HasName());
  EXPECT_TRUE(g_errors.empty());
}

TEST_F(ScriptFileTest, LongFileIsCut) {
  std::string text(ScriptFile::kMaxBytes - 3, ' ');
  text += "AB\tCD";  // the cut falls inside the field
  Write("LONG.TXT", text);
  ScriptFile s;
  s.SetName(":LONG.TXT");
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.GetField(0, 0), "AB");
  EXPECT_EQ(s.GetField(0, 1), "");
}

TEST_F(ScriptFileTest, TextFile) {
  Write("T.TXT", std::string("Caf\x8E\r\nX", 7));
  TextFile t;
  t.SetName(":T.TXT");
  ASSERT_TRUE(t.Load());
  EXPECT_EQ(t.Size(), 7);
  EXPECT_EQ(t.Text(), std::string_view("Caf\xE9\r\nX", 7));
  Write("Z.TXT", "");
  t.SetName(":Z.TXT");
  EXPECT_TRUE(t.Load());
  EXPECT_EQ(t.Size(), 0);
  g_errors.clear();
  t.SetName("UNRESOLVABLE");
  EXPECT_FALSE(t.Load());
  EXPECT_TRUE(g_errors.empty());  // no box when the path does not resolve
  t.SetName(":NONE.TXT");
  EXPECT_FALSE(t.Load());
  ASSERT_EQ(g_errors.size(), 1u);
  EXPECT_EQ(g_errors[0].first, kErrCannotOpenFile);
  EXPECT_EQ(t.Size(), 0);
}
