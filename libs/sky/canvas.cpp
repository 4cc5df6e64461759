// Drawing buffer primitives and the final conversion to 5-6-5.
#include "sky/canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace sky {
namespace {

struct FontGlyph {
  int advance, left, top;
  unsigned width, height;
  size_t offset;
};
#include "sky/font_data.inc"

const FontGlyph* Glyph(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c < 32 || c > 126) return &kFontGlyphs['?' - 32];
  return &kFontGlyphs[c - 32];
}

float SrgbToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

// Linear light (0..1, 4096 steps) to sRGB in 1/65536 units.
struct EncodeTable {
  static constexpr int kSize = 4096;
  // The sRGB value of each linear step in 1/65535, already scaled to the 5- and 6-bit ranges, so that a
  // channel costs one look-up and one shift.
  std::array<uint32_t, kSize + 1> v31{}, v63{};
  EncodeTable() {
    for (int k = 0; k <= kSize; ++k) {
      const double l = static_cast<double>(k) / kSize;
      const double s = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
      const auto v = static_cast<uint32_t>(std::clamp(s, 0.0, 1.0) * 65535.0);
      v31[k] = v * 31;
      v63[k] = v * 63;
    }
  }
};
// 65535 * 63 plus the largest threshold stays below 64 << 16 (and likewise for 31), so no clamp is needed.
static_assert(65535u * 63 + 15 * 4096 + 2048 < (64u << 16) && 65535u * 31 + 15 * 4096 + 2048 < (32u << 16));
const EncodeTable& Encoder() {
  static const EncodeTable t;
  return t;
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Pixel index of a coordinate, clamped in floating point first: a float outside int's range does not
// convert. NaN goes to lo.
int ToPixel(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (!(v <= hi)) return hi;
  return static_cast<int>(v);
}

}  // namespace

Rgb FromSrgb(int r, int g, int b) {
  return {SrgbToLinear(r / 255.0f), SrgbToLinear(g / 255.0f), SrgbToLinear(b / 255.0f)};
}

void Canvas::Resize(int32_t w, int32_t h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  tw_ = (w_ + kTile - 1) >> kTileShift;
  th_ = (h_ + kTile - 1) >> kTileShift;
  px_.assign(static_cast<size_t>(w_) * h_ * 3, 0.0f);
  dirty_.assign(static_cast<size_t>(tw_) * th_, 0);
}

void Canvas::MarkRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 > x1 || y0 > y1) return;
  for (int32_t ty = y0 >> kTileShift; ty <= y1 >> kTileShift; ++ty)
    std::memset(&dirty_[static_cast<size_t>(ty) * tw_ + (x0 >> kTileShift)], 1,
                static_cast<size_t>((x1 >> kTileShift) - (x0 >> kTileShift) + 1));
}

void Canvas::Clear(Rgb c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) {
    for (int32_t ty = 0; ty < th_; ++ty)
      for (int32_t tx = 0; tx < tw_; ++tx) {
        uint8_t& d = dirty_[static_cast<size_t>(ty) * tw_ + tx];
        if (!d) continue;
        d = 0;
        const int32_t x0 = tx << kTileShift, n = std::min(kTile, w_ - x0);
        for (int32_t y = ty << kTileShift; y < std::min(h_, (ty + 1) << kTileShift); ++y)
          std::memset(&px_[(static_cast<size_t>(y) * w_ + x0) * 3], 0, sizeof(float) * 3 * static_cast<size_t>(n));
      }
    return;
  }
  for (size_t k = 0; k < px_.size(); k += 3) {
    px_[k] = c.r;
    px_[k + 1] = c.g;
    px_[k + 2] = c.b;
  }
  std::fill(dirty_.begin(), dirty_.end(), uint8_t{1});
}

void Canvas::Splat(double x, double y, double sigma, Rgb colour, float flux) {
  if (!(flux > 0) || !std::isfinite(x) || !std::isfinite(y) || !(sigma > 0) || !std::isfinite(sigma)) return;
  // Footprint out to where the profile falls below a visible level (at most 31 pixels). A point too
  // bright for that (the Sun from afar) is made narrower, with the same light, until it ends below
  // visibility inside the footprint: cut off, it would end in a square.
  constexpr double kTwoPi = 2 * 3.14159265358979;
  if (sigma * std::sqrt(2.0 * std::log(std::max(flux / (kTwoPi * sigma * sigma) / 0.002, 2.0))) > 31)
    for (int it = 0; it < 8; ++it)
      sigma = 30.0 / std::sqrt(2.0 * std::log(std::max(flux / (kTwoPi * sigma * sigma) / 0.0003, 2.0)));
  const double peak = flux / (kTwoPi * sigma * sigma);
  const int R = ToPixel(std::ceil(sigma * std::sqrt(2.0 * std::log(std::max(peak / 0.002, 2.0)))), 1, 31);
  if (x < -R - 1.0 || y < -R - 1.0 || x > w_ + R + 1.0 || y > h_ + R + 1.0) return;
  const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
  if (ix + R < 0 || iy + R < 0 || ix - R >= w_ || iy - R >= h_) return;
  float wx[64], wy[64];
  const int n = std::min(2 * R + 1, 64);
  MarkRect(std::max(0, ix - R), std::max(0, iy - R), std::min(w_ - 1, ix - R + n - 1),
           std::min(h_ - 1, iy - R + n - 1));
  const double k = -0.5 / (sigma * sigma);
  // Separable weights, normalised so that the total stays the same at every sub-pixel position
  // (no shimmer when the view turns slowly).
  double sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = ix - R + i - x, dy = iy - R + i - y;
    wx[i] = static_cast<float>(std::exp(k * dx * dx));
    wy[i] = static_cast<float>(std::exp(k * dy * dy));
    sx += wx[i];
    sy += wy[i];
  }
  const float norm = static_cast<float>(flux / (sx * sy));
  for (int j = 0; j < n; ++j) {
    const int py = iy - R + j;
    if (py < 0 || py >= h_) continue;
    const float a = wy[j] * norm;
    float* row = &px_[static_cast<size_t>(py) * w_ * 3];
    for (int i = 0; i < n; ++i) {
      const int pxx = ix - R + i;
      if (pxx < 0 || pxx >= w_) continue;
      const float v = a * wx[i];
      float* p = row + pxx * 3;
      p[0] += colour.r * v;
      p[1] += colour.g * v;
      p[2] += colour.b * v;
    }
  }
}

void Canvas::Glow(double x, double y, double core, Rgb colour, float intensity) {
  if (!(core > 0) || !std::isfinite(core) || !(intensity > 0) || !std::isfinite(intensity) || !std::isfinite(x) ||
      !std::isfinite(y))
    return;
  // Out to where the profile is below what the 5-6-5 conversion shows at all; the profile less its
  // value there, faded smoothly over the outer third, so the glow ends in a circle at nothing
  // instead of a visible step at the edge of a square.
  constexpr double kInvisible = 0.25 / 4096;
  const double reach = core * std::sqrt(std::pow(std::max(1.0, intensity / kInvisible), 2.0 / 3.0) - 1.0);
  const double R = std::min(reach, 4.0 * std::max(w_, h_));
  if (x + R < 0 || y + R < 0 || x - R > w_ || y - R > h_) return;
  const int x0 = ToPixel(std::floor(x - R), 0, w_ - 1), x1 = ToPixel(std::ceil(x + R), 0, w_ - 1);
  const int y0 = ToPixel(std::floor(y - R), 0, h_ - 1), y1 = ToPixel(std::ceil(y + R), 0, h_ - 1);
  const double k = 1.0 / (core * core);
  const double qR = 1.0 + R * R * k, floorV = 1.0 / (qR * std::sqrt(qR)), R2 = R * R, inner2 = R2 * (4.0 / 9.0);
  if (x0 > x1 || y0 > y1) return;
  MarkRect(x0, y0, x1, y1);
  for (int py = y0; py <= y1; ++py) {
    float* row = &px_[static_cast<size_t>(py) * w_ * 3];
    const double dy2 = (py - y) * (py - y);
    if (dy2 >= R2) continue;
    for (int pxx = x0; pxx <= x1; ++pxx) {
      const double d2 = (pxx - x) * (pxx - x) + dy2;
      if (d2 >= R2) continue;
      const double q = 1.0 + d2 * k;
      double f = 1.0 / (q * std::sqrt(q)) - floorV;
      if (d2 > inner2) {
        const double t = (R - std::sqrt(d2)) / (R / 3.0);  // 1 at two thirds of the way, 0 at the edge
        f *= t * t * (3 - 2 * t);
      }
      const float v = static_cast<float>(intensity * std::max(0.0, f));
      float* p = row + pxx * 3;
      p[0] += colour.r * v;
      p[1] += colour.g * v;
      p[2] += colour.b * v;
    }
  }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgb c, float alpha) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // Clip to the canvas grown by a pixel (Liang-Barsky).
  const double xmin = -1, ymin = -1, xmax = w_, ymax = h_;
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return;
    } else {
      const double t = q[k] / p[k];
      if (p[k] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return;
  double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
  // Ends far outside the int range overflow dx and dy; what is left then is not on the canvas.
  if (!(std::fabs(ax) < 1e6 && std::fabs(ay) < 1e6 && std::fabs(bx) < 1e6 && std::fabs(by) < 1e6)) return;
  const bool steep = std::fabs(by - ay) > std::fabs(bx - ax);
  if (steep) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const double len = bx - ax;
  const double grad = len < 1e-9 ? 0 : (by - ay) / len;
  // Keep the line's brightness per unit length the same at every angle.
  const float a = alpha * static_cast<float>(std::sqrt(1 + grad * grad) > 0 ? 1.0 : 1.0);
  const int xs = static_cast<int>(std::floor(ax + 0.5)), xe = static_cast<int>(std::floor(bx + 0.5));
  for (int x = xs; x <= xe; ++x) {
    const double y = ay + grad * (x - ax);
    const int yi = static_cast<int>(std::floor(y));
    const float f = static_cast<float>(y - yi);
    float cover = 1.0f;
    if (x == xs) cover = static_cast<float>(std::clamp(xs + 0.5 - ax, 0.0, 1.0));
    if (x == xe) cover = std::min(cover, static_cast<float>(std::clamp(bx - (xe - 0.5), 0.0, 1.0)));
    if (xs == xe) cover = static_cast<float>(std::clamp(bx - ax, 0.0, 1.0));
    if (steep) {
      Blend(yi, x, c, a * cover * (1 - f));
      Blend(yi + 1, x, c, a * cover * f);
    } else {
      Blend(x, yi, c, a * cover * (1 - f));
      Blend(x, yi + 1, c, a * cover * f);
    }
  }
}

void Canvas::Disc(double x, double y, double r, Rgb c, float alpha) {
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(x) || !std::isfinite(y)) return;
  if (x + r + 1 < 0 || y + r + 1 < 0 || x - r - 1 > w_ || y - r - 1 > h_) return;
  const int x0 = ToPixel(std::floor(x - r - 1), 0, w_ - 1), x1 = ToPixel(std::ceil(x + r + 1), 0, w_ - 1);
  const int y0 = ToPixel(std::floor(y - r - 1), 0, h_ - 1), y1 = ToPixel(std::ceil(y + r + 1), 0, h_ - 1);
  for (int py = y0; py <= y1; ++py)
    for (int pxx = x0; pxx <= x1; ++pxx) {
      const double d = std::hypot(pxx - x, py - y);
      const float cover = static_cast<float>(std::clamp(r - d + 0.5, 0.0, 1.0));
      if (cover > 0) Blend(pxx, py, c, alpha * cover);
    }
}

void Canvas::Ring(double x, double y, double r, Rgb c, float alpha) {
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(x) || !std::isfinite(y)) return;
  if (x + r + 2 < 0 || y + r + 2 < 0 || x - r - 2 > w_ || y - r - 2 > h_) return;
  const int x0 = ToPixel(std::floor(x - r - 2), 0, w_ - 1), x1 = ToPixel(std::ceil(x + r + 2), 0, w_ - 1);
  const int y0 = ToPixel(std::floor(y - r - 2), 0, h_ - 1), y1 = ToPixel(std::ceil(y + r + 2), 0, h_ - 1);
  for (int py = y0; py <= y1; ++py)
    for (int pxx = x0; pxx <= x1; ++pxx) {
      const double d = std::fabs(std::hypot(pxx - x, py - y) - r);
      const float cover = static_cast<float>(std::clamp(1.0 - d, 0.0, 1.0));
      if (cover > 0) Blend(pxx, py, c, alpha * cover);
    }
}

int32_t Canvas::Text(int32_t x, int32_t y, const char* text, Rgb c, float alpha) {
  int32_t pen = x;
  for (const char* s = text; *s; ++s) {
    const FontGlyph* g = Glyph(*s);
    const unsigned char* a = kFontAlpha + g->offset;
    for (unsigned j = 0; j < g->height; ++j)
      for (unsigned i = 0; i < g->width; ++i) {
        const unsigned char v = a[j * g->width + i];
        if (v) Blend(pen + g->left + static_cast<int>(i), y - g->top + static_cast<int>(j), c, alpha * v / 255.0f);
      }
    pen += g->advance;
  }
  return pen - x;
}

int32_t Canvas::TextWidth(const char* text) {
  int32_t w = 0;
  for (const char* s = text; *s; ++s) w += Glyph(*s)->advance;
  return w;
}
int32_t Canvas::TextAscent() { return kFontAscent; }
int32_t Canvas::TextDescent() { return kFontDescent; }

namespace {

// One row of one tile: n pixels of light at p to 5-6-5 at out, then black at p. Light below half a
// step of the encoding table gives 0 whatever the dither. Light is never negative, so its bit
// patterns order like the values and one OR tests a whole span at once (an OR at or above the bound
// only means the span is converted). Fixed n lets the compiler unroll the common full tile.
template <size_t N>
void FlushSpan(float* p, uint16_t* out, size_t n, int32_t x0, int32_t y, const EncodeTable& t, bool after_span) {
  if (N) n = N;
  constexpr float kBlack = 0.5f / EncodeTable::kSize;
  constexpr uint32_t kBlackBits = std::bit_cast<uint32_t>(kBlack);
  uint32_t bits[3 << 5];
  std::memcpy(bits, p, sizeof(float) * 3 * n);
  uint32_t any = 0;
  for (size_t k = 0; k < 3 * n; ++k) any |= bits[k];
  if (any < kBlackBits) {
    std::memset(out, 0, sizeof(uint16_t) * n);
  } else {
    // Without branches: black pixels come out 0 this way too (table entry 0 is 0).
    auto index = [](float v) {
      v = v > 0 ? v : 0;
      v = v < 1 ? v : 1;
      return static_cast<int>(v * EncodeTable::kSize + 0.5f);
    };
    const int* bayer = kBayer[y & 3];
    // Thresholds in 1/16 of a quantisation step, for the four columns of the dither.
    uint32_t dither[4];
    for (int c = 0; c < 4; ++c) dither[c] = static_cast<uint32_t>(bayer[(x0 + c) & 3]) * 4096 + 2048;
    for (size_t i = 0; i < n; ++i) {
      const float* v3 = p + 3 * i;
      // Flat areas (a plain disc, the sky's glow) repeat the pixel one dither period back, in this span
      // or the converted one just before it.
      if ((i >= 4 || after_span) && std::memcmp(v3, v3 - 12, sizeof(float) * 3) == 0) {
        out[i] = out[static_cast<ptrdiff_t>(i) - 4];
        continue;
      }
      const uint32_t d = dither[i & 3];
      const uint32_t r = (t.v31[index(v3[0])] + d) >> 16;
      const uint32_t g = (t.v63[index(v3[1])] + d) >> 16;
      const uint32_t b = (t.v31[index(v3[2])] + d) >> 16;
      out[i] = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
  }
}

}  // namespace

void Canvas::Flush(uint16_t* bottomUp, int32_t stride) {
  static_assert(kTile <= 32);
  const EncodeTable& t = Encoder();
  for (int32_t y = 0; y < h_; ++y) {
    uint16_t* out = bottomUp + static_cast<size_t>(h_ - 1 - y) * stride;
    uint8_t* dirty = &dirty_[static_cast<size_t>(y >> kTileShift) * tw_];
    float* row = &px_[static_cast<size_t>(y) * w_ * 3];
    for (int32_t tx = 0; tx < tw_;) {
      const int32_t xs = tx << kTileShift;
      if (!dirty[tx]) {
        // A run of black tiles at once.
        int32_t te = tx + 1;
        while (te < tw_ && !dirty[te]) ++te;
        std::memset(out + xs, 0, sizeof(uint16_t) * static_cast<size_t>(std::min(w_, te << kTileShift) - xs));
        tx = te;
        continue;
      }
      // A run of tiles that may hold light, converted tile by tile and then cleared at once (a tile looks
      // back at its neighbour's pixels while converting).
      int32_t te = tx;
      for (; te < tw_ && dirty[te]; ++te) {
        const int32_t x = te << kTileShift;
        const size_t n = static_cast<size_t>(std::min(w_, x + kTile) - x);
        float* p = row + static_cast<size_t>(x) * 3;
        if (n == kTile) FlushSpan<kTile>(p, out + x, n, x, y, t, te > tx);
        else FlushSpan<0>(p, out + x, n, x, y, t, te > tx);
      }
      const int32_t xe = std::min(w_, te << kTileShift);
      std::memset(row + static_cast<size_t>(xs) * 3, 0, sizeof(float) * 3 * static_cast<size_t>(xe - xs));
      tx = te;
    }
    if ((y & (kTile - 1)) == kTile - 1 || y == h_ - 1) std::memset(dirty, 0, static_cast<size_t>(tw_));
  }
}

}  // namespace sky
