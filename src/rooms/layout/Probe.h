// The probe room: places of its views and the looks in its control sheet, shared with the generator.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::probe {

inline constexpr const char* kScriptIndex = ":MEDIA:PROBE:PROB_SCR.TXT";
inline constexpr const char* kBackgroundPath = ":MEDIA:Probe:Scr_bkgr.PIC";
inline constexpr const char* kControlsPath = ":MEDIA:PROBE:SCR_CTLS.PIC";
inline constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";
inline constexpr const char* kMovieBarPath = ":MEDIA:MOV_CNTR.PIC";
inline constexpr const char* kFramePath = ":MEDIA:PROBE:MOVWIN.PIC";
inline constexpr const char* kWindowPath = ":MEDIA:PROBE:PROBEWIN.PIC";
inline constexpr const char* kPanelPath = ":MEDIA:PROBE:MOVIELAY.PIC";
inline constexpr const char* kPadPath = ":MEDIA:PROBE:SPACNTR.PIC";
inline constexpr const char* kScenePath = ":MEDIA:PROBE:VR.RIF";

// ":MEDIA:PROBE:SCR_CTLS.PIC": 147 x 23 controls with two looks (normal, pressed or selected), the
// 114 x 12 label strip with three, and the game's 11 x 11 buttons (normal, pressed, disabled).
inline constexpr Size kSheet{172, 339};
inline constexpr Looks kPresentation{0, 13, 147, 23, 2};
inline constexpr Looks kGame{0, 61, 147, 23, 2};
inline constexpr Looks kLaunch{0, 109, 147, 23, 2};  // the game's launch and stop looks
inline constexpr Looks kPicture{0, 157, 147, 23, 2};
inline constexpr Looks kPanorama{0, 205, 147, 23, 2};
inline constexpr Looks kReturn{0, 253, 147, 23, 2};
inline constexpr Looks kLabel{0, 301, 114, 12, 3};  // probe room, presentation, sample return
inline constexpr Looks kPlus{148, 0, 11, 11, 3};
inline constexpr Looks kMinus{160, 0, 11, 11, 3};
inline constexpr const char* kLabels[3] = {"PROBE ROOM", "PRESENTATION", "SAMPLE RETURN"};
inline constexpr const char* kButtonTexts[6] = {"PRESENTATION", "SAMPLE RETURN", "LAUNCH / STOP",
                                                "PICTURE",      "PANORAMA",      "RESULT"};

// On screen.
inline constexpr Place kLabelStrip{388, 341, 114, 12};
inline constexpr Place kHub{299, 346, 61, 26};
inline constexpr Place kBack{299, 399, 61, 26};
inline constexpr Place kMenu{299, 427, 61, 26};
inline constexpr Place kQuit{299, 455, 61, 26};
inline constexpr Place kSofter{292, 374, 30, 21};
inline constexpr Place kLouder{338, 374, 30, 21};
inline constexpr Place kSlot0{364, 361, 147, 23};
inline constexpr Place kSlot1{364, 385, 147, 23};
inline constexpr Place kSlot2{364, 409, 147, 23};
inline constexpr Place kFrame{219, 16, 412, 318};
inline constexpr Place kMedia{220, 17, 400, 300};
inline constexpr Place kWide{8, 15, 624, 309};
inline constexpr int32_t kMovieBarX = 220, kMovieBarY = 317, kMovieBarW = 400;
inline constexpr Place kPanel{511, 353, 129, 127};
inline constexpr int32_t kAboutX = 298, kAboutY = 17;
inline constexpr int32_t kAboutPage = 12;

// The console the controls sit on, in the background picture.
inline constexpr Place kConsole{282, 334, 240, 146};

}  // namespace layout::probe
