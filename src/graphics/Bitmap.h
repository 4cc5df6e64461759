// Off-screen bitmaps and device-independent sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/BitMask.h"
#include "graphics/Geometry.h"
#include "graphics/Palette.h"
#include "graphics/Surface.h"

// A bitmap in the display's format for composing screens and caching pictures.
class OffscreenBitmap : public Surface {
 public:
  OffscreenBitmap();
  ~OffscreenBitmap() override;

  int32_t Begin() override;  // 0 without a bitmap
  int32_t End() override;

  // Frees any previous bitmap, selects the screen palette; 0 for a size of 0 or less.
  int32_t Create(int32_t width, int32_t height);
  void Destroy();
  bool Exists() const { return storage_ != nullptr; }
  Rect GetBounds() const { return {0, 0, width_, height_}; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void FillColor(RgbColor color);
  // Copies the rectangle where the mask is opaque (mask pixel m covers picture pixel mask.x + m).
  // Plain CopyTo without a mask; nothing when this bitmap is not begun or target has no pixels.
  void MaskedCopyTo(Surface& target, const BitMask* mask, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sourceX, int32_t sourceY);
  // Mask of the rectangle with key-coloured pixels transparent; null on failure.
  std::unique_ptr<BitMask> CaptureMask(int32_t x, int32_t y, int32_t width, int32_t height, RgbColor key);
  // The bitmap's pixels (valid while it exists, begun or not).
  const PixelBuffer& Buffer() const { return buffer_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::unique_ptr<uint8_t[]> storage_;
  PixelBuffer buffer_{};
};

// DibSurface::Describe's output.
struct PixelBufferInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;                 // bytes, rows padded to 4 bytes
  int32_t depth = 0;                  // 8, 15 or 16
  int32_t bottomUp = 1;               // first row in memory is the bottom row
  const RgbColor* palette = nullptr;  // 256 entries then the cube map, or null
  uint8_t* pixels = nullptr;
};

// A device-independent section of 8, 15 or 16 bits whose pixels callers write directly.
class DibSurface : public Surface {
 public:
  explicit DibSurface(int32_t depth = 0);
  ~DibSurface() override;

  int32_t Begin() override;
  int32_t End() override;
  // Also loads the section's colour table from the palette (all black for null).
  void SetPalette(ColorPalette* palette) override;

  int32_t Create(int32_t width, int32_t height);
  int32_t CopyTo(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                 int32_t sourceY);               // only when the section exists; always 1
  int32_t Describe(PixelBufferInfo& out) const;  // 0 without a section
  void Clear();
  bool Exists() const { return storage_ != nullptr; }
  int32_t Depth() const { return depth_; }  // after Create: 8, 15 or 16
  const ColorPalette& ColorTable() const { return table_; }
  const PixelBuffer& Buffer() const { return buffer_; }

 private:
  int32_t depth_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  std::unique_ptr<uint8_t[]> storage_;
  PixelBuffer buffer_{};
  ColorPalette table_;  // the section's own colour table (high bytes of the palette's entries)
};
