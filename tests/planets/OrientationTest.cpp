#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "planets/bodies.h"
#include "planets/planets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Det(const double M[9]) {
  return M[0] * (M[4] * M[8] - M[5] * M[7]) - M[1] * (M[3] * M[8] - M[5] * M[6]) + M[2] * (M[3] * M[7] - M[4] * M[6]);
}

void ExpectRotation(const double M[9]) {
  double MT[9], P[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) MT[c * 3 + r] = M[r * 3 + c];
  mprod(M, MT, P, 3, 3, 3);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(P[k], k % 4 == 0 ? 1.0 : 0.0, 1e-14);
  EXPECT_NEAR(Det(M), 1.0, 1e-14);
}

TEST(Orientation, ObliquityOfJ2000) {
  double eps = 0, dpsi = 1, deps = 1;
  nutation(2451545, 0.0, &dpsi, &deps, &eps);
  EXPECT_DOUBLE_EQ(eps, 0.40909280422232897);
  EXPECT_LT(std::fabs(dpsi), 1e-4);
  EXPECT_LT(std::fabs(deps), 1e-4);
  nutation(2451545, 0.0, nullptr, nullptr, nullptr);  // null outputs are allowed
}

TEST(Orientation, EquatorToEcliptic) {
  double eps;
  nutation(2451545, 0.0, nullptr, nullptr, &eps);
  double M[9];
  EquatorToEcliptical(eps, M);
  ExpectRotation(M);
  const double x[3] = {1, 0, 0};
  double out[3];
  mprod(M, x, out, 3, 3, 1);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 0.0);
  const double pole[3] = {0, -std::sin(eps), std::cos(eps)};
  EXPECT_NEAR(pole[1], -0.39777716, 1e-8);
  EXPECT_NEAR(pole[2], 0.91748206, 1e-8);
  mprod(M, pole, out, 3, 3, 1);
  EXPECT_NEAR(out[0], 0.0, 1e-16);
  EXPECT_NEAR(out[1], 0.0, 1e-16);
  EXPECT_NEAR(out[2], 1.0, 1e-16);
}

// Pole and prime meridian against an independent rendering of the IAU elements, periodic terms
// (Mercury's libration, Mars, Jupiter, the Moon, Neptune) included, 1900-2200.
TEST(Orientation, PlanetFramesFollowTheIauElements) {
  std::ifstream in(std::string(PLANETS_TEST_DATA) + "/reference_rotation.txt");
  ASSERT_TRUE(in) << "reference_rotation.txt";
  std::string line;
  int rows = 0;
  double worstPole = 0.0, worstW = 0.0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    int body;
    double jd, ra, dec, w;
    ASSERT_TRUE(f >> body >> jd >> ra >> dec >> w) << line;
    ++rows;
    const int32_t day = static_cast<int32_t>(std::floor(jd));
    for (int mode : {0, 1}) {
      double M[9];
      ASSERT_EQ(PlanetographicalToEquator(mode, body + 1, day, jd - day, M), 1);
      ExpectRotation(M);
      const double z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
      double pole[3], want[3], meridian[3];
      mprod(M, z, pole, 3, 3, 1);
      mprod(M, x, meridian, 3, 3, 1);
      sfp(1.0, ra * kPi / 180, dec * kPi / 180, want);
      worstPole = std::fmax(worstPole, VectorsAngle(0, pole, want) * 180 / kPi);
      // W runs from the node of the body's equator on the ICRF equator to the prime meridian.
      const double node[3] = {-std::sin(ra * kPi / 180), std::cos(ra * kPi / 180), 0.0};
      double east[3];
      vprod(want, node, east);
      const double W = std::atan2(svprod(meridian, east), svprod(meridian, node)) * 180 / kPi;
      const double dW = std::remainder(W - (mode == 1 ? w : 0.0), 360.0);
      worstW = std::fmax(worstW, std::fabs(dW));
      EXPECT_LT(std::fabs(dW), 1e-4) << body << " at " << jd << " mode " << mode;
    }
  }
  EXPECT_EQ(rows, 160);
  EXPECT_LT(worstPole, 1e-4);
  std::printf("  IAU frames vs reference: pole %.1e deg, meridian %.1e deg\n", worstPole, worstW);
}

// Synchronous moons keep longitude 0 toward their planet: the rotation models and the orbits
// come from different sources, so this ties each to the other. The limits hold the optical
// libration (the Moon's 8 degrees), Mimas's resonance and the rate differences of old models.
TEST(Orientation, SynchronousMoonsFaceTheirPlanet) {
  struct Case {
    int body;
    double degrees;
  };
  const Case cases[] = {{9, 8.5},  {11, 6},  {12, 2}, {13, 2},   {14, 3.5}, {15, 3.5}, {16, 2.5}, {17, 22},
                        {18, 14},  {29, 16}, {30, 5}, {31, 1.5}, {32, 1.5}, {33, 3.5}, {34, 6.5}, {36, 11.5},
                        {38, 5.5}, {39, 2},  {40, 2}, {41, 2},   {42, 2},   {43, 3.5}, {45, 2}};
  for (const Case& c : cases) {
    double worst = 0.0;
    for (int k = 0; k < 400; ++k) {
      const double jd = 2415020.8 + k * 274.1;
      const int32_t day = static_cast<int32_t>(std::floor(jd));
      double p[3], v[3], M[9], MT[9], toPlanet[3], local[3];
      ASSERT_TRUE(planets::SatelliteState(c.body, jd, p, v));
      ASSERT_EQ(PlanetographicalToEquator(1, c.body + 1, day, jd - day, M), 1);
      for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q) MT[q * 3 + r] = M[r * 3 + q];
      for (int i = 0; i < 3; ++i) toPlanet[i] = -p[i];
      mprod(MT, toPlanet, local, 3, 3, 1);
      const double lon = std::atan2(local[1], local[0]) * 180 / kPi;
      const double lat = std::atan2(local[2], std::hypot(local[0], local[1])) * 180 / kPi;
      worst = std::fmax(worst, std::fabs(lon));
      EXPECT_LT(std::fabs(lat), 7.0) << planets::BodyName(c.body) << " at " << jd;
    }
    EXPECT_LT(worst, c.degrees) << planets::BodyName(c.body);
  }
}

TEST(Orientation, BodyFixedFrameTurnsWithTheBody) {
  // One sidereal day of the Earth brings longitude 0 back; a quarter of it turns it 90 degrees east.
  double A[9], B[9], C[9];
  const double day = 360.0 / 360.9856235;
  ASSERT_EQ(PlanetographicalToEquator(1, 3, 2451545, 0.0, A), 1);
  ASSERT_EQ(PlanetographicalToEquator(1, 3, 2451545, day, B), 1);
  ASSERT_EQ(PlanetographicalToEquator(1, 3, 2451545, day / 4, C), 1);
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  double a[3], b[3], c[3], ay[3];
  mprod(A, x, a, 3, 3, 1);
  mprod(B, x, b, 3, 3, 1);
  mprod(C, x, c, 3, 3, 1);
  mprod(A, y, ay, 3, 3, 1);
  EXPECT_LT(VectorsAngle(0, a, b), 1e-6);
  EXPECT_LT(VectorsAngle(0, c, ay), 1e-6);
  // Earth's prime meridian at J2000.0 (W = 190.147 deg from the equinox-node).
  EXPECT_NEAR(std::atan2(a[1], a[0]) * 180 / kPi, 190.147 + 90.0 - 360.0, 1e-9);
}

TEST(Orientation, UnknownPlanetOrModeFails) {
  double M[9];
  EXPECT_EQ(PlanetographicalToEquator(0, 0, 2451545, 0.0, M), 0);
  EXPECT_EQ(PlanetographicalToEquator(0, 47, 2451545, 0.0, M), 0);
  EXPECT_EQ(PlanetographicalToEquator(5, 3, 2451545, 0.0, M), 0);
  EXPECT_EQ(PlanetographicalToEquator(1, 3, 2451545, NAN, M), 0);
  ExpectRotation(M);  // identity on failure
}

}  // namespace
