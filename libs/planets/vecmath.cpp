#include <cmath>
#include <cstring>

#include "planets/internal.h"
#include "planets/planets.h"

using namespace planets::detail;

namespace {
PlanetsErrorProc g_errorHandler = nullptr;
PlanetsOpenProc g_openProc = nullptr;
}  // namespace

void planets::detail::Report(int code) {
  if (g_errorHandler) g_errorHandler(code);
}

extern "C" {

void SetCheckOnHDProc(PlanetsOpenProc open) { g_openProc = open; }
void SetErrorHandlerProc(PlanetsErrorProc handler) { g_errorHandler = handler; }

double vmod(const double v[3]) { return Norm(v); }
double svprod(const double a[3], const double b[3]) { return Dot(a, b); }
void vprod(const double a[3], const double b[3], double out[3]) { Cross(a, b, out); }

void mprod(const double* a, const double* b, double* out, int rows, int inner, int cols) {
  if (!a || !b || !out || rows <= 0 || inner <= 0 || cols <= 0 || rows * cols > 256) return;
  // Callers multiply 3x3 matrices and vectors; a small local result makes aliasing safe.
  double tmp[256];
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      double s = 0.0;
      for (int k = 0; k < inner; ++k) s += a[r * inner + k] * b[k * cols + c];
      tmp[r * cols + c] = s;
    }
  std::memcpy(out, tmp, sizeof(double) * static_cast<size_t>(rows * cols));
}

void sfp(double r, double lon, double lat, double out[3]) {
  const double cl = std::cos(lat);
  out[0] = r * cl * std::cos(lon);
  out[1] = r * cl * std::sin(lon);
  out[2] = r * std::sin(lat);
}

double VectorsAngle(int mode, const double a[3], const double b[3]) {
  (void)mode;  // only the unsigned angle is defined
  double c[3];
  Cross(a, b, c);
  const double s = Norm(c), d = Dot(a, b);
  if (!(s > 0.0) && !(d != 0.0)) return 0.0;  // a zero vector (or NaN)
  const double ang = std::atan2(s, d);
  return std::isfinite(ang) ? ang : 0.0;
}

double SafePow(double x, double y) {
  if (x == 0.0) return 0.0;
  const double r = std::pow(std::fabs(x), y);
  return x < 0.0 ? -r : r;
}

}  // extern "C"
