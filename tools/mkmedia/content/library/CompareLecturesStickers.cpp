#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
    // The compare room's topic buttons (2208 is the gravity topic's, below).
    {2031, 2031, "Largest craters: the three widest craters of the Moon, Mars, Venus and Mercury."},
    {2032, 2032, "Sizes: the planets and moons side by side, drawn to one scale."},
    {2033, 2033, "Day lengths: how long each body takes to turn once about its axis."},
    {2034, 2034, "Orbits: how long each body takes to go once round the Sun or its planet."},
    // The compare room's tiles: the craters, then for each tree topic the groups and their bodies.
    {2101, 2112, "A crater: click to turn its globe to it and read its size and place."},
    {2121, 2123, "Sizes: a group of bodies; click to see them to scale and offer its bodies."},
    {2124, 2130, "Sizes: one body beside the Earth; click it again to go back to the whole group."},
    {2131, 2133, "Day lengths: a group of bodies; click to watch them turn at their own pace."},
    {2134, 2140, "Day lengths: one body beside the Earth; click it again for the whole group."},
    {2141, 2143, "Gravity: a group of bodies; click to compare the pull at their surfaces."},
    {2144, 2150, "Gravity: one body beside the Earth; click it again for the whole group."},
    {2151, 2153, "Orbits: a group of bodies; click to compare how long their orbits take."},
    {2154, 2160, "Orbits: one body beside the Earth; click it again for the whole group."},
    // The lectures' option buttons.
    {2202, 2202, "A chapter of the lecture: point at it to see its first slide, click to play it."},
    {2208, 2208, "Gravity: how hard each body pulls at its surface, and what you would weigh there."},
};
}  // namespace

// The compare and lectures rooms.
std::span<const Sticker> CompareLecturesStickers() { return kOwn; }

}  // namespace mkmedia
