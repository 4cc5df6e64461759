/*
 * Checks the constants and the per-body tables by deriving known quantities from them: unit
 * factors, surface gravity, a transfer time, rotation and satellite numbering. Bodies are indexed
 * from 0, with the Earth at 2, its Moon at 9 and the Sun at 10. The other satellites follow from
 * 11 to 45. Gravity values are in AU³/day² and radii in km, so they are converted before being
 * combined.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "planets/bodies.h"
#include "planets/planets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Converts AU³/day² to km³/s², and is itself checked against kKmPerAU below.
constexpr double kKm3s2 = 448485855667707.0;

TEST(Constants, UnitConversions) {
  EXPECT_NEAR(kKmPerAU / 86400.0, 1731.4568363425926, 1e-10);
  EXPECT_NEAR(kKmPerAU * kKmPerAU * kKmPerAU / (86400.0 * 86400.0), kKm3s2, 1.0);
  EXPECT_NEAR(1.0 / kKmPerAU, 6.6845871240557935e-9, 1e-24);
  EXPECT_NEAR(6700.0 / kKmPerAU, 4.478673373117382e-05, 1e-19);
  EXPECT_NEAR(1e9 / kKmPerAU, 6.684587124055794, 1e-14);
  EXPECT_NEAR(5.0 * kKmPerAU, 747989353.3, 1e-6);
}

TEST(Constants, SunGravityAndKeplersThirdLaw) {
  EXPECT_NEAR(GetPlanetGravity(10) / (kGaussK * kGaussK), 1.0, 1e-12);
  EXPECT_NEAR(2 * kPi / std::sqrt(GetPlanetGravity(10)), 365.2568983, 1e-6);
}

TEST(Constants, SurfaceGravity) {
  struct Case {
    int body;
    double g;
  };  // km/s^2
  const Case cases[] = {{2, 0.009798}, {9, 0.001624}, {3, 0.003713}, {0, 0.003701},
                        {1, 0.008870}, {4, 0.02479},  {5, 0.01045},  {8, 0.000616}};
  for (const Case& c : cases) {
    const double R = GetPlanetRadius(c.body);
    // Compares g = GM / R² as a ratio, so one limit of 1% suits both large and small bodies.
    EXPECT_NEAR(GetPlanetGravity(c.body) * kKm3s2 / (R * R) / c.g, 1.0, 0.01) << planets::BodyName(c.body);
  }
}

TEST(Constants, HohmannTimeFromPeriods) {
  const double pe = GetPlanetPeriod(2), pm = GetPlanetPeriod(3);
  // Half the period of an ellipse whose axis is the mean of the two orbits. Axes scale as P^(2/3),
  // and the factors 1/2 and (1/2)^1.5 combine into 0.5^2.5.
  const double t = std::pow(0.5, 2.5) * std::pow(std::pow(pe, 2.0 / 3.0) + std::pow(pm, 2.0 / 3.0), 1.5);
  EXPECT_NEAR(t, 258.87, 0.01);
  // The Sun has no orbit here, and its period is reported as 0.
  EXPECT_EQ(GetPlanetPeriod(10), 0.0);
}

TEST(Constants, OneDegreeOfRotation) {
  struct Case {
    int body;
    double days;
  };
  const Case cases[] = {{2, 0.0027702}, {3, 0.0028499}, {4, 0.0011487}, {9, 0.075894}};
  for (const Case& c : cases)
    EXPECT_NEAR(0.017453292519943278 / GetPlanetAngularVelocity(c.body), c.days, c.days * 1e-4)
        << planets::BodyName(c.body);
  for (int b = 0; b < kBodyCount; ++b) EXPECT_GT(GetPlanetAngularVelocity(b), 0.0) << b;
}

TEST(Constants, SatelliteRangesAreContiguousAndDisjoint) {
  // The packed value holds the first satellite number in its low 16 bits and the count in the high
  // 16.
  auto first = [](int b) { return GetSatelliteIndex(b) & 0xFFFF; };
  auto count = [](int b) { return (GetSatelliteIndex(b) >> 16) & 0xFFFF; };
  EXPECT_EQ(first(2), 10);
  EXPECT_EQ(count(2), 1);
  for (int b : {0, 1, 9, 10}) EXPECT_EQ(count(b), 0) << b;
  EXPECT_EQ(first(4), 14);
  EXPECT_GE(count(4), 4);
  // Collects each satellite once: the Moon plus bodies 11 to 45 make 36.
  std::set<int> seen;
  for (int p = 0; p < 10; ++p) {
    for (int j = 0; j < count(p); ++j) {
      // Stored numbers are one above the body index: planet 4 starts at 14, which is body 13, Io.
      const int body = first(p) + j - 1;
      EXPECT_GE(body, p == 2 ? 9 : 11);
      EXPECT_LE(body, 45);
      EXPECT_EQ(planets::BodyParent(body), p) << planets::BodyName(body);
      EXPECT_TRUE(seen.insert(body).second) << body;
    }
  }
  // Every satellite belongs to exactly one range.
  EXPECT_EQ(seen.size(), 36u);
}

TEST(Constants, EveryBodyHasData) {
  for (int b = 0; b < kBodyCount; ++b) {
    EXPECT_GT(GetPlanetGravity(b), 0.0) << b;
    EXPECT_GT(GetPlanetRadius(b), 0.0) << b;
    EXPECT_STRNE(planets::BodyName(b), "") << b;
    if (b != 10) {
      EXPECT_GT(GetPlanetPeriod(b), 0.0) << b;
    }
  }
  EXPECT_STREQ(planets::BodyName(13), "Io");
  EXPECT_STREQ(planets::BodyName(16), "Callisto");
  // Indices outside the table must give 0 or null.
  for (int b : {-1, 46, 1000}) {
    EXPECT_EQ(GetPlanetGravity(b), 0.0);
    EXPECT_EQ(GetPlanetRadius(b), 0.0);
    EXPECT_EQ(GetSatelliteIndex(b), 0);
    EXPECT_EQ(planets::GetBodyInfo(b), nullptr);
  }
}

}  // namespace
