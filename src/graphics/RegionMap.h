// The region map built from an 8-bit bitmap: a run-length table of numbered areas for hit testing and
// highlighting on pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Memory.h"
#include "graphics/Bmp.h"
#include "graphics/Geometry.h"

class BitMask;

class RegionMap {
 public:
  struct Run {
    int32_t first;  // x of the run's first pixel
    int32_t last;   // x of its last pixel (inclusive)
    int32_t area;   // 1-255
    bool operator==(const Run&) const = default;
  };

  RegionMap() = default;
  RegionMap(RegionMap&&) noexcept = default;
  RegionMap& operator=(RegionMap&&) noexcept = default;

  // Takes the bitmap and frees it. 1 on success; 0, the map left empty, unless the bitmap is an
  // uncompressed one-plane 8-bit bitmap with at least one non-zero pixel.
  int16_t BuildRegionMap(base::MemBlock dib);
  void Clear();

  bool IsEmpty() const { return !table_; }
  int32_t Height() const { return height_; }
  int32_t Width() const { return width_; }
  // height + 1 run indexes, then a (first x, last x, area) triple per run, all signed 32-bit.
  const base::MemBlock& Table() const { return table_; }

  // Area number at a point (row 0 is the picture's top row); 0 for none and outside the map.
  int32_t AreaAt(int32_t x, int32_t y) const;
  // A mask covering exactly the pixels of the area, over its bounding box (returned in out); null for
  // area 0 or an area that does not occur.
  std::unique_ptr<BitMask> AreaMask(int32_t area, Rect& out) const;
  // The runs of row y; empty outside the map.
  std::vector<Run> RowRuns(int32_t y) const;

 private:
  const int32_t* Words() const { return reinterpret_cast<const int32_t*>(table_.Data()); }
  base::MemBlock table_;
  int32_t height_ = 0;
  int32_t width_ = 0;
};
