#include "rooms/Rooms.h"

namespace rooms {

// The screens of the navigation room, the bridge and their panels; none is built yet.
std::span<const RoomEntry> NavigationRooms() { return {}; }

}  // namespace rooms
