#include "rooms/museum/MuseumScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30014, the craft film. Not built yet: the placeholder stands in.
Screen* MakeCraftFilm(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
