#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include "planets/bodies.h"
#include "planets/planets.h"

namespace {

constexpr double kArcsec = 206264.80624709636;

struct RefRow {
  int body;
  double jd, x, y, z;
};

std::vector<RefRow> ReadTable(const char* name) {
  std::vector<RefRow> rows;
  std::ifstream in(std::string(PLANETS_TEST_DATA) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    RefRow r{};
    if (s >> r.body >> r.jd >> r.x >> r.y >> r.z) rows.push_back(r);
  }
  return rows;
}

double Angle(const double a[3], const double b[3]) { return VectorsAngle(0, a, b) * kArcsec; }

void Split(double jdv, int32_t& day, double& fraction) {
  day = static_cast<int32_t>(std::floor(jdv));
  fraction = jdv - day;
}

// Heliocentric ecliptic J2000 state, composed as the mission model does.
void EclipticState(int32_t day, double fraction, int planet, double pos[3], double vel[3]) {
  double eps, M[9], p[3], v[3];
  nutation(2451545, 0.0, nullptr, nullptr, &eps);
  EquatorToEcliptical(eps, M);
  ASSERT_EQ(PlanetEphemeris(day, fraction, planet, 2, p, v), 1);
  mprod(M, p, pos, 3, 3, 1);
  mprod(M, v, vel, 3, 3, 1);
}

// Heliocentric direction against DE431 (through the Swiss Ephemeris) over 1900-2200.
TEST(Ephemeris, DirectionsAgainstDE431) {
  const std::vector<RefRow> rows = ReadTable("reference_de431.txt");
  ASSERT_EQ(rows.size(), 1210u);
  double worstAll[10] = {}, worst50[10] = {}, worstPluto2100 = 0.0;
  for (const RefRow& r : rows) {
    int32_t day;
    double fraction;
    Split(r.jd, day, fraction);
    double p[3], v[3];
    const double ref[3] = {r.x, r.y, r.z};
    if (r.body == 9) {
      double e[3], m[3];
      ASSERT_EQ(PlanetEphemeris(day, fraction, 3, 2, e, v), 1);
      ASSERT_EQ(PlanetEphemeris(day, fraction, 10, 2, m, v), 1);
      for (int k = 0; k < 3; ++k) p[k] = m[k] - e[k];
    } else {
      ASSERT_EQ(PlanetEphemeris(day, fraction, r.body + 1, 2, p, v), 1);
    }
    const double a = Angle(p, ref);
    worstAll[r.body] = std::fmax(worstAll[r.body], a);
    if (r.jd >= 2433282.5 && r.jd <= 2469807.5) worst50[r.body] = std::fmax(worst50[r.body], a);
    if (r.body == 8 && r.jd <= 2488069.5) worstPluto2100 = std::fmax(worstPluto2100, a);
  }
  for (int b = 0; b < 10; ++b)
    std::printf("  %-8s worst %.3f\" over 1900-2200, %.3f\" over 1950-2050\n", planets::BodyName(b), worstAll[b],
                worst50[b]);
  std::printf("  Pluto    worst %.3f\" over 1900-2100\n", worstPluto2100);
  // What the theories reach (VSOP87 is weakest for Uranus and Neptune; Pluto after 2099 is
  // integrated from the end of its series).
  const double limitAll[10] = {0.2, 0.2, 0.2, 0.5, 1.0, 1.0, 2.5, 4.0, 15.0, 8.0};
  const double limit50[10] = {0.1, 0.1, 0.1, 0.1, 0.5, 0.5, 1.6, 2.2, 2.0, 8.0};
  for (int b = 0; b < 10; ++b) {
    EXPECT_LT(worstAll[b], limitAll[b]) << planets::BodyName(b);
    EXPECT_LT(worst50[b], limit50[b]) << planets::BodyName(b);
  }
  EXPECT_LT(worstPluto2100, 5.0);
}

// Values computed with ERFA's Earth series and the Simon et al. planetary theory.
TEST(Ephemeris, EclipticStatesOfKnownDates) {
  struct Case {
    double jd;
    int planet;
    double p[3];
    double v[3];
    double tol;
  };
  const Case cases[] = {
      {2451545.0, 3, {-0.177135073, 0.967241685, -0.000004095}, {-1.72076247e-2, -3.15878212e-3, 1.05e-7}, 2e-4},
      {2451545.0, 1, {-0.1300918, -0.4472867, -0.0245980}, {2.13664e-2, -6.44804e-3, -2.48786e-3}, 2e-4},
      {2451545.0, 2, {-0.7183018, -0.0326562, 0.0410153}, {7.97459e-4, -2.02951e-2, -3.23387e-4}, 2e-4},
      {2451545.0, 4, {1.3907052, -0.0133738, -0.0344617}, {6.72360e-4, 1.51877e-2, 3.01642e-4}, 2e-4},
      {2451545.0, 5, {4.0015601, 2.9381113, -0.1016625}, {-4.56081e-3, 6.44569e-3, 7.540e-5}, 2e-3},
      {2451545.0, 6, {6.4046023, 6.5704204, -0.3696105}, {NAN, 0, 0}, 2e-3},
      {2451545.0, 7, {14.4320597, -13.7351146, -0.2383054}, {NAN, 0, 0}, 2e-3},
      {2451545.0, 8, {16.8120251, -24.9916783, 0.1272054}, {NAN, 0, 0}, 2e-3},
      {2458685.0, 3, {0.465083323, -0.903503267, 0.000042474}, {1.50136547e-2, 7.80302289e-3, 0.0}, 2e-4},
      {2458685.0, 4, {-1.2741870, 1.0617082, 0.0535127}, {NAN, 0, 0}, 2e-4},
      {2458685.0, 5, {-0.6984274, -5.2392323, 0.0373315}, {NAN, 0, 0}, 2e-3},
      {2453432.5, 3, {-0.945131064, 0.299100924, -0.000001219}, {NAN, 0, 0}, 2e-4},
  };
  for (const Case& c : cases) {
    int32_t day;
    double fraction;
    Split(c.jd, day, fraction);
    double p[3], v[3];
    EclipticState(day, fraction, c.planet, p, v);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(p[k], c.p[k], c.tol) << "planet " << c.planet << " at " << c.jd;
      // The reference theory's own speed for Jupiter is 7.5e-6 AU/day off (DE431 agrees with ours).
      if (!std::isnan(c.v[0])) {
        EXPECT_NEAR(v[k], c.v[k], c.planet == 5 ? 1e-5 : 1e-6) << "planet " << c.planet;
      }
    }
  }
  // The Earth itself to ERFA's precision, not only to the tolerance above.
  double p[3], v[3];
  EclipticState(2451545, 0.0, 3, p, v);
  EXPECT_NEAR(p[0], -0.177135073, 2e-7);
  EXPECT_NEAR(p[1], 0.967241685, 2e-7);
  // Jupiter's speed from DE431 positions a day apart.
  EclipticState(2451545, 0.0, 5, p, v);
  EXPECT_NEAR(v[0], -4.568318e-3, 2e-8);
}

TEST(Ephemeris, MoonGeocentric) {
  struct Case {
    double jd;
    double p[3];
  };
  const Case cases[] = {
      {2451545.0, {-0.00194926, -0.00183811, 0.00024247}},
      {2458685.0, {0.00248774, -0.00105696, -0.00019008}},
  };
  for (const Case& c : cases) {
    int32_t day;
    double fraction;
    Split(c.jd, day, fraction);
    double e[3], m[3], v[3];
    EclipticState(day, fraction, 3, e, v);
    EclipticState(day, fraction, 10, m, v);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m[k] - e[k], c.p[k], 1e-5);
  }
  double m[3], v[3];
  ASSERT_TRUE(planets::SatelliteState(9, 2451545.0, m, v));
  EXPECT_NEAR(vmod(m) * kKmPerAU, 402445.0, 50.0);
}

TEST(Ephemeris, EarthOrbitProperties) {
  double rmin = 10, rmax = 0, vmin = 1e9, vmax = 0;
  for (int d = 0; d < 366; ++d) {
    double p[3], v[3];
    ASSERT_EQ(PlanetEphemeris(2458685 + d, 0.3, 3, 2, p, v), 1);
    rmin = std::fmin(rmin, vmod(p));
    rmax = std::fmax(rmax, vmod(p));
    vmin = std::fmin(vmin, vmod(v) * 1731.4568);
    vmax = std::fmax(vmax, vmod(v) * 1731.4568);
  }
  EXPECT_GE(rmin, 0.98329 - 1e-4);
  EXPECT_LE(rmax, 1.01671 + 1e-4);
  // The Earth itself, not the barycentre: the Moon adds about 12 m/s either way.
  EXPECT_GE(vmin, 29.29 - 0.015);
  EXPECT_LE(vmax, 30.29 + 0.015);
  double a[3], b[3], v[3];
  ASSERT_EQ(PlanetEphemeris(2458685, 0.0, 3, 2, a, v), 1);
  ASSERT_EQ(PlanetEphemeris(2458685, GetPlanetPeriod(2), 3, 2, b, v), 1);
  const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  EXPECT_LT(vmod(d), 1e-3);
}

// The Chebyshev tables reproduce the series they are made from, velocities included.
TEST(Ephemeris, TablesMatchTheSeries) {
  using Fn = void (*)(double, struct ln_rect_posn*);
  const Fn fns[8] = {ln_get_mercury_rect_helio, ln_get_venus_rect_helio,   ln_get_earth_rect_helio,
                     ln_get_mars_rect_helio,    ln_get_jupiter_rect_helio, ln_get_saturn_rect_helio,
                     ln_get_uranus_rect_helio,  ln_get_neptune_rect_helio};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> U(2415020.5, 2524957.5);
  double worstPos = 0, worstVel = 0;
  for (int n = 0; n < 160; ++n) {
    const int b = n % 8;
    const double t = U(rng);
    int32_t day;
    double fraction;
    Split(t, day, fraction);
    double p[3], v[3];
    ASSERT_EQ(PlanetEphemeris(day, fraction, b + 1, 2, p, v), 1);
    struct ln_rect_posn s, s1, s2;
    fns[b](t, &s);
    const double h = 0.01;
    fns[b](t - h, &s1);
    fns[b](t + h, &s2);
    const double dp[3] = {p[0] - s.X, p[1] - s.Y, p[2] - s.Z};
    const double dv[3] = {v[0] - (s2.X - s1.X) / (2 * h), v[1] - (s2.Y - s1.Y) / (2 * h),
                          v[2] - (s2.Z - s1.Z) / (2 * h)};
    worstPos = std::fmax(worstPos, vmod(dp));
    worstVel = std::fmax(worstVel, vmod(dv) / vmod(v));
  }
  // The Moon's table against ELP with the same truncation.
  double worstMoon = 0;
  for (int n = 0; n < 40; ++n) {
    const double t = U(rng);
    double m[3], v[3];
    ASSERT_TRUE(planets::SatelliteState(9, t, m, v));
    struct ln_rect_posn s;
    ln_get_lunar_geo_posn(t, &s, 1e-6);
    const double eps = 84381.448 / kArcsec;
    const double ref[3] = {s.X / kKmPerAU, (std::cos(eps) * s.Y - std::sin(eps) * s.Z) / kKmPerAU,
                           (std::sin(eps) * s.Y + std::cos(eps) * s.Z) / kKmPerAU};
    const double d[3] = {m[0] - ref[0], m[1] - ref[1], m[2] - ref[2]};
    worstMoon = std::fmax(worstMoon, vmod(d) * kKmPerAU);
  }
  std::printf("  table vs series: position %.2e AU, velocity %.2e relative; Moon %.2e km\n", worstPos, worstVel,
              worstMoon);
  EXPECT_LT(worstMoon, 1e-3);
  EXPECT_LT(worstPos, 3e-10);  // 45 m
  EXPECT_LT(worstVel, 5e-7);   // the finite difference itself is this coarse
}

TEST(Ephemeris, FractionMayLieOutsideTheDay) {
  double a[3], av[3], b[3], bv[3];
  for (int planet : {1, 3, 10, 14}) {
    ASSERT_EQ(PlanetEphemeris(2458685, 0.3, planet, 2, a, av), 1);
    ASSERT_EQ(PlanetEphemeris(2458600, 85.3, planet, 2, b, bv), 1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(a[k], b[k], 1e-12) << planet;
      EXPECT_NEAR(av[k], bv[k], 1e-12) << planet;
    }
  }
  // Outside the tables' years the series answer directly.
  ASSERT_EQ(PlanetEphemeris(2300000, 0.5, 5, 2, a, av), 1);
  EXPECT_NEAR(vmod(a), 5.2, 0.3);
}

TEST(Ephemeris, SunAndNullVelocity) {
  double p[3] = {1, 1, 1}, v[3] = {1, 1, 1};
  ASSERT_EQ(PlanetEphemeris(2451545, 0.0, 11, 2, p, v), 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p[k], 0.0);
    EXPECT_EQ(v[k], 0.0);
  }
  ASSERT_EQ(PlanetEphemeris(2451545, 0.0, 4, 2, p, nullptr), 1);
  EXPECT_GT(vmod(p), 1.3);
}

int g_lastError = 0;
void RecordError(int code) { g_lastError = code; }

TEST(Ephemeris, BadRequestsFailZeroFilledAndReported) {
  SetErrorHandlerProc(RecordError);
  struct Case {
    int32_t day;
    double fraction;
    int planet, mode, code;
  };
  const Case cases[] = {
      {2451545, 0.0, 0, 2, kPlanetsErrUnknownBody},    {2451545, 0.0, 47, 2, kPlanetsErrUnknownBody},
      {2451545, 0.0, -3, 2, kPlanetsErrUnknownBody},   {2451545, 0.0, 3, 0, kPlanetsErrUnknownMode},
      {2451545, 0.0, 3, 7, kPlanetsErrUnknownMode},    {2451545, NAN, 3, 2, kPlanetsErrTimeRange},
      {2451545, 1e300, 3, 2, kPlanetsErrTimeRange},    {INT32_MAX, 0.0, 3, 2, kPlanetsErrTimeRange},
      {-2000000000, 0.5, 10, 2, kPlanetsErrTimeRange},
  };
  for (const Case& c : cases) {
    double p[3] = {5, 5, 5}, v[3] = {5, 5, 5};
    g_lastError = 0;
    EXPECT_EQ(PlanetEphemeris(c.day, c.fraction, c.planet, c.mode, p, v), 0) << c.planet << " " << c.mode;
    EXPECT_EQ(g_lastError, c.code);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(p[k], 0.0);
      EXPECT_EQ(v[k], 0.0);
    }
  }
  SetErrorHandlerProc(nullptr);
}

// The L1.2 series against Astronomy Engine's rendering of the same theory.
TEST(Satellites, GalileanMoonsMatchTheirTheory) {
  const std::vector<RefRow> rows = ReadTable("reference_galilean.txt");
  ASSERT_GT(rows.size(), 100u);
  double worst = 0;
  for (const RefRow& r : rows) {
    double p[3], v[3];
    ASSERT_TRUE(planets::SatelliteState(r.body, r.jd, p, v));
    const double d[3] = {p[0] - r.x, p[1] - r.y, p[2] - r.z};
    worst = std::fmax(worst, vmod(d) * kKmPerAU);
  }
  std::printf("  Galilean moons vs reference: %.3f km\n", worst);
  EXPECT_LT(worst, 1.0);
}

// Mean elements against the published theories of the moons, 1900-2200: direction from the
// planet and distance. The limits are what mean elements can do; Hyperion and Phoebe are the
// most disturbed, and the reference's theory of Charon is an older one.
TEST(Satellites, MeanElementsFollowTheTheories) {
  const std::vector<RefRow> rows = ReadTable("reference_satellites.txt");
  ASSERT_GT(rows.size(), 700u);
  struct Limit {
    int body;
    double degrees, distance;
  };
  const Limit limits[] = {
      {11, 0.4, 0.003}, {12, 1.5, 0.002}, {29, 1.5, 0.005}, {30, 2.0, 0.01},  {31, 0.5, 0.002},
      {32, 1.0, 0.01},  {33, 1.0, 0.005}, {34, 0.3, 0.002}, {35, 6.0, 0.05},  {36, 1.0, 0.005},
      {37, 5.0, 0.005}, {38, 2.5, 0.005}, {39, 1.0, 0.005}, {40, 1.5, 0.015}, {41, 0.5, 0.005},
      {42, 0.5, 0.005}, {43, 3.0, 0.002}, {44, 0.1, 0.001}, {45, 8.0, 0.03},
  };
  std::map<int, double> worst;
  for (const RefRow& r : rows) {
    const Limit* lim = nullptr;
    for (const Limit& l : limits)
      if (l.body == r.body) lim = &l;
    ASSERT_NE(lim, nullptr) << r.body;
    double p[3], v[3];
    ASSERT_TRUE(planets::SatelliteState(r.body, r.jd, p, v)) << r.body;
    const double q[3] = {r.x, r.y, r.z};
    const double deg = VectorsAngle(0, p, q) * 180.0 / 3.14159265358979323846;
    worst[r.body] = std::fmax(worst[r.body], deg);
    EXPECT_LT(deg, lim->degrees) << planets::BodyName(r.body) << " at " << r.jd;
    EXPECT_NEAR(vmod(p) / vmod(q), 1.0, lim->distance) << planets::BodyName(r.body) << " at " << r.jd;
  }
  for (const auto& [body, deg] : worst) std::printf("  %-10s worst %.3f deg\n", planets::BodyName(body), deg);
}

TEST(Satellites, OrbitsHaveTheirSizeAndPeriod) {
  for (int body = 11; body < kBodyCount; ++body) {
    if (body == 9) continue;
    const int parent = planets::BodyParent(body);
    double p[3], v[3];
    ASSERT_TRUE(planets::SatelliteState(body, 2451545.0, p, v)) << body;
    ElementBlock el{};
    ASSERT_EQ(VectorToElements(GetPlanetGravity(parent) + GetPlanetGravity(body), p, v, &el), 1);
    const double P = GetPlanetPeriod(body);
    // Osculating and mean elements differ, most for the distant moons the Sun disturbs.
    const double a = el.e < 1 ? el.q : 0.0;
    EXPECT_NEAR(2 * 3.14159265358979 * std::sqrt(a * a * a / GetPlanetGravity(parent)) / P, 1.0,
                body == 35 ? 0.1 : 0.06)
        << planets::BodyName(body);
    // Heliocentric state is the parent's plus the satellite's.
    double hp[3], pp[3], hv[3], pv[3];
    ASSERT_EQ(PlanetEphemeris(2451545, 0.0, body + 1, 2, hp, hv), 1);
    ASSERT_EQ(PlanetEphemeris(2451545, 0.0, parent + 1, 2, pp, pv), 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hp[k] - pp[k], p[k], 1e-12);
  }
  double p[3], v[3];
  EXPECT_FALSE(planets::SatelliteState(4, 2451545.0, p, v));
  EXPECT_FALSE(planets::SatelliteState(13, NAN, p, v));
}

}  // namespace

namespace {

// A second, plain evaluation of JPL's mean elements (precessing ellipse about the Laplace plane
// whose pole is given in ICRF, n the rate of the mean longitude): Euler rotations and a bisection
// Kepler solver, sharing no code with the library.
struct Published {
  int body;
  double epoch, a, e, w, M, i, node, n, Pw, Pnode, ra, dec;  // km, degrees, deg/day, years
  bool againstPole;                                          // the moon goes round clockwise about the pole given
};

void PlainMeanElements(const Published& p, double jd, double out[3]) {
  const double d = 3.14159265358979323846 / 180.0, dt = jd - p.epoch;
  const bool retrograde = p.i > 90.0;
  const double wRate = p.Pw > 0 ? 360.0 / (p.Pw * 365.25) : 0.0;
  const double nodeRate = p.Pnode > 0 ? (retrograde ? 360.0 : -360.0) / (p.Pnode * 365.25) : 0.0;
  const double w = (p.w + wRate * dt) * d;
  const double node = (p.node + nodeRate * dt) * d;
  // Longitude along the motion: node + w + M, or w + M - node on a retrograde orbit.
  const double Mrate = p.n - wRate - (retrograde ? -nodeRate : nodeRate);
  const double M = std::remainder((p.M + Mrate * dt) * d, 2 * 3.14159265358979323846);
  double lo = M - 1.0, hi = M + 1.0;  // E - e sin E = M has its root within e of M
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (mid - p.e * std::sin(mid) < M ? lo : hi) = mid;
  }
  const double E = 0.5 * (lo + hi);
  const double xo = p.a * (std::cos(E) - p.e), yo = p.a * std::sqrt(1 - p.e * p.e) * std::sin(E);
  auto rz = [](double a, double v[3]) {
    const double x = std::cos(a) * v[0] - std::sin(a) * v[1], y = std::sin(a) * v[0] + std::cos(a) * v[1];
    v[0] = x;
    v[1] = y;
  };
  auto rx = [](double a, double v[3]) {
    const double y = std::cos(a) * v[1] - std::sin(a) * v[2], z = std::sin(a) * v[1] + std::cos(a) * v[2];
    v[1] = y;
    v[2] = z;
  };
  double v[3] = {xo, yo, 0.0};
  rz(w, v);
  rx(p.i * d, v);
  rz(node, v);                          // orbit -> Laplace frame
  if (p.againstPole) rx(180.0 * d, v);  // turned over about the node
  rx((90.0 - p.dec) * d, v);
  rz((p.ra + 90.0) * d, v);  // Laplace frame -> ICRF
  for (int k = 0; k < 3; ++k) out[k] = v[k] / kKmPerAU;
}

}  // namespace

// The library's satellites against the plain evaluation of the same published JPL mean elements,
// typed in again from the table; planet-equator, Laplace-plane and ecliptic reference planes, a
// retrograde orbit (Triton) and Uranus's backward-spinning system (Titania) all appear.
TEST(Satellites, MeanElementsMatchAPlainEvaluation) {
  constexpr double kEclRA = 270.0, kEclDec = 66.560708333;
  const Published rows[] = {
      {12, 2433282.5, 23458.0, 0.0002, 260.729, 325.329, 1.788, 24.525, 285.1618790, 27.3703, 54.5367, 316.657, 53.529,
       false},
      {17, 2450464.5, 181400.0, 0.0032, 155.873, 185.194, 0.380, 108.946, 722.6317143, 0.196, 0.393, 268.057, 64.495,
       false},
      {18, 2450464.5, 221900.0, 0.0176, 234.269, 135.956, 1.080, 235.694, 533.7002568, 0.398, 0.797, 268.057, 64.495,
       false},
      {21, 2451545.0, 11461000.0, 0.1623, 331.234, 66.822, 27.496, 57.245, 1.4368, 127.9, 278.8, kEclRA, kEclDec,
       false},
      {34, 2451545.0, 1221865.0, 0.0288, 180.532, 163.310, 0.306, 28.060, 22.5769756, 352.12, 704.60, 36.214, 83.949,
       false},
      {41, 2444239.5, 436300.0, 0.0011, 284.400, 24.614, 0.079, 99.771, 41.3514246, 161.525, 195.369, 257.311, -15.175,
       true},
      {43, 2451545.0, 354759.0, 0.0000, 66.142, 352.257, 156.865, 177.608, 61.2572638, 386.371, 687.446, 299.456,
       43.414, false},
      {45, 2451545.0, 19591.0, 0.0002, 146.106, 131.070, 0.080, 26.928, 56.3625225, -1, -1, 132.993, -6.163, false},
  };
  double worst = 0.0;
  for (const Published& r : rows)
    for (double jd : {2415020.5, 2433282.5, 2451545.0, 2460000.5, 2488069.5, 2524593.5}) {
      double p[3], v[3], q[3];
      ASSERT_TRUE(planets::SatelliteState(r.body, jd, p, v)) << r.body;
      PlainMeanElements(r, jd, q);
      const double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
      const double rel = vmod(d) / vmod(q);
      worst = std::fmax(worst, rel);
      EXPECT_LT(rel, 1e-9) << r.body << " at " << jd;
    }
  std::printf("  mean elements vs plain evaluation: worst %.1e of the orbit radius\n", worst);
}
