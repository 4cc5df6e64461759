// Label files parsed here (their record layout), name lists and info files read back through the
// program's own site-list readers.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/library/Features.h"
#include "rooms/library/maps/NameCompare.h"
#include "rooms/library/maps/SiteInfoFile.h"
#include "rooms/library/maps/SiteNameList.h"
#include "writers/CubeMap.h"
#include "writers/Labels.h"
#include "writers/Sites.h"

using namespace mkmedia;
namespace fs = std::filesystem;

namespace {

constexpr double kMinute = 0.0002908882086657213;

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
int Be16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }

struct ReadLabel {
  int tile, kind, lon, colat;
  std::string text;
};

std::vector<ReadLabel> ParseLabels(const std::vector<uint8_t>& f) {
  std::vector<ReadLabel> out;
  EXPECT_EQ(std::string(f.begin(), f.begin() + 6), "PLACES");
  int n = Be16(f, 6), tiles = 6 * n * n;
  for (int t = 0; t < tiles; ++t) {
    uint32_t start = Be32(f, 10 + 4 * size_t(t));
    uint32_t end = t + 1 < tiles ? Be32(f, 10 + 4 * size_t(t + 1)) : uint32_t(f.size());
    EXPECT_LE(start, end);
    EXPECT_LT(end - start, 65536u);
    for (uint32_t p = start; p < end;) {
      int len = f[p];
      EXPECT_GE(len, 7);
      EXPECT_LE(p + uint32_t(len), end);
      EXPECT_EQ(f[p + uint32_t(len) - 1], 0);
      out.push_back({t, f[p + 1], Be16(f, p + 2), Be16(f, p + 4),
                     std::string(f.begin() + p + 6, f.begin() + p + uint32_t(len) - 1)});
      p += uint32_t(len);
    }
  }
  return out;
}

int TileOfMinutes(int lon, int colat, int n) {
  double c = colat * kMinute, a = lon * kMinute;
  return CubeTileOf(std::sin(c) * std::cos(a), std::sin(c) * std::sin(a), std::cos(c), n);
}

fs::path TempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::path p = fs::temp_directory_path() / ("mkmedia-sites-" + std::to_string(getpid()) + "-" + name);
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return p;
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path MediaRoot() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m || !fs::exists(fs::path(m) / "MEDIA" / "RMAPS" / "MARS.LAB")) return {};
  return m;
}

}  // namespace

TEST(LabelWriter, EachRecordSitsInTheBlockOfItsTile) {
  std::vector<GlobeLabel> labels = {
      {5, 226.2, 18.65, "Olympus Mons"}, {1, 0, 90, "North"},    {1, 180, -90, "South"},
      {2, 45, 35.26, "Corner"},          {1, 359.99, 0, "Wrap"}, {2, 45, 35.26, "Corner too"}};
  for (int n : {1, 2, 4}) {
    std::vector<ReadLabel> read = ParseLabels(WriteLabels(n, labels));
    ASSERT_EQ(read.size(), labels.size());
    for (const ReadLabel& r : read) EXPECT_EQ(r.tile, TileOfMinutes(r.lon, r.colat, n)) << r.text;
  }
  std::vector<ReadLabel> read = ParseLabels(WriteLabels(2, labels));
  // Two labels at one point keep their order in their block.
  size_t a = 0, b = 0;
  for (size_t i = 0; i < read.size(); ++i) {
    if (read[i].text == "Corner") a = i;
    if (read[i].text == "Corner too") b = i;
  }
  EXPECT_EQ(read[a].tile, read[b].tile);
  EXPECT_LT(a, b);
  EXPECT_EQ(LongitudeMinutes(359.999), 0);
  EXPECT_EQ(ColatitudeMinutes(-90), 10800);
}

TEST(SiteWriters, ListsReadBackThroughTheProgramsReaders) {
  std::vector<std::string> raw = {"Zeta",  "\xC9toile", "alpha", "Bogot\xE1", "Beta",
                                  "gamma", "Delta",     "Echo",  "Foxtrot"};
  std::vector<std::string> sorted = raw;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& x, const std::string& y) { return SiteNameLess(x, y); });
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(maps::CompareNames(sorted[i - 1], sorted[i]), 0);
  std::vector<SiteName> names;
  for (size_t i = 0; i < sorted.size(); ++i) names.push_back({sorted[i], uint32_t(i)});
  for (int entry : {2, 6})
    for (int per : {3, 4, 9}) {  // 9 names: an exact multiple of 3 and 9 names per page
      fs::path p = TempFile("list", WriteSiteNameList(names, per, entry));
      SiteNameList list;
      ASSERT_TRUE(list.OpenFile(p)) << entry << " " << per;
      EXPECT_EQ(list.Count(), 9);
      EXPECT_EQ(list.EntrySize(), entry);
      for (int i = 0; i < 9; ++i) {
        char buf[64];
        list.Text(i, buf, sizeof buf);
        EXPECT_EQ(std::string(buf), sorted[size_t(i)]);
      }
      EXPECT_EQ(sorted[size_t(list.Search("bogota"))], "Bogot\xE1");
      EXPECT_EQ(sorted[size_t(list.Search("etoile"))], "\xC9toile");
      list.Close();
      fs::remove(p);
    }
  std::vector<CraterRecord> craters = {{348.78, -43.3, 85.29}, {10, 10, 0.4}};
  fs::path pc = TempFile("crater", WriteCraterInfo(craters));
  SiteInfoFile info;
  ASSERT_TRUE(info.OpenFile(pc));
  std::string coord, diam, country, state;
  ASSERT_TRUE(info.CraterTexts(0, coord, diam));
  EXPECT_EQ(diam, "  85  km");
  EXPECT_EQ(coord,
            " 43\xB0"
            "18'S  11\xB0"
            "13'W");
  ASSERT_TRUE(info.CraterTexts(1, coord, diam));
  EXPECT_EQ(diam, "");
  info.Close();
  fs::remove(pc);
  fs::path pe =
      TempFile("city", WriteCityInfo({{2.33, 48.85, "France", "\xCEle-de-France"}, {-74.1, 4.63, "Colombia", ""}}));
  ASSERT_TRUE(info.OpenFile(pe));
  ASSERT_TRUE(info.EarthTexts(0, coord, country, state));
  EXPECT_EQ(country, "France");
  EXPECT_EQ(state, "\xCEle-de-France");
  ASSERT_TRUE(info.EarthTexts(1, coord, country, state));
  EXPECT_EQ(country, "Colombia");
  EXPECT_EQ(state, "");
  info.Close();
  fs::remove(pe);
}

TEST(SiteWriters, NamesLoseOnlyTheAccentsWindows1252Lacks) {
  EXPECT_EQ(ToWindows1252("Hs\xC5\xAB"
                          "anch'eng"),
            "Hsuanch'eng");
  EXPECT_EQ(ToWindows1252("\xC5\xBD"
                          "ulanka"),
            "\x8Eulanka");
  EXPECT_EQ(ToWindows1252("Bogot\xC3\xA1"), "Bogot\xE1");
  EXPECT_EQ(ToWindows1252("\xC5\x8C"
                          "mura"),
            "Omura");
}

TEST(SiteTree, KnownFeaturesSitUnderTheirLabelsAndInTheirLists) {
  fs::path root = MediaRoot();
  if (root.empty()) GTEST_SKIP() << "no generated tree with labels in ASTRAVEL_MEDIA_DIR";
  fs::path rm = root / "MEDIA" / "RMAPS";
  struct Known {
    const char* file;
    const char* name;
    double lat, lon;
  };
  // Present when the tree was made from the real data; stand-in trees skip the names they lack.
  const Known known[] = {{"MARS.LAB", "Olympus Mons", 18.65, 226.2},
                         {"MOON.LAB", "Tycho", -43.3, 348.8},
                         {"VENUS.LAB", "Mead", 12.5, 57.2},
                         {"EARTH.LAB", "Paris", 48.85, 2.33}};
  for (const Known& k : known) {
    std::vector<ReadLabel> read = ParseLabels(ReadFile(rm / k.file));
    ASSERT_FALSE(read.empty()) << k.file;
    int n = Be16(ReadFile(rm / k.file), 6);
    for (const ReadLabel& r : read) EXPECT_EQ(r.tile, TileOfMinutes(r.lon, r.colat, n)) << r.text;
    // Names repeat (three Parises): one of them is the one meant.
    bool named = false, there = false;
    for (const ReadLabel& r : read)
      if (r.text == k.name) {
        named = true;
        there |= std::abs(r.lon / 60.0 - k.lon) < 0.5 && std::abs(90 - r.colat / 60.0 - k.lat) < 0.5;
      }
    if (named) {
      EXPECT_TRUE(there) << k.name;
    }
  }
  const char* lists[][2] = {{"VNCRLIST.DAT", "VNCRINFO.DAT"},
                            {"MSCRLIST.DAT", "MSCRINFO.DAT"},
                            {"MNCRLIST.DAT", "MNCRINFO.DAT"},
                            {"CITYLIST.DAT", "CITYINFO.DAT"}};
  for (auto& l : lists) {
    SiteNameList list;
    ASSERT_TRUE(list.OpenFile(rm / l[0])) << l[0];
    SiteInfoFile info;
    ASSERT_TRUE(info.OpenFile(rm / l[1])) << l[1];
    EXPECT_EQ(info.Count(), list.Count()) << l[0];
    for (int i = 1; i < list.Count(); ++i) {
      char a[300], b[300];
      list.Text(i - 1, a, sizeof a);
      list.Text(i, b, sizeof b);
      ASSERT_LE(maps::CompareNames(a, b), 0) << l[0] << " " << i;
      ASSERT_EQ(std::string(b).find('?'), std::string::npos) << b;
    }
  }
}

#if __has_include("engine/globe/GlobeRenderer.h")
#include "engine/globe/GlobeRenderer.h"

// The program's renderer lands alongside: where the tree has it, its tile for a direction is the
// writer's, and a view centred on a label touches the tile whose block holds it.
TEST(LabelWriter, TilesAgreeWithTheProgramsRenderer) {
  uint32_t s = 12345;
  for (int k = 0; k < 20000; ++k) {
    double v[3];
    for (double& c : v) {
      s = s * 1664525u + 1013904223u;
      c = (s >> 8) / double(1 << 24) * 2 - 1;
    }
    double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len < 0.1 || len > 1) continue;
    for (double& c : v) c /= len;
    for (int n : {1, 2, 4}) ASSERT_EQ(CubeTileOf(v[0], v[1], v[2], n), globe::TileForDirection(v[0], v[1], v[2], n));
  }
  fs::path root = MediaRoot();
  if (root.empty()) GTEST_SKIP() << "no generated tree with labels in ASTRAVEL_MEDIA_DIR";
  std::vector<uint8_t> lab = ReadFile(root / "MEDIA" / "RMAPS" / "MARS.LAB");
  std::vector<ReadLabel> read = ParseLabels(lab);
  globe::GlobeRenderer r;
  ASSERT_EQ(r.OpenMapFile(root / "MEDIA" / "RMAPS" / "MARS.MPD"), 0);
  std::vector<uint8_t> px(528 * 270);
  PixelBufferInfo info;
  info.width = 526, info.height = 270, info.stride = 528, info.depth = 8, info.bottomUp = 0, info.pixels = px.data();
  r.SetTarget(info);
  for (size_t i = 0; i < read.size(); i += 37) {
    r.SetView(read[i].lon * kMinute, read[i].colat * kMinute, 0, 2000);
    r.RenderWindow();
    EXPECT_TRUE(r.Cache()->IsTouched(read[i].tile)) << read[i].text;
  }
}
#endif
