// Pixel images handed out by the picture and movie engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace movie {

// A QuickDraw rectangle: edges lie between pixels, right and bottom exclusive.
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// 0x00RRGGBB.
using Xrgb = uint32_t;

// A rendered picture or movie frame: XRGB8888 rows, top row first, no padding.
struct Image {
  int width = 0, height = 0;
  std::vector<Xrgb> pixels;
  // One byte per pixel, non-zero where the picture drew. Empty when every pixel was drawn.
  std::vector<uint8_t> coverage;
  // For pictures drawn entirely from one colour table: per-pixel indices into `palette`.
  bool indexed = false;
  std::vector<uint8_t> indices;
  std::array<Xrgb, 256> palette{};
  int palette_size = 0;

  Xrgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Covered(int x, int y) const { return coverage.empty() || coverage[static_cast<size_t>(y) * width + x] != 0; }
};

// A 256-entry palette the program hands in for its 8-bit display, with a fast nearest-entry lookup.
class PaletteMap {
 public:
  PaletteMap() = default;
  explicit PaletteMap(const std::array<Xrgb, 256>& colours);
  const std::array<Xrgb, 256>& Colours() const { return colours_; }
  uint8_t Nearest(Xrgb c) const;
  // 4x4 ordered dither: the index for pixel (x, y) of colour c.
  uint8_t Dithered(Xrgb c, int x, int y) const;
  // Whole image to indices with the ordered dither.
  void DitherImage(const Xrgb* src, int width, int height, int src_stride, uint8_t* dst, int dst_stride) const;

 private:
  std::array<Xrgb, 256> colours_{};
  std::vector<uint8_t> lut_;  // 32x32x32 RGB555 -> nearest index
};

// The Macintosh 8-bit system palette (6x6x6 cube, ramps of red, green, blue and grey).
std::array<Xrgb, 256> SystemPalette8();

}  // namespace movie
