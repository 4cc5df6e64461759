#include "writers/CubeMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "writers/Bytes.h"

namespace mkmedia {

namespace {

constexpr int kLzWindow = 8192;
constexpr int kLzLongMax = 9;
constexpr int kLzShortMax = 5;
constexpr int kLzShortWindow = 256;
constexpr int kChainDepth = 64;

// Flag bits go into 16-bit little-endian words; the reader fetches the next word as soon as it has
// taken a word's 16th flag, before that flag's data, so the word's place is reserved right then.
class FlagWriter {
 public:
  explicit FlagWriter(std::vector<uint8_t>& out) : out_(out) { Reserve(); }
  void Bit(int b) {
    if (b) out_[word_ + bits_ / 8] = uint8_t(out_[word_ + bits_ / 8] | 1u << (bits_ % 8));
    if (++bits_ == 16) Reserve();
  }

 private:
  void Reserve() {
    word_ = out_.size();
    bits_ = 0;
    out_.push_back(0), out_.push_back(0);
  }
  std::vector<uint8_t>& out_;
  size_t word_ = 0;
  int bits_ = 0;
};

}  // namespace

std::vector<uint8_t> CubeTile(const CubeFaces& faces, int t) {
  int n = faces.n, f = faces.Side();
  int face = t / (n * n), k = t % (n * n);
  int r0 = (k / n) * kCubeTileSide, c0 = (k % n) * kCubeTileSide;
  std::vector<uint8_t> tile(kCubeTileBytes);
  const std::vector<uint8_t>& src = faces.face[static_cast<size_t>(face)];
  for (int r = 0; r < kCubeTileSide; ++r)
    std::memcpy(&tile[static_cast<size_t>(r) * kCubeTileSide], &src[static_cast<size_t>(r0 + r) * f + c0],
                kCubeTileSide);
  return tile;
}

std::vector<uint8_t> EncodeRunLength(const uint8_t* tile) {
  std::vector<uint8_t> out;
  size_t litStart = 0, litLen = 0;
  auto flush = [&] {
    while (litLen > 0) {
      size_t k = std::min<size_t>(litLen, 128);
      out.push_back(uint8_t(k - 1));
      out.insert(out.end(), tile + litStart, tile + litStart + k);
      litStart += k, litLen -= k;
    }
  };
  size_t i = 0;
  while (i < kCubeTileBytes) {
    size_t run = 1;
    while (i + run < kCubeTileBytes && run < 32770 && tile[i + run] == tile[i]) ++run;
    if (run >= 3) {
      flush();
      size_t c = run - 3;
      out.push_back(uint8_t(128 + c / 256)), out.push_back(uint8_t(c % 256)), out.push_back(tile[i]);
      i += run;
      litStart = i;
    } else {
      if (litLen == 0) litStart = i;
      litLen += run;
      i += run;
      if (litLen >= 128) {
        size_t extra = litLen - 128;
        litLen = 128;
        flush();
        litStart = i - extra, litLen = extra;
      }
    }
  }
  flush();
  return out;
}

std::vector<uint8_t> EncodeLz(const uint8_t* tile) {
  std::vector<uint8_t> out;
  FlagWriter flags(out);
  std::vector<int32_t> head(65536, -1), prev(kCubeTileBytes, -1);
  auto insert = [&](int p) {
    if (p + 1 >= kCubeTileBytes) return;
    int key = tile[p] << 8 | tile[p + 1];
    prev[static_cast<size_t>(p)] = head[static_cast<size_t>(key)];
    head[static_cast<size_t>(key)] = p;
  };
  int i = 0;
  while (i < kCubeTileBytes) {
    int longLen = 0, longDist = 0, shortLen = 0, shortDist = 0;
    if (i + 1 < kCubeTileBytes) {
      int key = tile[i] << 8 | tile[i + 1];
      int limit = std::min(kLzLongMax, kCubeTileBytes - i);
      int depth = 0;
      for (int p = head[static_cast<size_t>(key)]; p >= 0 && i - p <= kLzWindow && depth < kChainDepth;
           p = prev[static_cast<size_t>(p)], ++depth) {
        int len = 2;
        while (len < limit && tile[p + len] == tile[i + len]) ++len;
        int dist = i - p;
        if (len > longLen) longLen = len, longDist = dist;
        if (dist <= kLzShortWindow && std::min(len, kLzShortMax) > shortLen)
          shortLen = std::min(len, kLzShortMax), shortDist = dist;
        if (longLen == limit && shortLen == std::min(limit, kLzShortMax)) break;
      }
    }
    // Bits saved against literals (9 bits a byte): a long match costs 18, a short one 12.
    int longGain = longLen ? 9 * longLen - 18 : 0;
    int shortGain = shortLen ? 9 * shortLen - 12 : 0;
    int len = 0;
    if (shortGain > 0 && shortGain >= longGain) {
      int l = shortLen - 2;
      flags.Bit(0), flags.Bit(0), flags.Bit(l >> 1), flags.Bit(l & 1);
      out.push_back(uint8_t(shortDist - 1));
      len = shortLen;
    } else if (longGain > 0) {
      flags.Bit(0), flags.Bit(1);
      uint32_t w = uint32_t(longDist - 1) << 3 | uint32_t(longLen - 2);
      out.push_back(uint8_t(w)), out.push_back(uint8_t(w >> 8));
      len = longLen;
    } else {
      flags.Bit(1);
      out.push_back(tile[i]);
      len = 1;
    }
    for (int k = 0; k < len; ++k) insert(i + k);
    i += len;
  }
  return out;
}

std::vector<uint8_t> WriteCubeMap(const CubeFaces& faces, CubeMapCounts* counts, const std::map<int, int16_t>& force) {
  int n = faces.n, tiles = 6 * n * n;
  std::vector<int16_t> kinds(static_cast<size_t>(tiles));
  std::vector<std::vector<uint8_t>> data(static_cast<size_t>(tiles));
  CubeMapCounts tally;
  size_t largest = 0;
  for (int t = 0; t < tiles; ++t) {
    std::vector<uint8_t> tile = CubeTile(faces, t);
    auto forced = force.find(t);
    bool uniform = std::all_of(tile.begin(), tile.end(), [&](uint8_t b) { return b == tile[0]; });
    int16_t kind;
    std::vector<uint8_t> bytes;
    if (uniform && forced == force.end()) {
      kind = int16_t(-int(tile[0]) - 1);
    } else {
      std::vector<uint8_t> rle = EncodeRunLength(tile.data()), lz = EncodeLz(tile.data());
      int16_t want = forced != force.end() ? forced->second : -1;
      // A coded tile must fit the header's 16-bit largest-tile size.
      if ((want == kCubeRunLength && rle.size() > 65535) || (want == kCubeLz && lz.size() > 65535)) want = -1;
      if (want == kCubeRaw || (want < 0 && std::min(rle.size(), lz.size()) >= tile.size())) {
        kind = kCubeRaw, bytes = std::move(tile);
      } else if (want == kCubeRunLength || (want < 0 && rle.size() < lz.size())) {
        kind = kCubeRunLength, bytes = std::move(rle);
      } else {
        kind = kCubeLz, bytes = std::move(lz);
      }
      if (kind != kCubeRaw) largest = std::max(largest, bytes.size());
    }
    if (kind < 0) ++tally.fill;
    else if (kind == kCubeRaw) ++tally.raw;
    else if (kind == kCubeRunLength) ++tally.runLength;
    else ++tally.lz;
    kinds[static_cast<size_t>(t)] = kind;
    data[static_cast<size_t>(t)] = std::move(bytes);
  }
  Bytes b;
  b.Text("CMPMAP");
  b.Be16(0);
  b.Be16(uint32_t(n));
  b.Be16(uint32_t(largest));
  uint32_t at = uint32_t(12 + 36 * n * n);
  for (int t = 0; t < tiles; ++t) {
    at += uint32_t(data[static_cast<size_t>(t)].size());
    b.Be32(at);
  }
  for (int t = 0; t < tiles; ++t) b.Be16(uint16_t(kinds[static_cast<size_t>(t)]));
  for (int t = 0; t < tiles; ++t) b.Append(data[static_cast<size_t>(t)]);
  if (counts) *counts = tally;
  return std::move(b.Data());
}

int CubeTileOf(double x, double y, double z, int n, int* texel) {
  int f = kCubeTileSide * n;
  // The renderer's scale: floor(f sqrt 2) / 2 texels per unit, components rounded half up.
  double scale = std::floor(f * 1.414213562373) / 2;
  auto comp = [&](double v) { return static_cast<int16_t>(std::floor(v * scale + 0.5)); };
  int X = comp(x), Y = comp(y), Z = comp(z);
  int face, first, second;
  if (Z >= Y && Z >= -Y) {
    if (Z < X) face = 2, first = Z, second = Y;
    else if (Z < -X) face = 3, first = Z, second = Y;
    else face = 0, first = X, second = Y;
  } else if (Z >= Y) {
    if (X > -Y) face = 2, first = Z, second = Y;
    else if (X > Y) face = 5, first = Z, second = X;
    else face = 3, first = Z, second = Y;
  } else if (Z <= -Y) {
    if (Z > X) face = 3, first = Z, second = Y;
    else if (Z > -X) face = 2, first = Z, second = Y;
    else face = 1, first = X, second = Y;
  } else {
    if (X > Y) face = 2, first = Z, second = Y;
    else if (-X > Y) face = 3, first = Z, second = Y;
    else face = 4, first = Z, second = X;
  }
  int row = std::clamp(first + f / 2, 0, f - 1), col = std::clamp(second + f / 2, 0, f - 1);
  if (texel) *texel = (row % kCubeTileSide) * kCubeTileSide + col % kCubeTileSide;
  return n * n * face + (row / kCubeTileSide) * n + col / kCubeTileSide;
}

}  // namespace mkmedia
