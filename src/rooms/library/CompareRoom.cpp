#include "rooms/library/LibraryScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30013, the compare room. Not built yet: the placeholder stands in.
Screen* MakeCompareRoom(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
