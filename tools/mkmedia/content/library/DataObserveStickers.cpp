#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
    // The observe room's positions (the toggles round the body on the panel).
    {2014, 2014, "Night side: look at the body from the side turned away from the Sun."},
    {2015, 2015, "Above the north pole: look down on the body's north pole."},
    {2016, 2016, "Evening side: look along the line where the body's evening falls."},
    {2017, 2017, "Day side: look at the body from the Sun's direction, fully lit."},
    {2018, 2018, "Below the south pole: look up at the body's south pole."},
    {2019, 2019, "Morning side: look along the line where the body's morning dawns."},
    // The data room's topics.
    {2020, 2020, "Rotation axis: how far the body's axis is tipped, and how long its day is."},
    {2021, 2021, "Atmosphere: the gases of the body's air and its pressure."},
    {2022, 2022, "Interior: a cut through the body, its layers drawn to scale."},
    {2023, 2023, "Rings: the rings round the planet and how far out they lie."},
};
}  // namespace

// The data and observe rooms.
std::span<const Sticker> DataObserveStickers() { return kOwn; }

}  // namespace mkmedia
