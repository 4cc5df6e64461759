// The spacecraft along its leg: the conic and the integration, the special-object record, the
// spacecraft as observer and its axes, the last position after a stop, and time tracking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "planets/planets.h"
#include "sky/engine.h"
#include "sky/sky.h"
#include "sky/spacecraft.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAU = 149597870.66;
constexpr double kStart = 2460000.5;

using V3 = std::array<double, 3>;

V3 Sub3(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Len(const V3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
double Dot3(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

V3 At(const unsigned char* rec, int offset) {
  V3 v;
  std::memcpy(v.data(), rec + offset, 24);
  return v;
}

// Heliocentric ecliptic state of a planet from the ephemeris, rotated with the engine's own matrix.
void PlanetEcliptic(int planet, double jd, V3& p, V3& v) {
  const int32_t day = static_cast<int32_t>(std::floor(jd));
  double pe[3], ve[3], M[9];
  ASSERT_TRUE(PlanetEphemeris(day, jd - day, planet, 2, pe, ve));
  DrawSkyGetEqEcMtr(M);  // ecliptic -> equatorial
  for (int i = 0; i < 3; ++i) {
    p[i] = M[i] * pe[0] + M[3 + i] * pe[1] + M[6 + i] * pe[2];
    v[i] = M[i] * ve[0] + M[3 + i] * ve[1] + M[6 + i] * ve[2];
  }
}

LegRecord Leg(int centre, double q, double e, double i, double node, double peri, double M0, double epoch) {
  LegRecord leg{};
  leg.motionMode = 8;
  leg.specialObject = 1;
  leg.centre = static_cast<int16_t>(centre);
  leg.frameJD = 2451545.0;
  leg.startJD = kStart;
  leg.endJD = kStart + 100;
  leg.q = q;
  leg.e = e;
  leg.i = i;
  leg.node = node;
  leg.peri = peri;
  leg.meanAnomaly = M0;
  leg.epochDay = static_cast<int32_t>(std::floor(epoch));
  leg.epochFraction = epoch - leg.epochDay;
  return leg;
}

// A Sun-centred ellipse of 1.3 AU, and the same leg from a state vector.
LegRecord SunLeg() { return Leg(0, 1.3, 0.2, 0.1, 1.0, 2.0, 0.5, kStart - 10.25); }

LegRecord FromState(double GM, const V3& p, const V3& v, double jd) {
  ElementBlock el{};
  EXPECT_TRUE(VectorToElements(GM, p.data(), v.data(), &el));
  LegRecord leg = Leg(0, el.q, el.e, el.i, el.node, el.peri, el.M0, jd);
  leg.motionMode = 7;
  return leg;
}

struct Record {
  unsigned char bytes[428];
};

Record Special(int16_t index = 0) {
  Record r;
  std::memset(r.bytes, 0xAB, sizeof r.bytes);
  GetSpecialObjectData(index, r.bytes);
  return r;
}

bool AllZero(const Record& r) {
  return std::all_of(std::begin(r.bytes), std::end(r.bytes), [](unsigned char c) { return c == 0; });
}

class Spacecraft : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCheckOnHDOpenDrawProc(nullptr);
    SetErrorHandlerDrawProc(nullptr);
    const SkyRect r{0, 0, 600, 300};
    InitDrawSky(nullptr, nullptr, &r, 0);
    DrawSkySetProjectionRF(3);
    DrawSkySetJD(1, kStart);
  }
  void TearDown() override {
    DrawSkySetTickProc(nullptr);
    DrawSkyStopTimeTracking();
    DrawSkyStopIntegration();
    DisposeDrawSky();
  }
};

// Order of the queries does not matter, bit for bit; conic and integrated legs alike.
void ExpectOrderFree(const LegRecord& leg) {
  std::vector<double> jds;
  for (int k = -6; k < 30; ++k) jds.push_back(kStart + 13.37 * k + 0.001 * k * k);
  jds.push_back(kStart + 400.5);
  auto run = [&](const std::vector<double>& order) {
    DrawSkyStartIntegration(&leg);
    std::vector<std::pair<double, Record>> out;
    for (double jd : order) {
      DrawSkySetJD(1, jd);
      out.push_back({jd, Special()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
  };
  const auto sorted = run(jds);
  std::vector<double> shuffled = jds;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  const auto mixed = run(shuffled);
  ASSERT_EQ(sorted.size(), mixed.size());
  for (size_t k = 0; k < sorted.size(); ++k) {
    const unsigned char* a = sorted[k].second.bytes;
    const unsigned char* b = mixed[k].second.bytes;
    EXPECT_NE(Len(At(a, 0)), 0.0);
    EXPECT_EQ(0, std::memcmp(a, b, 48)) << "heliocentric state at " << sorted[k].first;
    EXPECT_EQ(0, std::memcmp(a + 332, b + 332, 48)) << "relative state at " << sorted[k].first;
  }
}

TEST_F(Spacecraft, ConicStateDoesNotDependOnTheOrderOfTheQueries) {
  ExpectOrderFree(Leg(3, 4.9e-5, 0.1, 0.5, 0.2, 0.3, 0.0, kStart + 0.37));
}

TEST_F(Spacecraft, IntegratedStateDoesNotDependOnTheOrderOfTheQueries) {
  LegRecord leg = SunLeg();
  leg.motionMode = 7;
  for (int k : {2, 4, 9}) leg.flags268[k] = 1;
  ExpectOrderFree(leg);
}

// The conic agrees with the ephemeris library's kepler for an ellipse, a hyperbola and a parabola,
// with n from the centre's GM and q the semi-major axis below e = 1.
TEST_F(Spacecraft, ConicFollowsKeplerWithTheCentresGM) {
  struct Case {
    int centre;
    double q, e;
  } cases[] = {{3, 5e-5, 0.3}, {5, 0.002, 1.8}, {0, 1.1, 1.0}, {0, 2.5, 0.0}, {14, 3e-6, 0.01}, {0, 3.0, 0.97}};
  for (const Case& c : cases) {
    const LegRecord leg = Leg(c.centre, c.q, c.e, 0.4, 1.1, -0.7, 0.2, kStart + 3.6);
    const int body = c.centre == 0 ? 10 : c.centre - 1;
    const double GM = GetPlanetGravity(body);
    ElementBlock el{leg.q, leg.e, leg.i, leg.node, leg.peri, 0.0, leg.meanAnomaly, leg.epochDay, leg.epochFraction};
    for (double dt : {-50.0, -0.3, 0.0, 0.7, 12.5, 300.0}) {
      const double jd = kStart + dt;
      const int32_t day = static_cast<int32_t>(std::floor(jd));
      double p[3], v[3];
      ASSERT_TRUE(kepler(2, GM, day, jd - day, el, p, v));
      sky::Vec3 rp, rv;
      ASSERT_TRUE(sky::LegConicAt(leg, jd, rp, rv));
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(rp[k], p[k], 1e-12 * Len({p[0], p[1], p[2]})) << c.centre << " " << dt;
        EXPECT_NEAR(rv[k], v[k], 1e-12 * Len({v[0], v[1], v[2]})) << c.centre << " " << dt;
      }
    }
  }
}

// Centre 11 is the Sun as 0 is; a satellite centre adds the satellite's heliocentric state; a motion
// mode the engine does not know moves as a conic.
TEST_F(Spacecraft, CentresAndUnknownModes) {
  auto helioAt = [](const LegRecord& leg, double jd, sky::CraftState& s) {
    DrawSkyStartIntegration(&leg);
    ASSERT_TRUE(sky::CraftAt(jd, s));
  };
  const double jd = kStart + 7.3;
  sky::CraftState a, b;
  LegRecord leg = SunLeg();
  helioAt(leg, jd, a);
  leg.centre = 11;
  helioAt(leg, jd, b);
  EXPECT_EQ(0, std::memcmp(&a.pos, &b.pos, sizeof a.pos));
  EXPECT_EQ(0, std::memcmp(&a.relVel, &b.relVel, sizeof a.relVel));
  EXPECT_EQ(b.centreBody, 10);
  leg.motionMode = 3;
  helioAt(leg, jd, b);
  EXPECT_EQ(0, std::memcmp(&a.pos, &b.pos, sizeof a.pos));
  for (int centre : {10, 14}) {  // the Moon, Io
    leg = Leg(centre, 2e-5, 0.1, 0.2, 0.3, 0.4, 0.5, kStart);
    helioAt(leg, jd, a);
    V3 sp, sv;
    PlanetEcliptic(centre, jd, sp, sv);
    EXPECT_LT(Len(Sub3(Sub3(a.pos, a.relPos), sp)), 1e-15) << centre;
    EXPECT_NEAR(Len(a.relPos), 2e-5, 0.11 * 2e-5) << centre;
  }
}

// An escape hyperbola from a parking orbit, designed as the mission model does: at the edge of the
// Earth's sphere of influence the spacecraft has the distance of the sphere and the speed vis-viva
// gives, and its heliocentric state is the Earth's plus its own.
TEST_F(Spacecraft, EscapeHyperbolaReachesTheSphereOfInfluence) {
  const double GM = GetPlanetGravity(2), GMs = GetPlanetGravity(10);
  const double rp = (GetPlanetRadius(2) + 320) / kAU, vinf = 3.2 / kKmPerSecPerAUPerDay;
  const double aEarth = std::cbrt(GMs * std::pow(GetPlanetPeriod(2) / (2 * kPi), 2));
  const double rs = aEarth * std::cbrt(GM / GMs);
  const double a = GM / (vinf * vinf), e = 1 + rp / a, n = std::sqrt(GM / (a * a * a));
  const double H = std::acosh((rs / a + 1) / e), t = (e * std::sinh(H) - H) / n;
  LegRecord leg = Leg(3, rp, e, 0.3, 0.5, 1.5, 0.0, kStart);
  leg.openOrbit = 1;
  leg.endJD = kStart + t;
  DrawSkyStartIntegration(&leg);
  DrawSkySetJD(1, kStart + t);
  const Record r = Special();
  const V3 rel = At(r.bytes, 332), relv = At(r.bytes, 356);
  EXPECT_NEAR(Len(rel) / rs, 1.0, 1e-8);
  EXPECT_NEAR(Len(relv) / std::sqrt(vinf * vinf + 2 * GM / rs), 1.0, 1e-8);
  EXPECT_GT(Dot3(rel, relv), 0.0);  // outbound
  V3 ep, ev;
  PlanetEcliptic(3, DrawSkyGetJD(1), ep, ev);
  const V3 helio = At(r.bytes, 0), heliov = At(r.bytes, 24);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(helio[k], ep[k] + rel[k], 1e-15);
    EXPECT_NEAR(heliov[k], ev[k] + relv[k], 1e-16);
  }
  // At periapsis: the parking radius and the hyperbola's speed there.
  DrawSkySetJD(1, kStart);
  const Record p = Special();
  EXPECT_NEAR(Len(At(p.bytes, 332)) / rp, 1.0, 1e-12);
  EXPECT_NEAR(Len(At(p.bytes, 356)) / std::sqrt(vinf * vinf + 2 * GM / rp), 1.0, 1e-12);
}

TEST_F(Spacecraft, SpecialRecordHasItsFieldsAtTheirOffsetsForItsIndexOnly) {
  LegRecord leg = Leg(4, 3e-5, 0.05, 0.2, 0.1, 0.0, 1.0, kStart);  // Mars
  leg.specialObject = 3;
  EXPECT_TRUE(AllZero(Special(2))) << "nothing before an integration runs";
  EXPECT_EQ(0, GetSpecialObjectData(2, Special(2).bytes));
  DrawSkyStartIntegration(&leg);
  DrawSkySetJD(1, kStart + 2.25);
  for (int16_t other : {0, 1, 3, -1}) {
    Record r;
    std::memset(r.bytes, 0xAB, sizeof r.bytes);
    EXPECT_EQ(0, GetSpecialObjectData(other, r.bytes));
    EXPECT_TRUE(AllZero(r)) << other;
  }
  Record r;
  ASSERT_NE(0, GetSpecialObjectData(2, r.bytes));
  const V3 pos = At(r.bytes, 0), vel = At(r.bytes, 24), rel = At(r.bytes, 332), relv = At(r.bytes, 356);
  // Ecliptic J2000 throughout: heliocentric minus relative is Mars from the ephemeris.
  V3 mp, mv;
  PlanetEcliptic(4, kStart + 2.25, mp, mv);
  EXPECT_LT(Len(Sub3(Sub3(pos, rel), mp)), 1e-15);
  EXPECT_LT(Len(Sub3(Sub3(vel, relv), mv)), 1e-17);
  EXPECT_NEAR(Len(rel), 3e-5, 0.06 * 3e-5);
  // 48, 64, 72, 80 as for the bodies: distance from the observer, a point, the direction angles.
  double obs[3];
  DrawSkyGetRObs(obs);
  const V3 d = Sub3(pos, {obs[0], obs[1], obs[2]});
  double dist, diam, ra, dec;
  std::memcpy(&dist, r.bytes + 48, 8);
  std::memcpy(&diam, r.bytes + 64, 8);
  std::memcpy(&ra, r.bytes + 72, 8);
  std::memcpy(&dec, r.bytes + 80, 8);
  EXPECT_NEAR(dist, Len(d), 1e-14);
  EXPECT_EQ(diam, 0.0);
  double M[9], u[3];
  DrawSkyGetEqEcMtr(M);
  sfp(1.0, ra, dec, u);
  const V3 deq{M[0] * d[0] + M[1] * d[1] + M[2] * d[2], M[3] * d[0] + M[4] * d[1] + M[5] * d[2],
               M[6] * d[0] + M[7] * d[1] + M[8] * d[2]};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(u[k], deq[k] / Len(d), 1e-12);
  // Same frame as the bodies' records: the Sun's direction angles from the same observer.
  const auto* coords = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  double su[3];
  sfp(1.0, coords[10].ra, coords[10].dec, su);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(su[k],
                -M[k * 3] * obs[0] / Len({obs[0], obs[1], obs[2]}) -
                    M[k * 3 + 1] * obs[1] / Len({obs[0], obs[1], obs[2]}) -
                    M[k * 3 + 2] * obs[2] / Len({obs[0], obs[1], obs[2]}),
                1e-12);
  // Motion mode 7: 332/356 hold the heliocentric state.
  leg.motionMode = 7;
  leg.centre = 0;
  leg.q = 1.4;
  DrawSkyStartIntegration(&leg);
  const Record h = Special(2);
  EXPECT_EQ(0, std::memcmp(h.bytes, h.bytes + 332, 48));
  DrawSkyStopIntegration();
  EXPECT_TRUE(AllZero(Special(2)));
}

TEST_F(Spacecraft, ObserverIsTheSpacecraftWithItsAxes) {
  const LegRecord leg = Leg(3, 4.6e-5, 0.02, 0.6, 0.3, 0.9, 2.0, kStart);
  DrawSkyStartIntegration(&leg);
  DrawSkySetCenterType(4);
  DrawSkySetJD(1, kStart + 0.4);
  const Record r = Special();
  double obs[3];
  DrawSkyGetRObs(obs);
  const V3 pos = At(r.bytes, 0);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(obs[k], pos[k], 1e-15);
  double dist;
  std::memcpy(&dist, r.bytes + 48, 8);
  EXPECT_LT(dist, 1e-15);
  V3 ep, ev;
  PlanetEcliptic(3, kStart + 0.4, ep, ev);
  EXPECT_GT(Len(Sub3(pos, ep)) * kAU, 6000.0) << "not the Earth's centre";

  double M[9];
  DrawSkyGetRNBMatrix(M);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(M[i * 3] * M[j * 3] + M[i * 3 + 1] * M[j * 3 + 1] + M[i * 3 + 2] * M[j * 3 + 2], i == j ? 1.0 : 0.0,
                  1e-14);
  const V3 fwd{M[0], M[1], M[2]}, left{M[3], M[4], M[5]}, up{M[6], M[7], M[8]};
  const V3 rel = At(r.bytes, 332), relv = At(r.bytes, 356);
  EXPECT_NEAR(Dot3(fwd, relv) / Len(relv), 1.0, 1e-14);
  // Up: away from the centre, in the plane of position and velocity; left completes a right-handed set.
  EXPECT_GT(Dot3(up, rel), 0.0);
  const V3 h{rel[1] * relv[2] - rel[2] * relv[1], rel[2] * relv[0] - rel[0] * relv[2],
             rel[0] * relv[1] - rel[1] * relv[0]};
  EXPECT_NEAR(Dot3(up, h), 0.0, 1e-14 * Len(h));
  EXPECT_NEAR(Dot3(left, h) / Len(h), 1.0, 1e-14);

  // The view direction in those axes, free and locked on the Sun.
  auto viewInAxes = [&](double& A, double& hgt) {
    double ra = DrawSkyGetRA(), dec = DrawSkyGetDec(), u[3], E[9];
    sfp(1.0, ra, dec, u);
    DrawSkyGetEqEcMtr(E);
    const V3 ue{E[0] * u[0] + E[3] * u[1] + E[6] * u[2], E[1] * u[0] + E[4] * u[1] + E[7] * u[2],
                E[2] * u[0] + E[5] * u[1] + E[8] * u[2]};
    A = std::atan2(Dot3(ue, left), Dot3(ue, fwd));
    hgt = std::asin(Dot3(ue, up));
  };
  DrawSkySetAzm(0.7);
  DrawSkySetAlt(-0.2);
  double A, hgt;
  viewInAxes(A, hgt);
  EXPECT_NEAR(DrawSkyGetAzm(), 0.7, 1e-12);
  EXPECT_NEAR(DrawSkyGetAlt(), -0.2, 1e-12);
  EXPECT_NEAR(A, 0.7, 1e-9);
  EXPECT_NEAR(hgt, -0.2, 1e-9);
  DrawSkySetObjectTypeCenteredTo(0);
  DrawSkySetObjectCenteredTo(10);
  DrawSkySetLockState(1);
  viewInAxes(A, hgt);
  EXPECT_NEAR(DrawSkyGetAzm(), A, 1e-9);
  EXPECT_NEAR(DrawSkyGetAlt(), hgt, 1e-9);
  const V3 sun{-pos[0], -pos[1], -pos[2]};
  EXPECT_NEAR(std::cos(hgt) * std::cos(A), Dot3(sun, fwd) / Len(sun), 1e-9);
}

TEST_F(Spacecraft, StopKeepsTheLastPosition) {
  const LegRecord leg = SunLeg();
  DrawSkyStartIntegration(&leg);
  DrawSkySetCenterType(4);
  DrawSkySetJD(1, kStart + 5);
  const V3 last = At(Special().bytes, 0);
  DrawSkyStopIntegration();
  EXPECT_TRUE(AllZero(Special()));
  DrawSkySetJD(1, kStart + 40);
  double obs[3];
  DrawSkyGetRObs(obs);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(obs[k], last[k], 1e-15);
  DrawSkyStartIntegration(&leg);
  DrawSkyGetRObs(obs);
  EXPECT_GT(Len(Sub3({obs[0], obs[1], obs[2]}, last)), 0.1) << "the running leg again";
}

// Without perturbing bodies the integration is the two-body conic about the Sun.
TEST_F(Spacecraft, IntegrationWithoutFlagsStaysOnTheConic) {
  for (double e : {0.2, 0.9}) {
    LegRecord leg = Leg(0, 1.3, e, 0.1, 1.0, 2.0, 0.5, kStart - 10.25);
    leg.motionMode = 7;
    DrawSkyStartIntegration(&leg);
    for (double dt = -60; dt <= 366; dt += 7.3) {
      const double jd = kStart + dt;
      sky::CraftState s;
      ASSERT_TRUE(sky::CraftAt(jd, s));
      sky::Vec3 p, v;
      ASSERT_TRUE(sky::LegConicAt(leg, jd, p, v));
      EXPECT_LT(Len(Sub3(s.pos, p)) / Len(p), 1e-10) << e << " " << dt;
      EXPECT_LT(Len(Sub3(s.vel, v)) / Len(v), 1e-10) << e << " " << dt;
    }
  }
}

// Far beyond the chain of checkpoints the spacecraft goes on along the osculating conic about the Sun.
TEST_F(Spacecraft, IntegrationGoesOnPastItsChain) {
  LegRecord leg = SunLeg();
  leg.motionMode = 7;
  DrawSkyStartIntegration(&leg);
  for (double dt : {-80 * 365.25, 60 * 365.25 + 0.3}) {
    sky::CraftState s;
    ASSERT_TRUE(sky::CraftAt(kStart + dt, s));
    sky::Vec3 p, v;
    ASSERT_TRUE(sky::LegConicAt(leg, kStart + dt, p, v));
    EXPECT_LT(Len(Sub3(s.pos, p)) / Len(p), 1e-8) << dt;
  }
}

// A mass-less spacecraft on the Earth's own state, pulled by the Sun, the Moon and the other
// planets, follows the Earth of the ephemeris.
TEST_F(Spacecraft, IntegrationFollowsTheEarthUnderThePlanets) {
  V3 ep, ev;
  PlanetEcliptic(3, kStart, ep, ev);
  LegRecord leg = FromState(GetPlanetGravity(10), ep, ev, kStart);
  for (int k = 0; k < 10; ++k) leg.flags268[k] = k != 2;
  DrawSkyStartIntegration(&leg);
  double worst = 0;
  for (double dt = 1; dt <= 30; dt += 1) {
    sky::CraftState s;
    ASSERT_TRUE(sky::CraftAt(kStart + dt, s));
    PlanetEcliptic(3, kStart + dt, ep, ev);
    worst = std::max(worst, Len(Sub3(s.pos, ep)) * kAU);
  }
  EXPECT_LT(worst, 1000.0);
}

// A pass of a few thousand kilometres: the steps resolve it, and the integrated path about the
// planet keeps to the planet's conic while the Sun's tide is still small.
TEST_F(Spacecraft, IntegrationResolvesAClosePass) {
  const double GM = GetPlanetGravity(2), rp = 7000 / kAU, vinf = 4 / kKmPerSecPerAUPerDay;
  LegRecord leg = Leg(3, rp, 1 + rp * vinf * vinf / GM, 0.4, 0.2, 0.1, 0.0, kStart + 0.05);
  leg.motionMode = 7;
  leg.flags268[2] = leg.flags268[9] = 1;  // the Moon too: it pulls the Earth by a kilometre in hours
  DrawSkyStartIntegration(&leg);
  for (double dt : {0.0, 0.03, 0.05, 0.07, 0.12}) {
    sky::CraftState s;
    ASSERT_TRUE(sky::CraftAt(kStart + dt, s));
    sky::Vec3 p, v;
    ASSERT_TRUE(sky::LegConicAt(leg, kStart + dt, p, v));
    EXPECT_LT(Len(Sub3(Sub3(s.pos, s.centrePos), p)) * kAU, 1.0) << dt;
  }
}

uint32_t g_now = 0;
uint32_t Now() { return g_now; }

TEST_F(Spacecraft, TrackingExtrapolatesTheJDBetweenTicks) {
  const SkyRect rect{0, 0, 60, 30};
  DrawSkySetTickProc(&Now);
  DrawSkyStartTimeTracking(1);
  g_now = 10000;
  DrawSkySetJD(1, kStart);
  g_now = 11000;
  DrawSkySetJD(1, kStart + 0.5);
  g_now = 11400;
  DrawSkySetAzm(0.1);
  DrawSky(nullptr, nullptr, &rect);
  EXPECT_NEAR(DrawSkyGetDrawnJD(), kStart + 0.7, 1e-9);
  EXPECT_EQ(DrawSkyGetJD(1), kStart + 0.5);
  g_now = 12200;  // one interval at most
  DrawSky(nullptr, nullptr, &rect);
  EXPECT_NEAR(DrawSkyGetDrawnJD(), kStart + 1.0, 1e-9);
  g_now = 13000;  // the ticks have stopped: the set JD
  DrawSky(nullptr, nullptr, &rect);
  EXPECT_EQ(DrawSkyGetDrawnJD(), kStart + 0.5);
  DrawSkySetJD(1, kStart + 0.75);  // the next tick overrides
  DrawSky(nullptr, nullptr, &rect);
  EXPECT_EQ(DrawSkyGetDrawnJD(), kStart + 0.75);
  g_now = 13500;
  DrawSkyStopTimeTracking();
  DrawSky(nullptr, nullptr, &rect);
  EXPECT_EQ(DrawSkyGetDrawnJD(), kStart + 0.75);
  DrawSkySetTickProc(nullptr);
  DrawSkyStartTimeTracking(1);
  DrawSkySetJD(1, kStart + 1);
  DrawSkySetJD(1, kStart + 2);
  DrawSky(nullptr, nullptr, &rect);
  EXPECT_EQ(DrawSkyGetDrawnJD(), kStart + 2) << "no tick source, no extrapolation";
}

TEST_F(Spacecraft, SetJDClampsToTheEphemerisRange) {
  DrawSkySetJD(1, 1e9);
  EXPECT_EQ(DrawSkyGetJD(1), 2816788.5);
  DrawSkySetJD(1, -5);
  EXPECT_EQ(DrawSkyGetJD(1), 2086308.5);
}

}  // namespace
