// The spacecraft along the running leg: a conic about the leg's centre, or an integration under the Sun
// and the flagged bodies. The state for a JD does not depend on the order of the queries.
#pragma once

#include "sky/engine.h"

namespace sky {

struct CraftState {
  Vec3 pos{}, vel{};        // heliocentric, ecliptic J2000, AU and AU/day
  Vec3 relPos{}, relVel{};  // relative to the leg's centre (heliocentric for motion mode 7)
  int centreBody = kSun;    // body number of the leg's centre (the Sun for centres 0 and 11)
};

// The spacecraft at jd on the leg DrawSkyStartIntegration copied; false when no integration runs.
bool CraftAt(double jd, CraftState& out);
// Forget what was prepared for the previous leg (a new leg starts, or none runs).
void ResetCraft();

}  // namespace sky
