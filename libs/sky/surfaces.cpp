// Surface maps of the bodies: read once (at init, or on first use from the texture callback), kept
// with halved copies so that a small disc reads a map of about its own size and does not sparkle as
// the body turns.
#include <algorithm>
#include <cmath>
#include <string>

#include "sky/engine.h"

namespace sky {
namespace {

// The size asked of the texture callback: about one texel per pixel up to a disc 512 pixels across.
constexpr int32_t kProcMapWidth = 1024;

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

void AddLevels(int b, Texture t) {
  auto& levels = E().maps[b];
  levels.push_back(std::move(t));
  while (levels.back().height > 4 && levels.back().height % 2 == 0) levels.push_back(Halve(levels.back()));
}

void LoadMapFile(int b) {
  std::vector<uint8_t> bytes;
  // Most bodies have no map: that is no error.
  if (!ReadData(TextureFileName(b).c_str(), bytes)) return;
  Texture t;
  if (!ParseTexture(bytes, b, t)) {
    Report(kSkyErrBadData);
    return;
  }
  AddLevels(b, std::move(t));
}

}  // namespace

void LoadBodyMaps() {
  Engine& e = E();
  for (int b = 0; b < kBodies; ++b) {
    e.maps[b].clear();
    // The callback's maps are made on first use: making them all at init would cost every view.
    e.mapsPending[b] = e.texture != nullptr;
    if (!e.texture) LoadMapFile(b);
  }
}

const std::vector<Texture>& BodyMaps(int body) {
  Engine& e = E();
  if (e.mapsPending[body]) {
    e.mapsPending[body] = false;
    e.maps[body].clear();
    Texture t;
    t.body = body;
    t.width = kProcMapWidth;
    t.height = kProcMapWidth / 2;
    t.rgb.assign(static_cast<size_t>(t.width) * t.height * 3, 0);
    if (e.texture(static_cast<int16_t>(body), t.width, t.height, t.rgb.data()) != 0) AddLevels(body, std::move(t));
    else LoadMapFile(body);
  }
  return e.maps[body];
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
