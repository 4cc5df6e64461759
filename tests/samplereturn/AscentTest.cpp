// The sample-return game's ascent model: stages and their times from the body table, the points of
// the powered flight, the elements handed on, and the success test on the payload's orbit.
#include <gtest/gtest.h>

#include <cmath>

#include "planets/planets.h"
#include "rooms/layout/SampleReturn.h"
#include "rooms/probes/SampleReturn.h"

namespace {

namespace sr = layout::sample_return;
using rooms::Ascent;
using rooms::ComputeAscent;

TEST(GameBody, TargetsOutsideOneToTenPlayOnTheMoon) {
  const std::pair<int, int> cases[] = {{0, 10}, {1, 1}, {4, 4}, {9, 9}, {10, 10}, {11, 10}, {-3, 10}, {40, 10}};
  for (auto [planet, body] : cases) EXPECT_EQ(rooms::GameBody(planet), body) << planet;
}

TEST(Ascent, StagesAndTheirTimesFollowTheBodyTable) {
  struct Case {
    int body, payload, fuel;
  };
  const Case cases[] = {{9, 5, 6}, {10, 5, 8}, {4, 5, 60}, {1, 3, 30}, {5, 10, 700}, {3, 1, 200}};
  for (const Case& c : cases) {
    const sr::Body& row = sr::kBodies[c.body];
    const Ascent a = ComputeAscent(c.body, c.payload, c.fuel);
    ASSERT_EQ(static_cast<int>(a.stages.size()), row.stages) << row.name;
    ASSERT_EQ(static_cast<int>(a.stage_end.size()), row.stages);
    // The model's own sums, in single precision.
    const float mu_e = static_cast<float>(GetPlanetGravity(2) * 448485855667707.0);
    const float mu_b = static_cast<float>(GetPlanetGravity(c.body - 1) * 448485855667707.0);
    const float r_e = static_cast<float>(GetPlanetRadius(2)), r_b = static_cast<float>(GetPlanetRadius(c.body - 1));
    const float k = row.engine * (mu_e / (r_e * r_e)) / (mu_b / (r_b * r_b));
    float left = static_cast<float>(c.fuel), total = 0;
    for (int i = 0; i < row.stages; ++i) {
      const float m = left * 16.0f / 15.0f + c.payload;
      const float burned = i == row.stages - 1 ? left : 0.8f * left;
      total += burned * k / (2.0f * m);
      left -= burned;
    }
    EXPECT_FLOAT_EQ(a.total, total) << row.name;
    EXPECT_FLOAT_EQ(a.radius, r_b);
    // Points at every hundredth of the flight, in stage order, ending with the last stage.
    EXPECT_GE(a.points.size(), 99u);
    EXPECT_LE(a.points.size(), 100u);
    for (size_t i = 1; i < a.points.size(); ++i) EXPECT_GE(a.points[i].stage, a.points[i - 1].stage);
    EXPECT_EQ(a.points.back().stage, row.stages - 1);
    // The first point is straight above the launch point (the climb is vertical at first).
    EXPECT_NEAR(a.points.front().y, 0.0f, 1e-3f * a.points.front().x);
    EXPECT_GT(a.points.front().x, r_b);
    EXPECT_EQ(a.on_orbit, rooms::SuccessTest(a.orbit, a.radius));
  }
}

TEST(Ascent, PlutoAndTheMoonBurnAllTheirFuelInOneStage) {
  for (int body : {9, 10}) {
    const Ascent a = ComputeAscent(body, 5, 4);
    ASSERT_EQ(a.stages.size(), 1u);
    EXPECT_FLOAT_EQ(a.stage_end[0], std::ceil(a.total));
  }
}

TEST(SuccessTest, OpenOrbitsOrAPeriapsisAboveTenKilometres) {
  struct Case {
    double q, e;
    bool on_orbit;
  };
  const float r = 1000;
  const Case cases[] = {{1100, 0, true},   {1010, 0, false}, {1010.5, 0, true}, {2000, 0.5, false},
                        {2030, 0.5, true}, {5, 1.0, true},   {1, 3.0, true},    {900, 0.2, false}};
  for (const Case& c : cases) {
    ElementBlock el{};
    el.q = c.q, el.e = c.e;
    EXPECT_EQ(rooms::SuccessTest(el, r), c.on_orbit) << c.q << " " << c.e;
  }
}

TEST(Ascent, OnMarsLittleFuelCrashesAndFullTanksReachOrbit) {
  const int step = sr::kBodies[4].fuel_step;
  const Ascent low = ComputeAscent(4, 5, step);
  EXPECT_FALSE(low.on_orbit);
  EXPECT_LT(low.orbit.e, 1.0);
  EXPECT_LE((1 - low.orbit.e) * low.orbit.q - low.radius, 10.0);
  bool any_orbit = false;
  for (int f = step; f <= 47 * step; f += step) any_orbit = any_orbit || ComputeAscent(4, 5, f).on_orbit;
  EXPECT_TRUE(any_orbit);
}

TEST(Ascent, ZeroFuelOrAnUnknownBodyGivesNoCrashOfItsOwn) {
  const Ascent a = ComputeAscent(10, 5, 0);
  EXPECT_FALSE(a.on_orbit);
  const Ascent b = ComputeAscent(77, 5, 5);  // the Moon's row
  EXPECT_EQ(b.stages.size(), 1u);
}

}  // namespace
