#include "engine/orbit/OrbitOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "graphics/Region.h"
#include "graphics/Surface.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int32_t kHead = 12;

OrbitVec Unit(OrbitVec v) {
  const double l = Length(v);
  return l > 0 ? v * (1 / l) : OrbitVec{};
}

int32_t Clamp32(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

// Projects scene points with the model's projection.
struct Projector {
  const OrbitModel& m;
  Point operator()(OrbitVec v) const {
    double x, y;
    ProjectPoint(m.scale, m.centreX, m.centreY, v, &x, &y);
    return {Clamp32(x), Clamp32(y)};
  }
  void Exact(OrbitVec v, double* x, double* y) const { ProjectPoint(m.scale, m.centreX, m.centreY, v, x, y); }
};

// The angle two scene points span at the observer, degrees.
double SpanDeg(OrbitVec a, OrbitVec b) {
  const double la = Length(a), lb = Length(b);
  if (la <= 0 || lb <= 0) return 0;
  return std::acos(std::clamp(Dot(a, b) / (la * lb), -1.0, 1.0)) * kRadToDeg;
}

int32_t Segments(double angleDeg, int32_t step) {
  const double n = std::trunc(angleDeg / std::max(step, 1) + 1);
  return static_cast<int32_t>(std::clamp(n, 1.0, 720.0));
}

// The ellipse C + A cos t + B sin t as scene points; eccentric ones spaced about their focus.
std::vector<OrbitVec> EllipseScene(const OrbitModel& m) {
  int32_t n = 2 * (180 / std::max(m.step, 1));
  const double la = Length(m.A), lb = Length(m.B);
  const double ecc = la > 0 ? std::sqrt(std::max(0.0, 1 - (lb * lb) / (la * la))) : 0;
  if (ecc > 0.5) n *= 2;
  std::vector<OrbitVec> out;
  out.reserve(static_cast<size_t>(n));
  if (ecc > 0.33 && Dot(m.C, m.A) < 0 && la > 0 && lb > 0) {
    const OrbitVec focus = m.C + m.A * ecc, ua = m.A * (1 / la), ub = m.B * (1 / lb);
    const double semi = la * (1 - ecc * ecc);
    for (int32_t k = 0; k < n; ++k) {
      const double t = kTwoPi * k / n;
      const double r = semi / std::max(1 + ecc * std::cos(t), 1e-12);
      out.push_back(focus + (ua * std::cos(t) + ub * std::sin(t)) * r);
    }
    return out;
  }
  for (int32_t k = 0; k < n; ++k) {
    const double t = kTwoPi * k / n;
    out.push_back(m.C + m.A * std::cos(t) + m.B * std::sin(t));
  }
  return out;
}

std::vector<Point> EllipsePoints(const OrbitModel& m, const Projector& pr) {
  std::vector<Point> out;
  for (const OrbitVec& v : EllipseScene(m)) out.push_back(pr(v));
  return out;
}

// A square centred at Z with half-sides U and V, its sides subdivided.
std::vector<Point> SquarePoints(const OrbitModel& m, const Projector& pr, OrbitVec Z, OrbitVec U, OrbitVec V) {
  const int32_t sub = 2 * std::max(45 / std::max(m.step, 1), 1) + 1;  // segments a side
  const std::array<OrbitVec, 4> corners{Z + U + V, Z - U + V, Z - U - V, Z + U - V};
  std::vector<Point> out;
  for (int c = 0; c < 4; ++c) {
    const OrbitVec a = corners[static_cast<size_t>(c)], b = corners[static_cast<size_t>((c + 1) % 4)];
    for (int32_t k = 0; k < sub; ++k) out.push_back(pr(a + (b - a) * (static_cast<double>(k) / sub)));
  }
  return out;
}

// The planet's great circle in a plane of normal n, as the screen ellipse about the view centre.
struct ScreenEllipse {
  double cx = 0, cy = 0;
  double ux = 0, uy = 0, vx = 0, vy = 0;
  bool Inside(double x, double y) const {
    const double dx = x - cx, dy = y - cy;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
    if (uu < 1e-9 || vv < 1e-9) return false;
    const double a = (dx * ux + dy * uy) / uu, b = (dx * vx + dy * vy) / vv;
    return a * a + b * b < 1;
  }
  std::vector<Point> Points(int32_t n) const {
    std::vector<Point> out;
    for (int32_t k = 0; k < n; ++k) {
      const double t = kTwoPi * k / n;
      out.push_back(
          {Clamp32(cx + ux * std::cos(t) + vx * std::sin(t)), Clamp32(cy + uy * std::cos(t) + vy * std::sin(t))});
    }
    return out;
  }
};

ScreenEllipse GreatCircle(const OrbitModel& m, OrbitVec n) {
  n = Unit(n);
  ScreenEllipse g;
  g.cx = m.centreX;
  g.cy = m.centreY;
  const double r = m.radiusPixels;
  const double s = std::sqrt(std::max(0.0, 1 - n.z * n.z));
  if (s < 1e-8) {
    g.ux = r, g.vy = r;
    return g;
  }
  g.ux = -n.y * r / s, g.uy = n.x * r / s;
  g.vx = -n.z * n.x * r / s, g.vy = -n.z * n.y * r / s;
  return g;
}

Region PolygonRegion(const std::vector<Point>& pts, const Rect& limit) {
  if (pts.size() < 3) return Region();
  return Region::FromPolygon(pts.data(), static_cast<int32_t>(pts.size()), limit);
}

Region Combined(const Region& a, const Region& b, int32_t mode) {
  Region r;
  r.Combine(a, b, mode);
  return r;
}

void Fill(Surface& s, const Region& r, RgbColor c) {
  if (r.IsEmpty()) return;
  s.SetBrush(c);
  s.FillRegion(r);
}

// A polyline of scene points, left out where it falls inside `hole`.
void Stroke(Surface& s, const std::vector<std::array<double, 2>>& pts, bool closed, const ScreenEllipse* hole) {
  const size_t n = pts.size();
  if (n < 2) return;
  const size_t count = closed ? n : n - 1;
  for (size_t k = 0; k < count; ++k) {
    const auto& a = pts[k];
    const auto& b = pts[(k + 1) % n];
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (!std::isfinite(len)) continue;
    // Short pieces, so the hole cuts the line close to its rim.
    const int32_t pieces = hole ? std::clamp(static_cast<int32_t>(len / 3) + 1, 1, 200) : 1;
    for (int32_t j = 0; j < pieces; ++j) {
      const double t0 = static_cast<double>(j) / pieces, t1 = static_cast<double>(j + 1) / pieces;
      const double x0 = a[0] + (b[0] - a[0]) * t0, y0 = a[1] + (b[1] - a[1]) * t0;
      const double x1 = a[0] + (b[0] - a[0]) * t1, y1 = a[1] + (b[1] - a[1]) * t1;
      if (hole && hole->Inside((x0 + x1) / 2, (y0 + y1) / 2)) continue;
      s.MoveTo(Clamp32(x0), Clamp32(y0));
      s.LineTo(Clamp32(x1), Clamp32(y1));
    }
  }
}

// A scene line from a to b sampled by the angle it spans at the observer.
std::vector<std::array<double, 2>> LinePoints(const Projector& pr, OrbitVec a, OrbitVec b, int32_t step) {
  const int32_t n = Segments(SpanDeg(a, b), step);
  std::vector<std::array<double, 2>> out;
  for (int32_t k = 0; k <= n; ++k) {
    double x, y;
    pr.Exact(a + (b - a) * (static_cast<double>(k) / n), &x, &y);
    out.push_back({x, y});
  }
  return out;
}

}  // namespace

void OrbitOverlay::Create(int32_t centreX, int32_t centreY, int32_t scale, int32_t step, int32_t body, double radiusKm,
                          const double reference[9], double heightKm, double pKm, double e, double inclinationDeg,
                          double nodeDeg, double periapsisDeg, double trueAnomalyDeg) {
  committed_ = OrbitModel::Make(centreX, centreY, scale, step, body, radiusKm, reference, heightKm, pKm, e,
                                inclinationDeg, nodeDeg, periapsisDeg, trueAnomalyDeg);
  working_ = committed_;
  created_ = true;
  selected_ = -1;
  drag_element_ = -1;
  dragging_ = false;
  has_last_ = false;
}

void OrbitOverlay::Destroy() {
  committed_ = working_ = OrbitModel{};
  created_ = false;
  selected_ = drag_element_ = -1;
  dragging_ = false;
}

void OrbitOverlay::Edit(int16_t element, double from, double to) {
  if (!created_) return;
  OrbitModel m = committed_;
  m.Edit(element, from, to);
  working_ = m;
}

void OrbitOverlay::EditReference(const double reference[9]) {
  if (!created_) return;
  OrbitModel m = committed_;
  m.EditReference(reference);
  working_ = m;
}

void OrbitOverlay::Commit() {
  if (working_.Sound()) committed_ = working_;
  else working_ = committed_;
  drag_element_ = -1;
  dragging_ = false;
  has_last_ = false;
}

bool OrbitOverlay::BeginDrag(int32_t x, int32_t y) {
  if (!created_ || committed_.scale == 0) return false;
  if (selected_ < kElementPlace || selected_ > kElementNode) return false;
  if (!committed_.Frame(selected_, &frame_, &start_value_, &low_, &high_)) return false;
  drag_element_ = selected_;
  dragging_ = true;
  start_pointer_ = PointerValue(frame_, committed_.F, x - committed_.centreX, y - committed_.centreY);
  drag_value_ = start_value_;
  has_last_ = true;
  last_x_ = x;
  last_y_ = y;
  return true;
}

bool OrbitOverlay::Drag(int32_t x, int32_t y) {
  if (!dragging_ || drag_element_ < 0) return false;
  if (has_last_ && x == last_x_ && y == last_y_) return false;
  has_last_ = true;
  last_x_ = x;
  last_y_ = y;
  const double pointer = PointerValue(frame_, committed_.F, x - committed_.centreX, y - committed_.centreY);
  double value = pointer - start_pointer_ + start_value_;
  if (frame_.kind == 2) {
    const double width = high_ - low_;
    double r = std::fmod(value - low_, width);
    if (r < 0) r += width;
    value = low_ + r;
  }
  value = std::clamp(value, low_, std::max(low_, high_));
  if (!std::isfinite(value)) return false;
  drag_value_ = value;
  Edit(drag_element_, start_value_, value);
  return true;
}

std::vector<Point> OrbitOverlay::OrbitCurve() const { return EllipsePoints(working_, Projector{working_}); }

std::vector<OrbitVec> OrbitOverlay::OrbitCurveScene() const { return EllipseScene(working_); }

std::vector<Point> OrbitOverlay::EquatorSquare() const {
  const OrbitModel& m = working_;
  return SquarePoints(m, Projector{m}, m.F, m.N * m.p, m.NPerp * m.p);
}

void OrbitOverlay::Draw(Surface& s, const Rect& clip) const {
  const OrbitModel& m = working_;
  if (!created_ || m.scale == 0 || !m.Sound()) return;
  const Projector pr{m};
  const Rect limit = clip.IsEmpty() ? Rect{-2000, -2000, 4000, 4000} : clip;

  // The three shapes, less the planet's great circle in their planes.
  const ScreenEllipse orbitHole = GreatCircle(m, m.W), equatorHole = GreatCircle(m, m.R2);
  const Region orbitDisc = PolygonRegion(orbitHole.Points(60), limit);
  const Region equatorDisc = PolygonRegion(equatorHole.Points(60), limit);
  const std::vector<Point> orbitPts = EllipsePoints(m, pr);
  const Region O = Combined(PolygonRegion(orbitPts, limit), orbitDisc, kRgnDiff);
  const Region E =
      Combined(PolygonRegion(SquarePoints(m, pr, m.F, m.N * m.p, m.NPerp * m.p), limit), equatorDisc, kRgnDiff);
  const OrbitVec half = m.NPerp * (0.5 * m.p);
  const OrbitVec hc = m.W.z < 0 ? m.F - half : m.F + half;
  const Region H = Combined(PolygonRegion(SquarePoints(m, pr, hc, m.N * m.p, half), limit), equatorDisc, kRgnDiff);

  const Region oNotE = Combined(O, E, kRgnDiff), eNotO = Combined(E, O, kRgnDiff);
  const Region oAndE = Combined(O, E, kRgnAnd), oAndH = Combined(O, H, kRgnAnd);
  const int32_t mode = s.SetDrawMode(kR2MergePen);
  Fill(s, oNotE, kOrbitFill);
  Fill(s, Combined(oAndE, oAndH, kRgnDiff), kCrossingFill);
  Fill(s, oAndH, kHalfFill);
  Fill(s, eNotO, kEquatorFill);
  s.SetDrawMode(kR2CopyPen);
  if (!oNotE.IsEmpty()) s.FrameRegion(oNotE, kCrossingFill);
  if (!eNotO.IsEmpty()) s.FrameRegion(eNotO, kHalfFill);

  // The orbit's rim and the line of apsides.
  s.SetPen(1, kCurve);
  std::vector<std::array<double, 2>> rim;
  for (const OrbitVec& v : EllipseScene(m)) {
    double x, y;
    pr.Exact(v, &x, &y);
    rim.push_back({x, y});
  }
  Stroke(s, rim, true, &orbitHole);
  Stroke(s, LinePoints(pr, m.C - m.A, m.C + m.A, m.step), false, &orbitHole);

  // The spacecraft: a dart of four fins along its motion.
  const OrbitVec at = m.F + m.X;
  const OrbitVec motion = Unit(m.P * -std::sin(m.nu) + m.Q * (m.e + std::cos(m.nu)));
  const OrbitVec side = Unit(Cross(motion, m.W));
  const double px = m.F.z / std::fabs(static_cast<double>(m.scale));  // AU a pixel at the planet
  struct Fin {
    OrbitVec dir, normal;
    double span;
  };
  std::array<Fin, 4> fins{Fin{m.W, side, 20}, Fin{-m.W, side, 20}, Fin{side, m.W, 15}, Fin{-side, m.W, 15}};
  for (Fin& f : fins) f.normal = Unit(Cross(motion, f.dir));
  std::sort(fins.begin(), fins.end(), [](const Fin& a, const Fin& b) { return a.normal.z > b.normal.z; });
  Region disc;
  const bool behind = at.z > m.F.z && m.radiusPixels > 0;
  if (behind) {
    const int32_t r = m.radiusPixels;
    disc = Region::FromEllipse({m.centreX - r, m.centreY - r, m.centreX + r + 1, m.centreY + r + 1});
  }
  static constexpr int kOutline[9][2] = {{-10, 0}, {-9, 3}, {-5, 5}, {-3, 9}, {0, 10}, {3, 9}, {5, 5}, {9, 3}, {10, 0}};
  const OrbitVec sight = Unit(at);
  for (const Fin& f : fins) {
    std::vector<Point> pts;
    for (const auto& o : kOutline)
      pts.push_back(pr(at + motion * (o[0] * 0.1 * 20 * px) + f.dir * (o[1] * 0.1 * f.span * px)));
    Region fin = PolygonRegion(pts, limit);
    if (behind) fin = Combined(fin, disc, kRgnDiff);
    if (fin.IsEmpty()) continue;
    const double shade = 0.3 + 0.7 * std::fabs(Dot(f.normal, sight));
    const auto c = [&](double v) { return static_cast<uint16_t>(std::clamp(v * shade, 0.0, 65535.0)); };
    Fill(s, fin, RgbColor{c(61440), c(61440), c(57344)});
    s.FrameRegion(fin, RgbColor{16384, 16384, 20480});
  }
  s.SetDrawMode(mode);
}

void OrbitOverlay::DrawElementMarker(Surface& s) const {
  const OrbitModel& m = working_;
  if (!created_ || !dragging_ || drag_element_ < kElementPlace || drag_element_ > kElementNode || m.scale == 0 ||
      !m.Sound())
    return;
  const Projector pr{m};
  const OrbitVec a1 = Unit(frame_.axis1), a2 = Unit(frame_.axis2);
  const double v = drag_value_;
  const OrbitElements el = m.Elements();
  OrbitVec dir;
  double length = 0;
  switch (drag_element_) {
    case kElementPlace:
      dir = a1 * std::cos(v) + a2 * std::sin(v);
      length = Length(m.X);
      break;
    case kElementPeriapsisArgument:
      dir = a1 * std::cos(v) + a2 * std::sin(v);
      length = el.rp;
      break;
    case kElementInclination:
      dir = a1 * std::cos(v) + a2 * std::sin(v);
      length = m.p;
      break;
    case kElementPeriapsis:
      dir = Unit(m.P);
      length = el.rp;
      break;
    case kElementApoapsis:
      dir = -Unit(m.P);
      length = el.ra;
      break;
    default:
      dir = a1 * std::cos(v) + a2 * std::sin(v);
      length = Length(m.PointTowards(m.N));
      break;
  }
  const int32_t mode = s.SetDrawMode(kR2CopyPen);
  s.SetPen(1, kMarker);
  const OrbitVec tip3 = m.F + dir * length;
  const auto line = LinePoints(pr, m.F, tip3, m.step);
  Stroke(s, line, false, nullptr);
  // The arrow head, when the line is long enough on screen.
  double fx, fy, tx, ty;
  pr.Exact(m.F, &fx, &fy);
  pr.Exact(tip3, &tx, &ty);
  {
    const auto& before = line.size() >= 2 ? line[line.size() - 2] : line.front();
    double dx = tx - before[0], dy = ty - before[1];
    const double screenLength = std::hypot(tx - fx, ty - fy);
    const double dl = std::hypot(dx, dy);
    if (screenLength >= 2 * kHead && dl > 0) {
      dx /= dl, dy /= dl;
      const double c = std::cos(0.45), sn = std::sin(0.45);
      const std::array<double, 2> w1{tx - kHead * (dx * c - dy * sn), ty - kHead * (dy * c + dx * sn)};
      const std::array<double, 2> w2{tx - kHead * (dx * c + dy * sn), ty - kHead * (dy * c - dx * sn)};
      Stroke(s, {w1, {tx, ty}, w2}, false, nullptr);
    }
  }
  if (frame_.kind == 2) {
    const double whole = std::trunc(v * kRadToDeg);
    if (whole != 0) Stroke(s, LinePoints(pr, m.F, m.F + a1 * m.p, m.step), false, nullptr);
    if (whole != 90) Stroke(s, LinePoints(pr, m.F, m.F + a2 * m.p, m.step), false, nullptr);
    const double rho = (m.radius + std::min(length, m.p)) / 2;
    const int32_t n = Segments(v * kRadToDeg, m.step);
    std::vector<std::array<double, 2>> arc;
    for (int32_t k = 0; k <= n; ++k) {
      const double t = v * k / n;
      double x, y;
      pr.Exact(m.F + (a1 * std::cos(t) + a2 * std::sin(t)) * rho, &x, &y);
      arc.push_back({x, y});
    }
    Stroke(s, arc, false, nullptr);
  }
  static constexpr const char* kLabels[8] = {"", "", "u", "w", "i", "Hmin", "Hmax", "Om"};
  const char* label = kLabels[drag_element_];
  s.SetFont(2, 0, 12);
  int32_t w = 0;
  int16_t h = 0;
  s.MeasureText(label, w, h);
  const int32_t x = tx >= fx ? Clamp32(tx) + 3 : Clamp32(tx) - w - 3;
  const int32_t y = ty >= fy ? Clamp32(ty) + h : Clamp32(ty) - 3;
  s.DrawString(x, y, label, kMarker);
  s.SetDrawMode(mode);
}

}  // namespace engine
