#include "rooms/library/LibraryScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30009, the data room. Not built yet: the placeholder stands in.
Screen* MakeDataRoom(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
