// The asteroid file's reader over arbitrary bytes: kept records are valid, and the engine draws with
// whatever it kept.
#include "SkyDataFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<sky::Asteroid> list;
  const bool ok = sky::ParseAsteroids(std::vector<uint8_t>(data, data + size), list);
  if (!ok && !list.empty()) std::abort();
  for (const sky::Asteroid& a : list)
    if (!sky::ValidAsteroid(a)) std::abort();
  skyfuzz::RunEngine(kSkyAsteroidFile, data, size, ok);
  return 0;
}
