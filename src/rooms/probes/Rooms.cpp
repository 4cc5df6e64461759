#include "rooms/Rooms.h"

#include "rooms/Screens.h"
#include "rooms/probes/ProbeScreens.h"

namespace rooms {
namespace {

constexpr RoomEntry kProbeRooms[] = {
    {screens::kProbeRoom, &MakeProbeRoom},
    {screens::kSampleReturn, &MakeSampleReturn},
};

}  // namespace

// The probe room and the sample-return game.
std::span<const RoomEntry> ProbeRooms() { return kProbeRooms; }

}  // namespace rooms
