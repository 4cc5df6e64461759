// Factories of the navigation wing's rooms, one file each.
#pragma once

#include "view/GroupView.h"

namespace rooms {

// 30004, the navigation room.
Screen* MakeNavigationRoom(app::ArgumentBlock* argument);
// 30002, the bridge.
Screen* MakeBridge(app::ArgumentBlock* argument);
// 30012, the modify-orbit room.
Screen* MakeModifyOrbit(app::ArgumentBlock* argument);

}  // namespace rooms
