#include <gtest/gtest.h>

#include <random>

#include "Support.h"
#include "graphics/Palette.h"

namespace {

uint32_t Hex(const ColorPalette& p, int i) { return p.Xrgb(i); }

TEST(Palette, NewPaletteIsBlackWithWhiteLast) {
  ColorPalette p;
  for (int i = 0; i < 255; ++i) EXPECT_EQ(p.Entry(i), kBlack) << i;
  EXPECT_EQ(p.Entry(255), kWhite);
}

TEST(Palette, SetEntriesBounds) {
  const RgbColor red[2] = {RgbColor::From8(255, 0, 0), RgbColor::From8(255, 0, 0)};
  struct Case {
    int32_t count, first;
    bool changesLast;
  };
  const Case cases[] = {{1, 256, false}, {2, 255, false}, {1, 255, true}, {-1, 0, false}, {1, -1, false}};
  for (const Case& c : cases) {
    ColorPalette p;
    p.SetEntries(c.count, c.first, red);
    EXPECT_EQ(p.Entry(255) == red[0], c.changesLast) << c.count << "," << c.first;
    for (int i = 0; i < 255; ++i) EXPECT_EQ(p.Entry(i), kBlack);
    RgbColor out[2] = {kWhite, kWhite};
    p.GetEntries(c.count, c.first, out);
    EXPECT_EQ(out[0] == (c.changesLast ? red[0] : kWhite), true);
  }
}

TEST(Palette, ScreenPaletteRows) {
  testsupport::EnsurePalettes();
  // A row from each part of the table, and the static colours at both ends.
  const std::pair<int, uint32_t> samples[] = {
      {0, 0x000000},   {7, 0xC0C0C0},   {9, 0xA6CAF0},   {10, 0x040404},  {18, 0x555555},  {22, 0x818181},
      {29, 0x330000},  {57, 0x66FF00},  {127, 0xFF00CC}, {128, 0xCC00FF}, {151, 0x66CC66}, {157, 0x66CC99},
      {192, 0x66FF99}, {227, 0xFF6666}, {233, 0xC1C1C1}, {245, 0xF8F8F8}, {246, 0xFFFBF0}, {247, 0xA0A0A4},
      {248, 0x808080}, {249, 0xFF0000}, {252, 0x0000FF}, {255, 0xFFFFFF}};
  for (auto [i, rgb] : samples) EXPECT_EQ(Hex(ScreenPalette, i), rgb) << i;
  // Every component repeats its byte.
  for (int i = 0; i < 256; ++i) {
    RgbColor c = ScreenPalette.Entry(i);
    EXPECT_EQ(c.red, c.R8() * 257);
    EXPECT_EQ(c.blue, c.B8() * 257);
  }
}

TEST(Palette, CubeMap) {
  testsupport::EnsurePalettes();
  const uint8_t* map = ScreenPalette.CubeMap();
  static const uint8_t levels[6] = {0, 0x33, 0x66, 0x99, 0xCC, 0xFF};
  int own = 0;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        uint32_t want = (uint32_t{levels[r]} << 16) | (uint32_t{levels[g]} << 8) | levels[b];
        if (Hex(ScreenPalette, map[b * 36 + g * 6 + r]) == want) ++own;
      }
  EXPECT_EQ(own, 212);
  EXPECT_EQ(map[0 * 36 + 5 * 6 + 1], 250);  // 33FF00
  EXPECT_EQ(map[1 * 36 + 5 * 6 + 0], 250);  // 00FF33
  EXPECT_EQ(map[5 * 36 + 0 * 6 + 1], 252);  // 3300FF
  EXPECT_EQ(map[5 * 36 + 1 * 6 + 0], 252);  // 0033FF
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(ScreenPalette.EntriesPointer()) + 1536, map);
}

TEST(Palette, GlobePaletteRule) {
  testsupport::EnsurePalettes();
  EXPECT_EQ(Hex(GlobePalette, 0), 0xFFFFFFu);
  EXPECT_EQ(Hex(GlobePalette, 1), 0xFFFFD2u);
  EXPECT_EQ(Hex(GlobePalette, 6), 0xFFD2FFu);
  EXPECT_EQ(Hex(GlobePalette, 36), 0xD2FFFFu);
  EXPECT_EQ(Hex(GlobePalette, 214), 0x00004Bu);
  EXPECT_EQ(Hex(GlobePalette, 215), 0xF00000u);
  EXPECT_EQ(Hex(GlobePalette, 224), 0x2D0000u);
  EXPECT_EQ(Hex(GlobePalette, 225), 0x00F000u);
  EXPECT_EQ(Hex(GlobePalette, 240), 0x000087u);
  EXPECT_EQ(Hex(GlobePalette, 247), 0xC3C3C3u);
  EXPECT_EQ(Hex(GlobePalette, 255), 0x000000u);
  for (int i = 0; i < 255; ++i) EXPECT_NE(Hex(GlobePalette, i), 0u) << i;
}

// The table-driven search must agree with the plain rule everywhere.
TEST(Palette, NearestMatchesBruteForce) {
  testsupport::EnsurePalettes();
  auto brute = [](const ColorPalette& p, uint32_t c) {
    int best = 1 << 30, index = 0;
    for (int i = 0; i < 256; ++i) {
      int dr = int((c >> 16) & 255) - int((p.Xrgb(i) >> 16) & 255);
      int dg = int((c >> 8) & 255) - int((p.Xrgb(i) >> 8) & 255);
      int db = int(c & 255) - int(p.Xrgb(i) & 255);
      int d = dr * dr + dg * dg + db * db;
      if (d < best) best = d, index = i;
    }
    return index;
  };
  std::mt19937 rng(7);
  for (const ColorPalette* p : {&ScreenPalette, &GlobePalette}) {
    for (int k = 0; k < 20000; ++k) {
      uint32_t c = rng() & 0xFFFFFF;
      ASSERT_EQ(p->NearestIndex(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)), brute(*p, c)) << std::hex << c;
    }
  }
}

TEST(Palette, NearestTiesGoToLowerIndex) {
  ColorPalette p;
  RgbColor grey = RgbColor::From8(100, 100, 100);
  p.SetEntries(1, 7, &grey);
  p.SetEntries(1, 3, &grey);
  EXPECT_EQ(p.NearestIndex(RgbColor::From8(101, 100, 100)), 3);
  // Equidistant between entries 3 (100) and 9 (102).
  RgbColor lighter = RgbColor::From8(102, 100, 100);
  p.SetEntries(1, 9, &lighter);
  EXPECT_EQ(p.NearestIndex(RgbColor::From8(101, 100, 100)), 3);
}

TEST(Palette, DisplayDepth) {
  EXPECT_EQ(ProbeDisplayDepth(), 32);
  {
    testsupport::DisplayDepthScope depth(8);
    EXPECT_EQ(ProbeDisplayDepth(), 8);
    EXPECT_EQ(DisplayPixelFormat(), PixelFormat::kIndexed8);
    SetDisplayDepth(24);  // not a depth of the emulated display: ignored
    EXPECT_EQ(ProbeDisplayDepth(), 8);
  }
  EXPECT_EQ(ProbeDisplayDepth(), 32);
  EXPECT_EQ(DisplayPixelFormat(), PixelFormat::kXrgb8888);
  EXPECT_FALSE(DisplayIs15Bit());
}

}  // namespace
