#include "engine/orbit/OrbitModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kMaxEccentricity = 0.999999999999;

bool Finite(OrbitVec v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int16_t PixelRadius(double radius, int32_t scale, double distance) {
  if (!(distance > 0) || !(radius > 0)) return 0;
  const double r = std::trunc(radius * std::fabs(static_cast<double>(scale)) / distance);
  if (!std::isfinite(r)) return 0;
  return static_cast<int16_t>(std::clamp(r, 0.0, 32767.0));
}

}  // namespace

double Length(OrbitVec a) { return std::sqrt(Dot(a, a)); }

double WrapAngle(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a >= kTwoPi ? 0 : a;
}

void ProjectPoint(int32_t scale, int32_t centreX, int32_t centreY, OrbitVec v, double* sx, double* sy) {
  if (v.z < 0) v.z = 0;
  const double n = std::sqrt(std::max(Dot(v, v), 1e-14));
  *sx = centreX + scale * v.x / n;
  *sy = centreY + scale * v.y / n;
}

OrbitModel OrbitModel::Make(int32_t centreX, int32_t centreY, int32_t scale, int32_t step, int32_t body,
                            double radiusKm, const double reference[9], double heightKm, double pKm, double e,
                            double inclinationDeg, double nodeDeg, double periapsisDeg, double trueAnomalyDeg) {
  OrbitModel m;
  m.scale = scale;
  m.centreX = centreX;
  m.centreY = centreY;
  m.step = step > 0 ? step : 6;
  std::copy(reference, reference + 9, m.reference);
  m.body = body;
  m.radius = radiusKm * kKmToAu;
  const double d = (radiusKm + heightKm) * kKmToAu;
  m.radiusPixels = PixelRadius(radiusKm, scale, radiusKm + heightKm);
  m.F = {0, 0, d};
  m.R0 = {reference[0], reference[1], reference[2]};
  m.R1 = {reference[3], reference[4], reference[5]};
  m.R2 = {reference[6], reference[7], reference[8]};
  m.p = pKm * kKmToAu;
  m.e = e;
  m.nu = trueAnomalyDeg * kDegToRad;
  const double O = nodeDeg * kDegToRad, i = inclinationDeg * kDegToRad, w = periapsisDeg * kDegToRad;
  m.RebuildVectors(std::cos(O), std::sin(O), std::cos(i), std::sin(i), std::cos(w), std::sin(w));
  m.RebuildEllipse();
  m.RebuildPosition();
  return m;
}

void OrbitModel::RebuildVectors(double cO, double sO, double ci, double si, double cw, double sw) {
  N = R0 * cO + R1 * sO;
  NPerp = R1 * cO - R0 * sO;
  M = NPerp * ci + R2 * si;
  W = R2 * ci - NPerp * si;
  P = N * cw + M * sw;
  Q = M * cw - N * sw;
}

void OrbitModel::RebuildEllipse() {
  const double k = std::max(1 - e * e, 1e-8);
  const double a = p / k;
  C = F - P * (a * e);
  A = P * a;
  B = Q * (a * std::sqrt(k));
}

void OrbitModel::RebuildPosition() {
  const double r = p / std::max(1 + e * std::cos(nu), 1e-8);
  X = (P * std::cos(nu) + Q * std::sin(nu)) * r;
}

void OrbitModel::EditReference(const double reference_rows[9]) {
  const double cO = Dot(N, R0), sO = Dot(N, R1), ci = Dot(M, NPerp), si = Dot(M, R2);
  const double cw = Dot(P, N), sw = Dot(P, M);
  std::copy(reference_rows, reference_rows + 9, reference);
  R0 = {reference[0], reference[1], reference[2]};
  R1 = {reference[3], reference[4], reference[5]};
  R2 = {reference[6], reference[7], reference[8]};
  RebuildVectors(cO, sO, ci, si, cw, sw);
  RebuildEllipse();
  RebuildPosition();
}

void OrbitModel::Edit(int16_t element, double from, double to) {
  const double delta = to - from;
  switch (element) {
    case kElementHeight:
      F = {0, 0, to + radius};
      radiusPixels = PixelRadius(radius, scale, F.z);
      break;
    case kElementPlace:
      nu += delta;
      if (nu < 0) nu += kTwoPi;
      RebuildPosition();
      return;
    case kElementPeriapsisArgument:
      P = P * std::cos(delta) + Q * std::sin(delta);
      Q = Cross(W, P);
      break;
    case kElementInclination: {
      double cw = Dot(P, N), sw = Dot(P, M);
      if (std::sin(to) < 0) {
        N = -N;
        NPerp = -NPerp;
        cw = -cw;
        sw = -sw;
      }
      M = NPerp * std::cos(to) + R2 * std::fabs(std::sin(to));
      W = Cross(N, M);
      P = N * cw + M * sw;
      Q = Cross(W, P);
      break;
    }
    case kElementPeriapsis:
    case kElementApoapsis: {
      double rp = p / (1 + e), ra = p / std::max(1 - e, 1e-12);
      if (element == kElementPeriapsis) {
        rp += delta;
        if (rp > ra) ra = rp;
      } else {
        ra += delta;
        if (rp > ra) rp = ra;
      }
      const double a = (rp + ra) / 2;
      e = (a - rp) / a;
      p = a * (1 - e * e);
      break;
    }
    case kElementNode: {
      const double cw = Dot(P, N), sw = Dot(P, M), mn = Dot(M, NPerp), mr = Dot(M, R2);
      N = N * std::cos(delta) + NPerp * std::sin(delta);
      NPerp = Cross(R2, N);
      M = NPerp * mn + R2 * mr;
      W = Cross(N, M);
      P = N * cw + M * sw;
      Q = Cross(W, P);
      break;
    }
    case kElementSemiMajorAxis: {
      e = std::min(e, kMaxEccentricity);
      const double a = p / (1 - e * e) + delta;
      p = (1 - e * e) * a;
      break;
    }
    case kElementEccentricity: {
      const double a = p / (1 - e * e);
      // Below 0 the conic would turn its periapsis round; hold it at a circle.
      e = std::clamp(e + delta, 0.0, kMaxEccentricity);
      p = (1 - e * e) * a;
      break;
    }
    default:
      return;
  }
  RebuildEllipse();
  RebuildPosition();
}

OrbitElements OrbitModel::Elements() const {
  OrbitElements o;
  const double ee = std::min(e, 0.99999999999999);
  o.p = p;
  o.e = ee;
  o.a = p / (1 - ee * ee);
  o.rp = p / (1 + ee);
  o.ra = p / (1 - ee);
  double node = std::atan2(Dot(N, R1), Dot(N, R0));
  double inc = std::atan2(Dot(M, R2), Dot(M, NPerp));
  // M never leaves the reference pole's side; a rounding crumb below the plane is no retrograde orbit.
  if (inc < 0 && inc > -1e-12) inc = 0;
  if (inc < 0) {
    inc += kPi;
    node -= kPi;
  }
  o.node = WrapAngle(node);
  o.inclination = inc;
  o.periapsisArgument = WrapAngle(std::atan2(Dot(P, M), Dot(P, N)));
  o.trueAnomaly = WrapAngle(nu);
  o.eccentricAnomaly = WrapAngle(std::atan2(std::sin(nu) * std::sqrt(std::fabs(1 - ee * ee)), std::cos(nu) + ee));
  o.meanAnomaly = WrapAngle(o.eccentricAnomaly - ee * std::sin(o.eccentricAnomaly));
  o.latitudeArgument = WrapAngle(std::atan2(Dot(X, M), Dot(X, N)));
  return o;
}

OrbitVec OrbitModel::PointTowards(OrbitVec D) const {
  const double len = std::max(Length(D), 1e-12);
  const double c = Dot(D, P) / len, s = Dot(D, Q) / len;
  return (P * c + Q * s) * (p / std::max(1 + e * c, 1e-12));
}

bool OrbitModel::Frame(int16_t element, DragFrame* frame, double* start, double* low, double* high) const {
  DragFrame f;
  f.step = step;
  f.scale = scale;
  f.centreX = centreX;
  f.centreY = centreY;
  f.origin = F;
  double vs = 0, lo = 0, hi = kTwoPi;
  switch (element) {
    case kElementPlace:
    case kElementPeriapsisArgument:
      f.kind = 2;
      f.axis1 = PointTowards(N);
      f.axis2 = PointTowards(M);
      vs = element == kElementPlace ? std::atan2(Dot(X, M), Dot(X, N)) : std::atan2(Dot(P, M), Dot(P, N));
      break;
    case kElementInclination:
      f.kind = 2;
      f.axis1 = NPerp * p;
      f.axis2 = R2 * p;
      vs = std::max(0.0, std::atan2(Dot(M, R2), Dot(M, NPerp)));
      break;
    case kElementPeriapsis:
    case kElementApoapsis: {
      f.kind = 1;
      const OrbitVec along = element == kElementPeriapsis ? P : -P;
      f.axis1 = PointTowards(along);
      f.axis2 = PointTowards(Q);
      vs = Length(f.axis1) - radius;
      lo = 0.02 * radius;
      hi = F.z - radius - 0.02 * radius;
      break;
    }
    case kElementNode:
      f.kind = 2;
      f.axis1 = R0 * p;
      f.axis2 = R1 * p;
      vs = std::atan2(Dot(N, R1), Dot(N, R0));
      break;
    default:
      return false;
  }
  vs = std::clamp(vs, lo, std::max(lo, hi));
  if (frame) *frame = f;
  if (start) *start = vs;
  if (low) *low = lo;
  if (high) *high = hi;
  return true;
}

bool OrbitModel::Sound() const {
  for (OrbitVec v : {F, P, Q, W, N, M, NPerp, C, A, B, X, R0, R1, R2})
    if (!Finite(v)) return false;
  return std::isfinite(p) && p > 0 && std::isfinite(e) && e >= 0 && e < 1 && std::isfinite(nu) &&
         std::isfinite(radius) && std::isfinite(F.z);
}

double PointerValue(const DragFrame& frame, const OrbitVec& focus, double x, double y) {
  if (frame.scale == 0) return 0;
  const double sx = x / frame.scale, sy = y / frame.scale;
  const double s2 = sx * sx + sy * sy;
  OrbitVec D;
  if (s2 >= 1) {
    const double s = std::sqrt(s2);
    D = {sx / s, sy / s, 0};
  } else {
    D = {sx, sy, std::sqrt(1 - s2)};
  }
  OrbitVec n = Cross(frame.axis1, frame.axis2);
  const double nl = Length(n);
  if (nl > 1e-16) n = n * (1 / nl);
  const double dn = Dot(D, n);
  const double t =
      std::fabs(dn) > 1e-16 ? std::fabs(Dot(focus, n)) / std::fabs(dn) : 1 / std::max(std::fabs(Dot(focus, D)), 1e-16);
  const OrbitVec Y = D * t - focus;
  const double l1 = Length(frame.axis1), l2 = Length(frame.axis2);
  const double xi = l1 > 0 ? Dot(Y, frame.axis1) / l1 : 0;
  const double eta = l2 > 0 ? Dot(Y, frame.axis2) / l2 : 0;
  const double r = std::sqrt(xi * xi + eta * eta);
  double v = frame.kind == 1 ? r : (r <= 1e-16 ? 0 : std::atan2(eta, xi));
  return std::isfinite(v) ? v : 0;
}

}  // namespace engine
