// Physical data of the 46 bodies and their satellite ephemerides (C++ side of the library).
#pragma once

#include <cstdint>

namespace planets {

// IAU rotation model: alpha0 = ra0 + ra1 T, delta0 = dec0 + dec1 T, W = w0 + wd d
// (T Julian centuries and d days from J2000, degrees). Some bodies add periodic terms in code.
struct RotationModel {
  double ra0, ra1, dec0, dec1, w0, wd;
};

struct BodyInfo {
  const char* name;
  int parent;     // body number of the primary; -1 for the Sun
  double gm;      // AU^3/day^2
  double radius;  // km
  double period;  // sidereal orbital period about the primary, days
  RotationModel rot;
};

// Null for an unknown body number.
const BodyInfo* GetBodyInfo(int body);
const char* BodyName(int body);  // "" when unknown
int BodyParent(int body);        // -2 when unknown

// Planet-centred state of a satellite (bodies 9 and 11..45), mean equator and equinox J2000,
// AU and AU/day. Returns false for other bodies and times outside the ephemeris range.
bool SatelliteState(int body, double jd, double pos[3], double vel[3]);

// Heliocentric state by body number, mean equator and equinox J2000 (the work behind PlanetEphemeris).
bool BodyState(int body, int32_t day, double fraction, double pos[3], double vel[3]);

// Range of Julian days the ephemeris accepts.
inline constexpr double kEphemerisFirstJD = 2086308.5;  // 1000-01-01
inline constexpr double kEphemerisLastJD = 2816788.5;   // 3000-01-01

}  // namespace planets
