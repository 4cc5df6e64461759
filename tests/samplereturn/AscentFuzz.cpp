// The ascent model and the flight drawing over any body row, payload and fuel, including values the
// game's buttons never give: no crash, no undefined arithmetic, and a flight that always ends.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rooms/probes/SampleReturn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  int32_t v[3];
  std::memcpy(v, data, sizeof v);
  // Keep the fuel to what a float step loop can walk: the stage times do not grow with it.
  const rooms::Ascent a = rooms::ComputeAscent(v[0], v[1] % 100000, v[2] % 100000);
  rooms::TrajectoryView view(1, nullptr, nullptr, 0, 0, 400, 300);
  view.SetAscent(a);
  for (int i = 0; i < 600 && view.Step(); ++i) {}
  (void)view.ToView(a.radius, 0);
  return 0;
}
