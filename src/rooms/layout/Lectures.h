// The lectures room's places, sheets and media names, shared with the generator.
#pragma once

#include <cstdint>

#include "rooms/layout/Layout.h"

namespace layout::lectures {

inline constexpr const char* kIndexPath = ":MEDIA:LIBRARY:LECTURES:LECT_SCR.TXT";
inline constexpr const char* kPlayerFramePath = ":MEDIA:LIBRARY:LECTURES:LECTWIN.PIC";
inline constexpr const char* kEpigraphsPath = ":MEDIA:LIBRARY:LECTURES:EPIGRAPH.PIC";
inline constexpr const char* kPlayerControlsPath = ":MEDIA:FWM_CNTR.PIC";
inline constexpr const char* kBodyNamesPath = ":MEDIA:LIBRARY:SCR_CTLS.PIC";
inline constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";

inline constexpr Place kBodyName{388, 341, 113, 12};
inline constexpr int32_t kBodyNameSourceY = 13;
inline constexpr Place kEpigraph{9, 15, 198, 93};
inline constexpr Looks kEpigraphs{0, 0, 198, 93, 10};
inline constexpr Size kEpigraphsSheet{198, StackHeight(10, 93)};

inline constexpr Place kPlayerFrame{219, 16, 412, 318};
inline constexpr Place kPlayer{220, 17, 400, 300};
// FWM_CNTR.PIC: the play/pause strip (play, pause) and the slider's empty and filled rows side by side.
inline constexpr Place kPlayButton{220, 317, 16, 16};
inline constexpr Looks kPlayLooks{0, 0, 16, 16, 2};
inline constexpr Place kSlider{236, 317, 384, 16};
inline constexpr Looks kSliderLooks{17, 0, 384, 16, 2};
inline constexpr Size kPlayerControlsSheet{17 + 384, StackHeight(2, 16)};

// Where the lecture scripts put the option buttons: a column under the epigraph.
inline constexpr Place kOptionsArea{9, 118, 198, 350};
inline constexpr Size kOption{198, 24};

// Epigraph look of a body-list row (rows 10-13 are Io to Callisto).
constexpr int32_t EpigraphRow(int32_t row) {
  int32_t r = row >= 3 ? row - 1 : row;
  if (r > 9) r = 9;
  return r < 0 ? 0 : r;
}

}  // namespace layout::lectures
