// Two-body motion for every conic, in whatever units the caller uses.
#include <cmath>

#include "planets/anomaly.h"
#include "planets/internal.h"
#include "planets/planets.h"

using namespace planets::detail;
using planets::SolveElliptic;
using planets::SolveHyperbolic;

namespace {

// Below this distance from 1 the conic is treated as a parabola: the elliptic and hyperbolic forms
// lose their precision there.
constexpr double kParabolicBand = 1e-9;

// Barker's equation D + D^3/3 = W.
double SolveParabolic(double W) {
  const double b = 1.5 * W;
  const double s = std::cbrt(b + std::sqrt(b * b + 1.0));
  return s - 1.0 / s;
}

}  // namespace

bool planets::detail::ConicState(double GM, double q, double e, double i, double node, double peri, double n, double M0,
                                 double dt, double pos[3], double vel[3]) {
  if (!(std::isfinite(q) && q > 0.0 && std::isfinite(e) && e >= 0.0 && std::isfinite(i) && std::isfinite(node) &&
        std::isfinite(peri) && std::isfinite(M0) && std::isfinite(dt)))
    return false;
  const bool parabola = std::fabs(e - 1.0) < kParabolicBand;
  // The block's mean motion rules the time scale; derive it from GM only when it is unusable.
  if (!(std::isfinite(n) && n > 0.0)) {
    if (!(std::isfinite(GM) && GM > 0.0)) return false;
    const double A = parabola ? q : (e < 1.0 ? q : q / (e - 1.0));
    n = std::sqrt(GM / (A * A * A));
  }
  const double M = M0 + n * dt;
  if (!std::isfinite(M)) return false;
  double x, y, vx, vy;
  if (parabola) {
    const double D = SolveParabolic(M / std::sqrt(2.0));
    x = q * (1.0 - D * D);
    y = 2.0 * q * D;
    // With n = sqrt(GM/q^3): r dnu/dt etc. reduce to these.
    const double k = n * q / std::sqrt(2.0) / (1.0 + D * D);
    vx = -k * 2.0 * D;
    vy = k * 2.0;
  } else if (e < 1.0) {
    const double a = q;
    double Mr = std::fmod(M, kTwoPi);
    if (Mr > kPi) Mr -= kTwoPi;
    else if (Mr < -kPi) Mr += kTwoPi;
    const double E = SolveElliptic(e, Mr);
    const double cE = std::cos(E), sE = std::sin(E);
    const double b = std::sqrt((1.0 - e) * (1.0 + e));
    x = a * (cE - e);
    y = a * b * sE;
    const double edot = n / (1.0 - e * cE);
    vx = -a * sE * edot;
    vy = a * b * cE * edot;
  } else {
    const double a = q / (e - 1.0);
    const double H = SolveHyperbolic(e, M);
    const double cH = std::cosh(H), sH = std::sinh(H);
    const double b = std::sqrt((e - 1.0) * (e + 1.0));
    // e - cosh H written so that the periapsis stays exact.
    x = a * ((e - 1.0) - 2.0 * std::sinh(0.5 * H) * std::sinh(0.5 * H));
    y = a * b * sH;
    const double hdot = n / (e * cH - 1.0);
    vx = -a * sH * hdot;
    vy = a * b * cH * hdot;
  }
  const double cO = std::cos(node), sO = std::sin(node);
  const double cw = std::cos(peri), sw = std::sin(peri);
  const double ci = std::cos(i), si = std::sin(i);
  const double P[3] = {cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si};
  const double Q[3] = {-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si};
  for (int k = 0; k < 3; ++k) {
    pos[k] = x * P[k] + y * Q[k];
    if (vel) vel[k] = vx * P[k] + vy * Q[k];
  }
  return Finite3(pos) && (!vel || Finite3(vel));
}

extern "C" {

int kepler(int mode, double GM, int32_t day, double fraction, ElementBlock el, double pos[3], double vel[3]) {
  if (!pos || (mode != 0 && mode != 2)) {
    Zero3(pos);
    Zero3(vel);
    Report(kPlanetsErrUnknownMode);
    return 0;
  }
  const double dt = static_cast<double>(static_cast<int64_t>(day) - el.epochDay) + (fraction - el.epochFraction);
  double v[3];
  if (!ConicState(GM, el.q, el.e, el.i, el.node, el.peri, el.n, el.M0, dt, pos, v)) {
    Zero3(pos);
    Zero3(vel);
    Report(kPlanetsErrBadArgument);
    return 0;
  }
  if (vel) {
    vel[0] = v[0];
    vel[1] = v[1];
    vel[2] = v[2];
  }
  return 1;
}

int VectorToElements(double GM, const double pos[3], const double vel[3], ElementBlock* el) {
  if (!el) return 0;
  auto fail = [el]() {
    el->q = el->e = el->i = el->node = el->peri = el->n = el->M0 = 0.0;
    Report(kPlanetsErrBadArgument);
    return 0;
  };
  if (!pos || !vel || !Finite3(pos) || !Finite3(vel) || !(std::isfinite(GM) && GM > 0.0)) return fail();
  const double r = Norm(pos);
  double h[3];
  Cross(pos, vel, h);
  const double hn = Norm(h);
  // Rectilinear motion (and the zero vector) has no orbital plane.
  if (!(r > 0.0) || !(hn > 1e-14 * r * Norm(vel))) return fail();
  const double v2 = Dot(vel, vel);
  const double rv = Dot(pos, vel);
  double ev[3];
  for (int k = 0; k < 3; ++k) ev[k] = ((v2 - GM / r) * pos[k] - rv * vel[k]) / GM;
  double e = Norm(ev);

  const double hxy = std::hypot(h[0], h[1]);
  const double inc = std::atan2(hxy, h[2]);
  const double node = hxy > 1e-13 * hn ? WrapTwoPi(std::atan2(h[0], -h[1])) : 0.0;
  // In-plane axes: N toward the node, M ninety degrees ahead in the direction of motion.
  const double N[3] = {std::cos(node), std::sin(node), 0.0};
  double hu[3] = {h[0] / hn, h[1] / hn, h[2] / hn};
  double Mv[3];
  Cross(hu, N, Mv);
  const double uPos = std::atan2(Dot(pos, Mv), Dot(pos, N));  // argument of latitude
  const bool circular = e < 1e-10;
  const double peri = circular ? 0.0 : WrapTwoPi(std::atan2(Dot(ev, Mv), Dot(ev, N)));
  const double nu = circular ? uPos : uPos - peri;
  const double cnu = std::cos(nu), snu = std::sin(nu);

  const double p = hn * hn / GM;
  double q, n, M;
  if (std::fabs(e - 1.0) < 1e-9) {
    e = 1.0;
    q = 0.5 * p;
    n = std::sqrt(GM / (q * q * q));
    const double D = std::tan(0.5 * nu);
    M = std::sqrt(2.0) * (D + D * D * D / 3.0);
  } else if (e < 1.0) {
    q = 1.0 / (2.0 / r - v2 / GM);  // semi-major axis
    if (!(q > 0.0)) q = p / (1.0 - e * e);
    n = std::sqrt(GM / (q * q * q));
    const double E = std::atan2(std::sqrt((1.0 - e) * (1.0 + e)) * snu, e + cnu);
    M = circular ? WrapTwoPi(nu) : WrapTwoPi(E - e * std::sin(E));
  } else {
    q = p / (1.0 + e);  // periapsis distance
    const double a = q / (e - 1.0);
    n = std::sqrt(GM / (a * a * a));
    const double sH = std::sqrt((e - 1.0) * (e + 1.0)) * snu / (1.0 + e * cnu);
    const double H = std::asinh(sH);
    M = e * sH - H;
  }
  if (!(std::isfinite(q) && std::isfinite(n) && std::isfinite(M))) return fail();
  el->q = q;
  el->e = e;
  el->i = inc;
  el->node = node;
  el->peri = peri;
  el->n = n;
  el->M0 = M;
  return 1;
}

}  // extern "C"

namespace planets {

// E - e sin E = M for 0 <= e < 1, M in [-pi, pi]; safeguarded Newton on a bracket.
double SolveElliptic(double e, double M) {
  double lo = -kPi, hi = kPi;
  double E = e < 0.8 ? M : (M >= 0.0 ? kPi : -kPi);
  for (int it = 0; it < 60; ++it) {
    const double f = E - e * std::sin(E) - M;
    if (f > 0.0) hi = E;
    else lo = E;
    const double fp = 1.0 - e * std::cos(E);
    double next = E - f / fp;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - E) < 1e-15 * (1.0 + std::fabs(E))) return next;
    E = next;
  }
  return E;
}

// e sinh H - H = M for e > 1; the function is monotonic, so a bracket always exists.
double SolveHyperbolic(double e, double M) {
  const double sign = M < 0.0 ? -1.0 : 1.0;
  const double m = std::fabs(M);
  if (m == 0.0) return 0.0;
  double lo = std::asinh(m / e), hi = std::asinh(m / (e - 1.0));
  double H = m < 1.0 ? lo : std::log(2.0 * m / e + 1.0);
  if (!(H >= lo && H <= hi)) H = 0.5 * (lo + hi);
  for (int it = 0; it < 100; ++it) {
    const double f = e * std::sinh(H) - H - m;
    if (f > 0.0) hi = H;
    else lo = H;
    const double fp = e * std::cosh(H) - 1.0;
    double next = H - f / fp;
    if (!(next >= lo && next <= hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - H) < 1e-15 * (1.0 + std::fabs(H))) {
      H = next;
      break;
    }
    H = next;
  }
  return sign * H;
}

}  // namespace planets
