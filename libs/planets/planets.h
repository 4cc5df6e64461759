// Ephemeris and vector-maths library: the exported call forms the program and the sky engine use.
//
// Conventions: angles in radians; times are Julian days split into a 32-bit whole day and a double
// fraction (the fraction may lie anywhere, callers add offsets to it); one time scale throughout
// (TT, no UT conversion); positions AU, velocities AU/day, GM AU^3/day^2, radii km.
// Body numbers are 0-based (0 Mercury .. 8 Pluto, 9 Moon, 10 Sun, 11.. satellites); planet numbers
// are body + 1 (11 = Sun). Called from one thread only.
// Functions that can fail return 1 on success and 0 on failure; failures are reported only through
// the installed error handler, with the codes below.
#pragma once

#include <cstdint>

#include "planets/records.h"

// Error codes handed to the error handler: string-table ids of our own range. Their texts are
// shown unformatted, so none carries a "%s".
enum PlanetsError : int {
  kPlanetsErrUnknownBody = 4050,    // "The ephemeris does not know this body."
  kPlanetsErrUnknownMode = 4051,    // "The ephemeris was asked for an unknown mode."
  kPlanetsErrTimeRange = 4052,      // "The date lies outside the range of the ephemeris."
  kPlanetsErrBadArgument = 4053,    // "The orbit calculation received invalid numbers."
  kPlanetsErrNoConvergence = 4054,  // "The orbit calculation did not converge."
};

// 1 AU in km as the callers use it, and the derived conversions.
inline constexpr double kKmPerAU = 149597870.66;
inline constexpr double kKmPerSecPerAUPerDay = 1731.4568363425926;
inline constexpr double kGaussK = 0.01720209895;
inline constexpr int kBodyCount = 46;

extern "C" {

using PlanetsOpenProc = int (*)(const char* mediaName, int mode);
using PlanetsErrorProc = void (*)(int code);

// All data is compiled in, so the open callback is kept but never called.
void SetCheckOnHDProc(PlanetsOpenProc open);
void SetErrorHandlerProc(PlanetsErrorProc handler);

// Physical data by body number. Unknown bodies give 0.
double GetPlanetGravity(int body);          // GM, AU^3/day^2
double GetPlanetRadius(int body);           // mean equatorial radius, km
double GetPlanetPeriod(int body);           // sidereal orbital period about the primary, days (Sun: 0)
double GetPlanetAngularVelocity(int body);  // rotation rate magnitude, rad/day
int32_t GetSatelliteIndex(int body);        // low 16 bits: first satellite as a planet number; high: count

// Heliocentric state, mean equator and equinox J2000, AU and AU/day. Mode 2 only. planet is a planet
// number: 1..9 planets, 10 Moon, 11 Sun (zeros), 12..46 satellites. On failure pos/vel are zeroed.
// vel may be null.
int PlanetEphemeris(int32_t day, double fraction, int planet, int mode, double pos[3], double vel[3]);

// IAU 1980 nutation and IAU 1976 mean obliquity of the date; any pointer may be null.
void nutation(int32_t day, double fraction, double* dpsi, double* deps, double* meanObliquity);
// M with v_ecliptic = M * v_equatorial, row-major.
void EquatorToEcliptical(double obliquity, double M[9]);
// Planet equator frame of a planet number (1..46): v_equatorialJ2000 = M * v_planet.
// mode 0: x toward the ascending node of the planet's equator on the J2000 equator, z the north pole;
// mode 1: body-fixed (x toward longitude 0, y toward 90 degrees east).
int PlanetographicalToEquator(int mode, int planet, int32_t day, double fraction, double M[9]);

// Two-body motion, unit-agnostic. mode 0: position (vel may be null); mode 2: position and velocity.
// The state is in the frame of the elements. M = M0 + n * dt with dt = (day - epochDay) +
// (fraction - epochFraction); when n is 0 or not finite it is derived from GM.
int kepler(int mode, double GM, int32_t day, double fraction, ElementBlock el, double pos[3], double vel[3]);
// Elements of a state. Leaves the epoch fields untouched. Defined for every conic: circular orbits get
// peri = 0 and M = argument of latitude, equatorial orbits node = 0.
int VectorToElements(double GM, const double pos[3], const double vel[3], ElementBlock* el);

// Calendar (Gregorian from 1582-10-15, Julian before). The day starts at noon: 2451545.0 is
// 2000-01-01 12:00. jd rounds to the millisecond before splitting. Null output pointers are skipped.
int jd(int32_t day, double fraction, int* year, int* month, int* dayOfMonth, int* hour, int* minute, double* second);
// calendar 0: Gregorian reform as above, 1: proleptic Julian. Output fraction in [0, 1).
int dj(int32_t* day, double* fraction, int year, int month, int dayOfMonth, int hour, int minute, double second,
       int calendar);
// Moves whole days of the fraction into day so that fraction lies in [0, 1).
int adjust_JD(int32_t* day, double* fraction);

// Vector helpers.
double vmod(const double v[3]);
double svprod(const double a[3], const double b[3]);
void vprod(const double a[3], const double b[3], double out[3]);
// out(rows x cols) = a(rows x inner) * b(inner x cols), row-major; out may alias a or b.
void mprod(const double* a, const double* b, double* out, int rows, int inner, int cols);
void sfp(double r, double lon, double lat, double out[3]);
// mode 0: angle between the vectors in [0, pi]; 0 when either is zero.
double VectorsAngle(int mode, const double a[3], const double b[3]);
// sign(x) * |x|^y; 0 for x = 0.
double SafePow(double x, double y);

}  // extern "C"
