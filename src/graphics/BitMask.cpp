#include "graphics/BitMask.h"

#include <cstring>
#include <new>

int32_t BitMask::Field(int i) const {
  int32_t v;
  std::memcpy(&v, block_.data() + 4 * i, 4);
  return v;
}

void BitMask::SetField(int i, int32_t v) { std::memcpy(block_.data() + 4 * i, &v, 4); }

std::unique_ptr<BitMask> BitMask::Create(int32_t width, int32_t height, int32_t x, int32_t y) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  std::unique_ptr<BitMask> m(new (std::nothrow) BitMask());
  if (!m) return nullptr;
  m->block_.assign(kHeaderSize + static_cast<size_t>(height) * RowBytesFor(width), 0);
  m->SetField(0, width);
  m->SetField(1, height);
  m->SetField(2, RowBytesFor(width));
  m->SetField(3, 0);
  m->SetField(4, x);
  m->SetField(5, y);
  return m;
}

std::unique_ptr<BitMask> BitMask::FromBlock(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kHeaderSize) return nullptr;
  int32_t h[6];
  std::memcpy(h, data, sizeof h);
  if (h[0] <= 0 || h[1] <= 0 || h[0] > kMaxSide || h[1] > kMaxSide || h[2] < (h[0] + 7) / 8) return nullptr;
  if (kHeaderSize + static_cast<uint64_t>(h[1]) * static_cast<uint64_t>(h[2]) > size) return nullptr;
  std::unique_ptr<BitMask> m(new (std::nothrow) BitMask());
  if (!m) return nullptr;
  m->block_.assign(data, data + kHeaderSize + static_cast<size_t>(h[1]) * h[2]);
  return m;
}

bool BitMask::IsOpaque(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  return (Row(y)[x >> 3] & (0x80 >> (x & 7))) != 0;
}

void BitMask::SetOpaque(int32_t x, int32_t y, bool opaque) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  if (opaque) Row(y)[x >> 3] |= bit;
  else Row(y)[x >> 3] &= static_cast<uint8_t>(~bit);
}

bool BitMask::AnyOpaque() const {
  for (int32_t y = 0; y < Height(); ++y)
    for (int32_t x = 0; x < Width(); ++x)
      if (IsOpaque(x, y)) return true;
  return false;
}
