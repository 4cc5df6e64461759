// A true-colour drawing canvas over the project's Surface, quantised to the screen palette when
// written: flat interface colours stay exact, shaded areas get an ordered dither.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/Surface.h"

namespace mkmedia {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  constexpr uint32_t Xrgb() const { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
  constexpr RgbColor Color() const { return {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)}; }
};
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb a, double f);

enum class Align { kLeft, kCenter, kRight };

// Fonts: 2 regular, 3 bold, 4 italic, 5 bold italic (the surface's font numbers).
struct TextStyle {
  int32_t size = 12;
  int32_t style = 0;  // FontStyle bits
  Rgb color{255, 255, 255};
  Align align = Align::kLeft;
  // Drop shadow offset (0 = none) and colour.
  int32_t shadow = 0;
  Rgb shadowColor{0, 0, 0};
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {0, 0, 0});
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int W() const { return width_; }
  int H() const { return height_; }
  Surface& S() { return surface_; }

  uint32_t Get(int x, int y) const;
  void Put(int x, int y, uint32_t xrgb);
  // Alpha blend (0-1) of a colour over the pixel.
  void Blend(int x, int y, Rgb c, double alpha);
  void Add(int x, int y, Rgb c, double amount);

  void Fill(int x, int y, int w, int h, Rgb c);
  void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
  void HGradient(int x, int y, int w, int h, Rgb left, Rgb right);
  void Frame(int x, int y, int w, int h, Rgb c);
  // Raised (or sunken) bevel of depth d with light top-left and dark bottom-right edges.
  void Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int d = 1);
  void Line(int x0, int y0, int x1, int y1, Rgb c);
  void Ellipse(int x, int y, int w, int h, Rgb c);
  // Soft round spot (glow) with its colour fading out over radius r.
  void Glow(double cx, double cy, double r, Rgb c, double strength);

  // Text with its top at y (box of height h when centred vertically: use TextBox).
  int TextWidth(std::string_view text, const TextStyle& st);
  void Text(int x, int y, std::string_view text, const TextStyle& st);
  // Text centred vertically in a box, aligned by st.align.
  void TextBox(int x, int y, int w, int h, std::string_view text, const TextStyle& st);
  // Word-wrapped paragraph in a box width; returns the y below the last line.
  int Paragraph(int x, int y, int w, std::string_view text, const TextStyle& st, int lineGap = 2);

  void Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);

  const uint32_t* Pixels() const;
  std::vector<uint32_t> CopyPixels() const;
  // Screen-palette indices (exact for palette colours, ordered dither otherwise).
  std::vector<uint8_t> Quantise() const;
  // The quantised image as true colour again (what an 8-bit display shows).
  std::vector<uint32_t> QuantisedXrgb() const;

 private:
  int width_, height_;
  PixelSurface surface_;
};

}  // namespace mkmedia
