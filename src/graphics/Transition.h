// Screen transitions: a rectangle of a composed picture reaches the screen as a growing region (twelve
// timed effects) or as a block dissolve, instead of all at once.
#pragma once

#include <cstdint>

#include "graphics/Geometry.h"
#include "graphics/Region.h"

class Surface;

// What a transition needs from the world around it: the time, and a way to show what it has copied so
// far and let time pass.
struct TransitionPump {
  uint32_t (*now)(void* context) = nullptr;
  // Shows the destination as it is now and waits up to `ms` (the next frame).
  void (*frame)(void* context, uint32_t ms) = nullptr;
  void* context = nullptr;
};

// The region effect `effect` shows at time t of length T over rect (effects 1-12; unlisted numbers as 1).
Region TransitionRegion(int32_t effect, const Rect& rect, int32_t t, int32_t length);

// Visits the 8 x 8 blocks of the dissolve in order; false when the rectangle is empty or needs a register
// wider than the mask table (the caller then copies plainly).
bool ForEachDissolveBlock(const Rect& rect, void (*visit)(void* context, int32_t x, int32_t y), void* context);

// Copies (x, y, width, height) from source to the same place of destination through the effect; returns
// when everything has been copied. Coordinates are logical on both sides, as for CopyTo, so the
// destination's origin places the rectangle; its clip is left as it was. Timed effects and the dissolve
// both run over `length` ms of the pump's clock.
void RunTransition(Surface& source, Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t effect, int32_t length, const TransitionPump& pump);
