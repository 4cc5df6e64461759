// The planet globes: the maps room's nine maps and the close-orbit view's fourteen, as cube maps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "Generator.h"
#include "art/Globe.h"
#include "content/library/Features.h"
#include "writers/CubeMap.h"

namespace mkmedia {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct MapFile {
  const char* path;
  const char* texture;  // empty: Venus' radar relief
  int n;
};

// Both tables share MARS, MOON and the Galilean moons (the tree's names are upper case).
constexpr MapFile kMaps[] = {
    {":MEDIA:RMAPS:MERC_MAP.MPD", "mercury", 2},
    {":MEDIA:RMAPS:MERCURY.MPD", "mercury", 1},
    {":MEDIA:RMAPS:VENU_MAP.MPD", "", 4},
    {":MEDIA:RMAPS:VENUS.MPD", "venus", 1},
    {":MEDIA:RMAPS:EART_MAP.MPD", "earth", 4},
    {":MEDIA:RMAPS:EARTH.MPD", "earth", 2},
    {":MEDIA:RMAPS:MARS.MPD", "mars", 2},
    {":MEDIA:RMAPS:MOON.MPD", "moon_4k", 4},
    {":MEDIA:RMAPS:IO.MPD", "io", 2},
    {":MEDIA:RMAPS:EUROPE.MPD", "europa", 2},
    {":MEDIA:RMAPS:GANYMEDE.MPD", "ganymede", 2},
    {":MEDIA:RMAPS:CALLISTO.MPD", "callisto", 2},
    {":MEDIA:RMAPS:JUPITER.MPD", "jupiter", 2},
    {":MEDIA:RMAPS:SATURN.MPD", "saturn", 1},
    {":MEDIA:RMAPS:URANUS.MPD", "uranus", 1},
    {":MEDIA:RMAPS:NEPTUNE.MPD", "neptune", 2},
    {":MEDIA:RMAPS:PLUTO.MPD", "pluto", 1},
};
// The map that makes sure every tile kind occurs in the tree: its flattest tile is open South Pacific,
// most of it one index already, so the forced fill hardly shows.
constexpr const char* kKindsMap = ":MEDIA:RMAPS:EART_MAP.MPD";

uint32_t Hash(int x, int y, int z, uint32_t seed) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u ^ seed * 2654435761u;
  h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
  return h;
}

// Smooth lattice noise in 3-D, so the sphere has no seam; 0..1.
double Noise3(double x, double y, double z, uint32_t seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
  double fx = x - xi, fy = y - yi, fz = z - zi;
  auto s = [](double t) { return t * t * (3 - 2 * t); };
  double u = s(fx), v = s(fy), w = s(fz);
  double acc = 0;
  for (int k = 0; k < 8; ++k) {
    int dx = k & 1, dy = k >> 1 & 1, dz = k >> 2;
    double wt = (dx ? u : 1 - u) * (dy ? v : 1 - v) * (dz ? w : 1 - w);
    acc += wt * (Hash(xi + dx, yi + dy, zi + dz, seed) & 0xFFFF) / 65535.0;
  }
  return acc;
}

double Fbm(const double p[3], double scale, int octaves, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise3(p[0] * scale, p[1] * scale, p[2] * scale, seed + uint32_t(o));
    norm += amp, amp *= 0.5, scale *= 2;
  }
  return sum / norm;
}

// Venus as the radar saw it: rough bright highlands, darker smooth plains, craters as bright rims
// round dark floors, at the gazetteer's places and sizes. Drawn as an equirectangular brightness map.
Texture VenusRelief(const std::vector<Feature>& features) {
  constexpr int kW = 2048, kH = 1024;
  constexpr double kRadius = 6051.8;
  std::vector<float> level(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    double lat = kPi / 2 - (y + 0.5) * kPi / kH;
    for (int x = 0; x < kW; ++x) {
      double lon = (x + 0.5) * 2 * kPi / kW - kPi;
      double p[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
      // Highlands carry tessera-like ridges (bright to radar); lowlands are smooth and dark.
      double height = Fbm(p, 2.5, 6, 11);
      // The same scale every way: a stretched axis shows as streaks running from pole to pole.
      double ridge = 1 - std::abs(2 * Noise3(p[0] * 40 + 0.3 * height, p[1] * 40, p[2] * 40, 5) - 1);
      double fine = 1 - std::abs(2 * Noise3(p[0] * 160, p[1] * 160, p[2] * 160, 6) - 1);
      double high = std::clamp((height - 0.45) * 5, 0.0, 1.0);
      // Finer than a texel only sparkles once dithered.
      double grain = Noise3(p[0] * 250, p[1] * 250, p[2] * 250, 7);
      level[size_t(y) * kW + x] =
          float(0.2 + 0.18 * height + high * (0.3 * ridge * ridge + 0.15 * fine) + 0.12 * grain);
    }
  }
  // Stamps a feature: profile(d) of the distance in feature radii, added where d < reach.
  auto stamp = [&](const Feature& f, double reach, auto profile) {
    double r = std::max(f.size / 2, 2.0) / kRadius;  // radians
    double lat0 = f.lat * kPi / 180, lon0 = (f.lon > 180 ? f.lon - 360 : f.lon) * kPi / 180;
    double c0[3] = {std::cos(lat0) * std::cos(lon0), std::cos(lat0) * std::sin(lon0), std::sin(lat0)};
    int y0 = std::max(0, int((kPi / 2 - lat0 - reach * r) / kPi * kH) - 1);
    int y1 = std::min(kH - 1, int((kPi / 2 - lat0 + reach * r) / kPi * kH) + 1);
    double cl = std::max(std::cos(lat0) - reach * r, 0.02);
    double half = std::min(kPi, reach * r / cl);
    int xs = int(half / (2 * kPi) * kW) + 2, xc = int((lon0 + kPi) / (2 * kPi) * kW);
    for (int y = y0; y <= y1; ++y) {
      double lat = kPi / 2 - (y + 0.5) * kPi / kH;
      for (int dx = -std::min(xs, kW / 2); dx < std::min(xs, kW / 2); ++dx) {
        int x = ((xc + dx) % kW + kW) % kW;
        double lon = (x + 0.5) * 2 * kPi / kW - kPi;
        double p[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
        double d = std::acos(std::clamp(p[0] * c0[0] + p[1] * c0[1] + p[2] * c0[2], -1.0, 1.0)) / r;
        if (d < reach) level[size_t(y) * kW + x] += float(profile(d));
      }
    }
  };
  for (const Feature& f : features) {
    if (f.code == "PL") stamp(f, 1.0, [](double d) { return -0.22 * (1 - d * d); });
    if (f.code == "MO") stamp(f, 1.0, [](double d) { return 0.3 * (1 - d) * (1 - d); });
    if (f.code == "TE" || f.code == "RE") stamp(f, 1.0, [](double d) { return 0.12 * (1 - d * d); });
    // Lava flows bright and lobed, coronae and paterae as rings.
    if (f.code == "FL") stamp(f, 1.0, [](double d) { return 0.18 * (1 - d); });
    if (f.code == "CO" || f.code == "PE")
      stamp(f, 1.3, [](double d) { return d < 0.85 ? -0.05 : d < 1.1 ? 0.25 : 0.08 * (1.3 - d) / 0.2; });
  }
  for (const Feature& f : features)
    if (f.code == "AA")
      stamp(f, 1.6, [](double d) { return d < 0.8 ? -0.25 : d < 1.05 ? 0.45 : 0.15 * (1.6 - d) / 0.55; });
  Texture t;
  t.w = kW, t.h = kH;
  t.px.resize(level.size());
  for (size_t i = 0; i < level.size(); ++i) {
    double v = std::clamp(double(level[i]), 0.0, 1.0);
    // Magellan's golden false colour.
    t.px[i] =
        Rgb{uint8_t(40 + 215 * v), uint8_t(18 + 170 * std::pow(v, 1.3)), uint8_t(4 + 80 * std::pow(v, 2.2))}.Xrgb();
  }
  return t;
}

// Makes sure a fill, a raw, a run-length and an LZ tile occur (in the one map that carries them).
std::vector<uint8_t> WriteWithEveryKind(CubeFaces& faces) {
  CubeMapCounts counts;
  std::vector<uint8_t> file = WriteCubeMap(faces, &counts);
  int tiles = 6 * faces.n * faces.n;
  std::map<int, int16_t> force;
  int fillTile = -1;
  if (counts.fill == 0) {
    // The flattest tile (most of its texels share one index) becomes that index.
    size_t bestCount = 0;
    uint8_t bestValue = 0;
    for (int t = 0; t < tiles; ++t) {
      size_t hist[256] = {};
      for (uint8_t v : CubeTile(faces, t)) ++hist[v];
      for (int v = 0; v < 256; ++v)
        if (hist[v] > bestCount) bestCount = hist[v], bestValue = uint8_t(v), fillTile = t;
    }
    int n = faces.n, f = faces.Side(), k = fillTile % (n * n);
    auto& face = faces.face[size_t(fillTile / (n * n))];
    for (int r = 0; r < kCubeTileSide; ++r)
      for (int cc = 0; cc < kCubeTileSide; ++cc)
        face[size_t((k / n) * kCubeTileSide + r) * f + (k % n) * kCubeTileSide + cc] = bestValue;
  }
  for (int t = tiles - 1; t >= 0 && (counts.raw == 0 || counts.runLength == 0 || counts.lz == 0); --t) {
    if (t == fillTile) continue;
    std::vector<uint8_t> tile = CubeTile(faces, t);
    if (counts.runLength == 0 && EncodeRunLength(tile.data()).size() <= 65535) {
      force[t] = kCubeRunLength, counts.runLength = 1;
    } else if (counts.lz == 0 && EncodeLz(tile.data()).size() <= 65535) {
      force[t] = kCubeLz, counts.lz = 1;
    } else if (counts.raw == 0) {
      force[t] = kCubeRaw, counts.raw = 1;
    }
  }
  if (fillTile >= 0 || !force.empty()) file = WriteCubeMap(faces, nullptr, force);
  return file;
}

}  // namespace

void BuildPlanetMaps(Context& c, const std::filesystem::path& data) {
  for (const MapFile& m : kMaps) {
    c.Later([&c, m, data] {
      std::shared_ptr<const Texture> own;
      const Texture* tex = nullptr;
      std::string name = m.texture;
      if (name.empty()) {
        own = std::make_shared<Texture>(VenusRelief(LoadFeatures(data, "Venus")));
      } else if (name == "moon_4k") {
        if (!data.empty()) own = std::make_shared<Texture>(LoadImageFile(data / "moon_4k.jpg"));
        if (!own || own->Empty()) own.reset(), tex = &c.planetsAndStars().Planet("moon");
      } else {
        tex = &c.planetsAndStars().Planet(name);
      }
      if (own) tex = own.get();
      CubeFaces faces = DrawCubeFaces(m.n, TextureSurface(*tex));
      std::vector<uint8_t> file = std::string(m.path) == kKindsMap ? WriteWithEveryKind(faces) : WriteCubeMap(faces);
      c.Bytes(m.path, file);
      if (const char* movie = LocatorMovieFor(m.path)) LocatorMovie(c, movie, std::move(file));
    });
  }
}

}  // namespace mkmedia
