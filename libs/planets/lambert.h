// Lambert's problem: the conic through two positions in a given time (Izzo's 2015 method).
#pragma once

extern "C" {

// Zero-revolution solution from r1 to r2 in time tof about a centre of gravity GM (any consistent
// units). prograde 1: the motion is counter-clockwise about +z (the transfer angle is taken as
// 2 pi minus the angle between r1 and r2 when (r1 x r2).z < 0); prograde 0: clockwise.
// Gives the velocities at both ends. Returns 1 on success; 0 (velocities zeroed) on bad input.
int LambertSolve(double GM, const double r1[3], const double r2[3], double tof, int prograde, double v1[3],
                 double v2[3]);

}  // extern "C"

namespace planets {

struct LambertResult {
  bool ok = false;
  int iterations = 0;
  double x = 0.0;             // Izzo's variable at convergence
  double relTimeError = 0.0;  // |T(x) - T| / T at convergence
};

LambertResult SolveLambert(double GM, const double r1[3], const double r2[3], double tof, bool prograde, double v1[3],
                           double v2[3]);

}  // namespace planets
