// Sky engine: the mouse drag, renders deferred under the raster lock, centring on satellites,
// asteroids and comets, the small-body filters, the comet look-up on a real comet file, forced
// moons, the motion centre's equator and observers placed at an object's centre.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/MediaHooks.h"
#include "engine/SkyAdapter.h"
#include "planets/planets.h"
#include "sky/datafiles.h"
#include "sky/sky.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kJD = 2451600.5;

std::filesystem::path g_media;
std::vector<int> g_errors;

bool Resolve(std::string_view name, std::filesystem::path& out) {
  std::string p = g_media.string();
  for (char c : name) p += c == ':' ? '/' : c;
  out = p;
  return true;
}

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Two asteroids and three comet element sets (two of them one comet) of known elements.
std::vector<sky::Asteroid> TestAsteroids() {
  std::vector<sky::Asteroid> list(2);
  list[0] = {2.5, 0.1, 5 * kDeg, 80 * kDeg, 70 * kDeg, 10 * kDeg, 2451545.0, 3.0f, 0.15f, 500.0f, "Testa"};
  list[1] = {1.8, 0.35, 12 * kDeg, 200 * kDeg, 300 * kDeg, 250 * kDeg, 2451545.0, 12.0f, 0.15f, 20.0f, "Testb"};
  return list;
}

std::vector<sky::Comet> TestComets() {
  std::vector<sky::Comet> list(3);
  list[0] = {0.8, 0.6, 10 * kDeg, 30 * kDeg, 40 * kDeg, 2451500.0, 5.0f, 10.0f, 1, "9P/Testc"};
  list[1] = {1.2, 1.0005, 70 * kDeg, 130 * kDeg, 250 * kDeg, 2451620.0, 6.0f, 10.0f, 2, "C/Testd"};
  list[2] = {0.81, 0.6, 10 * kDeg, 30 * kDeg, 40 * kDeg, 2453000.0, 5.0f, 10.0f, 1, "9P/Testc"};
  return list;
}

// Heliocentric ecliptic position from the elements with the ephemeris library's two-body solver.
void Kepler(double q, double e, double i, double node, double peri, double M0, double epoch, double jd, double out[3]) {
  ElementBlock el{};
  el.q = q;
  el.e = e;
  el.i = i;
  el.node = node;
  el.peri = peri;
  el.M0 = M0;
  el.epochDay = static_cast<int32_t>(std::floor(epoch));
  el.epochFraction = epoch - el.epochDay;
  const int32_t day = static_cast<int32_t>(std::floor(jd));
  ASSERT_EQ(kepler(0, kGaussK * kGaussK, day, jd - day, el, out, nullptr), 1);
}

void AsteroidAt(const sky::Asteroid& a, double jd, double out[3]) {
  Kepler(a.a, a.e, a.i, a.node, a.peri, a.M, a.epoch, jd, out);
}
// The element block holds a below e = 1, q from there on.
void CometAt(const sky::Comet& c, double jd, double out[3]) {
  Kepler(c.e < 1 ? c.q / (1 - c.e) : c.q, c.e, c.i, c.node, c.peri, 0, c.tp, jd, out);
}

// Unit equatorial direction from the observer to a heliocentric ecliptic position.
void DirectionTo(const double ecl[3], double out[3]) {
  double robs[3], Q[9], rel[3];
  DrawSkyGetRObs(robs);
  DrawSkyGetEqEcMtr(Q);
  for (int k = 0; k < 3; ++k) rel[k] = ecl[k] - robs[k];
  mprod(Q, rel, out, 3, 3, 1);
  const double n = vmod(out);
  for (int k = 0; k < 3; ++k) out[k] /= n;
}

double AngleToViewCentre(const double dir[3]) {
  double centre[3];
  sfp(1.0, DrawSkyGetRA(), DrawSkyGetDec(), centre);
  return VectorsAngle(0, centre, dir);
}

const SkyPlanetCoords* Records() { return static_cast<const SkyPlanetCoords*>(DrawSkyGetPlanetsCoords()); }

struct Picture {
  int32_t w = 0, h = 0;
  std::vector<uint16_t> px;  // top row first
  // Sum of the three colour fields over a box of half-size r about (x, y).
  int Light(double x, double y, int r) const {
    int sum = 0;
    for (int j = static_cast<int>(std::lround(y)) - r; j <= static_cast<int>(std::lround(y)) + r; ++j)
      for (int i = static_cast<int>(std::lround(x)) - r; i <= static_cast<int>(std::lround(x)) + r; ++i) {
        if (i < 0 || j < 0 || i >= w || j >= h) continue;
        const uint16_t v = px[static_cast<size_t>(j) * w + i];
        sum += (v >> 11) + ((v >> 5) & 63) + (v & 31);
      }
    return sum;
  }
};

void Present(void* t, const SkyRasterData* r, int32_t, int32_t, int32_t, int32_t) {
  auto* p = static_cast<Picture*>(t);
  p->w = r->width;
  p->h = r->height;
  p->px.assign(static_cast<size_t>(r->width) * r->height, 0);
  const auto* src = reinterpret_cast<const uint16_t*>(r->pixels);
  for (int32_t j = 0; j < r->height; ++j)
    std::memcpy(&p->px[static_cast<size_t>(j) * r->width], src + static_cast<size_t>(r->height - 1 - j) * r->stride,
                static_cast<size_t>(r->width) * 2);
}

class SkyQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    g_media = std::filesystem::temp_directory_path() / ("sky_queries_" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_media / "SKY");
    Write(g_media / "SKY" / "ASTEROID.DAT", sky::EncodeAsteroids(TestAsteroids()));
    Write(g_media / "SKY" / "COMETS.DAT", sky::EncodeComets(TestComets()));
    content::SetMediaResolver(&Resolve);
    SetCheckOnHDOpenDrawProc(engine::SkyOpenMedia);  // no star file: the sky is black behind the objects
    SetErrorHandlerDrawProc([](int code) { g_errors.push_back(code); });
    g_errors.clear();
    const SkyRect r{0, 0, 640, 480};
    ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
    DrawSkySetJD(1, kJD);
  }
  void TearDown() override {
    DisposeDrawSky();
    SetCheckOnHDOpenDrawProc(nullptr);
    SetErrorHandlerDrawProc(nullptr);
    content::SetMediaResolver(nullptr);
    std::filesystem::remove_all(g_media);
  }
  Picture Draw(int32_t w, int32_t h) {
    Picture p;
    SkyTarget target{&p, Present};
    const SkyRect r{0, 0, w, h};
    DrawSky(nullptr, &target, &r);
    return p;
  }
  static void LockOn(int16_t type, int16_t object) {
    DrawSkySetObjectTypeCenteredTo(type);
    DrawSkySetObjectCenteredTo(object);
    DrawSkySetLockState(1);
  }
  static void HideBodies() {
    for (int16_t b = 0; b < 46; ++b) DrawSkySetImage(b, 0);
  }
};

// Press and drag: azimuth and altitude change by the pointer's travel over the focal length (the
// projection's scale), from wherever the view looked, and the view is free from then on. Near the
// horizon the sky follows the pointer: the direction under the press point lies under it again.
TEST_F(SkyQueries, MouseDragTurnsTheViewWithThePointer) {
  for (int16_t projection : {int16_t{3}, int16_t{1}}) {
    DrawSkySetProjectionRF(projection);
    DrawSkySetCenterType(4);
    LockOn(0, 4);  // the drag starts from wherever the locked view looks
    Draw(600, 300);
    const double azm = DrawSkyGetAzm(), alt = DrawSkyGetAlt();
    DrawSkyDoMouseDown(nullptr, (intptr_t{150} << 16) | 300);
    EXPECT_EQ(DrawSkyGetUpdateStatus(), 0) << "a press alone turns nothing";
    const int dx = 9, dy = 6;
    DrawSkyDoMouseMove(nullptr, (intptr_t{150 + dy} << 16) | (300 + dx));
    EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
    EXPECT_EQ(DrawSkyGetLockState(), 0);
    const double scale = projection == 3 ? 300.0 : DrawSkyGetLongR();
    EXPECT_NEAR(DrawSkyGetAzm(), azm + dx / scale, 1e-12) << projection;
    EXPECT_NEAR(DrawSkyGetAlt(), alt + dy / scale, 1e-12) << projection;
    // Further moves add up; after the release moves change nothing.
    DrawSkyDoMouseMove(nullptr, (intptr_t{150 + dy} << 16) | (300 + 2 * dx));
    EXPECT_NEAR(DrawSkyGetAzm(), azm + 2 * dx / scale, 1e-12);
    DrawSkyDoMouseUp(nullptr, 0);
    Draw(600, 300);
    DrawSkyDoMouseMove(nullptr, (intptr_t{10} << 16) | 10);
    EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
    EXPECT_NEAR(DrawSkyGetAzm(), azm + 2 * dx / scale, 1e-12);

    DrawSkySetAzm(0.3);
    DrawSkySetAlt(-dy / (2 * scale));  // the drag passes through the horizon
    Draw(600, 300);
    double V[9];
    DrawSkyGetPlanetMtr(V);
    const double centre[3] = {V[6], V[7], V[8]};
    DrawSkyDoMouseDown(nullptr, (intptr_t{150} << 16) | 300);
    DrawSkyDoMouseMove(nullptr, (intptr_t{150 + dy} << 16) | (300 + dx));
    DrawSkyDoMouseUp(nullptr, 0);
    Draw(600, 300);
    DrawSkyGetPlanetMtr(V);
    double v[3];
    mprod(V, centre, v, 3, 3, 1);
    const double x = projection == 3 ? 300 - 300 * v[0] / v[2] : 300 - scale * v[0];
    const double y = projection == 3 ? 150 - 300 * v[1] / v[2] : 150 - scale * v[1];
    EXPECT_NEAR(x, 300 + dx, 0.05) << projection;
    EXPECT_NEAR(y, 150 + dy, 0.05) << projection;
  }
}

// Negative view coordinates arrive in the signed halves of the parameter.
TEST_F(SkyQueries, MouseCoordinatesAreSigned) {
  DrawSkySetProjectionRF(3);
  DrawSkySetCenterType(4);
  DrawSkySetLockState(0);
  DrawSkySetAzm(0.2);
  DrawSkySetAlt(0.1);
  Draw(600, 300);
  DrawSkyDoMouseDown(nullptr, (intptr_t{5} << 16) | 5);
  DrawSkyDoMouseMove(nullptr, static_cast<intptr_t>((uint32_t{0xFFFD} << 16) | 0xFFFB));  // (-5, -3)
  EXPECT_NEAR(DrawSkyGetAzm(), 0.2 - 10 / 300.0, 1e-12);
  EXPECT_NEAR(DrawSkyGetAlt(), 0.1 - 8 / 300.0, 1e-12);
  DrawSkyDoMouseUp(nullptr, 0);
}

// While the raster is locked nothing renders into it, moves it or resizes it; the picture asked for
// meanwhile comes with the first draw after the release.
TEST_F(SkyQueries, RenderIsDeferredWhileTheRasterIsLocked) {
  const SkyRect small{0, 0, 80, 40}, large{0, 0, 120, 60};
  DrawSkyCreateRaster(nullptr, nullptr, &small, 0);
  DrawSkyLockRasterData(1);
  SkyRasterData rd{};
  ASSERT_EQ(DrawSkyGetRasterData(&rd), 1);
  auto* px = reinterpret_cast<uint16_t*>(rd.pixels);
  px[5] = 0x1234;  // the globe the bridge draws into the locked raster
  DrawSkySetZoomFactor(2);
  ASSERT_NE(DrawSkyGetUpdateStatus(), 0);
  Picture shown;
  SkyTarget target{&shown, Present};
  DrawSky(nullptr, &target, &large);
  DrawSkyCreateRaster(nullptr, nullptr, &large, 0);
  SkyRasterData again{};
  ASSERT_EQ(DrawSkyGetRasterData(&again), 1);
  EXPECT_EQ(again.pixels, rd.pixels);
  EXPECT_EQ(again.width, 80);
  EXPECT_EQ(again.height, 40);
  EXPECT_EQ(px[5], 0x1234) << "nothing rendered over the locked raster";
  EXPECT_EQ(shown.w, 80) << "the locked raster is shown as it is";
  EXPECT_EQ(shown.px[static_cast<size_t>(39) * 80 + 5], 0x1234);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0) << "the picture is still due";
  // Nested locks: only the last release lets the picture through.
  DrawSkyLockRasterData(1);
  DrawSkyLockRasterData(0);
  DrawSky(nullptr, &target, &small);
  EXPECT_EQ(px[5], 0x1234);
  DrawSkyLockRasterData(0);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
  DrawSky(nullptr, &target, &large);
  EXPECT_EQ(DrawSkyGetUpdateStatus(), 0);
  ASSERT_EQ(DrawSkyGetRasterData(&again), 1);
  EXPECT_EQ(again.width, 120);
  EXPECT_NE(reinterpret_cast<uint16_t*>(again.pixels)[5], 0x1234);
}

// Locked on a satellite (type 1), an asteroid (type 2) or a comet (type 3), the view centre points at
// the object as the ephemeris library places it, seen from the observer; the dot lands in the middle.
TEST_F(SkyQueries, CentresOnSatelliteAsteroidAndComet) {
  DrawSkySetCenterType(0);
  DrawSkySetCenterObject(2);  // from the Earth's centre
  DrawSkySetProjectionRF(3);
  // Ganymede.
  LockOn(1, 15);
  double ganymede[3], earth[3], rel[3];
  const int32_t day = static_cast<int32_t>(std::floor(kJD));
  ASSERT_EQ(PlanetEphemeris(day, kJD - day, 16, 2, ganymede, nullptr), 1);
  ASSERT_EQ(PlanetEphemeris(day, kJD - day, 3, 2, earth, nullptr), 1);
  for (int k = 0; k < 3; ++k) rel[k] = ganymede[k] - earth[k];
  EXPECT_LT(AngleToViewCentre(rel), 1e-10);
  int32_t pnt[4];
  DrawSkyGetPNT(pnt);
  EXPECT_NEAR(Records()[15].screenX, pnt[2] / 2.0, 1e-6);
  EXPECT_NEAR(Records()[15].screenY, pnt[3] / 2.0, 1e-6);
  // The asteroid and the two kinds of comet orbit.
  const auto asteroids = TestAsteroids();
  const auto comets = TestComets();
  for (int16_t k = 0; k < 2; ++k) {
    LockOn(2, k);
    double p[3], dir[3];
    AsteroidAt(asteroids[k], kJD, p);
    DirectionTo(p, dir);
    EXPECT_LT(AngleToViewCentre(dir), 1e-10) << "asteroid " << k;
    LockOn(3, k);
    CometAt(comets[k], kJD, p);
    DirectionTo(p, dir);
    EXPECT_LT(AngleToViewCentre(dir), 1e-10) << "comet " << k;
  }
  // Drawn where the view centre is: the overview's dot, seen from near the asteroid.
  DrawSkySetCenterType(5);
  DrawSkySetMotionMode(0);
  DrawSkySetProjectionRF(1);
  DrawSkySetHeight(0.05);
  DrawSkySetLatitude(60 * kDeg);
  HideBodies();
  DrawSkySetShowAsteroids(1);
  DrawSkySetAsteroidsFilter(0, 2000, 0, 1);
  LockOn(2, 0);
  const Picture pic = Draw(64, 64);
  EXPECT_GT(pic.Light(32, 32, 1), 0);
  EXPECT_EQ(pic.Light(32, 32, 30) - pic.Light(32, 32, 1), 0) << "nothing else in the picture";
}

// Asteroid filter: (minimum diameter km, maximum diameter km, minimum e, maximum e). Comet filter:
// (minimum q AU, maximum q AU, minimum period years, maximum period years), where a comet on an open
// orbit passes the period test whatever it says.
TEST_F(SkyQueries, FiltersMeanSizeEccentricityPerihelionAndPeriod) {
  DrawSkySetCenterType(5);
  DrawSkySetMotionMode(0);
  DrawSkySetProjectionRF(1);
  DrawSkySetHeight(0.05);
  DrawSkySetLatitude(60 * kDeg);
  HideBodies();
  DrawSkySetShowAsteroids(1);
  LockOn(2, 0);  // diameter 500 km, e 0.1
  struct Case {
    double f[4];
    bool shown;
  };
  for (const Case& c : {Case{{0, 2000, 0, 1}, true}, Case{{499, 501, 0.09, 0.11}, true}, Case{{600, 2000, 0, 1}, false},
                        Case{{0, 400, 0, 1}, false}, Case{{0, 2000, 0.2, 1}, false}, Case{{0, 2000, 0, 0.05}, false}}) {
    DrawSkySetAsteroidsFilter(c.f[0], c.f[1], c.f[2], c.f[3]);
    EXPECT_EQ(Draw(64, 64).Light(32, 32, 1) > 0, c.shown) << c.f[0] << " " << c.f[1] << " " << c.f[2] << " " << c.f[3];
  }
  DrawSkySetShowAsteroids(0);
  DrawSkySetShowComets(1);
  LockOn(3, 0);  // q 0.8 AU, period (0.8 / 0.4)^1.5 = 2.83 years
  for (const Case& c :
       {Case{{0.01, 40, 0.5, 100000}, true}, Case{{0.79, 0.81, 2.8, 2.9}, true}, Case{{0.9, 40, 0.5, 100000}, false},
        Case{{0.01, 0.7, 0.5, 100000}, false}, Case{{0.01, 40, 3, 100000}, false}, Case{{0.01, 40, 0.5, 2}, false}}) {
    DrawSkySetCometsFilter(c.f[0], c.f[1], c.f[2], c.f[3]);
    EXPECT_EQ(Draw(64, 64).Light(32, 32, 1) > 0, c.shown) << c.f[0] << " " << c.f[1] << " " << c.f[2] << " " << c.f[3];
  }
  LockOn(3, 1);  // q 1.2 AU, hyperbolic
  for (const Case& c : {Case{{0.01, 40, 1000, 2000}, true}, Case{{0.01, 40, 0, 0}, true},
                        Case{{1.3, 40, 0, 1e9}, false}, Case{{0.01, 1.1, 0, 1e9}, false}}) {
    DrawSkySetCometsFilter(c.f[0], c.f[1], c.f[2], c.f[3]);
    EXPECT_EQ(Draw(64, 64).Light(32, 32, 1) > 0, c.shown) << c.f[0] << " " << c.f[1] << " " << c.f[2] << " " << c.f[3];
  }
}

// Of the element sets of one comet, the one whose perihelion lies closest to the engine's JD.
TEST_F(SkyQueries, ClosestCometElementsFollowTheJD) {
  DrawSkySetJD(1, 2451400.0);
  EXPECT_EQ(GetClosestCometByName(1, 0), 1);
  DrawSkySetJD(1, 2452400.0);
  EXPECT_EQ(GetClosestCometByName(1, 0), 3);
  EXPECT_EQ(GetClosestCometByName(2, 0), 2);
  EXPECT_EQ(GetClosestCometByName(3, 0), 0);
  EXPECT_EQ(GetClosestCometByName(0, 0), 0);
}

// Every row of the generated tree's comet index leads to an element set of that name in its comet file.
TEST(SkyRealComets, EveryIndexRowFindsItsComet) {
  const char* media = std::getenv("ASTRAVEL_MEDIA_DIR");
  const std::filesystem::path root = media ? media : "";
  if (!media || !std::filesystem::exists(root / "SKY" / "COMETS.DAT") ||
      !std::filesystem::exists(root / "INDEX" / "FCOMNAM.IDX"))
    GTEST_SKIP() << "ASTRAVEL_MEDIA_DIR has no generated tree with SKY/COMETS.DAT and INDEX/FCOMNAM.IDX";
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<sky::Comet> comets;
  ASSERT_TRUE(sky::ParseComets(read(root / "SKY" / "COMETS.DAT"), comets));
  ASSERT_GT(comets.size(), 1000u);
  const std::vector<uint8_t> index = read(root / "INDEX" / "FCOMNAM.IDX");
  ASSERT_EQ(index.size() % 34, 0u);
  g_media = root;
  content::SetMediaResolver(&Resolve);
  SetCheckOnHDOpenDrawProc(engine::SkyOpenMedia);
  const SkyRect r{0, 0, 640, 480};
  ASSERT_EQ(InitDrawSky(nullptr, nullptr, &r, 0), 1);
  DrawSkySetJD(1, 2446470.5);  // 1986 February
  int halley = 0;
  for (size_t at = 0; at < index.size(); at += 34) {
    const std::string name(reinterpret_cast<const char*>(&index[at]),
                           strnlen(reinterpret_cast<const char*>(&index[at]), 30));
    const uint16_t v1 = static_cast<uint16_t>(index[at + 30] << 8 | index[at + 31]);
    const uint16_t v2 = static_cast<uint16_t>(index[at + 32] << 8 | index[at + 33]);
    const int16_t k = GetClosestCometByName(v1, v2);
    ASSERT_GE(k, 1) << name;
    ASSERT_LE(static_cast<size_t>(k), comets.size()) << name;
    // The index keeps 29 characters of a name.
    const std::string full = comets[static_cast<size_t>(k) - 1].name;
    EXPECT_EQ(name.size() < 29 ? full : full.substr(0, name.size()), name);
    if (name == "1P/Halley") {
      halley = k;
      EXPECT_NEAR(comets[static_cast<size_t>(k) - 1].tp, 2446470.5, 60) << "Halley's 1986 perihelion";
    }
  }
  EXPECT_GT(halley, 0) << "1P/Halley is in the index";
  // Centred on it, the view looks where the elements put it.
  DrawSkySetCenterType(0);
  DrawSkySetCenterObject(2);
  DrawSkySetObjectTypeCenteredTo(3);
  DrawSkySetObjectCenteredTo(static_cast<int16_t>(halley - 1));
  DrawSkySetLockState(1);
  double p[3], dir[3];
  CometAt(comets[static_cast<size_t>(halley) - 1], 2446470.5, p);
  DirectionTo(p, dir);
  EXPECT_LT(AngleToViewCentre(dir), 1e-9);
  DisposeDrawSky();
  SetCheckOnHDOpenDrawProc(nullptr);
  content::SetMediaResolver(nullptr);
}

// DrawSkyShowPlanetMoons(planet number, 1, 1) shows a planet's satellites whatever their image mode.
TEST_F(SkyQueries, ShowPlanetMoonsForcesThatPlanetsSatellites) {
  DrawSkySetProjectionRF(1);
  DrawSkySetMotionMode(7);
  DrawSkySetMotionCenter(5);
  DrawSkySetOffset(40 * GetPlanetRadius(4));
  DrawSkySetZoomFactor(0.3);
  DrawSkySetLatitude(89 * kDeg);  // from above: the moons spread about Jupiter, Callisto's orbit in view
  LockOn(0, 4);
  HideBodies();
  DrawSkySetImage(4, 3);
  const Picture without = Draw(400, 300);
  const SkyPlanetCoords* rec = Records();
  int visible = 0;
  for (int b = 13; b <= 16; ++b) {
    ASSERT_EQ(rec[b].onScreen, 2) << b;
    EXPECT_EQ(without.Light(rec[b].screenX, rec[b].screenY, 2), 0) << b;
  }
  DrawSkyShowPlanetMoons(4, 1, 1);  // Mars's moons: nothing changes about Jupiter
  const Picture mars = Draw(400, 300);
  for (int b = 13; b <= 16; ++b) EXPECT_EQ(mars.Light(rec[b].screenX, rec[b].screenY, 2), 0) << b;
  DrawSkyShowPlanetMoons(5, 1, 1);
  EXPECT_NE(DrawSkyGetUpdateStatus(), 0);
  const Picture with = Draw(400, 300);
  for (int b = 13; b <= 16; ++b) {
    EXPECT_GT(with.Light(rec[b].screenX, rec[b].screenY, 2), 0) << b;
    visible += with.Light(rec[b].screenX, rec[b].screenY, 2) > 0;
  }
  EXPECT_EQ(visible, 4);
  EXPECT_EQ(DrawSkyGetImage(13), 0) << "the image modes themselves stay";
  DrawSkyShowPlanetMoons(5, 0, 0);
  const Picture off = Draw(400, 300);
  for (int b = 13; b <= 16; ++b) EXPECT_EQ(off.Light(rec[b].screenX, rec[b].screenY, 2), 0) << b;
}

// Equatorial J2000 -> the motion centre's equator frame: z the IAU pole, x the ascending node of
// that equator on the J2000 equator.
TEST_F(SkyQueries, PlEqMtrTurnsTheEquatorIntoTheMotionCentresEquator) {
  struct Pole {
    int16_t planet;
    double ra, dec;  // degrees, at J2000
  };
  DrawSkySetJD(1, 2451545.0);
  for (const Pole& p : {Pole{4, 317.68143, 52.88650}, Pole{5, 268.056595, 64.495303}, Pole{6, 40.589, 83.537},
                        Pole{11, 286.13, 63.87}, Pole{0, 286.13, 63.87}}) {
    DrawSkySetMotionCenter(p.planet);
    double M[9];
    DrawSkyGetPlEqMtr(M);
    double pole[3], node[3], z[3], x[3];
    sfp(1.0, p.ra * kDeg, p.dec * kDeg, pole);
    sfp(1.0, p.ra * kDeg + kPi / 2, 0, node);
    mprod(M, pole, z, 3, 3, 1);
    mprod(M, node, x, 3, 3, 1);
    EXPECT_NEAR(z[2], 1, 1e-9) << p.planet;
    EXPECT_NEAR(x[0], 1, 1e-9) << p.planet;
    // A rotation: orthonormal rows, determinant 1.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(M[i * 3] * M[j * 3] + M[i * 3 + 1] * M[j * 3 + 1] + M[i * 3 + 2] * M[j * 3 + 2], i == j, 1e-12);
    // The library's own frame, the other way round.
    double L[9];
    ASSERT_EQ(PlanetographicalToEquator(0, p.planet == 0 ? 11 : p.planet, 2451545, 0.0, L), 1);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(M[i * 3 + j], L[j * 3 + i]);
  }
  // The Earth's equator is the J2000 equator at J2000.
  DrawSkySetMotionCenter(3);
  double M[9];
  DrawSkyGetPlEqMtr(M);
  EXPECT_NEAR(M[8], 1, 1e-6);
}

// Centre types 0-3 put the observer at that object's centre: a body (0), a satellite (1), an
// asteroid (2) or a comet (3).
TEST_F(SkyQueries, CentreTypesPutTheObserverAtTheObject) {
  const auto asteroids = TestAsteroids();
  const auto comets = TestComets();
  auto observer = [](int16_t type, int16_t object, double out[3]) {
    DrawSkySetCenterType(type);
    DrawSkySetCenterObject(object);
    DrawSkyGetRObs(out);
  };
  double r[3], want[3];
  observer(0, 4, r);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], Records()[4].pos[k], 1e-12);
  EXPECT_NEAR(Records()[4].distance, 0, 1e-12);
  observer(1, 26, r);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], Records()[26].pos[k], 1e-12);
  EXPECT_NEAR(Records()[26].distance, 0, 1e-12);
  observer(2, 1, r);
  AsteroidAt(asteroids[1], kJD, want);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], want[k], 1e-12);
  observer(3, 0, r);
  CometAt(comets[0], kJD, want);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], want[k], 1e-12);
  observer(3, 1, r);
  CometAt(comets[1], kJD, want);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], want[k], 1e-12);
  // From the asteroid, the Sun lies straight back along its heliocentric position.
  observer(2, 0, r);
  AsteroidAt(asteroids[0], kJD, want);
  LockOn(0, 10);
  const double back[3] = {-want[0], -want[1], -want[2]};
  double dir[3], Q[9];
  DrawSkyGetEqEcMtr(Q);
  mprod(Q, back, dir, 3, 3, 1);
  EXPECT_LT(AngleToViewCentre(dir), 1e-10);
  EXPECT_NEAR(Records()[10].distance, vmod(want), 1e-12);
}

}  // namespace
