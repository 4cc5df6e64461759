#include "rooms/Rooms.h"

#include "rooms/Screens.h"
#include "rooms/common/Placeholder.h"

namespace rooms {
namespace {

// The order the title registers its screens in (the first registration of an id wins).
constexpr int32_t kRegistrationOrder[] = {
    screens::kStartSequence,
    screens::kLectures,
    screens::kPlanetMaps,
    screens::kEntryRoom,
    screens::kMuseum,
    screens::kLibrary,
    screens::kData,
    screens::kProbeRoom,
    screens::kCompare,
    screens::kCraftFilm,
    screens::kSiteInfo,
    screens::kBodyList,
    screens::kMissionFiles,
    screens::kMissionFilesSecond,
    screens::kMissionFilesThird,
    screens::kFindObject,
    screens::kHelp,
    screens::kMessages,
    screens::kObserve,
    screens::kSampleReturn,
    screens::kBridge,
    screens::kNavigation,
    screens::kModifyOrbit,
};

ScreenFactory FactoryFor(int32_t id) {
  for (auto wing : {HubRooms(), NavigationRooms(), LibraryRooms(), MuseumRooms(), ProbeRooms(), CommonScreens()})
    for (const RoomEntry& e : wing)
      if (e.id == id) return e.make;
  return nullptr;
}

}  // namespace

void RegisterRooms() {
  for (int32_t id : kRegistrationOrder) {
    ScreenFactory make = FactoryFor(id);
    if (!make && id >= screens::kFirstRoom && id <= screens::kLastRoom) make = &MakeScreen<PlaceholderScreen>;
    if (make) ScreenRegistry::Register(id, make);
  }
}

}  // namespace rooms
