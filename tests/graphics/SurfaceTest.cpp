#include <gtest/gtest.h>

#include <cstring>

#include "Support.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"

namespace {

using testsupport::DisplayDepthScope;

struct Canvas {
  PixelSurface s;
  Canvas(int32_t w, int32_t h, PixelFormat f) {
    testsupport::EnsurePalettes();
    s.Allocate(w, h, f);
    s.Begin();
  }
  ~Canvas() { s.End(); }
  std::vector<uint8_t> Bytes() const {
    const PixelBuffer& b = s.Buffer();
    return {b.top, b.top + b.stride * b.height};
  }
};

TEST(Surface, EndWithoutBeginChangesNothing) {
  Surface plain;
  EXPECT_EQ(plain.End(), 0);
  EXPECT_EQ(plain.NestingCount(), 0);
  PixelSurface s;
  s.Allocate(4, 4, PixelFormat::kXrgb8888);
  EXPECT_EQ(s.End(), 0);
  EXPECT_FALSE(s.HasTarget());
  EXPECT_EQ(s.Begin(), 1);
  EXPECT_TRUE(s.HasTarget());
  EXPECT_EQ(s.End(), 0);
  EXPECT_FALSE(s.HasTarget());
  PixelSurface empty;
  EXPECT_EQ(empty.Begin(), 0);
  EXPECT_EQ(empty.NestingCount(), 0);
}

TEST(Surface, NestedBeginKeepsCache) {
  PixelSurface s;
  s.Allocate(8, 8, PixelFormat::kXrgb8888);
  s.Begin();
  s.Begin();
  s.SetPen(2, kWhite);
  s.SetBrush(kWhite);
  s.SetFont(4, 0, 12);
  ASSERT_NE(s.CachedFont(), nullptr);
  EXPECT_EQ(s.End(), 1);
  EXPECT_TRUE(s.HasCachedPen());
  EXPECT_TRUE(s.HasCachedBrush());
  EXPECT_NE(s.CachedFont(), nullptr);
  EXPECT_EQ(s.End(), 0);
  EXPECT_FALSE(s.HasCachedPen());
  EXPECT_FALSE(s.HasCachedBrush());
  EXPECT_EQ(s.CachedFont(), nullptr);
}

TEST(Surface, FontOutsideTwoToSixCachesNothing) {
  Canvas c(8, 8, PixelFormat::kXrgb8888);
  FontMetrics system, got;
  c.s.GetFontMetrics(system);
  for (int32_t number : {1, 7, 0, -3}) {
    c.s.SetFont(4, 0, 12);
    c.s.SetFont(number, 0, 12);
    EXPECT_EQ(c.s.CachedFont(), nullptr) << number;
    c.s.GetFontMetrics(got);
    EXPECT_EQ(got.ascent, system.ascent);
    EXPECT_EQ(got.maximumWidth, system.maximumWidth);
  }
  for (int32_t number : {2, 3, 4, 5, 6}) {
    c.s.SetFont(number, 0, 12);
    EXPECT_NE(c.s.CachedFont(), nullptr) << number;
  }
}

TEST(Surface, DrawTextRestoresOnlyTextColor) {
  Canvas c(40, 20, PixelFormat::kXrgb8888);
  RgbColor before = RgbColor::From8(1, 2, 3);
  c.s.SetTextColor(before);
  EXPECT_FALSE(c.s.IsBackgroundTransparent());
  c.s.DrawString(2, 15, "Hi", kWhite);
  EXPECT_EQ(c.s.GetTextColor(), before);
  EXPECT_TRUE(c.s.IsBackgroundTransparent());
  EXPECT_TRUE(c.s.IsBaselineAligned());
}

TEST(Surface, ColourUsesHighBytes) {
  Canvas c(2, 1, PixelFormat::kXrgb8888);
  c.s.FillRect({0, 0, 2, 1}, RgbColor{0x12FF, 0x3400, 0x56AB});
  EXPECT_EQ(c.s.GetPixel(0, 0), 0x123456u);
  Canvas c16(1, 1, PixelFormat::kRgb565);
  c16.s.FillRect({0, 0, 1, 1}, RgbColor::From8(0xFF, 0x80, 0x08));
  EXPECT_EQ(c16.s.GetPixel(0, 0), (0x1Fu << 11) | (0x20u << 5) | 0x01u);
  Canvas c15(1, 1, PixelFormat::kRgb555);
  c15.s.FillRect({0, 0, 1, 1}, RgbColor::From8(0xFF, 0x80, 0x08));
  EXPECT_EQ(c15.s.GetPixel(0, 0), (0x1Fu << 10) | (0x10u << 5) | 0x01u);
  Canvas c8(1, 1, PixelFormat::kIndexed8);
  c8.s.FillRect({0, 0, 1, 1}, RgbColor{0xCCFF, 0x3311, 0x0000});
  EXPECT_EQ(c8.s.GetPixel(0, 0), 37u);  // CC3300
}

// Fills and copies with bad rectangles draw nothing outside the target (ASan watches the memory).
TEST(Surface, EverythingClippedToTarget) {
  for (PixelFormat f : {PixelFormat::kIndexed8, PixelFormat::kRgb555, PixelFormat::kRgb565, PixelFormat::kXrgb8888}) {
    Canvas c(16, 12, f);
    const Rect wild[] = {
        {-100, -100, 1000, 1000}, {10, 10, 2, 2}, {INT32_MIN, 0, INT32_MAX, 5}, {15, 11, 99, 99}, {-5, -5, 1, 1}};
    for (const Rect& r : wild) {
      c.s.FillRect(r, kWhite);
      c.s.FrameRect(r, kWhite);
      c.s.FillEllipse(r, kWhite);
    }
    c.s.SetPen(5, kWhite);
    c.s.MoveTo(-1000000, -5);
    c.s.LineTo(1000000, 20);
    c.s.MoveTo(INT32_MIN / 2, 0);
    c.s.LineTo(INT32_MAX / 2, 0);
    const Point tri[] = {{-50, -50}, {200, 6}, {-50, 60}};
    c.s.DrawPolygon(tri, 3);
    Canvas other(8, 8, f);
    const int32_t copies[][6] = {{-4, -4, 30, 30, 0, 0},
                                 {5, 5, 20, 20, -10, -10},
                                 {0, 0, -5, 5, 0, 0},
                                 {7, 7, INT32_MAX, INT32_MAX, 0, 0},
                                 {0, 0, 16, 12, 6, 6}};
    for (const auto& k : copies) {
      c.s.CopyTo(other.s, k[0], k[1], k[2], k[3], k[4], k[5]);
      other.s.CopyTo(c.s, k[0], k[1], k[2], k[3], k[4], k[5]);
    }
    c.s.CopyTo(c.s, 3, 2, 10, 10, 0, 0);  // overlapping copy within one surface
  }
}

TEST(Surface, OriginShiftsAndClips) {
  Canvas c(20, 20, PixelFormat::kXrgb8888);
  c.s.SetOrigin({5, 5, 10, 10});
  c.s.FillRect({-100, -100, 100, 100}, kWhite);
  c.s.ResetOrigin();
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(c.s.GetPixel(x, y) != 0, x >= 5 && x < 10 && y >= 5 && y < 10);
  c.s.SetOrigin({5, 5, 10, 10});
  c.s.FillRect({0, 0, 1, 1}, RgbColor::From8(1, 1, 1));  // logical 0,0 is device 5,5
  EXPECT_EQ(c.s.GetPixel(5, 5), 0x010101u);
  // A huge circle that only grazes the target still draws its part.
  c.s.ResetOrigin();
  c.s.FillEllipse({-400000, 10, 400010, 800020}, kWhite);
  EXPECT_EQ(c.s.GetPixel(0, 19), 0xFFFFFFu);
  EXPECT_EQ(c.s.GetPixel(0, 0), 0u);
}

TEST(Surface, ClipRegionInDeviceCoordinates) {
  Canvas c(20, 10, PixelFormat::kXrgb8888);
  Region holes(Rect{0, 0, 20, 10});
  Region cut(Rect{5, 2, 15, 8});
  holes.Combine(holes, cut, kRgnDiff);
  c.s.SetClipRegion(&holes);
  c.s.FillRect({0, 0, 20, 10}, kWhite);
  EXPECT_EQ(c.s.GetPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(c.s.GetPixel(7, 4), 0u);
  c.s.SetClipRegion(nullptr);
  c.s.FillRect({0, 0, 20, 10}, kBlack);
  EXPECT_EQ(c.s.GetPixel(7, 4), 0u);
  // The window layer's visible region holds whatever the clip says.
  Region visible(Rect{0, 0, 10, 10});
  c.s.SetVisibleRegion(&visible);
  c.s.FillRect({0, 0, 20, 10}, kWhite);
  EXPECT_EQ(c.s.GetPixel(9, 0), 0xFFFFFFu);
  EXPECT_EQ(c.s.GetPixel(10, 0), 0u);
}

TEST(Surface, XorTwiceRestores) {
  for (PixelFormat f : {PixelFormat::kIndexed8, PixelFormat::kRgb565, PixelFormat::kXrgb8888}) {
    Canvas c(40, 30, f);
    for (int32_t i = 0; i < 10; ++i)
      c.s.FillRect({i * 4, 0, i * 4 + 4, 30}, RgbColor::From8(uint8_t(i * 25), 80, uint8_t(200 - i * 9)));
    std::vector<uint8_t> before = c.Bytes();
    c.s.SetDrawMode(kR2XorPen);
    c.s.SetPen(3, RgbColor::From8(0x33, 0x66, 0x99));
    c.s.SetBrush(RgbColor::From8(0xCC, 0x33, 0x00));
    const Point poly[] = {{3, 3}, {35, 5}, {20, 27}, {1, 20}};
    for (int pass = 0; pass < 2; ++pass) {
      c.s.MoveTo(0, 0);
      c.s.LineTo(39, 29);
      c.s.DrawPolygon(poly, 4);
      c.s.FillEllipse({5, 5, 30, 22}, RgbColor::From8(0xFF, 0xFF, 0));
      Region r = Region::FromEllipse({2, 2, 20, 20});
      c.s.FillRegion(r);
      if (pass == 0) {
        EXPECT_NE(c.Bytes(), before);
      }
    }
    EXPECT_EQ(c.Bytes(), before) << int(f);
  }
}

TEST(Surface, EightBitMixes) {
  Canvas c(2, 1, PixelFormat::kIndexed8);
  c.s.FillRect({0, 0, 2, 1}, RgbColor::From8(0xCC, 0x33, 0x00));  // entry 37
  c.s.SetDrawMode(kR2XorPen);
  c.s.SetPen(1, RgbColor::From8(0x00, 0x00, 0x80));  // entry 4
  c.s.MoveTo(0, 0);
  c.s.LineTo(1, 0);
  EXPECT_EQ(c.s.GetPixel(0, 0), 37u ^ 4u);  // on indices
  c.s.SetDrawMode(kR2MergePen);
  c.s.MoveTo(1, 0);
  c.s.LineTo(2, 0);
  // In RGB: CC3300 | 000080 = CC3380, matched back.
  EXPECT_EQ(c.s.GetPixel(1, 0), ScreenPalette.NearestIndex(0xCC, 0x33, 0x80));
  c.s.SetDrawMode(kR2NotXorPen);
  c.s.MoveTo(0, 0);
  c.s.LineTo(1, 0);
  EXPECT_EQ(c.s.GetPixel(0, 0), 0xFFu & ~((37u ^ 4u) ^ 4u));
  EXPECT_EQ(c.s.SetDrawMode(99), kR2NotXorPen);
  EXPECT_EQ(c.s.GetDrawMode(), kR2NotXorPen);
}

TEST(Surface, FillRectIgnoresMixButRegionsUseIt) {
  Canvas c(4, 1, PixelFormat::kXrgb8888);
  c.s.FillRect({0, 0, 4, 1}, RgbColor::From8(0x10, 0x20, 0x30));
  c.s.SetDrawMode(kR2XorPen);
  c.s.FillRect({0, 0, 1, 1}, RgbColor::From8(0x01, 0x01, 0x01));
  EXPECT_EQ(c.s.GetPixel(0, 0), 0x010101u);
  c.s.SetBrush(RgbColor::From8(0x01, 0x01, 0x01));
  c.s.FillRegion(Region(Rect{1, 0, 2, 1}));
  EXPECT_EQ(c.s.GetPixel(1, 0), 0x112131u);
  c.s.FrameRegion(Region(Rect{2, 0, 3, 1}), RgbColor::From8(0x05, 0x05, 0x05));  // copy-pen, then restored
  EXPECT_EQ(c.s.GetPixel(2, 0), 0x050505u);
  EXPECT_EQ(c.s.GetDrawMode(), kR2XorPen);
}

TEST(Surface, LinesLeaveOutTheLastPixel) {
  Canvas c(10, 10, PixelFormat::kXrgb8888);
  c.s.SetPen(1, kWhite);
  c.s.MoveTo(1, 1);
  c.s.LineTo(6, 1);
  Point p;
  c.s.GetPenPosition(p);
  EXPECT_EQ(p, (Point{6, 1}));
  EXPECT_EQ(c.s.GetPixel(5, 1), 0xFFFFFFu);
  EXPECT_EQ(c.s.GetPixel(6, 1), 0u);
  c.s.MoveTo(8, 8);
  c.s.LineTo(3, 3);
  EXPECT_EQ(c.s.GetPixel(8, 8), 0xFFFFFFu);
  EXPECT_EQ(c.s.GetPixel(3, 3), 0u);
  EXPECT_EQ(c.s.GetPixel(4, 4), 0xFFFFFFu);
}

TEST(Surface, CopyBetweenFormats) {
  testsupport::EnsurePalettes();
  DibSurface globe(8);
  ASSERT_EQ(globe.Create(4, 2), 1);
  globe.SetPalette(&GlobePalette);
  globe.Begin();
  globe.FillRect({0, 0, 4, 2}, RgbColor::From8(0xF0, 0, 0));
  EXPECT_EQ(globe.GetPixel(0, 0), 215u);
  Canvas rgb(4, 2, PixelFormat::kXrgb8888);
  globe.CopyTo(rgb.s, 0, 0, 4, 2, 0, 0);
  EXPECT_EQ(rgb.s.GetPixel(3, 1), 0xF00000u);
  Canvas idx(4, 2, PixelFormat::kIndexed8);
  globe.CopyTo(idx.s, 0, 0, 4, 2, 0, 0);
  EXPECT_EQ(idx.s.GetPixel(0, 0), ScreenPalette.NearestIndex(0xF0, 0, 0));
  globe.End();
}

TEST(Surface, TransitionHandOff) {
  Canvas a(10, 10, PixelFormat::kXrgb8888), b(10, 10, PixelFormat::kXrgb8888);
  a.s.FillRect({0, 0, 10, 10}, kWhite);
  EXPECT_EQ(a.s.TransitionTo(b.s, 2, 3, 4, 5, 99, 99, 7, 500), 1);  // default: plain copy
  EXPECT_EQ(b.s.GetPixel(2, 3), 0xFFFFFFu);
  EXPECT_EQ(b.s.GetPixel(6, 3), 0u);
  static int32_t seen[6];
  SetTransitionRoutine([](Surface&, Surface&, int32_t x, int32_t y, int32_t w, int32_t h, int32_t e, int32_t l) {
    const int32_t v[6] = {x, y, w, h, e, l};
    std::memcpy(seen, v, sizeof v);
  });
  a.s.TransitionTo(b.s, 1, 2, 3, 4, 0, 0, 13, 250);
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[3], 4);
  EXPECT_EQ(seen[4], 13);
  EXPECT_EQ(seen[5], 250);
  SetTransitionRoutine(nullptr);
  PixelSurface unbegun;
  EXPECT_EQ(a.s.TransitionTo(unbegun, 0, 0, 1, 1, 0, 0, 1, 1), 0);
  EXPECT_EQ(a.s.CopyTo(unbegun, 0, 0, 1, 1, 0, 0), 0);
}

TEST(Surface, FrameToXrgb) {
  Canvas c(3, 1, PixelFormat::kIndexed8);
  c.s.FillRect({1, 0, 2, 1}, kWhite);
  std::vector<uint32_t> frame = ToXrgbFrame(c.s.Buffer());
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(frame[0], 0u);
  EXPECT_EQ(frame[1], 0xFFFFFFu);
  std::vector<uint32_t> big(16, 0xABCDEF);
  PixelBuffer out{reinterpret_cast<uint8_t*>(big.data()), 4, 4, 16, PixelFormat::kXrgb8888};
  EXPECT_TRUE(ConvertToXrgb8888(c.s.Buffer(), {0, 0, 3, 1}, out, 2, 3));
  EXPECT_EQ(big[14], 0u);
  EXPECT_EQ(big[15], 0xFFFFFFu);  // clipped at the right edge
  EXPECT_EQ(big[13], 0xABCDEFu);
}

}  // namespace

namespace {

TEST(Surface, PaletteTakesEffectAtOutermostBegin) {
  testsupport::EnsurePalettes();
  PixelSurface s;
  s.Allocate(1, 1, PixelFormat::kIndexed8);
  s.Begin();
  s.SetPalette(&GlobePalette);
  EXPECT_EQ(&s.EffectivePalette(), &ScreenPalette);  // still the one selected at Begin
  s.End();
  s.Begin();
  EXPECT_EQ(&s.EffectivePalette(), &GlobePalette);
  s.FillRect({0, 0, 1, 1}, kBlack);
  EXPECT_EQ(s.GetPixel(0, 0), 255u);
  s.End();
}

}  // namespace
