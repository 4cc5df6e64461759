// Sky engine, the views of the spacecraft: the edge view's limb at the view centre, the close-orbit
// disc, and the leg's orbit against a conic sampled here with the ephemeris library's kepler and
// projected with the engine's public matrices.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SkyPresets.h"
#include "planets/planets.h"
#include "sky/datafiles.h"
#include "sky/sky.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kAU = 149597870.66;
std::filesystem::path g_media;

int Open(const char* name, int) {
  std::string p = g_media.string();
  for (const char* s = name; *s; ++s) p += *s == ':' ? '/' : *s;
  return ::open(p.c_str(), O_RDONLY);
}

// One bright star at ecliptic longitude 180 degrees on the ecliptic: RA 180, Dec 0.
std::filesystem::path MakeMedia() {
  auto dir = std::filesystem::temp_directory_path() / ("sky_craft_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "SKY");
  sky::Star s{};
  s.ra = kPi;
  s.dec = 0;
  s.mag = -1.0f;
  s.bv = 0.5f;
  std::snprintf(s.name, sizeof s.name, "%s", "Probe");
  auto bytes = sky::EncodeStars({s});
  std::ofstream(dir / "SKY" / "STARS.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return dir;
}

struct Picture {
  int32_t w = 0, h = 0;
  std::vector<uint16_t> px;  // top-down
  uint16_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  // 0..1 per channel from 5-6-5.
  double R(int x, int y) const { return ((At(x, y) >> 11) & 31) / 31.0; }
  double G(int x, int y) const { return ((At(x, y) >> 5) & 63) / 63.0; }
  double B(int x, int y) const { return (At(x, y) & 31) / 31.0; }
  double Light(int x, int y) const { return std::max({R(x, y), G(x, y), B(x, y)}); }
};

void Present(void* t, const SkyRasterData* r, int32_t, int32_t, int32_t, int32_t) {
  auto* p = static_cast<Picture*>(t);
  p->w = r->width;
  p->h = r->height;
  p->px.assign(static_cast<size_t>(r->width) * r->height, 0);
  const auto* src = reinterpret_cast<const uint16_t*>(r->pixels);
  for (int32_t j = 0; j < r->height; ++j)
    for (int32_t i = 0; i < r->width; ++i)
      p->px[static_cast<size_t>(j) * r->width + i] = src[static_cast<size_t>(r->height - 1 - j) * r->stride + i];
}

LegRecord Leg(int16_t centre, double aOrQ, double e, double i, double node, double peri, double epochJD) {
  LegRecord leg{};
  leg.motionMode = 6;
  leg.specialObject = 1;
  leg.centre = centre;
  leg.openOrbit = e >= 1 ? 1 : 0;
  leg.frameJD = 2451545.0;
  leg.startJD = epochJD - 30;
  leg.endJD = epochJD + 30;
  leg.q = aOrQ;
  leg.e = e;
  leg.i = i;
  leg.node = node;
  leg.peri = peri;
  leg.meanAnomaly = 0;
  leg.epochDay = static_cast<int32_t>(std::floor(epochJD));
  leg.epochFraction = epochJD - std::floor(epochJD);
  return leg;
}

// The planner's sphere of influence: a (GM / GM_sun)^(1/3), a from the period.
double SphereOfInfluence(int body) {
  const double gms = GetPlanetGravity(10), P = GetPlanetPeriod(body) / (2 * kPi);
  return std::cbrt(gms * P * P) * std::cbrt(GetPlanetGravity(body) / gms);
}

class CraftView : public ::testing::Test {
 protected:
  void SetUp() override {
    g_media = MakeMedia();
    SetCheckOnHDOpenDrawProc(Open);
    SkyRect r{0, 0, 640, 480};
    ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
    DrawSkySetJD(1, kJD);
  }
  void TearDown() override {
    DisposeDrawSky();
    std::filesystem::remove_all(g_media);
  }
  const Picture& Draw(int w, int h) {
    SkyRect r{0, 0, w, h};
    DrawSky(nullptr, &target_, &r);
    return pic_;
  }
  static constexpr double kJD = 2460000.5;
  Picture pic_;
  SkyTarget target_{&pic_, Present};
};

// ---- edge view ----

// The spacecraft's view with the Earth ahead in edge view; the leg's state comes from the engine.
void PilotOnLeg(const LegRecord& leg, double jd, bool closeOrbit, double zoom) {
  engine::ApplySkyPreset(engine::SkyPreset::kPilot);
  DrawSkySetShowStars(0);
  DrawSkySetShowAsteroids(0);
  DrawSkySetShowComets(0);
  DrawSkySetAtmosphere(0);  // the halo would light the sky just above the limb
  DrawSkySetPPhase(0);      // lit all over, wherever the Sun is
  DrawSkyStartIntegration(&leg);
  DrawSkySetJD(1, jd);
  DrawSkySetCenterObject(0);
  DrawSkySetCenterType(4);
  DrawSkySetObjectCenteredTo(-1);
  DrawSkySetCloseOrbitPlanetNumber(leg.centre);
  DrawSkySetEdgeView(1);
  DrawSkySetZoomFactor(zoom);
  DrawSkyShowCloseOrbitView(closeOrbit ? 1 : 0);
}

// Rows just above the centre are sky, rows just below are the body, down the middle column.
void ExpectLimbAtCentre(const Picture& p, const char* what) {
  const int x = p.w / 2, cy = p.h / 2;
  for (int d = 2; d <= 6; ++d) {
    EXPECT_LT(p.Light(x, cy - d), 0.08) << what << ": row " << cy - d << " should be sky";
    EXPECT_GT(p.Light(x, cy + d), 0.2) << what << ": row " << cy + d << " should be the body";
  }
}

// Far out the Earth is a few pixels wide: zoom until it is some 40 pixels in radius.
double ZoomFor(double distanceKm) {
  return std::max(1.0, 40 / (300 * std::tan(std::asin(GetPlanetRadius(2) / distanceKm))));
}

TEST_F(CraftView, EdgeViewPutsTheEarthsLimbAtTheCentreAtEveryHeight) {
  const double R = GetPlanetRadius(2);
  // Circular legs from a parking orbit out to beyond the Moon.
  for (double height : {320.0, 2000.0, 36000.0, 400000.0}) {
    for (bool closeOrbit : {false, true}) {
      const LegRecord leg = Leg(3, (R + height) / kAU, 0.0, 28 * kDeg, 40 * kDeg, 0.0, kJD);
      PilotOnLeg(leg, kJD + 0.01, closeOrbit, ZoomFor(R + height));
      char what[80];
      std::snprintf(what, sizeof what, "%.0f km%s", height, closeOrbit ? ", close orbit" : "");
      ExpectLimbAtCentre(Draw(600, 300), what);
    }
  }
  // An escape hyperbola from a parking orbit, near the start and half-way to the sphere of
  // influence, where the Earth lies behind the craft.
  const double soi = SphereOfInfluence(2);
  const LegRecord out = Leg(3, (R + 320) / kAU, 1.4, 10 * kDeg, 0.0, 0.0, kJD);
  ElementBlock el{out.q, out.e, out.i, out.node, out.peri, 0, 0, out.epochDay, out.epochFraction};
  for (double r : {R + 1000, R + 20000, 0.5 * soi * kAU}) {
    double lo = kJD, hi = kJD + 20;
    for (int k = 0; k < 60; ++k) {  // the time at that distance, outbound
      const double mid = 0.5 * (lo + hi);
      double p[3];
      kepler(0, GetPlanetGravity(2), static_cast<int32_t>(std::floor(mid)), mid - std::floor(mid), el, p, nullptr);
      (std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) * kAU < r ? lo : hi) = mid;
    }
    for (bool closeOrbit : {false, true}) {
      PilotOnLeg(out, lo, closeOrbit, ZoomFor(r));
      char what[80];
      std::snprintf(what, sizeof what, "departure at %.0f km%s", r, closeOrbit ? ", close orbit" : "");
      ExpectLimbAtCentre(Draw(600, 300), what);
    }
  }
}

// ---- close-orbit view ----

TEST_F(CraftView, CloseOrbitDiscHidesTheStarBehindIt) {
  engine::SkyBodyParams body;
  body.body = 2;
  body.mode = 7;
  engine::ApplySkyPreset(engine::SkyPreset::kBody, body);
  // From ecliptic longitude 0 the Earth lies in front of the star at longitude 180.
  DrawSkySetLongitude(0);
  DrawSkySetLatitude(0);
  DrawSkySetOffset(GetPlanetRadius(2) * 20);
  for (int16_t b = 0; b < 46; ++b) DrawSkySetImage(b, 0);  // nothing but the close-orbit disc
  DrawSkySetCloseOrbitPlanetNumber(3);

  const SkyPlanetCoords* pc = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  ASSERT_LT(std::fabs(std::remainder(pc[2].ra - kPi, 2 * kPi)), 2 * kDeg);
  ASSERT_LT(std::fabs(pc[2].dec), 2 * kDeg);
  DrawSkyShowCloseOrbitView(0);
  const Picture open = Draw(400, 300);
  // The star is where the engine projects its direction.
  double V[9];
  DrawSkyGetPlanetMtr(V);
  const double dir[3] = {-1, 0, 0};
  const double X = V[0] * dir[0] + V[1] * dir[1] + V[2] * dir[2], Y = V[3] * dir[0] + V[4] * dir[1] + V[5] * dir[2];
  const double S = DrawSkyGetLongR();
  const int sx = static_cast<int>(std::lround(200 - S * X)), sy = static_cast<int>(std::lround(150 - S * Y));
  ASSERT_TRUE(sx > 0 && sy > 0 && sx < 400 && sy < 300);
  EXPECT_GT(open.Light(sx, sy), 0.5) << "the star shows without the disc";

  DrawSkyShowCloseOrbitView(1);
  const Picture hidden = Draw(400, 300);
  // The disc's plain colour, the same at the star's place as a few pixels away.
  const int dx = 6;
  EXPECT_NEAR(hidden.R(sx, sy), hidden.R(sx + dx, sy), 1.5 / 31);
  EXPECT_NEAR(hidden.G(sx, sy), hidden.G(sx + dx, sy), 1.5 / 63);
  EXPECT_NEAR(hidden.B(sx, sy), hidden.B(sx + dx, sy), 1.5 / 31);
  EXPECT_GT(hidden.B(sx, sy), hidden.R(sx, sy)) << "the Earth's blue";
  // The disc has the apparent size the engine reports.
  SkyCloseOrbitParams params{};
  DrawSkyGetCloseOrbitParams(&params);
  EXPECT_EQ(params.planet, 3);
  const int rpx = params.radius;
  ASSERT_GT(rpx, 10);
  EXPECT_GT(hidden.Light(sx, sy - rpx + 3), 0.15);
  EXPECT_LT(hidden.Light(sx, sy - rpx - 8), 0.05) << "above the disc and its halo";
}

TEST_F(CraftView, ShowCloseOrbitViewRaisesTheUpdateStatusEvenUnchanged) {
  Draw(100, 50);
  EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
  DrawSkyShowCloseOrbitView(0);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
  Draw(100, 50);
  DrawSkyShowCloseOrbitView(1);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
  Draw(100, 50);
  DrawSkyShowCloseOrbitView(1);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
}

// ---- the leg's orbit ----

struct Pt {
  double x, y;
};

// Screen position of an ecliptic heliocentric point by the engine's public matrices (projection 1).
bool ProjectPublic(const double ecl[3], int w, int h, Pt& out) {
  double obs[3], Q[9], V[9];
  DrawSkyGetRObs(obs);
  DrawSkyGetEqEcMtr(Q);
  DrawSkyGetPlanetMtr(V);
  const double S = DrawSkyGetLongR();
  const double rel[3] = {ecl[0] - obs[0], ecl[1] - obs[1], ecl[2] - obs[2]};
  double eq[3], v[3];
  mprod(Q, rel, eq, 3, 3, 1);
  mprod(V, eq, v, 3, 3, 1);
  if (!(v[2] > 0)) return false;
  const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  out = {w / 2 - S * v[0] / n, h / 2 - S * v[1] / n};
  return true;
}

double SegmentDistance(const Pt& p, const Pt& a, const Pt& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The conic sampled densely from the leg's elements with kepler, out to rmax for open orbits (the
// ends found by bisection in time), projected to the screen.
std::vector<Pt> IndependentConic(const LegRecord& leg, double rmax, int w, int h, Pt* ends) {
  const int body = leg.centre - 1;
  const double gm = GetPlanetGravity(body);
  const auto* pc = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  const double* centre = pc[body].pos;
  ElementBlock el{leg.q, leg.e, leg.i, leg.node, leg.peri, 0, leg.meanAnomaly, leg.epochDay, leg.epochFraction};
  const double epoch = leg.epochDay + leg.epochFraction;
  auto at = [&](double jd, double r[3]) {
    const int32_t d = static_cast<int32_t>(std::floor(jd));
    kepler(0, gm, d, jd - d, el, r, nullptr);
  };
  auto radius = [&](double jd) {
    double r[3];
    at(jd, r);
    return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  };
  double t0, t1;
  if (leg.e < 1) {
    const double period = 2 * kPi * std::sqrt(leg.q * leg.q * leg.q / gm);
    t0 = epoch;
    t1 = epoch + period;
  } else {
    auto edge = [&](double sign) {
      double lo = 0, hi = 1e-3;
      while (radius(epoch + sign * hi) < rmax) hi *= 2;
      for (int k = 0; k < 80; ++k) {
        const double mid = 0.5 * (lo + hi);
        (radius(epoch + sign * mid) < rmax ? lo : hi) = mid;
      }
      return epoch + sign * lo;
    };
    t0 = edge(-1);
    t1 = edge(+1);
  }
  std::vector<Pt> pts;
  const int n = 200000;
  for (int i = 0; i <= n; ++i) {
    // Denser near periapsis, where the conic turns fastest.
    const double u = -1 + 2.0 * i / n, s = leg.e < 1 ? u : u * u * u;
    const double jd =
        leg.e < 1 ? t0 + (t1 - t0) * 0.5 * (u + 1) : (s < 0 ? epoch - s * (t0 - epoch) : epoch + s * (t1 - epoch));
    double r[3];
    at(jd, r);
    const double hel[3] = {centre[0] + r[0], centre[1] + r[1], centre[2] + r[2]};
    Pt p;
    if (ProjectPublic(hel, w, h, p)) pts.push_back(p);
  }
  if (ends && !pts.empty()) {
    ends[0] = pts.front();
    ends[1] = pts.back();
  }
  return pts;
}

// Every clearly lit pixel lies within a pixel of the independent curve, and every point of the curve
// on the raster has a lit pixel within a pixel.
void ExpectCurveAgrees(const Picture& p, const std::vector<Pt>& curve, bool open, const char* what) {
  double peak = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) peak = std::max(peak, p.G(x, y));
  ASSERT_GT(peak, 0.3) << what << ": nothing drawn";
  const double lit = 0.5 * peak;
  // Pixels against the curve, through a coarse grid of the curve's segments.
  const int cell = 8, gw = p.w / cell + 1, gh = p.h / cell + 1;
  std::vector<std::vector<size_t>> grid(static_cast<size_t>(gw * gh));
  for (size_t i = 1; i < curve.size(); ++i) {
    const Pt &a = curve[i - 1], &b = curve[i];
    const int x0 = static_cast<int>(std::floor((std::min(a.x, b.x) - 2) / cell)),
              x1 = static_cast<int>(std::floor((std::max(a.x, b.x) + 2) / cell));
    const int y0 = static_cast<int>(std::floor((std::min(a.y, b.y) - 2) / cell)),
              y1 = static_cast<int>(std::floor((std::max(a.y, b.y) + 2) / cell));
    if (x1 < 0 || y1 < 0 || x0 >= gw || y0 >= gh || x1 - x0 > 200 || y1 - y0 > 200) continue;
    for (int gy = std::max(0, y0); gy <= std::min(gh - 1, y1); ++gy)
      for (int gx = std::max(0, x0); gx <= std::min(gw - 1, x1); ++gx)
        grid[static_cast<size_t>(gy * gw + gx)].push_back(i);
  }
  double worst = 0;
  int count = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (p.G(x, y) < lit) continue;
      ++count;
      double best = 1e9;
      for (size_t i : grid[static_cast<size_t>((y / cell) * gw + x / cell)])
        best = std::min(best, SegmentDistance({double(x), double(y)}, curve[i - 1], curve[i]));
      worst = std::max(worst, best);
    }
  EXPECT_GT(count, 50) << what;
  EXPECT_LE(worst, 1.0) << what << ": a drawn pixel off the conic by " << worst << " px";
  double missed = 0;
  for (const Pt& c : curve) {
    if (c.x < 2 || c.y < 2 || c.x > p.w - 3 || c.y > p.h - 3) continue;
    // An open curve's last pixel is only partly covered; the ends are checked on their own.
    if (open && (std::hypot(c.x - curve.front().x, c.y - curve.front().y) < 1.5 ||
                 std::hypot(c.x - curve.back().x, c.y - curve.back().y) < 1.5))
      continue;
    double best = 1e9;
    for (int y = static_cast<int>(c.y) - 2; y <= static_cast<int>(c.y) + 2; ++y)
      for (int x = static_cast<int>(c.x) - 2; x <= static_cast<int>(c.x) + 2; ++x)
        if (p.G(x, y) >= lit) best = std::min(best, std::hypot(x - c.x, y - c.y));
    missed = std::max(missed, best);
  }
  EXPECT_LE(missed, 1.0) << what << ": the conic passes " << missed << " px from the nearest drawn pixel";
}

// The body view of the Earth from outside (projection 1), nothing but the leg's orbit drawn.
void OrbitView(double offsetKm, double latDeg) {
  engine::SkyBodyParams body;
  body.body = 2;
  body.mode = 7;
  engine::ApplySkyPreset(engine::SkyPreset::kBody, body);
  DrawSkySetOffset(offsetKm);
  DrawSkySetLatitude(latDeg * kDeg);
  DrawSkySetLongitude(-60 * kDeg);
  DrawSkySetShowStars(0);
  for (int16_t b = 0; b < 46; ++b) DrawSkySetImage(b, 0);
  int16_t none[46] = {};
  DrawSkyShowPlanetOrbits(1, none);
  DrawSkyShowUserObjectOrbit(1);
}

TEST_F(CraftView, UserOrbitOfAnEllipseAgreesWithTheConic) {
  const LegRecord leg = Leg(3, 20000 / kAU, 0.5, 35 * kDeg, 70 * kDeg, 110 * kDeg, kJD);
  DrawSkyStartIntegration(&leg);
  OrbitView(200000, 40);
  const Picture& p = Draw(400, 300);
  ExpectCurveAgrees(p, IndependentConic(leg, 0, 400, 300, nullptr), false, "ellipse");
}

TEST_F(CraftView, UserOrbitOfAHyperbolaAgreesWithTheConicAndStopsAtTheSphereOfInfluence) {
  const double soi = SphereOfInfluence(2);
  const LegRecord leg = Leg(3, (GetPlanetRadius(2) + 320) / kAU, 1.3, 20 * kDeg, 200 * kDeg, 30 * kDeg, kJD);
  DrawSkyStartIntegration(&leg);
  OrbitView(6 * soi * kAU, 50);
  const Picture& p = Draw(400, 300);
  Pt ends[2];
  const std::vector<Pt> curve = IndependentConic(leg, soi, 400, 300, ends);
  ExpectCurveAgrees(p, curve, true, "hyperbola");
  // Both arms reach the sphere's edge (the ends of the sampled conic) and go no further: the pixels
  // beyond an end along the arm are dark.
  for (int k = 0; k < 2; ++k) {
    const Pt end = ends[k], before = k == 0 ? curve[curve.size() / 50] : curve[curve.size() - 1 - curve.size() / 50];
    ASSERT_TRUE(end.x > 5 && end.y > 5 && end.x < 395 && end.y < 295) << "the end is on the raster";
    const double dx = end.x - before.x, dy = end.y - before.y, l = std::hypot(dx, dy);
    const int ex = static_cast<int>(std::lround(end.x)), ey = static_cast<int>(std::lround(end.y));
    double near = 0;
    for (int y = ey - 1; y <= ey + 1; ++y)
      for (int x = ex - 1; x <= ex + 1; ++x) near = std::max(near, p.G(x, y));
    EXPECT_GT(near, 0.2) << "arm " << k << " reaches the sphere of influence";
    const int bx = static_cast<int>(std::lround(end.x + 3 * dx / l)),
              by = static_cast<int>(std::lround(end.y + 3 * dy / l));
    EXPECT_LT(p.G(bx, by), 0.05) << "arm " << k << " stops at the sphere of influence";
  }
}

}  // namespace

// A planet that lies behind the Earth in an edge view is hidden by the globe, though the Earth's centre
// projects far below the raster: here Mars is below the limb (the leg and the time put it there).
TEST_F(CraftView, APlanetBehindTheGlobeStaysHidden) {
  const LegRecord leg = Leg(3, 4.464e-5, 0.0, 28.5 * kDeg, 40 * kDeg, 0.0, kJD);
  PilotOnLeg(leg, 2460000.546875, false, 1.0);
  DrawSkySetPPhase(2);
  const Picture p = Draw(600, 300);
  const auto* pc = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  const SkyPlanetCoords& mars = pc[3];
  ASSERT_EQ(mars.onScreen, 2) << "Mars lies inside the picture";
  const int mx = static_cast<int>(std::lround(mars.screenX)), my = static_cast<int>(std::lround(mars.screenY));
  ASSERT_GT(my, p.h / 2 + 4) << "below the limb, behind the Earth";
  // Where Mars would be, the Earth's surface as it is a few pixels either side.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}}) {
    const double around = 0.5 * (p.R(mx + dx - 5, my + dy) + p.R(mx + dx + 5, my + dy));
    EXPECT_NEAR(p.R(mx + dx, my + dy), around, 3.0 / 31) << "no red point at " << mx + dx << "," << my + dy;
  }
}
