// The overlay's orbit against the engine's own drawing of the spacecraft's orbit: the view set up as the
// navigation room's command 43 leaves it, the engine's picture taken with and without its orbit line,
// and the overlay's curve laid over the pixels that line changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/mission/Mission.h"
#include "engine/mission/PlanBuilder.h"
#include "engine/mission/ReadyMissions.h"
#include "engine/views/OrbitEditSkyView.h"
#include "planets/planets.h"
#include "rooms/layout/Missions.h"
#include "sky/SkySupport.h"
#include "sky/sky.h"

namespace {

constexpr double kDeg = 0.017453292519943278;

uint32_t Pixel(const PixelSurface& s, int32_t x, int32_t y) {
  uint32_t v;
  std::memcpy(&v, s.Buffer().Row(y) + 4 * x, 4);
  return v & 0xFFFFFF;
}

double SegmentDistance(double px, double py, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

class Picture : public ::testing::Test {
 protected:
  void SetUp() override {
    skytest::DataDir() = "/nonexistent";
    SetCheckOnHDOpenDrawProc(skytest::OpenInDir);
    const SkyRect r{0, 0, 640, 480};
    ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
    ASSERT_TRUE(with_.Allocate(400, 300, PixelFormat::kXrgb8888));
    ASSERT_TRUE(without_.Allocate(400, 300, PixelFormat::kXrgb8888));
  }
  void TearDown() override {
    DrawSkyStopIntegration();
    DisposeDrawSky();
    SetCheckOnHDOpenDrawProc(nullptr);
  }

  // As command 43 points the view, then the engine's picture with and without the orbit line.
  void Look(const LegRecord& leg, double jd) {
    DrawSkySetJD(1, jd);
    DrawSkyStartIntegration(&leg);
    DrawSkySetMotionCenter(leg.centre);
    DrawSkySetLongitude(0);
    DrawSkySetLatitude(30 * kDeg);
    const double radius = GetPlanetRadius(leg.centre - 1);
    DrawSkySetOffset(std::max((1 + leg.e) * leg.q * 747989353.3, 10 * radius));
    view_.ApplyBodyPreset(7, static_cast<int16_t>(leg.centre - 1));
    DrawSkySetShowStars(0);
    view_.SetLeg(leg);
    view_.Open();
    DrawSkyShowUserObjectOrbit(0);
    plain_.PaintOn(without_, Rect{0, 0, 400, 300});
    DrawSkyShowUserObjectOrbit(1);
    plain_.PaintOn(with_, Rect{0, 0, 400, 300});
  }

  void ExpectCurveOnTheEnginesLine() {
    const engine::OrbitOverlay& ov = view_.Overlay();
    ASSERT_TRUE(ov.Created());
    const std::vector<Point> curve = ov.OrbitCurve();
    const std::vector<engine::OrbitVec> scene = ov.OrbitCurveScene();
    ASSERT_GE(curve.size(), 60u);
    std::vector<std::pair<int32_t, int32_t>> changed;
    for (int32_t y = 0; y < 300; ++y)
      for (int32_t x = 0; x < 400; ++x)
        if (Pixel(with_, x, y) != Pixel(without_, x, y)) changed.push_back({x, y});
    ASSERT_GT(changed.size(), 100u) << "the engine drew no orbit";
    auto on_line = [&](Point p) {
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t x = p.x + dx, y = p.y + dy;
          if (x >= 0 && x < 400 && y >= 0 && y < 300 && Pixel(with_, x, y) != Pixel(without_, x, y)) return true;
        }
      return false;
    };
    const engine::OrbitModel& m = ov.Working();
    int32_t checked = 0;
    for (size_t k = 0; k < curve.size(); ++k) {
      const Point p = curve[k];
      if (p.x < 1 || p.x > 398 || p.y < 1 || p.y > 298) continue;
      // Behind the planet the engine's line is hidden.
      if (scene[k].z > m.F.z && std::hypot(p.x - m.centreX, p.y - m.centreY) < m.radiusPixels + 2) continue;
      ++checked;
      EXPECT_TRUE(on_line(p)) << "curve point " << k << " at " << p.x << ", " << p.y;
    }
    EXPECT_GT(checked, 30);
    // And the engine's line lies along the overlay's.
    double worst = 0;
    for (auto [x, y] : changed) {
      double best = 1e9;
      for (size_t k = 0; k < curve.size(); ++k)
        best = std::min(best, SegmentDistance(x, y, curve[k], curve[(k + 1) % curve.size()]));
      worst = std::max(worst, best);
    }
    EXPECT_LE(worst, 1.5);
  }

  PixelSurface with_, without_;
  engine::OrbitEditSkyView view_{12, nullptr, nullptr, 0, 0, 400, 300, 1};
  engine::SkyView plain_{3, nullptr, nullptr, 0, 0, 400, 300, 1};
};

TEST_F(Picture, TheDefaultEarthOrbitLiesOnTheEnginesOrbit) {
  const LegRecord leg = engine::DefaultLeg();
  const double start = leg.startJD, end = leg.endJD;
  Look(leg, 0.5 * (start + std::min(end, start + 30)));
  ExpectCurveOnTheEnginesLine();
}

TEST_F(Picture, MarinerNinesMarsOrbitLiesOnTheEnginesOrbit) {
  const engine::ReadyMission* row = nullptr;
  for (const engine::ReadyMission& r : layout::missions::kMissions)
    if (std::strcmp(r.name, "MARINER 9") == 0) row = &r;
  ASSERT_NE(row, nullptr);
  engine::Plan plan;
  ASSERT_TRUE(engine::BuildReadyMission(*row, 1, plan));
  const LegRecord& leg = plan.legs[plan.lastLeg];
  ASSERT_EQ(leg.centre, 4);
  Look(leg, leg.startJD + 1);
  ExpectCurveOnTheEnginesLine();
}

// An eccentric, inclined orbit, whose polygon is spaced about the focus.
TEST_F(Picture, AnEccentricOrbitLiesOnTheEnginesOrbit) {
  LegRecord leg = engine::DefaultLeg();
  leg.q = 30000.0 / kKmPerAU;
  leg.e = 0.7;
  leg.i = 50 * kDeg;
  leg.node = 120 * kDeg;
  leg.peri = 200 * kDeg;
  Look(leg, leg.startJD + 0.3);
  ExpectCurveOnTheEnginesLine();
}

}  // namespace
