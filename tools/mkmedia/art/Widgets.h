// The title's interface look: colours and the widgets every sheet is drawn from.
#pragma once

#include <string_view>

#include "art/Canvas.h"

namespace mkmedia::art {

// Colours, all screen-palette entries so flat areas stay exact.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kNavy{0, 0, 0x33};
inline constexpr Rgb kDeep{0x00, 0x33, 0x66};
inline constexpr Rgb kSteel{0x33, 0x66, 0x99};
inline constexpr Rgb kSteelLight{0x66, 0x99, 0xCC};
inline constexpr Rgb kSky{0x99, 0xCC, 0xFF};
inline constexpr Rgb kIce{0xCC, 0xFF, 0xFF};
inline constexpr Rgb kAmber{0xFF, 0x99, 0x00};
inline constexpr Rgb kGold{0xFF, 0xCC, 0x33};
inline constexpr Rgb kGreen{0x00, 0xFF, 0x00};
inline constexpr Rgb kRed{0xCC, 0x33, 0x33};
inline constexpr Rgb kGrey1{0x22, 0x22, 0x22};
inline constexpr Rgb kGrey2{0x42, 0x42, 0x42};
inline constexpr Rgb kGrey3{0x77, 0x77, 0x77};
inline constexpr Rgb kGrey4{0x96, 0x96, 0x96};
inline constexpr Rgb kGrey5{0xC1, 0xC1, 0xC1};
inline constexpr Rgb kGrey6{0xE3, 0xE3, 0xE3};

enum class State { kNormal, kPressed, kDisabled, kHighlighted, kSelected };

// Brushed-metal panel with a bevel.
void Panel(Canvas& c, int x, int y, int w, int h, Rgb base = kSteel, bool sunken = false);
// A push button with a text label in one of its looks.
void Button(Canvas& c, int x, int y, int w, int h, std::string_view label, State s, int size = 12);
// A button carrying a symbol drawn by the caller's function after the face.
void ButtonFace(Canvas& c, int x, int y, int w, int h, State s, Rgb base = kSteel);
// Label colour for a state.
Rgb LabelColor(State s);
// Small filled triangles and bars for the symbol buttons.
void Arrow(Canvas& c, int cx, int cy, int size, int dir, Rgb col);  // dir 0 up, 1 right, 2 down, 3 left
// Check-style option row: a lamp and a label.
void Option(Canvas& c, int x, int y, int w, int h, std::string_view label, bool on);
// Glass display (dark green/black) as used under the panel's texts.
void Display(Canvas& c, int x, int y, int w, int h);
// Rivets along a panel's edges.
void Rivets(Canvas& c, int x, int y, int w, int h, int step);

}  // namespace mkmedia::art
