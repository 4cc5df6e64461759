// One-bit transparency masks, which pictures and bitmaps draw through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One-bit mask block: a header of six signed 32-bit values (width, height, bytes per row, 0, x, y)
// then the rows, top first, most significant bit leftmost; a set bit is opaque.
class BitMask {
 public:
  static constexpr size_t kHeaderSize = 24;
  // Largest side accepted.
  static constexpr int32_t kMaxSide = 16384;
  // Rows padded to a 16-bit word.
  static int32_t RowBytesFor(int32_t width) { return ((width + 7) / 8 + 1) & ~1; }

  // Zero-filled (all transparent); null for a width or height of 0 or less.
  static std::unique_ptr<BitMask> Create(int32_t width, int32_t height, int32_t x, int32_t y);
  // From a block in the layout above; null when its header does not fit its size.
  static std::unique_ptr<BitMask> FromBlock(const uint8_t* data, size_t size);

  int32_t Width() const { return Field(0); }
  int32_t Height() const { return Field(1); }
  int32_t RowBytes() const { return Field(2); }
  int32_t X() const { return Field(4); }
  int32_t Y() const { return Field(5); }
  uint8_t* Row(int32_t y) { return block_.data() + kHeaderSize + static_cast<size_t>(y) * RowBytes(); }
  const uint8_t* Row(int32_t y) const { return block_.data() + kHeaderSize + static_cast<size_t>(y) * RowBytes(); }
  // Mask coordinates; false outside.
  bool IsOpaque(int32_t x, int32_t y) const;
  void SetOpaque(int32_t x, int32_t y, bool opaque);
  bool AnyOpaque() const;

  const uint8_t* Data() const { return block_.data(); }
  size_t Size() const { return block_.size(); }

 private:
  BitMask() = default;
  int32_t Field(int i) const;
  void SetField(int i, int32_t v);
  std::vector<uint8_t> block_;
};
