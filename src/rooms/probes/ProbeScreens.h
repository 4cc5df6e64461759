// Factories of the probe wing's screens, one file each.
#pragma once

#include "view/GroupView.h"

namespace rooms {

// 30010, the probe room.
Screen* MakeProbeRoom(app::ArgumentBlock* argument);
// 30011, the sample-return game.
Screen* MakeSampleReturn(app::ArgumentBlock* argument);

}  // namespace rooms
