// The compare room's places, sheets and media names, shared with the generator.
#pragma once

#include <cstdint>

#include "rooms/layout/Layout.h"

namespace layout::compare {

inline constexpr const char* kIndexPath = ":MEDIA:LIBRARY:COMPARE:COMPARE.TXT";
inline constexpr const char* kTopicButtonsPath = ":MEDIA:LIBRARY:COMPARE:SCR_CTRL.PIC";
inline constexpr const char* kTopicNamesPath = ":MEDIA:LIBRARY:COMPARE:INFO.PIC";
inline constexpr const char* kPanelPath = ":MEDIA:LIBRARY:COMPARE:CRATER:PANEL.PIC";
inline constexpr const char* kPlayerFramePath = ":MEDIA:LIBRARY:LECTURES:LECTWIN.PIC";
inline constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";
inline constexpr const char* kMovieBarPath = ":MEDIA:MOV_CNTR.PIC";
inline constexpr const char* kTextScrollPath = ":MEDIA:TXTSCROL.PIC";

// The topic-name strip: look 0 blank, look t + 1 topic t.
inline constexpr Place kTopicName{388, 341, 114, 12};
inline constexpr Looks kTopicNames{0, 0, 114, 12, 6};
inline constexpr Size kTopicNamesSheet{114, StackHeight(6, 12)};

// The five topic buttons (topic t): place on screen and first look (normal, then pressed) in SCR_CTRL.PIC.
struct TopicButton {
  int32_t topic;
  Place place;
  int32_t help_id;
  int32_t look_y;
};
inline constexpr TopicButton kTopicButtons[5] = {
    {0, {364, 361, 147, 23}, 2031, 61},  {1, {364, 385, 147, 23}, 2032, 13},  {2, {364, 409, 147, 23}, 2033, 205},
    {3, {364, 433, 147, 23}, 2208, 157}, {4, {364, 457, 147, 23}, 2034, 109},
};
inline constexpr Size kTopicButtonsSheet{147, 253};

inline constexpr Place kPlayerFrame{219, 16, 412, 318};
inline constexpr Place kPanel{9, 230, 206, 242};
inline constexpr Place kMovie{220, 17, 400, 300};
inline constexpr int32_t kMovieBarX = 220, kMovieBarY = 317, kMovieBarW = 400;
inline constexpr Place kText{24, 231, 190, 240};

// Where the topic scripts put their picture and tiles (the room reads the places from the scripts).
inline constexpr Place kTopicArea{9, 15, 198, 210};

// Tile-view help ids: base + tile number.
constexpr int32_t TileHelpBase(int32_t topic) {
  switch (topic) {
    case 0:
      return 2101;
    case 1:
      return 2121;
    case 2:
      return 2131;
    case 3:
      return 2141;
    case 4:
      return 2151;
    default:
      return -1;
  }
}

}  // namespace layout::compare
