#include "art/Globe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "graphics/Palette.h"

namespace mkmedia {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Indices into the face of the nearest texel that belongs to it (itself where it does), one table a
// face size: the region is the same on all six faces.
struct FaceLayout {
  std::vector<uint8_t> valid;
  std::vector<int32_t> nearest;
};

bool ValidAt(int f, int r, int c) {
  double a = (r - f / 2 + 0.5) * std::sqrt(2.0) / f, b = (c - f / 2 + 0.5) * std::sqrt(2.0) / f;
  double w2 = 1 - a * a - b * b;
  return w2 >= a * a && w2 >= b * b;
}

std::shared_ptr<const FaceLayout> Layout(int f) {
  static std::mutex mutex;
  static std::map<int, std::shared_ptr<const FaceLayout>> made;
  std::lock_guard lock(mutex);
  auto it = made.find(f);
  if (it != made.end()) return it->second;
  auto l = std::make_shared<FaceLayout>();
  l->valid.resize(static_cast<size_t>(f) * f);
  // The region is convex: each row's texels that belong form one run [lo, hi].
  std::vector<int> lo(static_cast<size_t>(f), f), hi(static_cast<size_t>(f), -1);
  for (int r = 0; r < f; ++r)
    for (int c = 0; c < f; ++c)
      if (ValidAt(f, r, c)) {
        l->valid[static_cast<size_t>(r) * f + c] = 1;
        lo[static_cast<size_t>(r)] = std::min(lo[static_cast<size_t>(r)], c);
        hi[static_cast<size_t>(r)] = std::max(hi[static_cast<size_t>(r)], c);
      }
  l->nearest.resize(static_cast<size_t>(f) * f);
  for (int r = 0; r < f; ++r)
    for (int c = 0; c < f; ++c) {
      size_t at = static_cast<size_t>(r) * f + c;
      if (l->valid[at]) {
        l->nearest[at] = int32_t(at);
        continue;
      }
      long best = -1, bestD = 0;
      for (int dr = 0; dr < f; ++dr) {
        if (best >= 0 && long(dr) * dr > bestD) break;
        for (int rr : {r - dr, r + dr}) {
          if (rr < 0 || rr >= f || hi[static_cast<size_t>(rr)] < 0) continue;
          int cc = std::clamp(c, lo[static_cast<size_t>(rr)], hi[static_cast<size_t>(rr)]);
          long d = long(dr) * dr + long(cc - c) * (cc - c);
          if (best < 0 || d < bestD) best = long(rr) * f + cc, bestD = d;
          if (dr == 0) break;
        }
      }
      l->nearest[at] = int32_t(best);
    }
  made.emplace(f, l);
  return l;
}

struct PaletteLookup {
  std::vector<uint8_t> table;  // 64 levels a channel
  PaletteLookup() : table(64 * 64 * 64) {
    const RgbColor* p = GlobePaletteTable();
    for (int r = 0; r < 64; ++r)
      for (int g = 0; g < 64; ++g)
        for (int b = 0; b < 64; ++b) {
          int R = r * 4 + 2, G = g * 4 + 2, B = b * 4 + 2;
          long best = -1;
          int bestI = 0;
          for (int i = 0; i < 256; ++i) {
            long dr = R - p[i].R8(), dg = G - p[i].G8(), db = B - p[i].B8();
            long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) best = d, bestI = i;
          }
          table[static_cast<size_t>(r * 4096 + g * 64 + b)] = uint8_t(bestI);
        }
  }
};

}  // namespace

uint8_t GlobeIndex(int r, int g, int b) {
  static const PaletteLookup lookup;
  r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
  return lookup.table[static_cast<size_t>((r >> 2) * 4096 + (g >> 2) * 64 + (b >> 2))];
}

bool CubeTexelDirection(int face, int f, int r, int c, double v[3]) {
  double a = (r - f / 2 + 0.5) * std::sqrt(2.0) / f, b = (c - f / 2 + 0.5) * std::sqrt(2.0) / f;
  double w = std::sqrt(std::max(0.0, 1 - a * a - b * b));
  switch (face) {
    case 0:
      v[0] = a, v[1] = b, v[2] = w;
      break;
    case 1:
      v[0] = a, v[1] = b, v[2] = -w;
      break;
    case 2:
      v[2] = a, v[1] = b, v[0] = w;
      break;
    case 3:
      v[2] = a, v[1] = b, v[0] = -w;
      break;
    case 4:
      v[2] = a, v[0] = b, v[1] = w;
      break;
    default:
      v[2] = a, v[0] = b, v[1] = -w;
      break;
  }
  return ValidAt(f, r, c);
}

CubeFaces DrawCubeFaces(int n, const SurfaceFn& surface) {
  CubeFaces faces;
  faces.n = n;
  int f = faces.Side();
  std::shared_ptr<const FaceLayout> layout = Layout(f);
  const RgbColor* pal = GlobePaletteTable();
  for (int face = 0; face < 6; ++face) {
    std::vector<float> rgb(static_cast<size_t>(f) * f * 3);
    for (int r = 0; r < f; ++r)
      for (int c = 0; c < f; ++c) {
        size_t at = static_cast<size_t>(r) * f + c;
        if (!layout->valid[at]) continue;
        double v[3], col[3];
        CubeTexelDirection(face, f, r, c, v);
        surface(std::atan2(v[1], v[0]), std::asin(std::clamp(v[2], -1.0, 1.0)), col);
        for (int k = 0; k < 3; ++k) rgb[at * 3 + k] = float(col[k]);
      }
    // Floyd-Steinberg over the texels that belong to the face; the corners copy afterwards.
    std::vector<uint8_t>& out = faces.face[static_cast<size_t>(face)];
    out.assign(static_cast<size_t>(f) * f, 0);
    for (int r = 0; r < f; ++r)
      for (int c = 0; c < f; ++c) {
        size_t at = static_cast<size_t>(r) * f + c;
        if (!layout->valid[at]) continue;
        float* px = &rgb[at * 3];
        uint8_t idx = GlobeIndex(int(std::lround(px[0])), int(std::lround(px[1])), int(std::lround(px[2])));
        out[at] = idx;
        float err[3] = {px[0] - pal[idx].R8(), px[1] - pal[idx].G8(), px[2] - pal[idx].B8()};
        auto spread = [&](int rr, int cc, float wt) {
          if (rr >= f || cc < 0 || cc >= f) return;
          size_t to = static_cast<size_t>(rr) * f + cc;
          if (!layout->valid[to]) return;
          for (int k = 0; k < 3; ++k) rgb[to * 3 + k] += err[k] * wt;
        };
        spread(r, c + 1, 7.f / 16), spread(r + 1, c - 1, 3.f / 16), spread(r + 1, c, 5.f / 16);
        spread(r + 1, c + 1, 1.f / 16);
      }
    for (size_t at = 0; at < out.size(); ++at)
      if (!layout->valid[at]) out[at] = out[static_cast<size_t>(layout->nearest[at])];
  }
  return faces;
}

SurfaceFn TextureSurface(const Texture& tex) {
  return [&tex](double lon, double lat, double rgb[3]) { tex.Sample(lon + kPi, lat, rgb); };
}

}  // namespace mkmedia
