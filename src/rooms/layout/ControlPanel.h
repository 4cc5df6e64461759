// The control panel along the top of every room.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::control_panel {

inline constexpr Place kPanel{0, 0, 640, 15};
inline constexpr Place kStatus{32, 2, 191, 12};
inline constexpr Place kTime{417, 2, 96, 12};
inline constexpr Place kDate{517, 2, 92, 12};

// ":MEDIA:NAVIGAT:UPPERPAN.PIC"
inline constexpr Size kUpperPan{640, 15};

// ":MEDIA:NAVIGAT:UPPERBTN.PIC": help (normal, pressed), clock (stopped, running, not available).
inline constexpr Size kUpperBtn{50, 74};
inline constexpr Control kHelp{{0, 0, 50, 14, 2}, {228, 0, 50, 14}};
inline constexpr Control kClock{{0, 30, 50, 14, 3}, {369, 0, 50, 14}};

// ":MEDIA:EROOM:TITLROOM.PIC": one row pair per room (0 library, 1 probe room, 2 bridge,
// 3 navigation room, 4 museum, 5 entry room). Menu item i normal at y 32i, highlighted (and the
// room button's normal look) at y 32i + 16; the room button's pressed look 91 pixels right.
inline constexpr Size kTitlRoom{181, 191};
inline constexpr Size kRoomItem{90, 15};
inline constexpr int32_t kRoomCount = 6;
inline constexpr Place kRoomButton{278, 0, 90, 15};
inline constexpr int32_t kMenuY(int32_t i) { return 32 * i; }
inline constexpr int32_t kButtonY(int32_t i) { return 32 * i + 16; }
inline constexpr int32_t kPressedX = 91;
inline constexpr const char* kRoomNames[kRoomCount] = {"LIBRARY",    "PROBE ROOM", "BRIDGE",
                                                       "NAVIGATION", "MUSEUM",     "ENTRY HALL"};

}  // namespace layout::control_panel
