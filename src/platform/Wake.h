// When the main loop is next needed. Idle work that will want the loop again at a known tick (a sticker's
// delay, a caret's blink, a timed item's end) says so, and the loop rests until then or the next event.
#pragma once

#include <cstdint>

namespace host {

// The loop is wanted again at `tick` (the clock's 32-bit millisecond tick).
void WakeAt(uint32_t tick);
// How long the loop may rest from `now`: until the earliest tick asked for since the last call, at most
// `longest`, 0 when one is already due. Forgets the requests.
uint32_t TakeRest(uint32_t now, uint32_t longest);

}  // namespace host
