#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
    // 2000-2002 are the console's in the library, the museum and the probe room alike: worded for any room.
    {2000, 2000, "Hall: back to the entry room, facing this wing's door."},
    {2001, 2001, "Menu: this wing's first choices."},
    {2002, 2002, "Back: one step back, to the room or the choice before this one."},
    // The library main room.
    {2003, 2003, "Choose a body of the solar system: a planet, the Moon or a moon of Jupiter."},
    {2004, 2004, "Compare: the planets side by side, topic by topic."},
    {2005, 2005, "Lectures: a guided tour of the chosen body, in pictures and words."},
    {2006, 2006, "Planet maps: turn the chosen body's globe, zoom in and find its places."},
    {2007, 2007, "Observe: the chosen body in the sky, as a telescope would show it."},
    {2008, 2008, "Data: the chosen body in numbers: size, mass, orbit and more."},
    // The planet maps room.
    {2024, 2024, "The globe: double-click a place to bring it to the centre of the window."},
    {2025, 2025, "Zoom in: hold to come closer, faster the longer you hold."},
    {2026, 2026, "Zoom out: hold to see more of the globe."},
    {2027, 2027, "Turn north: hold to look further toward the north pole."},
    {2028, 2028, "Turn south: hold to look further toward the south pole."},
    {2029, 2029, "Turn east: hold to turn the globe toward the east."},
    {2030, 2030, "Turn west: hold to turn the globe toward the west."},
    {2201, 2201, "Astravel on the Internet: opens the start page in your browser."},
    {2203, 2203, "Find site: pick a named place from the list and go there on the globe."},
    // The site finder.
    {2204, 2204, "The sites: click a name to see where it lies, double-click it to go there."},
    {2205, 2205, "Search: type the first letters of a name; accents and capitals need not be typed."},
    {2206, 2206, "Go to site: turns the globe so that the chosen site is in the centre."},
    {2207, 2207, "Close: back to the globe as it was."},
    {7001, 7001, "Labels: show or hide the names of the places on the globe."},
    {7003, 7003, "Grid: show or hide the lines of longitude and latitude."},
};
}  // namespace

std::span<const Sticker> LibraryStickers() { return kOwn; }

}  // namespace mkmedia
