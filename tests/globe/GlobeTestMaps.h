// Cube map files built in memory for the globe tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace globe_test {

struct TileData {
  int16_t kind = 0;
  std::vector<uint8_t> bytes;
};

inline void PutBe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  PutBe16(out, v >> 16);
  PutBe16(out, v & 0xFFFF);
}

// A map file of 6 n² tiles in order; largest = 0 takes the largest coded tile.
inline std::vector<uint8_t> BuildMap(int32_t n, const std::vector<TileData>& tiles, int32_t largest = -1) {
  std::vector<uint8_t> out = {'C', 'M', 'P', 'M', 'A', 'P', 0, 0};
  PutBe16(out, static_cast<uint32_t>(n));
  uint32_t big = 0;
  for (const auto& t : tiles)
    if (t.kind > 0 && t.bytes.size() > big) big = static_cast<uint32_t>(t.bytes.size());
  PutBe16(out, largest >= 0 ? static_cast<uint32_t>(largest) : big);
  uint32_t end = 12 + 36 * static_cast<uint32_t>(n * n);
  for (const auto& t : tiles) PutBe32(out, end += static_cast<uint32_t>(t.bytes.size()));
  for (const auto& t : tiles) PutBe16(out, static_cast<uint16_t>(t.kind));
  for (const auto& t : tiles) out.insert(out.end(), t.bytes.begin(), t.bytes.end());
  return out;
}

// The texel every synthetic map holds: the face in value / 40, a hash of the position in value % 40.
inline uint8_t PatternTexel(int32_t face, int32_t row, int32_t col) {
  uint32_t h = static_cast<uint32_t>(row) * 73856093u ^ static_cast<uint32_t>(col) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<uint8_t>(face * 40 + h % 40);
}

// Raw tiles of the pattern on faces of 256 n texels.
inline std::vector<uint8_t> PatternMap(int32_t n) {
  std::vector<TileData> tiles;
  for (int32_t face = 0; face < 6; ++face) {
    for (int32_t t = 0; t < n * n; ++t) {
      TileData d;
      d.bytes.resize(65536);
      for (int32_t r = 0; r < 256; ++r)
        for (int32_t c = 0; c < 256; ++c)
          d.bytes[static_cast<size_t>(r * 256 + c)] = PatternTexel(face, (t / n) * 256 + r, (t % n) * 256 + c);
      tiles.push_back(std::move(d));
    }
  }
  return BuildMap(n, tiles);
}

// LZ stream writer with the reader's timing: a new flag word is reserved right after a word's 16th flag.
class LzWriter {
 public:
  LzWriter() { Reserve(); }
  void Literal(uint8_t b) {
    Flag(1);
    out.push_back(b);
  }
  // Length 2..9, distance 1..8192.
  void LongMatch(int32_t length, int32_t distance) {
    Flag(0);
    Flag(1);
    const int32_t w = ((distance - 1) << 3) | (length - 2);
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(w >> 8));
  }
  // Length 2..5, distance 1..256.
  void ShortMatch(int32_t length, int32_t distance) {
    Flag(0);
    Flag(0);
    Flag(((length - 2) >> 1) & 1);
    Flag((length - 2) & 1);
    out.push_back(static_cast<uint8_t>(distance - 1));
  }
  void Flag(int32_t bit) {
    if (bit) {
      out[word_] = static_cast<uint8_t>(out[word_] | ((1 << count_) & 0xFF));
      out[word_ + 1] = static_cast<uint8_t>(out[word_ + 1] | ((1 << count_) >> 8));
    }
    if (++count_ == 16) Reserve();
  }
  std::vector<uint8_t> out;

 private:
  void Reserve() {
    word_ = out.size();
    out.push_back(0);
    out.push_back(0);
    count_ = 0;
  }
  size_t word_ = 0;
  int32_t count_ = 0;
};

}  // namespace globe_test
