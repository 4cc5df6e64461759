#include "rooms/library/LibraryScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30008, the observe room. Not built yet: the placeholder stands in.
Screen* MakeObserveRoom(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
