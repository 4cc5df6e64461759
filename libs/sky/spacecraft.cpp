#include "sky/spacecraft.h"

namespace sky {

// Placeholder until the leg's motion is built: no spacecraft yet.
bool CraftAt(double, CraftState&) { return false; }
void ResetCraft() {}

}  // namespace sky
