// The bridge (30002): its pictures and where their parts sit, shared by the room and the generator.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::bridge {

// ":MEDIA:BRIDGE:BKGROUND.PIC": the cockpit round the pilot's window and the console below it.
inline constexpr Place kWindow{20, 20, 600, 300};
// ":MEDIA:BRIDGE:CROSS.PIC": the cross-hair over the window's centre; white is see-through.
inline constexpr Size kCrossSheet{50, 50};
inline constexpr Place kCross{294, 144, 50, 50};

// ":MEDIA:BRIDGE:BRIDGE.PIC": the menu column. The menu name line 1003 (main, report, pilot ship, view,
// directions), then the three menu buttons (normal, pressed) and the time-warp toggle (off, on).
inline constexpr Control kMenuName{{0, 0, 114, 12, 5}, {388, 341, 114, 12}};
inline constexpr Control kReport{{0, 66, 147, 23, 2}, {364, 361, 147, 23}};
inline constexpr Control kShip{{0, 113, 147, 23, 2}, {364, 385, 147, 23}};
inline constexpr Control kView{{0, 160, 147, 23, 2}, {364, 409, 147, 23}};
inline constexpr Control kTimeWarp{{0, 207, 147, 23, 2}, {364, 433, 147, 23}};
inline constexpr Size kMenuSheet{147, 254};
inline constexpr const char* kMenuNames[5] = {"MAIN MENU", "NAVIGATION REPORT", "PILOT SHIP", "VIEW", "DIRECTIONS"};
inline constexpr const char* kMenuTexts[4] = {"Navigation Report", "Pilot Ship", "View", "Time Warp"};

// ":MEDIA:BRIDGE:VIEWDIR.PIC": panel 1034 with the direction line 1052 in its well.
inline constexpr Place kViewDirPanel{105, 337, 186, 65};
inline constexpr Place kDirectionLine{171, 355, 99, 12};
// 17501: the plate under the time-warp panel, a piece of the background.
inline constexpr Place kPlate{105, 337, 186, 141};

// ":MEDIA:BRIDGE:NAVREP.PIC": the report's page toggles 1010..1012 (off, on).
inline constexpr Control kReportToggles[3] = {{{0, 0, 147, 23, 2}, {364, 361, 147, 23}},
                                              {{0, 47, 147, 23, 2}, {364, 385, 147, 23}},
                                              {{0, 94, 147, 23, 2}, {364, 409, 147, 23}}};
inline constexpr Size kReportSheet{147, 140};
inline constexpr const char* kReportTexts[3] = {"Times", "Position", "Velocity Budget"};

// ":MEDIA:BRIDGE:PSHIP.PIC": the clock toggle (stopped, running), restart, skip, and target and departure
// side by side under modify orbit's row; below them modify orbit's looks (normal, pressed, disabled).
inline constexpr Control kClock{{0, 0, 147, 23, 2}, {364, 361, 147, 23}};
inline constexpr Control kRestart{{0, 47, 147, 23, 2}, {364, 385, 147, 23}};
inline constexpr Control kSkip{{0, 94, 147, 23, 2}, {364, 409, 147, 23}};
inline constexpr Place kModifyOrbitRow{364, 433, 147, 23};
inline constexpr Control kModifyOrbit{{0, 189, 147, 23, 3}, kModifyOrbitRow};
inline constexpr const char* kModifyOrbitText = "Modify Orbit";
inline constexpr int32_t kHelpModifyOrbit = 6111;
inline constexpr Control kTarget{{0, 141, 73, 23, 2}, {364, 457, 73, 23}};
inline constexpr Control kDeparture{{74, 141, 73, 23, 2}, {438, 457, 73, 23}};
inline constexpr Size kShipSheet{147, 189 + 3 * 24 - 1};
inline constexpr const char* kClockTexts[2] = {"Start Clock", "Stop Clock"};

// ":MEDIA:BRIDGE:VIEWPORT.PIC": find, edge view, outside view and directions (normal and pressed looks
// side by side), and the six direction buttons' looks at row 135 (normal, pressed below it).
inline constexpr Control kFind{{0, 0, 147, 23, 2, false}, {364, 361, 147, 23}};
inline constexpr Control kEdge{{0, 24, 147, 23, 2, false}, {364, 385, 147, 23}};
inline constexpr Control kOutside{{0, 48, 147, 23, 2, false}, {364, 409, 147, 23}};
inline constexpr Control kDirections{{0, 72, 147, 23, 2, false}, {364, 433, 147, 23}};
inline constexpr const char* kViewTexts[4] = {"Find Object", "Edge View", "Outside View", "Directions"};
inline constexpr int32_t kDirectionRow = 135;
inline constexpr int32_t kDirectionSize = 23;
inline constexpr Size kViewportSheet{295, 183};

// ":MEDIA:BRIDGE:POSLAY.PIC": panel 1027 with the spacecraft drawn between its six buttons 1028..1033
// (up, down, left, right, forward, backward; looks at kDirectionRow, x = 24 k).
inline constexpr Place kPositionPanel{369, 359, 138, 121};
inline constexpr Place kDirectionButtons[6] = {{369 + 57, 359 + 6, 23, 23},   {369 + 57, 359 + 92, 23, 23},
                                               {369 + 98, 359 + 20, 23, 23},  {369 + 17, 359 + 78, 23, 23},
                                               {369 + 109, 359 + 49, 23, 23}, {369 + 6, 359 + 49, 23, 23}};
inline constexpr const char* kDirectionMarks[6] = {"U", "D", "L", "R", "F", "B"};

}  // namespace layout::bridge
