// Windows device-independent bitmap files (.BMP) read into packed bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/Files.h"
#include "base/Memory.h"

// A packed bitmap is one memory block: the 40-byte information header, the colour table (blue, green,
// red, 0 per entry) and the pixel rows exactly as in a .BMP file (bottom row first unless the height is
// negative, rows padded to 4 bytes).
inline constexpr size_t kDibInfoHeaderSize = 40;
// Largest bitmap accepted, each way (the picture engine's limit too).
inline constexpr int32_t kMaxDibSide = 4096;

// A packed bitmap's header decoded and checked against its block.
struct DibView {
  int32_t width = 0;
  int32_t height = 0;    // rows, always positive
  bool topDown = false;  // the header's height was negative
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;  // 0 uncompressed, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t imageSize = 0;
  int32_t colorCount = 0;
  int32_t stride = 0;               // bytes per row of an uncompressed bitmap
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
