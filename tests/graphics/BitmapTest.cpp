/*
 * Checks off-screen surfaces and one-bit masks by drawing into them and reading back pixels, raw
 * bytes and descriptions. Where a result depends on the display depth, a scope object sets that
 * depth before the surface is constructed. Drawing mostly runs between a Begin and its End, and
 * the nesting count shows whether the pairs balance. Masks are captured from one bitmap and then
 * steer a copy into another.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "graphics/Bitmap.h"

namespace {

using testsupport::DisplayDepthScope;

TEST(OffscreenBitmap, CreateInDisplayFormat) {
  for (int32_t depth : {32, 8}) {
    DisplayDepthScope scope(depth);
    OffscreenBitmap b;
    // Begin reports 0 while there are no pixels. The two refused sizes that follow must leave the
    // object usable, because the same bitmap is then created for real.
    EXPECT_EQ(b.Begin(), 0);
    EXPECT_EQ(b.Create(0, 5), 0);
    EXPECT_EQ(b.Create(5, -1), 0);
    ASSERT_EQ(b.Create(7, 5), 1);
    EXPECT_EQ(b.GetPalette(), &ScreenPalette);
    EXPECT_EQ(b.GetBounds(), (Rect{0, 0, 7, 5}));
    EXPECT_EQ(DepthOf(b.Buffer().format), depth);
    ASSERT_EQ(b.Begin(), 1);
    b.FillColor(RgbColor::From8(0xFF, 0, 0));
    // Pixel (6, 4) is the last one of the 7 by 5 bitmap, so the fill has to reach the far corner.
    // At depth 8 the value read is a palette index, at 32 it is the packed colour.
    EXPECT_EQ(b.GetPixel(6, 4), depth == 8 ? 249u : 0xFF0000u);
    b.End();
  }
}

TEST(OffscreenBitmap, RecreateWhileBegun) {
  OffscreenBitmap b;
  b.Create(4, 4);
  b.Begin();
  b.Begin();
  ASSERT_EQ(b.Create(10, 3), 1);  // one level ended, the outer one goes on with the new pixels
  EXPECT_EQ(b.NestingCount(), 1);
  b.FillColor(kWhite);
  // Pixel (9, 2) lies outside the old 4 by 4 area, so this holds only if drawing moved to the new
  // pixels. The single End below matches the one level left.
  EXPECT_EQ(b.GetPixel(9, 2), 0xFFFFFFu);
  b.End();
}

TEST(BitMask, LayoutAndBounds) {
  auto m = BitMask::Create(17, 3, 4, 5);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->RowBytes(), 4);  // (17 + 7) / 8 + 1 = 4, already even
  // An odd byte count is rounded down to even: 16 pixels give (16 + 7) / 8 + 1 = 3, so 2, while 1
  // pixel gives 2 directly.
  EXPECT_EQ(BitMask::RowBytesFor(16), 2);
  EXPECT_EQ(BitMask::RowBytesFor(1), 2);
  EXPECT_EQ(m->Size(), 24u + 3 * 4);
  EXPECT_EQ(m->X(), 4);
  EXPECT_EQ(m->Y(), 5);
  m->SetOpaque(0, 1, true);
  // The leftmost pixel of a row is the high bit of its first byte.
  EXPECT_EQ(m->Row(1)[0], 0x80);
  EXPECT_EQ(BitMask::Create(0, 3, 0, 0), nullptr);
  auto copy = BitMask::FromBlock(m->Data(), m->Size());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsOpaque(0, 1));
  // A block one byte shorter than its rows need is refused.
  EXPECT_EQ(BitMask::FromBlock(m->Data(), m->Size() - 1), nullptr);
}

TEST(OffscreenBitmap, CaptureAndMaskedCopy) {
  for (int32_t depth : {32, 8}) {
    DisplayDepthScope scope(depth);
    const RgbColor key = RgbColor::From8(0xFF, 0, 0xFF);
    OffscreenBitmap picture, target;
    picture.Create(8, 6);
    target.Create(8, 6);
    picture.Begin();
    target.Begin();
    picture.FillColor(key);
    target.FillColor(RgbColor::From8(0, 0x66, 0));
    // All key colour: no bit set, and the masked copy leaves the target as it was.
    auto none = picture.CaptureMask(0, 0, 8, 6, key);
    // A mask without opaque pixels is still an object. It must not be confused with a null mask,
    // which copies everything.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->AnyOpaque());
    picture.MaskedCopyTo(target, none.get(), 0, 0, 8, 6, 0, 0);
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(target.GetPixel(x, y), target.MapColor(RgbColor::From8(0, 0x66, 0)));
    // A blue square inside the key colour comes through, the rest stays.
    picture.FillRect({2, 1, 5, 4}, RgbColor::From8(0, 0, 0xFF));
    // The mask starts at picture column 1, so picture pixel (2, 1), the corner of the blue square,
    // is mask pixel (1, 1). The copy must apply that offset; columns 0 and 7 lie outside the mask
    // and stay green.
    auto mask = picture.CaptureMask(1, 0, 6, 6, key);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->X(), 1);
    EXPECT_TRUE(mask->IsOpaque(1, 1));
    EXPECT_FALSE(mask->IsOpaque(0, 1));
    picture.MaskedCopyTo(target, mask.get(), 0, 0, 8, 6, 0, 0);
    const uint32_t blue = target.MapColor(RgbColor::From8(0, 0, 0xFF));
    const uint32_t green = target.MapColor(RgbColor::From8(0, 0x66, 0));
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 8; ++x)
        ASSERT_EQ(target.GetPixel(x, y), (x >= 2 && x < 5 && y >= 1 && y < 4) ? blue : green) << x << "," << y;
    // Without a mask it is a plain copy.
    picture.MaskedCopyTo(target, nullptr, 0, 0, 8, 6, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), target.MapColor(key));
    picture.End();
    target.End();
    EXPECT_NE(picture.CaptureMask(0, 0, 2, 2, key), nullptr);  // begins and ends by itself
    EXPECT_EQ(picture.NestingCount(), 0);
  }
}

TEST(DibSurface, DepthChoice) {
  struct Case {
    int32_t display, requested, made;
  };
  // Request 0 takes the display's depth, but 32 becomes 16. A request for 16 on a 15-bit display
  // gives 15, while 8 and 15 are kept on a 32-bit display.
  const Case cases[] = {{32, 0, 16},  {16, 0, 16}, {15, 0, 15},  {8, 0, 8},   {15, 16, 15},
                        {16, 16, 16}, {32, 8, 8},  {32, 15, 15}, {32, 32, 16}};
  for (const Case& c : cases) {
    DisplayDepthScope scope(c.display);
    DibSurface d(c.requested);
    ASSERT_EQ(d.Create(3, 2), 1) << c.display << "/" << c.requested;
    PixelBufferInfo info;
    ASSERT_EQ(d.Describe(info), 1);
    EXPECT_EQ(info.depth, c.made) << c.display << "/" << c.requested;
  }
  DibSurface none(16);
  PixelBufferInfo info;
  EXPECT_EQ(none.Describe(info), 0);
}

TEST(DibSurface, DescribeBottomUp) {
  testsupport::EnsurePalettes();
  DibSurface d(16);
  ASSERT_EQ(d.Create(3, 4), 1);
  d.SetPalette(&ScreenPalette);
  PixelBufferInfo info;
  // The description is taken before drawing, and its pixel pointer is read afterwards, so it has
  // to refer to the surface's live memory.
  d.Describe(info);
  EXPECT_EQ(info.width, 3);
  EXPECT_EQ(info.height, 4);
  EXPECT_EQ(info.stride, 8);  // 6 bytes padded to 4
  EXPECT_EQ(info.bottomUp, 1);
  EXPECT_EQ(info.palette, ScreenPalette.EntriesPointer());
  d.Begin();
  d.FillRect({0, 0, 1, 1}, kWhite);  // top-left pixel: first pixel of the last row in memory
  d.End();
  EXPECT_EQ(info.pixels[3 * 8], 0xFF);
  EXPECT_EQ(info.pixels[3 * 8 + 1], 0xFF);
  // Memory starts with the bottom row, which the one-pixel fill at the top left did not touch.
  EXPECT_EQ(info.pixels[0], 0);
}

TEST(DibSurface, ClearByColourZero) {
  testsupport::EnsurePalettes();
  DibSurface globe(8), screen(8);
  globe.Create(5, 3);
  screen.Create(5, 3);
  globe.SetPalette(&GlobePalette);
  screen.SetPalette(&ScreenPalette);
  globe.Clear();
  screen.Clear();
  PixelBufferInfo gi, si;
  globe.Describe(gi);
  screen.Describe(si);
  // The palette decides the byte that Clear writes: 0xFF with the globe palette, 0 with the screen
  // palette. Looping over stride times height includes the padding after the 5 pixels of each row.
  for (int32_t i = 0; i < gi.stride * gi.height; ++i) ASSERT_EQ(gi.pixels[i], 0xFF);
  for (int32_t i = 0; i < si.stride * si.height; ++i) ASSERT_EQ(si.pixels[i], 0);
  EXPECT_EQ(globe.NestingCount(), 0);
  // No palette: an all-black table.
  DibSurface bare(8);
  bare.Create(2, 2);
  EXPECT_EQ(bare.ColorTable().Xrgb(255), 0u);
}

}  // namespace
