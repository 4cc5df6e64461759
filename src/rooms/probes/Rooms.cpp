#include "rooms/Rooms.h"

namespace rooms {

// The screens of the probe room and the sample-return game; none is built yet.
std::span<const RoomEntry> ProbeRooms() { return {}; }

}  // namespace rooms
