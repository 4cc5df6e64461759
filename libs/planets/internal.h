// Helpers shared by the library's sources; not part of the exported interface.
#pragma once

#include <cmath>
#include <cstdint>

namespace planets::detail {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDeg = kPi / 180.0;
inline constexpr double kJ2000 = 2451545.0;
// Mean obliquity of J2000 (IAU 1976), the one obliquity the library uses for ecliptic frames.
inline constexpr double kObliquityJ2000 = 84381.448 / 3600.0 * kDeg;

void Report(int code);

inline bool Finite3(const double v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
inline void Zero3(double v[3]) {
  if (v) v[0] = v[1] = v[2] = 0.0;
}
inline double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double Norm(const double a[3]) { return std::sqrt(Dot(a, a)); }
inline void Cross(const double a[3], const double b[3], double out[3]) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}
// out = M * v for a row-major 3x3 M; out may alias v.
inline void MulMat(const double M[9], const double v[3], double out[3]) {
  const double x = M[0] * v[0] + M[1] * v[1] + M[2] * v[2];
  const double y = M[3] * v[0] + M[4] * v[1] + M[5] * v[2];
  const double z = M[6] * v[0] + M[7] * v[1] + M[8] * v[2];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}
// Days since J2000 from a split Julian day, without losing the fraction.
inline double DaysFromJ2000(int32_t day, double fraction) {
  return static_cast<double>(static_cast<int64_t>(day) - 2451545) + fraction;
}
inline double WrapTwoPi(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0 ? a + kTwoPi : a;
}

// Position from the series behind table t (0..8 planets, heliocentric; 9 the geocentric Moon),
// mean equator J2000, AU: the one source the Chebyshev tables are made from.
void SeriesPosition(int table, double jd, double out[3]);

// Two-body state from elements in the elements' frame (see kepler).
bool ConicState(double GM, double q, double e, double i, double node, double peri, double n, double M0, double dt,
                double pos[3], double vel[3]);

}  // namespace planets::detail
