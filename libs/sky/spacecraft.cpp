// The spacecraft along the running leg.
//
// Conic legs are a closed formula of the JD. Numerical legs (motion mode 7, or any perturbing-body
// flag set) are integrated with Dormand and Prince's 8(5,3) pair from the conic state at the leg's
// start; a chain of checkpoints every kCheckpointDays in both directions from the start is built on
// demand, each one from its predecessor only, and a query integrates from the checkpoint below it. So
// the state for a JD is one and the same whatever the order of the queries.
#include "sky/spacecraft.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "planets/anomaly.h"
#include "planets/bodies.h"
#include "planets/planets.h"

namespace sky {
namespace {

constexpr double kParabolicBand = 1e-9;  // as the ephemeris library's solver
constexpr double kCheckpointDays = 4.0;
// Beyond this many days from the leg's start the chain stops and the osculating heliocentric conic of
// its last checkpoint takes over: the picture needs no integration across centuries.
constexpr double kChainDays = 50 * 365.25;
constexpr double kTolerance = 1e-13;  // relative, per step, on position and velocity
constexpr double kMinStep = 1e-9;     // days
constexpr int kMaxSteps = 200000;     // per integration between two checkpoints

inline Vec3 ToEcliptic(const Vec3& eq) {
  static const Mat3 q2e = Transpose(EclToEq());
  return Mul(q2e, eq);
}

void SplitJD(double jd, int32_t& day, double& fraction) {
  const double d = std::floor(jd);
  day = static_cast<int32_t>(std::clamp(d, -2.0e9, 2.0e9));
  fraction = jd - day;
}

// Body of a leg's centre field: 0, 11 and unknown numbers are the Sun.
int LegCentreBody(int centre) {
  const int b = centre - 1;
  return b >= 0 && b < kBodies ? b : kSun;
}

double BodyGM(int body) {
  const double gm = GetPlanetGravity(body);
  return std::isfinite(gm) && gm > 0 ? gm : 0.0;
}

// Heliocentric ecliptic state of a body; the Sun is the origin.
bool BodyEcliptic(int body, int32_t day, double fraction, Vec3& p, Vec3& v) {
  p = v = Vec3{0, 0, 0};
  if (body == kSun) return true;
  double pe[3], ve[3];
  if (!PlanetEphemeris(day, fraction, body + 1, 2, pe, ve)) return false;
  p = ToEcliptic({pe[0], pe[1], pe[2]});
  v = ToEcliptic({ve[0], ve[1], ve[2]});
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The conic.

struct Conic {
  enum Kind { kEllipse, kParabola, kHyperbola } kind = kEllipse;
  Vec3 P{}, Q{};  // ecliptic directions of periapsis and of 90 degrees ahead
  double q = 0, e = 0;
  double A = 0;  // a for the ellipse, q for the parabola, q / (e - 1) for the hyperbola
  double b = 0;  // sqrt(|1 - e^2|)
  double n = 0, M0 = 0;
  int32_t epochDay = 0;
  double epochFraction = 0;
  bool ok = false;
};

Conic MakeConic(const LegRecord& leg, double GM) {
  Conic c;
  const double i = leg.i, node = leg.node, peri = leg.peri;
  c.q = leg.q;
  c.e = leg.e;
  c.M0 = leg.meanAnomaly;
  c.epochDay = leg.epochDay;
  c.epochFraction = leg.epochFraction;
  if (!(std::isfinite(c.q) && c.q > 0 && std::isfinite(c.e) && c.e >= 0 && std::isfinite(i) && std::isfinite(node) &&
        std::isfinite(peri) && std::isfinite(c.M0) && std::isfinite(c.epochFraction) && GM > 0))
    return c;
  const double cO = std::cos(node), sO = std::sin(node), ci = std::cos(i), si = std::sin(i);
  const double cw = std::cos(peri), sw = std::sin(peri);
  c.P = {cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si};
  c.Q = {-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si};
  if (std::fabs(c.e - 1) < kParabolicBand) {
    c.kind = Conic::kParabola;
    c.A = c.q;
  } else if (c.e < 1) {
    c.kind = Conic::kEllipse;
    c.A = c.q;
    c.b = std::sqrt((1 - c.e) * (1 + c.e));
  } else {
    c.kind = Conic::kHyperbola;
    c.A = c.q / (c.e - 1);
    c.b = std::sqrt((c.e - 1) * (c.e + 1));
  }
  c.n = std::sqrt(GM / (c.A * c.A * c.A));
  c.ok = std::isfinite(c.n) && c.n > 0;
  return c;
}

// E - e sin E = M for M in [-pi, pi], with the sine and cosine of E. Halley's method from a
// third-order start takes two or three steps; the last step's sine and cosine come by series instead
// of anew, as that step is below 1e-9. The library's safeguarded solver takes over where this strays.
void SolveKepler(double e, double M, double& E, double& sE, double& cE) {
  const double s0 = std::sin(M), c0 = std::cos(M);
  E = M + e * s0 * (1 + e * c0);
  for (int k = 0; k < 12; ++k) {
    const double s = std::sin(E), c = std::cos(E);
    const double f = E - e * s - M, fp = 1 - e * c, fpp = e * s;
    const double d = f / (fp - 0.5 * f * fpp / fp);
    if (!std::isfinite(d)) break;
    E -= d;
    if (std::fabs(d) < 1e-9) {
      const double d2 = d * d, cd = 1 - 0.5 * d2, sd = d * (1 - d2 / 6);
      sE = s * cd - c * sd;
      cE = c * cd + s * sd;
      return;
    }
  }
  E = planets::SolveElliptic(e, M);
  sE = std::sin(E);
  cE = std::cos(E);
}

bool ConicAt(const Conic& c, double jd, Vec3& r, Vec3& v) {
  if (!c.ok) return false;
  // Whole days and fractions apart, as the ephemeris library's kepler forms the time.
  int32_t day;
  double fraction;
  SplitJD(jd, day, fraction);
  const double dt = static_cast<double>(static_cast<int64_t>(day) - c.epochDay) + (fraction - c.epochFraction);
  const double M = c.M0 + c.n * dt;
  if (!std::isfinite(M)) return false;
  double x, y, vx, vy;
  switch (c.kind) {
    case Conic::kEllipse: {
      // fmod is exact, so many revolutions cost no precision beyond M's own.
      double Mr = std::fmod(M, kTwoPi);
      if (Mr > kPi) Mr -= kTwoPi;
      else if (Mr < -kPi) Mr += kTwoPi;
      double E, sE, cE;
      SolveKepler(c.e, Mr, E, sE, cE);
      x = c.A * (cE - c.e);
      y = c.A * c.b * sE;
      const double edot = c.n / (1 - c.e * cE);
      vx = -c.A * sE * edot;
      vy = c.A * c.b * cE * edot;
      break;
    }
    case Conic::kParabola: {
      const double w = 1.5 * M / std::sqrt(2.0);
      const double s = std::cbrt(w + std::sqrt(w * w + 1.0));
      const double D = s - 1.0 / s;
      x = c.q * (1 - D * D);
      y = 2 * c.q * D;
      const double k = c.n * c.q / std::sqrt(2.0) / (1 + D * D);
      vx = -2 * k * D;
      vy = 2 * k;
      break;
    }
    default: {
      const double H = planets::SolveHyperbolic(c.e, M);
      const double cH = std::cosh(H), sH = std::sinh(H), sh = std::sinh(0.5 * H);
      x = c.A * ((c.e - 1) - 2 * sh * sh);  // e - cosh H, exact at periapsis
      y = c.A * c.b * sH;
      const double hdot = c.n / (c.e * cH - 1);
      vx = -c.A * sH * hdot;
      vy = c.A * c.b * cH * hdot;
      break;
    }
  }
  r = Add(Scale(c.P, x), Scale(c.Q, y));
  v = Add(Scale(c.P, vx), Scale(c.Q, vy));
  return std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]) && std::isfinite(v[0]) &&
         std::isfinite(v[1]) && std::isfinite(v[2]);
}

// ---------------------------------------------------------------------------------------------------
// The perturbing bodies: heliocentric ecliptic states at nodes a fixed spacing apart (counted from the
// leg's start), joined by cubic Hermite interpolation. A node is a function of its index alone.

// Node spacing in days per body 0..9: a few kilometres at most for Mercury, far less for the rest
// (the Earth's spacing follows its monthly wobble about the barycentre).
constexpr double kNodeDays[10] = {1.0, 2.0, 1.0, 4.0, 16.0, 32.0, 32.0, 32.0, 32.0, 0.5};

struct Track {
  int body;
  double gm, radius, h;
  int32_t day;      // the leg's start, split
  double fraction;  // ...
  struct Node {
    Vec3 p, v;
  };
  std::vector<Node> ahead, behind;  // node j >= 0 in ahead[j], j < 0 in behind[-1 - j]
  std::vector<uint8_t> aheadOk, behindOk;

  const Node& At(int64_t j) {
    const bool fwd = j >= 0;
    auto& nodes = fwd ? ahead : behind;
    auto& ok = fwd ? aheadOk : behindOk;
    const size_t k = static_cast<size_t>(fwd ? j : -1 - j);
    if (k >= nodes.size()) {
      nodes.resize(k + 1 + k / 2);
      ok.resize(nodes.size(), 0);
    }
    if (!ok[k]) {
      // Clamped to the ephemeris's range; a leg near its ends needs no more than that.
      double f = fraction + static_cast<double>(j) * h;
      const double jd = std::clamp(day + f, planets::kEphemerisFirstJD, planets::kEphemerisLastJD);
      f = jd - day;
      BodyEcliptic(body, day, f, nodes[k].p, nodes[k].v);
      ok[k] = 1;
    }
    return nodes[k];
  }

  // Position and velocity at t days from the leg's start.
  void State(double t, Vec3& p, Vec3& v) {
    const double s = t / h, fl = std::floor(s);
    const int64_t j = static_cast<int64_t>(fl);
    const double u = s - fl;
    const Node a = At(j), b = At(j + 1);  // copies: the second lookup may grow the table
    const double u2 = u * u, u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    const double d00 = (6 * u2 - 6 * u) / h, d10 = 3 * u2 - 4 * u + 1, d01 = (-6 * u2 + 6 * u) / h,
                 d11 = 3 * u2 - 2 * u;
    for (int k = 0; k < 3; ++k) {
      p[k] = h00 * a.p[k] + h10 * h * a.v[k] + h01 * b.p[k] + h11 * h * b.v[k];
      v[k] = d00 * a.p[k] + d10 * a.v[k] + d01 * b.p[k] + d11 * b.v[k];
    }
  }
};

// ---------------------------------------------------------------------------------------------------
// Dormand and Prince's 8(5,3) pair (Hairer, Norsett and Wanner, Solving ODEs I), twelve stages, the
// last point reused as the next step's first stage.

constexpr int kStages = 12;
constexpr double kC[kStages + 1] = {0.0,
                                    0.526001519587677318785587544488e-01,
                                    0.789002279381515978178381316732e-01,
                                    0.118350341907227396726757197510,
                                    0.281649658092772603273242802490,
                                    0.333333333333333333333333333333,
                                    0.25,
                                    0.307692307692307692307692307692,
                                    0.651282051282051282051282051282,
                                    0.6,
                                    0.857142857142857142857142857142,
                                    1.0,
                                    1.0};

struct Tableau {
  double a[kStages + 1][kStages]{};
  double e3[kStages]{}, e5[kStages]{};
};

const Tableau& DP853() {
  static const Tableau t = [] {
    Tableau r;
    auto& A = r.a;
    A[1][0] = 5.26001519587677318785587544488e-2;
    A[2][0] = 1.97250569845378994544595329183e-2;
    A[2][1] = 5.91751709536136983633785987549e-2;
    A[3][0] = 2.95875854768068491816892993775e-2;
    A[3][2] = 8.87627564304205475450678981324e-2;
    A[4][0] = 2.41365134159266685502369798665e-1;
    A[4][2] = -8.84549479328286085344864962717e-1;
    A[4][3] = 9.24834003261792003115737966543e-1;
    A[5][0] = 3.7037037037037037037037037037e-2;
    A[5][3] = 1.70828608729473871279604482173e-1;
    A[5][4] = 1.25467687566822425016691814123e-1;
    A[6][0] = 3.7109375e-2;
    A[6][3] = 1.70252211019544039314978060272e-1;
    A[6][4] = 6.02165389804559606850219397283e-2;
    A[6][5] = -1.7578125e-2;
    A[7][0] = 3.70920001185047927108779319836e-2;
    A[7][3] = 1.70383925712239993810214054705e-1;
    A[7][4] = 1.07262030446373284651809199168e-1;
    A[7][5] = -1.53194377486244017527936158236e-2;
    A[7][6] = 8.27378916381402288758473766002e-3;
    A[8][0] = 6.24110958716075717114429577812e-1;
    A[8][3] = -3.36089262944694129406857109825;
    A[8][4] = -8.68219346841726006818189891453e-1;
    A[8][5] = 2.75920996994467083049415600797e1;
    A[8][6] = 2.01540675504778934086186788979e1;
    A[8][7] = -4.34898841810699588477366255144e1;
    A[9][0] = 4.77662536438264365890433908527e-1;
    A[9][3] = -2.48811461997166764192642586468;
    A[9][4] = -5.90290826836842996371446475743e-1;
    A[9][5] = 2.12300514481811942347288949897e1;
    A[9][6] = 1.52792336328824235832596922938e1;
    A[9][7] = -3.32882109689848629194453265587e1;
    A[9][8] = -2.03312017085086261358222928593e-2;
    A[10][0] = -9.3714243008598732571704021658e-1;
    A[10][3] = 5.18637242884406370830023853209;
    A[10][4] = 1.09143734899672957818500254654;
    A[10][5] = -8.14978701074692612513997267357;
    A[10][6] = -1.85200656599969598641566180701e1;
    A[10][7] = 2.27394870993505042818970056734e1;
    A[10][8] = 2.49360555267965238987089396762;
    A[10][9] = -3.0467644718982195003823669022;
    A[11][0] = 2.27331014751653820792359768449;
    A[11][3] = -1.05344954667372501984066689879e1;
    A[11][4] = -2.00087205822486249909675718444;
    A[11][5] = -1.79589318631187989172765950534e1;
    A[11][6] = 2.79488845294199600508499808837e1;
    A[11][7] = -2.85899827713502369474065508674;
    A[11][8] = -8.87285693353062954433549289258;
    A[11][9] = 1.23605671757943030647266201528e1;
    A[11][10] = 6.43392746015763530355970484046e-1;
    // The eighth-order weights.
    A[12][0] = 5.42937341165687622380535766363e-2;
    A[12][5] = 4.45031289275240888144113950566;
    A[12][6] = 1.89151789931450038304281599044;
    A[12][7] = -5.8012039600105847814672114227;
    A[12][8] = 3.1116436695781989440891606237e-1;
    A[12][9] = -1.52160949662516078556178806805e-1;
    A[12][10] = 2.01365400804030348374776537501e-1;
    A[12][11] = 4.47106157277725905176885569043e-2;
    // Differences to the third- and fifth-order solutions.
    for (int k = 0; k < kStages; ++k) r.e3[k] = A[12][k];
    r.e3[0] -= 0.244094488188976377952755905512;
    r.e3[8] -= 0.733846688281611857341361741547;
    r.e3[11] -= 0.220588235294117647058823529412e-1;
    r.e5[0] = 0.1312004499419488073250102996e-1;
    r.e5[5] = -0.1225156446376204440720569753e1;
    r.e5[6] = -0.4957589496572501915214079952;
    r.e5[7] = 0.1664377182454986536961530415e1;
    r.e5[8] = -0.3503288487499736816886487290;
    r.e5[9] = 0.3341791187130174790297318841;
    r.e5[10] = 0.8192320648511571246570742613e-1;
    r.e5[11] = -0.2235530786388629525884427845e-1;
    return r;
  }();
  return t;
}

using Y = std::array<double, 6>;  // position and velocity

struct Checkpoint {
  Y y;
  double h;  // the step the integration proposed on arriving here
};

// ---------------------------------------------------------------------------------------------------

struct Prepared {
  LegRecord leg{};
  int centre = kSun;
  double gm = 0;
  bool mode7 = false, numerical = false;
  Conic conic;
  // Numerical legs.
  double gmSun = kGMSun;
  std::vector<Track> tracks;
  std::vector<Checkpoint> ahead, behind;  // at +k and -k checkpoint spans from the start
  bool aheadStuck = false, behindStuck = false;
  int32_t startDay = 0;
  double startFraction = 0;
  bool startOk = false;

  void Accel(double t, const double r[3], double a[3]) {
    const double r2 = r[0] * r[0] + r[1] * r[1] + r[2] * r[2], rn = std::sqrt(r2);
    const double fs = -gmSun / (r2 * rn);
    a[0] = fs * r[0];
    a[1] = fs * r[1];
    a[2] = fs * r[2];
    for (Track& tr : tracks) {
      Vec3 p, v;
      tr.State(t, p, v);
      const double d[3] = {p[0] - r[0], p[1] - r[1], p[2] - r[2]};
      const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2], dn = std::sqrt(d2);
      // Inside the body its pull falls off as inside a uniform sphere: no singularity for the steps.
      const double fd = dn > tr.radius ? tr.gm / (d2 * dn) : tr.gm / (tr.radius * tr.radius * tr.radius);
      const double p2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2], pn = std::sqrt(p2);
      const double fi = pn > 0 ? tr.gm / (p2 * pn) : 0.0;  // the Sun's own pull toward the body
      for (int k = 0; k < 3; ++k) a[k] += fd * d[k] - fi * p[k];
    }
  }

  void Deriv(double t, const Y& y, Y& dy) {
    dy[0] = y[3];
    dy[1] = y[4];
    dy[2] = y[5];
    Accel(t, y.data(), dy.data() + 3);
  }

  // Shortest time any perturbing body needs to close its distance at the present relative speed:
  // a step longer than a fraction of it could pass an encounter between its stages.
  double EncounterLimit(double t, const Y& y) {
    double lim = 1e300;
    for (Track& tr : tracks) {
      Vec3 p, v;
      tr.State(t, p, v);
      const Vec3 d{p[0] - y[0], p[1] - y[1], p[2] - y[2]}, w{v[0] - y[3], v[1] - y[4], v[2] - y[5]};
      const double speed = Norm(w);
      if (speed > 0) lim = std::min(lim, 0.25 * Norm(d) / speed);
    }
    return lim;
  }

  // Integrates from t0 to t1 (days from the leg's start); h is the first step to try, on return the
  // step proposed for going on. False when the step control gives up.
  bool Integrate(double t0, Y& y, double t1, double& h) {
    const Tableau& T = DP853();
    const double dir = t1 >= t0 ? 1.0 : -1.0;
    double t = t0;
    Y k[kStages + 1];
    Deriv(t, y, k[0]);
    h = std::fabs(h);
    if (!(h > kMinStep)) h = 0.01;
    for (int steps = 0; t != t1; ++steps) {
      if (steps > kMaxSteps) return false;
      const double wanted = std::max(std::min(h, EncounterLimit(t, y)), kMinStep);
      double step = wanted;
      bool last = false;
      if (step >= std::fabs(t1 - t)) {
        step = std::fabs(t1 - t);
        last = true;
      }
      const double hs = dir * step;
      for (int s = 1; s < kStages; ++s) {
        Y ys = y;
        for (int j = 0; j < s; ++j) {
          const double c = T.a[s][j];
          if (c == 0) continue;
          for (int m = 0; m < 6; ++m) ys[m] += hs * c * k[j][m];
        }
        Deriv(t + kC[s] * hs, ys, k[s]);
      }
      Y yn = y, e3{}, e5{};
      for (int j = 0; j < kStages; ++j) {
        const double b = T.a[kStages][j];
        for (int m = 0; m < 6; ++m) {
          yn[m] += hs * b * k[j][m];
          e3[m] += T.e3[j] * k[j][m];
          e5[m] += T.e5[j] * k[j][m];
        }
      }
      // Scales: a relative tolerance on the position's and the velocity's lengths.
      const double sr = kTolerance * std::max(std::hypot(y[0], y[1], y[2]), std::hypot(yn[0], yn[1], yn[2]));
      const double sv = kTolerance * std::max(std::hypot(y[3], y[4], y[5]), std::hypot(yn[3], yn[4], yn[5]));
      double n3 = 0, n5 = 0;
      for (int m = 0; m < 6; ++m) {
        const double sc = m < 3 ? sr : sv;
        n3 += (e3[m] / sc) * (e3[m] / sc);
        n5 += (e5[m] / sc) * (e5[m] / sc);
      }
      double err = 0;
      if (n5 > 0 || n3 > 0) err = step * n5 / std::sqrt((n5 + 0.01 * n3) * 6);
      if (!std::isfinite(err)) err = 1e10;
      const double fac = err > 0 ? std::clamp(0.9 * std::pow(err, -1.0 / 8), 0.2, 10.0) : 10.0;
      if (err <= 1) {
        t = last ? t1 : t + hs;
        y = yn;
        // A last step cut short to land on t1 says little about the next one.
        h = std::min(last ? std::max(step * fac, wanted) : step * fac, kCheckpointDays);
        if (t != t1) Deriv(t, y, k[0]);
      } else {
        if (step <= kMinStep) return false;
        h = step * std::max(fac, 0.2);
      }
      if (!std::isfinite(y[0])) return false;
    }
    return true;
  }

  bool ExtendTo(std::vector<Checkpoint>& chain, bool& stuck, double dir, size_t k) {
    while (chain.size() <= k && !stuck) {
      Checkpoint c = chain.back();
      const double t0 = dir * kCheckpointDays * static_cast<double>(chain.size() - 1);
      const double t1 = dir * kCheckpointDays * static_cast<double>(chain.size());
      if (!Integrate(t0, c.y, t1, c.h) || !std::isfinite(c.y[0] + c.y[1] + c.y[2] + c.y[3] + c.y[4] + c.y[5])) {
        stuck = true;
        break;
      }
      chain.push_back(c);
    }
    return chain.size() > k;
  }

  // Heliocentric ecliptic state at t days from the leg's start.
  bool Numerical(double t, Y& y) {
    if (!startOk) return false;
    const bool fwd = t >= 0;
    auto& chain = fwd ? ahead : behind;
    bool& stuck = fwd ? aheadStuck : behindStuck;
    const double dir = fwd ? 1.0 : -1.0;
    size_t k = static_cast<size_t>(std::floor(std::min(std::fabs(t), kChainDays) / kCheckpointDays));
    if (!ExtendTo(chain, stuck, dir, k)) k = chain.size() - 1;
    const double tk = dir * kCheckpointDays * static_cast<double>(k);
    y = chain[k].y;
    if (t == tk) return true;
    if (std::fabs(t - tk) <= kCheckpointDays) {
      // One short integration from the checkpoint below.
      Y w = y;
      double h = chain[k].h;
      if (Integrate(tk, w, t, h)) {
        y = w;
        return true;
      }
    }
    // Past the chain's end: two-body motion about the Sun from its last checkpoint.
    return Osculating(tk, chain[k].y, t, y);
  }

  bool Osculating(double tk, const Y& from, double t, Y& y) {
    ElementBlock el{};
    const double p[3] = {from[0], from[1], from[2]}, v[3] = {from[3], from[4], from[5]};
    if (!VectorToElements(gmSun, p, v, &el)) return false;
    el.epochDay = startDay;
    el.epochFraction = startFraction + tk;
    double pos[3], vel[3];
    if (!kepler(2, gmSun, startDay, startFraction + t, el, pos, vel)) return false;
    y = {pos[0], pos[1], pos[2], vel[0], vel[1], vel[2]};
    return true;
  }
};

std::unique_ptr<Prepared> g_prepared;
std::optional<CraftState> g_last;

void AddTrack(Prepared& p, int body) {
  if (body == kSun || body < 0 || body >= kBodies) return;
  for (const Track& t : p.tracks)
    if (t.body == body) return;
  const double gm = BodyGM(body);
  if (!(gm > 0)) return;
  Track t{};
  t.body = body;
  t.gm = gm;
  t.radius = std::max(1.0, GetPlanetRadius(body)) / kAUkm;
  if (body < 10) {
    t.h = kNodeDays[body];
  } else {
    // A satellite rides on its planet: a spacing of a fraction of its own period, in powers of two.
    const double period = std::max(0.05, GetPlanetPeriod(body));
    t.h = std::exp2(std::floor(std::log2(period / 48)));
  }
  t.day = p.startDay;
  t.fraction = p.startFraction;
  p.tracks.push_back(std::move(t));
}

Prepared& Prepare() {
  const Engine& e = E();
  if (g_prepared && std::memcmp(&g_prepared->leg, &e.leg, sizeof e.leg) == 0) return *g_prepared;
  g_prepared = std::make_unique<Prepared>();
  Prepared& p = *g_prepared;
  p.leg = e.leg;
  p.centre = LegCentreBody(p.leg.centre);
  p.gm = BodyGM(p.centre);
  p.conic = MakeConic(p.leg, p.gm);
  p.mode7 = p.leg.motionMode == 7;
  bool flagged = false;
  for (int k = 0; k < 11; ++k) flagged |= p.leg.flags268[k] != 0;
  p.numerical = p.mode7 || flagged;
  if (!p.numerical) return p;
  p.gmSun = BodyGM(kSun) > 0 ? BodyGM(kSun) : kGMSun;
  SplitJD(p.leg.startJD, p.startDay, p.startFraction);
  if (!std::isfinite(p.leg.startJD)) return p;
  // The leg's own centre always pulls: an escape leg would otherwise leave its planet in a straight line.
  AddTrack(p, p.centre);
  for (int k = 0; k < 10; ++k)
    if (p.leg.flags268[k]) AddTrack(p, k);
  Vec3 r, v, cp, cv;
  if (!ConicAt(p.conic, p.leg.startJD, r, v) || !BodyEcliptic(p.centre, p.startDay, p.startFraction, cp, cv)) return p;
  Checkpoint c{};
  c.y = {r[0] + cp[0], r[1] + cp[1], r[2] + cp[2], v[0] + cv[0], v[1] + cv[1], v[2] + cv[2]};
  c.h = 0.01;
  p.ahead.push_back(c);
  p.behind.push_back(c);
  p.startOk = true;
  return p;
}

}  // namespace

bool LegConicAt(const LegRecord& leg, double jd, Vec3& relPos, Vec3& relVel) {
  return ConicAt(MakeConic(leg, BodyGM(LegCentreBody(leg.centre))), jd, relPos, relVel);
}

bool CraftAt(double jd, CraftState& out) {
  const Engine& e = E();
  if (!e.integrating || !std::isfinite(jd)) return false;
  Prepared& p = Prepare();
  int32_t day;
  double fr;
  SplitJD(jd, day, fr);
  CraftState s;
  s.centreBody = p.centre;
  if (!BodyEcliptic(p.centre, day, fr, s.centrePos, s.centreVel)) return false;
  if (p.numerical) {
    Y y;
    // Days from the leg's start, whole days first.
    const double t = static_cast<double>(static_cast<int64_t>(day) - p.startDay) + (fr - p.startFraction);
    if (!p.Numerical(t, y)) return false;
    s.pos = {y[0], y[1], y[2]};
    s.vel = {y[3], y[4], y[5]};
    s.aroundPos = Sub(s.pos, s.centrePos);
    s.aroundVel = Sub(s.vel, s.centreVel);
    if (p.mode7) {
      s.relPos = s.pos;
      s.relVel = s.vel;
    } else {
      s.relPos = s.aroundPos;
      s.relVel = s.aroundVel;
    }
  } else {
    if (!ConicAt(p.conic, jd, s.relPos, s.relVel)) return false;
    s.pos = Add(s.centrePos, s.relPos);
    s.vel = Add(s.centreVel, s.relVel);
    s.aroundPos = s.relPos;
    s.aroundVel = s.relVel;
  }
  out = s;
  return true;
}

void ResetCraft() { g_prepared.reset(); }

bool LastKnownCraft(CraftState& out) {
  if (!g_last) return false;
  out = *g_last;
  return true;
}

void KeepCraft(double jd) {
  CraftState s;
  if (CraftAt(jd, s)) g_last = s;
}

void ForgetCraft() {
  g_last.reset();
  ResetCraft();
}

}  // namespace sky
