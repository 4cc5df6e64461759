// Zero-revolution Lambert solver after D. Izzo, "Revisiting Lambert's problem",
// Celest. Mech. Dyn. Astr. 121 (2015): Householder iterations on x with the
// Lancaster-Blanchard, Lagrange and Battin forms of the time of flight.
#include <cmath>

#include "planets/internal.h"
#include "planets/lambert.h"
#include "planets/planets.h"

using namespace planets::detail;

namespace {

double Hypergeometric(double z) {
  // 2F1(3, 1, 5/2, z) by its series; callers keep |z| small.
  double s = 1.0, c = 1.0;
  for (int j = 0; j < 200; ++j) {
    c = c * (3.0 + j) * (1.0 + j) / (2.5 + j) * z / (j + 1.0);
    s += c;
    if (std::fabs(c) < 1e-16) break;
  }
  return s;
}

struct Tof {
  double lambda;

  double Lagrange(double x) const {
    const double a = 1.0 / (1.0 - x * x);
    if (a > 0.0) {
      const double alfa = 2.0 * std::acos(std::fmax(-1.0, std::fmin(1.0, x)));
      double beta = 2.0 * std::asin(std::fmin(1.0, std::sqrt(lambda * lambda / a)));
      if (lambda < 0.0) beta = -beta;
      return a * std::sqrt(a) * ((alfa - std::sin(alfa)) - (beta - std::sin(beta))) / 2.0;
    }
    const double alfa = 2.0 * std::acosh(x);
    double beta = 2.0 * std::asinh(std::sqrt(-lambda * lambda / a));
    if (lambda < 0.0) beta = -beta;
    return -a * std::sqrt(-a) * ((beta - std::sinh(beta)) - (alfa - std::sinh(alfa))) / 2.0;
  }

  double operator()(double x) const {
    const double dist = std::fabs(x - 1.0);
    if (dist < 0.2 && dist > 0.01) return Lagrange(x);
    const double K = lambda * lambda;
    const double E = x * x - 1.0;
    const double rho = std::fabs(E);
    const double z = std::sqrt(1.0 + K * E);
    if (dist <= 0.01) {
      const double eta = z - lambda * x;
      const double S1 = 0.5 * (1.0 - lambda - x * eta);
      const double Q = 4.0 / 3.0 * Hypergeometric(S1);
      return (eta * eta * eta * Q + 4.0 * lambda * eta) / 2.0;
    }
    const double y = std::sqrt(rho);
    const double g = x * z - lambda * E;
    double d;
    if (E < 0.0) {
      d = std::acos(std::fmax(-1.0, std::fmin(1.0, g)));
    } else {
      const double f = y * (z - lambda * x);
      d = std::log(f + g);
    }
    return (x - lambda * z - d / y) / E;
  }

  void Derivatives(double x, double T, double& d1, double& d2, double& d3) const {
    const double l2 = lambda * lambda, l3 = l2 * lambda;
    double umx2 = 1.0 - x * x;
    if (std::fabs(umx2) < 1e-12) umx2 = umx2 < 0.0 ? -1e-12 : 1e-12;
    const double y = std::sqrt(1.0 - l2 * umx2);
    const double y2 = y * y, y3 = y2 * y;
    d1 = (3.0 * T * x - 2.0 + 2.0 * l3 * x / y) / umx2;
    d2 = (3.0 * T + 5.0 * x * d1 + 2.0 * (1.0 - l2) * l3 / y3) / umx2;
    d3 = (7.0 * x * d2 + 8.0 * d1 - 6.0 * (1.0 - l2) * l2 * l3 * x / y3 / y2) / umx2;
  }
};

}  // namespace

planets::LambertResult planets::SolveLambert(double GM, const double r1[3], const double r2[3], double tof,
                                             bool prograde, double v1[3], double v2[3]) {
  LambertResult res;
  Zero3(v1);
  Zero3(v2);
  if (!r1 || !r2 || !v1 || !v2 || !Finite3(r1) || !Finite3(r2) || !(std::isfinite(GM) && GM > 0.0) ||
      !(std::isfinite(tof) && tof > 0.0))
    return res;
  const double R1 = Norm(r1), R2 = Norm(r2);
  double cv[3] = {r2[0] - r1[0], r2[1] - r1[1], r2[2] - r1[2]};
  const double c = Norm(cv);
  if (!(R1 > 0.0) || !(R2 > 0.0) || !(c > 1e-14 * (R1 + R2))) return res;
  const double s = 0.5 * (c + R1 + R2);
  const double ir1[3] = {r1[0] / R1, r1[1] / R1, r1[2] / R1};
  const double ir2[3] = {r2[0] / R2, r2[1] / R2, r2[2] / R2};
  double ih[3];
  Cross(ir1, ir2, ih);
  double hn = Norm(ih);
  if (hn < 1e-12) {
    // Collinear ends (a 180-degree transfer): the plane is free; take the one closest to the
    // reference plane, so that "prograde" keeps its meaning about +z.
    const double zz[3] = {0.0, 0.0, 1.0};
    const double xx[3] = {1.0, 0.0, 0.0};
    const double* ref = std::fabs(ir1[2]) < 0.9 ? zz : xx;
    const double d = Dot(ref, ir1);
    for (int k = 0; k < 3; ++k) ih[k] = ref[k] - d * ir1[k];
    hn = Norm(ih);
  }
  for (int k = 0; k < 3; ++k) ih[k] /= hn;
  const double lambda2 = std::fmax(0.0, 1.0 - c / s);
  double lambda = std::sqrt(lambda2);
  double it1[3], it2[3];
  if (ih[2] < 0.0) {
    lambda = -lambda;
    Cross(ir1, ih, it1);
    Cross(ir2, ih, it2);
  } else {
    Cross(ih, ir1, it1);
    Cross(ih, ir2, it2);
  }
  if (!prograde) {
    lambda = -lambda;
    for (int k = 0; k < 3; ++k) {
      it1[k] = -it1[k];
      it2[k] = -it2[k];
    }
  }
  const double n1 = Norm(it1), n2 = Norm(it2);
  for (int k = 0; k < 3; ++k) {
    it1[k] /= n1;
    it2[k] /= n2;
  }

  const double T = std::sqrt(2.0 * GM / (s * s * s)) * tof;
  if (!std::isfinite(T) || !(T > 0.0)) return res;
  const Tof tofOf{lambda};
  const double lambda3 = lambda2 * lambda;
  const double T00 = std::acos(lambda) + lambda * std::sqrt(1.0 - lambda2);
  const double T1 = 2.0 / 3.0 * (1.0 - lambda3);
  double x;
  if (T >= T00) x = -(T - T00) / (T - T00 + 4.0);
  else if (T <= T1) x = T1 * (T1 - T) / (0.4 * (1.0 - lambda2 * lambda3) * T) + 1.0;
  else x = std::pow(T / T00, 0.69314718055994529 / std::log(T1 / T00)) - 1.0;

  double relErr = 1.0;
  int it = 0;
  for (; it < 40; ++it) {
    const double t = tofOf(x);
    const double delta = t - T;
    relErr = std::fabs(delta) / T;
    if (relErr < 1e-14) break;
    double d1, d2, d3;
    tofOf.Derivatives(x, t, d1, d2, d3);
    const double d12 = d1 * d1;
    double xn = x - delta * (d12 - delta * d2 / 2.0) / (d1 * (d12 - delta * d2) + d3 * delta * delta / 6.0);
    if (!std::isfinite(xn)) break;
    if (xn <= -1.0) xn = 0.5 * (x - 1.0);  // stay in the domain x > -1
    const double step = std::fabs(xn - x);
    x = xn;
    if (step < 1e-15 * (1.0 + std::fabs(x))) {
      relErr = std::fabs(tofOf(x) - T) / T;
      ++it;
      break;
    }
  }
  res.iterations = it;
  res.x = x;
  res.relTimeError = relErr;
  if (!(relErr < 1e-10)) return res;

  const double gamma = std::sqrt(GM * s / 2.0);
  const double rho = (R1 - R2) / c;
  const double sigma = std::sqrt(std::fmax(0.0, 1.0 - rho * rho));
  const double y = std::sqrt(1.0 - lambda2 + lambda2 * x * x);
  const double vr1 = gamma * ((lambda * y - x) - rho * (lambda * y + x)) / R1;
  const double vr2 = -gamma * ((lambda * y - x) + rho * (lambda * y + x)) / R2;
  const double vt = gamma * sigma * (y + lambda * x);
  const double vt1 = vt / R1, vt2 = vt / R2;
  for (int k = 0; k < 3; ++k) {
    v1[k] = vr1 * ir1[k] + vt1 * it1[k];
    v2[k] = vr2 * ir2[k] + vt2 * it2[k];
  }
  if (!Finite3(v1) || !Finite3(v2)) {
    Zero3(v1);
    Zero3(v2);
    return res;
  }
  res.ok = true;
  return res;
}

extern "C" int LambertSolve(double GM, const double r1[3], const double r2[3], double tof, int prograde, double v1[3],
                            double v2[3]) {
  const planets::LambertResult r = planets::SolveLambert(GM, r1, r2, tof, prograde != 0, v1, v2);
  if (!r.ok) Report(r.iterations > 0 ? kPlanetsErrNoConvergence : kPlanetsErrBadArgument);
  return r.ok ? 1 : 0;
}
