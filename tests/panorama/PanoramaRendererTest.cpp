// The renderer: the view matrix of the scene frame, a cube coloured by direction, shared edges, the
// span filler against a per-pixel double-precision reference, and faces that are not drawn.
#include <gtest/gtest.h>

#include <functional>

#include "PanoramaTestSupport.h"
#include "media/PanoramaRenderer.h"
#include "media/PanoramaScene.h"

namespace {

using namespace pano_test;
using media::PanoramaArchive;
using media::PanoramaRenderer;
using media::PanoramaScene;

constexpr double kDeg = kPi / 180;

std::vector<uint32_t> Colors() {
  std::vector<uint32_t> c(256);
  for (int i = 0; i < 256; ++i) c[i] = uint32_t(i) * 0x010101u;
  return c;
}

struct Frame {
  int w, h, depth;
  std::vector<uint8_t> px;
  Frame(int width, int height, int d = 8) : w(width), h(height), depth(d), px(Stride() * height, 0) {}
  size_t Stride() const { return ((w * (depth == 8 ? 8 : 16) + 31) / 32) * 4; }
  media::PanoramaTarget Target() { return {px.data(), static_cast<ptrdiff_t>(Stride()), w, h, depth}; }
  // A bottom-up target over the same memory, as the sections are.
  media::PanoramaTarget BottomUp() {
    return {px.data() + (h - 1) * Stride(), -static_cast<ptrdiff_t>(Stride()), w, h, depth};
  }
  uint8_t At(int x, int y) const { return px[static_cast<size_t>(y) * Stride() + x]; }
  uint16_t At16(int x, int y) const {
    return reinterpret_cast<const uint16_t*>(px.data() + static_cast<size_t>(y) * Stride())[x];
  }
};

PanoramaScene Parse(const SceneDesc& d) {
  const auto file = SceneFile({d}, {});
  PanoramaScene s;
  EXPECT_TRUE(s.Parse(file.data(), file.size(), d.code));
  s.GoToNodeInScene(0, 0);
  return s;
}

TEST(PanoramaRenderer, ViewMatrixIsTheSceneFramesBasis) {
  const double views[][2] = {{0, 0}, {90, 0}, {200, 10}, {359, -45}, {45, 89}, {300, -90}, {12.5, 33}};
  for (const auto& v : views) {
    PanoramaRenderer r;
    r.SetView(v[0] * kDeg, v[1] * kDeg, 400, 640, 480);
    const ViewBasis b = BasisFor(v[0] * kDeg, v[1] * kDeg);
    const double* rows[3] = {b.right, b.down, b.forward};
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.Matrix()[i][k], rows[i][k], 1e-12) << v[0] << " " << v[1];
      EXPECT_EQ(r.Matrix()[i][3], 0.0);
    }
  }
}

// Each cube face a solid index: +x 10, +y 20, -x 30, -y 40, up 50, down 60.
struct ColouredCube {
  PanoramaScene scene = Parse(CubeScene(8));
  PanoramaArchive archive;
  ColouredCube() {
    std::vector<std::pair<uint32_t, uint8_t>> keys;
    for (uint32_t k = 0; k < 24; ++k) keys.push_back({k, static_cast<uint8_t>(10 * (k / 4 + 1))});
    const auto colors = Colors();
    EXPECT_TRUE(archive.Open(Memory(SolidTiff(keys, 8, colors.data())), 8, nullptr));
  }
  Frame Render(double pan, double tilt, double zoom, int w = 64, int h = 48) {
    Frame f(w, h);
    PanoramaRenderer r;
    r.SetView(pan * kDeg, tilt * kDeg, zoom, w, h);
    scene.MarkAll();
    r.DrawMarked(scene, &archive, f.BottomUp());
    return f;
  }
};

TEST(PanoramaRenderer, CubeColouredByDirection) {
  ColouredCube cube;
  struct Case {
    double pan, tilt;
    uint8_t centre;
  };
  const Case cases[] = {{0, 0, 10},   {90, 0, 20}, {180, 0, 30}, {270, 0, 40}, {0, 90, 50},
                        {0, -90, 60}, {44, 0, 10}, {46, 0, 20},  {0, 44, 10},  {0, 46, 50}};
  for (const Case& c : cases) {
    // Bottom-up memory: row 0 of the picture is the last row in memory.
    const Frame f = cube.Render(c.pan, c.tilt, 400);
    EXPECT_EQ(f.At(32, f.h - 1 - 24), c.centre) << c.pan << " " << c.tilt;
  }
  // A wide view at pan 0: left is +y (pan grows to the left), right -y, up the zenith, down the nadir.
  const Frame f = cube.Render(0, 0, 8);
  auto at = [&](int x, int y) { return f.At(x, f.h - 1 - y); };
  EXPECT_EQ(at(32, 24), 10);
  EXPECT_EQ(at(0, 24), 20);
  EXPECT_EQ(at(63, 24), 40);
  EXPECT_EQ(at(32, 0), 50);
  EXPECT_EQ(at(32, 47), 60);
}

TEST(PanoramaRenderer, AdjacentFacesWriteEveryPixelExactlyOnce) {
  PanoramaScene scene = Parse(CubeScene(8));
  const double views[][3] = {{0, 0, 400},   {45, 0, 100}, {10, 44.9, 50}, {123.4, -67.8, 200},
                             {270, 90, 30}, {1, -89, 20}, {315, 30, 7},   {200, 5, 1000}};
  for (const auto& v : views) {
    const int w = 97, h = 61;
    std::vector<int> count(static_cast<size_t>(w) * h, 0);
    PanoramaRenderer r;
    r.SetView(v[0] * kDeg, v[1] * kDeg, v[2], w, h);
    for (auto& f : scene.Faces()) f.flags &= ~kFaceMarked;
    for (size_t i = 0; i < scene.Faces().size(); ++i) {
      Frame f(w, h);
      scene.Faces()[i].flags |= kFaceMarked;
      // No archive: every span of the face white.
      r.DrawMarked(scene, nullptr, f.Target());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) count[static_cast<size_t>(y) * w + x] += f.At(x, y) == 0xFF;
    }
    int wrong = 0;
    for (int c : count) wrong += c != 1;
    EXPECT_EQ(wrong, 0) << v[0] << " " << v[1] << " " << v[2];
  }
}

// A slanted quad seen at a steep angle, textured 256 x 256 with u (or v) as the index.
struct Slanted {
  double o[3] = {1.0, 0.9, 0.7}, a[3] = {2.5, -2.2, 0.0}, b[3] = {0.2, 0.1, -1.5};
  SceneDesc desc;
  Slanted() {
    desc.tile_path = ":T";
    for (int k = 0; k < 4; ++k) {
      const double s = (k == 1 || k == 2) ? 1 : 0, t = k >= 2 ? 1 : 0;
      desc.vertices.push_back({o[0] + s * a[0] + t * b[0], o[1] + s * a[1] + t * b[1], o[2] + s * a[2] + t * b[2]});
    }
    FaceDesc f;
    f.key = 0;
    f.corners = {0, 1, 2, 3};
    f.ref = {{{0, 0, 0}, {1, 256, 0}, {3, 0, 256}}};
    desc.faces = {f};
  }
  std::vector<uint8_t> Archive(bool v) const {
    TiffTexture t;
    t.key = 0;
    t.indices.resize(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) t.indices[y * 256 + x] = static_cast<uint8_t>(v ? y : x);
    const auto colors = Colors();
    return TiffArchive({t}, colors.data(), false, {0, 0}, 2);
  }
  // Texture coordinates where the ray of pixel (x, y) meets the plane, by Cramer's rule.
  bool Reference(double pan, double tilt, double zoom, int w, int h, int x, int y, double& u, double& v) const {
    const ViewBasis vb = BasisFor(pan, tilt);
    double d[3];
    const double rx = (x + 0.5 - w / 2.0) / zoom, ry = (y + 0.5 - h / 2.0) / zoom;
    for (int k = 0; k < 3; ++k) d[k] = vb.forward[k] + rx * vb.right[k] + ry * vb.down[k];
    // o + s a + t b = r d  ->  s a + t b - r d = -o.
    const double m[3][3] = {{a[0], b[0], -d[0]}, {a[1], b[1], -d[1]}, {a[2], b[2], -d[2]}};
    auto det = [](const double q[3][3]) {
      return q[0][0] * (q[1][1] * q[2][2] - q[1][2] * q[2][1]) - q[0][1] * (q[1][0] * q[2][2] - q[1][2] * q[2][0]) +
             q[0][2] * (q[1][0] * q[2][1] - q[1][1] * q[2][0]);
    };
    const double D = det(m);
    if (std::fabs(D) < 1e-15) return false;
    double sol[3];
    for (int c = 0; c < 3; ++c) {
      double q[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) q[i][j] = j == c ? -o[i] : m[i][j];
      sol[c] = det(q) / D;
    }
    u = sol[0] * 256;
    v = sol[1] * 256;
    return sol[2] > 0;
  }
};

TEST(PanoramaRenderer, SpanFillerWithinOneTexelOfThePerPixelReference) {
  Slanted sl;
  const double views[][3] = {{10, 0, 150}, {0, 10, 100}, {20, -5, 400}, {-15, 8, 250}};
  for (const auto& view : views) {
    const int w = 200, h = 150;
    Frame fu(w, h), fv(w, h);
    for (int pass = 0; pass < 2; ++pass) {
      PanoramaScene scene = Parse(sl.desc);
      PanoramaArchive archive;
      ASSERT_TRUE(archive.Open(Memory(sl.Archive(pass == 1)), 8, nullptr));
      PanoramaRenderer r;
      r.SetView(view[0] * kDeg, view[1] * kDeg, view[2], w, h);
      scene.MarkAll();
      r.DrawMarked(scene, &archive, (pass ? fv : fu).Target());
    }
    int drawn = 0, off = 0;
    double worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double u, v;
        if (!sl.Reference(view[0] * kDeg, view[1] * kDeg, view[2], w, h, x, y, u, v)) continue;
        if (u < 0.5 || v < 0.5 || u > 255.5 || v > 255.5) continue;  // pixels on the face's rim may go either way
        ++drawn;
        // Within one texel of the texel that holds the reference point.
        const double eu = std::fabs(fu.At(x, y) - std::floor(u)), ev = std::fabs(fv.At(x, y) - std::floor(v));
        worst = std::max({worst, eu, ev});
        off += eu > 1 || ev > 1;
      }
    EXPECT_GT(drawn, 2000) << view[0];
    EXPECT_EQ(off, 0) << view[0] << " worst " << worst;
  }
}

TEST(PanoramaRenderer, FillHiperFollowsItsFormula) {
  uint16_t run16[512];
  uint8_t run8[512];
  for (int i = 0; i < 512; ++i) run16[i] = static_cast<uint16_t>(i * 3), run8[i] = static_cast<uint8_t>(i);
  struct Case {
    float w0, w1;
    int texels, length;
  };
  const Case cases[] = {{1, 1, 256, 256}, {1, 0.25f, 300, 640}, {0.3f, 1, 512, 17}, {1, 1, 1, 9}, {0.5f, 1, 2, 1}};
  for (const Case& c : cases) {
    uint16_t out16[640] = {};
    uint8_t out8[640] = {};
    const int L = c.length - 1;
    const float start = L * c.w0, numerator = c.w1 * (c.texels - 1), step = c.w1 - c.w0;
    media::FillHiper16(out16, run16, start, numerator, step, c.length);
    media::FillHiper8(out8, run8, start, numerator, step, c.length);
    for (int i = 0; i < c.length; ++i) {
      const double exact = i == 0 ? 0 : i * double(numerator) / (double(start) + i * double(step));
      const int want = static_cast<int>(std::floor(exact + 0.5));
      EXPECT_NEAR(out16[i] / 3, want, 1) << i;
      EXPECT_EQ(out8[i], static_cast<uint8_t>(out16[i] / 3)) << i;
      EXPECT_LE(out16[i] / 3, c.texels - 1);
    }
  }
}

TEST(PanoramaRenderer, FacesThatAreNotDrawn) {
  const auto colors = Colors();
  struct Case {
    const char* what;
    std::function<void(SceneDesc&)> change;
    bool drawn;
    bool white;
  };
  const Case cases[] = {
      {"plain", [](SceneDesc&) {}, true, false},
      {"degenerate reference vertices", [](SceneDesc& d) { d.faces[0].ref[2] = d.faces[0].ref[1]; }, false, false},
      {"behind the viewer",
       [](SceneDesc& d) {
         for (auto& v : d.vertices) v[0] = -v[0];
       },
       false, false},
      {"fixed and not visible", [](SceneDesc& d) { d.faces[0].flags = kFaceFixed; }, false, false},
      {"no such texture", [](SceneDesc& d) { d.faces[0].key = 99; }, true, true},
      {"frames beyond the texture",
       [](SceneDesc& d) { d.faces[0].frames = 3, d.faces[0].rows_per_frame = 4, d.faces[0].flags |= kFaceFixed; }, true,
       true},
  };
  for (const Case& c : cases) {
    SceneDesc d = CubeScene(8);
    d.faces.resize(1);
    c.change(d);
    PanoramaScene scene = Parse(d);
    PanoramaArchive archive;
    ASSERT_TRUE(archive.Open(Memory(SolidTiff({{0, 7}}, 8, colors.data())), 16, nullptr));
    Frame f(64, 48, 16);
    PanoramaRenderer r;
    r.SetView(0, 0, 64, 64, 48);
    scene.MarkAll();
    const Rect dirty = r.DrawMarked(scene, &archive, f.Target());
    EXPECT_EQ(dirty.right > dirty.left, c.drawn) << c.what;
    if (c.drawn) {
      // The front face's upper-left quad covers the upper-left quarter of the view.
      EXPECT_EQ(dirty.left, 0) << c.what;
      EXPECT_EQ(dirty.top, 0) << c.what;
      EXPECT_EQ(dirty.right, 32) << c.what;
      EXPECT_EQ(dirty.bottom, 24) << c.what;
      EXPECT_EQ(f.At16(5, 5), c.white ? 0xFFFF : archive.ColorTable()[7]) << c.what;
      EXPECT_EQ(f.At16(40, 30), 0) << c.what;
    }
    EXPECT_FALSE(scene.Faces().empty() || scene.Faces()[0].Has(kFaceMarked)) << c.what;
  }
}

}  // namespace
