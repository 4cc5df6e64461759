/*
 * Tests the two-body routines as a pair: kepler turns orbital elements into position and velocity,
 * and VectorToElements turns such a state back into elements. Block builds consistent elements for
 * an ellipse, parabola or hyperbola, and the tests propagate them, convert them back or compare
 * them with closed formulas. Lengths and times follow the units of GM, so both AU with days and km
 * with seconds appear. Degenerate orbits, where some angles have no unique value, are judged by
 * the positions they produce.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "planets/planets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kMuEarthKm = 398600.4418;

// Derives the mean motion n from GM and the size of the conic, so the caller cannot pass an n that
// contradicts q and e. The epoch is fixed at day 2451545.25, and tests that need another one
// overwrite it afterwards.
ElementBlock Block(double q, double e, double i, double node, double peri, double M0, double GM) {
  ElementBlock el{};
  el.q = q;
  el.e = e;
  el.i = i;
  el.node = node;
  el.peri = peri;
  el.M0 = M0;
  // q is the semi-major axis for an ellipse but the periapsis distance otherwise. A hyperbola
  // therefore needs q / (e - 1): q = 7000 with e = 1.5 gives 14000. A parabola has no finite axis,
  // so q itself sets the scale.
  const double A = e == 1.0 ? q : (e < 1.0 ? q : q / (e - 1.0));
  el.n = std::sqrt(GM / (A * A * A));
  el.epochDay = 2451545;
  el.epochFraction = 0.25;
  return el;
}

// kepler -> VectorToElements -> kepler over e, i, orientation and two unit systems.
TEST(Conics, RoundTripOverEveryConic) {
  struct Units {
    double GM, q;
  };
  // The first row is in AU and days around the Sun, the second in km and seconds around the Earth.
  const Units units[] = {{2.9591220828559115e-04, 1.3}, {kMuEarthKm, 7000.0}};
  const double es[] = {0.0, 0.1, 0.7, 0.99, 1.0, 1.01, 1.5, 3.0};
  const double is[] = {0.0, 30.0, 90.0, 150.0, 180.0};
  const double Ms[] = {-1.3, 0.0, 0.4, 2.9};
  int checked = 0;
  for (const Units& u : units)
    for (double e : es)
      for (double iDeg : is)
        for (double M0 : Ms) {
          const double node = 0.7 + iDeg * 0.01, peri = 2.1 - iDeg * 0.005;
          const ElementBlock el = Block(u.q, e, iDeg * kDeg, node, peri, M0, u.GM);
          double r[3], v[3];
          ASSERT_EQ(kepler(2, u.GM, el.epochDay, el.epochFraction, el, r, v), 1);
          ElementBlock back{};
          // Both element sets need the same epoch, since the recovered M0 has to refer to the
          // moment of r and v.
          back.epochDay = el.epochDay;
          back.epochFraction = el.epochFraction;
          ASSERT_EQ(VectorToElements(u.GM, r, v, &back), 1);
          // The node, periapsis and M0 are only required to be finite. At e = 0 or at an
          // inclination of 0 or 180 degrees, different angles describe the same orbit, so
          // comparing them with the inputs would fail for correct results.
          for (double x : {back.q, back.e, back.i, back.node, back.peri, back.n, back.M0})
            ASSERT_TRUE(std::isfinite(x));
          EXPECT_NEAR(back.e, e, 1e-9) << e << " " << iDeg;
          EXPECT_NEAR(back.q / u.q, 1.0, 1e-9) << e << " " << iDeg;
          EXPECT_NEAR(back.i, iDeg * kDeg, 1e-9);
          EXPECT_GE(back.i, 0.0);
          EXPECT_LE(back.i, kPi);
          // Propagate both a while and compare positions.
          const double dt = 3.0 / el.n;
          double r1[3], r2[3];
          // The step is 3 radians of mean anomaly, added in the time unit of GM. For the 7000 km
          // circular orbit that is about 2783 seconds, although the field it is added to is called
          // a fraction.
          ASSERT_EQ(kepler(2, u.GM, el.epochDay, el.epochFraction + dt, el, r1, nullptr), 1);
          ASSERT_EQ(kepler(2, u.GM, el.epochDay, el.epochFraction + dt, back, r2, nullptr), 1);
          const double d[3] = {r1[0] - r2[0], r1[1] - r2[1], r1[2] - r2[2]};
          // Dividing by the distance lets one limit serve both unit systems.
          EXPECT_LT(vmod(d) / vmod(r1), 1e-10) << "e " << e << " i " << iDeg << " M " << M0;
          ++checked;
        }
  EXPECT_EQ(checked, 2 * 8 * 5 * 4);
}

TEST(Conics, CircularAndEquatorialStatesAreDefined) {
  const double GM = kMuEarthKm, r0 = 6678.0, v0 = std::sqrt(GM / r0);
  struct Case {
    double r[3], v[3];
    double i, uArg;
  };
  const Case cases[] = {
      {{r0, 0, 0}, {0, v0, 0}, 0.0, 0.0},
      {{0, r0, 0}, {-v0, 0, 0}, 0.0, kPi / 2},
      {{0, r0, 0}, {v0, 0, 0}, kPi, -kPi / 2},  // retrograde equatorial
      {{r0, 0, 0}, {0, 0, v0}, kPi / 2, 0.0},   // polar, starting at the node
  };
  for (const Case& c : cases) {
    ElementBlock el{};
    ASSERT_EQ(VectorToElements(GM, c.r, c.v, &el), 1);
    EXPECT_LT(el.e, 1e-12);
    EXPECT_NEAR(el.q, r0, 1e-6);
    EXPECT_NEAR(el.i, c.i, 1e-12);
    // A circle has no periapsis, so the argument is pinned to exactly 0 and the position along the
    // orbit has to be carried by M0.
    EXPECT_EQ(el.peri, 0.0);
    // An orbit in the reference plane has no node either, and the prograde case must report
    // exactly 0.
    if (c.i == 0.0) {
      EXPECT_EQ(el.node, 0.0);
    }
    double r[3];
    // Evaluated at the elements' own epoch, so no time passes and the starting point must return.
    // This shows that no angle was lost when the undefined ones were set to 0.
    ASSERT_EQ(kepler(0, GM, el.epochDay, el.epochFraction, el, r, nullptr), 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], c.r[k], 1e-6);
  }
}

TEST(Conics, DefaultParkingOrbit) {
  const double GM = 8.8876925942e-10, q = 4.478673373117382e-05;
  ElementBlock el = Block(q, 0.0, 0.0, 0.0, 0.0, 0.0, GM);
  el.epochDay = 2458685;
  el.epochFraction = 0.0;
  double r[3], v[3];
  ASSERT_EQ(kepler(2, GM, 2458685, 0.3, el, r, v), 1);
  // On a circle the speed is sqrt(GM / q) at any moment, so the 0.3 day offset does not affect it:
  // 6700 km gives 7.7131 km/s.
  EXPECT_NEAR(vmod(v) * kKmPerSecPerAUPerDay, 7.7131, 1e-4);
  EXPECT_NEAR(q * std::sqrt(q / GM) * 150.79644737230993, 1.51607, 1e-5);
  EXPECT_NEAR(std::sqrt(vmod(r) * vmod(r) * vmod(r) / GM) / 25, 4.0217e-4, 3e-8);
}

TEST(Conics, PeriapsisAtTheEpoch) {
  const double GM = 8.8876925942e-10, q = 6700.0 / kKmPerAU;
  for (double e : {0.0, 0.5, 1.0, 1.151279, 4.0}) {
    // M0 = 0 places the body at periapsis at the epoch, where distance and speed have closed
    // forms.
    const ElementBlock el = Block(q, e, 0.4, 1.0, 2.0, 0.0, GM);
    double r[3], v[3];
    ASSERT_EQ(kepler(2, GM, el.epochDay, el.epochFraction, el, r, v), 1);
    const double rp = e < 1 ? q * (1 - e) : q;  // q is the semi-major axis of an ellipse
    EXPECT_NEAR(vmod(r) / rp, 1.0, 1e-14) << e;
    // This is the cosine of the angle between position and velocity, which are perpendicular at
    // periapsis.
    EXPECT_NEAR(svprod(r, v) / (vmod(r) * vmod(v)), 0.0, 1e-14) << e;
    // The speed at periapsis is sqrt(GM (1 + e) / rp), which covers circular speed at e = 0 and
    // escape speed at e = 1.
    EXPECT_NEAR(vmod(v) / std::sqrt(GM * (1 + e) / rp), 1.0, 1e-13) << e;
  }
}

// Escape from the Earth with v-infinity 3 km/s from a 6700 km periapsis, and the hyperbola's
// time to the sphere of influence in closed form.
TEST(Conics, EscapeHyperbola) {
  const double GMkm = 8.8876925942e-10 * 448485855667707.0;
  const double vinf = 3.0, rp = 6700.0;
  // At periapsis e = 1 + rp v² / GM: 6700 * 9 / 398600 adds 0.151279.
  const double e = 1 + rp * vinf * vinf / GMkm;
  EXPECT_NEAR(e, 1.151279, 1e-6);
  EXPECT_NEAR(std::sqrt(vinf * vinf + 2 * GMkm / rp), 11.31305, 1e-5);
  // The burn is the hyperbolic speed less the circular speed at the same radius, 11.31305 -
  // 7.71314 km/s.
  EXPECT_NEAR(std::sqrt(vinf * vinf + 2 * GMkm / rp) - std::sqrt(GMkm / rp), 3.59991, 1e-5);

  const double GM = 8.8876925942e-10, GMsun = 2.9591220828559115e-04;
  const double q = rp / kKmPerAU, vi = vinf / kKmPerSecPerAUPerDay;
  EXPECT_NEAR((std::sqrt((1 + e) * GM / q) - std::sqrt(GM / q)) * kKmPerSecPerAUPerDay, 3.59991, 1e-5);
  const double P = GetPlanetPeriod(2);
  // Kepler's third law solved for the semi-major axis, giving the Earth's distance from its
  // period.
  const double aE = std::cbrt(GMsun * (P / (2 * kPi)) * (P / (2 * kPi)));
  const double rs = aE * std::cbrt(GM / GMsun);
  EXPECT_NEAR(rs, 0.0144281, 1e-7);
  const double a = GM / (vi * vi);
  // The conic equation solved for the true anomaly at radius rs. Here a is a positive length, so
  // the negative axis of a hyperbola enters as -a.
  const double nu = std::acos(((1 - e * e) * (-a) - rs) / (e * rs));
  EXPECT_NEAR(nu / kDeg, 149.632, 1e-3);
  // tan(J) equals tanh(F / 2), which makes tan(2J) equal to sinh(F). The time from periapsis is
  // then (e sinh F - F) / n without calling hyperbolic functions.
  const double J = std::atan(std::sqrt((e - 1) / (e + 1)) * std::tan(nu / 2));
  const double F = std::log(std::tan(J + kPi / 4));
  const double n = std::sqrt(GM / (a * a * a));
  const double t = (e * std::tan(2 * J) - F) / n;
  EXPECT_NEAR(t, 7.7339, 1e-4);

  // Orientation: asymptote along (1, 1, 0.3); the state at t = +1000 d must fly along v-infinity.
  const double dir[3] = {1.0, 1.0, 0.3};
  const double vinfv[3] = {vi * dir[0] / vmod(dir), vi * dir[1] / vmod(dir), vi * dir[2] / vmod(dir)};
  const double dec = std::asin(vinfv[2] / vi);
  // The orbit plane can contain the asymptote only if its inclination is at least the declination.
  // Here dec is about 0.209, just over the floor of 0.2, so i equals dec and the ratio of tangents
  // below is 1.
  const double i = std::fabs(dec) > 0.2 ? dec : 0.2;
  double ra = std::atan2(vinfv[1], vinfv[0]);
  if (ra < 0) ra += 2 * kPi;
  const double node = ra - std::asin(std::tan(dec) / std::tan(i));
  const double u = std::atan2(std::sin(dec) / std::sin(i), std::cos(dec) * std::cos(ra - node));
  // The bracket is the true anomaly of the asymptote, acos(-1 / e), about 150.3 degrees.
  // Subtracting it from the asymptote's angle from the node leaves the argument of periapsis.
  double w = u - (kPi - std::asin(std::sqrt(1 - 1 / (e * e))));
  if (w < 0) w += 2 * kPi;
  ElementBlock el{};
  el.q = q;
  el.e = e;
  el.i = i;
  el.node = node;
  el.peri = w;
  el.n = n;
  el.M0 = 0;
  el.epochDay = 2458685;
  el.epochFraction = 0.0;
  double r[3], v[3];
  ASSERT_EQ(kepler(2, GM, el.epochDay, el.epochFraction + t, el, r, v), 1);
  EXPECT_NEAR(vmod(r) / rs, 1.0, 1e-9);
  ASSERT_EQ(kepler(2, GM, el.epochDay, el.epochFraction + 1000.0, el, r, v), 1);
  EXPECT_LT(VectorsAngle(0, v, vinfv), 1e-4);
  // After 1000 days the speed still exceeds v-infinity by roughly 2 parts in 10000, hence the
  // looser limit.
  EXPECT_NEAR(vmod(v) / vi, 1.0, 1e-3);
}

TEST(Conics, UnitAgnosticSurfaceChecks) {
  const double GM = kMuEarthKm, R = 6378.14;
  const double r1[3] = {6678, 0, 0}, v1[3] = {0, std::sqrt(GM / 6678), 0};
  ElementBlock el{};
  ASSERT_EQ(VectorToElements(GM, r1, v1, &el), 1);
  EXPECT_NEAR(el.q, 6678, 1e-6);
  // For an ellipse (1 - e) q is the periapsis radius, so this is the lowest altitude, about 300
  // km.
  EXPECT_GT((1 - el.e) * el.q - R, 10.0);
  // 5 km/s is below circular speed here, so this point is the apoapsis and the orbit falls to
  // about 1650 km from the centre, well inside the Earth.
  const double r2[3] = {6478, 0, 0}, v2[3] = {0, 5.0, 0};
  ASSERT_EQ(VectorToElements(GM, r2, v2, &el), 1);
  EXPECT_LT(el.e, 1.0);
  EXPECT_LT((1 - el.e) * el.q - R, 10.0);
}

TEST(Conics, LongPropagationStaysFinite) {
  const double GM = 2.9591220828559115e-04;
  // The values next to 1 lie on either side of the change of conic. At e = 0, 1e7 days is about
  // 27000 revolutions.
  for (double e : {0.0, 0.999999, 1.0, 1.000001, 10.0}) {
    const ElementBlock el = Block(1.0, e, 0.3, 0.2, 0.1, 0.0, GM);
    for (double dt : {1e-9, 1e3, 1e7, -1e7}) {
      double r[3], v[3];
      ASSERT_EQ(kepler(2, GM, el.epochDay, el.epochFraction + dt, el, r, v), 1) << e << " " << dt;
      for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(std::isfinite(r[k]));
        EXPECT_TRUE(std::isfinite(v[k]));
      }
    }
  }
}

TEST(Conics, BadInputFailsAndZeroes) {
  const double GM = 1.0;
  ElementBlock el = Block(1.0, 0.1, 0.0, 0.0, 0.0, 0.0, GM);
  // Filled with 9 so that clearing the output on failure can be seen.
  double r[3] = {9, 9, 9}, v[3] = {9, 9, 9};
  EXPECT_EQ(kepler(1, GM, 0, 0.0, el, r, v), 0);
  EXPECT_EQ(r[0], 0.0);
  el.e = NAN;
  EXPECT_EQ(kepler(2, GM, 0, 0.0, el, r, v), 0);
  // Each bad value is put right before the next is tried, so every call fails for a single reason.
  el.e = 0.1;
  el.q = -1.0;
  EXPECT_EQ(kepler(2, GM, 0, 0.0, el, r, v), 0);
  el.q = 1.0;
  EXPECT_EQ(kepler(2, GM, 0, INFINITY, el, r, v), 0);
  // Zero or NaN mean motion falls back on GM.
  el.n = 0.0;
  EXPECT_EQ(kepler(2, GM, 0, 0.0, el, r, v), 1);
  el.n = NAN;
  EXPECT_EQ(kepler(2, GM, 0, 0.0, el, r, v), 1);

  ElementBlock out{};
  // A velocity parallel to the position gives no angular momentum, and so no orbit plane.
  const double zero[3] = {0, 0, 0}, x[3] = {1, 0, 0}, radial[3] = {2, 0, 0}, bad[3] = {NAN, 0, 0};
  EXPECT_EQ(VectorToElements(GM, zero, x, &out), 0);
  EXPECT_EQ(VectorToElements(GM, x, radial, &out), 0);
  EXPECT_EQ(VectorToElements(GM, bad, x, &out), 0);
  EXPECT_EQ(VectorToElements(-1.0, x, x, &out), 0);
  EXPECT_EQ(out.e, 0.0);
}

}  // namespace
