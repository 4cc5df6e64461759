// The spacecraft along the running leg: a conic about the leg's centre, or an integration under the Sun
// and the flagged bodies. The state for a JD does not depend on the order of the queries.
#pragma once

#include "sky/engine.h"

namespace sky {

struct CraftState {
  Vec3 pos{}, vel{};              // heliocentric, ecliptic J2000, AU and AU/day
  Vec3 relPos{}, relVel{};        // relative to the leg's centre (heliocentric for motion mode 7)
  int centreBody = kSun;          // body number of the leg's centre (the Sun for centres 0 and 11)
  Vec3 centrePos{}, centreVel{};  // the centre's heliocentric state (zero for the Sun)
  Vec3 aroundPos{}, aroundVel{};  // relative to the leg's centre in every motion mode
};

// The spacecraft at jd on the leg DrawSkyStartIntegration copied; false when no integration runs.
bool CraftAt(double jd, CraftState& out);
// Forget what was prepared for the previous leg (a new leg starts, or none runs).
void ResetCraft();

// The state the spacecraft had when its integration last stopped; false when none ever ran.
bool LastKnownCraft(CraftState& out);
// Keeps the running leg's state at jd as the last known one (called as the integration stops).
void KeepCraft(double jd);
// Forgets the last known state too (a new engine session).
void ForgetCraft();

// The leg's conic alone, relative to its centre (ecliptic J2000), whatever the leg's motion mode.
bool LegConicAt(const LegRecord& leg, double jd, Vec3& relPos, Vec3& relVel);

}  // namespace sky
