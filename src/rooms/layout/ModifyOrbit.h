// The modify-orbit room (30012): its pictures and where their parts sit, shared by the room and the generator.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::modify_orbit {

// ":MEDIA:NAVIGAT:ModifOrb.PIC" or ":MEDIA:BRIDGE:ModifOrb.PIC": the whole room behind its controls.
inline constexpr Place kBackground{0, 0, 640, 480};
inline constexpr Place kSky{220, 17, 400, 300};

// ":MEDIA:NAVIGAT:MOPANEL.PIC" or ":MEDIA:BRIDGE:MOPANEL.PIC": the read-out panel 8 on top, then below it
// the looks of apply 21, reset 22 (147 x 23) and button 9 (71 x 23): normal, pressed, disabled.
inline constexpr Place kPanel{0, 330, 291, 143};
inline constexpr int32_t kPanelLooksTop = kPanel.h + 1;
inline constexpr Control kApply{{0, kPanelLooksTop, 147, 23, 3}, {364, 361, 147, 23}};
inline constexpr Control kReset{{148, kPanelLooksTop, 147, 23, 3}, {364, 385, 147, 23}};
inline constexpr Control kEnterValue{{0, kPanelLooksTop + 3 * 24, 71, 23, 3}, {203, 435, 71, 23}};
inline constexpr Size kPanelSheet{295, kPanelLooksTop + 6 * 24 - 1};
inline constexpr const char* kApplyText = "Apply";
inline constexpr const char* kResetText = "Reset";
inline constexpr const char* kEnterText = "Enter";

// The element fields 0..7 (window coordinates) and their formats.
inline constexpr int32_t kFieldX = 50, kFieldW = 118, kFieldH = 12;
inline constexpr int32_t kFieldY[8] = {345, 358, 373, 386, 401, 416, 431, 446};

// ":MEDIA:NAVIGAT:MO_TEXTS.PIC": toggle 10's eight looks (198 x 110, one per field, stacked), then the
// column of field labels (44 wide, one label a field at the fields' rows) and the room's title line.
inline constexpr Place kToggle{10, 15, 198, 110};
inline constexpr Looks kToggleLooks{0, 0, 198, 110, 8};
inline constexpr int32_t kLabelsTop = 8 * 111;
inline constexpr Control kLabels{{0, kLabelsTop, 46, 116, 1}, {2, 342, 46, 116}};
inline constexpr Control kTitle{{0, kLabelsTop + 117, 114, 12, 1}, {388, 341, 114, 12}};
inline constexpr Size kTextsSheet{198, kLabelsTop + 117 + 12};
inline constexpr const char* kTitleText = "MODIFY ORBIT";
inline constexpr const char* kFieldLabels[8] = {"Hmin", "Hmax", "a", "e", "i", "Om", "w", "u"};
inline constexpr const char* kFieldUnits[8] = {"km", "km", "km", "", "deg", "deg", "deg", "deg"};
inline constexpr const char* kFieldNames[8] = {"Periapsis height",      "Apoapsis height",     "Semi-major axis",
                                               "Eccentricity",          "Inclination",         "Ascending node",
                                               "Argument of periapsis", "Argument of latitude"};

// ":MEDIA:NAVIGAT:ORB_ELEM.PIC" (204 x 294: normal over highlighted) and ":MEDIA:NAVIGAT:ORB_ELEM.BMP"
// (204 x 147, areas 1..6 on the marks of fields 0, 1, 4, 5, 6, 7), shown at kElements.
inline constexpr Place kElements{9, 126, 204, 147};
inline constexpr Size kElementSheet{204, 294};
inline constexpr int32_t kAreaFields[6] = {0, 1, 4, 5, 6, 7};
// The drawing, in picture coordinates: the planet at the orbit's focus, the orbit ellipse (centre,
// half-axes; periapsis to the left), and each area's box round its mark.
inline constexpr int32_t kPlanetX = 48, kPlanetY = 70, kPlanetR = 11;
inline constexpr int32_t kOrbitCX = 112, kOrbitCY = 70, kOrbitA = 80, kOrbitB = 48;
inline constexpr Place kAreaBoxes[6] = {
    {0, 52, 36, 24},    // periapsis height, at the periapsis
    {166, 58, 38, 32},  // apoapsis height, at the apoapsis
    {122, 10, 40, 32},  // inclination, at the ascending node
    {60, 84, 36, 26},   // node, the arc from the reference direction
    {18, 28, 30, 22},   // argument of periapsis, the arc from the node line
    {88, 4, 30, 30},    // argument of latitude, the spacecraft
};

// The navigation room's pad places, taken by 23..28 (+longitude, -longitude, +latitude, -latitude,
// enlarge, reduce) as the buttons with the same action there.
inline constexpr double kMinDistanceKm = 240.0;

// Help ids.
enum Help : int32_t {
  kHelpToggle = 6025,
  kHelpSkyPeriapsis = 6032,  // 6032..6037 by the field chosen
  kHelpApply = 6038,
  kHelpReset = 6039,
  kHelpPadFirst = 6040,  // 6040..6045 for 23..28
  kHelpElements = 6046,
  kHelpTitle = 6047,
  kHelpFieldFirst = 6301,  // 6301..6308
  kHelpEnter = 6500,
};
inline constexpr int32_t kHelpEntry = 6000, kHelpBack = 2002, kHelpMain = 2001, kHelpQuit = 1000;
inline constexpr int32_t kHelpLouder = 1001, kHelpSofter = 1002;

}  // namespace layout::modify_orbit
