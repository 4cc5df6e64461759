#include <gtest/gtest.h>

#include <vector>

#include "engine/globe/CubeMapFile.h"
#include "engine/globe/GlobeRenderer.h"
#include "globe/GlobeTestMaps.h"

using namespace globe;
using namespace globe_test;

namespace {

std::vector<TileData> FillTiles(int32_t n, int16_t kind = -1) {
  return std::vector<TileData>(static_cast<size_t>(6 * n * n), TileData{kind, {}});
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& file, int32_t tile, bool* ok = nullptr) {
  CubeMapFile map;
  EXPECT_NE(map.OpenBytes(file), 0);
  std::vector<uint8_t> out(kTileBytes, 7);
  const bool decoded = map.DecodeTileIndex(tile, out.data());
  if (ok) *ok = decoded;
  return out;
}

bool AllEqual(const std::vector<uint8_t>& v, uint8_t value) {
  for (uint8_t b : v)
    if (b != value) return false;
  return true;
}

// A run-length stream: literals of the pattern, then a packet that asks for more than remains.
std::vector<uint8_t> RunLengthTile(std::vector<uint8_t>& expected) {
  std::vector<uint8_t> rle;
  expected.clear();
  rle.push_back(127);  // 128 literals
  for (int32_t k = 0; k < 128; ++k) {
    rle.push_back(static_cast<uint8_t>(k * 3));
    expected.push_back(static_cast<uint8_t>(k * 3));
  }
  rle.push_back(0xFF);  // (127 * 256 + 255 + 3) = 32770 copies
  rle.push_back(0xFF);
  rle.push_back(9);
  expected.resize(expected.size() + 32770, 9);
  rle.push_back(0xFF);  // 32770 more, cut to the rest of the tile
  rle.push_back(0xFF);
  rle.push_back(42);
  expected.resize(kTileBytes, 42);
  return rle;
}

}  // namespace

TEST(CubeMapFile, FillKindsMinusOneAndMinus256) {
  auto tiles = FillTiles(1);
  tiles[0].kind = -1;
  tiles[1].kind = -256;
  tiles[2].kind = -100;
  const auto file = BuildMap(1, tiles);
  EXPECT_TRUE(AllEqual(Decode(file, 0), 0));
  EXPECT_TRUE(AllEqual(Decode(file, 1), 255));
  EXPECT_TRUE(AllEqual(Decode(file, 2), 99));
}

TEST(CubeMapFile, RawTile) {
  auto tiles = FillTiles(1);
  tiles[3].kind = 0;
  for (int32_t k = 0; k < kTileBytes; ++k) tiles[3].bytes.push_back(static_cast<uint8_t>(k * 7 + k / 256));
  EXPECT_EQ(Decode(BuildMap(1, tiles), 3), tiles[3].bytes);
}

TEST(CubeMapFile, RunLengthPacketCutToTheRestOfTheTile) {
  auto tiles = FillTiles(1);
  std::vector<uint8_t> expected;
  tiles[0] = {kTileRunLength, RunLengthTile(expected)};
  bool ok = false;
  EXPECT_EQ(Decode(BuildMap(1, tiles), 0, &ok), expected);
  EXPECT_TRUE(ok);
}

TEST(CubeMapFile, LzDistanceOneLengthNineRepeatsThePreviousByte) {
  std::vector<uint8_t> out(kTileBytes);
  LzWriter lz;
  lz.Literal(0xAB);
  lz.LongMatch(9, 1);
  // The rest: matches of the same byte.
  int32_t done = 10;
  while (done < kTileBytes) {
    lz.LongMatch(9, 1);
    done += 9;
  }
  ASSERT_TRUE(DecodeLz(lz.out.data(), lz.out.size(), out.data()));
  EXPECT_TRUE(AllEqual(out, 0xAB));

  // Exactly ten bytes checked on a different stream: A then 9 copies, then B literals.
  LzWriter two;
  two.Literal(1);
  two.LongMatch(9, 1);
  for (int32_t k = 10; k < kTileBytes; ++k) two.Literal(2);
  ASSERT_TRUE(DecodeLz(two.out.data(), two.out.size(), out.data()));
  for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(out[static_cast<size_t>(k)], 1) << k;
  EXPECT_EQ(out[10], 2);
}

TEST(CubeMapFile, LzSixteenthFlagLiteralFollowsTheNextFlagWord) {
  // Sixteen literal flags: the stream holds word, 15 literals, the next word, then the 16th literal.
  LzWriter lz;
  for (int32_t k = 0; k < 16; ++k) lz.Literal(static_cast<uint8_t>(100 + k));
  ASSERT_EQ(lz.out.size(), 2u + 15u + 2u + 1u);
  EXPECT_EQ(lz.out[0], 0xFF);
  EXPECT_EQ(lz.out[1], 0xFF);
  EXPECT_EQ(lz.out[17], 0);  // the second flag word, placed before the 16th literal
  EXPECT_EQ(lz.out[19], 115);
  for (int32_t k = 16; k < kTileBytes; k += 5) lz.ShortMatch(std::min(5, kTileBytes - k), 16);
  std::vector<uint8_t> out(kTileBytes);
  ASSERT_TRUE(DecodeLz(lz.out.data(), lz.out.size(), out.data()));
  for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(out[static_cast<size_t>(k)], 100 + k);
  for (int32_t k = 16; k < kTileBytes; ++k) ASSERT_EQ(out[static_cast<size_t>(k)], out[static_cast<size_t>(k - 16)]);
}

TEST(CubeMapFile, LzShortMatchLengths) {
  LzWriter lz;
  lz.Literal(5);
  lz.Literal(6);
  lz.ShortMatch(5, 2);  // 5 6 5 6 5 6 5
  for (int32_t k = 7; k < kTileBytes; ++k) lz.Literal(0);
  std::vector<uint8_t> out(kTileBytes);
  ASSERT_TRUE(DecodeLz(lz.out.data(), lz.out.size(), out.data()));
  const uint8_t expect[7] = {5, 6, 5, 6, 5, 6, 5};
  for (int32_t k = 0; k < 7; ++k) EXPECT_EQ(out[static_cast<size_t>(k)], expect[k]);
}

TEST(CubeMapFile, LzTileInAMap) {
  auto tiles = FillTiles(2);
  LzWriter lz;
  for (int32_t k = 0; k < 256; ++k) lz.Literal(static_cast<uint8_t>(k));
  for (int32_t k = 256; k < kTileBytes; k += 9) lz.LongMatch(std::min(9, kTileBytes - k), 256);
  tiles[6 * 4 - 1] = {kTileLz, lz.out};
  bool ok = false;
  const auto out = Decode(BuildMap(2, tiles), 23, &ok);
  EXPECT_TRUE(ok);
  for (int32_t k = 0; k < kTileBytes; ++k) ASSERT_EQ(out[static_cast<size_t>(k)], k & 255);
  // The key of that tile: tile 3 within face 5.
  CubeMapFile map;
  ASSERT_EQ(map.OpenBytes(BuildMap(2, tiles)), 2);
  std::vector<uint8_t> byKey(kTileBytes);
  EXPECT_TRUE(map.DecodeTile((3 << 8) | 5, byKey.data()));
  EXPECT_EQ(byKey, out);
}

// Files that do not open, one per rule.
TEST(CubeMapFile, MalformedFilesDoNotOpen) {
  const auto good = BuildMap(1, FillTiles(1));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases;
  auto bad = good;
  bad[0] = 'X';
  cases.push_back({"wrong signature", bad});
  bad = good;
  bad[9] = 0;
  cases.push_back({"n of 0", bad});
  bad = BuildMap(9, FillTiles(9));
  cases.push_back({"n of 9", bad});
  bad = good;
  bad[8] = 0xFF;
  bad[9] = 0xFF;
  cases.push_back({"n of -1", bad});
  bad = good;
  bad.resize(12 + 36 - 1);
  cases.push_back({"short tables", bad});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)});
  cases.push_back({"empty", {}});
  auto tiles = FillTiles(1);
  tiles[1].bytes.assign(10, 0);
  bad = BuildMap(1, tiles);
  bad[12 + 4 * 2 + 3] = 1;  // tile 2's end below tile 1's
  cases.push_back({"decreasing end offsets", bad});
  bad = BuildMap(1, tiles);
  bad[12 + 4 * 5 + 3] += 1;  // the last end one byte past the file
  cases.push_back({"end past the file", bad});
  bad = good;
  bad[12 + 3] = 0;  // tile 0 ends before the data starts
  cases.push_back({"end before the data", bad});
  for (const auto& c : cases) {
    CubeMapFile map;
    EXPECT_EQ(map.OpenBytes(c.file), 0) << c.name;
    EXPECT_FALSE(map.IsOpen()) << c.name;
    GlobeRenderer renderer;
    EXPECT_EQ(renderer.OpenMapBytes(c.file), 2) << c.name;
    EXPECT_FALSE(renderer.IsReady()) << c.name;
  }
  CubeMapFile map;
  EXPECT_EQ(map.OpenBytes(good), 1);
}

// Broken tiles decode black; the others still decode.
TEST(CubeMapFile, BrokenTilesDecodeBlack) {
  std::vector<uint8_t> expected;
  auto rle = RunLengthTile(expected);
  auto tiles = FillTiles(1, -3);
  tiles[0] = {kTileRunLength, rle};                                               // longer than the largest size
  tiles[1] = {kTileRaw, std::vector<uint8_t>(65535, 1)};                          // raw, one byte short
  tiles[2] = {kTileRunLength, std::vector<uint8_t>(rle.begin(), rle.end() - 1)};  // short of input
  LzWriter lz;
  lz.Literal(1);
  lz.LongMatch(3, 2);  // distance beyond the one byte produced
  tiles[3] = {kTileLz, lz.out};
  const auto file = BuildMap(1, tiles, static_cast<int32_t>(rle.size()) - 1);
  CubeMapFile map;
  ASSERT_EQ(map.OpenBytes(file), 1);
  std::vector<uint8_t> out(kTileBytes);
  for (int32_t t = 0; t < 4; ++t) {
    EXPECT_FALSE(map.DecodeTileIndex(t, out.data())) << t;
    EXPECT_TRUE(AllEqual(out, kBrokenTexel)) << t;
  }
  EXPECT_TRUE(map.DecodeTileIndex(4, out.data()));
  EXPECT_TRUE(AllEqual(out, 2));
  EXPECT_FALSE(map.DecodeTile(5 | (1 << 8), out.data()));  // no tile 1 on a face of one tile
}

TEST(CubeMapFile, OpensFromAFileAndDecodesTheSame) {
  const auto bytes = PatternMap(1);
  const auto path = std::filesystem::temp_directory_path() / "globe_test_pattern.mpd";
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  CubeMapFile fromFile, fromBytes;
  ASSERT_EQ(fromFile.OpenFile(path), 1);
  ASSERT_EQ(fromBytes.OpenBytes(bytes), 1);
  std::vector<uint8_t> a(kTileBytes), b(kTileBytes);
  for (int32_t t = 0; t < 6; ++t) {
    ASSERT_TRUE(fromFile.DecodeTileIndex(t, a.data()));
    ASSERT_TRUE(fromBytes.DecodeTileIndex(t, b.data()));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[257], PatternTexel(t, 1, 1));
  }
  std::filesystem::remove(path);
}
