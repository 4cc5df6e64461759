#include "rooms/Rooms.h"

#include "rooms/Screens.h"
#include "rooms/library/LibraryScreens.h"

namespace rooms {
namespace {

constexpr RoomEntry kLibraryRooms[] = {
    {screens::kLibrary, &MakeLibraryMain},
    {screens::kPlanetMaps, &MakeMapsRoom},
    {screens::kSiteInfo, &MakeSiteInfoPopup},
    {screens::kBodyList, &MakePlanetScrollPopup},
    {screens::kFindObject, &MakeFindDialog},
    {screens::kCompare, &MakeCompareRoom},
    {screens::kLectures, &MakeLecturesRoom},
    {screens::kData, &MakeDataRoom},
    {screens::kObserve, &MakeObserveRoom},
};

}  // namespace

// The library and its rooms.
std::span<const RoomEntry> LibraryRooms() { return kLibraryRooms; }

}  // namespace rooms
