#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/globe/GlobeRenderer.h"
#include "globe/GlobeTestMaps.h"

using namespace globe;
using namespace globe_test;

namespace {

constexpr uint8_t kSentinel = 250;

// A rotation from three angles, as the sky view hands its discs.
void Rotation(double a, double b, double c, double* m) {
  GlobeRenderer r;
  r.SetView(a, b, c, 100);
  std::memcpy(m, r.Matrix(), 9 * sizeof(double));
}

struct Raster {
  // The raster sits inside a guard band that must stay untouched.
  static constexpr int32_t kGuard = 4096;
  std::vector<uint8_t> bytes;
  PixelBufferInfo info;
  Raster(int32_t w, int32_t h, int32_t stride, int32_t depth, bool bottomUp) {
    const size_t size = static_cast<size_t>(stride) * h * (depth / 8);
    bytes.assign(size + 2 * kGuard, kSentinel);
    info.width = w;
    info.height = h;
    info.stride = stride;
    info.depth = depth;
    info.bottomUp = bottomUp;
    info.pixels = bytes.data() + kGuard;
  }
  bool GuardsIntact() const {
    for (int32_t k = 0; k < kGuard; ++k)
      if (bytes[static_cast<size_t>(k)] != kSentinel || bytes[bytes.size() - 1 - k] != kSentinel) return false;
    return true;
  }
  uint8_t At8(int32_t x, int32_t row) const { return info.pixels[static_cast<size_t>(row) * info.stride + x]; }
  uint16_t At16(int32_t x, int32_t row) const {
    uint16_t v;
    std::memcpy(&v, info.pixels + (static_cast<size_t>(row) * info.stride + x) * 2, 2);
    return v;
  }
};

}  // namespace

TEST(CircleTable, RangesEqualTheIncrementalTable) {
  for (int32_t n = 1; n < 2000; n += (n < 300 ? 1 : 7)) {
    std::vector<int32_t> full(static_cast<size_t>(n) + 1, -1), part(static_cast<size_t>(n) + 1, -2);
    CircleTable(n, full.data());
    CircleTableRange(n, 0, n, part.data());
    ASSERT_EQ(full, part) << n;
    for (int32_t from : {0, n / 3, n / 2, n}) {
      std::vector<int32_t> piece(static_cast<size_t>(n - from + 1));
      CircleTableRange(n, from, n, piece.data());
      for (int32_t x = from; x <= n; ++x) ASSERT_EQ(piece[static_cast<size_t>(x - from)], full[static_cast<size_t>(x)]);
    }
  }
  // Large radii keep the table's shape.
  std::vector<int32_t> t(3);
  CircleTableRange(65534, 0, 2, t.data());
  EXPECT_EQ(t[0], 65534);
}

TEST(GlobeDisc, CentredOutsideTheRasterWritesOnlyInsideIt) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(1)), 0);
  double m[9];
  Rotation(0.4, 1.1, 0.2, m);
  for (auto [cx, cy, radius] :
       {std::tuple{-50, 30, 100}, {130, -40, 90}, {60, 100, 70}, {-3000, -3000, 6000}, std::tuple{40, 30, 65535}}) {
    Raster raster(100, 60, 104, 8, false);
    EXPECT_EQ(r.RenderDisc(cx, cy, radius, m, raster.info, "", nullptr), 0);
    EXPECT_TRUE(raster.GuardsIntact());
    int32_t written = 0;
    for (int32_t y = 0; y < 60; ++y) {
      for (int32_t x = 0; x < 104; ++x) {
        const uint8_t v = raster.At8(x, y);
        if (x >= 100) {
          ASSERT_EQ(v, kSentinel);
          continue;
        }
        // Inside the disc (a pixel's margin at the outline) it is drawn, outside it is not.
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
        if (v != kSentinel) {
          ++written;
          ASSERT_LT(d, radius + 1.0) << x << "," << y;
          ASSERT_LT(v, 240);
        } else {
          ASSERT_GT(d, radius - 2.0) << x << "," << y;
        }
      }
    }
    EXPECT_GT(written, 0) << cx << "," << cy << " " << radius;
  }
}

TEST(GlobeDisc, RadiusFourDrawsNothingFiveDraws) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(1)), 0);
  double m[9];
  Rotation(0, 0, 0, m);
  Raster four(20, 20, 20, 8, false), five(20, 20, 20, 8, false), huge(20, 20, 20, 8, false);
  r.RenderDisc(10, 10, 4, m, four.info, "", nullptr);
  r.RenderDisc(10, 10, 5, m, five.info, "", nullptr);
  r.RenderDisc(10, 10, 65536, m, huge.info, "", nullptr);
  EXPECT_EQ(four.bytes, std::vector<uint8_t>(four.bytes.size(), kSentinel));
  EXPECT_EQ(huge.bytes, std::vector<uint8_t>(huge.bytes.size(), kSentinel));
  EXPECT_NE(five.bytes, std::vector<uint8_t>(five.bytes.size(), kSentinel));
  Raster deep(20, 20, 20, 32, false);
  r.RenderDisc(10, 10, 8, m, deep.info, "", nullptr);
  EXPECT_TRUE(deep.GuardsIntact());
  EXPECT_EQ(deep.bytes, std::vector<uint8_t>(deep.bytes.size(), kSentinel));
}

TEST(GlobeDisc, SixteenBitsWriteTheTableEntryWithTheStrideInPixels) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(2)), 0);
  double m[9];
  Rotation(1.0, 0.7, -0.3, m);
  uint16_t table[256];
  for (int32_t k = 0; k < 256; ++k) table[k] = static_cast<uint16_t>(k * 251 + 17);
  Raster eight(70, 50, 72, 8, true), sixteen(70, 50, 76, 16, true);
  r.RenderDisc(30, 26, 40, m, eight.info, "", nullptr);
  r.RenderDisc(30, 26, 40, m, sixteen.info, "", table);
  EXPECT_TRUE(sixteen.GuardsIntact());
  int32_t drawn = 0;
  for (int32_t y = 0; y < 50; ++y) {
    for (int32_t x = 0; x < 76; ++x) {
      const uint16_t v = sixteen.At16(x, y);
      if (x >= 70 || eight.At8(x, y) == kSentinel) {
        ASSERT_EQ(v, kSentinel * 257) << x << "," << y;
      } else {
        ASSERT_EQ(v, table[eight.At8(x, y)]) << x << "," << y;
        ++drawn;
      }
    }
  }
  EXPECT_GT(drawn, 3000);
}

TEST(GlobeDisc, BottomUpRowsShowTheSamePicture) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(1)), 0);
  double m[9];
  Rotation(2.0, 2.2, 0.9, m);
  Raster down(64, 48, 64, 8, false), up(64, 48, 64, 8, true);
  r.RenderDisc(20, 30, 25, m, down.info, "", nullptr);
  r.RenderDisc(20, 30, 25, m, up.info, "", nullptr);
  // Bottom-up, the centre row counts from the other end: the picture lies one row lower.
  for (int32_t y = 0; y + 1 < 48; ++y)
    for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(down.At8(x, y), up.At8(x, 47 - (y + 1))) << x << "," << y;
}

TEST(GlobeDisc, OpensItsMapWhenNotReady) {
  GlobeRenderer r;
  double m[9];
  Rotation(0, 0, 0, m);
  Raster raster(20, 20, 20, 8, false);
  EXPECT_EQ(r.RenderDisc(10, 10, 8, m, raster.info, ":MEDIA:RMAPS:NO_SUCH.MPD", nullptr), 1);
  EXPECT_EQ(raster.bytes, std::vector<uint8_t>(raster.bytes.size(), kSentinel));
}

// The disc's picture agrees with a floating-point sample of the sphere within a pixel's footprint.
TEST(GlobeDisc, AgreesWithAFloatingPointSample) {
  const auto file = PatternMap(1);
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(file), 0);
  double m[9];
  Rotation(0.6, 1.3, 0.4, m);
  const int32_t R = 200;
  Raster raster(420, 410, 420, 8, false);
  r.RenderDisc(210, 205, R, m, raster.info, "", nullptr);
  CubeMapFile map;
  map.OpenBytes(file);
  std::map<int32_t, std::vector<uint8_t>> tiles;
  // The disc reaches pixel centres at R - 1 + 1/2; depth is sampled at the middle of its unit, as x and y are.
  auto texel = [&](double x, double y, double dz) {
    const double rho = R - 0.5;
    const double z = std::max(0.0, std::sqrt(std::max(0.0, rho * rho - x * x - y * y)) + 0.5 + dz);
    const double span = std::floor(256 * 1.414213562373) / 2 / R;
    auto comp = [&](int32_t a) {
      return static_cast<int32_t>(std::floor((m[a] * x + m[a + 1] * y + m[a + 2] * z) * span + 0.5));
    };
    const FaceSample s = SelectFace(comp(0), comp(3), comp(6));
    int32_t offset = 0;
    const int32_t key = SampleKey(s, 1, offset);
    auto& t = tiles[key];
    if (t.empty()) {
      t.resize(kTileBytes);
      map.DecodeTile(key, t.data());
    }
    return t[static_cast<size_t>(offset)];
  };
  int32_t misses = 0, drawn = 0;
  for (int32_t y = 0; y < 140; ++y) {
    for (int32_t x = 0; x < 160; ++x) {
      const uint8_t got = raster.At8(x, y);
      if (got == kSentinel) continue;
      ++drawn;
      const double sx = x - 210 + 0.5, sy = 205 - y - 0.5;
      bool near = false;
      for (double step : {0.5, 0.25})
        for (double dz = -1; dz <= 1 && !near; dz += step)
          for (double dx = -1; dx <= 1 && !near; dx += step)
            for (double dy = -1; dy <= 1 && !near; dy += step) near = texel(sx + dx, sy + dy, dz) == got;
      misses += !near;
    }
  }
  EXPECT_GT(drawn, 10000);
  EXPECT_EQ(misses, 0);
}

TEST(GlobeDisc, ExtremeCentresAndRadiiStayInsideTheRaster) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(1)), 0);
  double m[9];
  Rotation(0.1, 0.2, 0.3, m);
  for (auto [cx, cy] : {std::pair{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}, {-70000, 10}, {10, 65600}}) {
    for (int32_t radius : {5, 65535, INT32_MAX}) {
      for (bool bottomUp : {false, true}) {
        Raster raster(50, 40, 52, 16, bottomUp);
        uint16_t table[256] = {};
        r.RenderDisc(cx, cy, radius, m, raster.info, "", table);
        EXPECT_TRUE(raster.GuardsIntact());
      }
    }
  }
}
