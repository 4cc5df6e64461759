// Factories of the museum's screens, one file each.
#pragma once

#include "view/GroupView.h"

namespace rooms {

// 30006, the spacecraft museum.
Screen* MakeMuseumRoom(app::ArgumentBlock* argument);
// 30014, the craft film.
Screen* MakeCraftFilm(app::ArgumentBlock* argument);

}  // namespace rooms
