#include "rooms/Rooms.h"

#include "rooms/Screens.h"
#include "rooms/museum/MuseumScreens.h"

namespace rooms {
namespace {

constexpr RoomEntry kMuseumRooms[] = {
    {screens::kMuseum, &MakeMuseumRoom},
    {screens::kCraftFilm, &MakeCraftFilm},
};

}  // namespace

// The museum and the craft film.
std::span<const RoomEntry> MuseumRooms() { return kMuseumRooms; }

}  // namespace rooms
