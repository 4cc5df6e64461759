// Inline pixel access shared by the rasteriser, the bitmaps and the frame converter (not public).
#pragma once

#include <cstdint>
#include <cstring>

#include "graphics/Palette.h"
#include "graphics/PixelBuffer.h"

namespace gfx {

inline uint32_t ReadPixel(const PixelBuffer& b, int32_t x, int32_t y) {
  const uint8_t* row = b.Row(y);
  switch (b.format) {
    case PixelFormat::kIndexed8:
      return row[x];
    case PixelFormat::kRgb555:
    case PixelFormat::kRgb565: {
      uint16_t v;
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    case PixelFormat::kXrgb8888: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
  return 0;
}

inline void WritePixel(const PixelBuffer& b, int32_t x, int32_t y, uint32_t v) {
  uint8_t* row = b.Row(y);
  switch (b.format) {
    case PixelFormat::kIndexed8:
      row[x] = static_cast<uint8_t>(v);
      return;
    case PixelFormat::kRgb555:
    case PixelFormat::kRgb565: {
      uint16_t s = static_cast<uint16_t>(v);
      std::memcpy(row + 2 * x, &s, 2);
      return;
    }
    case PixelFormat::kXrgb8888:
      std::memcpy(row + 4 * x, &v, 4);
      return;
  }
}

// All bits a pixel value of the format may have.
inline uint32_t ValueMask(PixelFormat f) {
  switch (f) {
    case PixelFormat::kIndexed8:
      return 0xFF;
    case PixelFormat::kRgb555:
      return 0x7FFF;
    case PixelFormat::kRgb565:
      return 0xFFFF;
    case PixelFormat::kXrgb8888:
      return 0xFFFFFF;
  }
  return 0;
}

inline uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }

// A pixel value as 0x00RRGGBB; table is the colour table of 8-bit values.
inline uint32_t ValueToXrgb(PixelFormat f, uint32_t v, const uint32_t* table) {
  switch (f) {
    case PixelFormat::kIndexed8:
      return table[v & 255];
    case PixelFormat::kRgb555:
      return (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) | Expand5(v & 31);
    case PixelFormat::kRgb565:
      return (Expand5((v >> 11) & 31) << 16) | (Expand6((v >> 5) & 63) << 8) | Expand5(v & 31);
    case PixelFormat::kXrgb8888:
      return v & 0xFFFFFF;
  }
  return 0;
}

// 0x00RRGGBB as a pixel value: high bits for the 16-bit formats, nearest entry for 8 bits.
inline uint32_t XrgbToValue(PixelFormat f, uint32_t c, const ColorPalette& palette) {
  uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  switch (f) {
    case PixelFormat::kIndexed8:
      return palette.NearestIndex(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    case PixelFormat::kRgb555:
      return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case PixelFormat::kRgb565:
      return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::kXrgb8888:
      return c & 0xFFFFFF;
  }
  return 0;
}

inline uint32_t ColorToXrgb(RgbColor c) { return (uint32_t{c.R8()} << 16) | (uint32_t{c.G8()} << 8) | c.B8(); }

// Copies one row of count pixels between formats. Identical formats (and, for 8 bits, identical colour
// tables) are a plain move; 8-bit targets match through a per-call look-up of the 256 source values.
void ConvertRow(const PixelBuffer& src, int32_t sx, int32_t sy, const uint32_t* srcTable, const PixelBuffer& dst,
                int32_t dx, int32_t dy, const ColorPalette& dstPalette, int32_t count, const uint8_t* lut8);

// Look-up from source 8-bit values to target 8-bit values; false when it is the identity.
bool BuildIndexMap(const uint32_t* srcTable, const ColorPalette& dstPalette, uint8_t* lut);

}  // namespace gfx
