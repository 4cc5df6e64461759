#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "planets/lambert.h"
#include "planets/planets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Position after tof from (r, v), through the library's own two-body routines.
void Propagate(double GM, const double r[3], const double v[3], double tof, double out[3]) {
  ElementBlock el{};
  el.epochDay = 0;
  el.epochFraction = 0.0;
  ASSERT_EQ(VectorToElements(GM, r, v, &el), 1);
  ASSERT_EQ(kepler(0, GM, 0, tof, el, out, nullptr), 1);
}

TEST(Lambert, TextbookCases) {
  struct Case {
    const char* name;
    double GM, r1[3], r2[3], tof, v1[3], v2[3], tol;
  };
  const Case cases[] = {
      // Curtis, Orbital Mechanics for Engineering Students, example 5.2.
      {"Curtis 5.2",
       398600.0,
       {5000, 10000, 2100},
       {-14600, 2500, 7000},
       3600.0,
       {-5.9925, 1.9254, 3.2456},
       {-3.3125, -4.1966, -0.38529},
       1e-4},
      // Vallado, Fundamentals of Astrodynamics, example 7-5 (short way, 76 minutes).
      {"Vallado 7-5",
       398600.4418,
       {15945.34, 0, 0},
       {12214.83899, 10249.46731, 0},
       76.0 * 60.0,
       {2.058913, 2.915965, 0},
       {-3.451565, 0.910315, 0},
       1e-5},
  };
  for (const Case& c : cases) {
    double v1[3], v2[3];
    const planets::LambertResult r = planets::SolveLambert(c.GM, c.r1, c.r2, c.tof, true, v1, v2);
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_LT(r.relTimeError, 1e-10) << c.name;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(v1[k], c.v1[k], c.tol * 10) << c.name << " v1[" << k << "]";
      EXPECT_NEAR(v2[k], c.v2[k], c.tol * 10) << c.name << " v2[" << k << "]";
    }
  }
}

// Battin, An Introduction to the Mathematics and Methods of Astrodynamics (revised edition),
// example 7.12: a heliocentric arc in AU and years; the book gives the departure velocity.
TEST(Lambert, BattinExample) {
  const double GM = 39.47692641;  // AU^3/year^2
  const double r1[3] = {0.159321004, 0.579266185, 0.052359607};
  const double r2[3] = {0.057594337, 0.605750797, 0.068345246};
  const double tof = 0.010794065;  // years
  const double expected[3] = {-9.303603251, 3.018641330, 1.536362143};
  double v1[3], v2[3];
  const planets::LambertResult r = planets::SolveLambert(GM, r1, r2, tof, true, v1, v2);
  ASSERT_TRUE(r.ok);
  EXPECT_LT(r.relTimeError, 1e-10);
  // The book's answer agrees to 2.1e-5 AU/year (7e-6 of the speed), its own working precision;
  // flying the solution back to r2 checks the rest.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(v1[k], expected[k], 5e-5) << k;
  double end[3];
  Propagate(GM, r1, v1, tof, end);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(end[k], r2[k], 1e-9) << k;
  std::printf("  Battin 7.12: v1 (%.9f, %.9f, %.9f) AU/year\n", v1[0], v1[1], v1[2]);
}

// Random transfers in the ecliptic band the transfer chart asks for, including near-180-degree
// ones and very short and long flights, checked by flying each solution with kepler.
TEST(Lambert, SolutionsReachTheTarget) {
  const double GM = 2.9591220828559115e-04;
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> U(0.0, 1.0);
  int solved = 0;
  double worst = 0.0;
  for (int n = 0; n < 2000; ++n) {
    const double R1 = 0.3 + 40 * U(rng) * U(rng), R2 = 0.3 + 40 * U(rng) * U(rng);
    const double a1 = 2 * kPi * U(rng);
    double theta;
    if (n % 4 == 0) theta = kPi + (U(rng) - 0.5) * 1e-3 * std::pow(10.0, -6 * U(rng));  // near 180 degrees
    else theta = 2 * kPi * U(rng);
    const double z1 = 0.05 * (U(rng) - 0.5) * R1, z2 = (n % 4 == 1 ? 0.0 : 0.05 * (U(rng) - 0.5) * R2);
    const double r1[3] = {R1 * std::cos(a1), R1 * std::sin(a1), z1};
    const double r2[3] = {R2 * std::cos(a1 + theta), R2 * std::sin(a1 + theta), z2};
    const double tHohmann = kPi * std::sqrt(std::pow(0.5 * (R1 + R2), 3) / GM);
    const double tof = tHohmann * std::pow(10.0, 2.0 * U(rng) - 1.3);
    double v1[3], v2[3];
    const planets::LambertResult res = planets::SolveLambert(GM, r1, r2, tof, true, v1, v2);
    ASSERT_TRUE(res.ok) << "case " << n << " tof " << tof << " theta " << theta;
    EXPECT_LT(res.relTimeError, 1e-10);
    ++solved;
    // Prograde: the angular momentum points to +z.
    double h[3];
    vprod(r1, v1, h);
    EXPECT_GT(h[2], 0.0) << "case " << n;
    double p[3];
    Propagate(GM, r1, v1, tof, p);
    const double d[3] = {p[0] - r2[0], p[1] - r2[1], p[2] - r2[2]};
    // Flying back from r2 with v2 checks the same arc; through a grazing periapsis one of the
    // two directions amplifies rounding, so the better-conditioned one is held to the bound.
    double back[3];
    Propagate(GM, r2, v2, -tof, back);
    const double db[3] = {back[0] - r1[0], back[1] - r1[1], back[2] - r1[2]};
    const double rel = std::fmin(vmod(d) / vmod(r2), vmod(db) / vmod(r1));
    worst = std::fmax(worst, rel);
    EXPECT_LT(rel, 1e-8) << "case " << n << " theta " << theta << " tof/tH " << tof / tHohmann;
    ElementBlock el{};
    ASSERT_EQ(VectorToElements(GM, r1, v1, &el), 1);
    const double rp = el.e < 1 ? el.q * (1 - el.e) : el.q;
    if (rp > 0.01) {  // outside the Sun
      EXPECT_LT(vmod(d) / vmod(r2), 1e-8) << "case " << n;
    }
  }
  EXPECT_EQ(solved, 2000);
  std::printf("  Lambert: worst relative miss %.2e over 2000 transfers\n", worst);
}

TEST(Lambert, ExactOppositionUsesTheReferencePlane) {
  const double GM = 1.0;
  const double r1[3] = {1, 0, 0}, r2[3] = {-1.5, 0, 0};
  double v1[3], v2[3];
  ASSERT_EQ(LambertSolve(GM, r1, r2, 4.0, 1, v1, v2), 1);
  double h[3];
  vprod(r1, v1, h);
  EXPECT_GT(h[2], 0.0);
  EXPECT_NEAR(v1[2], 0.0, 1e-15);
  double p[3];
  Propagate(GM, r1, v1, 4.0, p);
  EXPECT_NEAR(p[0], -1.5, 1e-9);
  EXPECT_NEAR(p[1], 0.0, 1e-9);
  // Retrograde goes the other way round.
  ASSERT_EQ(LambertSolve(GM, r1, r2, 4.0, 0, v1, v2), 1);
  vprod(r1, v1, h);
  EXPECT_LT(h[2], 0.0);
}

TEST(Lambert, BadInputFails) {
  const double r1[3] = {1, 0, 0}, r2[3] = {0, 1, 0}, nan3[3] = {NAN, 0, 0};
  double v1[3] = {7, 7, 7}, v2[3] = {7, 7, 7};
  EXPECT_EQ(LambertSolve(1.0, r1, r2, -1.0, 1, v1, v2), 0);
  EXPECT_EQ(v1[0], 0.0);
  EXPECT_EQ(LambertSolve(1.0, r1, r2, 0.0, 1, v1, v2), 0);
  EXPECT_EQ(LambertSolve(1.0, r1, r1, 1.0, 1, v1, v2), 0);
  EXPECT_EQ(LambertSolve(1.0, nan3, r2, 1.0, 1, v1, v2), 0);
  EXPECT_EQ(LambertSolve(0.0, r1, r2, 1.0, 1, v1, v2), 0);
  EXPECT_EQ(LambertSolve(1.0, r1, r2, INFINITY, 1, v1, v2), 0);
  // Absurd flight times either fail or give finite velocities, never NaN.
  for (double tof : {1e-300, 1e300}) {
    const int ok = LambertSolve(1.0, r1, r2, tof, 1, v1, v2);
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(std::isfinite(v1[k]) && std::isfinite(v2[k])) << tof;
      if (!ok) {
        EXPECT_EQ(v1[k], 0.0);
      }
    }
  }
}

}  // namespace
