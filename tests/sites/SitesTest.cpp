#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/MediaHooks.h"
#include "rooms/library/maps/NameCompare.h"
#include "rooms/library/maps/PlanetNameList.h"
#include "rooms/library/maps/SiteInfoFile.h"
#include "rooms/library/maps/SiteNameList.h"
#include "sites/SiteFiles.h"

namespace fs = std::filesystem;
using namespace sites_test;

namespace {

fs::path Dir() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("astravel_sites_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::path p = Dir() / name;
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string Text(ListSource& s, int32_t index, int32_t size = 256) {
  std::vector<char> b(static_cast<size_t>(size), 'x');
  s.Text(index, b.data(), size);
  return b.data();
}

// Names as the generator orders them.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return maps::CompareNames(a, b) < 0; });
  return names;
}

const std::vector<std::string> kCities = Sorted({"ABIDJAN", "ACCRA", "BERLIN", "BERN", "CAIRO", "CALGARY", "DAKAR",
                                                 "K\xD8"
                                                 "BENHAVN",
                                                 "S\xC3O PAULO", "SANTIAGO", "ZURICH"});

}  // namespace

TEST(NameCompare, FoldsAccentsAndUpperCases) {
  EXPECT_EQ(maps::FoldAccent(227), 'a');
  EXPECT_EQ(maps::FoldAccent(131), 'f');
  EXPECT_EQ(maps::FoldAccent(216), 'O');
  EXPECT_EQ(maps::FoldAccent(255), 'y');
  EXPECT_EQ(maps::FoldAccent(215), 215);  // the multiplication sign stays
  EXPECT_EQ(maps::FoldAccent(158), 158);
  EXPECT_EQ(maps::UpperCase('q'), 'Q');
  EXPECT_EQ(maps::UpperCase(158), 142);
  EXPECT_EQ(maps::UpperCase(254), 222);
  EXPECT_EQ(maps::UpperCase(224), 224);  // only after folding
  EXPECT_EQ(maps::CompareNames("s\xE3o paulo", "S\xC3O PAULO"), 0);
  EXPECT_EQ(maps::CompareNames("sao paulo", "S\xC3O PAULO"), 0);
  EXPECT_LT(maps::CompareNames("SAN", "SAO"), 0);
  EXPECT_LT(maps::CompareNames("SA", "SAN"), 0);
  // Byte order after folding: '[' sorts after 'Z', and so does an unfolded 215.
  EXPECT_GT(maps::CompareNames("[", "Z"), 0);
  EXPECT_GT(maps::CompareNames("\xD7", "z"), 0);
  // Only the first 49 characters count.
  EXPECT_EQ(maps::CompareNames(std::string(49, 'A') + "B", std::string(49, 'A') + "C"), 0);
  EXPECT_EQ(maps::CommonPrefix("cairo", "CALGARY"), 2);
  EXPECT_EQ(maps::CommonPrefix(std::string(60, 'a'), std::string(60, 'A')), 49);
}

TEST(SiteNameList, ReadsEveryNameAcrossPages) {
  for (uint32_t entry : {2u, 6u}) {
    SiteNameList list;
    ASSERT_TRUE(list.OpenFile(Write("cities.dat", WriteNameList(kCities, 3, entry).bytes)));
    EXPECT_EQ(list.Count(), static_cast<int32_t>(kCities.size()));
    // Back and forth over three pages, so both buffers change hands.
    for (int32_t i : {0, 4, 7, 1, 10, 9, 3, 0, 6, 2, 5, 8})
      EXPECT_EQ(Text(list, i), kCities[static_cast<size_t>(i)]) << entry << " " << i;
    EXPECT_EQ(Text(list, 0, 4), "ABI");
    EXPECT_EQ(Text(list, 11), "11");
    EXPECT_EQ(Text(list, -3), "-3");
    EXPECT_EQ(list.Value(0, nullptr, 0), 0);
    EXPECT_EQ(list.Spare(7), 0u);
  }
}

TEST(SiteNameList, AnExactMultipleOfNamesPerPageReadsTheLastPageInFull) {
  std::vector<std::string> names(kCities.begin(), kCities.begin() + 9);
  SiteNameList list;
  ASSERT_TRUE(list.OpenFile(Write("nine.dat", WriteNameList(names, 3).bytes)));
  EXPECT_EQ(list.Count(), 9);
  for (int32_t i = 8; i >= 0; --i) EXPECT_EQ(Text(list, i), names[static_cast<size_t>(i)]);
  EXPECT_EQ(list.Search(names[8]), 8);
  EXPECT_EQ(list.Search(names[6]), 6);
  EXPECT_EQ(list.Search("ZZZ"), 8);
}

TEST(SiteNameList, SearchIgnoresAccentsAndCase) {
  SiteNameList list;
  ASSERT_TRUE(list.OpenFile(Write("cities.dat", WriteNameList(kCities, 3).bytes)));
  int32_t sao = list.Search("S\xC3O PAULO");
  ASSERT_EQ(Text(list, sao), "S\xC3O PAULO");
  EXPECT_EQ(list.Search("sao paulo"), sao);
  EXPECT_EQ(list.Search("s\xE3o paulo"), sao);
  int32_t kobenhavn = list.Search(
      "K\xD8"
      "BENHAVN");
  EXPECT_EQ(Text(list, kobenhavn),
            "K\xD8"
            "BENHAVN");
  EXPECT_EQ(list.Search("kobenhavn"), kobenhavn);
  for (int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Search(kCities[static_cast<size_t>(i)]), i);
}

TEST(SiteNameList, AKeyBetweenTwoNamesTakesTheLongerCommonPrefix) {
  for (uint32_t per_page : {2u, 3u, 4u, 20u}) {
    SiteNameList list;
    ASSERT_TRUE(list.OpenFile(Write("cities.dat", WriteNameList(kCities, per_page).bytes)));
    auto at = [&](const char* key) { return Text(list, list.Search(key)); };
    EXPECT_EQ(at("CALA"), "CALGARY") << per_page;  // CAIRO < CALA < CALGARY, "CAL" beats "CA"
    EXPECT_EQ(at("CAIZ"), "CAIRO") << per_page;    // "CAI" beats "CA"
    EXPECT_EQ(at("BERM"), "BERLIN") << per_page;   // BERLIN < BERM < BERN, "BER" either way: the lower
    EXPECT_EQ(at("BERLIZ"), "BERLIN") << per_page;
    EXPECT_EQ(at("AB"), "ABIDJAN") << per_page;  // below everything
    EXPECT_EQ(at("zz"), "ZURICH") << per_page;   // above everything
    EXPECT_EQ(at("d"), "DAKAR") << per_page;
    EXPECT_EQ(list.Search(""), 0);
  }
}

TEST(SiteNameList, AKeyBelowAPagesFirstNameWeighsThePreviousPage) {
  // Pages {ALPHA, BRAVO} {CHARLIE, DELTA}: "BZ" falls on page 1, below CHARLIE; BRAVO shares more.
  SiteNameList list;
  ASSERT_TRUE(list.OpenFile(Write("ab.dat", WriteNameList({"ALPHA", "BRAVO", "CHARLIE", "DELTA"}, 2).bytes)));
  EXPECT_EQ(list.Search("BZ"), 1);
  EXPECT_EQ(list.Search("CA"), 2);
  EXPECT_EQ(list.Search("C"), 2);
}

TEST(SiteNameList, OneListIsOpenAtATime) {
  auto a = std::make_unique<SiteNameList>();
  SiteNameList b;
  fs::path file = Write("cities.dat", WriteNameList(kCities, 3).bytes);
  ASSERT_TRUE(a->OpenFile(file));
  EXPECT_EQ(SiteNameList::Current(), a.get());
  ASSERT_TRUE(b.OpenFile(file));
  EXPECT_FALSE(a->IsOpen());
  EXPECT_EQ(a->Count(), 0);
  EXPECT_EQ(SiteNameList::Current(), &b);
  b.Close();
  EXPECT_EQ(SiteNameList::Current(), nullptr);
  ASSERT_TRUE(a->OpenFile(file));
  a.reset();  // a list control destroying its source closes the list
  EXPECT_EQ(SiteNameList::Current(), nullptr);
}

TEST(SiteNameList, OpensTheBodysListThroughTheResolver) {
  static fs::path dir;
  dir = Dir();
  Write("MNCRLIST.DAT", WriteNameList({"TYCHO"}, 5).bytes);
  content::SetMediaResolver([](std::string_view name, fs::path& out) {
    if (name != ":MEDIA:RMAPS:MNCRLIST.DAT") return false;
    out = dir / "MNCRLIST.DAT";
    return true;
  });
  SiteNameList list;
  list.SetBody(9);
  EXPECT_TRUE(list.Open());
  EXPECT_EQ(Text(list, 0), "TYCHO");
  list.SetBody(4);  // any other body reads the Earth's list, which is not there
  EXPECT_FALSE(list.Open());
  EXPECT_EQ(list.Count(), 0);
  content::SetMediaResolver(nullptr);
  EXPECT_STREQ(SiteNameList::PathFor(1), ":MEDIA:RMAPS:VNCRLIST.DAT");
  EXPECT_STREQ(SiteNameList::PathFor(3), ":MEDIA:RMAPS:MSCRLIST.DAT");
  EXPECT_STREQ(SiteNameList::PathFor(17), ":MEDIA:RMAPS:citylist.dat");
}

TEST(SiteNameList, AMalformedListDoesNotOpen) {
  struct Case {
    const char* what;
    void (*damage)(NameListImage&);
  };
  const Case cases[] = {
      {"signature", [](NameListImage& i) { i.bytes[0] = 'X'; }},
      {"no names per page", [](NameListImage& i) { Put16(i.bytes, 12, 0); }},
      {"page count", [](NameListImage& i) { Put16(i.bytes, 10, 4); }},
      {"name count", [](NameListImage& i) { Put32(i.bytes, 6, 12); }},
      {"entry size 4", [](NameListImage& i) { Put16(i.bytes, 14, 4); }},
      {"header strings past H", [](NameListImage& i) { Put16(i.bytes, 18, static_cast<uint32_t>(i.header - 1)); }},
      {"H past the file", [](NameListImage& i) { Put16(i.bytes, 18, static_cast<uint32_t>(i.bytes.size() + 1)); }},
      {"H below the tables", [](NameListImage& i) { Put16(i.bytes, 18, 20); }},
      {"page ends decrease", [](NameListImage& i) { Put32(i.bytes, 24, static_cast<uint32_t>(i.header + 1)); }},
      {"empty first page", [](NameListImage& i) { Put32(i.bytes, 20, static_cast<uint32_t>(i.header)); }},
      {"last page past the end", [](NameListImage& i) { i.bytes.pop_back(); }},
      {"page beyond the buffer", [](NameListImage& i) { Put16(i.bytes, 16, 10); }},
      {"short header", [](NameListImage& i) { i.bytes.resize(15); }},
  };
  for (const Case& c : cases) {
    NameListImage image = WriteNameList({"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}, 2);
    c.damage(image);
    SiteNameList list;
    EXPECT_FALSE(list.OpenFile(Write("bad.dat", image.bytes))) << c.what;
    EXPECT_EQ(list.Count(), 0) << c.what;
    EXPECT_EQ(Text(list, 1), "1") << c.what;
    EXPECT_EQ(list.Search("BRAVO"), 0) << c.what;
    EXPECT_EQ(SiteNameList::Current(), nullptr) << c.what;
  }
  SiteNameList list;
  EXPECT_FALSE(list.OpenFile(Dir() / "missing.dat"));
}

TEST(SiteNameList, ANameLeavingItsPageReadsEmpty) {
  NameListImage image = WriteNameList({"ALPHA", "BRAVO", "CHARLIE"}, 3);
  uint32_t page = static_cast<uint32_t>(image.header);
  uint32_t length = static_cast<uint32_t>(image.bytes.size()) - page;
  Put16(image.bytes, page + 2, length);       // BRAVO's offset at the page's end
  image.bytes[image.bytes.size() - 8] = 200;  // CHARLIE's length runs past the page
  SiteNameList list;
  ASSERT_TRUE(list.OpenFile(Write("leave.dat", image.bytes)));
  EXPECT_EQ(Text(list, 0), "ALPHA");
  EXPECT_EQ(Text(list, 1), "");
  EXPECT_EQ(Text(list, 2), "");
  // The search walks over the empty names and still lands inside the list.
  int32_t found = list.Search("ALPHA");
  EXPECT_GE(found, 0);
  EXPECT_LT(found, 3);
}

TEST(PlanetNameList, NamesTheFourteenBodies) {
  PlanetNameList list;
  EXPECT_TRUE(list.Open());
  EXPECT_EQ(list.Count(), 14);
  EXPECT_EQ(Text(list, 0), "MERCURY");
  EXPECT_EQ(Text(list, 9), "MOON");
  EXPECT_EQ(Text(list, 11), "EUROPE");
  EXPECT_EQ(Text(list, 13), "CALLISTO");
  EXPECT_EQ(Text(list, 14), "");
  EXPECT_EQ(Text(list, -1), "");
  EXPECT_EQ(Text(list, 13, 5), "CALL");
  list.Close();
  EXPECT_EQ(list.Value(0, nullptr, 0), 0);
}

TEST(SiteInfoFile, CraterTextsAndCoordinates) {
  SiteInfoFile info;
  ASSERT_TRUE(info.OpenFile(
      Write("crater.dat", WriteCraterInfo({{671, 8591, 85}, {15000, 100, 0}, {21600, 5000, 3}, {10, 10801, 4}}, 4))));
  EXPECT_FALSE(info.IsEarth());
  EXPECT_EQ(info.Count(), 4);
  std::string where, size;
  ASSERT_TRUE(info.CraterTexts(0, where, size));
  EXPECT_EQ(where,
            " 53\xB0"
            "11'S  11\xB0"
            "11'E");
  EXPECT_EQ(size, "  85  km");
  ASSERT_TRUE(info.CraterTexts(1, where, size));
  EXPECT_EQ(where,
            " 88\xB0"
            "20'N 110\xB0"
            "00'W");
  EXPECT_EQ(size, "");
  // Out of range longitude, then colatitude: the record counts as missing.
  EXPECT_FALSE(info.CraterTexts(2, where, size));
  EXPECT_EQ(where, "");
  EXPECT_FALSE(info.CraterTexts(3, where, size));
  EXPECT_FALSE(info.CraterTexts(4, where, size));
  double lon = 0, colat = 0;
  ASSERT_TRUE(info.Coordinates(0, lon, colat));
  EXPECT_DOUBLE_EQ(lon, 671 * 0.0002908882086657213);
  EXPECT_DOUBLE_EQ(colat, 8591 * 0.0002908882086657213);
  EXPECT_FALSE(info.Coordinates(2, lon, colat));
  std::string country, state;
  ASSERT_TRUE(info.EarthTexts(0, where, country, state));
  EXPECT_EQ(country, "");
}

TEST(SiteInfoFile, TheCountIsCutToTheWholeRecords) {
  std::vector<uint8_t> bytes = WriteCraterInfo({{1, 2, 3}, {4, 5, 6}}, 1000);
  bytes.push_back(0);  // part of a third record
  SiteInfoFile info;
  ASSERT_TRUE(info.OpenFile(Write("cut.dat", bytes)));
  EXPECT_EQ(info.Count(), 2);
  std::string where, size;
  EXPECT_TRUE(info.CraterTexts(1, where, size));
  EXPECT_EQ(size, "   6  km");
  EXPECT_FALSE(info.CraterTexts(2, where, size));
}

TEST(SiteInfoFile, PagesOfRecordsTakeTurnsInTheTwoBuffers) {
  std::vector<Crater> records;
  for (uint32_t i = 0; i < 4000; ++i) records.push_back({i % 21600, i % 10801, i});
  SiteInfoFile info;
  ASSERT_TRUE(info.OpenFile(Write("many.dat", WriteCraterInfo(records, 4000))));
  std::string where, size;
  for (int32_t i : {0, 1706, 3999, 1, 3412, 1705, 2000, 0}) {
    ASSERT_TRUE(info.CraterTexts(i, where, size));
    EXPECT_EQ(size, SiteInfoFile::DiameterText(static_cast<uint32_t>(i))) << i;
    EXPECT_EQ(where, SiteInfoFile::CoordinateText(static_cast<uint32_t>(i) % 21600, static_cast<uint32_t>(i) % 10801));
  }
}

TEST(SiteInfoFile, EarthTextsFromTheStringArea) {
  std::vector<std::string> strings = {"FRANCE", "", "BRAZIL", "S\xC3O PAULO"};
  // Offsets from byte 12: FRANCE 0, "" 7, BRAZIL 8, the state 15, then one past the area.
  std::vector<City> cities = {{0, 7, 141, 2466}, {8, 15, 20805, 6809}, {200, 7, 0, 5400}, {0, 22, 0, 0}};
  SiteInfoFile info;
  ASSERT_TRUE(info.OpenFile(Write("city.dat", WriteCityInfo(strings, cities, 4))));
  EXPECT_TRUE(info.IsEarth());
  EXPECT_EQ(info.Count(), 4);
  std::string where, country, state;
  ASSERT_TRUE(info.EarthTexts(0, where, country, state));
  EXPECT_EQ(where,
            " 48\xB0"
            "54'N   2\xB0"
            "21'E");
  EXPECT_EQ(country, "FRANCE");
  EXPECT_EQ(state, "");
  ASSERT_TRUE(info.EarthTexts(1, where, country, state));
  EXPECT_EQ(where,
            " 23\xB0"
            "29'S  13\xB0"
            "15'W");
  EXPECT_EQ(country, "BRAZIL");
  EXPECT_EQ(state, "S\xC3O PAULO");
  // Strings outside the area read empty; the rest of the record stands.
  ASSERT_TRUE(info.EarthTexts(2, where, country, state));
  EXPECT_EQ(where,
            "  0\xB0"
            "00'N   0\xB0"
            "00'E");
  EXPECT_EQ(country, "");
  ASSERT_TRUE(info.EarthTexts(3, where, country, state));
  EXPECT_EQ(country, "FRANCE");
  EXPECT_EQ(state, "");
  std::string size;
  ASSERT_TRUE(info.CraterTexts(0, where, size));
  EXPECT_EQ(size, "");
}

TEST(SiteInfoFile, AMalformedFileDoesNotOpenAndOneFileIsOpenAtATime) {
  std::vector<uint8_t> city = WriteCityInfo({"X"}, {{0, 0, 0, 0}}, 1);
  std::vector<uint8_t> low = city, high = city;
  Put16(low, 10, 11);
  Put16(high, 10, static_cast<uint32_t>(city.size() + 1));
  SiteInfoFile info;
  EXPECT_FALSE(info.OpenFile(Write("low.dat", low)));
  EXPECT_FALSE(info.OpenFile(Write("high.dat", high)));
  EXPECT_FALSE(info.OpenFile(Write("short.dat", {'C', 'R', 'A', 'T', 'E', 'R', 0, 0})));
  EXPECT_FALSE(info.OpenFile(Dir() / "missing.dat"));
  std::string where, size;
  EXPECT_FALSE(info.CraterTexts(0, where, size));
  EXPECT_EQ(info.Count(), 0);

  auto other = std::make_unique<SiteInfoFile>();
  ASSERT_TRUE(info.OpenFile(Write("city.dat", city)));
  ASSERT_TRUE(other->OpenFile(Write("city.dat", city)));
  EXPECT_FALSE(info.IsOpen());
  EXPECT_EQ(SiteInfoFile::Current(), other.get());
  other.reset();
  EXPECT_EQ(SiteInfoFile::Current(), nullptr);
  EXPECT_STREQ(SiteInfoFile::PathFor(9), ":MEDIA:RMAPS:MNCRINFO.DAT");
  EXPECT_STREQ(SiteInfoFile::PathFor(0), ":MEDIA:RMAPS:CITYINFO.DAT");
}
