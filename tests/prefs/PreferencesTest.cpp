#include "app/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using app::Preferences;

namespace {

// A file image built field by field, as the tests want it.
struct Image {
  std::vector<uint8_t> b = std::vector<uint8_t>(app::kPreferencesSize, 0);
  Image() {
    std::memcpy(b.data(), app::kPreferencesSignature, 16);
    S16(16, 1);
    for (int i = 0; i < 5; ++i) S16(18 + 2 * i, static_cast<int16_t>(i % 2));
    b[28] = 2;
    S16(29, 17);
    S16(31, 5);
    S16(33, 1050);
    Text(35, "Ceres", 20);
    b[55] = 0;
    for (int i = 0; i < 5; ++i) b[56 + i] = static_cast<uint8_t>(i == 1 || i == 3);
    F64(61, 0.25);
    F64(69, 8.0);
    S16(77, 1);
    Text(79, "/usr/bin/firefox", 256);
  }
  void S16(size_t at, int16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
  }
  void F64(size_t at, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Text(size_t at, const std::string& s, size_t size) {
    std::memset(&b[at], 0, size);
    std::memcpy(&b[at], s.data(), std::min(s.size(), size));
  }
};

Preferences Expected() {
  Preferences p;
  p.briefing_mode = 1;
  p.not_played = {0, 1, 0, 1, 0};
  p.found_type = 2;
  p.found_index = 17;
  p.found_value = 5;
  p.view_code = 1050;
  p.found_name = "Ceres";
  p.stickers = 0;
  p.labels = {0, 1, 0, 1, 0};
  p.clock_step = 0.25;
  p.rate_multiplier = 8.0;
  p.fixed_step = 1;
  p.browser = "/usr/bin/firefox";
  return p;
}

Preferences Defaults() {
  Preferences d;
  d.browser = "/from/the/ini";
  return d;
}

TEST(PreferencesRead, WholeFilesTable) {
  struct Case {
    const char* name;
    std::function<void(Image&)> edit;
    size_t size;
    bool accepted;
    std::function<void(Preferences&)> expect;  // from Expected(), or the defaults when not accepted
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  (void)nan;
  std::vector<Case> cases = {
      {"valid", [](Image&) {}, app::kPreferencesSize, true, [](Preferences&) {}},
      {"lower-case signature", [](Image& i) { std::memcpy(i.b.data(), "win qor VER 1.01", 16); }, app::kPreferencesSize,
       true, [](Preferences&) {}},
      {"mode 2 with all flags 0",
       [](Image& i) {
         i.S16(16, 2);
         for (int k = 0; k < 5; ++k) i.S16(18 + 2 * k, 0);
       },
       app::kPreferencesSize, true,
       [](Preferences& p) {
         p.briefing_mode = 0;
         p.not_played = {0, 0, 0, 0, 0};
       }},
      {"334 bytes", [](Image&) {}, app::kPreferencesSize - 1, false, nullptr},
      {"foreign", [](Image& i) { std::memcpy(i.b.data(), "WIN QOR ver 2.00", 16); }, app::kPreferencesSize, false,
       nullptr},
      {"zero inside the signature", [](Image& i) { i.b[8] = 0; }, app::kPreferencesSize, false, nullptr},
      {"longer file", [](Image& i) { i.b.resize(400, 0xAB); }, 400, true, [](Preferences&) {}},
  };
  for (auto& c : cases) {
    Image img;
    c.edit(img);
    img.b.resize(c.size);
    Preferences p = Defaults();
    EXPECT_EQ(app::ParsePreferences(img.b, p), c.accepted) << c.name;
    Preferences want = c.accepted ? Expected() : Defaults();
    if (c.expect) c.expect(want);
    EXPECT_EQ(p, want) << c.name;
  }
}

TEST(PreferencesRead, EachBadFieldTakesItsDefaultAndKeepsTheOthers) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(Image&)> edit;
    std::function<void(Preferences&)> expect;
  };
  const Preferences d = Defaults();
  std::vector<Case> cases = {
      {"mode -1", [](Image& i) { i.S16(16, -1); }, [&](Preferences& p) { p.briefing_mode = d.briefing_mode; }},
      {"mode 3", [](Image& i) { i.S16(16, 3); }, [&](Preferences& p) { p.briefing_mode = d.briefing_mode; }},
      {"flag 7 reads as 1", [](Image& i) { i.S16(18, 7); }, [](Preferences& p) { p.not_played[0] = 1; }},
      {"flag -1 reads as 1", [](Image& i) { i.S16(20, -1); }, [](Preferences& p) { p.not_played[1] = 1; }},
      {"type 7", [](Image& i) { i.b[28] = 7; },
       [](Preferences& p) {
         p.found_type = -1;
         p.found_index = 0;
         p.found_value = 0;
         p.found_name = "0";
       }},
      {"type -2 (0xFE, sign-extended)", [](Image& i) { i.b[28] = 0xFE; },
       [](Preferences& p) {
         p.found_type = -1;
         p.found_index = 0;
         p.found_value = 0;
         p.found_name = "0";
       }},
      {"type -1 is none, kept", [](Image& i) { i.b[28] = 0xFF; }, [](Preferences& p) { p.found_type = -1; }},
      {"code 0", [](Image& i) { i.S16(33, 0); }, [&](Preferences& p) { p.view_code = d.view_code; }},
      {"code 1026", [](Image& i) { i.S16(33, 1026); }, [&](Preferences& p) { p.view_code = d.view_code; }},
      {"code 1033 kept", [](Image& i) { i.S16(33, 1033); }, [](Preferences& p) { p.view_code = 1033; }},
      {"name without terminator", [](Image& i) { std::memset(&i.b[35], 'A', 20); },
       [&](Preferences& p) { p.found_name = d.found_name; }},
      {"name of 19", [](Image& i) { i.Text(35, std::string(19, 'N'), 20); },
       [](Preferences& p) { p.found_name = std::string(19, 'N'); }},
      {"stickers 0x80 reads as 1", [](Image& i) { i.b[55] = 0x80; }, [](Preferences& p) { p.stickers = 1; }},
      {"label 0xFF reads as 1", [](Image& i) { i.b[56] = 0xFF; }, [](Preferences& p) { p.labels[0] = 1; }},
      {"step NaN", [=](Image& i) { i.F64(61, nan); }, [&](Preferences& p) { p.clock_step = d.clock_step; }},
      {"step inf", [=](Image& i) { i.F64(61, inf); }, [&](Preferences& p) { p.clock_step = d.clock_step; }},
      {"step -inf", [=](Image& i) { i.F64(61, -inf); }, [&](Preferences& p) { p.clock_step = d.clock_step; }},
      {"step 0", [](Image& i) { i.F64(61, 0.0); }, [&](Preferences& p) { p.clock_step = d.clock_step; }},
      {"step -1", [](Image& i) { i.F64(61, -1.0); }, [&](Preferences& p) { p.clock_step = d.clock_step; }},
      {"step 1e300", [](Image& i) { i.F64(61, 1e300); }, [&](Preferences& p) { p.clock_step = d.clock_step; }},
      {"step 1e5 kept", [](Image& i) { i.F64(61, 1e5); }, [](Preferences& p) { p.clock_step = 1e5; }},
      {"multiplier NaN", [=](Image& i) { i.F64(69, nan); },
       [&](Preferences& p) { p.rate_multiplier = d.rate_multiplier; }},
      {"multiplier 0", [](Image& i) { i.F64(69, 0.0); },
       [&](Preferences& p) { p.rate_multiplier = d.rate_multiplier; }},
      {"multiplier -1", [](Image& i) { i.F64(69, -1.0); },
       [&](Preferences& p) { p.rate_multiplier = d.rate_multiplier; }},
      {"multiplier 1e300", [](Image& i) { i.F64(69, 1e300); },
       [&](Preferences& p) { p.rate_multiplier = d.rate_multiplier; }},
      {"multiplier inf", [=](Image& i) { i.F64(69, inf); },
       [&](Preferences& p) { p.rate_multiplier = d.rate_multiplier; }},
      {"multiplier 0.001 kept", [](Image& i) { i.F64(69, 0.001); }, [](Preferences& p) { p.rate_multiplier = 0.001; }},
      {"fixed -5 reads as 1", [](Image& i) { i.S16(77, -5); }, [](Preferences& p) { p.fixed_step = 1; }},
      {"browser without terminator", [](Image& i) { std::memset(&i.b[79], 'b', 256); },
       [&](Preferences& p) { p.browser = d.browser; }},
      {"browser bytes kept unconverted", [](Image& i) { i.Text(79, "/opt/n\xe4vigator/bin", 256); },
       [](Preferences& p) { p.browser = "/opt/n\xe4vigator/bin"; }},
      {"browser empty", [](Image& i) { i.Text(79, "", 256); }, [](Preferences& p) { p.browser.clear(); }},
  };
  for (auto& c : cases) {
    Image img;
    c.edit(img);
    Preferences p = Defaults();
    ASSERT_TRUE(app::ParsePreferences(img.b, p)) << c.name;
    Preferences want = Expected();
    c.expect(want);
    EXPECT_EQ(p, want) << c.name;
  }
}

TEST(PreferencesWrite, BytesAreTheFieldsLittleEndianWithLowBytes) {
  Preferences p = Expected();
  p.found_type = -1;
  p.stickers = 0x1FF;  // only the low byte is written
  auto b = app::EncodePreferences(p);
  Image img;
  img.b[28] = 0xFF;
  img.b[55] = 0xFF;
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), img.b);
}

struct TempDir {
  fs::path dir;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "astravel-prefs-XXXXXX").string();
    std::vector<char> v(t.begin(), t.end());
    v.push_back(0);
    dir = mkdtemp(v.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(PreferencesWrite, RoundTripKeepsTheOldTailAndTheFileIsPrivate) {
  TempDir t;
  fs::path file = t.dir / "SET.PRF";
  Image img;
  std::string tail = "tail bytes \x01\x02 beyond the fields";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(img.b.data()), static_cast<std::streamsize>(img.b.size()));
    out << tail;
  }
  Preferences p = Defaults();
  ASSERT_TRUE(app::ReadPreferencesFile(file, p));
  EXPECT_EQ(p, Expected());
  p.briefing_mode = 2;
  p.browser = "/usr/bin/other";
  ASSERT_TRUE(app::WritePreferencesFile(file, p));
  std::string s = Slurp(file);
  ASSERT_EQ(s.size(), app::kPreferencesSize + tail.size());
  EXPECT_EQ(s.substr(app::kPreferencesSize), tail);
  Preferences back = Defaults();
  ASSERT_TRUE(app::ReadPreferencesFile(file, back));
  EXPECT_EQ(back, p);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // No temporary is left beside it.
  size_t n = 0;
  for (auto& e : fs::directory_iterator(t.dir)) n += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(n, 1u);
}

TEST(PreferencesWrite, FailureBeforeTheRenameLeavesTheOldFileByteForByte) {
  TempDir t;
  fs::path file = t.dir / "SET.PRF";
  std::string old = "WIN QOR ver 1.01 and some old content that is not ours to lose" + std::string(400, 'x');
  std::ofstream(file, std::ios::binary) << old;
  Preferences p = Expected();
  EXPECT_FALSE(app::WritePreferencesFile(file, p, [] { return false; }));
  EXPECT_EQ(Slurp(file), old);
  size_t n = 0;
  for (auto& e : fs::directory_iterator(t.dir)) n += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(n, 1u);
  // A new file where none was.
  fs::path fresh = t.dir / "sub" / "SET.PRF";
  EXPECT_TRUE(app::WritePreferencesFile(fresh, p));
  EXPECT_EQ(Slurp(fresh).size(), app::kPreferencesSize);
}

TEST(PreferencesRead, RelativeAndMissingNamesReadNothing) {
  Preferences p = Defaults();
  EXPECT_FALSE(app::ReadPreferencesFile("SET.PRF", p));
  EXPECT_FALSE(app::ReadPreferencesFile("", p));
  EXPECT_FALSE(app::ReadPreferencesFile("/nonexistent/dir/SET.PRF", p));
  EXPECT_FALSE(app::WritePreferencesFile("SET.PRF", p));
  EXPECT_EQ(p, Defaults());
}

}  // namespace
