// Factories of the library's screens, one file each.
#pragma once

#include "view/GroupView.h"

namespace rooms {

// 30007, the library's main room.
Screen* MakeLibraryMain(app::ArgumentBlock* argument);
// 30003, the planet maps room.
Screen* MakeMapsRoom(app::ArgumentBlock* argument);
// 30500, the site info popup of the maps room.
Screen* MakeSiteInfoPopup(app::ArgumentBlock* argument);
// 30505, the find object dialog (the bridge opens it).
Screen* MakeFindDialog(app::ArgumentBlock* argument);
// 30501, the planet scroll popup.
Screen* MakePlanetScrollPopup(app::ArgumentBlock* argument);
// 30013, the compare room.
Screen* MakeCompareRoom(app::ArgumentBlock* argument);
// 30001, the lectures room.
Screen* MakeLecturesRoom(app::ArgumentBlock* argument);
// 30009, the data room.
Screen* MakeDataRoom(app::ArgumentBlock* argument);
// 30008, the observe room.
Screen* MakeObserveRoom(app::ArgumentBlock* argument);

}  // namespace rooms
