#include "rooms/Rooms.h"

namespace rooms {

// The screens of the screens several wings share: help, messages, the mission dialog; none is built yet.
std::span<const RoomEntry> CommonScreens() { return {}; }

}  // namespace rooms
