// Sticker texts: the generic table (content/common/Startup.cpp) and the wings' own texts, one table a
// wing, which take the place of the generic rows for their ids. A wing's ids outside the generic
// ranges are written too.
#pragma once

#include <span>
#include <vector>

namespace mkmedia {

struct Sticker {
  int first, last;
  const char* text;  // "%d" in the generic table's texts becomes the position in the range (1-based)
};

// content/navigation/Stickers.cpp: the navigation room, its panels and the transfer chart.
std::span<const Sticker> NavigationStickers();
// content/navigation/BridgeStickers.cpp: the bridge and the find dialog.
std::span<const Sticker> BridgeStickers();
// content/library/Stickers.cpp: the library's rooms and popups.
std::span<const Sticker> LibraryStickers();
// content/library/CompareLecturesStickers.cpp: the compare and lectures rooms.
std::span<const Sticker> CompareLecturesStickers();
// content/library/DataObserveStickers.cpp: the data and observe rooms.
std::span<const Sticker> DataObserveStickers();
// content/museum/Stickers.cpp: the museum and the craft film.
std::span<const Sticker> MuseumStickers();
// content/probes/Stickers.cpp: the probe room and the sample-return game.
std::span<const Sticker> ProbeStickers();
// content/navigation/ModifyOrbitStickers.cpp: the modify-orbit room and the bridge's way into it.
std::span<const Sticker> ModifyOrbitStickers();
// content/common/AppStickers.cpp: the program's own screens (browser chooser, print screen, screenshots).
std::span<const Sticker> AppStickers();

// Every wing's table, the first match of an id winning.
inline std::vector<std::span<const Sticker>> WingStickers() {
  return {NavigationStickers(),  BridgeStickers(), LibraryStickers(), CompareLecturesStickers(),
          DataObserveStickers(), MuseumStickers(), ProbeStickers(),   ModifyOrbitStickers(),
          AppStickers()};
}

}  // namespace mkmedia
