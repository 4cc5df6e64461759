// The engine's drawing buffer: linear-light RGB floats, drawn with anti-aliased primitives and turned
// into the 5-6-5 raster (sRGB-encoded, ordered dither) at the end of a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

struct Rgb {
  float r, g, b;
};

// sRGB 8-bit components to linear light.
Rgb FromSrgb(int r, int g, int b);

class Canvas {
 public:
  void Resize(int32_t w, int32_t h);
  void Clear(Rgb c);
  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }

  // Adds a Gaussian of total "flux" (peak = flux / (2 pi sigma^2)) centred at (x, y).
  void Splat(double x, double y, double sigma, Rgb colour, float flux);
  void Add(int32_t x, int32_t y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Mark(x, y);
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] += c.r * a;
    p[1] += c.g * a;
    p[2] += c.b * a;
  }
  void Blend(int32_t x, int32_t y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    if (a > 1) a = 1;
    Mark(x, y);
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] += (c.r - p[0]) * a;
    p[1] += (c.g - p[1]) * a;
    p[2] += (c.b - p[2]) * a;
  }
  Rgb Get(int32_t x, int32_t y) const {
    const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // Soft radial glow: intensity / (1 + (d / core)^2)^1.5, eased to exactly nothing where it fades below
  // visibility (a circle, no edge).
  void Glow(double x, double y, double core, Rgb colour, float intensity);
  // Anti-aliased line (Wu) of the given opacity, clipped to the canvas.
  void Line(double x0, double y0, double x1, double y1, Rgb c, float alpha);
  // Filled anti-aliased circle.
  void Disc(double x, double y, double r, Rgb c, float alpha);
  void Ring(double x, double y, double r, Rgb c, float alpha);
  // Label text, baseline at y; returns its width in pixels.
  int32_t Text(int32_t x, int32_t y, const char* text, Rgb c, float alpha);
  static int32_t TextWidth(const char* text);
  static int32_t TextAscent();
  static int32_t TextDescent();

  // 5-6-5 pixels into a bottom-up raster of stride pixels; leaves the canvas black.
  void Flush(uint16_t* bottomUp, int32_t stride);

 private:
  // Tiles of kTile x kTile pixels that may hold light; all others are exactly black, so clearing
  // and converting skip them (most of a sky picture is empty).
  static constexpr int kTileShift = 3, kTile = 1 << kTileShift;
  void Mark(int32_t x, int32_t y) { dirty_[static_cast<size_t>(y >> kTileShift) * tw_ + (x >> kTileShift)] = 1; }
  // Marks the tiles of the pixel rectangle x0..x1, y0..y1 (inside the canvas).
  void MarkRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

  int32_t w_ = 0, h_ = 0, tw_ = 0, th_ = 0;
  std::vector<float> px_;
  std::vector<uint8_t> dirty_;
};

}  // namespace sky
