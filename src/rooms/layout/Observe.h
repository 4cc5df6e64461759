// The observe room: the sky frame, the position panel and its six toggles, shared by the room and the
// sample-media generator.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::observe {

inline constexpr const char* kPanelPath = ":MEDIA:LIBRARY:OBSERVE:POSLAY.PIC";
inline constexpr const char* kFramePath = ":MEDIA:LIBRARY:OBSERVE:SKYLAY.PIC";

// On screen.
inline constexpr Place kPanel{369, 359, 138, 121};
inline constexpr Place kFrame{219, 16, 412, 302};
inline constexpr Place kSky{220, 17, 400, 300};
inline constexpr Place kBodyName{388, 341, 113, 12};
// The name strip reads the shared names sheet from this row down.
inline constexpr int32_t kNamesY = 12;

// ":MEDIA:LIBRARY:OBSERVE:POSLAY.PIC": the panel (its top 121 rows), then the toggles' looks below it,
// each 16 x 16, not chosen above chosen.
inline constexpr Size kSheet{138, 155};
inline constexpr int32_t kLooksY = 122;
inline constexpr int32_t kToggleSize = 16;

// A toggle by its id 11-16: the sky engine's motion mode is id - 10.
struct Position {
  int32_t id;
  Place place;
  int32_t help_id;
  int32_t look_x;
  const char* label;  // what the panel writes beside it
};
// In the order the room creates them.
inline constexpr Position kPositions[6] = {
    {15, {431, 375, 16, 16}, 2015, 0, "NORTH"},  {16, {431, 450, 16, 16}, 2018, 51, "SOUTH"},
    {12, {399, 398, 16, 16}, 2014, 85, "NIGHT"}, {11, {464, 434, 16, 16}, 2017, 34, "DAY"},
    {13, {464, 398, 16, 16}, 2016, 17, "DUSK"},  {14, {399, 434, 16, 16}, 2019, 68, "DAWN"},
};
inline constexpr int32_t kFirstPosition = 11, kLastPosition = 16, kDefaultPosition = 14;

}  // namespace layout::observe
