#include "rooms/library/LibraryScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30001, the lectures room. Not built yet: the placeholder stands in.
Screen* MakeLecturesRoom(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
