#include "rooms/museum/MuseumScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30006, the spacecraft museum. Not built yet: the placeholder stands in.
Screen* MakeMuseumRoom(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
