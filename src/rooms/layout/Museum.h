// The spacecraft museum (30006) and its craft film (30014): ids, places, picture sheets and media names,
// shared by the rooms and the sample-media generator. Places are x, y, w, h in the window.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::museum {

// ---- Exhibits ----------------------------------------------------------------------------------------------

inline constexpr int32_t kExhibitCount = 17;  // exhibit numbers 1..17, craft list row + 1
// Craft names, by exhibit number - 1 (the name strip's looks 1..17 and the craft list's rows).
inline constexpr const char* kCraftNames[kExhibitCount] = {
    "MARINER 4", "PIONEER VENUS", "MARINER 9", "VOYAGER 2",  "GALILEO",   "MAGELLAN",
    "ULYSSES",   "VENERA 7",      "VIKING 1",  "PATHFINDER", "SPIRIT",    "APOLLO 11",
    "GIOTTO",    "VEGA 1",        "LUNA 9",    "MARINER 10", "PIONEER 10"};
// The exhibit's folder under ":MEDIA:MUSEUM:", by exhibit number - 1.
inline constexpr const char* kExhibitFolders[kExhibitCount] = {
    "MARINER4", "PIONVEN", "MARINER9", "VOYAGER", "GALILEO", "MAGELLAN", "ULYSSES",  "VENERA7", "VIKING1",
    "PATHFIND", "SPIRIT",  "APOLLO11", "GIOTTO",  "VEGA1",   "LUNA9",    "MARINR10", "PIONER10"};
// The CD mission each exhibit flies (an index into layout::missions::kMissions), -1 for none; by exhibit
// number (entry 0 unused).
inline constexpr int32_t kMissionOfExhibit[kExhibitCount + 1] = {-1, 0,  8, 1, 9,  -1, -1, -1, 2,
                                                                 3,  -1, 4, 5, -1, -1, -1, 6,  7};
constexpr int32_t MissionOfExhibit(int32_t exhibit) {
  return exhibit >= 1 && exhibit <= kExhibitCount ? kMissionOfExhibit[exhibit] : -1;
}
// The exhibit with no craft film.
inline constexpr int32_t kNoFilmExhibit = 11;

// ---- Media names ------------------------------------------------------------------------------------------

inline constexpr const char* kIndexPath = ":MEDIA:MUSEUM:MUSEUM.TXT";
inline constexpr const char* kBackgroundPath = ":MEDIA:MUSEUM:SCR_BKGR.PIC";
inline constexpr const char* kControlsPath = ":MEDIA:MUSEUM:SCR_CTLS.PIC";
inline constexpr const char* kMainLayerPath = ":MEDIA:MUSEUM:MAINLAYR.PIC";
inline constexpr const char* kSubLayerPath = ":MEDIA:MUSEUM:SUBLAYR.PIC";
inline constexpr const char* kTextLayerPath = ":MEDIA:MUSEUM:TEXTLAYR.PIC";
inline constexpr const char* kCraftListPath = ":MEDIA:MUSEUM:CRAFTM.PIC";
inline constexpr const char* kFilmControlsPath = ":MEDIA:MUSEUM:CLS_CTLS.PIC";
inline constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";
inline constexpr const char* kMovieBarPath = ":MEDIA:MOV_CNTR.PIC";
inline constexpr const char* kTextScrollPath = ":MEDIA:TXTSCROL.PIC";
// The film's movie when it gets no argument (exhibit 4's first close view).
inline constexpr const char* kDefaultFilmPath = ":MEDIA:MUSEUM:VOYAGER:VOYAGER.MOV";
inline constexpr int32_t kDefaultFilmExhibit = 4;

// Script names inside an exhibit's folder (the index names the exhibit script, the scripts name the
// rest, so these are what the generator writes; the room only follows the records). n is the part,
// m the page, both 1-based; <F> the folder.
//   ":MEDIA:MUSEUM:<F>:EXHIBIT.TXT"   exhibit script
//   ":MEDIA:MUSEUM:<F>:PARTn.TXT"     part script, ":MEDIA:MUSEUM:<F>:HOTn.TXT" its hot-spot script
//   ":MEDIA:MUSEUM:<F>:PGn_m.TXT"     page script
//   ":MEDIA:MUSEUM:<F>:CLOSE.MOV", ":MEDIA:MUSEUM:<F>:CLOSE2.MOV"  close views (Voyager 2: VOYAGER.MOV)
inline constexpr const char* kExhibitScriptName = "EXHIBIT.TXT";
inline constexpr const char* kCloseViewName = "CLOSE.MOV";
inline constexpr const char* kSecondCloseViewName = "CLOSE2.MOV";

// ---- The room's media items and views -------------------------------------------------------------------

namespace item {
inline constexpr int32_t kBackground = 0, kControls = 1, kMainLayer = 2, kSubLayer = 3, kPartTitle = 4, kPageTitle = 5,
                         kPartPicture = 6, kPagePicture = 7, kTextLayer = 8, kCaption = 9, kConsole = 10,
                         kMovieBar = 11, kTextScroll = 12;
}  // namespace item

namespace view {
inline constexpr int32_t kBackground = 0, kHub = 1, kBack = 2, kMenu = 3, kQuit = 4, kVolumeDown = 5, kVolumeUp = 6,
                         kChooseCraft = 7, kCraftFilm = 8, kFlyMission = 9, kInternet = 10, kCraftName = 11,
                         kMainPanel = 12, kPartPanel = 13, kPartStrip = 14, kPageStrip = 15, kHotView = 16,
                         kPageView = 17, kMovieBar = 18, kTextLayer = 19, kCaption = 20, kText = 21;
inline constexpr int32_t kCount = 22;
}  // namespace view

namespace cmd {
inline constexpr int32_t kHub = 10000, kChooseCraft = 10001, kHover = 10002, kClick = 10003, kCraftFilm = 10004,
                         kFlyMission = 10005, kCloseExhibit = 10006;
}  // namespace cmd

// Help ids (sticker texts).
namespace help {
inline constexpr int32_t kHub = 4000, kChooseCraft = 4001, kFlyMission = 4002, kCraftFilm = 4003, kInternet = 4201,
                         kPartStrip = 4202, kPageStrip = 4203;
// The film's.
inline constexpr int32_t kSeriesStart = 4068, kSeriesNext = 4069, kCycleForward = 4070, kCycleBack = 4204,
                         kMovieSwitch = 4205;
}  // namespace help

// The fixed places.
inline constexpr Place kHub{299, 346, 61, 26};  // the console's top button (rooms::AddConsole places them all)
inline constexpr Place kChooseCraft{364, 361, 147, 23};
inline constexpr Place kCraftFilm{364, 384, 147, 23};
inline constexpr Place kFlyMission{364, 409, 147, 23};
inline constexpr Place kInternet{364, 457, 147, 23};
inline constexpr Place kCraftName{388, 341, 114, 12};
inline constexpr Place kMainPanel{9, 32, 270, 258};    // MAINLAYR.PIC: the part's picture and its title strip
inline constexpr Place kPartPanel{295, 32, 336, 258};  // SUBLAYR.PIC: the page and its title strip
inline constexpr Place kTextLayer{9, 300, 270, 171};   // TEXTLAYR.PIC: behind the page's text
inline constexpr int32_t kMovieBarX = 10, kMovieBarY = 300, kMovieBarW = 200;
// ":MEDIA:MUSEUM:SCR_BKGR.PIC": the console the controls sit on (as in the other rooms).
inline constexpr Place kConsole{282, 334, 240, 146};

// Where the generated scripts put things ("TITLE", "PICT", "MOOV", "TEXT", "PTEXT", "POPUP"); the room
// takes whatever the records say.
inline constexpr Place kPartStrip{19, 40, 250, 16};      // exhibit "TITLE": names the part
inline constexpr Place kPartPicture{19, 62, 250, 220};   // hot-spot "PICT" (picture w x 2h: normal over lit)
inline constexpr Place kPageStrip{305, 40, 316, 16};     // part "TITLE": names the page
inline constexpr Place kPagePicture{305, 62, 316, 190};  // page "PICT" or "MOOV"; the bar goes right below
inline constexpr Place kCaption{305, 270, 316, 16};      // page "PTEXT"
inline constexpr Place kText{17, 308, 254, 155};         // page "TEXT", inside the text layer
// A page's own text layer ("TLAYER") and the text on it.
inline constexpr Place kTallTextLayer{9, 292, 270, 179};
inline constexpr Place kTallText{17, 298, 254, 167};
// "POPUP" records: where the part and page lists open, and their rows (normal, lit; stacked).
inline constexpr int32_t kPartListX = 19, kPartListY = 57;
inline constexpr int32_t kPageListX = 305, kPageListY = 57;
inline constexpr Size kPartRow{250, 15};
inline constexpr Size kPageRow{316, 15};

// Title strips: entry i has frames 3i (its list open), 3i + 1 (a hot area points at it) and 3i + 2
// (normal), stacked vertically one pixel apart, each the strip's size.
constexpr int32_t ListFrame(int32_t i) { return 3 * i; }
constexpr int32_t LitFrame(int32_t i) { return 3 * i + 1; }
constexpr int32_t NormalFrame(int32_t i) { return 3 * i + 2; }
constexpr int32_t TitleSheetHeight(int32_t entries, int32_t h) { return StackHeight(3 * entries, h); }
// Part and page list pictures: row i normal at look 2i, lit at 2i + 1, rows stacked one pixel apart.
constexpr int32_t ListSheetHeight(int32_t rows, int32_t h) { return StackHeight(2 * rows, h); }

// ---- Sheets -------------------------------------------------------------------------------------------------

// ":MEDIA:MUSEUM:CRAFTM.PIC": the craft list, 17 rows of 102 x 15, row i normal at look 2i and lit at
// 2i + 1 (stacked vertically), opened at (394, 78).
namespace craftm {
inline constexpr int32_t kRows = kExhibitCount;
inline constexpr Size kRow{102, 15};
inline constexpr int32_t kX = 394, kY = 78;
inline constexpr Size kSheet{102, ListSheetHeight(kRows, 15)};
}  // namespace craftm

// ":MEDIA:MUSEUM:SCR_CTLS.PIC": the right column's buttons (normal, pressed; stacked) at x 0, the craft
// names at x 148 (look 0 empty, then exhibits 1..17), and the film's movie toggle ("ORBITER",
// "MULTIPROBE") below the buttons.
namespace scr_ctls {
inline constexpr Looks kChooseCraft{0, 13, 147, 23, 2};
inline constexpr Looks kCraftFilm{0, 61, 147, 23, 2};
inline constexpr Looks kFlyMission{0, 109, 147, 23, 2};
inline constexpr Looks kInternet{0, 157, 147, 23, 2};
inline constexpr const char* kButtonTexts[4] = {"CHOOSE A CRAFT", "CRAFT FILM", "FLY MISSION", "INTERNET"};
inline constexpr Looks kNames{148, 0, 114, 12, kExhibitCount + 1};
inline constexpr Looks kMovieToggle{0, 205, 147, 23, 2};
inline constexpr const char* kToggleTexts[2] = {"ORBITER", "MULTIPROBE"};
inline constexpr Size kSheet{262, 253};
}  // namespace scr_ctls

// ---- The craft film (30014) -------------------------------------------------------------------------------

namespace film {
// ":MEDIA:MUSEUM:CLS_CTLS.PIC": the film's step buttons, looks normal, pressed and disabled, stacked.
namespace cls_ctls {
inline constexpr Looks kCycleForward{46, 1, 33, 39, 3};
inline constexpr Looks kCycleBack{80, 1, 31, 40, 3};
inline constexpr Looks kSeriesStart{1, 1, 44, 19, 3};
inline constexpr Looks kSeriesNext{1, 61, 44, 19, 3};
inline constexpr Looks kIdle{1, 121, 48, 32, 3};
inline constexpr Size kSheet{112, 220};
}  // namespace cls_ctls
inline constexpr Place kFilm{0, 0, 640, 480};
inline constexpr Place kCycleForward{515, 394, 33, 39};
inline constexpr Place kCycleBack{605, 396, 31, 40};
inline constexpr Place kSeriesStart{556, 399, 44, 19};
inline constexpr Place kSeriesNext{556, 422, 44, 19};
inline constexpr Place kIdle{549, 448, 48, 32};
inline constexpr Place kCraftName{388, 341, 114, 12};
inline constexpr Place kMovieSwitch{364, 361, 147, 23};
// Close-view movies: 640 x 480, one key frame a second; positions 0-5 are six views 60 degrees apart,
// 6 on the second series.
inline constexpr Size kFrame{640, 480};
inline constexpr int32_t kCycle = 6;
constexpr int32_t SeriesLength(int32_t exhibit) { return exhibit == 1 || exhibit == 3 ? 7 : 6; }
}  // namespace film

// ---- Argument blocks ----------------------------------------------------------------------------------------

// The room's own: exhibit number, part, page (int32 each).
inline constexpr int32_t kRoomArgumentSize = 12;
// The film's: close-view path 1 and 2 (256 characters each, zero-terminated), exhibit, part, spare.
inline constexpr int32_t kPathSize = 256;
inline constexpr int32_t kFilmArgumentSize = 2 * kPathSize + 12;

}  // namespace layout::museum
