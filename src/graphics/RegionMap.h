// Windows device-independent bitmap files (.BMP) and the region map built from an 8-bit one: a
// run-length table of numbered areas for hit testing and highlighting on pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Files.h"
#include "base/Memory.h"
#include "graphics/Geometry.h"

class BitMask;

// A packed bitmap is one memory block: the 40-byte information header, the colour table (blue, green,
// red, 0 per entry) and the pixel rows exactly as in a .BMP file (bottom row first unless the height is
// negative, rows padded to 4 bytes).
inline constexpr size_t kDibInfoHeaderSize = 40;
// Largest bitmap accepted, each way (the picture engine's limit too).
inline constexpr int32_t kMaxDibSide = 4096;

// A packed bitmap's header decoded and checked against its block.
struct DibView {
  int32_t width = 0;
  int32_t height = 0;     // rows, always positive
  bool topDown = false;   // the header's height was negative
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;  // 0 uncompressed, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t imageSize = 0;
  int32_t colorCount = 0;
  int32_t stride = 0;     // bytes per row of an uncompressed bitmap
  const uint8_t* colors = nullptr;  // colorCount entries of 4 bytes
  const uint8_t* bits = nullptr;    // imageSize bytes
  // Memory row of picture row y (0 = top) of an uncompressed bitmap.
  const uint8_t* Row(int32_t y) const {
    const int32_t r = topDown ? y : height - 1 - y;
    return bits + static_cast<size_t>(r) * static_cast<size_t>(stride);
  }
};

// False unless the block holds a header we accept and every byte it describes.
bool DescribeDib(const base::MemBlock& dib, DibView& out);

// Reads the information header and the colour table from an open file, with or without the 14-byte
// file header, and leaves the file at the pixel data. A 12-byte core header comes back widened to a
// 40-byte header with 4-byte colour entries. Null on failure.
base::MemBlock ReadDibHeader(base::FileHandle file);
// The whole file as a packed bitmap; null when it cannot be opened or read, or its sizes disagree
// with the file.
base::MemBlock ReadDib(const std::filesystem::path& name);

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
