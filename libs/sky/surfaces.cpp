// Surface maps of the bodies: read once at init, kept with halved copies so that a small disc reads a
// map of about its own size and does not sparkle as the body turns.
#include <algorithm>
#include <cmath>
#include <string>

#include "sky/engine.h"

namespace sky {
namespace {

struct SrgbTable {
  float v[256];
  SrgbTable() {
    for (int k = 0; k < 256; ++k) {
      const double s = k / 255.0;
      v[k] = static_cast<float>(s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
    }
  }
};
const SrgbTable& Linear() {
  static const SrgbTable t;
  return t;
}

Texture Halve(const Texture& t) {
  Texture h;
  h.body = t.body;
  h.width = t.width / 2;
  h.height = t.height / 2;
  h.rgb.resize(static_cast<size_t>(h.width) * h.height * 3);
  const size_t row = static_cast<size_t>(t.width) * 3;
  for (int32_t y = 0; y < h.height; ++y)
    for (int32_t x = 0; x < h.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const uint8_t* p = &t.rgb[2 * y * row + 2 * x * 3 + c];
        h.rgb[(static_cast<size_t>(y) * h.width + x) * 3 + c] =
            static_cast<uint8_t>((p[0] + p[3] + p[row] + p[row + 3] + 2) / 4);
      }
  return h;
}

}  // namespace

void LoadBodyMaps() {
  Engine& e = E();
  for (int b = 0; b < kBodies; ++b) {
    auto& levels = e.maps[b];
    levels.clear();
    std::vector<uint8_t> bytes;
    // Most bodies have no map: that is no error.
    if (!ReadData(TextureFileName(b).c_str(), bytes)) continue;
    Texture t;
    if (!ParseTexture(bytes, b, t)) {
      Report(kSkyErrBadData);
      continue;
    }
    levels.push_back(std::move(t));
    while (levels.back().height > 4 && levels.back().height % 2 == 0) levels.push_back(Halve(levels.back()));
  }
}

Rgb SampleMap(const Texture& map, const Vec3& n) {
  const float* lin = Linear().v;
  const double lon = std::atan2(n[1], n[0]), lat = std::asin(std::clamp(n[2], -1.0, 1.0));
  const double u = (lon / kTwoPi + 0.5) * map.width - 0.5, v = (0.5 - lat / kPi) * map.height - 0.5;
  const double fu = std::floor(u), fv = std::floor(v);
  const float au = static_cast<float>(u - fu), av = static_cast<float>(v - fv);
  int32_t x0 = static_cast<int32_t>(fu), y0 = static_cast<int32_t>(fv);
  int32_t x1 = x0 + 1, y1 = y0 + 1;
  x0 = (x0 % map.width + map.width) % map.width;
  x1 = (x1 % map.width + map.width) % map.width;
  y0 = std::clamp(y0, 0, map.height - 1);
  y1 = std::clamp(y1, 0, map.height - 1);
  const uint8_t* r0 = &map.rgb[static_cast<size_t>(y0) * map.width * 3];
  const uint8_t* r1 = &map.rgb[static_cast<size_t>(y1) * map.width * 3];
  float c[3];
  for (int k = 0; k < 3; ++k) {
    const float top = lin[r0[x0 * 3 + k]] + (lin[r0[x1 * 3 + k]] - lin[r0[x0 * 3 + k]]) * au;
    const float bottom = lin[r1[x0 * 3 + k]] + (lin[r1[x1 * 3 + k]] - lin[r1[x0 * 3 + k]]) * au;
    c[k] = top + (bottom - top) * av;
  }
  return {c[0], c[1], c[2]};
}

}  // namespace sky
