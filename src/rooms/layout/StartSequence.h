// The start sequence: full-screen pictures and the movies' rectangles.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::start_sequence {

inline constexpr Size kPicture{640, 480};
// The logo's animation is centred; the still that follows continues its last frame.
inline constexpr Place kLogoMovie{160, 120, 320, 240};
inline constexpr Place kFlightMovie{160, 120, 320, 240};

}  // namespace layout::start_sequence
