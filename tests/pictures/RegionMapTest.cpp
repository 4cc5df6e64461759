// The .BMP reader and region maps: files from ImageMagick, and small bitmaps written byte by byte for
// the cases no tool writes on purpose.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "base/Files.h"
#include "graphics/Bitmap.h"
#include "graphics/RegionMap.h"
#include "pictures/Fixtures.h"

namespace {

using Rows = std::vector<std::vector<uint8_t>>;  // top row first

void Put16(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  d[at] = static_cast<uint8_t>(v);
  d[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  Put16(d, at, v);
  Put16(d, at + 2, v >> 16);
}
uint32_t Get32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// An 8-bit bitmap file with a 40-byte header, grey colour table, bottom row first unless topDown.
std::vector<uint8_t> Bmp8(const Rows& rows, bool topDown = false, bool fileHeader = true) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  const int stride = (w + 3) / 4 * 4;
  std::vector<uint8_t> d(14 + 40 + 1024 + static_cast<size_t>(stride) * h);
  d[0] = 'B', d[1] = 'M';
  Put32(d, 2, static_cast<uint32_t>(d.size()));
  Put32(d, 10, 14 + 40 + 1024);
  Put32(d, 14, 40);
  Put32(d, 18, static_cast<uint32_t>(w));
  Put32(d, 22, static_cast<uint32_t>(topDown ? -h : h));
  Put16(d, 26, 1);
  Put16(d, 28, 8);
  for (int i = 0; i < 256; ++i) d[54 + 4 * i] = d[55 + 4 * i] = d[56 + 4 * i] = static_cast<uint8_t>(i);
  for (int y = 0; y < h; ++y) {
    const int r = topDown ? y : h - 1 - y;
    std::memcpy(d.data() + 1078 + static_cast<size_t>(r) * stride, rows[static_cast<size_t>(y)].data(),
                static_cast<size_t>(w));
  }
  if (!fileHeader) d.erase(d.begin(), d.begin() + 14);
  return d;
}

base::MemBlock ReadBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = pictfix::Path(name);
  pictfix::WriteFile(path, bytes);
  return ReadDib(path);
}

// A packed bitmap straight in memory.
base::MemBlock PackedDib(const Rows& rows, int bits = 8, int planes = 1, uint32_t compression = 0) {
  std::vector<uint8_t> file = Bmp8(rows);
  Put16(file, 26, static_cast<uint32_t>(planes));
  Put16(file, 28, static_cast<uint32_t>(bits));
  Put32(file, 30, compression);
  if (compression != 0) Put32(file, 34, static_cast<uint32_t>(file.size() - 1078));
  base::MemBlock b = base::MemBlock::Alloc(file.size() - 14);
  std::memcpy(b.Data(), file.data() + 14, file.size() - 14);
  return b;
}

// ---- Files from ImageMagick ----

struct ToolCase {
  const char* name;
  const char* format;  // ImageMagick's writer: BMP3 has the 40-byte header, BMP2 the 12-byte one
  int colours;
  int bits;
  uint32_t tableEntries;
};
const ToolCase kToolCases[] = {
    {"info8", "BMP3", 200, 8, 256},  // ImageMagick records 256 colours used
    {"core8", "BMP2", 200, 8, 256},  // a core header always has the full table
    {"info4", "BMP3", 12, 4, 16},
    {"core4", "BMP2", 12, 4, 16},
};

class ImageMagickBmp : public testing::TestWithParam<ToolCase> {
 protected:
  void SetUp() override {
    const ToolCase& c = GetParam();
    bmp_ = pictfix::Path(std::string(c.name) + ".bmp");
    const std::string ppm = std::string(c.name) + ".ppm";
    ASSERT_TRUE(pictfix::Make(std::string(c.name) + ".bmp",
                              "convert -size 37x23 -seed 9 plasma:fractal -colors " + std::to_string(c.colours) +
                                  " +dither -type Palette -compress none " + c.format + ":{}"))
        << "ImageMagick's convert is needed (scripts/deps)";
    ASSERT_TRUE(pictfix::Make(ppm, "convert " + bmp_ + " -depth 8 ppm:{}"));
    ASSERT_TRUE(pictfix::ReadPpm(pictfix::Path(ppm), want_));
  }
  std::string bmp_;
  pictfix::Rgb want_;
};

TEST_P(ImageMagickBmp, ReadsHeaderTableAndPixels) {
  const ToolCase& c = GetParam();
  base::MemBlock dib = ReadDib(bmp_);
  ASSERT_TRUE(dib);
  DibView v;
  ASSERT_TRUE(DescribeDib(dib, v));
  EXPECT_EQ(Get32(dib.Data()), 40u);
  EXPECT_EQ(v.width, 37);
  EXPECT_EQ(v.height, 23);
  EXPECT_EQ(v.bitCount, c.bits);
  EXPECT_EQ(v.planes, 1);
  EXPECT_EQ(v.colorCount, static_cast<int32_t>(c.tableEntries));
  EXPECT_EQ(Get32(dib.Data() + 32), c.tableEntries);  // colours used
  EXPECT_EQ(v.imageSize, static_cast<uint32_t>(v.stride * 23));
  EXPECT_EQ(dib.Size(), 40 + 4 * c.tableEntries + v.imageSize);
  int bad = 0;
  for (int i = 0; i < v.colorCount; ++i) bad += v.colors[4 * i + 3] != 0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const uint8_t* row = v.Row(y);
      const int index = c.bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
      const uint8_t* e = v.colors + 4 * index;
      bad += (uint32_t{e[2]} << 16 | uint32_t{e[1]} << 8 | e[0]) != want_.At(x, y);
    }
  EXPECT_EQ(bad, 0);
}

TEST_P(ImageMagickBmp, ReadsTheSameWithoutTheFileHeader) {
  std::vector<uint8_t> bytes = pictfix::ReadFile(bmp_);
  ASSERT_GT(bytes.size(), 14u);
  base::MemBlock with = ReadDib(bmp_);
  base::MemBlock without =
      ReadBytes(std::string(GetParam().name) + "_bare.bmp", std::vector<uint8_t>(bytes.begin() + 14, bytes.end()));
  ASSERT_TRUE(with);
  ASSERT_TRUE(without);
  ASSERT_EQ(with.Size(), without.Size());
  EXPECT_EQ(std::memcmp(with.Data(), without.Data(), with.Size()), 0);
}

TEST_P(ImageMagickBmp, HeaderReadStartsWhereTheFileIsAndEndsAtThePixels) {
  std::vector<uint8_t> bytes = pictfix::ReadFile(bmp_);
  const uint32_t pixelOffset = Get32(bytes.data() + 10);
  std::vector<uint8_t> embedded(7 + bytes.size(), 0xEE);
  std::memcpy(embedded.data() + 7, bytes.data(), bytes.size());
  const std::string path = pictfix::Path(std::string(GetParam().name) + "_embedded.bin");
  pictfix::WriteFile(path, embedded);
  base::ScopedFile f(base::FileOpen(path, base::kFileRead));
  ASSERT_TRUE(f.IsOpen());
  ASSERT_EQ(base::FileSeek(f.Get(), base::kSeekStart, 7), 7);
  base::MemBlock head = ReadDibHeader(f.Get());
  ASSERT_TRUE(head);
  EXPECT_EQ(head.Size(), 40 + 4 * GetParam().tableEntries);
  EXPECT_EQ(base::FileTell(f.Get()), 7 + static_cast<int64_t>(pixelOffset));
}

INSTANTIATE_TEST_SUITE_P(Bmp, ImageMagickBmp, testing::ValuesIn(kToolCases),
                         [](const testing::TestParamInfo<ToolCase>& i) { return std::string(i.param.name); });

// Region map of a tool-made 8-bit bitmap: its runs give back exactly the non-zero pixels.
TEST(RegionMapOfToolBitmap, RunsReproduceThePixels) {
  ASSERT_TRUE(
      pictfix::Make("areas.bmp", "convert -size 41x27 -seed 4 plasma:fractal -colors 6 +dither -type Palette BMP3:{}"));
  // ImageMagick writes 6 colours at 4 bits; an 8-bit file comes from widening its indices ourselves.
  base::MemBlock source = ReadDib(pictfix::Path("areas.bmp"));
  ASSERT_TRUE(source);
  DibView sv;
  ASSERT_TRUE(DescribeDib(source, sv));
  Rows rows(27, std::vector<uint8_t>(41));
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 41; ++x) {
      const uint8_t* r = sv.Row(y);
      rows[static_cast<size_t>(y)][static_cast<size_t>(x)] =
          sv.bitCount == 8 ? r[x] : static_cast<uint8_t>((r[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    }
  RegionMap map;
  ASSERT_EQ(map.BuildRegionMap(ReadBytes("areas8.bmp", Bmp8(rows))), 1);
  EXPECT_EQ(map.Width(), 41);
  EXPECT_EQ(map.Height(), 27);
  int bad = 0;
  for (int y = 0; y < 27; ++y) {
    std::vector<uint8_t> back(41, 0);
    int lastEnd = -1;
    for (const RegionMap::Run& r : map.RowRuns(y)) {
      bad += r.first <= lastEnd || r.last < r.first;  // ordered, disjoint
      lastEnd = r.last;
      for (int x = r.first; x <= r.last; ++x) back[static_cast<size_t>(x)] = static_cast<uint8_t>(r.area);
    }
    bad += back != rows[static_cast<size_t>(y)];
    for (int x = 0; x < 41; ++x) bad += map.AreaAt(x, y) != rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
  }
  EXPECT_EQ(bad, 0);
}

// ---- Core headers and bad files, byte by byte ----

// A 12-byte-header 8-bit bitmap with 256 three-byte colour entries.
std::vector<uint8_t> CoreBmp8(int w, int h, bool fileHeader) {
  const int stride = (w + 3) / 4 * 4;
  std::vector<uint8_t> d(14 + 12 + 768 + static_cast<size_t>(stride) * h);
  d[0] = 'B', d[1] = 'M';
  Put32(d, 2, static_cast<uint32_t>(d.size()));
  Put32(d, 10, 14 + 12 + 768);
  Put32(d, 14, 12);
  Put16(d, 18, static_cast<uint32_t>(w));
  Put16(d, 20, static_cast<uint32_t>(h));
  Put16(d, 22, 1);
  Put16(d, 24, 8);
  for (int i = 0; i < 256; ++i) {
    d[26 + 3 * i] = static_cast<uint8_t>(i);        // blue
    d[27 + 3 * i] = static_cast<uint8_t>(255 - i);  // green
    d[28 + 3 * i] = static_cast<uint8_t>(i * 7);    // red
  }
  for (size_t i = 26 + 768; i < d.size(); ++i) d[i] = static_cast<uint8_t>(i * 13);
  if (!fileHeader) d.erase(d.begin(), d.begin() + 14);
  return d;
}

TEST(CoreHeaderBmp, GetsAFullFourByteColourTable) {
  for (bool fileHeader : {true, false}) {
    base::MemBlock dib = ReadBytes("core256.bmp", CoreBmp8(5, 3, fileHeader));
    ASSERT_TRUE(dib) << fileHeader;
    ASSERT_EQ(dib.Size(), 40u + 1024u + 8u * 3u);
    const uint8_t* h = dib.Data();
    EXPECT_EQ(Get32(h), 40u);
    EXPECT_EQ(Get32(h + 4), 5u);
    EXPECT_EQ(Get32(h + 8), 3u);
    EXPECT_EQ(h[12] | h[13] << 8, 1);
    EXPECT_EQ(h[14] | h[15] << 8, 8);
    EXPECT_EQ(Get32(h + 16), 0u);    // compression
    EXPECT_EQ(Get32(h + 20), 24u);   // image size worked out
    EXPECT_EQ(Get32(h + 32), 256u);  // colours used
    int bad = 0;
    for (int i = 0; i < 256; ++i) {
      const uint8_t* e = h + 40 + 4 * i;
      bad += e[0] != static_cast<uint8_t>(i) || e[1] != static_cast<uint8_t>(255 - i) ||
             e[2] != static_cast<uint8_t>(i * 7) || e[3] != 0;
    }
    EXPECT_EQ(bad, 0);
    // The pixels are the file's, byte for byte.
    const std::vector<uint8_t> file = CoreBmp8(5, 3, true);
    EXPECT_EQ(std::memcmp(h + 40 + 1024, file.data() + 14 + 12 + 768, 24), 0);
  }
}

// A colours-used value shorter than the bit count allows sets the table's length, and the pixels follow it.
TEST(InfoHeaderBmp, ColoursUsedSetsTheTableLength) {
  std::vector<uint8_t> d = Bmp8(Rows(2, std::vector<uint8_t>{2, 1, 0}), false, false);
  Put32(d, 32, 3);
  d.erase(d.begin() + 40 + 12, d.begin() + 40 + 1024);
  base::MemBlock dib = ReadBytes("used3.bmp", d);
  ASSERT_TRUE(dib);
  DibView v;
  ASSERT_TRUE(DescribeDib(dib, v));
  EXPECT_EQ(v.colorCount, 3);
  ASSERT_EQ(dib.Size(), 40u + 12u + 8u);
  EXPECT_EQ(v.colors[4 * 2], 2);
  EXPECT_EQ(v.Row(0)[0], 2);
  EXPECT_EQ(v.Row(1)[1], 1);
}

std::vector<uint8_t> Good() { return Bmp8(Rows(3, std::vector<uint8_t>{1, 2, 3, 4, 5})); }

struct BadBmp {
  const char* name;
  void (*spoil)(std::vector<uint8_t>&);
};
const BadBmp kBadBmps[] = {
    {"pixels_cut_short", [](std::vector<uint8_t>& d) { d.pop_back(); }},
    {"header_only", [](std::vector<uint8_t>& d) { d.resize(14 + 40); }},
    {"colour_table_cut_short", [](std::vector<uint8_t>& d) { d.resize(14 + 40 + 500); }},
    {"file_header_only", [](std::vector<uint8_t>& d) { d.resize(14); }},
    {"empty", [](std::vector<uint8_t>& d) { d.clear(); }},
    {"header_size_108", [](std::vector<uint8_t>& d) { Put32(d, 14, 108); }},
    {"header_size_huge", [](std::vector<uint8_t>& d) { Put32(d, 14, 0x7FFFFFFF); }},
    {"width_4097", [](std::vector<uint8_t>& d) { Put32(d, 18, 4097); }},
    {"width_0", [](std::vector<uint8_t>& d) { Put32(d, 18, 0); }},
    {"width_negative", [](std::vector<uint8_t>& d) { Put32(d, 18, 0xFFFFFFF0); }},
    {"height_0", [](std::vector<uint8_t>& d) { Put32(d, 22, 0); }},
    {"height_minus_5000", [](std::vector<uint8_t>& d) { Put32(d, 22, static_cast<uint32_t>(-5000)); }},
    {"bit_count_7", [](std::vector<uint8_t>& d) { Put16(d, 28, 7); }},
    {"image_size_below_its_rows", [](std::vector<uint8_t>& d) { Put32(d, 34, 23); }},
    {"image_size_past_the_file", [](std::vector<uint8_t>& d) { Put32(d, 34, 0x7FFFFFF0); }},
    {"rle_without_a_size", [](std::vector<uint8_t>& d) { Put32(d, 30, 1); }},
    {"unknown_compression", [](std::vector<uint8_t>& d) { Put32(d, 30, 9); }},
    {"colours_used_300", [](std::vector<uint8_t>& d) { Put32(d, 46, 300); }},
    {"pixels_inside_the_header", [](std::vector<uint8_t>& d) { Put32(d, 10, 20); }},
    {"pixels_past_the_file", [](std::vector<uint8_t>& d) { Put32(d, 10, 0x7FFFFFFF); }},
};

class BadBmpFile : public testing::TestWithParam<BadBmp> {};

TEST_P(BadBmpFile, IsRefused) {
  std::vector<uint8_t> d = Good();
  ASSERT_TRUE(ReadBytes(std::string("good_") + GetParam().name + ".bmp", d));
  GetParam().spoil(d);
  EXPECT_FALSE(ReadBytes(std::string("bad_") + GetParam().name + ".bmp", d));
}

INSTANTIATE_TEST_SUITE_P(Bmp, BadBmpFile, testing::ValuesIn(kBadBmps),
                         [](const testing::TestParamInfo<BadBmp>& i) { return std::string(i.param.name); });

TEST(ReadDib, NeedsAFile) {
  EXPECT_FALSE(ReadDib(""));
  EXPECT_FALSE(ReadDib(pictfix::Path("missing.bmp")));
  EXPECT_FALSE(ReadDib(pictfix::Dir()));
  EXPECT_FALSE(ReadDibHeader(base::kNoFile));
}

// ---- Region maps ----

TEST(RegionMap, RowOfTwoAreasGivesTwoRuns) {
  for (bool topDown : {false, true}) {
    RegionMap map;
    const Rows rows = {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 3, 3, 3, 0, 5, 5}, {9, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(map.BuildRegionMap(ReadBytes("row.bmp", Bmp8(rows, topDown))), 1);
    EXPECT_EQ(map.RowRuns(0), std::vector<RegionMap::Run>{});
    EXPECT_EQ(map.RowRuns(1), (std::vector<RegionMap::Run>{{2, 4, 3}, {6, 7, 5}}));
    EXPECT_EQ(map.RowRuns(2), (std::vector<RegionMap::Run>{{0, 0, 9}}));
    EXPECT_EQ(map.AreaAt(5, 1), 0);
    EXPECT_EQ(map.AreaAt(2, 1), 3);
    EXPECT_EQ(map.AreaAt(4, 1), 3);
    EXPECT_EQ(map.AreaAt(7, 1), 5);
    EXPECT_EQ(map.AreaAt(0, 2), 9);
    // The table as the region-map item keeps it: 4 run indexes, then the triples.
    const std::vector<int32_t> want = {0, 0, 2, 3, 2, 4, 3, 6, 7, 5, 0, 0, 9};
    ASSERT_EQ(map.Table().Size(), want.size() * 4);
    std::vector<int32_t> got(want.size());
    std::memcpy(got.data(), map.Table().Data(), want.size() * 4);
    EXPECT_EQ(got, want);
  }
}

TEST(RegionMap, AreaAtOutsideTheMapIsZero) {
  RegionMap map;
  ASSERT_EQ(map.BuildRegionMap(PackedDib(Rows(4, std::vector<uint8_t>(6, 7)))), 1);
  const Point outside[] = {{-1, 0}, {0, -1}, {6, 0}, {0, 4}, {INT32_MIN, INT32_MAX}, {INT32_MAX, 2}};
  for (const Point& p : outside) EXPECT_EQ(map.AreaAt(p.x, p.y), 0) << p.x << "," << p.y;
  EXPECT_EQ(map.AreaAt(5, 3), 7);
  RegionMap empty;
  EXPECT_EQ(empty.AreaAt(0, 0), 0);
  Rect r{1, 2, 3, 4};
  EXPECT_FALSE(empty.AreaMask(7, r));
  EXPECT_EQ(r, Rect{});
}

TEST(RegionMap, MaskOfTwoBlobsCoversBothOverTheirCommonBox) {
  const Rows rows = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 4, 4, 2, 2, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 2, 2, 0, 0, 0, 0, 4, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  RegionMap map;
  ASSERT_EQ(map.BuildRegionMap(PackedDib(rows)), 1);
  Rect box;
  std::unique_ptr<BitMask> mask = map.AreaMask(4, box);
  ASSERT_TRUE(mask);
  EXPECT_EQ(box, (Rect{1, 1, 11, 5}));
  EXPECT_EQ(mask->Width(), 10);
  EXPECT_EQ(mask->Height(), 4);
  EXPECT_EQ(mask->RowBytes(), 2);  // (10 + 7) / 8 + 1, lowest bit cleared
  EXPECT_EQ(mask->X(), 0);
  EXPECT_EQ(mask->Y(), 0);
  int bad = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x)
      bad += mask->IsOpaque(x, y) != (rows[static_cast<size_t>(y + 1)][static_cast<size_t>(x + 1)] == 4);
  EXPECT_EQ(bad, 0);

  std::unique_ptr<BitMask> two = map.AreaMask(2, box);
  ASSERT_TRUE(two);
  EXPECT_EQ(box, (Rect{3, 2, 5, 4}));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_TRUE(two->IsOpaque(x, y));

  for (int area : {0, 1, 3, 255, 256, -4}) {
    Rect r{1, 1, 2, 2};
    EXPECT_FALSE(map.AreaMask(area, r)) << area;
  }
}

struct Refusal {
  const char* name;
  base::MemBlock (*make)();
};
const Refusal kRefusals[] = {
    {"all_zero", [] { return PackedDib(Rows(5, std::vector<uint8_t>(9, 0))); }},
    {"four_bits", [] { return PackedDib(Rows(2, std::vector<uint8_t>(8, 0x11)), 4); }},
    {"two_planes", [] { return PackedDib(Rows(2, std::vector<uint8_t>(8, 1)), 8, 2); }},
    {"run_length_compressed", [] { return PackedDib(Rows(2, std::vector<uint8_t>(8, 1)), 8, 1, 1); }},
    {"rows_cut_short",
     [] {
       base::MemBlock b = PackedDib(Rows(4, std::vector<uint8_t>(8, 1)));
       b.Resize(b.Size() - 1);
       return b;
     }},
    {"no_block", [] { return base::MemBlock(); }},
    {"header_only",
     [] {
       base::MemBlock b = PackedDib(Rows(4, std::vector<uint8_t>(8, 1)));
       b.Resize(40);
       return b;
     }},
};

class RegionMapRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(RegionMapRefuses, AndStaysEmpty) {
  RegionMap map;
  ASSERT_EQ(map.BuildRegionMap(PackedDib(Rows(1, std::vector<uint8_t>{1}))), 1);
  EXPECT_EQ(map.BuildRegionMap(GetParam().make()), 0);
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.Height(), 0);
  EXPECT_EQ(map.AreaAt(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(RegionMap, RegionMapRefuses, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

}  // namespace
