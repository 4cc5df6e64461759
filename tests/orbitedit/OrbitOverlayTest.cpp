// The orbit editor's model and drags without the sky engine: elements round the trip through the
// observer's frame, viewpoint edits keep the orbit, and the drag rules at their edges.
#include "engine/orbit/OrbitOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "graphics/Palette.h"
#include "graphics/Surface.h"

namespace {

using engine::OrbitOverlay;
using engine::OrbitVec;

constexpr double kDeg = 0.017453292519943278;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kEarthKm = 6378.14;

// A rotation: three Euler turns, rows taken as R0, R1, R2.
void Rotation(double a, double b, double c, double out[9]) {
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  const double z1[9] = {ca, -sa, 0, sa, ca, 0, 0, 0, 1};
  const double x[9] = {1, 0, 0, 0, cb, -sb, 0, sb, cb};
  const double z2[9] = {cc, -sc, 0, sc, cc, 0, 0, 0, 1};
  double t[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      t[i * 3 + j] = 0;
      for (int k = 0; k < 3; ++k) t[i * 3 + j] += z1[i * 3 + k] * x[k * 3 + j];
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      out[i * 3 + j] = 0;
      for (int k = 0; k < 3; ++k) out[i * 3 + j] += t[i * 3 + k] * z2[k * 3 + j];
    }
}

double AngleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), kTwoPi);
  return std::min(d, kTwoPi - d);
}

struct Orbit {
  double aKm, e, i, node, peri, nu;  // degrees
};

OrbitOverlay Make(const Orbit& o, const double ref[9], double heightKm = 60000.0) {
  OrbitOverlay ov;
  ov.Create(200, 150, -750, 6, 2, kEarthKm, ref, heightKm, (1 - o.e * o.e) * o.aKm, o.e, o.i, o.node, o.peri, o.nu);
  return ov;
}

const Orbit kOrbits[] = {
    {6678.14, 0.0, 28.5, 40.0, 0.0, 10.0},    {8000.0, 0.1, 0.0, 0.0, 30.0, 200.0},
    {26560.0, 0.72, 63.4, 250.0, 270.0, 5.0}, {42164.0, 0.0001, 179.0, 90.0, 120.0, 359.0},
    {12000.0, 0.3, 90.0, 359.5, 10.0, 180.0}, {100000.0, 0.95, 120.0, 15.0, 300.0, 90.0},
};
const double kViews[][3] = {{0, 0, 0}, {0.3, 1.1, -0.4}, {2.5, -0.7, 1.9}, {-1.2, 2.9, 0.2}};

TEST(OrbitOverlay, CreateThenGetElementsGivesTheLegBack) {
  for (const auto& v : kViews)
    for (const Orbit& o : kOrbits) {
      double ref[9];
      Rotation(v[0], v[1], v[2], ref);
      const OrbitOverlay ov = Make(o, ref);
      const engine::OrbitElements el = ov.GetElements();
      SCOPED_TRACE(testing::Message() << "a " << o.aKm << " e " << o.e << " i " << o.i << " view " << v[0]);
      EXPECT_NEAR(el.a * engine::kAuKm / o.aKm, 1.0, 1e-9);
      EXPECT_NEAR(el.e, o.e, 1e-9);
      EXPECT_NEAR(el.inclination, o.i * kDeg, 1e-9);
      EXPECT_LT(AngleGap(el.periapsisArgument, o.peri * kDeg), 1e-9);
      if (o.i != 0) {
        EXPECT_LT(AngleGap(el.node, o.node * kDeg), 1e-9);
      }
      EXPECT_LT(AngleGap(el.trueAnomaly, o.nu * kDeg), 1e-9);
      EXPECT_LT(AngleGap(el.latitudeArgument, (o.peri + o.nu) * kDeg), 1e-9);
    }
}

TEST(OrbitOverlay, ViewpointEditsLeaveTheElementsAlone) {
  for (const Orbit& o : kOrbits) {
    double ref[9], next[9];
    Rotation(0.4, 0.9, -0.3, ref);
    OrbitOverlay ov = Make(o, ref);
    const engine::OrbitElements before = ov.GetElements();
    for (const auto& v : kViews) {
      Rotation(v[0], v[1], v[2], next);
      ov.EditReference(next);
      ov.Commit();
      const engine::OrbitElements after = ov.GetElements();
      EXPECT_NEAR(after.a / before.a, 1.0, 1e-9);
      EXPECT_NEAR(after.e, before.e, 1e-9);
      EXPECT_NEAR(after.inclination, before.inclination, 1e-9);
      if (o.i != 0) {
        EXPECT_LT(AngleGap(after.node, before.node), 1e-9);
      }
      EXPECT_LT(AngleGap(after.periapsisArgument, before.periapsisArgument), 1e-9);
      EXPECT_LT(AngleGap(after.trueAnomaly, before.trueAnomaly), 1e-9);
    }
  }
}

// The screen point of a scene point, as the overlay projects it.
Point Screen(const OrbitOverlay& ov, OrbitVec v) {
  double x, y;
  const engine::OrbitModel& m = ov.Working();
  engine::ProjectPoint(m.scale, m.centreX, m.centreY, v, &x, &y);
  return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

const double kFaceOn[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};  // the orbit plane faces the observer

TEST(OrbitOverlay, ACirclesPeriapsisDraggedInKeepsItsApoapsis) {
  OrbitOverlay ov = Make({20000.0, 0.0, 0.0, 0.0, 0.0, 40.0}, kFaceOn);
  const double ra = ov.GetElements().ra;
  ov.SelectElement(engine::kElementPeriapsis);
  const engine::OrbitModel& m = ov.Working();
  ASSERT_TRUE(
      ov.BeginDrag(Screen(ov, m.F + m.P * ov.GetElements().rp).x, Screen(ov, m.F + m.P * ov.GetElements().rp).y));
  const Point in = Screen(ov, m.F + m.P * (0.8 * ov.GetElements().rp));
  ASSERT_TRUE(ov.Drag(in.x, in.y));
  EXPECT_FALSE(ov.Drag(in.x, in.y)) << "an unmoved pointer changes nothing";
  ov.Commit();
  const engine::OrbitElements el = ov.GetElements();
  EXPECT_GT(el.e, 0.05);
  EXPECT_NEAR(el.ra / ra, 1.0, 1e-12);
  EXPECT_NEAR(el.rp / ra, 0.8, 0.02);
}

TEST(OrbitOverlay, DragsStopAtTheirBounds) {
  struct Case {
    int16_t element;
    double towards;  // where the pointer goes, in planet radii along the periapsis direction
    double heightR;  // the height expected, in planet radii (negative: not checked)
  } cases[] = {{engine::kElementPeriapsis, 0.0, 0.02}, {engine::kElementApoapsis, 0.0, 0.02}};
  for (const Case& c : cases) {
    OrbitOverlay ov = Make({20000.0, 0.2, 0.0, 0.0, 0.0, 40.0}, kFaceOn);
    ov.SelectElement(c.element);
    const engine::OrbitModel& m = ov.Working();
    const OrbitVec start = m.PointTowards(c.element == engine::kElementPeriapsis ? m.P : -m.P);
    const Point p0 = Screen(ov, m.F + start);
    ASSERT_TRUE(ov.BeginDrag(p0.x, p0.y));
    const Point to = Screen(ov, m.F + m.P * (c.towards * m.radius));
    ov.Drag(to.x, to.y);
    ov.Commit();
    const engine::OrbitElements el = ov.GetElements();
    EXPECT_NEAR((el.rp - ov.Working().radius) / ov.Working().radius, c.heightR, 1e-9) << c.element;
  }
}

TEST(OrbitOverlay, APeriapsisBeyondTheApoapsisCarriesItAlong) {
  OrbitOverlay ov = Make({20000.0, 0.3, 10.0, 0.0, 0.0, 0.0}, kFaceOn);
  const engine::OrbitElements el0 = ov.GetElements();
  const double rp = el0.rp, target = el0.ra * 1.5;
  ov.Edit(engine::kElementPeriapsis, rp, target);
  ov.Commit();
  const engine::OrbitElements el = ov.GetElements();
  EXPECT_NEAR(el.e, 0.0, 1e-12);
  EXPECT_NEAR(el.rp / target, 1.0, 1e-12);
  EXPECT_NEAR(el.ra / target, 1.0, 1e-12);
}

TEST(OrbitOverlay, InclinationPastHalfATurnMovesTheNodeAndKeepsTheShape) {
  double ref[9];
  Rotation(0.2, 0.5, 0.1, ref);
  for (double to : {200.0, 270.0, 359.0}) {
    OrbitOverlay ov = Make({20000.0, 0.3, 30.0, 50.0, 20.0, 10.0}, ref);
    const engine::OrbitElements before = ov.GetElements();
    const OrbitVec w = ov.Working().W;
    ov.Edit(engine::kElementInclination, 30.0 * kDeg, to * kDeg);
    ov.Commit();
    const engine::OrbitElements el = ov.GetElements();
    EXPECT_NEAR(el.inclination, (360.0 - to) * kDeg, 1e-9) << to;
    EXPECT_LT(AngleGap(el.node, before.node + 180 * kDeg), 1e-9) << to;
    EXPECT_NEAR(el.p / before.p, 1.0, 1e-12);
    EXPECT_NEAR(el.e, before.e, 1e-12);
    (void)w;
  }
}

TEST(OrbitOverlay, OutsideTheProjectionCircleThePointerLiesOnTheRim) {
  OrbitOverlay ov = Make({20000.0, 0.2, 40.0, 10.0, 0.0, 0.0}, kFaceOn);
  engine::DragFrame f;
  double vs, lo, hi;
  for (int16_t element : {engine::kElementNode, engine::kElementApoapsis, engine::kElementPlace}) {
    ASSERT_TRUE(ov.Working().Frame(element, &f, &vs, &lo, &hi));
    const OrbitVec F = ov.Working().F;
    const double scale = f.scale;
    for (double dir : {0.3, 2.0, 4.4}) {
      const double rx = std::cos(dir), ry = std::sin(dir);
      const double rim = engine::PointerValue(f, F, std::fabs(scale) * rx, std::fabs(scale) * ry);
      for (double beyond : {1.5, 4.0, 100.0})
        EXPECT_NEAR(engine::PointerValue(f, F, beyond * std::fabs(scale) * rx, beyond * std::fabs(scale) * ry), rim,
                    1e-7 * std::fabs(rim) + 1e-12)
            << element << " " << dir << " " << beyond;
    }
  }
}

TEST(OrbitOverlay, OnlyElementsTwoToSevenDrag) {
  OrbitOverlay ov = Make({20000.0, 0.2, 40.0, 10.0, 0.0, 0.0}, kFaceOn);
  for (int16_t element : {-1, 0, 1, 8, 9, 10}) {
    ov.SelectElement(element);
    EXPECT_FALSE(ov.BeginDrag(210, 160)) << element;
    EXPECT_FALSE(ov.Dragging());
  }
  for (int16_t element = 2; element <= 7; ++element) {
    ov.SelectElement(element);
    EXPECT_TRUE(ov.BeginDrag(210, 160)) << element;
    ov.Commit();
  }
  // No projection scale: nothing to measure a drag in.
  OrbitOverlay flat;
  flat.Create(200, 150, 0, 6, 2, kEarthKm, kFaceOn, 60000, 20000, 0.1, 10, 10, 10, 10);
  flat.SelectElement(5);
  EXPECT_FALSE(flat.BeginDrag(210, 160));
}

TEST(OrbitOverlay, EccentricityEditsStopShortOfOne) {
  for (double to : {1.0, 1.5, 1e9}) {
    OrbitOverlay ov = Make({20000.0, 0.2, 40.0, 10.0, 0.0, 0.0}, kFaceOn);
    ov.Edit(engine::kElementEccentricity, 0.2, to);
    ov.Commit();
    EXPECT_DOUBLE_EQ(ov.Working().e, 0.999999999999) << to;
  }
}

TEST(OrbitOverlay, AnglesWrapIntoTheirBoundsWhileDragging) {
  OrbitOverlay ov = Make({20000.0, 0.0, 0.0, 0.0, 0.0, 0.0}, kFaceOn);
  ov.SelectElement(engine::kElementPlace);
  const engine::OrbitModel& m = ov.Working();
  const Point p0 = Screen(ov, m.F + m.X);
  ASSERT_TRUE(ov.BeginDrag(p0.x, p0.y));
  // A quarter turn backwards: the place becomes 270 degrees, not -90.
  const Point back = Screen(ov, m.F + m.PointTowards(-m.M));
  ASSERT_TRUE(ov.Drag(back.x, back.y));
  EXPECT_NEAR(ov.DragValue(), 270 * kDeg, 0.03);
  EXPECT_NEAR(ov.GetElements().latitudeArgument, 270 * kDeg, 0.03);
  ov.Commit();
  EXPECT_EQ(ov.DragElement(), -1);
}

// The four fills merge with what lies below (OR on true colour); on an 8-bit surface the merged colour
// is matched to the palette.
TEST(OrbitOverlay, FillsMergeWithThePictureBelow) {
  double ref[9];
  Rotation(0.3, 1.0, 0.2, ref);
  OrbitOverlay ov = Make({14000.0, 0.3, 60.0, 30.0, 40.0, 100.0}, ref, 30000.0);
  const RgbColor below = RgbColor::From8(0x40, 0x40, 0x40);
  std::map<uint32_t, int> seen;
  for (PixelFormat format : {PixelFormat::kXrgb8888, PixelFormat::kIndexed8}) {
    PixelSurface s;
    ASSERT_TRUE(s.Allocate(400, 300, format));
    ASSERT_GT(s.Begin(), 0);
    s.FillRect({0, 0, 400, 300}, below);
    ov.Draw(s, Rect{0, 0, 400, 300});
    seen.clear();
    for (int32_t y = 0; y < 300; ++y)
      for (int32_t x = 0; x < 400; ++x) ++seen[s.GetPixel(x, y)];
    auto merged = [&](RgbColor pen) {
      const RgbColor m{static_cast<uint16_t>(below.red | pen.red), static_cast<uint16_t>(below.green | pen.green),
                       static_cast<uint16_t>(below.blue | pen.blue)};
      return s.MapColor(m);
    };
    EXPECT_GT(seen[merged(OrbitOverlay::kOrbitFill)] + seen[merged(OrbitOverlay::kHalfFill)], 200)
        << static_cast<int>(format);
    EXPECT_GT(seen[merged(OrbitOverlay::kEquatorFill)], 200) << static_cast<int>(format);
    EXPECT_GT(seen[s.MapColor(OrbitOverlay::kCurve)], 100) << static_cast<int>(format);
    s.End();
  }
}

}  // namespace
