#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/globe/CubeMapFile.h"
#include "engine/globe/GlobeRenderer.h"
#include "globe/GlobeTestMaps.h"

using namespace globe;
using namespace globe_test;

namespace {

constexpr uint8_t kSentinel = 250;  // the pattern's values stay below 240

struct Target {
  std::vector<uint8_t> bytes;
  PixelBufferInfo info;
};

Target MakeTarget(int32_t w, int32_t h, int32_t stride, bool bottomUp, int32_t depth = 8) {
  Target t;
  t.bytes.assign(static_cast<size_t>(stride) * h * (depth / 8), kSentinel);
  t.info.width = w;
  t.info.height = h;
  t.info.stride = stride;
  t.info.depth = depth;
  t.info.bottomUp = bottomUp ? 1 : 0;
  t.info.pixels = t.bytes.data();
  return t;
}

// Display row y of a target.
uint8_t At(const Target& t, int32_t x, int32_t y) {
  const int32_t row = t.info.bottomUp ? t.info.height - 1 - y : y;
  return t.bytes[static_cast<size_t>(row) * t.info.stride + x];
}

struct Faces {
  int32_t n = 0;
  int32_t f = 0;
  std::vector<uint8_t> texels[6];
  uint8_t Texel(int32_t face, int32_t row, int32_t col) const {
    row = std::clamp(row + f / 2, 0, f - 1);
    col = std::clamp(col + f / 2, 0, f - 1);
    return texels[face][static_cast<size_t>(row) * f + col];
  }
};

Faces DecodeFaces(const std::vector<uint8_t>& file) {
  CubeMapFile map;
  Faces faces;
  faces.n = map.OpenBytes(file);
  faces.f = 256 * faces.n;
  std::vector<uint8_t> tile(kTileBytes);
  for (int32_t face = 0; face < 6; ++face) {
    faces.texels[face].resize(static_cast<size_t>(faces.f) * faces.f);
    for (int32_t t = 0; t < faces.n * faces.n; ++t) {
      map.DecodeTileIndex(face * faces.n * faces.n + t, tile.data());
      for (int32_t r = 0; r < 256; ++r)
        for (int32_t c = 0; c < 256; ++c)
          faces.texels[face][static_cast<size_t>((t / faces.n) * 256 + r) * faces.f + (t % faces.n) * 256 + c] =
              tile[static_cast<size_t>(r * 256 + c)];
    }
  }
  return faces;
}

int32_t Comp16(int64_t sum) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(sum >> 16))); }

// The window picture pixel by pixel: the depth of each pixel found by the same walk with its decision value
// formed afresh, every component sum formed directly from i, j and z.
void ReferenceWindow(const GlobeRenderer& r, const Faces& faces, Target& t) {
  const int32_t W = t.info.width, H = t.info.height;
  const int32_t v = (W + (W & 1) - 1) / 2, c = (H + (H & 1) - 1) / 2;
  double lon, colat, roll;
  int32_t R;
  r.GetView(lon, colat, roll, R);
  const double s = r.Scale(R);
  int64_t K[9];
  for (int32_t q = 0; q < 9; ++q) K[q] = static_cast<int32_t>(r.Matrix()[q] * s);
  const int64_t Rm = (2 * int64_t{R} - 1) / 2;
  auto E = [&](int64_t i, int64_t j, int64_t z) {
    return 2 * (z * (z - 1) + i * (i + 1) + j * (j + 1) - Rm * (Rm + 1)) + 1;
  };
  std::vector<int64_t> depth(static_cast<size_t>(v + 1) * (c + 1));
  auto Z = [&](int32_t i, int32_t j) -> int64_t& { return depth[static_cast<size_t>(j) * (v + 1) + i]; };
  for (int32_t j0 = 0; j0 <= c; j0 += 40) {
    for (int32_t i0 = 0; i0 <= v; i0 += 40) {
      const int32_t ni = std::min(40, v - i0 + 1), nj = std::min(40, c - j0 + 1);
      const double rad = (Rm + 0.5) * (Rm + 0.5) - (i0 + 0.5) * (i0 + 0.5) - (j0 + 0.5) * (j0 + 0.5) + 0.5;
      int64_t z = rad > 0 ? static_cast<int64_t>(std::floor(std::sqrt(rad))) : 0;
      int64_t column = i0;
      for (int32_t rr = 0; rr < nj; ++rr) {
        const int32_t j = j0 + rr;
        if (rr % 2 == 0) {
          for (int32_t i = i0; i < i0 + ni; ++i) {
            Z(i, j) = z;
            while (E(i + 1, j, z) > 0 && z > 0) --z;
          }
          column = i0 + ni;
        } else {
          for (int32_t i = i0 + ni - 1; i >= i0; --i) {
            Z(i, j) = z;
            while (E(i, j, z + 1) <= 0) ++z;
          }
          column = i0;
        }
        while (rr + 1 < nj && E(column, j + 1, z) > 0 && z > 0) --z;
      }
    }
  }
  // Single-face test.
  const int64_t rr = static_cast<int16_t>(static_cast<uint16_t>(2 * int64_t{R})) / 2;
  const double rad = static_cast<double>(rr * rr - int64_t{v} * v - int64_t{c} * c);
  const int64_t w = rad > 0 ? static_cast<int64_t>(std::floor(std::sqrt(rad))) : 0;
  std::set<int32_t> cornerFaces;
  for (int32_t sx : {1, -1})
    for (int32_t sy : {1, -1}) {
      const int64_t x = sx * v, y = sy * c;
      cornerFaces.insert(SelectFace(Comp16(K[0] * x + K[3] * y + K[6] * w), Comp16(K[1] * x + K[4] * y + K[7] * w),
                                    Comp16(K[2] * x + K[5] * y + K[8] * w))
                             .face);
    }
  const int32_t single = cornerFaces.size() == 1 ? *cornerFaces.begin() : -1;
  for (int32_t j = 0; j <= c; ++j) {
    for (int32_t i = 0; i <= v; ++i) {
      const int64_t z = Z(i, j);
      for (int32_t sx : {1, -1}) {
        for (int32_t sy : {1, -1}) {
          const int32_t col = sx > 0 ? v + 1 + i : v - i;
          const int32_t row = sy > 0 ? c - j : c + 1 + j;
          if (col >= W || row >= H) continue;
          auto comp = [&](int32_t a, int32_t b, int32_t d) {
            return Comp16(sx * (K[a] * i + (K[a] >> 1)) + sy * (K[b] * j + (K[b] >> 1)) + K[d] * z + (K[d] >> 1) +
                          32768);
          };
          const int32_t X = comp(0, 3, 6), Y = comp(1, 4, 7), Zc = comp(2, 5, 8);
          FaceSample fs = SelectFace(X, Y, Zc);
          if (single >= 0) {
            fs.face = single;
            if (single < 2) {
              fs.row = X;
              fs.col = Y;
            } else if (single < 4) {
              fs.row = Zc;
              fs.col = Y;
            } else {
              fs.row = Zc;
              fs.col = X;
            }
          }
          const int32_t memRow = t.info.bottomUp ? H - 1 - row : row;
          t.bytes[static_cast<size_t>(memRow) * t.info.stride + col] = faces.Texel(fs.face, fs.row, fs.col);
        }
      }
    }
  }
}

// The texel a floating-point orthographic view shows at screen point (x, y), y up from the window's centre.
// The walk's sphere has radius R - 1/2 (its depth tests pixel centres against Rm + 1/2), and its depth,
// like x and y, is sampled at the middle of its unit: dz moves the sample within that unit's neighbours.
uint8_t FloatSample(const double* m, int32_t R, const Faces& faces, double x, double y, double dz) {
  const double rho = R - 0.5;
  const double z = std::max(0.0, std::sqrt(std::max(0.0, rho * rho - x * x - y * y)) + 0.5 + dz);
  const double span = std::floor(faces.f * 1.414213562373) / 2 / R;
  auto comp = [&](int32_t a) {
    return static_cast<int32_t>(std::floor((m[a] * x + m[a + 3] * y + m[a + 6] * z) * span + 0.5));
  };
  const FaceSample s = SelectFace(comp(0), comp(1), comp(2));
  return faces.Texel(s.face, s.row, s.col);
}

struct View {
  double lon, colat, roll;
  int32_t radius;
  int32_t w, h, stride;
  bool bottomUp;
};

const View kViews[] = {
    {0, 0, 0, 1000, 526, 270, 528, false},               // face centre
    {0, 0, 0, 296, 526, 270, 528, true},                 // smallest radius, bottom-up
    {0.3, 1.2, 0.1, 800, 526, 270, 528, false},          //
    {M_PI / 4, M_PI / 2, 0, 400, 526, 270, 526, false},  // across the +X / +Y edge
    {0.2, 0.9553, 0.5, 300, 526, 270, 528, true},        // near a cube corner
    {-2.5, 2.8, -1.0, 2500, 526, 270, 528, false},       // the south face
    {1.0, 1.0, 0.0, 90, 101, 57, 104, false},            // odd sizes
    {4.0, 2.0, 3.0, 5000, 200, 120, 200, true},
};

}  // namespace

class GlobeWindow : public ::testing::TestWithParam<int32_t> {};

TEST_P(GlobeWindow, EqualsThePerPixelPathAndTheFloatingPointSample) {
  const View& view = kViews[GetParam()];
  for (int32_t n : {1, 2}) {
    const auto file = PatternMap(n);
    const Faces faces = DecodeFaces(file);
    GlobeRenderer r;
    ASSERT_EQ(r.OpenMapBytes(file), 0);
    ASSERT_TRUE(r.SetView(view.lon, view.colat, view.roll, view.radius));
    Target fast = MakeTarget(view.w, view.h, view.stride, view.bottomUp);
    Target plain = MakeTarget(view.w, view.h, view.stride, view.bottomUp);
    r.SetTarget(fast.info);
    r.RenderWindow();
    ReferenceWindow(r, faces, plain);
    ASSERT_EQ(fast.bytes, plain.bytes) << "view " << GetParam() << " n " << n;
    // Every pixel inside, nothing in the row padding; within a pixel of the floating-point picture.
    int32_t misses = 0;
    const double texelsPerPixel = std::floor(faces.f * 1.414213562373) / 2 / view.radius;
    const double fine = std::min(0.5, 0.4 / texelsPerPixel);
    for (int32_t y = 0; y < view.h; ++y) {
      for (int32_t x = 0; x < view.w; ++x) {
        const uint8_t got = At(fast, x, y);
        ASSERT_LT(got, 240) << x << "," << y;
        bool near = false;
        const double sx = x - (view.w + (view.w & 1) - 1) / 2 - 0.5;
        const double sy = (view.h + (view.h & 1) - 1) / 2 - y + 0.5;
        // One pixel's footprint: a unit either way in x, y and depth, in steps finer than a texel.
        for (double step : {0.5, fine})
          for (double dz = -1; dz <= 1 && !near; dz += step)
            for (double dx = -1; dx <= 1 && !near; dx += step)
              for (double dy = -1; dy <= 1 && !near; dy += step)
                near = FloatSample(r.Matrix(), view.radius, faces, sx + dx, sy + dy, dz) == got;
        misses += !near;
      }
      for (int32_t x = view.w; x < view.stride; ++x) {
        const int32_t row = view.bottomUp ? view.h - 1 - y : y;
        ASSERT_EQ(fast.bytes[static_cast<size_t>(row) * view.stride + x], kSentinel);
      }
    }
    EXPECT_EQ(misses, 0) << "view " << GetParam() << " n " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Views, GlobeWindow, ::testing::Range(0, static_cast<int32_t>(std::size(kViews))));

TEST(GlobeRenderer, FaceCentreViewDrawsFromFaceZeroOnly) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(2)), 0);
  r.SetView(0, 0, 0, 1000);
  Target t = MakeTarget(526, 270, 528, false);
  r.SetTarget(t.info);
  r.RenderWindow();
  for (int32_t y = 0; y < 270; ++y)
    for (int32_t x = 0; x < 526; ++x) ASSERT_EQ(At(t, x, y) / 40, 0);
}

TEST(GlobeRenderer, NoSeamAcrossACubeEdge) {
  // The view centre on the +X / +Y edge: each row passes from face 2 to face 4 once.
  GlobeRenderer r;
  const auto file = PatternMap(2);
  ASSERT_EQ(r.OpenMapBytes(file), 0);
  r.SetView(M_PI / 4, M_PI / 2, 0, 400);
  Target t = MakeTarget(526, 270, 526, false);
  r.SetTarget(t.info);
  r.RenderWindow();
  for (int32_t y = 0; y < 270; ++y) {
    int32_t changes = 0;
    for (int32_t x = 0; x < 526; ++x) {
      const int32_t face = At(t, x, y) / 40;
      ASSERT_TRUE(face == 2 || face == 4) << x << "," << y;
      if (x > 0 && face != At(t, x - 1, y) / 40) ++changes;
    }
    EXPECT_EQ(changes, 1) << y;
  }
}

TEST(GlobeRenderer, SmallestRadiusCornersSampleValidTexels) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(1)), 0);
  for (double lon : {0.0, 0.7, 2.0}) {
    r.SetView(lon, 1.1, 0.3, 296);
    Target t = MakeTarget(526, 270, 528, false);
    r.SetTarget(t.info);
    r.RenderWindow();
    for (auto [x, y] : {std::pair{0, 0}, {525, 0}, {0, 269}, {525, 269}}) EXPECT_LT(At(t, x, y), 240);
  }
}

TEST(GlobeRenderer, RepeatedRenderingDecodesNothing) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(4)), 0);
  r.SetView(0.9553, 0.9, 0.2, 600);
  Target a = MakeTarget(526, 270, 528, false), b = MakeTarget(526, 270, 528, false);
  r.SetTarget(a.info);
  r.RenderWindow();
  const int32_t decoded = r.Cache()->DecodeCount();
  EXPECT_GT(decoded, 1);
  EXPECT_EQ(r.Cache()->LockedCount(), 0);
  r.SetTarget(b.info);
  r.RenderWindow();
  EXPECT_EQ(r.Cache()->DecodeCount(), decoded);
  EXPECT_EQ(a.bytes, b.bytes);
  // The touched set names the tiles read.
  int32_t touched = 0;
  for (int32_t t = 0; t < 96; ++t) touched += r.Cache()->IsTouched(t);
  EXPECT_EQ(touched, decoded);
}

TEST(GlobeRenderer, OpenResultsAndViews) {
  GlobeRenderer r;
  EXPECT_FALSE(r.IsReady());
  Target t = MakeTarget(20, 20, 20, false);
  r.SetTarget(t.info);
  r.RenderWindow();  // not ready: untouched
  EXPECT_EQ(t.bytes, std::vector<uint8_t>(400, kSentinel));
  r.allocationLimit = 10;
  EXPECT_EQ(r.OpenMapBytes(PatternMap(1)), 1);
  EXPECT_FALSE(r.IsReady());
  r.allocationLimit = -1;
  EXPECT_EQ(r.OpenMapBytes({1, 2, 3}), 2);
  EXPECT_EQ(r.OpenMap(":MEDIA:RMAPS:NO_SUCH.MPD"), 2);
  EXPECT_EQ(r.OpenMapBytes(PatternMap(1)), 0);
  EXPECT_TRUE(r.IsReady());
  EXPECT_FALSE(r.SetView(1, 1, 1, 0));
  double lon, colat, roll;
  int32_t radius;
  r.GetView(lon, colat, roll, radius);
  EXPECT_EQ(radius, 1000);
  EXPECT_TRUE(r.SetView(0.5, 1.0, 0.25, 700));
  r.GetView(lon, colat, roll, radius);
  EXPECT_EQ(lon, 0.5);
  EXPECT_EQ(radius, 700);
  // Row 3 of the matrix is the view centre's direction.
  EXPECT_NEAR(r.Matrix()[6], std::cos(0.5) * std::sin(1.0), 1e-12);
  EXPECT_NEAR(r.Matrix()[8], std::cos(1.0), 1e-12);
}

TEST(GlobeRenderer, RecentreBringsTheClickedPointToTheCentre) {
  GlobeRenderer r;
  r.SetView(0.3, 1.2, 0.0, 500);
  r.Recentre(263 + 100, 135 - 50, 526, 270);
  // The new centre direction is the old screen point (100, 50, depth).
  double lon, colat, roll;
  int32_t radius;
  r.GetView(lon, colat, roll, radius);
  GlobeRenderer before;
  before.SetView(0.3, 1.2, 0.0, 500);
  const double* m = before.Matrix();
  const double z = std::floor(std::sqrt(500.0 * 500 - 100 * 100 - 50 * 50));
  const double X = std::trunc(m[0] * 100 + m[3] * 50 + m[6] * z), Y = std::trunc(m[1] * 100 + m[4] * 50 + m[7] * z);
  EXPECT_NEAR(lon, std::atan2(Y, X), 1e-12);
  EXPECT_EQ(radius, 500);
}

TEST(GlobeRenderer, TileForDirectionMatchesTheWindowSample) {
  // The pixel at the view centre reads the tile named for the centre's direction.
  const auto file = PatternMap(4);
  for (auto [lon, colat] : {std::pair{0.3, 1.2}, {2.0, 0.4}, {-1.0, 2.5}, {3.0, 1.57}}) {
    GlobeRenderer r;
    ASSERT_EQ(r.OpenMapBytes(file), 0);
    r.SetView(lon, colat, 0, 20000);
    Target t = MakeTarget(2, 2, 4, false);
    r.SetTarget(t.info);
    r.RenderWindow();
    const int32_t tile =
        TileForDirection(std::cos(lon) * std::sin(colat), std::sin(lon) * std::sin(colat), std::cos(colat), 4);
    EXPECT_TRUE(r.Cache()->IsTouched(tile)) << lon << " " << colat;
  }
}

// Globes smaller than the window and huge ones: every pixel still samples a texel, no sum overflows.
TEST(GlobeRenderer, ExtremeRadiiStayInsideTheFaces) {
  GlobeRenderer r;
  ASSERT_EQ(r.OpenMapBytes(PatternMap(8 / 4)), 0);
  for (int32_t radius : {1, 2, 7, 100, 20000, 1 << 20, 2147483647}) {
    ASSERT_TRUE(r.SetView(0.7, 1.9, 0.4, radius));
    Target t = MakeTarget(526, 270, 528, radius % 2 == 0);
    r.SetTarget(t.info);
    r.RenderWindow();
    for (int32_t y = 0; y < 270; ++y)
      for (int32_t x = 0; x < 526; ++x) ASSERT_LT(At(t, x, y), 240) << radius << " " << x << "," << y;
  }
}
