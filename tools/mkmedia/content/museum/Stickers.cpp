#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
    // The museum and the craft film share the console's first buttons.
    {4000, 4000, "Hall: back to the entry room, facing the museum's door."},
    {4001, 4001, "Choose a spacecraft: pick one of the seventeen exhibits from the list."},
    {4002, 4002, "Fly this mission: the spacecraft's own flight, opened on the bridge."},
    {4003, 4003, "Close view: the spacecraft turning before you, and its steps one by one."},
    // The craft film's pad.
    {4068, 4068, "Steps: the deployment after launch, or the instruments one by one."},
    {4069, 4069, "Next step: the following picture of the series."},
    {4070, 4070, "Turn: the spacecraft seen from the next side, sixty degrees on."},
    {4201, 4201, "Astravel on the Internet: opens the start page in your browser."},
    {4202, 4202, "The parts of this spacecraft: click to choose one from the list."},
    {4203, 4203, "The pages of this part: click to choose one from the list."},
    {4204, 4204, "Turn back: the spacecraft seen from the side before, sixty degrees back."},
    {4205, 4205, "Orbiter or multiprobe: switch between the two spacecraft of this mission."},
};
}  // namespace

// The museum and the craft film.
std::span<const Sticker> MuseumStickers() { return kOwn; }

}  // namespace mkmedia
