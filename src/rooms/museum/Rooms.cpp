#include "rooms/Rooms.h"

namespace rooms {

// The screens of the museum and the craft film; none is built yet.
std::span<const RoomEntry> MuseumRooms() { return {}; }

}  // namespace rooms
