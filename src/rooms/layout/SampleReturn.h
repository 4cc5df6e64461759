// The sample-return game: places, gauge rules, media names and the body table, shared with the generator.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::sample_return {

inline constexpr const char* kLanderPath = ":MEDIA:PROBE:RETURN:LANDER.PIC";
inline constexpr const char* kLanderMoviePath = ":MEDIA:PROBE:RETURN:LANDER.MOV";
inline constexpr const char* kPanelPath = ":MEDIA:PROBE:RETURN:RETVEH.PIC";
inline constexpr const char* kFuelPath = ":MEDIA:PROBE:RETURN:FUEL.PIC";
inline constexpr const char* kPayloadPath = ":MEDIA:PROBE:RETURN:PAYLOAD.PIC";
inline constexpr const char* kBodyPathFormat = ":MEDIA:PROBE:RETURN:PLANET%d.PIC";
inline constexpr const char* kGroundSound = ":MEDIA:PROBE:RETURN:GROUND.WAV";
inline constexpr const char* kOilSound = ":MEDIA:PROBE:RETURN:OIL.WAV";
inline constexpr const char* kStartSound = ":MEDIA:PROBE:RETURN:START.WAV";
inline constexpr const char* kFlySound = ":MEDIA:PROBE:RETURN:FLY.WAV";
inline constexpr const char* kCrashSound = ":MEDIA:PROBE:RETURN:EXP.WAV";

struct Body {
  const char* name;
  const char* texture;  // the generator's texture name
  int32_t fuel_range;
  int32_t engine;
  int32_t fuel_step;
  int32_t stages;
};
// Index 1-10 as the mission numbers target planets; row 0 is never used.
inline constexpr Body kBodies[11] = {
    {"", "", 0, 0, 1, 1},
    {"Mercury", "mercury", 45, 200, 3, 2},
    {"Venus", "venus", 270, 280, 10, 3},
    {"Earth", "earth", 300, 280, 20, 3},
    {"Mars", "mars", 67, 200, 3, 2},
    {"Jupiter", "jupiter", 720, 1150, 30, 3},
    {"Saturn", "saturn", 375, 800, 20, 3},
    {"Uran", "uranus", 345, 500, 20, 3},
    {"Neptune", "neptune", 525, 500, 25, 3},
    {"Pluto", "pluto", 7, 280, 1, 1},
    {"Moon", "moon", 9, 280, 1, 1},
};
inline constexpr int32_t kMoon = 10;
inline constexpr int32_t kEarth = 3;

// On screen.
inline constexpr Place kFrame{219, 16, 412, 318};
inline constexpr Place kView{220, 17, 400, 300};
inline constexpr Place kPanel{105, 335, 186, 72};
inline constexpr Place kLabel{388, 341, 114, 12};
inline constexpr Place kLaunch{364, 361, 147, 23};
inline constexpr Place kPayloadNumber{474, 354, 40, 12};
inline constexpr Place kFuelNumber{476, 370, 40, 12};
inline constexpr Place kPayloadUp{262, 355, 11, 11};
inline constexpr Place kPayloadDown{175, 355, 11, 11};
inline constexpr Place kFuelUp{262, 371, 11, 11};
inline constexpr Place kFuelDown{175, 371, 11, 11};

// Gauges: the fuel tank fills 47 rows of its strip, the payload bay 72.
inline constexpr int32_t kFuelRows = 47;
inline constexpr int32_t kFuelX = 329, kFuelBottom = 249, kFuelW = 246;
inline constexpr int32_t kPayloadRows = 72;
inline constexpr int32_t kPayloadX = 411, kPayloadBottom = 196, kPayloadW = 72;
inline constexpr Size kFuelSheet{kFuelW + 1, kFuelRows + 1};
inline constexpr Size kPayloadSheet{kPayloadW, kPayloadRows};
inline constexpr int32_t FuelHeight(int32_t fuel, int32_t step) { return step > 0 ? fuel / step : 0; }
inline constexpr int32_t PayloadHeight(int32_t payload) { return payload * 500 / 71; }

// The flight drawing: the body's radius is this many view heights, its centre 5/7 of it below the
// view's bottom edge, so that 2/7 of the radius shows.
inline constexpr double kLimbScale = 7.0 / 6.0;
inline constexpr double kHiddenPart = 5.0 / 7.0;
inline constexpr double BodyRadiusPixels(int32_t view_height) { return view_height * kLimbScale; }

}  // namespace layout::sample_return
