#include "rooms/navigation/NavigationScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30012, the modify-orbit room. Not built yet: the placeholder stands in.
Screen* MakeModifyOrbit(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
