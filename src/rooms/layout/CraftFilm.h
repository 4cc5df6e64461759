// The craft film (screen 30014): its controls on screen, the sheet of its pad buttons, the looks it takes
// from the museum's controls sheet, and the close-view movies' timing.
#pragma once

#include "rooms/layout/Layout.h"
#include "rooms/layout/Museum.h"

namespace layout::craft_film {

// On screen: the console's top button (rooms::AddConsole places them all), the pad, the name strip and the toggle.
inline constexpr Place kHub{299, 346, 61, 26};

// ":MEDIA:MUSEUM:CLS_CTLS.PIC": the pad; looks normal, pressed and disabled, stacked downwards.
namespace cls = museum::film::cls_ctls;
inline constexpr Size kPadSheet = cls::kSheet;
inline constexpr Control kCycleForward{cls::kCycleForward, museum::film::kCycleForward};
inline constexpr Control kCycleBack{cls::kCycleBack, museum::film::kCycleBack};
inline constexpr Control kSeries{cls::kSeriesStart, museum::film::kSeriesStart};
inline constexpr Control kNextStep{cls::kSeriesNext, museum::film::kSeriesNext};
inline constexpr Control kPadBase{cls::kIdle, museum::film::kIdle};

// ":MEDIA:MUSEUM:SCR_CTLS.PIC" (the museum's own sheet): the craft names, look 0 empty and looks 1-17 the
// exhibits, and exhibit 2's movie toggle ("ORBITER", "MULTIPROBE").
inline constexpr Control kCraftName{museum::scr_ctls::kNames, museum::film::kCraftName};
inline constexpr Control kMovieToggle{museum::scr_ctls::kMovieToggle, museum::film::kMovieSwitch};

// The console the controls sit on: drawn at the bottom of every close-view frame.
inline constexpr Place kConsole{282, 334, 358, 146};
// The caption of a step of the second series, on the console's left wing.
inline constexpr Place kCaption{8, 342, 266, 130};

// Close-view movies: 640 x 480, one still a second; stills 0-5 are the cycle, 6 on the second series.
inline constexpr int32_t kCycleLength = museum::film::kCycle;
inline constexpr int32_t kStillMs = 1000;
inline constexpr const char* kDefaultMovie = museum::kDefaultFilmPath;
inline constexpr int32_t kDefaultExhibit = museum::kDefaultFilmExhibit;
inline constexpr int32_t kExhibitCount = museum::kExhibitCount;
// The second series' length: seven steps for exhibits 1 and 3, six for the others (exhibit 2's multiprobe
// movie has seven too, taken by the toggle).
inline constexpr int32_t SeriesLength(int32_t exhibit) { return museum::film::SeriesLength(exhibit); }
// Exhibits from 5 on have the cycle only.
inline constexpr bool HasSeries(int32_t exhibit) { return exhibit >= 1 && exhibit < 5; }

}  // namespace layout::craft_film
