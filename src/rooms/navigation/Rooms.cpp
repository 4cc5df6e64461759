#include "rooms/Rooms.h"

#include "rooms/Screens.h"
#include "rooms/navigation/NavigationScreens.h"

namespace rooms {
namespace {

constexpr RoomEntry kNavigationRooms[] = {
    {screens::kNavigation, &MakeNavigationRoom},
    {screens::kBridge, &MakeBridge},
    {screens::kModifyOrbit, &MakeModifyOrbit},
};

}  // namespace

// The navigation room, the bridge and the modify-orbit room.
std::span<const RoomEntry> NavigationRooms() { return kNavigationRooms; }

}  // namespace rooms
