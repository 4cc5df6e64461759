#include "graphics/RegionMap.h"

#include <algorithm>
#include <cstdint>

#include "graphics/BitMask.h"

void RegionMap::Clear() {
  table_.Reset();
  height_ = 0;
  width_ = 0;
}

int16_t RegionMap::BuildRegionMap(base::MemBlock dib) {
  Clear();
  DibView v;
  if (!DescribeDib(dib, v) || v.planes != 1 || v.bitCount != 8 || v.compression != 0) return 0;

  // A run ends where the value changes away from a non-zero value, and at the row's end.
  size_t runs = 0;
  for (int32_t y = 0; y < v.height; ++y) {
    const uint8_t* row = v.Row(y);
    uint8_t previous = 0;
    for (int32_t x = 0; x < v.width; ++x) {
      if (row[x] != previous && previous != 0) ++runs;
      previous = row[x];
    }
    if (previous != 0) ++runs;
  }
  if (runs == 0) return 0;

  const size_t words = static_cast<size_t>(v.height) + 1 + 3 * runs;
  if (words > base::kMemLimit / 4) return 0;
  base::MemBlock table = base::MemBlock::Alloc(words * 4);
  if (!table) return 0;
  int32_t* index = reinterpret_cast<int32_t*>(table.Data());
  int32_t* triple = index + v.height + 1;
  int32_t total = 0;
  index[0] = 0;
  for (int32_t y = 0; y < v.height; ++y) {
    const uint8_t* row = v.Row(y);
    int32_t x = 0;
    while (x < v.width) {
      const uint8_t value = row[x];
      int32_t end = x + 1;
      while (end < v.width && row[end] == value) ++end;
      if (value != 0) {
        triple[0] = x;
        triple[1] = end - 1;
        triple[2] = value;
        triple += 3;
        ++total;
      }
      x = end;
    }
    index[y + 1] = total;
  }
  table_ = std::move(table);
  height_ = v.height;
  width_ = v.width;
  return 1;
}

std::vector<RegionMap::Run> RegionMap::RowRuns(int32_t y) const {
  std::vector<Run> out;
  if (IsEmpty() || y < 0 || y >= height_) return out;
  const int32_t* w = Words();
  const int32_t* runs = w + height_ + 1;
  for (int32_t i = w[y]; i < w[y + 1]; ++i) out.push_back({runs[3 * i], runs[3 * i + 1], runs[3 * i + 2]});
  return out;
}

int32_t RegionMap::AreaAt(int32_t x, int32_t y) const {
  if (IsEmpty() || y < 0 || y >= height_ || x < 0 || x >= width_) return 0;
  const int32_t* w = Words();
  const int32_t* runs = w + height_ + 1;
  for (int32_t i = w[y]; i < w[y + 1]; ++i)
    if (runs[3 * i] <= x && x <= runs[3 * i + 1]) return runs[3 * i + 2];
  return 0;
}

std::unique_ptr<BitMask> RegionMap::AreaMask(int32_t area, Rect& out) const {
  out = {};
  if (IsEmpty() || area <= 0 || area > 255) return nullptr;
  const int32_t* w = Words();
  const int32_t* runs = w + height_ + 1;
  int32_t left = INT32_MAX, right = INT32_MIN, top = -1, bottom = -1;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t i = w[y]; i < w[y + 1]; ++i) {
      if (runs[3 * i + 2] != area) continue;
      left = std::min(left, runs[3 * i]);
      right = std::max(right, runs[3 * i + 1] + 1);
      if (top < 0) top = y;
      bottom = y + 1;
    }
  }
  if (top < 0) return nullptr;
  std::unique_ptr<BitMask> mask = BitMask::Create(right - left, bottom - top, 0, 0);
  if (!mask) return nullptr;
  for (int32_t y = top; y < bottom; ++y) {
    uint8_t* bits = mask->Row(y - top);
    for (int32_t i = w[y]; i < w[y + 1]; ++i) {
      if (runs[3 * i + 2] != area) continue;
      const int32_t a = std::max(runs[3 * i], left) - left, b = std::min(runs[3 * i + 1] + 1, right) - left;
      for (int32_t x = a; x < b; ++x) bits[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
  }
  out = {left, top, right, bottom};
  return mask;
}
