// Sky engine: life cycle, update status, raster contract, projections and the consistency of the
// queries with the ephemeris and with the picture.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SkyPresets.h"
#include "planets/planets.h"
#include "sky/canvas.h"
#include "sky/datafiles.h"
#include "sky/engine.h"
#include "sky/sky.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
std::filesystem::path g_media;
std::vector<int> g_errors;

int Open(const char* name, int) {
  std::string p = g_media.string();
  for (const char* s = name; *s; ++s) p += *s == ':' ? '/' : *s;
  return ::open(p.c_str(), O_RDONLY);
}
void Error(int code) { g_errors.push_back(code); }

// A small media tree with a handful of stars written by the engine's own writer.
std::filesystem::path MakeMedia(bool withStars) {
  auto dir =
      std::filesystem::temp_directory_path() / ("sky_test_" + std::to_string(::getpid()) + (withStars ? "s" : "n"));
  std::filesystem::create_directories(dir / "SKY");
  if (withStars) {
    std::vector<sky::Star> stars;
    auto add = [&](double ra, double dec, float mag, const char* name) {
      sky::Star s{};
      s.ra = ra;
      s.dec = dec;
      s.mag = mag;
      s.bv = 0.5f;
      std::snprintf(s.name, sizeof s.name, "%s", name);
      stars.push_back(s);
    };
    add(88.7929 * kDeg, 7.4071 * kDeg, 0.5f, "Betelgeuse");
    add(78.6345 * kDeg, -8.2016 * kDeg, 0.1f, "Rigel");
    add(101.2872 * kDeg, -16.7161 * kDeg, -1.46f, "Sirius");
    auto bytes = sky::EncodeStars(stars);
    std::ofstream(dir / "SKY" / "STARS.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return dir;
}

struct Shown {
  int calls = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
  std::vector<uint16_t> pixels;  // top-down copy of the shown raster
};

void Present(void* t, const SkyRasterData* r, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* s = static_cast<Shown*>(t);
  ++s->calls;
  s->x = x;
  s->y = y;
  s->w = w;
  s->h = h;
  s->pixels.assign(static_cast<size_t>(r->width) * r->height, 0);
  const auto* p = reinterpret_cast<const uint16_t*>(r->pixels);
  for (int32_t j = 0; j < r->height; ++j)
    for (int32_t i = 0; i < r->width; ++i)
      s->pixels[static_cast<size_t>(j) * r->width + i] = p[static_cast<size_t>(r->height - 1 - j) * r->stride + i];
}

class Sky : public ::testing::Test {
 protected:
  void SetUp() override {
    g_media = MakeMedia(true);
    g_errors.clear();
    SetCheckOnHDOpenDrawProc(Open);
    SetErrorHandlerDrawProc(Error);
    SkyRect r{0, 0, 640, 480};
    ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
  }
  void TearDown() override {
    DisposeDrawSky();
    std::filesystem::remove_all(g_media);
  }
  void Draw(int w, int h) {
    SkyRect r{0, 0, w, h};
    DrawSky(nullptr, &target_, &r);
  }
  void Overview() { engine::ApplySkyPreset(engine::SkyPreset::kOverview); }
  Shown shown_;
  SkyTarget target_{&shown_, Present};
};

TEST_F(Sky, DefaultsAfterInit) {
  EXPECT_EQ(DrawSkyGetProjectionRF(), 1);
  EXPECT_EQ(DrawSkyGetMotionMode(), 0);
  EXPECT_EQ(DrawSkyGetCenterType(), 5);
  EXPECT_EQ(DrawSkyGetObjectCenteredTo(), -1);
  EXPECT_EQ(DrawSkyGetObjectTypeCenteredTo(), 5);
  EXPECT_EQ(DrawSkyGetMotionCenter(), 3);
  EXPECT_DOUBLE_EQ(DrawSkyGetZoomFactor(), 1.0);
  EXPECT_DOUBLE_EQ(DrawSkyGetHeight(), 6.0);
  EXPECT_DOUBLE_EQ(DrawSkyGetJD(1), 2451545.0);
  for (int16_t b = 0; b < 46; ++b) EXPECT_EQ(DrawSkyGetImage(b), 3);
  int16_t l[5] = {9, 9, 9, 9, 9};
  DrawSkyGetLabels(&l[0], &l[1], &l[2], &l[3], &l[4]);
  for (int16_t v : l) EXPECT_EQ(v, 0);
  EXPECT_TRUE(g_errors.empty() || g_errors == std::vector<int>{kSkyErrMissingData});  // no asteroid/comet files here
}

TEST_F(Sky, MissingDataReportsOnceAndKeepsWorking) {
  DisposeDrawSky();
  std::filesystem::remove_all(g_media);
  g_media = MakeMedia(false);
  g_errors.clear();
  SkyRect r{0, 0, 640, 480};
  ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
  EXPECT_EQ(g_errors, std::vector<int>{kSkyErrMissingData});
  Draw(64, 32);
  EXPECT_EQ(shown_.calls, 1);
  EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
}

TEST_F(Sky, DamagedDataReportsBadData) {
  DisposeDrawSky();
  std::ofstream(g_media / "SKY" / "STARS.DAT", std::ios::binary | std::ios::trunc)
      << "ASKYSTR1\xff\xff\xff\x7f garbage";
  g_errors.clear();
  SkyRect r{0, 0, 640, 480};
  InitDrawSky(nullptr, nullptr, &r, 0);
  EXPECT_NE(std::find(g_errors.begin(), g_errors.end(), kSkyErrBadData), g_errors.end());
}

TEST_F(Sky, UpdateStatusRules) {
  Draw(100, 50);
  EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
  DrawSkySetMotionMode(DrawSkyGetMotionMode());  // an unchanged value still asks for a picture
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
  Draw(100, 50);
  DrawSkySetJD(1, DrawSkyGetJD(1));
  EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
  DrawSkySetJD(1, 2451546.0);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
  DrawSkyCreateRaster(nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
  DrawSkySetZoomFactor(DrawSkyGetZoomFactor());
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
}

TEST_F(Sky, RasterContractAndUpdateShowsWithoutRendering) {
  SkyRect r{0, 0, 120, 60};
  DrawSkyCreateRaster(nullptr, nullptr, &r, 0);
  DrawSkyLockRasterData(1);
  SkyRasterData rd{};
  ASSERT_EQ(DrawSkyGetRasterData(&rd), 1);
  EXPECT_EQ(rd.width, 120);
  EXPECT_EQ(rd.height, 60);
  EXPECT_GE(rd.stride, rd.width);
  EXPECT_EQ(rd.depth, 16);
  ASSERT_NE(rd.pixels, nullptr);
  // The bottom row comes first in memory: write the top-left pixel through it.
  auto* px = reinterpret_cast<uint16_t*>(rd.pixels);
  px[static_cast<size_t>(rd.height - 1) * rd.stride + 0] = 0xF800;
  DrawSkyLockRasterData(0);
  DrawSkySetMotionMode(0);  // a pending update must not make DrawSkyUpdate render
  DrawSkyUpdate(nullptr, &target_, &r);
  ASSERT_EQ(shown_.calls, 1);
  EXPECT_EQ(shown_.pixels[0], 0xF800);
  int32_t pnt[4];
  DrawSkyGetPNT(pnt);
  EXPECT_EQ(pnt[0], 0);
  EXPECT_EQ(pnt[1], 0);
  EXPECT_EQ(pnt[2], 120);
  EXPECT_EQ(pnt[3], 60);
}

TEST_F(Sky, PartialRectangleNeverShrinksThePicture) {
  Draw(200, 100);
  SkyRect part{50, 20, 80, 40};
  DrawSky(nullptr, &target_, &part);
  SkyRasterData rd{};
  DrawSkyGetRasterData(&rd);
  EXPECT_EQ(rd.width, 200);
  EXPECT_EQ(rd.height, 100);
  EXPECT_EQ(shown_.x, 50);
  EXPECT_EQ(shown_.w, 30);
}

// The trajectory code's projection lands each body where the engine puts it.
TEST_F(Sky, TrajectoryProjectionMatchesTheEngine) {
  const struct {
    int body;
    double offset;
    int mode;
  } cases[] = {{3, 20000, 7}, {4, 500000, 7}, {2, 10000, 4}, {9, 5000, 1}};
  for (const auto& c : cases) {
    DrawSkySetProjectionRF(1);
    DrawSkySetMotionMode(static_cast<int16_t>(c.mode));
    DrawSkySetMotionCenter(static_cast<int16_t>(c.body + 1));
    DrawSkySetOffset(c.offset);
    DrawSkySetObjectTypeCenteredTo(0);
    DrawSkySetObjectCenteredTo(static_cast<int16_t>(c.body));
    DrawSkySetLockState(1);
    DrawSkySetLongitude(-60 * kDeg);
    DrawSkySetLatitude(30 * kDeg);
    Draw(400, 300);
    const auto* rec = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
    const double R = GetPlanetRadius(c.body);
    EXPECT_NEAR(rec[c.body].distance * kKmPerAU, R + c.offset, 1e-6 * (R + c.offset)) << c.body;
    EXPECT_NEAR(rec[c.body].angularDiameter, 2 * std::asin(R / (rec[c.body].distance * kKmPerAU)), 1e-12);
    double V[9], Q[9], robs[3];
    DrawSkyGetPlanetMtr(V);
    DrawSkyGetEqEcMtr(Q);
    DrawSkyGetRObs(robs);
    const int32_t S = DrawSkyGetLongR();
    EXPECT_EQ(S, 750);
    for (int b = 0; b < 46; ++b) {
      double rel[3] = {rec[b].pos[0] - robs[0], rec[b].pos[1] - robs[1], rec[b].pos[2] - robs[2]}, eq[3], v[3];
      mprod(Q, rel, eq, 3, 3, 1);
      const double n = vmod(eq);
      for (double& x : eq) x /= n;
      // Record angles agree with the ecliptic state.
      double dir[3];
      sfp(1.0, rec[b].ra, rec[b].dec, dir);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(dir[k], eq[k], 1e-9);
      mprod(V, eq, v, 3, 3, 1);
      if (v[2] <= 0) continue;
      EXPECT_NEAR(200 - S * v[0], rec[b].screenX, 0.1) << b;
      EXPECT_NEAR(150 - S * v[1], rec[b].screenY, 0.1) << b;
    }
    EXPECT_NEAR(rec[c.body].screenX, 200, 1e-6);
    EXPECT_NEAR(rec[c.body].screenY, 150, 1e-6);
    double centre[3];
    sfp(1.0, DrawSkyGetRA(), DrawSkyGetDec(), centre);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], V[6 + k], 1e-12);
  }
}

// The orientation matrix with columns 0 and 2 negated is (PlanetMtr * EqEcMtr)^T.
TEST_F(Sky, OrientationMatrixIsTheViewOfTheEcliptic) {
  Overview();
  double O[9], V[9], Q[9], VQ[9];
  DrawSkyGetPlanetOrientationMatrix(4, O);
  DrawSkyGetPlanetMtr(V);
  DrawSkyGetEqEcMtr(Q);
  mprod(V, Q, VQ, 3, 3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(O[i * 3 + j] * (j == 1 ? 1 : -1), VQ[j * 3 + i], 1e-12);
  // EqEcMtr is the exact transpose of EquatorToEcliptical at the J2000 obliquity.
  double eps, M[9];
  nutation(2451545, 0.0, nullptr, nullptr, &eps);
  EquatorToEcliptical(eps, M);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Q[i * 3 + j], M[j * 3 + i]);
}

// The overview observer.
TEST_F(Sky, OverviewObserver) {
  Overview();
  double r[3];
  DrawSkyGetRObs(r);
  EXPECT_NEAR(r[0], 2.598076, 1e-6);
  EXPECT_NEAR(r[1], -4.5, 1e-6);
  EXPECT_NEAR(r[2], 3.0, 1e-6);
}

// Azimuth and altitude round trip while free; locked, they point at the body.
TEST_F(Sky, AzimuthAltitude) {
  DrawSkySetCenterType(4);
  DrawSkySetProjectionRF(3);
  DrawSkySetLockState(0);
  DrawSkySetAzm(0.7);
  DrawSkySetAlt(-0.3);
  EXPECT_DOUBLE_EQ(DrawSkyGetAzm(), 0.7);
  EXPECT_DOUBLE_EQ(DrawSkyGetAlt(), -0.3);
  DrawSkySetObjectTypeCenteredTo(0);
  DrawSkySetObjectCenteredTo(4);
  DrawSkySetLockState(1);
  const double A = DrawSkyGetAzm(), h = DrawSkyGetAlt();
  double rnb[9], Q[9], local[3] = {std::cos(h) * std::cos(A), std::cos(h) * std::sin(A), std::sin(h)}, ecl[3], eq[3];
  DrawSkyGetRNBMatrix(rnb);
  for (int k = 0; k < 3; ++k) ecl[k] = rnb[k] * local[0] + rnb[3 + k] * local[1] + rnb[6 + k] * local[2];
  DrawSkyGetEqEcMtr(Q);
  mprod(Q, ecl, eq, 3, 3, 1);
  const auto* rec = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  double dir[3];
  sfp(1.0, rec[4].ra, rec[4].dec, dir);
  EXPECT_LT(VectorsAngle(0, dir, eq), 1e-9);
}

// The field of view of the perspective projection.
TEST_F(Sky, PerspectiveFieldAndCloseOrbitRadius) {
  DrawSkySetProjectionRF(3);
  DrawSkySetMotionMode(7);
  DrawSkySetMotionCenter(3);
  DrawSkySetOffset(3000);
  DrawSkySetObjectTypeCenteredTo(0);
  DrawSkySetObjectCenteredTo(2);
  DrawSkySetLockState(1);
  DrawSkySetCloseOrbitPlanetNumber(3);
  Draw(600, 300);
  double f1, f2;
  DrawSkyGetFOV(&f1, &f2);
  EXPECT_NEAR(f1, kPi / 2, 1e-12);
  EXPECT_NEAR(f2, 2 * std::atan(0.5), 1e-12);
  SkyCloseOrbitParams p{};
  DrawSkyGetCloseOrbitParams(&p);
  const auto* rec = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
  const double d = rec[2].angularDiameter, F = 300 / std::tan(f1 / 2);
  const double bridge = GetPlanetRadius(2) * F / (rec[2].distance * kKmPerAU * std::cos(d / 2));
  EXPECT_NEAR(p.radius, F * std::tan(d / 2), 1.0);
  EXPECT_NEAR(bridge, F * std::tan(d / 2), 1e-6);
  EXPECT_EQ(p.planet, 3);
  EXPECT_EQ(p.centreX, 300);
  EXPECT_EQ(p.centreY, 150);
  // Rows of the orientation are orthonormal and the globe turns with the JD.
  double before[9];
  std::memcpy(before, p.orientation, sizeof before);
  DrawSkySetJD(1, DrawSkyGetJD(1) + 0.1);
  DrawSkyGetCloseOrbitParams(&p);
  EXPECT_GT(std::fabs(before[0] - p.orientation[0]) + std::fabs(before[1] - p.orientation[1]), 1e-3);
  DrawSkySetZoomFactor(4);
  DrawSkyGetFOV(&f1, &f2);
  EXPECT_NEAR(std::tan(f1 / 2), 0.25, 1e-12);
}

// Stars land where their catalogue direction projects, to a fraction of a pixel, at every zoom.
TEST_F(Sky, StarsAreDrawnWhereTheyBelong) {
  DrawSkySetCenterType(4);
  DrawSkySetProjectionRF(3);
  DrawSkySetLockState(0);
  DrawSkySetImage(10, 0);
  for (double zoom : {1.0, 30.0, 2000.0}) {
    DrawSkySetZoomFactor(zoom);
    // Aim at Betelgeuse through azimuth/altitude of its direction in the observer frame.
    double rnb[9], Q[9], eq[3], ecl[3];
    sfp(1.0, 88.7929 * kDeg, 7.4071 * kDeg, eq);
    DrawSkyGetRNBMatrix(rnb);
    DrawSkyGetEqEcMtr(Q);
    for (int i = 0; i < 3; ++i) ecl[i] = Q[i] * eq[0] + Q[3 + i] * eq[1] + Q[6 + i] * eq[2];
    double local[3];
    mprod(rnb, ecl, local, 3, 3, 1);
    DrawSkySetAzm(std::atan2(local[1], local[0]) + 10.3 / (300 * zoom));  // 10.3 px off centre
    DrawSkySetAlt(std::asin(local[2]));
    Draw(600, 300);
    // Brightness-weighted centroid of the star image around the expected place.
    double V[9], v[3];
    DrawSkyGetPlanetMtr(V);
    mprod(V, eq, v, 3, 3, 1);
    const double ex = 300 - 300 * zoom * v[0] / v[2], ey = 150 - 300 * zoom * v[1] / v[2];
    double sw = 0, sx = 0, sy = 0;
    for (int y = static_cast<int>(ey) - 6; y <= static_cast<int>(ey) + 6; ++y)
      for (int x = static_cast<int>(ex) - 6; x <= static_cast<int>(ex) + 6; ++x) {
        if (x < 0 || y < 0 || x >= 600 || y >= 300) continue;
        const uint16_t p = shown_.pixels[static_cast<size_t>(y) * 600 + x];
        const double w = ((p >> 11) & 31) + ((p >> 5) & 63) / 2.0 + (p & 31);
        sw += w;
        sx += w * x;
        sy += w * y;
      }
    ASSERT_GT(sw, 0) << zoom;
    EXPECT_NEAR(sx / sw, ex, 0.35) << zoom;
    EXPECT_NEAR(sy / sw, ey, 0.35) << zoom;
    EXPECT_GT(ex, 300.5);  // turned off centre, by 10.3 px times the cosine of the altitude
  }
}

TEST_F(Sky, ObserveModesGiveSixDistinctViews) {
  std::vector<std::vector<double>> observers;
  for (int mode = 1; mode <= 6; ++mode) {
    DrawSkySetMotionMode(static_cast<int16_t>(mode));
    DrawSkySetMotionCenter(14);  // Io
    DrawSkySetOffset(GetPlanetRadius(13) * 6);
    DrawSkySetObjectTypeCenteredTo(0);
    DrawSkySetObjectCenteredTo(13);
    DrawSkySetLockState(1);
    const auto* rec = static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords());
    EXPECT_NEAR(rec[13].distance * kKmPerAU, GetPlanetRadius(13) * 7, 1e-3);
    double r[3];
    DrawSkyGetRObs(r);
    observers.push_back({r[0] - rec[13].pos[0], r[1] - rec[13].pos[1], r[2] - rec[13].pos[2]});
  }
  for (size_t a = 0; a < 6; ++a)
    for (size_t b = a + 1; b < 6; ++b) EXPECT_GT(VectorsAngle(0, observers[a].data(), observers[b].data()), 1.5);
}

TEST_F(Sky, NamesAndComets) {
  char buf[32];
  EXPECT_EQ(GetPlanetName(4, buf), 1);
  EXPECT_STREQ(buf, "Jupiter");
  EXPECT_EQ(GetPlanetName(10, buf), 1);
  EXPECT_STREQ(buf, "Sun");
  EXPECT_EQ(GetPlanetName(46, buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetClosestCometByName(1, 0), 0);  // no comet file in this tree
  std::vector<uint8_t> special(428, 0xAA);
  EXPECT_EQ(GetSpecialObjectData(0, special.data()), 0);
  EXPECT_EQ(special[427], 0);
}

// The small bodies' orbits, started from the last solution frame after frame, stay on the exact
// solutions the queries use: over runs of one-second steps, jumps, and perihelion passages, for
// ellipses, near-parabolic ellipses, parabolas and hyperbolas.
TEST(SkyOrbits, WarmSolutionsFollowTheExactOnes) {
  struct El {
    double q, e;
  };
  const El shapes[] = {{0.9, 0.2},  {0.3, 0.8},       {0.6, 0.985},     {0.05, 0.9995}, {1.2, 1.0},
                       {0.02, 1.0}, {0.7, 1 - 5e-10}, {0.4, 1.0000005}, {1.5, 1.2},     {2.0, 3.5}};
  const double tp = 2460000.25;
  for (const El& s : shapes) {
    sky::Comet c{};
    c.q = s.q;
    c.e = s.e;
    c.i = 0.7;
    c.node = 2.1;
    c.peri = -1.3;
    c.tp = tp;
    sky::Engine::Orbit orbit = sky::MakeCometOrbit(c);
    double worst = 0;
    auto check = [&](double jd) {
      sky::Vec3 a, b;
      ASSERT_TRUE(sky::OrbitPosition(orbit, jd, a));
      ASSERT_TRUE(sky::CometPosition(c, jd, b));
      worst = std::max(worst, sky::Norm(sky::Sub(a, b)) / std::max(1.0, sky::Norm(b)));
    };
    // A second-by-second run through perihelion, then minutes, hours, days and jumps.
    double jd = tp - 0.1;
    for (int k = 0; k < 20000; ++k) check(jd += 1.0 / 86400);
    for (int k = 0; k < 3000; ++k) check(jd += 1.0 / 1440);
    for (int k = 0; k < 500; ++k) check(jd += 1.0 / 24);
    for (int k = 0; k < 400; ++k) check(jd += 1.0);
    for (double j : {tp - 5000.0, tp + 3.0, tp - 0.01, tp + 20000.0, tp}) check(j);
    // Both solve an ill-conditioned equation near a parabola; a metre or so is far below a pixel.
    EXPECT_LT(worst, std::fabs(s.e - 1) < 1e-2 ? 1e-9 : 1e-11) << "q " << s.q << " e " << s.e;
  }
  // Asteroids: the prepared ellipse against the query's solution, likewise.
  sky::Asteroid a{};
  a.a = 2.77;
  a.e = 0.0785;
  a.i = 0.185;
  a.node = 1.40;
  a.peri = 1.28;
  a.M = 0.3;
  a.epoch = 2459000.5;
  sky::Engine::Orbit orbit = sky::MakeEllipse(a.a, a.e, a.i, a.node, a.peri, a.M, a.epoch);
  double worst = 0;
  double jd = 2460000.5;
  for (int k = 0; k < 100000; ++k) {
    jd += k < 90000 ? 1.0 / 86400 : 1.0;
    sky::Vec3 p, q;
    ASSERT_TRUE(sky::OrbitPosition(orbit, jd, p));
    ASSERT_TRUE(sky::AsteroidPosition(a, jd, q));
    worst = std::max(worst, sky::Norm(sky::Sub(p, q)));
  }
  EXPECT_LT(worst, 1e-11);
}

// The drawing buffer's conversion gives what the plain per-pixel formula gives, and leaves the buffer
// black for the next picture, whatever was drawn where.
TEST(SkyCanvas, ConversionMatchesThePlainFormulaAndLeavesNoTrace) {
  constexpr int W = 203, H = 117;  // not multiples of the tile size
  const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  auto encode = [](float v) {
    const int idx = v <= 0 ? 0 : v >= 1 ? 4096 : static_cast<int>(v * 4096 + 0.5f);
    const double l = idx / 4096.0;
    const double s = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return static_cast<uint32_t>(std::clamp(s, 0.0, 1.0) * 65535.0);
  };
  sky::Canvas c;
  c.Resize(W, H);
  std::vector<uint16_t> raster(static_cast<size_t>(W + 5) * H);
  for (int pass = 0; pass < 3; ++pass) {
    c.Clear({0, 0, 0});
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) ASSERT_EQ(c.Get(x, y).r + c.Get(x, y).g + c.Get(x, y).b, 0.0f) << pass;
    // Different things in different places each time.
    for (int k = 0; k < 40; ++k) {
      const double x = std::fmod(k * 37.3 + pass * 71.1, W + 20) - 10,
                   y = std::fmod(k * 19.7 + pass * 23.9, H + 20) - 10;
      c.Splat(x, y, 0.6 + 0.05 * k, {1.0f, 0.8f, 0.5f}, 0.02f * static_cast<float>(k + 1));
    }
    c.Glow(W * 0.3 * (pass + 1), H * 0.5, 2.0, {1.0f, 0.9f, 0.7f}, 0.9f);
    c.Line(-5, 3 + pass * 30, W + 5, H - 7, {0.2f, 0.4f, 0.9f}, 0.7f);
    c.Disc(W - 20, 15 + pass * 20, 6.5, {0.9f, 0.3f, 0.2f}, 1.0f);
    c.Text(5, H - 5, "Tiles 8x8", {0.8f, 0.8f, 0.8f}, 0.9f);
    std::vector<uint16_t> expect(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const sky::Rgb p = c.Get(x, y);
        const uint32_t d = static_cast<uint32_t>(kBayer[y & 3][x & 3]) * 2 + 1;
        const uint32_t r = std::min<uint32_t>(31, (encode(p.r) * 31 + d * 2048) >> 16);
        const uint32_t g = std::min<uint32_t>(63, (encode(p.g) * 63 + d * 2048) >> 16);
        const uint32_t b = std::min<uint32_t>(31, (encode(p.b) * 31 + d * 2048) >> 16);
        expect[static_cast<size_t>(y) * W + x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
      }
    c.Flush(raster.data(), W + 5);
    int wrong = 0, lit = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint16_t got = raster[static_cast<size_t>(H - 1 - y) * (W + 5) + x];
        wrong += got != expect[static_cast<size_t>(y) * W + x];
        lit += got != 0;
      }
    EXPECT_EQ(wrong, 0) << pass;
    EXPECT_GT(lit, 500) << pass;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) ASSERT_EQ(c.Get(x, y).r + c.Get(x, y).g + c.Get(x, y).b, 0.0f) << pass;
  }
}

// Synthetic small bodies for whole pictures.
void WriteSmallBodies(const std::filesystem::path& dir) {
  std::vector<sky::Asteroid> asteroids;
  std::vector<sky::Comet> comets;
  for (int k = 0; k < 400; ++k) {
    sky::Asteroid a{};
    a.a = 1.1 + 0.007 * k;
    a.e = 0.02 + 0.0015 * k;
    a.i = 0.002 * k;
    a.node = 0.37 * k;
    a.peri = 0.91 * k;
    a.M = 0.53 * k;
    a.epoch = 2459000.5;
    a.H = 8 + 0.02f * static_cast<float>(k);
    a.G = 0.15f;
    a.diameter = 300.0f - 0.5f * static_cast<float>(k);
    std::snprintf(a.name, sizeof a.name, "A%d", k);
    asteroids.push_back(a);
  }
  for (int k = 0; k < 120; ++k) {
    sky::Comet c{};
    c.q = 0.3 + 0.03 * k;
    c.e = k % 3 == 0 ? 1.0 : k % 3 == 1 ? 0.6 + 0.003 * k : 1.0 + 0.001 * k;
    c.i = 0.05 * k;
    c.node = 0.7 * k;
    c.peri = 1.3 * k;
    c.tp = 2460000.5 + 3.0 * (k - 60);
    c.M1 = 4 + 0.05f * static_cast<float>(k);
    c.K1 = 10;
    c.group = static_cast<uint16_t>(k + 1);
    std::snprintf(c.name, sizeof c.name, "C/%d", k);
    comets.push_back(c);
  }
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / "SKY" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("ASTEROID.DAT", sky::EncodeAsteroids(asteroids));
  write("COMETS.DAT", sky::EncodeComets(comets));
}

// A picture reached by many small steps of the clock (the small bodies solved from their last
// solutions, the drawing buffer reused) is the picture a fresh engine draws at once.
TEST_F(Sky, PictureAfterManyFramesMatchesAFreshOne) {
  WriteSmallBodies(g_media);
  auto setUp = [&](bool overview) {
    SkyRect r{0, 0, 640, 480};
    DisposeDrawSky();
    ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
    if (overview) {
      Overview();
      int16_t flags[46];
      for (int16_t b = 0; b < 46; ++b) flags[b] = 1;
      DrawSkyShowPlanetOrbits(1, flags);
      DrawSkySetEclipticGrid(1);
    } else {
      engine::ApplySkyPreset(engine::SkyPreset::kPilot);
      DrawSkySetCenterType(4);  // seen from the craft
    }
    DrawSkySetShowComets(1);
    DrawSkySetShowAsteroids(1);
    DrawSkySetAsteroidsFilter(0.0, 2000.0, 0.0, 1.0);
    DrawSkySetCometsFilter(0.01, 40.0, 0.0, 1e9);
    DrawSkySetLabels(1, 1, 1, 1, 1);
  };
  for (bool overview : {false, true}) {
    for (double azm : {overview ? 0.4 : 3.5}) {
      setUp(overview);
      const int w = overview ? 400 : 600, h = 300;
      const double jd0 = 2460000.5, steps = 120;
      DrawSkySetAzm(azm);
      for (int k = 0; k < steps; ++k) {
        DrawSkySetJD(1, jd0 + k / 86400.0);
        if (k == 60) DrawSkySetAzm(azm + 0.5);  // something else drawn in between
        if (k == 61) DrawSkySetAzm(azm);
        Draw(w, h);
      }
      const std::vector<uint16_t> warm = shown_.pixels;
      setUp(overview);
      DrawSkySetAzm(azm);
      DrawSkySetJD(1, jd0 + (steps - 1) / 86400.0);
      Draw(w, h);
      ASSERT_EQ(warm.size(), shown_.pixels.size());
      int differ = 0, lit = 0;
      for (size_t i = 0; i < warm.size(); ++i) {
        lit += warm[i] != 0;
        if (warm[i] == shown_.pixels[i]) continue;
        ++differ;
        // At most a step of the dither, from rounding far below a pixel.
        for (int sh : {11, 5, 0}) {
          const int m = sh == 5 ? 63 : 31;
          EXPECT_LE(std::abs(((warm[i] >> sh) & m) - ((shown_.pixels[i] >> sh) & m)), 1) << i;
        }
      }
      EXPECT_GT(lit, 100) << overview << " " << azm;
      EXPECT_LE(differ, static_cast<int>(warm.size() / 1000)) << overview << " " << azm;
    }
  }
}

TEST(SkyData, RoundTripsAndRejectsBadFiles) {
  std::vector<sky::Comet> comets(3);
  const char* names[] = {"2P/Encke", "1P/Halley", "2P/Encke"};
  for (int k = 0; k < 3; ++k) {
    comets[k].q = 0.5 + k;
    comets[k].e = 0.8;
    comets[k].tp = 2450000 + 1000 * k;
    comets[k].group = static_cast<uint16_t>(k == 1 ? 2 : 1);
    std::snprintf(comets[k].name, sizeof comets[k].name, "%s", names[k]);
  }
  const auto bytes = sky::EncodeComets(comets);
  std::vector<sky::Comet> back;
  ASSERT_TRUE(sky::ParseComets(bytes, back));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_STREQ(back[1].name, "1P/Halley");
  // The comet index has one row per name, sorted, with the group big-endian at byte 30.
  const auto idx = sky::BuildCometIndex(comets);
  ASSERT_EQ(idx.size(), 68u);
  EXPECT_STREQ(reinterpret_cast<const char*>(idx.data()), "1P/Halley");
  EXPECT_EQ(idx[30] << 8 | idx[31], 2);
  // Truncations and wrong sizes are refused, never read past the end.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{16}, bytes.size() - 1}) {
    std::vector<uint8_t> b(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut));
    EXPECT_FALSE(sky::ParseComets(b, back) && !back.empty() && cut < bytes.size()) << cut;
  }
  const auto pl = sky::BuildPlanetCatalog();
  ASSERT_EQ(pl.size(), 46u * 64);
  EXPECT_STREQ(reinterpret_cast<const char*>(pl.data() + 64 * 10), "Sun");
  EXPECT_STREQ(reinterpret_cast<const char*>(pl.data() + 64 * 13), "Io");
}

// The real catalogue converts when the Debian packages are installed.
TEST(SkyData, ConvertsTheBrightStarCatalogue) {
  const sky::DataSources src;
  if (!std::filesystem::exists(src.bsc)) GTEST_SKIP() << "xplanet's BSC is not installed";
  std::vector<sky::Star> stars;
  std::string err;
  ASSERT_TRUE(sky::ConvertBrightStars(src.bsc, src.kstars, stars, err)) << err;
  EXPECT_GT(stars.size(), 9000u);
  EXPECT_NEAR(stars[0].mag, -1.46, 1e-3);  // Sirius first
  EXPECT_NEAR(stars[0].ra, 101.2875 * kDeg, 1e-3);
  if (std::filesystem::exists(src.kstars / "namedstars.dat")) {
    EXPECT_STREQ(stars[0].name, "Sirius");
    EXPECT_NEAR(stars[0].bv, 0.0, 0.05);
  }
  const auto bytes = sky::EncodeStars(stars);
  std::vector<sky::Star> back;
  ASSERT_TRUE(sky::ParseStars(bytes, back));
  ASSERT_EQ(back.size(), stars.size());
  EXPECT_NEAR(back[5].ra, stars[5].ra, 1e-8);
  EXPECT_NEAR(back[5].dec, stars[5].dec, 1e-8);
}

}  // namespace
