#include "rooms/Rooms.h"

namespace rooms {

// The screens of the library and its topic rooms; none is built yet.
std::span<const RoomEntry> LibraryRooms() { return {}; }

}  // namespace rooms
