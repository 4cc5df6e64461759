// Positions, observer and camera: everything the picture and the queries derive from the state.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "planets/anomaly.h"
#include "planets/bodies.h"
#include "planets/planets.h"
#include "sky/engine.h"
#include "sky/spacecraft.h"

namespace sky {

Mat3 MatMul(const Mat3& A, const Mat3& B) {
  Mat3 C{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) C[i * 3 + j] = A[i * 3] * B[j] + A[i * 3 + 1] * B[3 + j] + A[i * 3 + 2] * B[6 + j];
  return C;
}

Mat3 Rows(const Vec3& a, const Vec3& b, const Vec3& c) {
  return {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
}

const Mat3& EclToEq() {
  static const Mat3 m = [] {
    double eps = 0, M[9];
    nutation(2451545, 0.0, nullptr, nullptr, &eps);
    EquatorToEcliptical(eps, M);
    Mat3 r;
    for (int k = 0; k < 9; ++k) r[k] = M[k];
    return Transpose(r);
  }();
  return m;
}

namespace {

void SplitJD(double jd, int32_t& day, double& fraction) {
  const double d = std::floor(jd);
  day = static_cast<int32_t>(std::clamp(d, -2.0e9, 2.0e9));
  fraction = jd - day;
}

// Body-fixed (mode 1) or equator (mode 0) axes of a body in the equatorial frame: columns of M.
Mat3 BodyAxes(int body, int mode, double jd) {
  int32_t day;
  double fr;
  SplitJD(jd, day, fr);
  double M[9];
  Mat3 r{1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (body < 0 || body >= kBodies) return r;
  if (!PlanetographicalToEquator(mode, body + 1, day, fr, M)) return r;
  for (int k = 0; k < 9; ++k) r[k] = M[k];
  return r;
}

Vec3 Column(const Mat3& M, int k) { return {M[k], M[3 + k], M[6 + k]}; }

// Apparent magnitude of a body from its distances and phase (rough, for point rendering).
double BodyMagnitude(int body, double r, double delta, double phase) {
  static const double kH[11] = {-0.42, -4.40, -3.86, -1.52, -9.40, -8.88, -7.19, -6.87, -1.0, 0.21, -26.74};
  if (delta <= 0) return -30;
  if (body == kSun) return -26.74 + 5 * std::log10(delta);
  double H;
  if (body < 10) H = kH[body];
  else {
    const double D = 2 * GetPlanetRadius(body);
    H = D > 0 ? 5 * std::log10(1329.0 / (D * std::sqrt(0.3))) : 20;
  }
  const double f = std::max(1e-4, (1 + std::cos(phase)) / 2);
  return H + 5 * std::log10(std::max(1e-9, r * delta)) - 2.5 * std::log10(f);
}

bool ValidBody(int b) { return b >= 0 && b < kBodies; }

}  // namespace

bool AsteroidPosition(const Asteroid& a, double jd, Vec3& out) {
  const double n = 0.01720209895 / (a.a * std::sqrt(a.a));
  double M = std::fmod(a.M + n * (jd - a.epoch), kTwoPi);
  double E = M + a.e * std::sin(M);
  for (int k = 0; k < 12; ++k) {
    const double d = (E - a.e * std::sin(E) - M) / (1 - a.e * std::cos(E));
    E -= d;
    if (std::fabs(d) < 1e-12) break;
  }
  const double xp = a.a * (std::cos(E) - a.e), yp = a.a * std::sqrt(1 - a.e * a.e) * std::sin(E);
  const double cO = std::cos(a.node), sO = std::sin(a.node), ci = std::cos(a.i), si = std::sin(a.i);
  const double cw = std::cos(a.peri), sw = std::sin(a.peri);
  const double x = xp * cw - yp * sw, y = xp * sw + yp * cw;
  const Vec3 ecl{x * cO - y * sO * ci, x * sO + y * cO * ci, y * si};
  out = Mul(EclToEq(), ecl);
  return std::isfinite(out[0]);
}

namespace {

// Below this distance from 1 the conic is a parabola (as in the ephemeris library's solver).
constexpr double kParabolicBand = 1e-9;
// Anomaly steps up to this size update the cached sine and cosine by series instead of anew.
constexpr double kSeriesStep = 1e-3;
// After this many series updates the sine and cosine are recomputed, so rounding cannot build up;
// at once where the equation is ill-conditioned (f' below kSteep, near the perihelion of a nearly
// parabolic orbit), as there the slightest mismatch between anomaly and sine moves the root.
constexpr int32_t kRefresh = 256;
constexpr double kSteep = 1e-2;

void Directions(double i, double node, double peri, Vec3& P, Vec3& Q) {
  const double cO = std::cos(node), sO = std::sin(node), ci = std::cos(i), si = std::sin(i);
  const double cw = std::cos(peri), sw = std::sin(peri);
  P = Mul(EclToEq(), Vec3{cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si});
  Q = Mul(EclToEq(), Vec3{-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si});
}

// cos d and sin d for |d| <= kSeriesStep, to well below a unit in the last place.
inline void SmallCosSin(double d, double& cd, double& sd) {
  const double d2 = d * d;
  cd = 1 - d2 * (0.5 - d2 * (1.0 / 24));
  sd = d * (1 - d2 * (1.0 / 6 - d2 * (1.0 / 120)));
}

// A start from nothing solves Kepler's equation as the ephemeris does.
using planets::SolveElliptic;
using planets::SolveHyperbolic;

// Chebyshev's third-order method from the last solution while its steps stay small: no trigonometry
// and one division per step, and one step for the usual small advance in time. False when the start
// is too far (a jump in time) for that. A step d leaves an error of about K d^3 with
// K = (f2 / f1)^2 / 2 + |f3 / f1| / 6 (fk the k-th derivative).
bool WarmElliptic(Engine::Orbit& el, double M) {
  if (!el.warm || !(std::fabs(el.E - el.e * el.s - M) < 0.3)) return false;
  double E = el.E, s = el.s, c = el.c;
  for (int k = 0; k < 8; ++k) {
    const double f = E - el.e * s - M, inv = 1 / (1 - el.e * c), r2 = el.e * s * inv, r3 = el.e * c * inv;
    const double dn = f * inv, d = dn * (1 + 0.5 * dn * r2);
    if (!(std::fabs(d) <= kSeriesStep)) return false;
    double cd, sd;
    SmallCosSin(d, cd, sd);
    E -= d;
    const double s2 = s * cd - c * sd;
    c = c * cd + s * sd;
    s = s2;
    ++el.steps;
    const double K = 0.5 * r2 * r2 + std::fabs(r3) / 6;
    if (K * d * d < 1e-12) break;
  }
  el.E = E;
  el.s = s;
  el.c = c;
  if (el.steps > kRefresh || 1 - el.e * c < kSteep) {
    el.s = std::sin(E);
    el.c = std::cos(E);
    el.steps = 0;
  }
  return true;
}

// The same for e sinh H - H = M with s, c = sinh(H/2), cosh(H/2): sinh H = 2 s c, cosh H - 1 = 2 s^2.
bool WarmHyperbolic(Engine::Orbit& el, double M) {
  if (!el.warm) return false;
  double H = el.E, s = el.s, c = el.c;
  for (int k = 0; k < 8; ++k) {
    const double f2 = 2 * el.e * s * c, inv = 1 / ((el.e - 1) + 2 * el.e * s * s);
    const double f = f2 - H - M, r2 = f2 * inv, r3 = el.e * (1 + 2 * s * s) * inv;
    const double dn = f * inv, d = dn * (1 + 0.5 * dn * r2);
    if (!(std::fabs(d) <= 2 * kSeriesStep)) return false;
    const double x = 0.5 * d, x2 = x * x;  // cosh and sinh of the half step by series
    const double chx = 1 + x2 * (0.5 + x2 * (1.0 / 24));
    const double shx = x * (1 + x2 * (1.0 / 6 + x2 * (1.0 / 120)));
    H -= d;
    const double s2 = s * chx - c * shx;
    c = c * chx - s * shx;
    s = s2;
    ++el.steps;
    const double K = 0.5 * r2 * r2 + std::fabs(r3) / 6;
    if (K * d * d < 1e-12) break;
  }
  el.E = H;
  el.s = s;
  el.c = c;
  if (el.steps > kRefresh || (el.e - 1) + 2 * el.e * s * s < kSteep) {
    el.s = std::sinh(0.5 * H);
    el.c = std::cosh(0.5 * H);
    el.steps = 0;
  }
  return true;
}

}  // namespace

Engine::Orbit MakeEllipse(double a, double e, double i, double node, double peri, double M0, double epoch) {
  Engine::Orbit el{};
  Directions(i, node, peri, el.P, el.Q);
  el.kind = Engine::Orbit::kEllipse;
  el.a = a;
  el.e = e;
  el.b = a * std::sqrt(std::max(0.0, 1 - e * e));
  el.n = 0.01720209895 / (a * std::sqrt(a));
  el.M0 = M0;
  el.epoch = epoch;
  el.ok = a > 0 && e >= 0 && e < 1 && std::isfinite(el.n) && std::isfinite(M0) && std::isfinite(epoch);
  return el;
}

Engine::Orbit MakeCometOrbit(const Comet& c) {
  if (c.e < 0.97) return MakeEllipse(c.q / (1 - c.e), c.e, c.i, c.node, c.peri, 0.0, c.tp);
  // The same conic, time scale and mean motion as the ephemeris library's solver behind CometPosition.
  Engine::Orbit el{};
  Directions(c.i, c.node, c.peri, el.P, el.Q);
  el.e = c.e;
  el.M0 = 0;
  el.epoch = c.tp;
  double A;
  if (std::fabs(c.e - 1) < kParabolicBand) {
    el.kind = Engine::Orbit::kParabola;
    el.a = A = c.q;
  } else if (c.e < 1) {
    el.kind = Engine::Orbit::kEllipse;
    el.a = A = c.q / (1 - c.e);
    el.b = el.a * std::sqrt((1 - c.e) * (1 + c.e));
  } else {
    el.kind = Engine::Orbit::kHyperbola;
    el.a = A = c.q / (c.e - 1);
    el.b = std::sqrt((c.e - 1) * (c.e + 1));
  }
  el.n = std::sqrt(kGMSun / (A * A * A));
  el.ok = std::isfinite(c.q) && c.q > 0 && std::isfinite(c.e) && c.e >= 0 && std::isfinite(el.n) && el.n > 0 &&
          std::isfinite(c.tp) && std::isfinite(el.P[0]) && std::isfinite(el.Q[0]);
  return el;
}

bool OrbitPosition(Engine::Orbit& el, double jd, Vec3& out) {
  if (!el.ok) return false;
  double M = el.M0 + el.n * (jd - el.epoch);
  if (!std::isfinite(M)) return false;
  double x, y;
  switch (el.kind) {
    case Engine::Orbit::kEllipse: {
      M -= kTwoPi * std::nearbyint(M / kTwoPi);
      if (!WarmElliptic(el, M)) {
        el.E = SolveElliptic(el.e, M);
        el.s = std::sin(el.E);
        el.c = std::cos(el.E);
        el.steps = 0;
        el.warm = true;
      }
      x = el.a * (el.c - el.e);
      y = el.b * el.s;
      break;
    }
    case Engine::Orbit::kParabola: {
      // Barker's equation D + D^3/3 = M / sqrt(2), in closed form.
      const double w = 1.5 * M / std::sqrt(2.0);
      const double t = std::cbrt(w + std::sqrt(w * w + 1.0));
      const double D = t - 1.0 / t;
      x = el.a * (1.0 - D * D);
      y = 2.0 * el.a * D;
      break;
    }
    case Engine::Orbit::kHyperbola: {
      if (!WarmHyperbolic(el, M)) {
        el.E = SolveHyperbolic(el.e, M);
        el.s = std::sinh(0.5 * el.E);
        el.c = std::cosh(0.5 * el.E);
        el.steps = 0;
        el.warm = true;
      }
      x = el.a * ((el.e - 1) - 2 * el.s * el.s);
      y = el.a * el.b * 2 * el.s * el.c;
      break;
    }
    default:
      return false;
  }
  out = {x * el.P[0] + y * el.Q[0], x * el.P[1] + y * el.Q[1], x * el.P[2] + y * el.Q[2]};
  return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}

bool CometPosition(const Comet& c, double jd, Vec3& out) {
  ElementBlock el{};
  // The block holds a for an ellipse, q for a parabola (within the solver's band) and a hyperbola.
  el.q = c.e < 1 - kParabolicBand ? c.q / (1 - c.e) : c.q;
  el.e = c.e;
  el.i = c.i;
  el.node = c.node;
  el.peri = c.peri;
  el.n = 0;
  el.M0 = 0;
  int32_t day;
  double fr;
  SplitJD(c.tp, day, fr);
  el.epochDay = day;
  el.epochFraction = fr;
  int32_t d2;
  double f2;
  SplitJD(jd, d2, f2);
  double p[3];
  if (!kepler(0, kGMSun, d2, f2, el, p, nullptr)) return false;
  out = Mul(EclToEq(), Vec3{p[0], p[1], p[2]});
  return std::isfinite(out[0]);
}

bool ObjectPosition(const Frame& f, int type, int index, double jd, Vec3& out) {
  const Engine& e = E();
  if ((type == 0 || type == 1) && ValidBody(index) && f.known[index]) {
    out = f.helio[index];
    return true;
  }
  if (type == 2 && index >= 0 && static_cast<size_t>(index) < e.asteroids.size())
    return AsteroidPosition(e.asteroids[static_cast<size_t>(index)], jd, out);
  if (type == 3 && index >= 0 && static_cast<size_t>(index) < e.comets.size())
    return CometPosition(e.comets[static_cast<size_t>(index)], jd, out);
  return false;
}

namespace {

// Body of a planet number (0 and 11 the Sun; unknown numbers the Sun too).
int CentreBody(int planet) {
  const int b = planet - 1;
  return ValidBody(b) ? b : kSun;
}

// Edge view: the direction in the plane of forward and up that puts the upper limb of a body (rel
// from the observer, radius R km) at the view centre, the body below it and the sky above. Tilting
// down from forward reaches the limb unless the whole body lies behind the nadir (far out on a
// departure); then the view looks back along -forward. False inside the body.
bool EdgeView(const Vec3& rel, double R, const Vec3& fwd, const Vec3& up, Vec3& dir) {
  const double D = Norm(rel) * kAUkm;
  if (!(D > R) || !(R > 0)) return false;
  const double half = std::asin(R / D);
  // The centre's angle from forward toward up; c lies in that plane when up is radial.
  const double phi = std::atan2(Dot(rel, up), Dot(rel, fwd));
  double alt = phi + half;
  Vec3 ahead = fwd;
  if (alt < -kPi / 2 || alt > kPi / 2) {
    ahead = Scale(fwd, -1);
    alt = std::min(std::atan2(Dot(rel, up), -Dot(rel, fwd)) + half, kPi / 2);
  }
  dir = Add(Scale(ahead, std::cos(alt)), Scale(up, std::sin(alt)));
  return true;
}

void Compute(Frame& f) {
  Engine& e = E();
  const Options& o = e.opt;
  int32_t day;
  double fr;
  SplitJD(e.jd, day, fr);
  for (int b = 0; b < kBodies; ++b) {
    double p[3] = {0, 0, 0}, v[3] = {0, 0, 0};
    f.known[b] = b == kSun || PlanetEphemeris(day, fr, b + 1, 2, p, v) != 0;
    f.helio[b] = {p[0], p[1], p[2]};
    f.helioVel[b] = {v[0], v[1], v[2]};
  }
  f.width = e.rasterW > 0 ? e.rasterW : e.initWidth;
  f.height = e.rasterH > 0 ? e.rasterH : e.initHeight;
  f.cx = f.width / 2;
  f.cy = f.height / 2;
  const double zoom = o.zoom;
  f.S = std::trunc(2.5 * f.height * zoom);
  f.F = (f.width / 2.0) * zoom;  // tan(f1/2) = tan(45 degrees) / zoom

  const Mat3& E2Q = EclToEq();
  const Vec3 eclNorth = Column(E2Q, 2);
  const bool lockValid = o.lock != 0 && o.objectCentered >= 0 && o.objectType >= 0 && o.objectType <= 3;
  Vec3 target{};
  const bool haveTarget = lockValid && ObjectPosition(f, o.objectType, o.objectCentered, e.jd, target);

  // Observer and the reference frame it looks from (forward, left, up).
  Vec3 fwd{1, 0, 0}, upRef = eclNorth;
  int centreBodyForEdge = -1;
  if (o.centerType == 4) {
    // The spacecraft, or where it was when its integration stopped; the Sun before any ran.
    CraftState craft;
    if (CraftAt(e.jd, craft) || LastKnownCraft(craft)) {
      f.observer = Mul(E2Q, craft.pos);
      fwd = Unit(Mul(E2Q, craft.aroundVel));
      upRef = Unit(Mul(E2Q, craft.aroundPos));
    } else {
      f.observer = Vec3{0, 0, 0};
      fwd = Column(E2Q, 0);
    }
    centreBodyForEdge = CentreBody(o.closeOrbitPlanet > 0 ? o.closeOrbitPlanet : o.motionCenter);
  } else if (o.centerType >= 0 && o.centerType <= 3) {
    Vec3 p{};
    f.observer = ObjectPosition(f, o.centerType, o.centerObject, e.jd, p) ? p : Vec3{0, 0, 0};
    fwd = haveTarget ? Unit(Sub(target, f.observer)) : Unit(Scale(f.observer, -1));
  } else if (o.motionMode == 0) {
    const Vec3 c = haveTarget ? target : Vec3{0, 0, 0};
    double dir[3];
    sfp(1.0, o.longitude, o.latitude, dir);
    f.observer = Add(c, Scale(Mul(E2Q, Vec3{dir[0], dir[1], dir[2]}), o.height));
    fwd = Unit(Sub(c, f.observer));
  } else {
    const int cb = CentreBody(o.motionCenter);
    const Vec3 c = f.helio[cb];
    const double dist = (GetPlanetRadius(cb) + o.offset) / kAUkm;
    Vec3 dir{};
    if (o.motionMode >= 1 && o.motionMode <= 6) {
      const Mat3 eqAxes = BodyAxes(cb, 0, e.jd);
      const Vec3 Z = Column(eqAxes, 2);
      Vec3 sun = cb == kSun ? Unit(f.helio[2]) : Unit(Scale(c, -1));
      Vec3 X = Unit(Sub(sun, Scale(Z, Dot(sun, Z))));
      if (Norm(X) < 0.5) X = Column(eqAxes, 0);
      const Vec3 Y = Cross(Z, X);
      static const int kAxis[6] = {0, 0, 1, 1, 2, 2};
      const Vec3 axis = kAxis[o.motionMode - 1] == 0 ? X : kAxis[o.motionMode - 1] == 1 ? Y : Z;
      dir = o.motionMode % 2 ? axis : Scale(axis, -1);
      upRef = o.motionMode <= 4 ? Z : X;
    } else {
      double d[3];
      sfp(1.0, o.longitude, o.latitude, d);
      dir = Mul(E2Q, Vec3{d[0], d[1], d[2]});
      upRef = eclNorth;
    }
    f.observer = Add(c, Scale(dir, dist));
    fwd = Scale(dir, -1);
  }
  if (Norm(fwd) < 0.5) fwd = Column(E2Q, 0);
  Vec3 up = Sub(upRef, Scale(fwd, Dot(upRef, fwd)));
  if (Norm(up) < 1e-9) {
    const Vec3 alt = std::fabs(fwd[2]) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    up = Sub(alt, Scale(fwd, Dot(alt, fwd)));
  }
  up = Unit(up);
  const Vec3 left = Cross(up, fwd);
  f.base = Rows(fwd, left, up);

  // View direction.
  Vec3 dir{};
  bool free = true;
  if (o.edgeView && o.centerType == 4 && ValidBody(centreBodyForEdge) &&
      EdgeView(Sub(f.helio[centreBodyForEdge], f.observer), GetPlanetRadius(centreBodyForEdge), fwd, up, dir)) {
    free = false;
  } else if (haveTarget) {
    const Vec3 rel = Sub(target, f.observer);
    if (Norm(rel) > 1e-15) {
      dir = Unit(rel);
      free = false;
    }
  }
  Vec3 camUp{};
  if (free) {
    const double A = o.azimuth, h = o.altitude;
    f.azimuth = A;
    f.altitude = h;
    dir =
        Add(Add(Scale(fwd, std::cos(h) * std::cos(A)), Scale(left, std::cos(h) * std::sin(A))), Scale(up, std::sin(h)));
    camUp = Add(Add(Scale(fwd, -std::sin(h) * std::cos(A)), Scale(left, -std::sin(h) * std::sin(A))),
                Scale(up, std::cos(h)));
  } else {
    f.altitude = std::asin(std::clamp(Dot(dir, up), -1.0, 1.0));
    f.azimuth = std::atan2(Dot(dir, left), Dot(dir, fwd));
    camUp = Sub(up, Scale(dir, Dot(up, dir)));
    if (Norm(camUp) < 1e-6) {
      const double A = f.azimuth, h = f.altitude;
      camUp = Add(Add(Scale(fwd, -std::sin(h) * std::cos(A)), Scale(left, -std::sin(h) * std::sin(A))),
                  Scale(up, std::cos(h)));
    }
  }
  camUp = Unit(camUp);
  dir = Unit(dir);
  f.view = Rows(Cross(camUp, dir), camUp, dir);

  // Body records.
  const Mat3 Q2E = Transpose(E2Q);
  for (int b = 0; b < kBodies; ++b) {
    SkyPlanetCoords& r = f.coords[b];
    std::memset(&r, 0, sizeof r);
    const Vec3 pe = Mul(Q2E, f.helio[b]), ve = Mul(Q2E, f.helioVel[b]);
    std::memcpy(r.pos, pe.data(), 24);
    std::memcpy(r.vel, ve.data(), 24);
    const Vec3 rel = Sub(f.helio[b], f.observer);
    const double D = Norm(rel), R = GetPlanetRadius(b);
    r.distance = D;
    r.sunDistance = Norm(f.helio[b]);
    r.angularDiameter = D * kAUkm > R ? 2 * std::asin(R / (D * kAUkm)) : kPi;
    double ra = std::atan2(rel[1], rel[0]);
    if (ra < 0) ra += kTwoPi;
    r.ra = ra;
    r.dec = D > 0 ? std::asin(std::clamp(rel[2] / D, -1.0, 1.0)) : 0;
    const Vec3 rele = Mul(Q2E, rel);
    std::memcpy(r.relObserver, rele.data(), 24);
    const Vec3 toSun = Scale(f.helio[b], -1), toObs = Scale(rel, -1);
    r.phaseAngle = b == kSun ? 0 : VectorsAngle(0, toSun.data(), toObs.data());
    r.magnitude = BodyMagnitude(b, r.sunDistance, D, r.phaseAngle);
    double x, y;
    if (Project(f, o.projection, rel, x, y)) {
      r.screenX = x;
      r.screenY = y;
      r.onScreen = (x > -1 && y > -1 && x < f.width && y < f.height) ? 2 : 1;
      const double half = r.angularDiameter / 2;
      r.radiusPixels = o.projection == 3 ? f.F * std::tan(std::min(half, 1.5)) : f.S * R / std::max(D * kAUkm, R);
    }
    const int parent = planets::BodyParent(b);
    if (ValidBody(parent)) {
      const Vec3 rp = Mul(Q2E, Sub(f.helio[b], f.helio[parent])), rv = Mul(Q2E, Sub(f.helioVel[b], f.helioVel[parent]));
      std::memcpy(r.relPos, rp.data(), 24);
      std::memcpy(r.relVel, rv.data(), 24);
    }
  }
  f.valid = true;
}

}  // namespace

const Frame& Current() {
  Engine& e = E();
  if (!e.frame.valid) Compute(e.frame);
  return e.frame;
}

}  // namespace sky
