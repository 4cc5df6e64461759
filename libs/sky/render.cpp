// The picture: stars, reference lines, orbits, small bodies, the Sun, planets and satellites, labels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "planets/bodies.h"
#include "planets/planets.h"
#include "sky/engine.h"

namespace sky {
namespace {

// Star brightness: total flux of a star of magnitude m on a Pogson scale; a star at the limit of
// 6.5 peaks at about 1.5% of full linear light (a dim but visible point).
constexpr double kLimitMag = 6.5;
constexpr double kFluxAtLimit = 0.034;
double Flux(double mag) { return kFluxAtLimit * std::pow(10.0, -0.4 * (mag - kLimitMag)); }
// Brighter points spread wider so that brightness reads as size, as on a photograph.
double Sigma(double mag) { return 0.55 + 0.22 * std::max(0.0, 3.5 - mag) + 0.05 * std::max(0.0, -1.0 - mag) * 4; }

void PointSource(Canvas& c, double x, double y, double mag, Rgb col) {
  if (mag > 7.5) return;
  c.Splat(x, y, Sigma(mag), col, static_cast<float>(std::min(Flux(mag), 4000.0)));
}

struct Look {
  Rgb colour;
  Rgb atmosphere;
  bool hasAtmosphere;
  float atmosphereHeight;  // in radii
};

Look BodyLook(int b) {
  auto L = [](int r, int g, int bl) { return FromSrgb(r, g, bl); };
  switch (b) {
    case 0:
      return {L(150, 142, 134), {}, false, 0};
    case 1:
      return {L(232, 222, 186), L(240, 230, 200), true, 0.06f};
    case 2:
      return {L(60, 100, 190), L(110, 165, 255), true, 0.035f};
    case 3:
      return {L(196, 112, 72), L(230, 170, 140), true, 0.03f};
    case 4:
      return {L(214, 186, 150), L(220, 205, 175), true, 0.025f};
    case 5:
      return {L(222, 202, 156), L(230, 215, 175), true, 0.025f};
    case 6:
      return {L(172, 218, 228), L(170, 230, 240), true, 0.03f};
    case 7:
      return {L(92, 128, 226), L(120, 160, 255), true, 0.03f};
    case 8:
      return {L(204, 184, 162), {}, false, 0};
    case 9:
      return {L(172, 170, 164), {}, false, 0};
    case 10:
      return {L(255, 246, 226), L(255, 220, 160), false, 0};
    case 13:
      return {L(228, 210, 120), {}, false, 0};
    case 14:
      return {L(212, 202, 182), {}, false, 0};
    case 15:
      return {L(160, 150, 140), {}, false, 0};
    case 16:
      return {L(112, 102, 92), {}, false, 0};
    case 34:
      return {L(222, 172, 92), L(230, 170, 90), true, 0.1f};
    default:
      return {L(168, 166, 160), {}, false, 0};
  }
}

// Value noise on the unit sphere (body-fixed), for surface detail that turns with the body.
float Hash(int x, int y, int z, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(z) * 2147483647u + static_cast<uint32_t>(seed) * 144665u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
float Noise(double x, double y, double z, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
            iz = static_cast<int>(std::floor(z));
  const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy), fz = static_cast<float>(z - iz);
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  const float ux = s(fx), uy = s(fy), uz = s(fz);
  float v[2][2][2];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      for (int c = 0; c < 2; ++c) v[a][b][c] = Hash(ix + a, iy + b, iz + c, seed);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  return lerp(lerp(lerp(v[0][0][0], v[1][0][0], ux), lerp(v[0][1][0], v[1][1][0], ux), uy),
              lerp(lerp(v[0][0][1], v[1][0][1], ux), lerp(v[0][1][1], v[1][1][1], ux), uy), uz);
}
float Fbm(const Vec3& p, double scale, int seed) {
  float v = 0, a = 0.5f;
  for (int o = 0; o < 4; ++o) {
    v += a * Noise(p[0] * scale, p[1] * scale, p[2] * scale, seed + o);
    scale *= 2.1;
    a *= 0.5f;
  }
  return v / 0.9375f;
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Dim(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Surface colour at a body-fixed unit vector.
Rgb Surface(int b, const Vec3& n, Rgb base) {
  const double lat = std::asin(std::clamp(n[2], -1.0, 1.0));
  switch (b) {
    case 2: {  // oceans, land, ice and clouds
      const float land = Fbm(n, 2.2, 11);
      Rgb c = land > 0.56f
                  ? Mix(FromSrgb(60, 110, 50), FromSrgb(170, 150, 100), std::clamp((land - 0.56f) * 4, 0.0f, 1.0f))
                  : base;
      if (std::fabs(lat) > 1.2) c = FromSrgb(235, 240, 245);
      const float cloud = Fbm(n, 4.0, 29);
      return Mix(c, FromSrgb(245, 245, 250), std::clamp((cloud - 0.55f) * 3.0f, 0.0f, 0.85f));
    }
    case 3: {
      const float d = Fbm(n, 2.5, 3);
      Rgb c = Mix(base, FromSrgb(120, 70, 50), std::clamp((d - 0.5f) * 2.5f, 0.0f, 0.7f));
      if (std::fabs(lat) > 1.33) c = FromSrgb(240, 235, 230);
      return c;
    }
    case 4:
    case 5: {  // belts and zones
      const double k = b == 4 ? 1.0 : 0.6;
      const float band = static_cast<float>(0.5 + 0.5 * std::sin(lat * 14.0 + 0.8 * std::sin(lat * 5.0)));
      const float turb = Fbm(Vec3{n[0], n[1], n[2] * 6}, 3.0, 17) - 0.5f;
      Rgb dark = b == 4 ? FromSrgb(160, 110, 80) : FromSrgb(190, 165, 115);
      return Mix(base, dark, static_cast<float>(k * std::clamp(band * 0.8f + turb * 0.5f, 0.0f, 1.0f)));
    }
    case 9:
    case 0:
    case 15:
    case 16:
    case 8: {
      const float d = Fbm(n, b == 9 ? 2.0 : 3.0, 7 + b);
      return Dim(base, 0.75f + 0.5f * (d - 0.5f) * (b == 9 ? 1.6f : 1.0f) + 0.25f);
    }
    case 13: {
      const float d = Fbm(n, 4.0, 5);
      return Mix(base, FromSrgb(200, 120, 50), std::clamp((d - 0.5f) * 2.0f, 0.0f, 0.6f));
    }
    default:
      return base;
  }
}

struct Ctx {
  const Engine& e;
  const Frame& f;
  Canvas& c;
  int proj;
  Vec3 L, U, Fw;  // camera axes (left, up, forward) in the equatorial frame
  // A globe as the sphere it is (view coordinates, AU): seen from nearby its outline is no circle about
  // its projected centre, which may lie far off the raster.
  struct Occluder {
    Vec3 centre;
    double radius;
    int body;
  };
  std::vector<Occluder> occluders;  // discs that hide what lies behind them
  std::vector<int> points = {};     // bodies too small for a disc, drawn after the orbits they sit on
  // The close-orbit body, hidden against as the sphere it is: near it a perspective outline is no circle.
  int closeBody = -1;
  Vec3 closeCentre{};  // view coordinates (left, up, forward), AU
  double closeRadius = 0;
};

// The pixel's ray in view coordinates (left, up, forward); false outside the projection.
bool PixelRay(const Ctx& k, double x, double y, Vec3& ray) {
  if (k.proj == 3) {
    ray = Unit(Vec3{(k.f.cx - x) / k.f.F, (k.f.cy - y) / k.f.F, 1.0});
    return true;
  }
  const double X = (k.f.cx - x) / k.f.S, Y = (k.f.cy - y) / k.f.S, s = X * X + Y * Y;
  if (s > 1) return false;
  ray = {X, Y, std::sqrt(1 - s)};
  return true;
}

// True when a sphere (view coordinates, AU) lies on the ray u nearer than dist.
bool SphereOnRay(const Vec3& u, const Vec3& centre, double radius, double dist) {
  const double b = Dot(u, centre);
  const double disc = b * b - (Dot(centre, centre) - radius * radius);
  if (disc < 0) return false;
  const double t = b - std::sqrt(disc);
  return t > 0 && t < dist;
}

// True when a point at screen (x, y), dist AU from the observer, lies behind a globe.
bool Hidden(const Ctx& k, double x, double y, double dist, int self = -1) {
  if (k.closeBody < 0 && k.occluders.empty()) return false;
  Vec3 u;
  if (!PixelRay(k, x, y, u)) return false;
  if (self != k.closeBody && k.closeBody >= 0 && SphereOnRay(u, k.closeCentre, k.closeRadius, dist)) return true;
  for (const auto& o : k.occluders)
    if (o.body != self && SphereOnRay(u, o.centre, o.radius, dist)) return true;
  return false;
}

// Line between two points given relative to the observer, clipped at the camera plane.
void Segment(Ctx& k, const Vec3& a, const Vec3& b, Rgb col, float alpha) {
  Vec3 va = Mul(k.f.view, a), vb = Mul(k.f.view, b);
  const double eps = 1e-7 * std::max(Norm(va), Norm(vb));
  if (va[2] <= eps && vb[2] <= eps) return;
  if (va[2] <= eps || vb[2] <= eps) {
    const double t = (eps - va[2]) / (vb[2] - va[2]);
    const Vec3 m = Add(va, Scale(Sub(vb, va), t));
    (va[2] <= eps ? va : vb) = m;
  }
  auto proj = [&](const Vec3& v, double& x, double& y) {
    if (k.proj == 3) {
      x = k.f.cx - k.f.F * v[0] / v[2];
      y = k.f.cy - k.f.F * v[1] / v[2];
    } else {
      const double n = Norm(v);
      x = k.f.cx - k.f.S * v[0] / n;
      y = k.f.cy - k.f.S * v[1] / n;
    }
  };
  double x0, y0, x1, y1;
  proj(va, x0, y0);
  proj(vb, x1, y1);
  if (!k.occluders.empty() || k.closeBody >= 0) {
    const Vec3 m = Scale(Add(va, vb), 0.5);
    double mx, my;
    proj(m, mx, my);
    if (Hidden(k, mx, my, Norm(m))) return;
  }
  // Perspective segments that reach far outside are cut to keep the line drawer's work bounded.
  const double lim = 1e5;
  if (std::fabs(x0) > lim || std::fabs(y0) > lim || std::fabs(x1) > lim || std::fabs(y1) > lim) {
    const double cx = k.f.cx, cy = k.f.cy;
    auto clampPt = [&](double& x, double& y, double ox, double oy) {
      const double dx = x - ox, dy = y - oy, m = std::max(std::fabs(x - cx), std::fabs(y - cy));
      if (m > lim) {
        const double s = (lim - std::max(std::fabs(ox - cx), std::fabs(oy - cy))) / std::max(1e-9, m);
        x = ox + dx * std::clamp(s, 0.0, 1.0);
        y = oy + dy * std::clamp(s, 0.0, 1.0);
      }
    };
    clampPt(x1, y1, x0, y0);
    clampPt(x0, y0, x1, y1);
  }
  k.c.Line(x0, y0, x1, y1, col, alpha);
}

void Path(Ctx& k, const std::vector<Vec3>& pts, bool closed, Rgb col, float alpha) {
  for (size_t i = 1; i < pts.size(); ++i) Segment(k, pts[i - 1], pts[i], col, alpha);
  if (closed && pts.size() > 2) Segment(k, pts.back(), pts.front(), col, alpha);
}

// Points of a conic about centre (heliocentric equatorial), relative to the observer.
// Ellipses whole; open orbits out to rmax.
void Conic(const Vec3& centre, const Vec3& P, const Vec3& Q, double q, double e, double rmax, int n, const Vec3& obs,
           std::vector<Vec3>& out) {
  out.clear();
  if (!(q > 0) || !(e >= 0)) return;
  const double p = q * (1 + e);
  double numax = kPi;
  if (e >= 1) {
    const double c = (p / rmax - 1) / e;
    if (c <= -1) return;
    numax = std::acos(std::clamp(c, -1.0, 1.0));
  }
  if (e < 1) {
    // Uniform in eccentric anomaly (even spacing along the ellipse), sines by rotation.
    const double a = q / (1 - e), b = a * std::sqrt(1 - e * e);
    const double cd = std::cos(kTwoPi / n), sd = std::sin(kTwoPi / n);
    double c = 1, s = 0;
    const Vec3 base = Sub(centre, obs);
    for (int i = 0; i <= n; ++i) {
      const double x = a * (c - e), y = b * s;
      out.push_back({base[0] + x * P[0] + y * Q[0], base[1] + x * P[1] + y * Q[1], base[2] + x * P[2] + y * Q[2]});
      const double c2 = c * cd - s * sd;
      s = s * cd + c * sd;
      c = c2;
    }
  } else {
    for (int i = 0; i <= n; ++i) {
      const double nu = -numax + 2 * numax * i / n;
      const double r = p / (1 + e * std::cos(nu));
      out.push_back(Sub(Add(centre, Add(Scale(P, r * std::cos(nu)), Scale(Q, r * std::sin(nu)))), obs));
    }
  }
  if (e < 1 && !out.empty()) out.pop_back();
}

void DrawOrbit(Ctx& k, int b) {
  const int parent = planets::BodyParent(b);
  if (parent < 0 || parent >= kBodies || !k.f.known[b]) return;
  const Vec3 r = Sub(k.f.helio[b], k.f.helio[parent]), v = Sub(k.f.helioVel[b], k.f.helioVel[parent]);
  const double mu = GetPlanetGravity(parent) + GetPlanetGravity(b);
  const double rn = Norm(r);
  if (rn <= 0 || mu <= 0) return;
  const Vec3 h = Cross(r, v);
  const Vec3 ev = Sub(Scale(Cross(v, h), 1.0 / mu), Scale(r, 1.0 / rn));
  const double e = Norm(ev);
  const double a = 1.0 / (2.0 / rn - Dot(v, v) / mu);
  if (!(e < 0.99) || !(a > 0)) return;
  const Vec3 P = e > 1e-8 ? Scale(ev, 1.0 / e) : Scale(r, 1.0 / rn);
  const Vec3 Q = Unit(Cross(h, P));
  // Enough points for the orbit's size on the screen.
  const double dist = Norm(Sub(k.f.helio[parent], k.f.observer));
  const double scale = (k.proj == 3 ? k.f.F : k.f.S) * a / std::max(dist, a * 0.2);
  if (scale < 0.7) return;  // smaller than a pixel from here
  const int n = static_cast<int>(std::clamp(scale * 0.5, 24.0, 720.0));
  std::vector<Vec3> pts;
  Conic(k.f.helio[parent], P, Q, a * (1 - e), e, 0, n, k.f.observer, pts);
  const Rgb col = b < 10 || b == kSun ? Mix(BodyLook(b).colour, FromSrgb(120, 140, 180), 0.4f) : FromSrgb(90, 120, 170);
  Path(k, pts, true, col, b < 10 ? 0.75f : 0.6f);
}

// Sphere of influence of a body about its primary, as the mission planner sizes its hyperbolas:
// a (GM / GM_primary)^(1/3) with a from the body's period about the primary.
double SphereOfInfluence(int body) {
  const int parent = planets::BodyParent(body);
  const double gmp = GetPlanetGravity(parent >= 0 && parent < kBodies ? parent : kSun), gm = GetPlanetGravity(body);
  const double period = GetPlanetPeriod(body);
  if (!(gmp > 0) || !(gm > 0) || !(period > 0)) return 0;
  const double a = std::cbrt(gmp * (period / kTwoPi) * (period / kTwoPi));
  return a * std::cbrt(gm / gmp);
}

// A conic drawn by halving its parameter steps until every piece is straight to a fraction of a
// pixel on the screen, so the curve stays on the true orbit at any zoom. at(t) is the point
// relative to the observer.
template <typename At>
void SmoothCurve(Ctx& k, const At& at, double t0, double t1, int pieces, Rgb col, float alpha) {
  struct Pt {
    double t;
    Vec3 p;
    double x, y;
    bool ok;
  };
  auto make = [&](double t) {
    Pt q{t, at(t), 0, 0, false};
    q.ok = Project(k.f, k.proj, q.p, q.x, q.y);
    return q;
  };
  int budget = 8192;  // pieces at most, however the curve lies
  const double W = k.f.width, H = k.f.height;
  auto offScreen = [&](const Pt& a, const Pt& b) {
    return a.ok && b.ok &&
           ((a.x < -2 * W && b.x < -2 * W) || (a.y < -2 * H && b.y < -2 * H) || (a.x > 3 * W && b.x > 3 * W) ||
            (a.y > 3 * H && b.y > 3 * H));
  };
  std::vector<Pt> stack;
  Pt a = make(t0);
  for (int i = 1; i <= pieces; ++i) {
    stack.push_back(make(t0 + (t1 - t0) * i / pieces));
    while (!stack.empty()) {
      const Pt b = stack.back();
      const Pt m = make(0.5 * (a.t + b.t));
      bool flat;
      if (a.ok && b.ok && m.ok) {
        const double dx = m.x - 0.5 * (a.x + b.x), dy = m.y - 0.5 * (a.y + b.y);
        flat = dx * dx + dy * dy < 0.04 || offScreen(a, b);
      } else {
        flat = !a.ok && !b.ok && !m.ok;
      }
      if (!flat && budget > 0 && std::fabs(b.t - a.t) > 1e-9 * std::max(1.0, std::fabs(a.t))) {
        --budget;
        stack.push_back(m);
        continue;
      }
      Segment(k, a.p, m.p, col, alpha);
      Segment(k, m.p, b.p, col, alpha);
      a = b;
      stack.pop_back();
    }
  }
}

// The running leg's conic about its centre (ecliptic J2000 elements): ellipses whole, open orbits
// both ways out to the centre's sphere of influence, where the leg hands over to the next.
void DrawUserOrbit(Ctx& k) {
  const LegRecord& leg = k.e.leg;
  int cb = leg.centre - 1;
  if (cb < 0 || cb >= kBodies) cb = kSun;
  if (!std::isfinite(leg.q) || !std::isfinite(leg.e) || leg.q <= 0 || leg.e < 0 || !std::isfinite(leg.i) ||
      !std::isfinite(leg.node) || !std::isfinite(leg.peri))
    return;
  const double cO = std::cos(leg.node), sO = std::sin(leg.node), ci = std::cos(leg.i), si = std::sin(leg.i);
  const double cw = std::cos(leg.peri), sw = std::sin(leg.peri);
  const Vec3 P = Mul(EclToEq(), Vec3{cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si});
  const Vec3 Q = Mul(EclToEq(), Vec3{-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si});
  const Vec3 base = Sub(k.f.helio[cb], k.f.observer);
  const double rmax = cb == kSun ? 40.0 : SphereOfInfluence(cb);
  const Rgb col = FromSrgb(240, 220, 80);
  const float alpha = 0.9f;
  auto point = [&](double x, double y) {
    return Vec3{base[0] + x * P[0] + y * Q[0], base[1] + x * P[1] + y * Q[1], base[2] + x * P[2] + y * Q[2]};
  };
  const double e = leg.e;
  if (e < 1) {
    const double a = leg.q, b = a * std::sqrt((1 - e) * (1 + e));  // the leg holds a below e = 1
    SmoothCurve(
        k, [&](double E) { return point(a * (std::cos(E) - e), b * std::sin(E)); }, -kPi, kPi, 64, col, alpha);
    return;
  }
  const double q = leg.q;
  if (!(rmax > q)) return;
  if (e == 1) {
    const double Dmax = std::sqrt(rmax / q - 1);  // D = tan(nu / 2), r = q (1 + D^2)
    SmoothCurve(
        k, [&](double D) { return point(q * (1 - D * D), 2 * q * D); }, -Dmax, Dmax, 64, col, alpha);
    return;
  }
  const double a = q / (e - 1), b = a * std::sqrt((e - 1) * (e + 1));  // r = a (e cosh H - 1)
  const double Hmax = std::acosh(std::max(1.0, (rmax / a + 1) / e));
  SmoothCurve(
      k, [&](double H) { return point(a * (e - std::cosh(H)), b * std::sinh(H)); }, -Hmax, Hmax, 64, col, alpha);
}

void DrawGreatCircle(Ctx& k, const Vec3& pole, Rgb col, float alpha) {
  Vec3 a = Unit(Cross(pole, std::fabs(pole[2]) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
  const Vec3 b = Cross(pole, a);
  std::vector<Vec3> pts;
  for (int i = 0; i < 360; ++i) {
    const double t = kTwoPi * i / 360;
    pts.push_back(Add(Scale(a, std::cos(t)), Scale(b, std::sin(t))));
  }
  Path(k, pts, true, col, alpha);
}

void Cross2(Ctx& k, const Vec3& dir, Rgb col, const char* text) {
  double x, y;
  if (!Project(k.f, k.proj, dir, x, y)) return;
  k.c.Line(x - 5, y, x + 5, y, col, 0.9f);
  k.c.Line(x, y - 5, x, y + 5, col, 0.9f);
  if (text) k.c.Text(static_cast<int32_t>(x) + 6, static_cast<int32_t>(y) - 4, text, col, 0.9f);
}

void ReferenceLines(Ctx& k) {
  const Options& o = k.e.opt;
  const Mat3& E2Q = EclToEq();
  const Vec3 eclX{E2Q[0], E2Q[3], E2Q[6]}, eclY{E2Q[1], E2Q[4], E2Q[7]}, eclZ{E2Q[2], E2Q[5], E2Q[8]};
  if (o.ecliptic) DrawGreatCircle(k, eclZ, FromSrgb(150, 120, 60), 0.6f);
  if (o.celestialEquator) DrawGreatCircle(k, {0, 0, 1}, FromSrgb(60, 110, 160), 0.6f);
  if (o.eclipticPole) Cross2(k, eclZ, FromSrgb(150, 120, 60), "EP");
  if (o.celestialPole) Cross2(k, {0, 0, 1}, FromSrgb(60, 110, 160), "NCP");
  if (o.vernalEquinox) Cross2(k, {1, 0, 0}, FromSrgb(180, 180, 90), "VE");
  const Vec3 sun = Scale(k.f.observer, -1);  // the Sun relative to the observer
  if (o.eclipticGrid) {
    const Rgb grid = FromSrgb(46, 70, 120);
    std::vector<Vec3> pts;
    // The same angles every frame.
    static const auto kCircle = [] {
      std::array<std::array<double, 2>, 240> cs{};
      for (int i = 0; i < 240; ++i) {
        const double t = kTwoPi * i / 240;
        cs[i] = {std::cos(t), std::sin(t)};
      }
      return cs;
    }();
    for (int ring = 1; ring <= 5; ++ring) {
      pts.clear();
      for (const auto& cs : kCircle) pts.push_back(Add(sun, Add(Scale(eclX, ring * cs[0]), Scale(eclY, ring * cs[1]))));
      Path(k, pts, true, grid, ring == 1 ? 0.8f : 0.55f);
    }
    for (int s = 0; s < 12; ++s) {
      const double t = kTwoPi * s / 12;
      const Vec3 d = Add(Scale(eclX, std::cos(t)), Scale(eclY, std::sin(t)));
      pts.clear();
      for (int i = 0; i <= 10; ++i) pts.push_back(Add(sun, Scale(d, 0.5 * i)));
      Path(k, pts, false, grid, 0.45f);
    }
  }
  if (o.eclipticAxes) {
    const struct {
      Vec3 d;
      const char* t;
      Rgb c;
    } axes[3] = {
        {eclX, "X", FromSrgb(210, 90, 80)}, {eclY, "Y", FromSrgb(90, 200, 100)}, {eclZ, "Z", FromSrgb(100, 140, 230)}};
    for (const auto& a : axes) {
      std::vector<Vec3> pts;
      for (int i = 0; i <= 12; ++i) pts.push_back(Add(sun, Scale(a.d, 1.6 * i / 12)));
      Path(k, pts, false, a.c, 0.9f);
      double x, y;
      if (Project(k.f, k.proj, Add(sun, Scale(a.d, 1.7)), x, y))
        k.c.Text(static_cast<int32_t>(x) - 3, static_cast<int32_t>(y) + 4, a.t, a.c, 1.0f);
    }
  }
}

void Stars(Ctx& k) {
  const Mat3& V = k.f.view;
  const float v0 = static_cast<float>(V[0]), v1 = static_cast<float>(V[1]), v2 = static_cast<float>(V[2]);
  const float v3 = static_cast<float>(V[3]), v4 = static_cast<float>(V[4]), v5 = static_cast<float>(V[5]);
  const float v6 = static_cast<float>(V[6]), v7 = static_cast<float>(V[7]), v8 = static_cast<float>(V[8]);
  const double W = k.f.width, H = k.f.height;
  for (const auto& s : k.e.starVecs) {
    const float z = v6 * s.x + v7 * s.y + v8 * s.z;
    if (z <= 0) continue;
    if (s.mag > 7.5f) break;  // sorted by magnitude
    // Directions are kept in double from here on so that positions are exact to far below a pixel.
    const double X = static_cast<double>(v0 * s.x + v1 * s.y + v2 * s.z);
    const double Y = static_cast<double>(v3 * s.x + v4 * s.y + v5 * s.z);
    double x, y;
    if (k.proj == 3) {
      x = k.f.cx - k.f.F * X / z;
      y = k.f.cy - k.f.F * Y / z;
    } else {
      x = k.f.cx - k.f.S * X;
      y = k.f.cy - k.f.S * Y;
    }
    if (x < -8 || y < -8 || x > W + 8 || y > H + 8) continue;
    PointSource(k.c, x, y, s.mag, {s.r, s.g, s.b});
  }
}

// Exact direction of a star for the zoomed views, where single precision is not enough.
void StarsExact(Ctx& k) {
  const double W = k.f.width, H = k.f.height;
  for (size_t i = 0; i < k.e.stars.size(); ++i) {
    const Star& st = k.e.stars[i];
    if (st.mag > 7.5f) break;
    const Vec3 d{std::cos(st.dec) * std::cos(st.ra), std::cos(st.dec) * std::sin(st.ra), std::sin(st.dec)};
    double x, y;
    if (!Project(k.f, k.proj, d, x, y)) continue;
    if (x < -8 || y < -8 || x > W + 8 || y > H + 8) continue;
    const auto& sv = k.e.starVecs[i];
    PointSource(k.c, x, y, st.mag, {sv.r, sv.g, sv.b});
  }
}

struct Label {
  int kind;  // 0 planets, 1 satellites, 2 asteroids, 3 comets, 4 stars: the order labels are placed in
  double x, y, r, dist;
  int body;
  float priority;
  char text[40];
  float mag = 99;  // the object's magnitude: its label keeps clear of stars brighter than this
};

void SmallBodies(Ctx& k, Engine& eng, std::vector<Label>& labels) {
  const Options& o = k.e.opt;
  const double jd = k.e.jd;
  const double W = k.f.width, H = k.f.height;
  const bool overview = k.proj != 3;
  const Vec3 obs = k.f.observer;
  // In the realistic view an object that can never come brighter than this from where the observer
  // is is not computed at all (the distance to it is at least its perihelion minus ours).
  const int faintest =
      o.labels[kLabelAsteroids] || o.labels[kLabelComets] ? 1 : 0;  // limiting magnitude 10 or 7.5, see Engine::Cut
  const double rObs = Norm(obs);
  if (o.asteroids) {
    const Rgb col = FromSrgb(200, 190, 170);
    for (size_t i = 0; i < k.e.asteroids.size(); ++i) {
      const Asteroid& a = k.e.asteroids[i];
      const double d = std::fabs(a.diameter);
      if (d < o.astFilter[0] || d > o.astFilter[1] || a.e < o.astFilter[2] || a.e > o.astFilter[3]) continue;
      const double q = a.a * (1 - a.e);
      if (!overview && q > rObs + 0.05 && q * (q - rObs) > eng.asteroidCuts[i].limit[faintest]) continue;
      Vec3 p;
      if (!OrbitPosition(eng.asteroidOrbits[i], jd, p)) continue;
      const Vec3 rel = Sub(p, obs);
      double x, y;
      if (!Project(k.f, k.proj, rel, x, y) || x < -4 || y < -4 || x > W + 4 || y > H + 4) continue;
      const bool label = o.labels[kLabelAsteroids] && (!overview || d > 200);
      if (overview && !label) {
        // The overview draws a plain dot: its brightness needs no magnitude.
        k.c.Blend(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), col,
                  eng.asteroidCuts[i].dot);
        continue;
      }
      const double r = Norm(p), delta = Norm(rel);
      const double alpha = std::acos(std::clamp(Dot(p, rel) / std::max(1e-12, r * delta), -1.0, 1.0));
      const double t = std::tan(alpha / 2);
      const double phi = (1 - a.G) * std::exp(-3.33 * std::pow(t, 0.63)) + a.G * std::exp(-1.87 * std::pow(t, 1.22));
      const double mag = a.H + 5 * std::log10(r * delta) - 2.5 * std::log10(std::max(1e-6, phi));
      if (overview) {
        k.c.Blend(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), col,
                  eng.asteroidCuts[i].dot);
      } else {
        PointSource(k.c, x, y, mag, col);
      }
      if (o.labels[kLabelAsteroids] && (overview ? d > 200 : mag < 9.5)) {
        Label l{2, x, y, 2, delta, -1, static_cast<float>(20 - mag), {}};
        std::snprintf(l.text, sizeof l.text, "%s", a.name);
        l.mag = static_cast<float>(mag);
        labels.push_back(l);
      }
    }
  }
  if (o.comets) {
    const Rgb head = FromSrgb(190, 240, 220), tail = FromSrgb(150, 210, 230);
    for (size_t i = 0; i < k.e.comets.size(); ++i) {
      const Comet& c = k.e.comets[i];
      if (c.q < o.comFilter[0] || c.q > o.comFilter[1]) continue;
      if (c.e < 1) {
        const double per = eng.cometCuts[i].period;
        if (per < o.comFilter[2] || per > o.comFilter[3]) continue;
      }
      if (!overview && c.q > rObs + 0.05 && c.q - rObs > eng.cometCuts[i].limit[faintest]) continue;
      Vec3 p;
      if (!OrbitPosition(eng.cometOrbits[i], jd, p)) continue;
      const Vec3 rel = Sub(p, obs);
      double x, y;
      if (!Project(k.f, k.proj, rel, x, y) || x < -60 || y < -60 || x > W + 60 || y > H + 60) continue;
      const double r = Norm(p), delta = Norm(rel);
      if (r > 60) continue;
      if (overview && !o.labels[kLabelComets]) {
        k.c.Disc(x, y, 1.0, head, 0.6f);  // no magnitude needed
        continue;
      }
      const double mag = c.M1 + 5 * std::log10(std::max(1e-6, delta)) + c.K1 * std::log10(std::max(1e-6, r));
      if (overview) {
        k.c.Disc(x, y, 1.0, head, 0.6f);
      } else {
        PointSource(k.c, x, y, mag, head);
      }
      if (!overview && r < 4 && mag < 9) {
        // The tail points away from the Sun; its length grows toward perihelion.
        const Vec3 end = Add(rel, Scale(Unit(p), 0.25 / std::max(0.3, r)));
        double x2, y2;
        if (Project(k.f, k.proj, end, x2, y2)) {
          const int steps = 12;
          for (int s = 0; s < steps; ++s) {
            const double t0 = static_cast<double>(s) / steps, t1 = static_cast<double>(s + 1) / steps;
            k.c.Line(x + (x2 - x) * t0, y + (y2 - y) * t0, x + (x2 - x) * t1, y + (y2 - y) * t1, tail,
                     static_cast<float>(0.6 * (1 - t0) * std::clamp((10 - mag) / 6, 0.3, 1.0)));
          }
        }
      }
      if (o.labels[kLabelComets] && (overview || mag < 10)) {
        Label l{3, x, y, 2, delta, -1, static_cast<float>(15 - mag), {}};
        std::snprintf(l.text, sizeof l.text, "%s", c.name);
        l.mag = static_cast<float>(mag);
        labels.push_back(l);
      }
    }
  }
}

// A lit globe of apparent radius rp centred at (sx, sy), with phase, grid, rings and atmosphere.
void Globe(Ctx& k, int b, double sx, double sy, double rp) {
  const Options& o = k.e.opt;
  const Look look = BodyLook(b);
  const bool sun = b == kSun;
  const Vec3 toSun = Unit(Scale(k.f.helio[b], -1));
  const bool phase = o.phase == 2 && !sun;
  int32_t day = static_cast<int32_t>(std::floor(k.e.jd));
  double P[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  PlanetographicalToEquator(1, b + 1, day, k.e.jd - day, P);
  // Rows of PT take equatorial vectors to body-fixed ones.
  const Mat3 PT{P[0], P[3], P[6], P[1], P[4], P[7], P[2], P[5], P[8]};
  const Vec3 pole{P[2], P[5], P[8]};
  const bool rings = (b == 5 || b == 6) && rp > 1.5;
  const double ringOuter = b == 5 ? 2.27 : 2.05;
  const bool atmo = o.atmosphere && look.hasAtmosphere && rp > 2;
  const double halo = atmo ? rp * look.atmosphereHeight + 1.5 : 0;
  double extent = rp + (sun ? 0 : halo) + 1;
  if (rings) extent = std::max(extent, rp * ringOuter + 1);
  const int x0 = std::max(0, static_cast<int>(std::floor(sx - extent))),
            x1 = std::min(k.f.width - 1, static_cast<int>(std::ceil(sx + extent)));
  const int y0 = std::max(0, static_cast<int>(std::floor(sy - extent))),
            y1 = std::min(k.f.height - 1, static_cast<int>(std::ceil(sy + extent)));
  const double gridW = 1.1 / std::max(1.0, rp);
  const double fwz = Dot(k.Fw, pole);
  // The body's own map when there is one, at about one texel per pixel: half the map's width spans
  // the disc's diameter.
  const Texture* map = nullptr;
  Rgb mapMean{1, 1, 1};
  if (const auto& levels = BodyMaps(b); !levels.empty()) {
    size_t level = 0;
    while (level + 1 < levels.size() && levels[level].width > 4.0 * rp) ++level;
    map = &levels[level];
    // The Sun's map gives its pattern; its brightness stays the drawn one.
    const Texture& least = levels.back();
    float sum[3] = {0, 0, 0};
    for (int32_t v = 0; v < least.height; ++v)
      for (int32_t u = 0; u < least.width; ++u) {
        const double lon = (u + 0.5) / least.width * kTwoPi - kPi, lat = kPi / 2 - (v + 0.5) / least.height * kPi;
        const Rgb c = SampleMap(least, {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)});
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
      }
    const float n = static_cast<float>(least.width * least.height);
    mapMean = {sum[0] / n, sum[1] / n, sum[2] / n};
  }
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      const double nx = (sx - px) / rp, ny = (sy - py) / rp;  // along left and up, in radii
      const double rr = nx * nx + ny * ny;
      const double dist = std::sqrt(rr) * rp;
      const float cover = static_cast<float>(std::clamp(rp - dist + 0.5, 0.0, 1.0));
      const Vec3 p0 = Add(Scale(k.L, nx), Scale(k.U, ny));
      // Rings: the point where the pixel's ray crosses the equator plane.
      float ringA = 0;
      Rgb ringC{};
      double ringT = 0;
      if (rings && std::fabs(fwz) > 1e-4) {
        ringT = -Dot(p0, pole) / fwz;
        const Vec3 q = Add(p0, Scale(k.Fw, ringT));
        const double r = Norm(q);
        if (b == 5 && r > 1.24 && r < 2.27) {
          float op = r < 1.53 ? 0.25f : r < 1.95 ? 0.85f : r < 2.03 ? 0.08f : 0.6f;
          op *= 0.85f + 0.15f * static_cast<float>(std::sin(r * 90.0));
          Rgb rc = r < 1.53 ? FromSrgb(120, 112, 100) : r < 1.95 ? FromSrgb(240, 232, 212) : FromSrgb(185, 178, 160);
          // The planet's shadow on the rings.
          const double qs = Dot(q, toSun);
          const bool shadow = qs < 0 && Norm(Sub(q, Scale(toSun, qs))) < 1.0;
          const float lit = shadow ? 0.08f : 0.35f + 0.65f * static_cast<float>(std::sqrt(std::fabs(Dot(toSun, pole))));
          ringC = Dim(rc, lit);
          ringA = op;
        } else if (b == 6 && r > 1.6 && r < 2.05) {
          ringA = r > 1.95 ? 0.3f : 0.06f;
          ringC = FromSrgb(120, 120, 120);
        }
      }
      const bool ringInFront = ringA > 0 && (rr >= 1 || ringT < -std::sqrt(std::max(0.0, 1 - rr)));
      if (ringA > 0 && !ringInFront) k.c.Blend(px, py, ringC, ringA);
      if (cover > 0) {
        const double nz = std::sqrt(std::max(0.0, 1 - std::min(rr, 1.0)));
        const Vec3 n = Sub(p0, Scale(k.Fw, nz));  // surface normal, toward the viewer
        Rgb col;
        if (sun) {
          const float mu = static_cast<float>(nz);
          col = Dim(look.colour, 1.6f * (0.4f + 0.6f * mu));  // limb darkening
          if (map) {
            const Rgb t = SampleMap(*map, Mul(PT, n));
            const float lum = 0.2126f * mapMean.r + 0.7152f * mapMean.g + 0.0722f * mapMean.b;
            const float g = lum > 0 ? 1.0f / lum : 1.0f;
            col = {col.r * (0.6f + 0.4f * t.r * g), col.g * (0.6f + 0.4f * t.g * g), col.b * (0.6f + 0.4f * t.b * g)};
          }
        } else {
          const Vec3 nb = Mul(PT, n);
          col = map ? SampleMap(*map, nb) : Surface(b, nb, look.colour);
          float light;
          if (phase) {
            const double cosi = Dot(n, toSun);
            light = static_cast<float>(std::clamp(cosi * 1.1 + 0.04, 0.0, 1.0));
            if (b >= 4 && b <= 7) light *= 0.85f + 0.15f * static_cast<float>(nz);
          } else {
            light = 0.55f + 0.45f * static_cast<float>(nz);
          }
          col = Dim(col, light);
          if (b == 5 && std::fabs(Dot(toSun, pole)) > 1e-4) {
            // The rings' shadow on the globe.
            const double ts = -Dot(n, pole) / Dot(toSun, pole);
            const double rs = Norm(Add(n, Scale(toSun, ts)));
            if (ts > 0 && rs > 1.24 && rs < 2.27)
              col = Dim(col, rs < 1.53 ? 0.7f : rs < 1.95 ? 0.25f : rs < 2.03 ? 0.9f : 0.45f);
          }
          if (o.plnGrid == 3) {
            const double lat = std::asin(std::clamp(nb[2], -1.0, 1.0));
            const double lon = std::atan2(nb[1], nb[0]);
            const double step = kPi / 6;
            const double dl = std::fabs(std::remainder(lat, step));
            const double dm = std::fabs(std::remainder(lon, step)) * std::cos(lat);
            const double w = gridW / std::max(0.15, nz);
            float g = static_cast<float>(std::max(std::clamp(1 - dl / w, 0.0, 1.0), std::clamp(1 - dm / w, 0.0, 1.0)));
            // The prime meridian and the equator a little stronger.
            if (std::fabs(lon) < w || std::fabs(lat) < w) g = std::min(1.0f, g * 1.4f);
            if (g > 0)
              col = Mix(col, Mix(FromSrgb(120, 160, 220), col, 0.4f),
                        g * (phase ? 0.12f + 0.5f * std::min(1.0f, light * 3) : 0.6f));
          }
          if (atmo) {
            const float limb = static_cast<float>(std::pow(1 - nz, 3.0));
            col = Mix(
                col,
                Dim(look.atmosphere, phase ? std::clamp(static_cast<float>(Dot(n, toSun)) + 0.25f, 0.0f, 1.0f) : 0.8f),
                limb * 0.6f);
          }
        }
        k.c.Blend(px, py, col, cover);
      }
      if (atmo && cover < 1 && dist < rp + halo) {
        // Thin glow above the limb, lit where the Sun lights it; a pixel the limb crosses gets the glow
        // for the part the disc leaves, so no dark seam runs along the edge.
        const double h = std::max(0.0, dist - rp) / halo;
        const Vec3 n = Unit(p0);
        const float lit = phase ? static_cast<float>(std::clamp(Dot(n, toSun) + 0.3, 0.0, 1.0)) : 0.8f;
        k.c.Add(px, py, look.atmosphere,
                static_cast<float>(0.55 * std::exp(-4 * h) * (1 - h)) * lit * static_cast<float>(1 - cover));
      }
      if (ringInFront) k.c.Blend(px, py, ringC, ringA);
    }
  }
}

// The close-orbit body as a plain disc in its mean colour with its atmosphere's halo, the outline
// exact for the projection (the bridge lays its globe over it, so no hole shows where it does not).
// Opaque: what was drawn behind it is covered.
void CloseOrbitDisc(Ctx& k, int b) {
  const Options& o = k.e.opt;
  const Look look = BodyLook(b);
  const Vec3 c = Unit(k.closeCentre);
  const double D = Norm(k.closeCentre), R = k.closeRadius;
  const double sinA = R / D, cosA = std::sqrt(std::max(0.0, 1 - sinA * sinA)), alphaA = std::asin(sinA);
  const bool atmo = o.atmosphere && look.hasAtmosphere;
  const double scale = k.proj == 3 ? k.f.F : k.f.S;
  // As thick as the globe's halo (its height in radii times the disc's radius in pixels, plus a pixel
  // and a half), so the picture does not change when the bridge lays its globe over the disc.
  const double rp = k.proj == 3 ? scale * std::tan(std::min(alphaA, 1.5)) : scale * sinA;
  const double haloA = atmo ? std::min(kPi / 2, alphaA + (rp * look.atmosphereHeight + 1.5) / scale) : alphaA;
  const double cosH = std::cos(haloA);
  const bool phase = o.phase == 2;
  const Vec3 toSunV = Mul(k.f.view, Unit(Scale(k.f.helio[b], -1)));
  // Bounding box from the outline's samples; the whole raster when part of it lies behind the camera.
  int x0 = 0, x1 = k.f.width - 1, y0 = 0, y1 = k.f.height - 1;
  {
    const Vec3 e1 = Unit(Cross(c, std::fabs(c[2]) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0})), e2 = Cross(c, e1);
    const double sh = std::sin(haloA), ch = std::cos(haloA);
    double bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
    bool whole = false;
    for (int i = 0; i < 96 && !whole; ++i) {
      const double t = kTwoPi * i / 96;
      const Vec3 v = Add(Scale(c, ch), Add(Scale(e1, sh * std::cos(t)), Scale(e2, sh * std::sin(t))));
      if (v[2] < 1e-3) {
        whole = true;
        break;
      }
      const double x = k.proj == 3 ? k.f.cx - k.f.F * v[0] / v[2] : k.f.cx - k.f.S * v[0];
      const double y = k.proj == 3 ? k.f.cy - k.f.F * v[1] / v[2] : k.f.cy - k.f.S * v[1];
      bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
    }
    if (!whole) {
      const double m = 2 + 0.003 * std::max(bx1 - bx0, by1 - by0);
      x0 = static_cast<int>(std::max(0.0, std::floor(bx0 - m)));
      x1 = static_cast<int>(std::min(k.f.width - 1.0, std::ceil(bx1 + m)));
      y0 = static_cast<int>(std::max(0.0, std::floor(by0 - m)));
      y1 = static_cast<int>(std::min(k.f.height - 1.0, std::ceil(by1 + m)));
    }
  }
  // A pixel's ray is (a, b, z) unnormalised with d = g / sqrt(s2), g = ray . c, s2 = |ray|^2: the
  // tests against the halo's edge and against "a pixel and a half inside the limb" (a pixel spans at
  // most 1 / scale radians) need no root, so only the pixels along the outline cost more.
  const double cosIn = std::cos(std::max(0.0, alphaA - 1.5 / scale));
  const double cosH2 = cosH * cosH, cosIn2 = cosIn * cosIn;
  // The halo's fall-off by its relative height, tabulated.
  static const auto kHalo = [] {
    std::array<float, 257> t{};
    for (int i = 0; i <= 256; ++i) {
      const double h = i / 256.0;
      t[i] = static_cast<float>(0.55 * std::exp(-4 * h) * (1 - h));
    }
    return t;
  }();
  const double invSinA = 1 / std::max(1e-12, sinA), invBand = 1 / std::max(1e-12, haloA - alphaA);
  const double cs = Dot(c, toSunV);
  // One pixel near the outline (or anywhere in projection 1), exactly.
  auto pixel = [&](int px, int py, double aa, double bb, double g, double s2) {
    if (g <= 0 || g * g < cosH2 * s2) return;
    if (g * g >= cosIn2 * s2) {
      k.c.Blend(px, py, look.colour, 1.0f);
      return;
    }
    const double inv = 1 / std::sqrt(s2), d = g * inv;
    // Radians to pixels across the outline here: the perspective stretches off the axis.
    const double ppr = k.proj == 3 ? scale * s2 : scale;
    const double below = (cosA - d) * invSinA;  // radians outside the limb, to first order
    const float cover = static_cast<float>(std::clamp(0.5 - below * ppr, 0.0, 1.0));
    if (cover > 0) k.c.Blend(px, py, look.colour, cover);
    if (atmo && cover < 1) {
      const double h = std::clamp(below * invBand, 0.0, 1.0);
      float lit = 0.8f;
      if (phase) {
        // The Sun's height over the limb point below this ray: n = (u - c d) / sqrt(1 - d^2).
        const double us =
            k.proj == 3 ? (aa * toSunV[0] + bb * toSunV[1] + toSunV[2]) * inv
                        : aa * toSunV[0] + bb * toSunV[1] + std::sqrt(std::max(0.0, 1 - aa * aa - bb * bb)) * toSunV[2];
        // 1 / sin(theta) to first order in the height over the limb: the band is thin.
        const double ns = (us - d * cs) * invSinA * (1 - below * cosA * invSinA);
        lit = static_cast<float>(std::clamp(ns + 0.3, 0.0, 1.0));
      }
      k.c.Add(px, py, look.atmosphere, kHalo[static_cast<int>(h * 256)] * lit * (1 - cover));
    }
  };
  // In perspective a row's rays (a, b, 1) meet the cone u . c >= cos |u| in one interval of a: the
  // roots of (a c0 + B)^2 = cos^2 (Q + a^2) on the side where a c0 + B > 0.
  auto span = [&](double cosK, double B, double Q, double& lo, double& hi) {
    const double k2 = cosK * cosK, A2 = c[0] * c[0] - k2, A1 = 2 * c[0] * B, A0 = B * B - k2 * Q;
    const double big = 1e30;
    auto positive = [&](double a) { return a * c[0] + B > 0; };
    if (std::fabs(A2) < 1e-14) {
      if (std::fabs(A1) < 1e-300) return A0 >= 0 && B > 0 && ((lo = -big), (hi = big), true);
      const double r = -A0 / A1;
      lo = A1 > 0 ? r : -big;
      hi = A1 > 0 ? big : r;
      return positive(0.5 * (std::max(lo, -1e6) + std::min(hi, 1e6)));
    }
    const double disc = A1 * A1 - 4 * A2 * A0;
    if (A2 < 0) {
      if (disc < 0) return false;
      const double sq = std::sqrt(disc), r1 = (-A1 + sq) / (2 * A2), r2 = (-A1 - sq) / (2 * A2);
      lo = std::min(r1, r2);
      hi = std::max(r1, r2);
      return positive(0.5 * (lo + hi));
    }
    if (disc < 0) {  // every a on the cone's forward side
      lo = c[0] > 0 ? -B / c[0] : -big;
      hi = c[0] > 0 ? big : -B / c[0];
      return true;
    }
    const double sq = std::sqrt(disc), r1 = (-A1 - sq) / (2 * A2), r2 = (-A1 + sq) / (2 * A2);
    if (positive(r2 + 1)) {
      lo = r2;
      hi = big;
    } else {
      lo = -big;
      hi = r1;
    }
    return true;
  };
  for (int py = y0; py <= y1; ++py) {
    const double bb = (k.f.cy - py) / scale;
    if (k.proj != 3) {
      for (int px = x0; px <= x1; ++px) {
        const double aa = (k.f.cx - px) / scale, r2 = aa * aa + bb * bb;
        if (r2 <= 1) pixel(px, py, aa, bb, aa * c[0] + bb * c[1] + std::sqrt(1 - r2) * c[2], 1);
      }
      continue;
    }
    const double B = bb * c[1] + c[2], Q = 1 + bb * bb;
    double lo, hi;
    if (!span(cosH, B, Q, lo, hi)) continue;
    // a = (cx - px) / scale falls as px grows; a pixel's margin keeps rounding on the safe side.
    auto toPx = [&](double a) { return std::clamp(k.f.cx - a * scale, -1e7, 1e7); };
    const int ox0 = std::max(x0, static_cast<int>(std::floor(toPx(hi))) - 1);
    const int ox1 = std::min(x1, static_cast<int>(std::ceil(toPx(lo))) + 1);
    int ix0 = ox1 + 1, ix1 = ox1;  // the fully covered pixels, none yet
    double ilo, ihi;
    if (span(cosIn, B, Q, ilo, ihi)) {
      ix0 = static_cast<int>(std::ceil(toPx(ihi))) + 1;
      ix1 = static_cast<int>(std::floor(toPx(ilo))) - 1;
    }
    for (int px = ox0; px <= ox1; ++px) {
      if (px >= ix0 && px <= ix1) {
        k.c.Blend(px, py, look.colour, 1.0f);
        continue;
      }
      const double aa = (k.f.cx - px) / scale;
      pixel(px, py, aa, bb, aa * c[0] + B, Q + aa * aa);
    }
  }
}

// A body too small for a disc. A moon beside its planet's disc is as bright, relative to that disc,
// as their magnitudes say, and its glow stays far smaller than the disc: the planet stays the
// brightest thing there and the moon's label is not lost in its glare.
Rgb PointColour(int b) { return Mix(BodyLook(b).colour, {1, 1, 1}, 0.35f); }

void SmallDisc(Ctx& k, int b, int parent, const SkyPlanetCoords& r, Rgb col) {
  if (parent >= 0 && parent < kBodies && parent != kSun && k.f.known[parent]) {
    const SkyPlanetCoords& p = k.f.coords[parent];
    if (p.radiusPixels >= 0.8 && std::isfinite(p.magnitude) && std::isfinite(r.magnitude)) {
      // A lit disc gives about half of full light over its area.
      const double discFlux = 0.5 * kPi * p.radiusPixels * p.radiusPixels;
      // Four times its share (a dot of a pixel reads darker than the same light spread over a disc),
      // or what a star of its magnitude shows when that is more, up to a third-magnitude star; at
      // most a twentieth of the disc's light.
      const double share = 4.0 * discFlux * std::pow(10.0, -0.4 * (r.magnitude - p.magnitude));
      const double flux =
          std::min(std::max(share, std::min(Flux(r.magnitude), Flux(3.0))), std::max(0.05 * discFlux, Flux(3.0)));
      if (!(flux > 1e-4)) return;
      const double mag = kLimitMag - 2.5 * std::log10(flux / kFluxAtLimit);
      k.c.Splat(r.screenX, r.screenY, std::min(Sigma(mag), 0.45 + 0.1 * p.radiusPixels), col, static_cast<float>(flux));
      return;
    }
  }
  (void)b;
  PointSource(k.c, r.screenX, r.screenY, r.magnitude, col);
}

void Bodies(Ctx& k, std::vector<Label>& labels) {
  const Options& o = k.e.opt;
  int order[kBodies];
  for (int b = 0; b < kBodies; ++b) order[b] = b;
  std::sort(order, order + kBodies, [&](int a, int b) { return k.f.coords[a].distance > k.f.coords[b].distance; });
  for (int b : order) {
    if (b == k.closeBody) {
      CloseOrbitDisc(k, b);
      continue;
    }
    const SkyPlanetCoords& r = k.f.coords[b];
    int mode = o.image[b];
    const int parent = planets::BodyParent(b);
    if (mode == 0 && parent >= 0 && parent < kBodies && o.moonsForced[parent]) mode = 3;
    if (mode == 0 || !k.f.known[b] || r.onScreen == 0) continue;
    const double R = GetPlanetRadius(b);
    if (r.distance * kAUkm <= R * 1.001) continue;  // the observer is inside it
    const double rp = r.radiusPixels, x = r.screenX, y = r.screenY;
    if (x + rp * 2.3 < -20 || y + rp * 2.3 < -20 || x - rp * 2.3 > k.f.width + 20 || y - rp * 2.3 > k.f.height + 20)
      continue;
    const Look look = BodyLook(b);
    double labelR = 3;
    if (mode == 1) {
      const double mr = b == kSun ? 4.5 : b < 9 ? 3.2 : 2.2;
      if (b == kSun) k.c.Glow(x, y, 3.0, FromSrgb(255, 200, 120), 0.8f);
      k.c.Disc(x, y, mr, Dim(look.colour, 1.2f), 1.0f);
      if (b == 5) k.c.Ring(x, y, mr + 2.2, Dim(look.colour, 0.9f), 0.8f);
      labelR = mr + 1;
    } else {
      if (b == kSun) {
        // Glow around the Sun, scaled by its apparent size.
        k.c.Glow(x, y, std::max(1.5, rp * 0.6), FromSrgb(255, 214, 160), 1.6f);
      }
      if (rp < 0.8) {
        k.points.push_back(b);
      } else {
        Globe(k, b, x, y, rp);
      }
      // A point's label keeps clear of its glare (the Sun's from afar is wide).
      labelR = rp < 0.8 && (parent < 0 || parent == kSun) ? std::min(18.0, 1.6 * Sigma(r.magnitude) + 0.5)
                                                          : std::max(2.0, rp);
    }
    const bool isPlanet = b <= 10;
    const bool forcedMoon = parent >= 0 && parent < kBodies && o.moonsForced[parent] && !isPlanet;
    if ((isPlanet && o.labels[kLabelPlanets]) ||
        (!isPlanet && (o.labels[kLabelSatellites] || (forcedMoon && o.labels[kLabelPlanets])))) {
      Label l{isPlanet ? 0 : 1,
              x,
              y,
              labelR,
              r.distance,
              b,
              static_cast<float>(100 - r.magnitude + (isPlanet ? 100 : 0)),
              {}};
      std::snprintf(l.text, sizeof l.text, "%s", planets::BodyName(b));
      l.mag = static_cast<float>(r.magnitude);
      labels.push_back(l);
    }
  }
}

// Stars up to this magnitude are named when star labels are on.
constexpr float kStarLabelMag = 3.5f;

void StarLabels(Ctx& k, std::vector<Label>& labels) {
  int n = 0;
  for (const Star& s : k.e.stars) {
    if (s.mag > kStarLabelMag || n > 400) break;
    if (!s.name[0]) continue;
    const Vec3 d{std::cos(s.dec) * std::cos(s.ra), std::cos(s.dec) * std::sin(s.ra), std::sin(s.dec)};
    double x, y;
    if (!Project(k.f, k.proj, d, x, y) || x < 0 || y < 0 || x >= k.f.width || y >= k.f.height) continue;
    Label l{4, x, y, Sigma(s.mag) * 1.5 + 1, 1e12, -1, static_cast<float>(50 - s.mag), {}};
    std::snprintf(l.text, sizeof l.text, "%s", s.name);
    l.mag = s.mag;
    labels.push_back(l);
    ++n;
  }
}

// Greedy placement: higher priority first; a label goes to the first free place around its object,
// clear of the labels placed before it, of the bodies' discs, of the stars brighter than its object and
// of the stars bright enough to be named.
void PlaceLabels(Ctx& k, std::vector<Label>& labels) {
  static const Rgb kColours[5] = {FromSrgb(230, 220, 150), FromSrgb(160, 185, 220), FromSrgb(175, 175, 175),
                                  FromSrgb(140, 220, 180), FromSrgb(150, 160, 200)};
  std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
    return a.kind != b.kind ? (a.kind == 0 ? true : b.kind == 0 ? false : a.kind < b.kind) : a.priority > b.priority;
  });
  struct Box {
    int32_t l, t, r, b;
  };
  // What labels keep clear of: bright stars (by magnitude) and every body that is drawn (its disc, or
  // its point's glow).
  struct Spot {
    double x, y, r;
    float mag;
    int body;
  };
  std::vector<Spot> spots;
  const double W = k.f.width, H = k.f.height;
  float faintest = -99;
  for (const Label& l : labels) faintest = std::max(faintest, l.mag);
  if (k.e.opt.stars) {
    const float limit = std::min(std::max(faintest, kStarLabelMag), 5.0f);
    for (const Star& s : k.e.stars) {
      if (s.mag >= limit) break;
      const Vec3 d{std::cos(s.dec) * std::cos(s.ra), std::cos(s.dec) * std::sin(s.ra), std::sin(s.dec)};
      double x, y;
      if (!Project(k.f, k.proj, d, x, y) || x < -10 || y < -10 || x > W + 10 || y > H + 10) continue;
      spots.push_back({x, y, 1.6 * Sigma(s.mag) + 0.5, s.mag, -1});
    }
  }
  for (int b = 0; b < kBodies; ++b) {
    const SkyPlanetCoords& r = k.f.coords[b];
    if (!k.f.known[b] || r.onScreen == 0 || !std::isfinite(r.screenX) || !std::isfinite(r.screenY)) continue;
    const int parent = planets::BodyParent(b);
    const bool shown = k.e.opt.image[b] != 0 || (parent >= 0 && parent < kBodies && k.e.opt.moonsForced[parent]);
    if (!shown || r.screenX < -W || r.screenY < -H || r.screenX > 2 * W || r.screenY > 2 * H) continue;
    const double rad = r.radiusPixels >= 0.8 ? r.radiusPixels + 1 : 1.6 * Sigma(r.magnitude) + 0.5;
    spots.push_back({r.screenX, r.screenY, std::min(rad, 4 * (W + H)), -1000, b});
  }
  std::vector<Box> used;
  const int32_t asc = Canvas::TextAscent(), desc = Canvas::TextDescent();
  for (const Label& l : labels) {
    if (Hidden(k, l.x, l.y, l.dist, l.body)) continue;
    if (!(l.x > -1e6 && l.x < 1e6 && l.y > -1e6 && l.y < 1e6)) continue;
    const int32_t w = Canvas::TextWidth(l.text), th = asc + desc;
    const int32_t gap = static_cast<int32_t>(std::ceil(std::min(l.r, 1e5))) + 3;
    const int32_t diag = static_cast<int32_t>(std::lround(gap * 0.7));
    const int32_t x = static_cast<int32_t>(std::lround(l.x)), y = static_cast<int32_t>(std::lround(l.y));
    const int32_t mid = y - asc / 2 - 1;
    // Beside, then at the corners, then above and below.
    const Box tries[8] = {{x + gap, mid, x + gap + w, mid + th},
                          {x - gap - w, mid, x - gap, mid + th},
                          {x + diag, y - diag - th, x + diag + w, y - diag},
                          {x + diag, y + diag, x + diag + w, y + diag + th},
                          {x - diag - w, y - diag - th, x - diag, y - diag},
                          {x - diag - w, y + diag, x - diag, y + diag + th},
                          {x - w / 2, y - gap - th, x - w / 2 + w, y - gap},
                          {x - w / 2, y + gap, x - w / 2 + w, y + gap + th}};
    for (const Box& bx : tries) {
      if (bx.l < 0 || bx.t < 0 || bx.r > k.f.width || bx.b > k.f.height) continue;
      bool clash = false;
      for (const Box& u : used)
        if (bx.l < u.r + 2 && u.l < bx.r + 2 && bx.t < u.b && u.t < bx.b) {
          clash = true;
          break;
        }
      for (size_t i = 0; !clash && i < spots.size(); ++i) {
        const Spot& s = spots[i];
        // Stars brighter than the label's own object, and every star that may carry a name of its own.
        if (s.body >= 0 ? s.body == l.body : !(s.mag < std::max(l.mag, kStarLabelMag))) continue;
        const double dx = s.x - std::clamp(s.x, static_cast<double>(bx.l), static_cast<double>(bx.r));
        const double dy = s.y - std::clamp(s.y, static_cast<double>(bx.t), static_cast<double>(bx.b));
        clash = dx * dx + dy * dy < s.r * s.r;
      }
      if (clash) continue;
      used.push_back(bx);
      k.c.Text(bx.l, bx.t + asc, l.text, kColours[l.kind], 0.95f);
      break;
    }
  }
}

}  // namespace

void Render() {
  Engine& e = E();
  const Frame& f = Current();
  Canvas& c = e.canvas;
  if (c.Width() != e.rasterW || c.Height() != e.rasterH) c.Resize(e.rasterW, e.rasterH);
  c.Clear({0.0f, 0.0f, 0.0f});
  Ctx k{e,
        f,
        c,
        e.opt.projection == 3 ? 3 : 1,
        {f.view[0], f.view[1], f.view[2]},
        {f.view[3], f.view[4], f.view[5]},
        {f.view[6], f.view[7], f.view[8]},
        {}};
  if (e.opt.stars) {
    double fh, fv;
    DrawSkyGetFOV(&fh, &fv);
    // Single precision directions are good to a few milliarcseconds; below a degree of field
    // the exact path keeps sub-pixel placement.
    if (fh < 0.02) StarsExact(k);
    else Stars(k);
  }
  ReferenceLines(k);
  std::vector<Label> labels;
  SmallBodies(k, e, labels);
  const int close = e.opt.closeOrbitPlanet - 1;
  if (e.opt.closeOrbitView && close >= 0 && close < kBodies && f.known[close]) {
    const Vec3 rel = Sub(f.helio[close], f.observer);
    const double R = GetPlanetRadius(close) / kAUkm;
    if (R > 0 && Norm(rel) > R * 1.000001) {
      k.closeBody = close;
      k.closeCentre = Mul(f.view, rel);
      k.closeRadius = R;
    }
  }
  for (int b = 0; b < kBodies; ++b) {
    const SkyPlanetCoords& r = f.coords[b];
    if (b != k.closeBody && e.opt.image[b] == 3 && r.onScreen && r.radiusPixels >= 1.5 && f.known[b])
      k.occluders.push_back({Mul(f.view, Sub(f.helio[b], f.observer)), GetPlanetRadius(b) / kAUkm, b});
  }
  Bodies(k, labels);
  // Orbits after the bodies: the parts behind a globe are hidden, the parts in front cross it.
  for (int b = 0; b < kBodies; ++b)
    if (e.opt.orbit[b]) DrawOrbit(k, b);
  if (e.opt.userOrbit && e.integrating) DrawUserOrbit(k);
  // Points come last, so a globe in front of one must hide it here.
  for (int b : k.points)
    if (!Hidden(k, f.coords[b].screenX, f.coords[b].screenY, f.coords[b].distance, b))
      SmallDisc(k, b, planets::BodyParent(b), f.coords[b], PointColour(b));
  if (e.opt.labels[kLabelStars]) StarLabels(k, labels);
  if (!labels.empty()) PlaceLabels(k, labels);
  c.Flush(e.raster.data(), e.rasterW);
  for (int b = 0; b < kBodies; ++b) e.frame.coords[b].drawn = f.coords[b].onScreen == 2 ? 1 : 0;
}

}  // namespace sky
