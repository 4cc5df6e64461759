// Sheets many rooms share: the console buttons, the direction pad, the movie bar, the text scroll
// bar and the body-name strip.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::shared {

// ":MEDIA:MAINCNTR.PIC": console buttons, normal and pressed looks stacked.
namespace maincntr {
inline constexpr Size kSheet{61, 325};
inline constexpr Looks kHub{0, 0, 61, 26, 2};
inline constexpr Looks kBack{0, 54, 61, 26, 2};
inline constexpr Looks kMenu{0, 108, 61, 26, 2};
inline constexpr Looks kQuit{0, 162, 61, 26, 2};
// Volume buttons have five looks: normal, pressed, disabled and two spare ones.
inline constexpr Looks kSofter{0, 216, 30, 21, 5};
inline constexpr Looks kLouder{31, 216, 30, 21, 5};
// Where the buttons stand on screen, the same in every room with the console.
inline constexpr Place kHubPlace{299, 346, 61, 26};
inline constexpr Place kBackPlace{299, 399, 61, 26};
inline constexpr Place kMenuPlace{299, 427, 61, 26};
inline constexpr Place kQuitPlace{299, 455, 61, 26};
inline constexpr Place kSofterPlace{292, 374, 30, 21};
inline constexpr Place kLouderPlace{338, 374, 30, 21};
}  // namespace maincntr

// The direction pad sheet (":MEDIA:LIBRARY:SPACNTR.PIC" and the other rooms' copies): looks are
// normal, pressed and disabled; places are on screen.
namespace spacntr {
inline constexpr Size kSheet{127, 243};
inline constexpr Control kLeft{{45, 0, 33, 39, 3}, {515, 394, 33, 39}};
inline constexpr Control kRight{{45, 120, 31, 40, 3}, {605, 396, 31, 40}};
inline constexpr Control kUp{{79, 0, 38, 32, 3}, {555, 355, 38, 32}};
inline constexpr Control kDown{{79, 99, 48, 32, 3}, {549, 448, 48, 32}};
inline constexpr Control kZoomIn{{0, 0, 44, 19, 3}, {556, 399, 44, 19}};
inline constexpr Control kZoomOut{{0, 60, 44, 19, 3}, {556, 422, 44, 19}};
}  // namespace spacntr

// ":MEDIA:MOV_CNTR.PIC": the movie bar pieces, all 16 rows high, side by side.
namespace movcntr {
inline constexpr Size kSheet{218, 16};
inline constexpr int32_t kHeight = 16;
inline constexpr int32_t kPlayX = 0, kPlayPressedX = 17, kPauseX = 34, kPausePressedX = 51, kPlayW = 16;
inline constexpr int32_t kBackX = 68, kBackPressedX = 84, kBackW = 15;
inline constexpr int32_t kForwardX = 100, kForwardPressedX = 117, kForwardW = 16;
inline constexpr int32_t kThumbX = 134, kThumbDraggedX = 145, kThumbW = 10;
inline constexpr int32_t kTrackLeftX = 156, kTrackRightX = 162, kTrackEndW = 5;
inline constexpr int32_t kTrackMiddleX = 168, kTrackMiddleW = 50;
}  // namespace movcntr

// ":MEDIA:TXTSCROL.PIC": the scrolled text views' bar, eleven square looks stacked.
namespace txtscrol {
inline constexpr int32_t kBarWidth = 15;
inline constexpr int32_t kArrow = 15;
inline constexpr int32_t kUp = 0, kDown = 3, kTrack = 6, kThumb = 9;  // first look of each piece
inline constexpr Looks kLooks{0, 0, kBarWidth, kArrow, 11};
inline constexpr Size kSheet{kBarWidth, 11 * (kArrow + 1) - 1};
}  // namespace txtscrol

// ":MEDIA:LIBRARY:SCR_CTLS.PIC": body names, look 0 empty, then the body rows.
namespace bodystrip {
inline constexpr Looks kNames{0, 0, 114, 12, 15};
inline constexpr Size kSheet{114, 195};
inline constexpr const char* kBodies[14] = {"MERCURY", "VENUS", "EARTH", "MARS", "JUPITER", "SATURN",   "URANUS",
                                            "NEPTUNE", "PLUTO", "MOON",  "IO",   "EUROPE",  "GANYMEDE", "CALLISTO"};
}  // namespace bodystrip

}  // namespace layout::shared
