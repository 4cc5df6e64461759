// Raw pixel memory as the rasteriser sees it: a non-owning view of rows in one of four formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Geometry.h"

class ColorPalette;

enum class PixelFormat : uint8_t {
  kIndexed8,  // one byte: index into the surface's palette
  kRgb555,    // 16-bit 0RRRRRGGGGGBBBBB
  kRgb565,    // 16-bit RRRRRGGGGGGBBBBB
  kXrgb8888,  // 32-bit 0x00RRGGBB
};

int32_t BytesPerPixel(PixelFormat format);
int32_t DepthOf(PixelFormat format);                   // 8, 15, 16 or 32
bool FormatForDepth(int32_t depth, PixelFormat& out);  // false for other depths

// stride may be negative (bottom-up memory): top points at the first byte of the top row.
struct PixelBuffer {
  uint8_t* top = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  ptrdiff_t stride = 0;
  PixelFormat format = PixelFormat::kXrgb8888;

  bool IsValid() const { return top != nullptr && width > 0 && height > 0; }
  uint8_t* Row(int32_t y) const { return top + static_cast<ptrdiff_t>(y) * stride; }
  Rect Bounds() const { return {0, 0, width, height}; }
};

// Converts the part of source inside sourceRect to XRGB8888 pixels of target placed at (x, y); both
// sides clipped. 8-bit sources use palette, or the screen palette when it is null. target must be
// kXrgb8888. Returns false when nothing could be converted (invalid buffers, wrong target format).
bool ConvertToXrgb8888(const PixelBuffer& source, const Rect& sourceRect, const PixelBuffer& target, int32_t x,
                       int32_t y, const ColorPalette* palette = nullptr);

// Whole-buffer form: width x height pixels, top row first, 0x00RRGGBB each; empty for an invalid source.
std::vector<uint32_t> ToXrgbFrame(const PixelBuffer& source, const ColorPalette* palette = nullptr);
