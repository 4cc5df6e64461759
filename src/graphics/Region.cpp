#include "graphics/Region.h"

#include <algorithm>
#include <cmath>

namespace {

// Regions from outside data stay within this many pixels of the origin, so a wild coordinate cannot
// make millions of rows.
constexpr int32_t kLimit = 1 << 16;
constexpr Rect kLimitRect{-kLimit, -kLimit, kLimit, kLimit};
// Coordinates are kept within this range so that widths and offsets never overflow.
constexpr int64_t kCoord = int64_t{1} << 29;
int32_t ClampCoord(int64_t v) { return static_cast<int32_t>(std::clamp(v, -kCoord, kCoord)); }

using I128 = __int128;
// Ceiling of a / b for b > 0, clamped into the 64-bit range.
int64_t CeilDiv128(I128 a, I128 b) {
  I128 q = a / b;
  if (a % b != 0 && a > 0) ++q;
  const I128 lim = I128(1) << 62;
  return static_cast<int64_t>(q > lim ? lim : (q < -lim ? -lim : q));
}

bool OpResult(int32_t mode, bool a, bool b) {
  switch (mode) {
    case kRgnAnd:
      return a && b;
    case kRgnOr:
      return a || b;
    case kRgnXor:
      return a != b;
    case kRgnDiff:
      return a && !b;
    default:
      return a;
  }
}

void Combine1D(const Region::Span* a, uint32_t na, const Region::Span* b, uint32_t nb, int32_t mode,
               std::vector<Region::Span>& out) {
  out.clear();
  uint32_t ia = 0, ib = 0;
  bool inA = false, inB = false, in = false;
  int32_t start = 0;
  // Walk the edges of both lists in x order; each list alternates left, right edges.
  while (ia < 2 * na || ib < 2 * nb) {
    int32_t xa = ia < 2 * na ? (ia & 1 ? a[ia / 2].right : a[ia / 2].left) : INT32_MAX;
    int32_t xb = ib < 2 * nb ? (ib & 1 ? b[ib / 2].right : b[ib / 2].left) : INT32_MAX;
    int32_t x = std::min(xa, xb);
    while (ia < 2 * na && (ia & 1 ? a[ia / 2].right : a[ia / 2].left) == x) {
      inA = !inA;
      ++ia;
    }
    while (ib < 2 * nb && (ib & 1 ? b[ib / 2].right : b[ib / 2].left) == x) {
      inB = !inB;
      ++ib;
    }
    bool now = OpResult(mode, inA, inB);
    if (now != in) {
      if (now) {
        start = x;
      } else if (!out.empty() && out.back().right == start) {
        out.back().right = x;
      } else {
        out.push_back({start, x});
      }
      in = now;
    }
  }
}

}  // namespace

void Region::Builder::AddBand(int32_t top, int32_t bottom, const Span* spans, uint32_t count) {
  if (count == 0 || bottom <= top) return;
  if (!bands_.empty()) {
    Band& last = bands_.back();
    if (last.bottom == top && last.count == count && std::equal(spans, spans + count, spans_.begin() + last.first)) {
      last.bottom = bottom;
      return;
    }
  }
  bands_.push_back({top, bottom, static_cast<uint32_t>(spans_.size()), count});
  spans_.insert(spans_.end(), spans, spans + count);
}

void Region::Builder::AddRow(int32_t y, const std::vector<Span>& spans) {
  AddBand(y, y + 1, spans.data(), static_cast<uint32_t>(spans.size()));
}

Region Region::Builder::Finish() {
  Region r;
  r.bands_ = std::move(bands_);
  r.spans_ = std::move(spans_);
  bands_.clear();
  spans_.clear();
  r.UpdateBounds();
  return r;
}

Region::Region(const Rect& in) {
  const Rect rect{ClampCoord(in.left), ClampCoord(in.top), ClampCoord(in.right), ClampCoord(in.bottom)};
  if (rect.IsEmpty()) return;
  bands_.push_back({rect.top, rect.bottom, 0, 1});
  spans_.push_back({rect.left, rect.right});
  bounds_ = rect;
}

Region Region::FromRect(const Rect& rect) { return Region(rect); }

void Region::UpdateBounds() {
  if (bands_.empty()) {
    bounds_ = {};
    return;
  }
  int32_t l = INT32_MAX, r = INT32_MIN;
  for (const Band& b : bands_) {
    l = std::min(l, spans_[b.first].left);
    r = std::max(r, spans_[b.first + b.count - 1].right);
  }
  bounds_ = {l, bands_.front().top, r, bands_.back().bottom};
}

RegionKind Region::Kind() const {
  if (bands_.empty()) return kRgnNull;
  return (bands_.size() == 1 && bands_[0].count == 1) ? kRgnSimple : kRgnComplex;
}

bool Region::Contains(int32_t x, int32_t y) const {
  if (!bounds_.Contains(x, y)) return false;
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int32_t v, const Band& b) { return v < b.bottom; });
  if (it == bands_.end() || it->top > y) return false;
  for (uint32_t i = it->first; i < it->first + it->count; ++i)
    if (x >= spans_[i].left && x < spans_[i].right) return true;
  return false;
}

bool Region::Intersects(const Rect& rect) const {
  bool hit = false;
  ForEachSpanIn(rect, [&](int32_t, int32_t, int32_t, int32_t) { hit = true; });
  return hit;
}

void Region::Offset(int32_t dx, int32_t dy) {
  if (bands_.empty()) return;
  // Saturating: a region pushed past the coordinate range is squeezed at its edge, never wrapped.
  bool squeezed = false;
  auto move = [&](int32_t& v, int32_t d) {
    int64_t w = int64_t{v} + d;
    v = ClampCoord(w);
    squeezed |= (v != w);
  };
  for (Band& b : bands_) {
    move(b.top, dy);
    move(b.bottom, dy);
  }
  for (Span& s : spans_) {
    move(s.left, dx);
    move(s.right, dx);
  }
  if (squeezed) {
    // Rebuild without the bands and spans that collapsed.
    Builder out;
    std::vector<Span> row;
    for (const Band& b : bands_) {
      row.clear();
      for (uint32_t i = b.first; i < b.first + b.count; ++i)
        if (spans_[i].left < spans_[i].right) row.push_back(spans_[i]);
      out.AddBand(b.top, b.bottom, row.data(), static_cast<uint32_t>(row.size()));
    }
    *this = out.Finish();
    return;
  }
  UpdateBounds();
}

bool Region::operator==(const Region& o) const {
  if (bands_.size() != o.bands_.size() || spans_ != o.spans_) return false;
  for (size_t i = 0; i < bands_.size(); ++i)
    if (bands_[i].top != o.bands_[i].top || bands_[i].bottom != o.bands_[i].bottom ||
        bands_[i].count != o.bands_[i].count)
      return false;
  return true;
}

RegionKind Region::Combine(const Region& a, const Region& b, int32_t mode) {
  if (mode < kRgnAnd || mode > kRgnCopy) return kRgnError;
  if (mode == kRgnCopy) {
    if (this != &a) *this = a;
    return Kind();
  }
  // An intersection only has rows where both have bands: the rest of a tall region (a clip against a
  // small target) is never walked.
  size_t a0 = 0, a1 = a.bands_.size(), b0 = 0, b1 = b.bands_.size();
  int32_t lo = INT32_MIN, hi = INT32_MAX;
  if (mode == kRgnAnd) {
    if (a.IsEmpty() || b.IsEmpty()) {
      *this = Region();
      return kRgnNull;
    }
    lo = std::max(a.bounds_.top, b.bounds_.top);
    hi = std::min(a.bounds_.bottom, b.bounds_.bottom);
    auto range = [lo, hi](const std::vector<Band>& bands, size_t& first, size_t& last) {
      first = static_cast<size_t>(
          std::upper_bound(bands.begin(), bands.end(), lo, [](int32_t v, const Band& x) { return v < x.bottom; }) -
          bands.begin());
      last = static_cast<size_t>(
          std::lower_bound(bands.begin(), bands.end(), hi, [](const Band& x, int32_t v) { return x.top < v; }) -
          bands.begin());
      if (last < first) last = first;
    };
    range(a.bands_, a0, a1);
    range(b.bands_, b0, b1);
  }
  // Band edges of each region are already in order; merging them gives every y where either changes.
  std::vector<int32_t> ya, yb, ys;
  ya.reserve(2 * (a1 - a0));
  yb.reserve(2 * (b1 - b0));
  for (size_t i = a0; i < a1; ++i)
    ya.insert(ya.end(), {std::clamp(a.bands_[i].top, lo, hi), std::clamp(a.bands_[i].bottom, lo, hi)});
  for (size_t i = b0; i < b1; ++i)
    yb.insert(yb.end(), {std::clamp(b.bands_[i].top, lo, hi), std::clamp(b.bands_[i].bottom, lo, hi)});
  ys.resize(ya.size() + yb.size());
  std::merge(ya.begin(), ya.end(), yb.begin(), yb.end(), ys.begin());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Builder out;
  std::vector<Span> row;
  size_t ia = a0, ib = b0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int32_t y0 = ys[k], y1 = ys[k + 1];
    while (ia < a1 && a.bands_[ia].bottom <= y0) ++ia;
    while (ib < b1 && b.bands_[ib].bottom <= y0) ++ib;
    bool hasA = ia < a1 && a.bands_[ia].top <= y0;
    bool hasB = ib < b1 && b.bands_[ib].top <= y0;
    if (!hasA && !hasB) continue;
    const Span* sa = hasA ? a.spans_.data() + a.bands_[ia].first : nullptr;
    const Span* sb = hasB ? b.spans_.data() + b.bands_[ib].first : nullptr;
    Combine1D(sa, hasA ? a.bands_[ia].count : 0, sb, hasB ? b.bands_[ib].count : 0, mode, row);
    out.AddBand(y0, y1, row.data(), static_cast<uint32_t>(row.size()));
  }
  *this = out.Finish();
  return Kind();
}

Region Region::FromPolygon(const Point* points, int32_t count) { return FromPolygon(points, count, kLimitRect); }

// Pixels are sampled at their integer coordinates, as the line drawing does, so an outline drawn with
// the pen covers the fill's edge. Crossings are exact fractions N / D; a pixel x belongs to the run
// [xa, xb) when xa <= x < xb, and an edge counts for rows y0 <= y < y1 (right and bottom left out).
Region Region::FromPolygon(const Point* points, int32_t count, const Rect& limitIn) {
  Builder out;
  if (points == nullptr || count < 3) return out.Finish();
  Rect limit = limitIn.Intersect(kLimitRect);
  if (limit.IsEmpty()) return out.Finish();
  // Each edge steps its crossing down the rows exactly (quotient and remainder), so a row costs no
  // division. An edge wholly left or right of the limit only matters by its side: its crossing is
  // pinned to the limit's edge, which clips to the same spans.
  struct Edge {
    int64_t x;               // first pixel at or right of the crossing on the current row
    int64_t rem;             // x * dy minus the exact crossing times dy: 0 <= rem < dy
    int64_t stepX, stepRem;  // floor(dx / dy) and dx mod dy
    int64_t dy;              // > 0
    int32_t yTop, yBottom;   // rows whose centres it crosses inside the limit: [yTop, yBottom)
    bool pinned;
  };
  std::vector<Edge> edges;
  int32_t minRow = INT32_MAX, maxRow = INT32_MIN;
  for (int32_t i = 0; i < count; ++i) {
    Point p = points[i], q = points[(i + 1) % count];
    if (p.y == q.y) continue;
    if (p.y > q.y) std::swap(p, q);
    const int32_t yTop = std::max(p.y, limit.top), yBottom = std::min(q.y, limit.bottom);
    if (yTop >= yBottom) continue;
    Edge e{};
    e.dy = int64_t{q.y} - p.y;
    e.yTop = yTop;
    e.yBottom = yBottom;
    if (std::max(p.x, q.x) <= limit.left || std::min(p.x, q.x) >= limit.right) {
      e.pinned = true;
      e.x = std::max(p.x, q.x) <= limit.left ? limit.left : limit.right;
    } else {
      const int64_t dx = int64_t{q.x} - p.x;
      // crossing = x0 + (y - y0) dx / dy; first pixel at or right of it.
      const I128 n = I128(p.x) * e.dy + I128(int64_t{yTop} - p.y) * dx;
      e.x = CeilDiv128(n, e.dy);
      e.rem = static_cast<int64_t>(I128(e.x) * e.dy - n);
      e.stepX = dx / e.dy - (dx % e.dy < 0 ? 1 : 0);
      e.stepRem = dx - e.stepX * e.dy;
    }
    minRow = std::min(minRow, yTop);
    maxRow = std::max(maxRow, yBottom);
    edges.push_back(e);
  }
  if (edges.empty()) return out.Finish();
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
  std::vector<Edge*> active;
  std::vector<int64_t> xs;
  std::vector<Span> row;
  size_t next = 0;
  for (int32_t y = minRow; y < maxRow; ++y) {
    while (next < edges.size() && edges[next].yTop <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->yBottom <= y; });
    xs.clear();
    for (Edge* e : active) {
      xs.push_back(e->x);
      if (e->pinned) continue;
      e->x += e->stepX;
      e->rem -= e->stepRem;
      if (e->rem < 0) {
        ++e->x;
        e->rem += e->dy;
      }
    }
    std::sort(xs.begin(), xs.end());
    row.clear();
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      int64_t x0 = std::max<int64_t>(xs[k], limit.left);
      int64_t x1 = std::min<int64_t>(xs[k + 1], limit.right);
      if (x0 >= x1) continue;
      if (!row.empty() && row.back().right >= x0) {
        row.back().right = std::max<int32_t>(row.back().right, static_cast<int32_t>(x1));
      } else {
        row.push_back({static_cast<int32_t>(x0), static_cast<int32_t>(x1)});
      }
    }
    out.AddRow(y, row);
  }
  return out.Finish();
}

Region Region::FromEllipse(const Rect& rect) { return FromEllipse(rect, kLimitRect); }

// Pixel (x, y) belongs when its centre lies inside the ellipse inscribed in rect. In doubled
// coordinates about the centre, X = 2x + 1 - (l + r) and Y = 2y + 1 - (t + b), that is
// X^2 h^2 + Y^2 w^2 <= w^2 h^2, tested exactly in 128-bit integers.
Region Region::FromEllipse(const Rect& rect, const Rect& limitIn) {
  Builder out;
  // The rectangle may be far larger than the rows wanted (a big circle partly on screen); the 128-bit
  // test holds for sides up to 2^30.
  Rect limit = limitIn.Intersect(kLimitRect);
  const Rect coordRange{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};
  if (rect.IsEmpty() || !coordRange.Contains(rect) || limit.IsEmpty()) return out.Finish();
  const int64_t w = rect.Width(), h = rect.Height();
  const I128 ww = I128(w) * w, hh = I128(h) * h, whole = ww * hh;
  const int64_t sx = int64_t{rect.left} + rect.right, sy = int64_t{rect.top} + rect.bottom;
  auto inside = [&](int64_t x, I128 Y2ww) {
    int64_t X = 2 * x + 1 - sx;
    return I128(X) * X * hh + Y2ww <= whole;
  };
  std::vector<Span> row;
  int32_t y0 = std::max(rect.top, limit.top), y1 = std::min(rect.bottom, limit.bottom);
  for (int32_t y = y0; y < y1; ++y) {
    int64_t Y = 2 * int64_t{y} + 1 - sy;
    I128 y2ww = I128(Y) * Y * ww;
    if (y2ww > whole) continue;
    // Estimate the half width then settle it exactly.
    double half =
        static_cast<double>(w) * std::sqrt(std::max(0.0, 1.0 - double(Y) * double(Y) / (double(h) * double(h))));
    int64_t xl = static_cast<int64_t>(std::floor((sx - 1 - half) / 2.0));
    xl = std::clamp<int64_t>(xl, rect.left, (sx - 1) / 2 + 1);
    while (xl > rect.left && inside(xl - 1, y2ww)) --xl;
    while (xl < rect.right && !inside(xl, y2ww)) ++xl;
    if (xl >= rect.right) continue;
    int64_t xr = sx - xl;  // mirror of xl about the centre, exclusive
    int64_t a = std::max<int64_t>(xl, limit.left), b = std::min<int64_t>(xr, limit.right);
    row.clear();
    if (a < b) row.push_back({static_cast<int32_t>(a), static_cast<int32_t>(b)});
    out.AddRow(y, row);
  }
  return out.Finish();
}

Region CreateEmptyRegion() { return Region(Rect{0, 0, 1, 1}); }
Region CreateRectRegion(const Rect& rect) { return Region(rect); }
Region CreatePolygonRegion(const Point* points, int16_t count) { return Region::FromPolygon(points, count); }
Region CreateEllipticRegion(const Rect& rect) { return Region::FromEllipse(rect); }
RegionKind CombineRegions(Region& destination, const Region& a, const Region& b, int16_t mode) {
  return destination.Combine(a, b, mode);
}
