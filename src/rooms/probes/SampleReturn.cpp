#include "rooms/probes/ProbeScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30011, the sample-return game. Not built yet: the placeholder stands in.
Screen* MakeSampleReturn(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
