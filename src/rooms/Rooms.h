// The title's screens, registered wing by wing. A room joins with one line in its wing's table (the
// wing's Rooms.cpp) and its factory; a full-window screen no wing builds yet gets a placeholder.
#pragma once

#include <cstdint>
#include <span>

#include "view/GroupView.h"

namespace rooms {

struct RoomEntry {
  int32_t id;
  ScreenFactory make;
};

// Each wing's screens.
std::span<const RoomEntry> HubRooms();
std::span<const RoomEntry> NavigationRooms();
std::span<const RoomEntry> LibraryRooms();
std::span<const RoomEntry> MuseumRooms();
std::span<const RoomEntry> ProbeRooms();
std::span<const RoomEntry> CommonScreens();

// Registers every screen of the title in the title's registration order.
void RegisterRooms();

}  // namespace rooms
