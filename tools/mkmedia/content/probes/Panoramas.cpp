// VR.RIF and its two tile archives: Spirit's Husband Hill panorama at Gusev crater (scene A100, a TIFF
// archive) and the Apollo 17 site at Taurus-Littrow (scene B100, a PN archive of JPEG textures), each
// equirectangular picture projected onto a cube of 2 x 2 textures a face.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "Generator.h"
#include "PanoramaScenes.h"
#include "art/Canvas.h"
#include "graphics/Palette.h"
#include "media/PanoramaWriter.h"
#include "platform/Png.h"
#include "writers/Pict.h"

namespace mkmedia {

namespace {

using namespace media::pano;

// An equirectangular picture with its transparency (the sky), columns running with the compass from
// north at the left edge (the landscapes give no rotation), rows from the zenith down.
struct Landscape {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  std::vector<uint8_t> alpha;
  Rgb sky;

  bool Load(const std::filesystem::path& picture, const std::filesystem::path& mask, Rgb fill) {
    sky = fill;
    int32_t pw = 0, ph = 0;
    if (!host::ReadPng(picture, px, pw, ph)) return false;
    w = pw, h = ph;
    std::vector<uint32_t> m;
    int32_t mw = 0, mh = 0;
    alpha.assign(px.size(), 255);
    if (host::ReadPng(mask, m, mw, mh) && mw == w && mh == h) {
      for (size_t i = 0; i < m.size(); ++i) alpha[i] = static_cast<uint8_t>(m[i] & 0xFF);
    } else {
      // Without the mask, the picture's pure white stands for the sky.
      for (size_t i = 0; i < px.size(); ++i) alpha[i] = (px[i] & 0xFFFFFF) == 0xFFFFFF ? 0 : 255;
    }
    return true;
  }

  // A stand-in when the data is missing: ground, horizon and sky bands.
  void StandIn(Rgb ground, Rgb fill) {
    sky = fill;
    w = 512, h = 256;
    px.resize(static_cast<size_t>(w) * h);
    alpha.resize(px.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double t = std::sin(x * 0.05) * 4 + std::sin(x * 0.013) * 9;
        const bool skyside = y < h / 2 - 6 + t;
        const double shade = 0.7 + 0.3 * std::sin(x * 0.3 + y * 0.7) * std::sin(y * 0.11);
        px[static_cast<size_t>(y) * w + x] = Scale(ground, shade).Xrgb();
        alpha[static_cast<size_t>(y) * w + x] = skyside ? 0 : 255;
      }
  }

  // Colour seen in a direction of the scene frame.
  Rgb At(const double d[3]) const {
    double lon, lat;
    DirectionAngles(d, lon, lat);
    // Pan grows to the left, the compass to the right: azimuth = -pan.
    double az = kTwoPi - lon;
    if (az >= kTwoPi) az -= kTwoPi;
    const double fx = az / kTwoPi * w - 0.5, fy = (0.5 - lat / kPi) * h - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double ax = fx - x0, ay = fy - y0;
    double acc[3] = {0, 0, 0};
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const int x = ((x0 + i) % w + w) % w, y = std::clamp(y0 + j, 0, h - 1);
        const double wgt = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
        const size_t k = static_cast<size_t>(y) * w + x;
        const double a = alpha[k] / 255.0;
        const uint32_t p = px[k];
        const double c[3] = {double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)};
        const double s[3] = {double(sky.r), double(sky.g), double(sky.b)};
        for (int ch = 0; ch < 3; ++ch) acc[ch] += wgt * (a * c[ch] + (1 - a) * s[ch]);
      }
    return Rgb{static_cast<uint8_t>(std::clamp(acc[0] + 0.5, 0.0, 255.0)),
               static_cast<uint8_t>(std::clamp(acc[1] + 0.5, 0.0, 255.0)),
               static_cast<uint8_t>(std::clamp(acc[2] + 0.5, 0.0, 255.0))};
  }
};

// One texture: w x h texels on a quad at the given origin and axes (scene frame, cube of half-size 1).
std::unique_ptr<Canvas> QuadTexture(const Landscape& land, const double origin[3], const double du[3],
                                    const double dv[3], int w, int h) {
  auto c = std::make_unique<Canvas>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double a = (x + 0.5) / w, b = (y + 0.5) / h;
      double d[3];
      for (int k = 0; k < 3; ++k) d[k] = origin[k] + a * du[k] + b * dv[k];
      c->Put(x, y, land.At(d).Xrgb());
    }
  return c;
}

struct Built {
  SceneDesc scene;
  std::vector<HotSpotMapDesc> maps;
};

// Cube faces as seen from inside: centre, right and down axes (the view basis at their pan and tilt).
struct CubeFace {
  double pan, tilt;
};
constexpr CubeFace kCube[6] = {{0, 0}, {kPi / 2, 0}, {kPi, 0}, {3 * kPi / 2, 0}, {0, kPi / 2}, {0, -kPi / 2}};

// Exact vertex coordinates (every one is -1, 0 or 1), shared by the faces that meet there.
int32_t VertexOf(std::vector<std::array<double, 3>>& v, const double p[3]) {
  std::array<double, 3> q{std::round(p[0]), std::round(p[1]), std::round(p[2])};
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == q) return static_cast<int32_t>(i);
  v.push_back(q);
  return static_cast<int32_t>(v.size() - 1);
}

// The panorama's 24 textures and faces; draw(key, canvas) gets each texture.
template <typename Sink>
void CubeFaces(const Landscape& land, SceneDesc& s, Sink&& sink) {
  for (int f = 0; f < 6; ++f) {
    const ViewBasis b = BasisFor(kCube[f].pan, kCube[f].tilt);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        double o[3], du[3], dv[3];
        for (int k = 0; k < 3; ++k) {
          o[k] = b.forward[k] + (i - 1) * b.right[k] + (j - 1) * b.down[k];
          du[k] = b.right[k];
          dv[k] = b.down[k];
        }
        const uint32_t key = static_cast<uint32_t>(f * 4 + j * 2 + i);
        double p[4][3];
        for (int k = 0; k < 3; ++k) {
          p[0][k] = o[k];
          p[1][k] = o[k] + du[k];
          p[2][k] = o[k] + du[k] + dv[k];
          p[3][k] = o[k] + dv[k];
        }
        FaceDesc face;
        face.flags = kFaceVisible;
        face.key = key;
        int32_t idx[4];
        for (int k = 0; k < 4; ++k) idx[k] = VertexOf(s.vertices, p[k]);
        face.corners.assign(idx, idx + 4);
        face.ref = {{{idx[0], 0, 0}, {idx[1], kTile, 0}, {idx[3], 0, kTile}}};
        s.faces.push_back(face);
        sink(key, QuadTexture(land, o, du, dv, kTile, kTile));
      }
  }
}

// An animated face: a small quad a little in front of the cube, looking at (pan, tilt), size radians.
template <typename Draw>
std::unique_ptr<Canvas> AnimatedFace(const Landscape& land, SceneDesc& s, const PanoramaAnimation& a, Draw&& draw) {
  const ViewBasis b = BasisFor(a.pan, a.tilt);
  const double r = std::tan(a.size / 2) * kAnimationDistance;
  double o[3], du[3], dv[3];
  for (int k = 0; k < 3; ++k) {
    o[k] = b.forward[k] * kAnimationDistance - r * b.right[k] - r * b.down[k];
    du[k] = 2 * r * b.right[k];
    dv[k] = 2 * r * b.down[k];
  }
  const int side = kAnimationSide;
  auto sheet = std::make_unique<Canvas>(side, side * a.frames);
  auto back = QuadTexture(land, o, du, dv, side, side);
  for (int fr = 0; fr < a.frames; ++fr) {
    sheet->Blit(*back, 0, 0, side, side, 0, fr * side);
    draw(*sheet, fr * side, fr);
  }
  FaceDesc face;
  face.flags = kFaceFixed | kFaceVisible | kFaceAnimating | static_cast<uint32_t>(a.mode);
  face.frames = a.frames;
  face.frame = 1;
  face.rows_per_frame = side;
  face.duration = a.duration_ms;
  face.key = a.key;
  int32_t idx[4];
  for (int k = 0; k < 4; ++k) {
    const double fu = (k == 1 || k == 2) ? 1 : 0, fv = (k >= 2) ? 1 : 0;
    std::array<double, 3> p{};
    for (int m = 0; m < 3; ++m) p[m] = o[m] + fu * du[m] + fv * dv[m];
    s.vertices.push_back(p);
    idx[k] = static_cast<int32_t>(s.vertices.size() - 1);
  }
  face.corners.assign(idx, idx + 4);
  face.ref = {{{idx[0], 0, 0}, {idx[1], side, 0}, {idx[3], 0, side}}};
  s.faces.push_back(face);
  return sheet;
}

// Frame art: a pulsing beacon (ping-pong) and a ring of light that spreads and fades (one-shot: its last
// frame, the one it stays on, is the bare ground).
void DrawPulse(Canvas& c, int top, int frame, Rgb colour) {
  const double k = kAnimationSide / 2.0;
  c.Glow(k, top + k, 6 + 5 * frame, colour, 0.35 + 0.15 * frame);
}
void DrawRing(Canvas& c, int top, int frame, Rgb colour) {
  const double k = kAnimationSide / 2.0, r = 4 + 5.5 * frame;
  for (int y = 0; y < kAnimationSide; ++y)
    for (int x = 0; x < kAnimationSide; ++x) {
      const double d = std::hypot(x + 0.5 - k, y + 0.5 - k);
      const double a = std::max(0.0, 1 - std::abs(d - r) / 2.5) * (1 - frame * 0.25);
      if (a > 0) c.Blend(x, top + y, colour, a);
    }
}

HotSpotMapDesc HotSpots(const PanoramaSceneInfo& info) {
  HotSpotMapDesc m;
  m.id = HotSpotChunkId(info.code, 0);
  m.width = 360;
  m.height = 180;
  m.per_row = 4;
  m.table_offset = 2;  // the table may sit anywhere after the header
  int first = 180, last = -1;
  for (const PanoramaHotSpot& h : info.spots) {
    first = std::min(first, h.top_row);
    last = std::max(last, h.bottom_row);
  }
  m.first_row = static_cast<int16_t>(first);
  m.rows.resize(static_cast<size_t>(last - first + 1));
  for (int r = first; r <= last; ++r)
    for (const PanoramaHotSpot& h : info.spots)
      if (r >= h.top_row && r <= h.bottom_row)
        m.rows[static_cast<size_t>(r - first)].push_back({static_cast<int16_t>(h.first_column),
                                                          static_cast<int16_t>(h.last_column),
                                                          static_cast<int16_t>(h.number)});
  return m;
}

std::vector<uint32_t> ScreenColours() {
  std::vector<uint32_t> c(256);
  const RgbColor* pal = ScreenPaletteTable();
  for (int i = 0; i < 256; ++i) c[i] = uint32_t(pal[i].R8()) << 16 | uint32_t(pal[i].G8()) << 8 | pal[i].B8();
  return c;
}

Landscape LoadLandscape(const std::filesystem::path& data, const PanoramaSceneInfo& info) {
  Landscape land;
  const auto dir = data / "landscapes";
  if (data.empty() || !land.Load(dir / info.picture, dir / info.mask, info.sky)) land.StandIn(info.ground, info.sky);
  return land;
}

Built BuildMars(const std::filesystem::path& data, std::vector<TiffTexture>& textures) {
  const PanoramaSceneInfo& info = kMarsScene;
  const Landscape land = LoadLandscape(data, info);
  Built out;
  out.scene.code = info.code;
  out.scene.nodes = 1;
  out.scene.tile_path = info.tile_path;
  int n = 0;
  CubeFaces(land, out.scene, [&](uint32_t key, std::unique_ptr<Canvas> c) {
    TiffTexture t;
    t.key = key;
    t.indices = c->Quantise();
    // One uncompressed, one in strips of 64 rows, the rest LZW in one strip.
    t.compression = n == 0 ? 1 : 5;
    t.rows_per_strip = n == 1 ? 64 : 0;
    ++n;
    textures.push_back(std::move(t));
  });
  for (const PanoramaAnimation& a : info.animations) {
    auto sheet = AnimatedFace(land, out.scene, a, [&](Canvas& c, int top, int fr) {
      if (a.mode == PlayMode::kPingPong) DrawPulse(c, top, fr, {255, 236, 170});
      else DrawRing(c, top, fr, {255, 255, 230});
    });
    TiffTexture t;
    t.key = a.key;
    t.width = sheet->W();
    t.height = sheet->H();
    t.indices = sheet->Quantise();
    textures.push_back(std::move(t));
  }
  out.maps.push_back(HotSpots(info));
  return out;
}

Built BuildMoon(const std::filesystem::path& data, std::vector<PnTexture>& textures) {
  const PanoramaSceneInfo& info = kMoonScene;
  const Landscape land = LoadLandscape(data, info);
  Built out;
  out.scene.code = info.code;
  out.scene.nodes = 1;
  out.scene.tile_path = info.tile_path;
  auto add = [&](uint32_t key, const Canvas& c) {
    PnTexture t;
    t.key = key;
    t.width = c.W();
    t.height = c.H();
    t.jpeg = EncodeJpeg(c.Pixels(), c.W(), c.H(), 85);
    textures.push_back(std::move(t));
  };
  CubeFaces(land, out.scene, [&](uint32_t key, std::unique_ptr<Canvas> c) { add(key, *c); });
  for (const PanoramaAnimation& a : info.animations) {
    auto sheet = AnimatedFace(land, out.scene, a, [&](Canvas& c, int top, int fr) {
      if (a.mode == PlayMode::kPingPong) DrawPulse(c, top, fr, {255, 80, 60});
      else DrawRing(c, top, fr, {220, 235, 255});
    });
    add(a.key, *sheet);
  }
  out.maps.push_back(HotSpots(info));
  return out;
}

}  // namespace

void BuildPanoramas(Context& c, const std::filesystem::path& data) {
  struct Shared {
    std::mutex mutex;
    Built mars, moon;
    int done = 0;
  };
  auto shared = std::make_shared<Shared>();
  auto finish = [&c, shared] {
    // Both scenes are in: the scene file.
    std::vector<SceneDesc> scenes{shared->mars.scene, shared->moon.scene};
    std::vector<HotSpotMapDesc> maps = shared->mars.maps;
    maps.insert(maps.end(), shared->moon.maps.begin(), shared->moon.maps.end());
    c.Bytes(kPanoramaSceneFile, SceneFile(scenes, maps));
  };
  c.Later([&c, data, shared, finish] {
    std::vector<TiffTexture> textures;
    Built b = BuildMars(data, textures);
    // The first directory: a small ordinary picture of the panorama (its front face, 32 x 32).
    std::vector<uint8_t> thumb(32 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) thumb[y * 32 + x] = textures[0].indices[(y * 8) * 256 + x * 8];
    const std::vector<uint32_t> colours = ScreenColours();
    c.Bytes(kMarsScene.tile_path, TiffArchive(std::move(textures), colours.data(), true, thumb, 32));
    std::lock_guard lock(shared->mutex);
    shared->mars = std::move(b);
    if (++shared->done == 2) finish();
  });
  c.Later([&c, data, shared, finish] {
    std::vector<PnTexture> textures;
    Built b = BuildMoon(data, textures);
    c.Bytes(kMoonScene.tile_path, PnArchive(std::move(textures)));
    std::lock_guard lock(shared->mutex);
    shared->moon = std::move(b);
    if (++shared->done == 2) finish();
  });
}

}  // namespace mkmedia
