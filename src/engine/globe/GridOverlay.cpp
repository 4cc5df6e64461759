#include "engine/globe/GridOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/globe/GlobeRenderer.h"
#include "graphics/Surface.h"

namespace globe {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = 0.03490658503988889;  // 2 degrees
constexpr int32_t kMeridianSteps = 46;

struct Vec {
  double x, y, z;
};

Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Scale(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Planet to screen (M v) and back (M^T s).
Vec ToScreen(const double* m, Vec v) {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}
Vec ToPlanet(const double* m, Vec s) {
  return {m[0] * s.x + m[3] * s.y + m[6] * s.z, m[1] * s.x + m[4] * s.y + m[7] * s.z,
          m[2] * s.x + m[5] * s.y + m[8] * s.z};
}

struct Frame {
  Surface* surface;
  int32_t width, height, radius;
  const double* m;

  // Window position of a screen vector, as the label overlay places its points.
  void Position(Vec p, double& x, double& y) const {
    x = width / 2 + p.x - 0.5;
    y = height / 2 - p.y - 0.5;
  }
  bool Inside(double x, double y) const { return x >= 0 && y >= 0 && x <= width - 1 && y <= height - 1; }

  // The sphere point under a window point (depth 0 beyond the limb).
  Vec Under(double wx, double wy) const {
    const double a = wx - width / 2, b = height / 2 - wy;
    const double r2 = static_cast<double>(radius) * radius - a * a - b * b;
    return ToPlanet(m, {a, b, r2 > 0 ? std::sqrt(r2) : 0});
  }
};

// Clips the segment a -> b to the window, moving b to the border; false when nothing of it is inside.
bool ClipToWindow(const Frame& f, double ax, double ay, double& bx, double& by) {
  double t = 1;
  auto limit = [&](double from, double to, double lo, double hi) {
    if (to < lo && to != from) t = std::min(t, (lo - from) / (to - from));
    if (to > hi && to != from) t = std::min(t, (hi - from) / (to - from));
  };
  limit(ax, bx, 0, f.width - 1);
  limit(ay, by, 0, f.height - 1);
  if (t < 0) return false;
  bx = ax + (bx - ax) * t;
  by = ay + (by - ay) * t;
  return true;
}

void Meridian(const Frame& f, double longitude) {
  // The great circle through both poles at this longitude; its plane's normal.
  const Vec normal{-std::sin(longitude), std::cos(longitude), 0};
  int32_t sides = 0;
  for (auto [cx, cy] : {std::pair{0, 0}, {f.width - 1, 0}, {0, f.height - 1}, {f.width - 1, f.height - 1}})
    sides |= Dot(normal, f.Under(cx, cy)) >= 0 ? 1 : 2;
  if (sides != 3) return;
  // Start at the circle's point nearest the view centre (the view direction projected onto the plane).
  const Vec centre{f.m[6], f.m[7], f.m[8]};
  Vec e1 = Add(centre, Scale(normal, -Dot(centre, normal)));
  const double length = std::sqrt(Dot(e1, e1));
  if (length < 1e-12) return;  // the circle is the limb: nothing to see inside a window within the disc
  e1 = Scale(e1, 1 / length);
  const Vec e2{normal.y * e1.z - normal.z * e1.y, normal.z * e1.x - normal.x * e1.z, normal.x * e1.y - normal.y * e1.x};
  const Vec u = ToScreen(f.m, Scale(e1, f.radius)), w = ToScreen(f.m, Scale(e2, f.radius));
  const double cs = std::cos(kStep), sn = std::sin(kStep);
  for (int32_t dir : {1, -1}) {
    double c = 1, s = 0, px, py;
    f.Position(u, px, py);
    for (int32_t step = 0; step < kMeridianSteps; ++step) {
      const double nc = c * cs - s * sn * dir, ns = s * cs + c * sn * dir;
      c = nc;
      s = ns;
      const Vec p = Add(Scale(u, c), Scale(w, s));
      double qx, qy;
      f.Position(p, qx, qy);
      const bool leaves = !f.Inside(qx, qy) || p.z < 0;
      if (leaves && !ClipToWindow(f, px, py, qx, qy)) break;
      if (f.Inside(px, py)) {
        f.surface->MoveTo(static_cast<int32_t>(px), static_cast<int32_t>(py));
        f.surface->LineTo(static_cast<int32_t>(qx), static_cast<int32_t>(qy));
      }
      if (leaves) break;
      px = qx;
      py = qy;
    }
  }
}

void Parallel(const Frame& f, double latitude) {
  const double r = f.radius * std::cos(latitude);
  const Vec centre = ToScreen(f.m, {0, 0, f.radius * std::sin(latitude)});
  const Vec a = ToScreen(f.m, {r, 0, 0}), b = ToScreen(f.m, {0, r, 0});
  const double cs = std::cos(kStep), sn = std::sin(kStep);
  double c = 1, s = 0, px, py;
  f.Position(Add(centre, a), px, py);
  for (int32_t step = 0; step < 180; ++step) {
    const double nc = c * cs - s * sn, ns = s * cs + c * sn;
    c = nc;
    s = ns;
    const Vec p = Add(centre, Add(Scale(a, c), Scale(b, s)));
    double qx, qy;
    f.Position(p, qx, qy);
    if (p.z > 0) {
      f.surface->MoveTo(static_cast<int32_t>(px), static_cast<int32_t>(py));
      f.surface->LineTo(static_cast<int32_t>(qx), static_cast<int32_t>(qy));
    }
    px = qx;
    py = qy;
  }
}

}  // namespace

void GridOverlay::Draw(const GlobeRenderer& renderer) {
  if (!enabled_ || !surface_ || renderer.Width() < 1 || renderer.Height() < 1) return;
  const Frame f{surface_, renderer.Width(), renderer.Height(), renderer.Radius(), renderer.Matrix()};
  surface_->Begin();
  const double degree = kPi / 180;
  if (meridianSpacing > 0) {
    for (int32_t d = 0; d < 180; d += meridianSpacing) {
      surface_->SetPen(d == 0 ? 2 : 1, d == 0 ? referenceColor : regularColor);
      Meridian(f, d * degree);
    }
  }
  if (parallelSpacing > 0) {
    // The band of latitudes the window shows: its border sampled on the sphere, widened to a pole in view.
    double low = 90, high = -90;
    auto take = [&](Vec p) {
      const double lat = std::atan2(p.z, std::sqrt(p.x * p.x + p.y * p.y)) / degree;
      low = std::min(low, lat);
      high = std::max(high, lat);
    };
    for (int32_t k = 0; k <= 16; ++k) {
      const double x = (f.width - 1) * k / 16.0, y = (f.height - 1) * k / 16.0;
      take(f.Under(x, 0));
      take(f.Under(x, f.height - 1));
      take(f.Under(0, y));
      take(f.Under(f.width - 1, y));
    }
    for (double sign : {1.0, -1.0}) {
      const Vec pole = ToScreen(f.m, {0, 0, sign * f.radius});
      double x, y;
      f.Position(pole, x, y);
      if (pole.z >= 0 && f.Inside(x, y)) (sign > 0 ? high : low) = sign * 90;
    }
    const double margin = 1.0;  // degrees: the sampled border may miss a parallel's extreme by a little
    for (int32_t d = 0; d < 90; d += parallelSpacing) {
      for (int32_t sign : {1, -1}) {
        if (d == 0 && sign < 0) continue;
        const double lat = sign * d;
        if (lat < low - margin || lat > high + margin) continue;
        surface_->SetPen(d == 0 ? 2 : 1, d == 0 ? referenceColor : regularColor);
        Parallel(f, lat * degree);
      }
    }
  }
  surface_->End();
}

}  // namespace globe
