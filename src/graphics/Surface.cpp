#include "graphics/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Palette.h"
#include "graphics/PixelOps.h"

namespace {

void PlainTransition(Surface& source, Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t,
                     int32_t) {
  source.CopyTo(target, x, y, width, height, x, y);
}

TransitionRoutine g_transition = &PlainTransition;

// The sixteen mixes on raw pixel values, as GDI applies them bitwise.
inline uint32_t Mix(int32_t mode, uint32_t d, uint32_t p) {
  switch (mode) {
    case kR2Black:
      return 0;
    case kR2NotMergePen:
      return ~(d | p);
    case kR2MaskNotPen:
      return d & ~p;
    case kR2NotCopyPen:
      return ~p;
    case kR2MaskPenNot:
      return p & ~d;
    case kR2Not:
      return ~d;
    case kR2XorPen:
      return d ^ p;
    case kR2NotMaskPen:
      return ~(d & p);
    case kR2MaskPen:
      return d & p;
    case kR2NotXorPen:
      return ~(d ^ p);
    case kR2Nop:
      return d;
    case kR2MergeNotPen:
      return d | ~p;
    case kR2CopyPen:
      return p;
    case kR2MergePenNot:
      return p | ~d;
    case kR2MergePen:
      return d | p;
    case kR2White:
      return 0xFFFFFFFFu;
  }
  return p;
}

// On an 8-bit target the merging and masking mixes mean colours, not palette slots: they are done on
// the RGB values and matched back. The inverting mixes stay on indices, as on a palette display.
inline bool MixesInRgb(int32_t mode) {
  switch (mode) {
    case kR2NotMergePen:
    case kR2MaskNotPen:
    case kR2MaskPenNot:
    case kR2NotMaskPen:
    case kR2MaskPen:
    case kR2MergeNotPen:
    case kR2MergePenNot:
    case kR2MergePen:
      return true;
    default:
      return false;
  }
}

template <typename T>
void FillRow(uint8_t* row, int32_t x0, int32_t x1, uint32_t value) {
  T* p = reinterpret_cast<T*>(row) + x0;
  std::fill(p, p + (x1 - x0), static_cast<T>(value));
}

// Logical to device coordinates, kept far from overflow: nothing beyond 2^29 can reach a target.
Rect DeviceRect(const Rect& r, Point origin) {
  auto c = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, -(int64_t{1} << 29), int64_t{1} << 29));
  };
  return {c(int64_t{r.left} + origin.x), c(int64_t{r.top} + origin.y), c(int64_t{r.right} + origin.x),
          c(int64_t{r.bottom} + origin.y)};
}

}  // namespace

void SetTransitionRoutine(TransitionRoutine routine) { g_transition = routine != nullptr ? routine : &PlainTransition; }
TransitionRoutine GetTransitionRoutine() { return g_transition; }

// Everything that puts pixels on the target goes through here, in device coordinates.
class Rasterizer {
 public:
  // A colour prepared for one target: its pixel value and, for 8-bit RGB mixes, its RGB value.
  struct Ink {
    uint32_t value;
    uint32_t rgb;
  };

  static Ink MakeInk(const Surface& s, RgbColor c) { return {s.MapColor(c), gfx::ColorToXrgb(c)}; }

  // One horizontal run already inside the target bounds and the clip.
  static void RawSpan(const Surface& s, int32_t y, int32_t x0, int32_t x1, const Ink& ink, int32_t mode) {
    const PixelBuffer& b = s.target_;
    uint8_t* row = b.Row(y);
    if (mode == kR2CopyPen) {
      switch (b.format) {
        case PixelFormat::kIndexed8:
          std::memset(row + x0, static_cast<int>(ink.value), x1 - x0);
          return;
        case PixelFormat::kRgb555:
        case PixelFormat::kRgb565:
          FillRow<uint16_t>(row, x0, x1, ink.value);
          return;
        case PixelFormat::kXrgb8888:
          FillRow<uint32_t>(row, x0, x1, ink.value);
          return;
      }
    }
    if (mode == kR2Nop) return;
    const uint32_t mask = gfx::ValueMask(b.format);
    if (b.format == PixelFormat::kIndexed8 && MixesInRgb(mode)) {
      const ColorPalette& pal = s.EffectivePalette();
      int lastIn = -1;
      uint8_t lastOut = 0;
      for (int32_t x = x0; x < x1; ++x) {
        if (row[x] != lastIn) {
          lastIn = row[x];
          uint32_t c = Mix(mode, pal.Xrgb(lastIn), ink.rgb);
          lastOut =
              pal.NearestIndex(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
        }
        row[x] = lastOut;
      }
      return;
    }
    for (int32_t x = x0; x < x1; ++x) gfx::WritePixel(b, x, y, Mix(mode, gfx::ReadPixel(b, x, y), ink.value) & mask);
  }

  // A run of one row in device coordinates, clipped.
  static void Span(const Surface& s, int32_t y, int32_t x0, int32_t x1, const Ink& ink, int32_t mode) {
    const Rect& cb = s.clipBounds_;
    if (y < cb.top || y >= cb.bottom) return;
    x0 = std::max(x0, cb.left);
    x1 = std::min(x1, cb.right);
    if (x0 >= x1) return;
    if (s.clipIsRect_) {
      RawSpan(s, y, x0, x1, ink, mode);
      return;
    }
    s.effectiveClip_.ForEachSpanIn(Rect{x0, y, x1, y + 1},
                                   [&](int32_t, int32_t, int32_t a, int32_t b) { RawSpan(s, y, a, b, ink, mode); });
  }

  static void FillDeviceRect(const Surface& s, const Rect& r, const Ink& ink, int32_t mode) {
    if (s.clipIsRect_) {
      Rect c = r.Intersect(s.clipBounds_);
      for (int32_t y = c.top; y < c.bottom; ++y) RawSpan(s, y, c.left, c.right, ink, mode);
      return;
    }
    s.effectiveClip_.ForEachSpanIn(r, [&](int32_t y0, int32_t y1, int32_t a, int32_t b) {
      for (int32_t y = y0; y < y1; ++y) RawSpan(s, y, a, b, ink, mode);
    });
  }

  static void FillDeviceRegion(const Surface& s, const Region& region, const Ink& ink, int32_t mode) {
    // Each pixel of the region is touched once, so XOR mixes stay reversible.
    for (const Region::Band& band : region.bands()) {
      if (band.bottom <= s.clipBounds_.top) continue;
      if (band.top >= s.clipBounds_.bottom) break;
      for (uint32_t i = band.first; i < band.first + band.count; ++i) {
        const Region::Span& sp = region.spans()[i];
        FillDeviceRect(s, Rect{sp.left, band.top, sp.right, band.bottom}, ink, mode);
      }
    }
  }

  static void Pixel(const Surface& s, int32_t x, int32_t y, const Ink& ink, int32_t mode) {
    Span(s, y, x, x + 1, ink, mode);
  }

  // Bresenham's line in closed form: the minor coordinate of the i-th pixel along the major axis is
  // i * slope rounded, halves going one way for each direction, so only the pixels inside the clip are
  // visited, however long the line. The end point is left out as GDI does, so joined segments meet
  // without a doubled pixel.
  static void ThinLine(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Ink& ink, int32_t mode) {
    using I128 = __int128;
    const Rect& cb = s.clipBounds_;
    if (cb.IsEmpty()) return;
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = dx >= dy;
    const int64_t n = xMajor ? dx : dy, m = xMajor ? dy : dx;
    const int64_t s0 = xMajor ? x0 : y0, t0 = xMajor ? y0 : x0;  // major and minor start
    const int64_t ss = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
    const int64_t ts = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
    const bool halvesUp = ss > 0;
    auto minor = [&](int64_t i) -> int64_t {
      I128 a = I128(2) * i * m, d = I128(2) * n;
      if (halvesUp) {
        I128 v = a + n;
        return static_cast<int64_t>(v / d);  // v >= 0
      }
      I128 v = a - n;
      return static_cast<int64_t>(v >= 0 ? (v + d - 1) / d : -((-v) / d));
    };
    // Steps whose major coordinate lies inside the clip.
    const int64_t majLo = xMajor ? cb.left : cb.top, majHi = xMajor ? cb.right : cb.bottom;
    const int64_t minLo = xMajor ? cb.top : cb.left, minHi = xMajor ? cb.bottom : cb.right;
    int64_t iLo = 0, iHi = n;  // [iLo, iHi)
    if (ss > 0) {
      iLo = std::max(iLo, majLo - s0);
      iHi = std::min(iHi, majHi - s0);
    } else {
      iLo = std::max(iLo, s0 - (majHi - 1));
      iHi = std::min(iHi, s0 - majLo + 1);
    }
    if (iLo >= iHi) return;
    // The minor offset grows with i; keep the steps where it is inside the clip.
    const int64_t kLo = ts > 0 ? minLo - t0 : t0 - (minHi - 1);
    const int64_t kHi = ts > 0 ? minHi - 1 - t0 : t0 - minLo;  // inclusive
    if (kHi < 0 || kLo > m) return;
    auto firstAtLeast = [&](int64_t k, int64_t lo, int64_t hi) {  // first i in [lo, hi) with minor(i) >= k
      while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        if (minor(mid) >= k) hi = mid;
        else lo = mid + 1;
      }
      return lo;
    };
    iLo = firstAtLeast(kLo, iLo, iHi);
    iHi = firstAtLeast(kHi + 1, iLo, iHi);
    for (int64_t i = iLo; i < iHi; ++i) {
      const int64_t a = s0 + ss * i, b = t0 + ts * minor(i);
      const int64_t px = xMajor ? a : b, py = xMajor ? b : a;
      Pixel(s, static_cast<int32_t>(px), static_cast<int32_t>(py), ink, mode);
    }
  }

  // A wide pen's stroke: pixels whose centre lies within width / 2 of the segment (round ends, as a
  // geometric solid pen), added row by row to the builder's rows.
  static void Capsule(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t width, const Rect& limit,
                      std::vector<std::vector<Region::Span>>& rows, int32_t rowBase) {
    const double r = width / 2.0;
    const double ax = double(x0) + 0.5, ay = double(y0) + 0.5, bx = double(x1) + 0.5, by = double(y1) + 0.5;
    const int32_t top = static_cast<int32_t>(std::max<double>(std::floor(std::min(ay, by) - r) - 1, limit.top));
    const int32_t bottom = static_cast<int32_t>(std::min<double>(std::ceil(std::max(ay, by) + r) + 1, limit.bottom));
    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    for (int32_t y = top; y < bottom; ++y) {
      const double py = y + 0.5;
      double lo = 1e300, hi = -1e300;
      auto disc = [&](double cx, double cy) {
        double d = py - cy;
        if (std::abs(d) > r) return;
        double h = std::sqrt(r * r - d * d);
        lo = std::min(lo, cx - h);
        hi = std::max(hi, cx + h);
      };
      disc(ax, ay);
      disc(bx, by);
      if (len2 > 0) {
        // The band of points whose projection falls on the segment and whose distance is within r.
        double len = std::sqrt(len2);
        double nx = -vy / len, ny = vx / len;
        // Along the row, x varies; both constraints are linear in x: 0 <= t <= len2, |n . (p - a)| <= r.
        double tMin = -1e300, tMax = 1e300;
        auto clampLinear = [&](double coef, double cst, double lower, double upper) {
          // lower <= coef * x + cst <= upper
          if (std::abs(coef) < 1e-12) {
            if (cst < lower || cst > upper) {
              tMin = 1e300;
              tMax = -1e300;
            }
            return;
          }
          double xa = (lower - cst) / coef, xb = (upper - cst) / coef;
          if (xa > xb) std::swap(xa, xb);
          tMin = std::max(tMin, xa);
          tMax = std::min(tMax, xb);
        };
        clampLinear(vx, vy * (py - ay) - vx * ax, 0.0, len2);
        clampLinear(nx, ny * (py - ay) - nx * ax, -r, r);
        if (tMin <= tMax) {
          lo = std::min(lo, tMin);
          hi = std::max(hi, tMax);
        }
      }
      if (lo > hi) continue;
      const double fa = std::max<double>(std::ceil(lo - 0.5), limit.left);
      const double fb = std::min<double>(std::floor(hi - 0.5) + 1, limit.right);
      const int64_t xa = static_cast<int64_t>(fa), xb = static_cast<int64_t>(fb);
      if (xa >= xb) continue;
      auto& row = rows[y - rowBase];
      row.push_back({static_cast<int32_t>(xa), static_cast<int32_t>(xb)});
    }
  }

  // Wide strokes of several segments become one region, so a mix touches each pixel once.
  static Region WideStroke(const Point* pts, int32_t count, bool closed, int32_t width, Point origin,
                           const Rect& limit) {
    int32_t nseg = closed ? count : count - 1;
    int64_t minY = INT64_MAX, maxY = INT64_MIN;
    for (int32_t i = 0; i < count; ++i) {
      minY = std::min<int64_t>(minY, int64_t{pts[i].y} + origin.y);
      maxY = std::max<int64_t>(maxY, int64_t{pts[i].y} + origin.y);
    }
    int64_t top = std::max<int64_t>(minY - width - 2, limit.top),
            bottom = std::min<int64_t>(maxY + width + 2, limit.bottom);
    Region::Builder builder;
    if (top >= bottom || nseg <= 0) return builder.Finish();
    std::vector<std::vector<Region::Span>> rows(static_cast<size_t>(bottom - top));
    for (int32_t i = 0; i < nseg; ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % count];
      Capsule(int64_t{a.x} + origin.x, int64_t{a.y} + origin.y, int64_t{b.x} + origin.x, int64_t{b.y} + origin.y, width,
              limit, rows, static_cast<int32_t>(top));
    }
    std::vector<Region::Span> merged;
    for (size_t k = 0; k < rows.size(); ++k) {
      auto& row = rows[k];
      std::sort(row.begin(), row.end(), [](const Region::Span& a, const Region::Span& b) { return a.left < b.left; });
      merged.clear();
      for (const auto& sp : row) {
        if (!merged.empty() && sp.left <= merged.back().right)
          merged.back().right = std::max(merged.back().right, sp.right);
        else merged.push_back(sp);
      }
      builder.AddRow(static_cast<int32_t>(top + static_cast<int64_t>(k)), merged);
    }
    return builder.Finish();
  }

  static void Stroke(Surface& s, const Point* pts, int32_t count, bool closed, int32_t width, const Ink& ink,
                     int32_t mode) {
    if (count < 2) return;
    if (width <= 1) {
      int32_t nseg = closed ? count : count - 1;
      for (int32_t i = 0; i < nseg; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % count];
        ThinLine(s, int64_t{a.x} + s.origin_.x, int64_t{a.y} + s.origin_.y, int64_t{b.x} + s.origin_.x,
                 int64_t{b.y} + s.origin_.y, ink, mode);
      }
      return;
    }
    Region stroke = WideStroke(pts, count, closed, width, s.origin_, s.clipBounds_);
    FillDeviceRegion(s, stroke, ink, mode);
  }

  static void Text(Surface& s, int32_t x, int32_t y, const char* text, int32_t length, const Ink& ink) {
    Font& font = s.font_ ? *s.font_ : *Font::System();
    int32_t penX = x + s.origin_.x;
    const int32_t baseY = y + s.origin_.y;
    const int32_t startX = penX;
    for (int32_t i = 0; i < length; ++i) {
      const GlyphImage& g = font.Glyph(static_cast<uint8_t>(text[i]));
      const int32_t gx = penX + g.left, gy = baseY - g.top;
      if (g.bits != nullptr && gy < s.clipBounds_.bottom && gy + g.height > s.clipBounds_.top &&
          gx < s.clipBounds_.right && gx + g.width > s.clipBounds_.left) {
        for (int32_t k = 0; k < g.runCount; ++k) {
          const GlyphRun& run = g.runs[k];
          Span(s, gy + run.row, gx + run.left, gx + run.right, ink, kR2CopyPen);
        }
      }
      penX += g.advance;
    }
    if (font.Underlined() && penX > startX) {
      for (int32_t r = 0; r < font.UnderlineThickness(); ++r)
        Span(s, baseY + font.UnderlinePosition() + r, startX, penX, ink, kR2CopyPen);
    }
  }
};

// ---- Surface ----

Surface::Surface() = default;
Surface::~Surface() = default;

int32_t Surface::Begin() {
  ++nesting_;
  return 1;
}

int32_t Surface::End() {
  if (nesting_ == 0) return 0;
  --nesting_;
  if (nesting_ > 0) return nesting_;
  if (HasTarget()) DropCache();
  return 0;
}

void Surface::SetPalette(ColorPalette* palette) { palette_ = palette; }

void Surface::DropCache() {
  hasPen_ = false;
  penWidth_ = 1;
  penColor_ = kBlack;
  hasBrush_ = false;
  brushColor_ = kBlack;
  font_.reset();
}

// A fresh device context: GDI's defaults (black pen, white brush, copy mix, black text, opaque
// background, top-left alignment, no origin, no clip).
void Surface::AttachTarget(const PixelBuffer& buffer) {
  target_ = buffer;
  selectedPalette_ = palette_;
  penWidth_ = 1;
  penColor_ = kBlack;
  brushColor_ = kWhite;
  drawMode_ = kR2CopyPen;
  textColor_ = kBlack;
  transparentBackground_ = false;
  baselineAligned_ = false;
  origin_ = {};
  penPos_ = {};
  clipRegion_.reset();
  UpdateClip();
}

void Surface::DetachTarget() {
  target_ = {};
  selectedPalette_ = nullptr;
  clipRegion_.reset();
  UpdateClip();
}

const ColorPalette& Surface::EffectivePalette() const {
  if (targetTable_ != nullptr) return *targetTable_;
  return selectedPalette_ != nullptr ? *selectedPalette_ : ScreenPalette;
}

uint32_t Surface::MapColor(RgbColor color) const {
  return gfx::XrgbToValue(target_.format, gfx::ColorToXrgb(color), EffectivePalette());
}

uint32_t Surface::GetPixel(int32_t x, int32_t y) const {
  if (!HasTarget() || !target_.Bounds().Contains(x, y)) return 0;
  return gfx::ReadPixel(target_, x, y);
}

void Surface::UpdateClip() {
  Rect bounds = target_.IsValid() ? target_.Bounds() : Rect{};
  effectiveClip_ = Region(bounds);
  if (visibleRegion_) effectiveClip_.Combine(effectiveClip_, *visibleRegion_, kRgnAnd);
  if (clipRegion_) effectiveClip_.Combine(effectiveClip_, *clipRegion_, kRgnAnd);
  clipBounds_ = effectiveClip_.Bounds();
  clipIsRect_ = effectiveClip_.Kind() != kRgnComplex;
}

void Surface::SetVisibleRegion(const Region* region) {
  if (region != nullptr) visibleRegion_ = std::make_unique<Region>(*region);
  else visibleRegion_.reset();
  UpdateClip();
}

void Surface::SetOrigin(const Rect& rect) {
  origin_ = {rect.left, rect.top};
  clipRegion_ = std::make_unique<Region>(rect);
  UpdateClip();
}

void Surface::ResetOrigin() {
  origin_ = {};
  clipRegion_.reset();
  UpdateClip();
}

void Surface::SetClipRegion(const Region* region) {
  if (region != nullptr) clipRegion_ = std::make_unique<Region>(*region);
  else clipRegion_.reset();
  UpdateClip();
}

int32_t Surface::CopyTo(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                        int32_t sourceY) {
  return CopyMaskedTo(target, x, y, width, height, sourceX, sourceY, nullptr);
}

int32_t Surface::CopyMaskedTo(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                              int32_t sourceY, const BitMask* mask) {
  if (!HasTarget() || !target.HasTarget()) return 0;
  if (width <= 0 || height <= 0) return 1;
  // Source rectangle in this surface's device space, limited to its pixels.
  const int64_t sx0 = int64_t{sourceX} + origin_.x, sy0 = int64_t{sourceY} + origin_.y;
  const int64_t dx0 = int64_t{x} + target.origin_.x, dy0 = int64_t{y} + target.origin_.y;
  auto clampRect = [](int64_t l, int64_t t, int64_t w, int64_t h) {
    auto c = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    return Rect{c(l), c(t), c(l + w), c(t + h)};
  };
  Rect src = clampRect(sx0, sy0, width, height).Intersect(target_.Bounds());
  if (src.IsEmpty()) return 1;
  const int64_t shiftX = dx0 - sx0, shiftY = dy0 - sy0;  // device target = device source + shift
  Rect dst = clampRect(src.left + shiftX, src.top + shiftY, src.Width(), src.Height());
  const PixelBuffer& sb = target_;
  const PixelBuffer& db = target.target_;
  const uint32_t* srcTable = EffectivePalette().XrgbTable();
  const ColorPalette& dstPal = target.EffectivePalette();
  uint8_t lut[256];
  const uint8_t* lut8 = nullptr;
  if (sb.format == PixelFormat::kIndexed8 && db.format == PixelFormat::kIndexed8 &&
      gfx::BuildIndexMap(srcTable, dstPal, lut))
    lut8 = lut;
  auto copyRect = [&](const Rect& d) {
    // Rows in the order that keeps an overlapping copy within one buffer correct.
    bool upward = sb.top == db.top && shiftY > 0;
    for (int32_t k = 0; k < d.Height(); ++k) {
      int32_t row = upward ? d.bottom - 1 - k : d.top + k;
      const int32_t srcX = static_cast<int32_t>(d.left - shiftX), srcY = static_cast<int32_t>(row - shiftY);
      if (mask == nullptr) {
        gfx::ConvertRow(sb, srcX, srcY, srcTable, db, d.left, row, dstPal, d.Width(), lut8);
        continue;
      }
      // Mask coordinates of this row; outside the mask counts as transparent.
      const int32_t my = srcY - origin_.y - mask->Y();
      if (my < 0 || my >= mask->Height()) continue;
      const uint8_t* bits = mask->Row(my);
      const int32_t mx0 = srcX - origin_.x - mask->X();
      // Only the columns the mask covers; runs of set bits found a byte at a time where possible.
      const int32_t iBegin = std::max(0, -mx0), iEnd = std::min(d.Width(), mask->Width() - mx0);
      int32_t i = iBegin;
      auto bit = [&](int32_t k) {
        const int32_t m = mx0 + k;
        return (bits[m >> 3] & (0x80 >> (m & 7))) != 0;
      };
      while (i < iEnd) {
        while (i < iEnd && ((mx0 + i) & 7) == 0 && i + 8 <= iEnd && bits[(mx0 + i) >> 3] == 0) i += 8;
        if (i < iEnd && !bit(i)) {
          ++i;
          continue;
        }
        const int32_t start = i;
        while (i < iEnd) {
          if (((mx0 + i) & 7) == 0 && i + 8 <= iEnd && bits[(mx0 + i) >> 3] == 0xFF) {
            i += 8;
          } else if (bit(i)) {
            ++i;
          } else {
            break;
          }
        }
        if (i > start)
          gfx::ConvertRow(sb, srcX + start, srcY, srcTable, db, d.left + start, row, dstPal, i - start, lut8);
      }
    }
  };
  if (target.clipIsRect_) {
    Rect d = dst.Intersect(target.clipBounds_);
    if (!d.IsEmpty()) copyRect(d);
  } else {
    target.effectiveClip_.ForEachSpanIn(dst, [&](int32_t y0, int32_t y1, int32_t a, int32_t b) {
      copyRect(Rect{a, y0, b, y1});
    });
  }
  return 1;
}

int32_t Surface::TransitionTo(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t, int32_t,
                              int32_t effect, int32_t length) {
  if (!HasTarget() || !target.HasTarget()) return 0;
  g_transition(*this, target, x, y, width, height, effect, length);
  return 1;
}

void Surface::MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }

void Surface::LineTo(int32_t x, int32_t y) {
  if (HasTarget()) {
    Point pts[2] = {penPos_, {x, y}};
    Rasterizer::Stroke(*this, pts, 2, false, penWidth_, Rasterizer::MakeInk(*this, penColor_), drawMode_);
  }
  penPos_ = {x, y};
}

void Surface::GetPenPosition(Point& out) const { out = penPos_; }

void Surface::SetPen(int32_t width, RgbColor color) {
  hasPen_ = true;
  penWidth_ = std::clamp(width, 0, 4096);
  penColor_ = color;
}

void Surface::SetBrush(RgbColor color) {
  hasBrush_ = true;
  brushColor_ = color;
}

int32_t Surface::SetDrawMode(int32_t mode) {
  int32_t previous = drawMode_;
  if (mode >= kR2Black && mode <= kR2White) drawMode_ = mode;
  return previous;
}

RgbColor Surface::SetTextColor(RgbColor color) {
  RgbColor previous = textColor_;
  textColor_ = color;
  return previous;
}

void Surface::SetFont(int32_t fontNumber, int32_t style, int32_t size) {
  font_.reset();
  font_ = Font::Get(fontNumber, style, size);
}

void Surface::GetFontMetrics(FontMetrics& out) { out = (font_ ? *font_ : *Font::System()).Metrics(); }

void Surface::GetCharWidths(int32_t first, int32_t last, int32_t* out) {
  if (out == nullptr) return;
  Font& font = font_ ? *font_ : *Font::System();
  for (int32_t c = first; c <= last; ++c)
    out[c - first] = (c >= 0 && c <= 255) ? font.Advance(static_cast<uint8_t>(c)) : 0;
}

void Surface::MeasureText(const char* text, int32_t& width, int16_t& height) {
  Font& font = font_ ? *font_ : *Font::System();
  width = text != nullptr ? font.MeasureRun(text, static_cast<int32_t>(std::strlen(text))) : 0;
  height = static_cast<int16_t>(font.Height());
}

int32_t Surface::MeasureChars(const char* text, int32_t length) {
  if (text == nullptr || length <= 0) return 0;
  return (font_ ? *font_ : *Font::System()).MeasureRun(text, length);
}

int32_t Surface::MeasureString(const char* text) {
  return text != nullptr ? MeasureChars(text, static_cast<int32_t>(std::strlen(text))) : 0;
}

void Surface::DrawText(int32_t x, int32_t y, const char* text, int32_t length, RgbColor color) {
  RgbColor previous = SetTextColor(color);
  transparentBackground_ = true;
  baselineAligned_ = true;
  if (HasTarget() && text != nullptr && length > 0)
    Rasterizer::Text(*this, x, y, text, length, Rasterizer::MakeInk(*this, textColor_));
  textColor_ = previous;
}

void Surface::DrawString(int32_t x, int32_t y, const char* text, RgbColor color) {
  DrawText(x, y, text, text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0, color);
}

// Rectangle fills and frames are pattern copies in GDI: the mix mode does not apply.
void Surface::FillRect(const Rect& rect, RgbColor color) {
  if (!HasTarget() || rect.IsEmpty()) return;
  Rasterizer::FillDeviceRect(*this, DeviceRect(rect, origin_), Rasterizer::MakeInk(*this, color), kR2CopyPen);
}

void Surface::FillBlack(const Rect& rect) { FillRect(rect, kBlack); }

void Surface::FrameRect(const Rect& rect, RgbColor color) {
  if (!HasTarget() || rect.IsEmpty()) return;
  Rect r = DeviceRect(rect, origin_);
  auto ink = Rasterizer::MakeInk(*this, color);
  Rasterizer::FillDeviceRect(*this, {r.left, r.top, r.right, r.top + 1}, ink, kR2CopyPen);
  if (r.Height() > 1) Rasterizer::FillDeviceRect(*this, {r.left, r.bottom - 1, r.right, r.bottom}, ink, kR2CopyPen);
  if (r.Height() > 2) {
    Rasterizer::FillDeviceRect(*this, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, ink, kR2CopyPen);
    if (r.Width() > 1)
      Rasterizer::FillDeviceRect(*this, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, ink, kR2CopyPen);
  }
}

void Surface::FillRegion(const Region& region) {
  if (!HasTarget()) return;
  Region r = region;
  r.Offset(origin_.x, origin_.y);
  Rasterizer::FillDeviceRegion(*this, r, Rasterizer::MakeInk(*this, brushColor_), drawMode_);
}

// The frame is the region less its interior, the interior being the pixels whose four neighbours are
// all in the region.
void Surface::FrameRegion(const Region& region, RgbColor color) {
  if (!HasTarget() || region.IsEmpty()) return;
  Region r = region;
  r.Offset(origin_.x, origin_.y);
  Region interior = r;
  const int32_t shifts[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& sh : shifts) {
    Region moved = r;
    moved.Offset(sh[0], sh[1]);
    interior.Combine(interior, moved, kRgnAnd);
  }
  Region frame;
  frame.Combine(r, interior, kRgnDiff);
  int32_t previous = SetDrawMode(kR2CopyPen);
  Rasterizer::FillDeviceRegion(*this, frame, Rasterizer::MakeInk(*this, color), drawMode_);
  SetDrawMode(previous);
}

void Surface::DrawPolygon(const Point* points, int32_t count) {
  int32_t n = static_cast<int16_t>(count);
  if (!HasTarget() || points == nullptr || n < 2) return;
  if (n >= 3) {
    std::vector<Point> moved(points, points + n);
    for (Point& p : moved) {
      Rect d = DeviceRect({p.x, p.y, p.x, p.y}, origin_);
      p = {d.left, d.top};
    }
    Region interior = Region::FromPolygon(moved.data(), n, clipBounds_);
    Rasterizer::FillDeviceRegion(*this, interior, Rasterizer::MakeInk(*this, brushColor_), drawMode_);
  }
  Rasterizer::Stroke(*this, points, n, true, penWidth_, Rasterizer::MakeInk(*this, penColor_), drawMode_);
}

void Surface::DrawPolyline(const Point* points, int32_t count, RgbColor color) {
  if (!HasTarget() || points == nullptr || count < 2) return;
  int32_t previous = SetDrawMode(kR2CopyPen);
  Rasterizer::Stroke(*this, points, count, false, 1, Rasterizer::MakeInk(*this, color), drawMode_);
  SetDrawMode(previous);
}

void Surface::FillEllipse(const Rect& rect, RgbColor color) {
  if (!HasTarget() || rect.IsEmpty()) return;
  Region e = Region::FromEllipse(DeviceRect(rect, origin_), clipBounds_);
  Rasterizer::FillDeviceRegion(*this, e, Rasterizer::MakeInk(*this, color), drawMode_);
}

// ---- PixelSurface ----

PixelSurface::PixelSurface() = default;

PixelSurface::~PixelSurface() {
  while (NestingCount() > 0) End();
}

int32_t Surface::BeginOver(const PixelBuffer& buffer) {
  if (NestingCount() == 0) {
    if (!buffer.IsValid()) return 0;
    Surface::Begin();
    AttachTarget(buffer);
    return 1;
  }
  return Surface::Begin();
}

int32_t Surface::EndOver() {
  if (NestingCount() == 0) return 0;
  int32_t left = Surface::End();
  if (left == 0) DetachTarget();
  return left;
}

int32_t PixelSurface::Begin() { return BeginOver(buffer_); }

int32_t PixelSurface::End() { return EndOver(); }

bool PixelSurface::Allocate(int32_t width, int32_t height) { return Allocate(width, height, DisplayPixelFormat()); }

bool PixelSurface::Allocate(int32_t width, int32_t height, PixelFormat format) {
  if (width <= 0 || height <= 0 || NestingCount() > 0 || width > 16384 || height > 16384) return false;
  const ptrdiff_t stride = (static_cast<ptrdiff_t>(width) * BytesPerPixel(format) + 3) & ~ptrdiff_t{3};
  storage_ = std::make_unique<uint8_t[]>(static_cast<size_t>(stride) * height);  // zeroed
  buffer_ = {storage_.get(), width, height, stride, format};
  return true;
}

bool PixelSurface::Wrap(const PixelBuffer& buffer) {
  if (NestingCount() > 0 || !buffer.IsValid()) return false;
  storage_.reset();
  buffer_ = buffer;
  return true;
}

void PixelSurface::Release() {
  if (NestingCount() > 0) return;
  storage_.reset();
  buffer_ = {};
}
