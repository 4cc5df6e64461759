#include "rooms/probes/ProbeScreens.h"

#include "rooms/common/Placeholder.h"

namespace rooms {

// 30010, the probe room. Not built yet: the placeholder stands in.
Screen* MakeProbeRoom(app::ArgumentBlock* argument) { return MakeScreen<PlaceholderScreen>(argument); }

}  // namespace rooms
