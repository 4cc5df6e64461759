// Tile archives: TIFF textures against strips written by tiffcp, PN textures against djpeg, the
// colour tables, the checks, and the cache.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <random>

#include "PanoramaTestSupport.h"
#include "graphics/Palette.h"

namespace {

using namespace pano_test;
using media::PanoramaArchive;
namespace fs = std::filesystem;

bool HaveTool(const char* name) {
  const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("astravel_pano_" + std::to_string(::getpid()) + "_" + name);
}

uint32_t Get32(const std::vector<uint8_t>& f, size_t at, bool be) {
  return be ? (uint32_t(f[at]) << 24 | uint32_t(f[at + 1]) << 16 | uint32_t(f[at + 2]) << 8 | f[at + 3])
            : (uint32_t(f[at + 3]) << 24 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 1]) << 8 | f[at]);
}

// Turns an ordinary one-image TIFF into a one-texture archive: a new first directory holding the index
// (key -> the old directory) and a colour map, the old one untouched.
std::vector<uint8_t> WrapAsArchive(std::vector<uint8_t> f, uint32_t key, const uint32_t* colors) {
  const bool be = f[0] == 'M';
  auto p16 = [&](uint32_t v) {
    if (be) f.push_back(uint8_t(v >> 8)), f.push_back(uint8_t(v));
    else f.push_back(uint8_t(v)), f.push_back(uint8_t(v >> 8));
  };
  auto p32 = [&](uint32_t v) {
    if (be) p16(v >> 16), p16(v & 0xFFFF);
    else p16(v & 0xFFFF), p16(v >> 16);
  };
  const uint32_t old_dir = Get32(f, 4, be);
  while (f.size() & 3) f.push_back(0);
  const uint32_t index_at = static_cast<uint32_t>(f.size());
  p32(key), p32(old_dir), p32(0);
  const uint32_t cmap_at = static_cast<uint32_t>(f.size());
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < 256; ++i) p16(((colors[i] >> (16 - 8 * ch)) & 0xFF) * 257);
  const uint32_t dir_at = static_cast<uint32_t>(f.size());
  p16(2);
  p16(320), p16(3), p32(768), p32(cmap_at);
  p16(kTiffIndexTag), p16(4), p32(3), p32(index_at);
  p32(0);
  for (int i = 0; i < 4; ++i) f[4 + i] = uint8_t(be ? dir_at >> (24 - 8 * i) : dir_at >> (8 * i));
  return f;
}

std::vector<uint32_t> Colors() {
  std::vector<uint32_t> c(256);
  for (int i = 0; i < 256; ++i) c[i] = uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t((i * 7) & 255);
  return c;
}

// Every pixel of a texture against the expected indices (through the table at depth 16).
void ExpectTexture(PanoramaArchive& a, uint32_t key, const std::vector<uint8_t>& indices, int w, int h,
                   const char* what) {
  const media::PanoramaTexture* t = a.Load(key);
  ASSERT_NE(t, nullptr) << what;
  ASSERT_EQ(t->width, w) << what;
  ASSERT_EQ(t->height, h) << what;
  int bad = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t want = indices[static_cast<size_t>(y) * w + x];
      const uint8_t* row = t->pixels + static_cast<size_t>(y) * t->stride;
      if (t->depth == 8) bad += row[x] != want;
      else bad += reinterpret_cast<const uint16_t*>(row)[x] != a.ColorTable()[want];
    }
  EXPECT_EQ(bad, 0) << what;
  a.Release(t);
}

TEST(PanoramaArchive, TiffTexturesMatchTiffcpStripsInBothByteOrders) {
  const auto indices = ReadAll(Fixture("indices-128x96.raw"));
  ASSERT_EQ(indices.size(), 128u * 96u);
  const auto colors = Colors();
  for (const char* name : {"lzw-le.tif", "lzw-be.tif"}) {
    for (int depth : {8, 15, 16}) {
      PanoramaArchive a;
      ASSERT_TRUE(a.Open(Memory(WrapAsArchive(ReadAll(Fixture(name)), 77, colors.data())), depth, nullptr)) << name;
      EXPECT_EQ(a.GetKind(), PanoramaArchive::Kind::kTiff);
      ExpectTexture(a, 77, indices, 128, 96, name);
      EXPECT_EQ(a.Load(78), nullptr);
    }
  }
}

TEST(PanoramaArchive, TiffcpOtherStripSizesWhenPresent) {
  if (!HaveTool("tiffcp")) GTEST_SKIP() << "tiffcp (libtiff-tools) is not installed";
  const auto indices = ReadAll(Fixture("indices-128x96.raw"));
  const auto colors = Colors();
  const fs::path out = TempPath("strips.tif");
  for (const char* args : {"-c lzw -r 17 -B", "-c lzw -r 96 -L", "-c none -r 7 -B", "-c none -r 1 -L"}) {
    const std::string cmd =
        std::string("tiffcp ") + args + " '" + Fixture("lzw-le.tif").string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    PanoramaArchive a;
    ASSERT_TRUE(a.Open(Memory(WrapAsArchive(ReadAll(out), 5, colors.data())), 8, nullptr)) << args;
    ExpectTexture(a, 5, indices, 128, 96, args);
  }
  fs::remove(out);
}

TEST(PanoramaArchive, StripsOf64RowsFillAll256Rows) {
  const auto colors = Colors();
  std::vector<uint8_t> px(256 * 256);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i / 256) ^ (i * 13 / 7));
  for (int compression : {1, 5}) {
    TiffTexture t;
    t.key = 1;
    t.indices = px;
    t.compression = compression;
    t.rows_per_strip = 64;
    for (bool be : {false, true}) {
      PanoramaArchive a;
      ASSERT_TRUE(a.Open(Memory(TiffArchive({t}, colors.data(), be, {1, 2}, 2)), 8, nullptr));
      ExpectTexture(a, 1, px, 256, 256, be ? "big-endian" : "little-endian");
    }
  }
}

TEST(PanoramaArchive, ColourTableComponents) {
  struct Case {
    uint16_t c;
    uint16_t five, six;
  };
  const Case cases[] = {{0x0000, 0, 0},   {0x01FF, 0, 0},   {0x0200, 0, 1},   {0x03FF, 0, 1},   {0x0400, 1, 1},
                        {0x8000, 16, 32}, {0xFBFF, 31, 63}, {0xFC00, 31, 63}, {0xFDFF, 31, 63}, {0xFE00, 31, 63},
                        {0xFFFF, 31, 63}, {0x7BFF, 15, 31}, {0x7C00, 16, 31}};
  for (const Case& k : cases) {
    EXPECT_EQ(media::Pack555(k.c, 0, 0), k.five << 10) << std::hex << k.c;
    EXPECT_EQ(media::Pack555(0, 0, k.c), k.five) << std::hex << k.c;
    EXPECT_EQ(media::Pack565(0, k.c, 0), k.six << 5) << std::hex << k.c;
    EXPECT_EQ(media::Pack565(k.c, 0, 0), k.five << 11) << std::hex << k.c;
  }
}

struct Pn {
  std::vector<uint8_t> jpeg = ReadAll(Fixture("picture-100x60.jpg"));
  std::vector<uint8_t> Archive(int w = 100, int h = 60) const {
    PnTexture t;
    t.key = 0x0203;
    t.width = w;
    t.height = h;
    t.jpeg = jpeg;
    PnTexture other = t;
    other.key = 1;
    return PnArchive({t, other});
  }
};

TEST(PanoramaArchive, PnTexturesEqualDjpeg) {
  ASSERT_EQ(LoadPalettes(), 1);
  int w = 0, h = 0;
  std::vector<uint8_t> rgb, mapped;
  ASSERT_TRUE(ReadPpm(Fixture("picture-100x60-rgb.ppm"), w, h, rgb));
  ASSERT_TRUE(ReadPpm(Fixture("picture-100x60-map.ppm"), w, h, mapped));
  ASSERT_EQ(w, 100);
  for (int depth : {8, 15, 16}) {
    PanoramaArchive a;
    ASSERT_TRUE(a.Open(Memory(Pn().Archive()), depth, &ScreenPalette));
    EXPECT_EQ(a.GetKind(), PanoramaArchive::Kind::kPn);
    const media::PanoramaTexture* t = a.Load(0x0203);
    ASSERT_NE(t, nullptr) << depth;
    int bad = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t k = (static_cast<size_t>(y) * w + x) * 3;
        const uint8_t* row = t->pixels + static_cast<size_t>(y) * t->stride;
        if (depth == 8) {
          const uint32_t c = ScreenPalette.Xrgb(row[x]);
          bad += c != (uint32_t(mapped[k]) << 16 | uint32_t(mapped[k + 1]) << 8 | mapped[k + 2]);
        } else {
          const uint16_t p = reinterpret_cast<const uint16_t*>(row)[x];
          const uint16_t want = depth == 15 ? ((rgb[k] >> 3) << 10 | (rgb[k + 1] >> 3) << 5 | rgb[k + 2] >> 3)
                                            : ((rgb[k] >> 3) << 11 | (rgb[k + 1] >> 2) << 5 | rgb[k + 2] >> 3);
          bad += p != want;
        }
      }
    EXPECT_EQ(bad, 0) << "depth " << depth;
    a.Release(t);
  }
}

TEST(PanoramaArchive, DjpegStillAgreesWithTheFixturesWhenPresent) {
  if (!HaveTool("djpeg")) GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) is not installed";
  const fs::path out = TempPath("rgb.ppm");
  const std::string cmd = "djpeg -ppm '" + Fixture("picture-100x60.jpg").string() + "' >'" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadAll(out), ReadAll(Fixture("picture-100x60-rgb.ppm")));
  const std::string map = "djpeg -ppm -map '" + Fixture("screen.ppm").string() + "' -dither fs '" +
                          Fixture("picture-100x60.jpg").string() + "' >'" + out.string() + "'";
  ASSERT_EQ(std::system(map.c_str()), 0);
  EXPECT_EQ(ReadAll(out), ReadAll(Fixture("picture-100x60-map.ppm")));
  fs::remove(out);
}

TEST(PanoramaArchive, PnEntriesAreChecked) {
  {
    // The JPEG's own size must be the entry's.
    PanoramaArchive a;
    ASSERT_TRUE(a.Open(Memory(Pn().Archive(99, 60)), 16, nullptr));
    EXPECT_EQ(a.Load(0x0203), nullptr);
  }
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    bool opens;
  };
  // Entries start at 4; the second (key 0x203) at 32: key, offset, width, height, -, size, -.
  const Case cases[] = {{"offset past the file", 32 + 4, 0x7FFFFFF0, true},
                        {"size past the file", 32 + 20, 0x7FFFFFF0, true},
                        {"no data", 32 + 20, 0, true},
                        {"width 0", 32 + 8, 0, true},
                        {"height 4097", 32 + 12, 4097, true}};
  for (const Case& c : cases) {
    auto f = Pn().Archive();
    for (int i = 0; i < 4; ++i) f[c.at + i] = uint8_t(c.value >> (8 * i));
    PanoramaArchive a;
    ASSERT_EQ(a.Open(Memory(f), 16, nullptr), c.opens) << c.what;
    EXPECT_EQ(a.Load(0x0203), nullptr) << c.what;
    const auto* ok = a.Load(1);
    EXPECT_NE(ok, nullptr) << c.what;
    a.Release(ok);
  }
  auto f = Pn().Archive();
  f[2] = 0xFF;  // more entries than the file holds
  PanoramaArchive a;
  EXPECT_FALSE(a.Open(Memory(f), 16, nullptr));
  EXPECT_FALSE(a.Open(Memory({'X', 'Y', 0, 0}), 16, nullptr));
  EXPECT_FALSE(a.IsOpen());
}

// Offset of a tag's entry in the directory of the archive's only texture (little-endian archives).
size_t EntryOf(const std::vector<uint8_t>& f, uint16_t tag) {
  const uint32_t first = Get32(f, 4, false);
  // The first directory's index tag is its last entry.
  const uint16_t n = f[first] | f[first + 1] << 8;
  const uint32_t index = Get32(f, first + 2 + 12 * (n - 1) + 8, false);
  const uint32_t dir = Get32(f, index + 4, false);
  const uint16_t m = f[dir] | f[dir + 1] << 8;
  for (uint16_t i = 0; i < m; ++i) {
    const size_t e = dir + 2 + 12 * i;
    if ((f[e] | f[e + 1] << 8) == tag) return e;
  }
  return 0;
}

TEST(PanoramaArchive, TiffDirectoriesAreChecked) {
  const auto colors = Colors();
  TiffTexture t;
  t.key = 3;
  t.width = 32;
  t.height = 20;
  t.indices.assign(32 * 20, 9);
  t.rows_per_strip = 8;
  const auto good = TiffArchive({t}, colors.data(), false, {1, 2}, 2);
  struct Case {
    const char* what;
    uint16_t tag;
    int field;  // 4 count, 8 value
    uint32_t value;
  };
  const Case cases[] = {
      {"compression 7", 259, 8, 7},
      {"width 0", 256, 8, 0},
      {"length 4097", 257, 8, 4097},
      {"rows per strip 0", 278, 8, 0},
      {"rows per strip disagrees with the strips", 278, 8, 5},
      {"strip offsets count", 273, 4, 2},
      {"strip byte counts count", 279, 4, 4},
      {"strip offsets array past the file", 273, 8, 0x7FFFFFF0},
      {"bits per sample 4", 258, 8, 4},
  };
  for (const Case& c : cases) {
    auto f = good;
    const size_t e = EntryOf(f, c.tag);
    ASSERT_NE(e, 0u) << c.what;
    for (int i = 0; i < 4; ++i) f[e + c.field + i] = uint8_t(c.value >> (8 * i));
    PanoramaArchive a;
    ASSERT_TRUE(a.Open(Memory(f), 8, nullptr)) << c.what;
    EXPECT_EQ(a.Load(3), nullptr) << c.what;
    // Not read again at every frame.
    EXPECT_EQ(a.Load(3), nullptr) << c.what;
    EXPECT_EQ(a.Reads(), 1) << c.what;
  }
  // A strip whose bytes lie past the file, and LZW that ends short of the texture.
  {
    auto f = good;
    const uint32_t counts = Get32(f, EntryOf(f, 279) + 8, false);
    for (int i = 0; i < 4; ++i) f[counts + i] = 0xFF;
    PanoramaArchive a;
    ASSERT_TRUE(a.Open(Memory(f), 8, nullptr));
    EXPECT_EQ(a.Load(3), nullptr);
  }
  {
    auto f = good;
    const uint32_t offsets = Get32(f, EntryOf(f, 273) + 8, false);
    const uint32_t strip = Get32(f, offsets, false);
    f[strip + 1] = 0x40, f[strip + 2] = 0x40;  // 256 then 257: nothing decoded
    PanoramaArchive a;
    ASSERT_TRUE(a.Open(Memory(f), 8, nullptr));
    EXPECT_EQ(a.Load(3), nullptr);
  }
  // The index outside the file, no index tag, no colour map: the archive does not open.
  {
    auto f = good;
    const uint32_t first = Get32(f, 4, false);
    const uint16_t n = f[first] | f[first + 1] << 8;
    const size_t index_entry = first + 2 + 12 * (n - 1);
    auto g = f;
    for (int i = 0; i < 4; ++i) g[index_entry + 8 + i] = 0xF0;
    PanoramaArchive a;
    EXPECT_FALSE(a.Open(Memory(g), 8, nullptr));
    g = f;
    g[index_entry] = 0x01;  // tag 0x8001
    EXPECT_FALSE(a.Open(Memory(g), 8, nullptr));
    g = f;
    for (uint16_t i = 0; i < n; ++i)
      if ((g[first + 2 + 12 * i] | g[first + 3 + 12 * i] << 8) == 320) g[first + 2 + 12 * i] = 0x41;
    EXPECT_FALSE(a.Open(Memory(g), 8, nullptr));
  }
  PanoramaArchive a;
  ASSERT_TRUE(a.Open(Memory(good), 8, nullptr));
  ExpectTexture(a, 3, t.indices, 32, 20, "good");
}

TEST(PanoramaArchive, ReleasedTexturesStayWithinTheBudget) {
  const auto colors = Colors();
  PanoramaArchive a;
  ASSERT_TRUE(a.Open(Memory(SolidTiff({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 64, colors.data())), 8, nullptr));
  a.SetBudget(2 * 64 * 64);
  auto use = [&](uint32_t key) {
    const auto* t = a.Load(key);
    EXPECT_NE(t, nullptr);
    if (t) {
      EXPECT_EQ(t->pixels[0], key + 1);
    }
    a.Release(t);
  };
  use(0), use(1);
  EXPECT_EQ(a.Reads(), 2);
  use(0);  // cached
  EXPECT_EQ(a.Reads(), 2);
  use(2);  // drops 1, the least recently released
  EXPECT_EQ(a.CachedBytes(), 2u * 64 * 64);
  use(0);
  EXPECT_EQ(a.Reads(), 3);
  use(1);
  EXPECT_EQ(a.Reads(), 4);
  // Locked textures are never dropped, whatever the budget.
  a.SetBudget(0);
  EXPECT_EQ(a.CachedBytes(), 0u);
  const auto* held = a.Load(3);
  ASSERT_NE(held, nullptr);
  use(2);
  EXPECT_EQ(held->pixels[64 * 64 - 1], 4);
  EXPECT_EQ(a.CachedBytes(), 64u * 64);
  a.Release(held);
  EXPECT_EQ(a.CachedBytes(), 0u);
}

TEST(PanoramaArchive, LzwRoundTripAndBoundedOutput) {
  std::mt19937 rng(7);
  for (size_t size : {size_t{0}, size_t{1}, size_t{300}, size_t{5000}, size_t{70000}}) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = i % 3 ? static_cast<uint8_t>(rng() & 0xFF) : uint8_t(i / 1000);
    const auto code = LzwEncode(data.data(), data.size());
    std::vector<uint8_t> out(size + 16, 0xEE);
    ASSERT_EQ(media::DecodeTiffLzw(code.data(), code.size(), out.data(), out.size()), static_cast<int64_t>(size));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin())) << size;
    EXPECT_EQ(out[size], 0xEE);
    if (size > 10) {
      std::vector<uint8_t> small(size / 2 + 1, 0);
      EXPECT_EQ(media::DecodeTiffLzw(code.data(), code.size(), small.data(), size / 2), static_cast<int64_t>(size / 2));
      EXPECT_EQ(small[size / 2], 0);
    }
  }
  const uint8_t bad[] = {0x80, 0x7F, 0xF0, 0x00};  // clear, then code 4095 at once
  uint8_t out[16];
  EXPECT_EQ(media::DecodeTiffLzw(bad, sizeof bad, out, sizeof out), -1);
}

}  // namespace
