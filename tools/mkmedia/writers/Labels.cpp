#include "writers/Labels.h"

#include <algorithm>
#include <cmath>

#include "writers/Bytes.h"
#include "writers/CubeMap.h"

namespace mkmedia {

namespace {
// The reader's arc minute in radians.
constexpr double kMinute = 0.0002908882086657213;
}  // namespace

uint16_t LongitudeMinutes(double lonDeg) {
  long m = std::lround(lonDeg * 60) % 21600;
  return uint16_t(m < 0 ? m + 21600 : m);
}

uint16_t ColatitudeMinutes(double latDeg) { return uint16_t(std::clamp(std::lround((90 - latDeg) * 60), 0L, 10800L)); }

std::vector<uint8_t> WriteLabels(int n, const std::vector<GlobeLabel>& labels) {
  int tiles = 6 * n * n;
  std::vector<Bytes> blocks(static_cast<size_t>(tiles));
  for (const GlobeLabel& l : labels) {
    std::string text = l.text.substr(0, 248);
    uint16_t lon = LongitudeMinutes(l.lon), colat = ColatitudeMinutes(l.lat);
    // The point as the overlay computes it from the stored minutes.
    double c = colat * kMinute, a = lon * kMinute;
    int t = CubeTileOf(std::sin(c) * std::cos(a), std::sin(c) * std::sin(a), std::cos(c), n);
    Bytes& b = blocks[static_cast<size_t>(t)];
    size_t size = 6 + text.size() + 1;
    if (b.Size() + size >= 65536) continue;  // a block stays below 64 KB
    b.U8(uint32_t(size));
    b.U8(l.kind);
    b.Be16(lon);
    b.Be16(colat);
    b.Text(text);
    b.U8(0);
  }
  Bytes out;
  out.Text("PLACES");
  out.Be16(uint32_t(n));
  out.Be16(0);
  uint32_t at = uint32_t(10 + 4 * tiles);
  for (const Bytes& b : blocks) {
    out.Be32(at);
    at += uint32_t(b.Size());
  }
  for (const Bytes& b : blocks) out.Append(b.Data());
  return std::move(out.Data());
}

}  // namespace mkmedia
