// Planet-centred states of the satellites.
// Galilean moons: the L1.2 theory. Others: mean elements about their Laplace planes, with
// apsidal and nodal precession (published periods, or the planet's J2 where none is given), and
// for the moons in strong resonances their main libration. Mean elements describe the orbits'
// shape and orientation, not an ephemeris: expect errors of a degree or so along the orbit.
#include <cmath>
#include <iterator>
#include <limits>

#include "planets/bodies.h"
#include "planets/internal.h"
#include "planets/planets.h"

using namespace planets::detail;

namespace planets {

bool MoonState(double jd, double pos[3], double vel[3]);

namespace {

struct GalileanTerm {
  double amplitude, phase, frequency;
};
struct GalileanModel {
  double mu;
  double al[2];
  const GalileanTerm* a;
  size_t na;
  const GalileanTerm* l;
  size_t nl;
  const GalileanTerm* z;
  size_t nz;
  const GalileanTerm* zeta;
  size_t nzeta;
};

#include "planets/galilean_l12.inc"

void GalileanState(int moon, double jd, double pos[3], double vel[3]) {
  const GalileanModel& m = kGalileanModels[moon];
  const double t = jd - 2433282.5;  // days from 1950-01-01 0h
  double A = 0.0, AL = m.al[0] + t * m.al[1], K = 0.0, H = 0.0, Q = 0.0, P = 0.0;
  for (size_t k = 0; k < m.na; ++k) A += m.a[k].amplitude * std::cos(m.a[k].phase + t * m.a[k].frequency);
  for (size_t k = 0; k < m.nl; ++k) AL += m.l[k].amplitude * std::sin(m.l[k].phase + t * m.l[k].frequency);
  AL = WrapTwoPi(AL);
  for (size_t k = 0; k < m.nz; ++k) {
    const double arg = m.z[k].phase + t * m.z[k].frequency;
    K += m.z[k].amplitude * std::cos(arg);
    H += m.z[k].amplitude * std::sin(arg);
  }
  for (size_t k = 0; k < m.nzeta; ++k) {
    const double arg = m.zeta[k].phase + t * m.zeta[k].frequency;
    Q += m.zeta[k].amplitude * std::cos(arg);
    P += m.zeta[k].amplitude * std::sin(arg);
  }
  // Equinoctial elements to a state in Jupiter's equatorial frame.
  const double AN = std::sqrt(m.mu / (A * A * A));
  double EE = AL + K * std::sin(AL) - H * std::cos(AL);
  for (int it = 0; it < 30; ++it) {
    const double ce = std::cos(EE), se = std::sin(EE);
    const double de = (AL - EE + K * se - H * ce) / (1.0 - K * ce - H * se);
    EE += de;
    if (std::fabs(de) < 1e-13) break;
  }
  const double CE = std::cos(EE), SE = std::sin(EE);
  const double DLE = H * CE - K * SE;
  const double RSAM1 = -K * CE - H * SE;
  const double ASR = 1.0 / (1.0 + RSAM1);
  const double PHI = std::sqrt(1.0 - K * K - H * H);
  const double PSI = 1.0 / (1.0 + PHI);
  const double X1 = A * (CE - K - PSI * H * DLE);
  const double Y1 = A * (SE - H + PSI * K * DLE);
  const double VX1 = AN * ASR * A * (-SE - PSI * H * RSAM1);
  const double VY1 = AN * ASR * A * (CE + PSI * K * RSAM1);
  const double F2 = 2.0 * std::sqrt(1.0 - Q * Q - P * P);
  const double P2 = 1.0 - 2.0 * P * P, Q2 = 1.0 - 2.0 * Q * Q, PQ = 2.0 * P * Q;
  const double r[3] = {X1 * P2 + Y1 * PQ, X1 * PQ + Y1 * Q2, (Q * Y1 - X1 * P) * F2};
  const double v[3] = {VX1 * P2 + VY1 * PQ, VX1 * PQ + VY1 * Q2, (Q * VY1 - VX1 * P) * F2};
  const double* R = kJupiterEquatorToJ2000;  // stored column by column
  for (int i = 0; i < 3; ++i) {
    pos[i] = R[i] * r[0] + R[3 + i] * r[1] + R[6 + i] * r[2];
    if (vel) vel[i] = R[i] * v[0] + R[3 + i] * v[1] + R[6 + i] * v[2];
  }
}

struct MeanElements {
  int body;
  double epoch;                // JD
  double a;                    // km
  double e, peri, M, i, node;  // degrees
  double n;                    // degrees per day
  double pw, pnode;            // precession periods, years (kFromJ2, kNone; negative: the other sense)
  double poleRA, poleDec;      // Laplace-plane pole, degrees
  // Libration of the mean longitude in a resonance, amp * sin(2 pi dt / period + phase)
  // (degrees, years, degrees), and a tidal acceleration, accel * dt^2 (degrees, years).
  double libAmp = 0.0, libPeriod = 0.0, libPhase = 0.0, accel = 0.0;
};

constexpr double kFromJ2 = 0.0;
constexpr double kNone = std::numeric_limits<double>::infinity();

constexpr double kEclRA = 270.0, kEclDec = 66.560708333;  // ecliptic pole of J2000

// JPL Solar System Dynamics, "Planetary Satellite Mean Orbital Parameters" (ssd.jpl.nasa.gov,
// sat_elem): a, e, w, M, i, node, n, Pw, Pnode and the reference plane's pole (R.A., Dec.) in ICRF;
// node is measured from that plane's node on the ICRF equator; n is the rate of the mean
// longitude. The table's Tilt column (equator to Laplace plane) is not needed here.
// Rows marked "fitted" are least-squares precessing ellipses (the table's own method) fitted to
// the published analytical theories of those moons over 1900-2200, where the table's row could
// not be read or misses a resonance; "unverified" rows could be checked against neither.

const MeanElements kElements[] = {
    // Mars: local Laplace planes, epoch 1950 Jan 1.00 TT, MAR080. Deimos from the table; Phobos
    // fitted, with its tidal acceleration (the table has none).
    {11, 2433282.5, 9376.0, 0.01498, 152.877, 94.190, 1.103, 204.011, 1128.8444085, 1.1321, 2.2641, 317.671, 52.893,
     0.0, 0.0, 0.0, 0.0012383},
    {12, 2433282.5, 23458.0, 0.0002, 260.729, 325.329, 1.788, 24.525, 285.1618790, 27.3703, 54.5367, 316.657, 53.529},
    // Inner Jovian moons: local Laplace planes, epoch 1997 Jan 16.00 TT. Amalthea-Adrastea checked;
    // Metis unverified.
    {17, 2450464.5, 181400.0, 0.0032, 155.873, 185.194, 0.380, 108.946, 722.6317143, 0.196, 0.393, 268.057, 64.495},
    {18, 2450464.5, 221900.0, 0.0176, 234.269, 135.956, 1.080, 235.694, 533.7002568, 0.398, 0.797, 268.057, 64.495},
    {19, 2450464.5, 129000.0, 0.0018, 328.047, 135.673, 0.054, 228.378, 1206.9950375, kFromJ2, kFromJ2, 268.057,
     64.495},
    {20, 2450464.5, 128000.0, 0.0012, 297.177, 276.047, 0.019, 146.912, 1221.2547301, kFromJ2, kFromJ2, 268.057,
     64.495},
    // Outer Jovian moons: mean ecliptic of J2000, epoch 2000 Jan 1.50 TT. e and i agree with the
    // Astronomical Almanac's satellite data, a and P within 1 %; w, M, node could not be checked.
    // The table gives no precession: Pw and Pnode come from integrating the Sun's pull on these
    // orbits for 120 years.
    {21, 2451545.0, 11461000.0, 0.1623, 331.234, 66.822, 27.496, 57.245, 1.4368, 127.9, 278.8, kEclRA, kEclDec},
    {22, 2451545.0, 11741000.0, 0.2174, 142.001, 330.300, 26.627, 109.373, 1.3865, 121.5, 259.5, kEclRA, kEclDec},
    {23, 2451545.0, 23624000.0, 0.4090, 169.226, 279.769, 151.431, 288.060, 0.4841, 74.6, 82.2, kEclRA, kEclDec},
    {24, 2451545.0, 23939000.0, 0.2495, 346.325, 168.474, 158.109, 303.068, 0.4744, 85.8, 84.0, kEclRA, kEclDec},
    {25, 2451545.0, 11717000.0, 0.1124, 49.499, 329.047, 28.302, 5.528, 1.3889, 134.4, 288.6, kEclRA, kEclDec},
    {26, 2451545.0, 23404000.0, 0.2533, 28.237, 233.690, 164.907, 113.840, 0.4904, 79.3, 89.9, kEclRA, kEclDec},
    {27, 2451545.0, 21276000.0, 0.2435, 95.770, 253.111, 148.889, 7.599, 0.5717, 147.9, 115.6, kEclRA, kEclDec},
    {28, 2451545.0, 11165000.0, 0.1636, 272.346, 228.110, 27.457, 217.137, 1.4943, 144.6, 312.0, kEclRA, kEclDec},
    // Saturn: local Laplace planes, epoch 2000 Jan 1.50 TT; Phoebe about the mean ecliptic. Each
    // moon has its own Laplace pole. Enceladus, Dione, Rhea, Titan from copies of the table;
    // Tethys too, with the libration of the Mimas-Tethys resonance (70.6 years). Mimas (libration
    // 43 degrees), Hyperion (4:3 resonance with Titan, 640 days, apse regressing), Iapetus and
    // Phoebe fitted.
    {29, 2451545.0, 185539.0, 0.01912, 336.230, 11.340, 1.619, 172.688, 381.9944975, 0.4927, 0.9861, 40.589, 83.536,
     -43.3788, 70.5475, -38.696},
    {30, 2451545.0, 238042.0, 0.0000, 0.076, 199.686, 0.003, 342.507, 262.7318978, kFromJ2, kFromJ2, 40.586, 83.536},
    {31, 2451545.0, 294672.0, 0.0001, 45.202, 243.367, 1.091, 259.842, 190.6979109, 2.490, 4.982, 40.578, 83.537,
     2.05658, 70.57564, -38.382},
    {32, 2451545.0, 377415.0, 0.0022, 284.315, 322.232, 0.028, 290.415, 131.5349307, kFromJ2, kFromJ2, 40.58, 83.54},
    {33, 2451545.0, 527068.0, 0.0002, 241.619, 179.781, 0.333, 351.042, 79.6900459, kFromJ2, kFromJ2, 40.58, 83.54},
    {34, 2451545.0, 1221865.0, 0.0288, 180.532, 163.310, 0.306, 28.060, 22.5769756, 352.12, 704.60, 36.214, 83.949},
    {35, 2451545.0, 1480503.7, 0.10172, 325.504, 55.132, 0.627, 272.650, 16.9199491, -22.1873, 147.1229, 36.41, 83.94,
     9.16497, 1.753445, 103.184},
    {36, 2451545.0, 3560854.0, 0.02846, 274.175, 209.013, 8.289, 80.905, 4.5379441, 1794.3968, 3440.5916, 284.715,
     78.749},
    {37, 2451545.0, 12947918.0, 0.16327, 314.777, 58.124, 172.707, 225.845, 0.6541067, -1696.1972, -882.2685, kEclRA,
     kEclDec},
    // Uranus: "mean equatorial" elements, about the planet's equator (IAU pole), epoch 1980 Jan
    // 1.0 TT. Ariel, Umbriel, Titania, Oberon from the table and a copy of it; Miranda fitted (its
    // node moves faster than J2 alone gives).
    {38, 2444239.5, 129900.0, 0.00132, 68.179, 311.437, 4.341, 326.494, 254.6906555, 8.9115, 17.7258, 257.311, -15.175},
    {39, 2444239.5, 190900.0, 0.0012, 115.349, 39.481, 0.041, 22.394, 142.8356579, kFromJ2, kFromJ2, 257.311, -15.175},
    {40, 2444239.5, 266000.0, 0.0039, 84.709, 12.469, 0.128, 33.485, 86.8688879, kFromJ2, kFromJ2, 257.311, -15.175},
    {41, 2444239.5, 436300.0, 0.0011, 284.400, 24.614, 0.079, 99.771, 41.3514246, 161.525, 195.369, 257.311, -15.175},
    {42, 2444239.5, 583500.0, 0.0014, 104.400, 283.088, 0.068, 279.771, 26.7394888, kFromJ2, kFromJ2, 257.311, -15.175},
    // Neptune: Triton about its local Laplace plane, epoch 2000 Jan 1.50 TT (row read from the
    // table; Tilt 0.010); Nereid about the mean ecliptic, fitted.
    {43, 2451545.0, 354759.0, 0.0000, 66.142, 352.257, 156.865, 177.608, 61.2572638, 386.371, 687.446, 299.456, 43.414},
    {44, 2451545.0, 5511233.3, 0.75088, 295.668, 217.186, 4.991, 320.414, 0.9996467, 6119.6218, 7190.6784, kEclRA,
     kEclDec},
    // Charon: about Pluto's equator, epoch 2000 Jan 1.50 TT. Unverified: the theory at hand for
    // it is older (a 2 % smaller) and drifts from these elements by a few degrees a century.
    {45, 2451545.0, 19591.0, 0.0002, 146.106, 131.070, 0.080, 26.928, 56.3625225, kNone, kNone, 132.993, -6.163},
};

struct Oblateness {
  double j2, radius;
};
// J2 and reference radius (km) by planet body number 3..8.
constexpr Oblateness kOblateness[6] = {
    {1.96045e-3, 3396.2}, {1.4696e-2, 71492.0}, {1.62907e-2, 60330.0},
    {3.5107e-3, 25559.0}, {3.4084e-3, 25225.0}, {0.0, 1188.3},
};

void MeanElementState(const MeanElements& m, double jd, double pos[3], double vel[3]) {
  const double dt = jd - m.epoch;
  const double n = m.n * kDeg;
  const double ci = std::cos(m.i * kDeg);
  double wdot = 0.0, odot = 0.0;  // rad/day
  if (m.pw != kFromJ2) wdot = kTwoPi / (m.pw * 365.25);
  // The node regresses on prograde orbits and advances on retrograde ones.
  if (m.pnode != kFromJ2) odot = (ci < 0.0 ? kTwoPi : -kTwoPi) / (m.pnode * 365.25);
  const int parent = BodyParent(m.body);
  if ((m.pw == kFromJ2 || m.pnode == kFromJ2) && parent >= 3 && parent <= 8) {
    const Oblateness& o = kOblateness[parent - 3];
    const double ra = o.radius / m.a, f = 1.0 - m.e * m.e;
    const double k = n * o.j2 * ra * ra / (f * f);
    if (m.pw == kFromJ2) wdot = 0.75 * k * (5.0 * ci * ci - 1.0);
    if (m.pnode == kFromJ2) odot = -1.5 * k * ci;
  }
  const double node = m.node * kDeg + odot * dt;
  const double peri = m.peri * kDeg + wdot * dt;
  double r[3], v[3];
  // n is the rate of the mean longitude, measured along the motion: node + w + M on prograde
  // orbits, w + M - node on retrograde ones.
  double M0 = m.M * kDeg - (wdot + (ci < 0.0 ? -odot : odot)) * dt;
  const double years = dt / 365.25;
  if (m.libPeriod > 0.0) M0 += m.libAmp * kDeg * std::sin(kTwoPi * years / m.libPeriod + m.libPhase * kDeg);
  M0 += m.accel * kDeg * years * years;
  ConicState(0.0, m.a / kKmPerAU, m.e, m.i * kDeg, node, peri, n, M0, dt, r, v);
  const double a = m.poleRA * kDeg, d = m.poleDec * kDeg;
  const double N[3] = {-std::sin(a), std::cos(a), 0.0};
  double Z[3] = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  // Uranus spins backwards about its IAU north pole and its moons go round with the spin: their
  // plane's pole is the opposite one, with the node still counted from the IAU pole's node.
  if (parent == 6)
    for (double& z : Z) z = -z;
  double Y[3];
  Cross(Z, N, Y);
  for (int k = 0; k < 3; ++k) {
    pos[k] = r[0] * N[k] + r[1] * Y[k] + r[2] * Z[k];
    if (vel) vel[k] = v[0] * N[k] + v[1] * Y[k] + v[2] * Z[k];
  }
}

}  // namespace

bool SatelliteState(int body, double jd, double pos[3], double vel[3]) {
  if (!pos || !std::isfinite(jd) || jd < kEphemerisFirstJD || jd > kEphemerisLastJD) return false;
  if (body == 9) return MoonState(jd, pos, vel);
  if (body >= 13 && body <= 16) {
    GalileanState(body - 13, jd, pos, vel);
    return true;
  }
  for (const MeanElements& m : kElements)
    if (m.body == body) {
      MeanElementState(m, jd, pos, vel);
      return true;
    }
  return false;
}

}  // namespace planets
