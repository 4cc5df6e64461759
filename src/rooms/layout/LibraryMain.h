// The library main room: its hall, the body buttons and the choose-body list.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::library_main {

// ":MEDIA:LIBRARY:MAIN:SCR_CTLS.PIC": the seven buttons (normal and pressed looks stacked) in the left
// column, the popup's rows in the right one (row i normal at y 32i, highlighted at 32i + 16).
inline constexpr Size kSheet{250, 448};
inline constexpr int32_t kButtonCount = 7;
inline constexpr Size kButton{147, 23};
// Button looks by their order in the sheet: choose, compare, lectures, observe, data, planet maps, internet.
inline constexpr Looks ButtonLooks(int32_t k) { return {0, 13 + 48 * k, kButton.w, kButton.h, 2}; }
inline constexpr const char* kButtonLabels[kButtonCount] = {"CHOOSE A BODY", "COMPARE",     "LECTURES", "OBSERVE",
                                                            "DATA",          "PLANET MAPS", "INTERNET"};
inline constexpr int32_t kRowCount = 14;
inline constexpr Size kRow{102, 15};
inline constexpr int32_t kRowX = 148;
inline constexpr int32_t kRowY(int32_t i) { return 32 * i; }
inline constexpr int32_t kHighlightY(int32_t i) { return 32 * i + 16; }
// Where the list opens in the window.
inline constexpr int32_t kPopupX = 394, kPopupY = 122;

// On screen.
inline constexpr Place kHub{299, 346, 61, 26};  // the console's top button (rooms::AddConsole places them all)
inline constexpr Place kBodyName{388, 341, 113, 12};
inline constexpr int32_t kColumnX = 364;
inline constexpr int32_t kRowTop(int32_t slot) { return 361 + 24 * slot; }  // the right column's five slots

// ":MEDIA:LIBRARY:SCR_BKGR.PIC": the console the controls sit on.
inline constexpr Place kConsole{282, 334, 240, 146};

}  // namespace layout::library_main
