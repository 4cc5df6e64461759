#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {6025, 6025,
     "The element you are changing. Click here to step to the next one: periapsis height, apoapsis height, "
     "semi-major axis, eccentricity, inclination, ascending node, argument of periapsis and argument of "
     "latitude. The chosen element is the one a drag in the view moves, and its field below is lit for "
     "typing; the semi-major axis and the eccentricity can only be typed."},
    {6032, 6032, "Drag in the view to raise or lower the periapsis, the orbit's lowest point."},
    {6033, 6033, "Drag in the view to raise or lower the apoapsis, the orbit's highest point."},
    {6034, 6034, "Drag in the view to tilt the orbit: its inclination to the planet's reference plane."},
    {6035, 6035, "Drag in the view to turn the orbit's ascending node round the planet."},
    {6036, 6036, "Drag in the view to turn the orbit in its own plane: the argument of periapsis."},
    {6037, 6037, "Drag in the view to move the spacecraft along its orbit."},
    {6038, 6038, "Apply: the spacecraft flies the changed orbit from now on; back to where you came from."},
    {6039, 6039, "Reset: forget the changes and start again from the spacecraft's present orbit."},
    {6040, 6040, "Look from further east round the planet. Hold the button to keep going."},
    {6041, 6041, "Look from further west round the planet. Hold the button to keep going."},
    {6042, 6042, "Look from higher above the planet's equator. Hold the button to keep going."},
    {6043, 6043, "Look from lower down towards the planet's equator. Hold the button to keep going."},
    {6044, 6044, "Move the viewpoint further from the planet."},
    {6045, 6045, "Move the viewpoint closer to the planet."},
    {6046, 6046, "The orbit's elements: click one to choose it for dragging and typing."},
    {6047, 6047, "Modify orbit: reshape the spacecraft's orbit round the planet."},
    {6111, 6111, "Modify orbit: reshape the spacecraft's present orbit round the planet, by dragging or typing."},
    {6301, 6301, "Periapsis height above the surface, km. At least 200 km; type a value and press Enter."},
    {6302, 6302, "Apoapsis height above the surface, km, up to one billion. Type a value and press Enter."},
    {6303, 6303, "Semi-major axis, km: half the orbit's longest diameter. Type a value and press Enter."},
    {6304, 6304, "Eccentricity: 0 is a circle, close to 1 a long ellipse. Type a value and press Enter."},
    {6305, 6305, "Inclination, degrees, 0 to 180: the tilt of the orbit. Type a value and press Enter."},
    {6306, 6306, "Longitude of the ascending node, degrees. Type a value and press Enter."},
    {6307, 6307, "Argument of periapsis, degrees, from the node to the periapsis. Type a value and press Enter."},
    {6308, 6308, "Argument of latitude, degrees, from the node to the spacecraft. Type a value and press Enter."},
    {6500, 6500, "Enter: the value typed in the lit field is taken into the orbit."},
};
}  // namespace

// The modify-orbit room and the bridge's way into it.
std::span<const Sticker> ModifyOrbitStickers() { return kOwn; }

}  // namespace mkmedia
