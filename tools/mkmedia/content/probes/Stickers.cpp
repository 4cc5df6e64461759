#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
    // The probe room and the sample-return game share the console.
    {3000, 3000, "Hall: back to the entry room."},
    {3001, 3001, "Presentation: the probe's arrival, in movies, pictures and words."},
    {3002, 3002, "Sample return: load the lander with soil and fuel and launch it back to orbit."},
    {3003, 3003, "Picture: the landing site in one wide picture."},
    {3004, 3004, "Panorama: look all around the landing site; drag to turn, or use the buttons."},
    {3005, 3005, "Launch the return vehicle; click again to stop the flight."},
    {3006, 3006, "More payload: one more load of soil samples (hold to keep adding)."},
    {3007, 3007, "Less payload: one load of soil samples fewer."},
    {3008, 3008, "More fuel: one step more in the tanks."},
    {3009, 3009, "Less fuel: one step less in the tanks."},
    {3010, 3010, "Result: how the last sample return ended."},
    // The panorama's buttons.
    {3201, 3201, "Zoom in on the landing site (hold to keep zooming)."},
    {3202, 3202, "Zoom out (hold to keep zooming)."},
    {3203, 3203, "Look up (hold to keep turning)."},
    {3204, 3204, "Look down (hold to keep turning)."},
    {3205, 3205, "Turn right (hold to keep turning)."},
    {3206, 3206, "Turn left (hold to keep turning)."},
};
}  // namespace

// The probe room and the sample-return game.
std::span<const Sticker> ProbeStickers() { return kOwn; }

}  // namespace mkmedia
