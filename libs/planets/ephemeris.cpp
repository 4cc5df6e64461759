// Heliocentric ephemerides of the planets, the Moon and the satellites.
//
// One source per body: the full VSOP87 series for Mercury..Neptune and the Earth itself,
// Meeus' periodic Pluto series inside its 1885-2099 range (integrated under the giants' pull
// outside it), ELP 2000-82B for the Moon, all through libnova. The series cost 20-2000 us a call,
// so each body keeps a lazily filled table of Chebyshev segments over 1800-2400; a filled segment
// answers in well under a microsecond and matches the series to far below their own accuracy.
// Velocities are the derivative of the same polynomials, so they agree with the positions.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <libnova/libnova.h>

#include "planets/bodies.h"
#include "planets/internal.h"
#include "planets/planets.h"

using namespace planets::detail;

namespace planets {
namespace {

constexpr double kTableStartJD = 2378496.5;  // 1800-01-01
constexpr double kTableEndJD = 2597641.5;    // 2400-01-01
constexpr int kMaxCoef = 18;

// Meeus' Pluto theory holds from 1885 to 2099.
constexpr double kPlutoSeriesFirst = 2409542.5;
constexpr double kPlutoSeriesLast = 2488069.5;

using RectFn = void (*)(double, struct ln_rect_posn*);
constexpr RectFn kPlanetFns[9] = {
    ln_get_mercury_rect_helio, ln_get_venus_rect_helio,   ln_get_earth_rect_helio,
    ln_get_mars_rect_helio,    ln_get_jupiter_rect_helio, ln_get_saturn_rect_helio,
    ln_get_uranus_rect_helio,  ln_get_neptune_rect_helio, ln_get_pluto_rect_helio,
};

void Rect(RectFn fn, double jd, double out[3]) {
  struct ln_rect_posn r;
  fn(jd, &r);
  out[0] = r.X;
  out[1] = r.Y;
  out[2] = r.Z;
}

// Outside the series' range Pluto is integrated from the series' state at the range's end, under
// the Sun (with the inner planets' masses) and the four giants. The giants come from the compiled
// tables; outside their years the pull needs them only roughly, so they move on the conics
// osculating at J2000, and no series is evaluated during the integration. Checkpoints every
// kPlutoCheckpoint days keep a request to a few steps.
constexpr double kPlutoStep = 8.0;  // days, RK4
constexpr int kPlutoStepsPerCheckpoint = 16;
constexpr double kPlutoCheckpoint = kPlutoStep * kPlutoStepsPerCheckpoint;

struct GiantConic {
  double gm, q, e, i, node, peri, n, M0;
};

const std::array<GiantConic, 4>& Giants() {
  static const std::array<GiantConic, 4> giants = [] {
    std::array<GiantConic, 4> g{};
    for (int k = 0; k < 4; ++k) {
      const int body = 4 + k;
      double p[3], pm[3], pp[3], v[3];
      Rect(kPlanetFns[body], 2451545.0, p);
      Rect(kPlanetFns[body], 2451544.5, pm);
      Rect(kPlanetFns[body], 2451545.5, pp);
      for (int d = 0; d < 3; ++d) v[d] = pp[d] - pm[d];
      const double gm = GetBodyInfo(body)->gm;
      ElementBlock el{};
      VectorToElements(kGaussK * kGaussK + gm, p, v, &el);
      g[k] = {gm, el.q, el.e, el.i, el.node, el.peri, el.n, el.M0};
    }
    return g;
  }();
  return giants;
}

bool FixedState(int t, double u, double pos[3], double vel[3]);

void PlutoAcceleration(double jd, const double r[3], double acc[3]) {
  static const double central = [] {
    double gm = kGaussK * kGaussK;
    for (int body : {0, 1, 2, 3, 9}) gm += GetBodyInfo(body)->gm;
    return gm;
  }();
  const double r2 = Dot(r, r), r3 = r2 * std::sqrt(r2);
  for (int d = 0; d < 3; ++d) acc[d] = -central * r[d] / r3;
  for (int k = 0; k < 4; ++k) {
    const GiantConic& g = Giants()[static_cast<size_t>(k)];
    double rj[3];
    if (!FixedState(4 + k, jd - 2415020.5, rj, nullptr))
      ConicState(0.0, g.q, g.e, g.i, g.node, g.peri, g.n, g.M0, jd - 2451545.0, rj, nullptr);
    const double dx[3] = {rj[0] - r[0], rj[1] - r[1], rj[2] - r[2]};
    const double d2 = Dot(dx, dx), d3 = d2 * std::sqrt(d2);
    const double j2 = Dot(rj, rj), j3 = j2 * std::sqrt(j2);
    for (int d = 0; d < 3; ++d) acc[d] += g.gm * (dx[d] / d3 - rj[d] / j3);
  }
}

void PlutoStep(double jd, double h, double s[6]) {
  double k[4][6], tmp[6];
  auto deriv = [](double t, const double x[6], double out[6]) {
    out[0] = x[3];
    out[1] = x[4];
    out[2] = x[5];
    PlutoAcceleration(t, x, out + 3);
  };
  deriv(jd, s, k[0]);
  for (int i = 0; i < 6; ++i) tmp[i] = s[i] + 0.5 * h * k[0][i];
  deriv(jd + 0.5 * h, tmp, k[1]);
  for (int i = 0; i < 6; ++i) tmp[i] = s[i] + 0.5 * h * k[1][i];
  deriv(jd + 0.5 * h, tmp, k[2]);
  for (int i = 0; i < 6; ++i) tmp[i] = s[i] + h * k[2][i];
  deriv(jd + h, tmp, k[3]);
  for (int i = 0; i < 6; ++i) s[i] += h / 6.0 * (k[0][i] + 2.0 * k[1][i] + 2.0 * k[2][i] + k[3][i]);
}

// Pluto's state at the series' edge: the integrated arc that best matches the series over its
// last kPlutoFitYears (Gauss-Newton on the six initial values), so that the series' own small
// wiggles do not set the extrapolation's velocity. inward is the direction into the series' range.
constexpr double kPlutoFitYears = 40.0;
constexpr int kPlutoFitStride = 6;  // steps between compared samples

std::array<double, 6> PlutoEdgeState(double edge, double inward) {
  const int samples = static_cast<int>(kPlutoFitYears * 365.25 / (kPlutoStep * kPlutoFitStride));
  std::vector<std::array<double, 3>> series(static_cast<size_t>(samples) + 1);
  for (int j = 0; j <= samples; ++j)
    Rect(ln_get_pluto_rect_helio, edge + inward * kPlutoStep * kPlutoFitStride * j,
         series[static_cast<size_t>(j)].data());
  auto residuals = [&](const std::array<double, 6>& s0, std::vector<double>& out) {
    out.assign(3 * (static_cast<size_t>(samples) + 1), 0.0);
    std::array<double, 6> s = s0;
    for (int j = 0; j <= samples; ++j) {
      if (j > 0)
        for (int i = 0; i < kPlutoFitStride; ++i)
          PlutoStep(edge + inward * kPlutoStep * (kPlutoFitStride * (j - 1) + i), inward * kPlutoStep, s.data());
      for (int d = 0; d < 3; ++d) out[3 * static_cast<size_t>(j) + d] = s[d] - series[static_cast<size_t>(j)][d];
    }
  };
  std::array<double, 6> s{};
  double a[3], b[3];
  Rect(ln_get_pluto_rect_helio, edge - 1.0, a);
  Rect(ln_get_pluto_rect_helio, edge + 1.0, b);
  for (int d = 0; d < 3; ++d) {
    s[d] = series[0][d];
    s[3 + d] = 0.5 * (b[d] - a[d]);
  }
  // The problem is nearly linear: one Jacobian serves every iteration.
  std::vector<double> r0, r1;
  residuals(s, r0);
  std::vector<double> cols[6];
  for (int k = 0; k < 6; ++k) {
    const double h = k < 3 ? 1e-6 : 1e-9;
    std::array<double, 6> sk = s;
    sk[k] += h;
    residuals(sk, r1);
    cols[k].resize(r0.size());
    for (size_t m = 0; m < r0.size(); ++m) cols[k][m] = (r1[m] - r0[m]) / h;
  }
  double N[6][6] = {};
  for (int k = 0; k < 6; ++k)
    for (int l = 0; l < 6; ++l)
      for (size_t m = 0; m < r0.size(); ++m) N[k][l] += cols[k][m] * cols[l][m];
  for (int iter = 0; iter < 3; ++iter) {
    if (iter > 0) residuals(s, r0);
    double J[6][6], g[6] = {};
    for (int k = 0; k < 6; ++k) {
      for (int l = 0; l < 6; ++l) J[k][l] = N[k][l];
      for (size_t m = 0; m < r0.size(); ++m) g[k] -= cols[k][m] * r0[m];
    }
    // Gaussian elimination with partial pivoting.
    for (int c = 0; c < 6; ++c) {
      int piv = c;
      for (int rr = c + 1; rr < 6; ++rr)
        if (std::fabs(J[rr][c]) > std::fabs(J[piv][c])) piv = rr;
      for (int l = 0; l < 6; ++l) std::swap(J[c][l], J[piv][l]);
      std::swap(g[c], g[piv]);
      for (int rr = c + 1; rr < 6; ++rr) {
        const double f = J[rr][c] / J[c][c];
        for (int l = c; l < 6; ++l) J[rr][l] -= f * J[c][l];
        g[rr] -= f * g[c];
      }
    }
    double x[6];
    for (int c = 5; c >= 0; --c) {
      double sum = g[c];
      for (int l = c + 1; l < 6; ++l) sum -= J[c][l] * x[l];
      x[c] = sum / J[c][c];
    }
    for (int k = 0; k < 6; ++k) s[static_cast<size_t>(k)] += x[k];
  }
  return s;
}

struct PlutoArc {
  double edge = 0.0, dir = 0.0;
  std::vector<std::array<double, 6>> checkpoints;  // states at edge + dir * k * kPlutoCheckpoint
};

void PlutoExtrapolated(double jd, double out[3]) {
  static PlutoArc arcs[2];
  const bool after = jd > kPlutoSeriesLast;
  PlutoArc& arc = arcs[after ? 1 : 0];
  if (arc.checkpoints.empty()) {
    arc.edge = after ? kPlutoSeriesLast : kPlutoSeriesFirst;
    arc.dir = after ? 1.0 : -1.0;
    arc.checkpoints.push_back(PlutoEdgeState(arc.edge, -arc.dir));
  }
  const double span = std::fabs(jd - arc.edge);
  const size_t k = static_cast<size_t>(span / kPlutoCheckpoint);
  while (arc.checkpoints.size() <= k) {
    std::array<double, 6> s = arc.checkpoints.back();
    const double t0 = arc.edge + arc.dir * kPlutoCheckpoint * static_cast<double>(arc.checkpoints.size() - 1);
    for (int i = 0; i < kPlutoStepsPerCheckpoint; ++i)
      PlutoStep(t0 + arc.dir * kPlutoStep * i, arc.dir * kPlutoStep, s.data());
    arc.checkpoints.push_back(s);
  }
  std::array<double, 6> s = arc.checkpoints[k];
  double t = arc.edge + arc.dir * kPlutoCheckpoint * static_cast<double>(k);
  double left = span - kPlutoCheckpoint * static_cast<double>(k);
  while (left > 0.0) {
    const double h = std::fmin(kPlutoStep, left);
    PlutoStep(t, arc.dir * h, s.data());
    t += arc.dir * h;
    left -= h;
  }
  for (int d = 0; d < 3; ++d) out[d] = s[d];
}

// Geocentric Moon, mean equator J2000, AU. ELP terms below 1e-6 of their series are dropped:
// 30 times faster, a few km from the full theory, and still within 6 arcseconds of DE431.
void MoonGeocentric(double jd, double out[3]) {
  struct ln_rect_posn m;
  ln_get_lunar_geo_posn(jd, &m, 1e-6);
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  out[0] = m.X / kKmPerAU;
  out[1] = (c * m.Y - s * m.Z) / kKmPerAU;
  out[2] = (s * m.Y + c * m.Z) / kKmPerAU;
}

// Position from the source behind table t (0..8 planets, 9 the geocentric Moon).
void SourcePosition(int t, double jd, double out[3]) {
  if (t == 9) {
    MoonGeocentric(jd, out);
  } else if (t == 8 && (jd < kPlutoSeriesFirst || jd > kPlutoSeriesLast)) {
    PlutoExtrapolated(jd, out);
  } else {
    Rect(kPlanetFns[t], jd, out);
  }
}

struct Segment {
  double c[3][kMaxCoef];
};

struct Table {
  double length;  // days per segment
  int ncoef;
  std::vector<std::unique_ptr<Segment>> segs;
};

// Segment lengths and degrees keep the interpolation error near 1e-11 AU (see the tests). The series
// carry small terms of a few weeks' period even for the outer planets, hence the short segments.
std::array<Table, 10> g_tables = {{
    {8.0, 14, {}},
    {16.0, 14, {}},
    {16.0, 14, {}},
    {32.0, 14, {}},
    {32.0, 12, {}},
    {32.0, 12, {}},
    {32.0, 12, {}},
    {32.0, 12, {}},
    {32.0, 12, {}},
    {4.0, 16, {}},
}};

void Fit(int t, double start, Segment& s) {
  const Table& tb = g_tables[t];
  const int n = tb.ncoef;
  double f[kMaxCoef][3];
  for (int k = 0; k < n; ++k) {
    const double x = std::cos(kPi * (k + 0.5) / n);
    SourcePosition(t, start + 0.5 * tb.length * (x + 1.0), f[k]);
  }
  for (int j = 0; j < n; ++j)
    for (int d = 0; d < 3; ++d) {
      double sum = 0.0;
      for (int k = 0; k < n; ++k) sum += f[k][d] * std::cos(kPi * j * (k + 0.5) / n);
      s.c[d][j] = (j == 0 ? 1.0 : 2.0) * sum / n;
    }
}

// Position (and velocity) from table t at offset u days from the table start.
void Interpolate(int t, double u, double pos[3], double vel[3]) {
  Table& tb = g_tables[t];
  if (tb.segs.empty()) tb.segs.resize(static_cast<size_t>(std::ceil((kTableEndJD - kTableStartJD) / tb.length)));
  size_t idx = static_cast<size_t>(u / tb.length);
  if (idx >= tb.segs.size()) idx = tb.segs.size() - 1;
  std::unique_ptr<Segment>& seg = tb.segs[idx];
  const double start = static_cast<double>(idx) * tb.length;
  if (!seg) {
    seg = std::make_unique<Segment>();
    Fit(t, kTableStartJD + start, *seg);
  }
  const double x = 2.0 * (u - start) / tb.length - 1.0;
  double T[kMaxCoef], D[kMaxCoef];
  const int n = tb.ncoef;
  T[0] = 1.0;
  T[1] = x;
  D[0] = 0.0;
  D[1] = 1.0;
  for (int j = 2; j < n; ++j) {
    T[j] = 2.0 * x * T[j - 1] - T[j - 2];
    D[j] = 2.0 * T[j - 1] + 2.0 * x * D[j - 1] - D[j - 2];
  }
  const double scale = 2.0 / tb.length;
  for (int d = 0; d < 3; ++d) {
    double p = 0.0, v = 0.0;
    for (int j = 0; j < n; ++j) {
      p += seg->c[d][j] * T[j];
      v += seg->c[d][j] * D[j];
    }
    pos[d] = p;
    if (vel) vel[d] = v * scale;
  }
}

// Compiled-in segments of the planets for 1900-2200 (tools/ephem/make_tables.cpp writes them from
// SourcePosition), so a first request in those years costs no series evaluation.
struct FixedTable {
  double length;
  int ncoef, nwide, nseg;
  const int64_t* wide;
  const int32_t* narrow;
};

#include "planets/ephemeris_tables.inc"

// State from planet table t at offset u days from kFixedStartJD; false outside its segments.
bool FixedState(int t, double u, double pos[3], double vel[3]) {
  const FixedTable& tb = *kFixedTables[t];
  if (!(u >= 0.0)) return false;
  const size_t idx = static_cast<size_t>(u / tb.length);
  if (idx >= static_cast<size_t>(tb.nseg)) return false;
  const double start = static_cast<double>(idx) * tb.length;
  const double x = 2.0 * (u - start) / tb.length - 1.0;
  const int n = tb.ncoef, nw = tb.nwide, nn = n - nw;
  double T[32], D[32];
  if (n > 32 || nw > n) return false;
  T[0] = 1.0;
  T[1] = x;
  D[0] = 0.0;
  D[1] = 1.0;
  for (int j = 2; j < n; ++j) {
    T[j] = 2.0 * x * T[j - 1] - T[j - 2];
    D[j] = 2.0 * T[j - 1] + 2.0 * x * D[j - 1] - D[j - 2];
  }
  const double scale = 2.0 / tb.length;
  for (int d = 0; d < 3; ++d) {
    const int64_t* w = tb.wide + (idx * 3 + d) * nw;
    const int32_t* r = tb.narrow + (idx * 3 + d) * nn;
    double p = 0.0, v = 0.0;
    for (int j = 0; j < nw; ++j) {
      const double c = static_cast<double>(w[j]);
      p += c * T[j];
      v += c * D[j];
    }
    for (int j = 0; j < nn; ++j) {
      const double c = static_cast<double>(r[j]);
      p += c * T[nw + j];
      v += c * D[nw + j];
    }
    pos[d] = p * kFixedUnit;
    if (vel) vel[d] = v * kFixedUnit * scale;
  }
  return true;
}

// State from table t at a split Julian day; direct series outside the table's years.
void TableState(int t, int32_t day, double fraction, double pos[3], double vel[3]) {
  if (t < 9 && FixedState(t, static_cast<double>(static_cast<int64_t>(day) - 2415020) + (fraction - 0.5), pos, vel))
    return;
  const double u = static_cast<double>(static_cast<int64_t>(day) - 2378496) + (fraction - 0.5);
  const double jd = kTableStartJD + u;
  if (u >= 0.0 && jd < kTableEndJD) {
    Interpolate(t, u, pos, vel);
    return;
  }
  SourcePosition(t, jd, pos);
  if (vel) {
    const double h = t == 9 ? 0.01 : 0.1;
    double a[3], b[3];
    SourcePosition(t, jd - h, a);
    SourcePosition(t, jd + h, b);
    for (int k = 0; k < 3; ++k) vel[k] = (b[k] - a[k]) / (2.0 * h);
  }
}

}  // namespace

void detail::SeriesPosition(int table, double jd, double out[3]) { SourcePosition(table, jd, out); }

bool BodyState(int body, int32_t day, double fraction, double pos[3], double vel[3]) {
  const double jd = static_cast<double>(day) + fraction;
  if (body < 0 || body >= kBodyCount) return false;
  if (!std::isfinite(jd) || jd < kEphemerisFirstJD || jd > kEphemerisLastJD) return false;
  if (body == 10) {
    Zero3(pos);
    Zero3(vel);
    return true;
  }
  if (body < 9) {
    TableState(body, day, fraction, pos, vel);
    return true;
  }
  const int parent = BodyParent(body);
  double pp[3], pv[3], sp[3], sv[3];
  if (body == 9) {
    TableState(2, day, fraction, pp, pv);
    TableState(9, day, fraction, sp, sv);
  } else {
    TableState(parent, day, fraction, pp, pv);
    if (!SatelliteState(body, jd, sp, sv)) return false;
  }
  for (int k = 0; k < 3; ++k) {
    pos[k] = pp[k] + sp[k];
    if (vel) vel[k] = pv[k] + sv[k];
  }
  return true;
}

// Geocentric Moon for SatelliteState.
bool MoonState(double jd, double pos[3], double vel[3]) {
  if (!std::isfinite(jd) || jd < kEphemerisFirstJD || jd > kEphemerisLastJD) return false;
  const double w = std::floor(jd);
  TableState(9, static_cast<int32_t>(w), jd - w, pos, vel);
  return true;
}

}  // namespace planets

extern "C" int PlanetEphemeris(int32_t day, double fraction, int planet, int mode, double pos[3], double vel[3]) {
  if (!pos) return 0;
  if (planet < 1 || planet > kBodyCount) {
    Zero3(pos);
    Zero3(vel);
    Report(kPlanetsErrUnknownBody);
    return 0;
  }
  if (mode != 2) {
    Zero3(pos);
    Zero3(vel);
    Report(kPlanetsErrUnknownMode);
    return 0;
  }
  if (!planets::BodyState(planet - 1, day, fraction, pos, vel)) {
    Zero3(pos);
    Zero3(vel);
    Report(kPlanetsErrTimeRange);
    return 0;
  }
  return 1;
}
