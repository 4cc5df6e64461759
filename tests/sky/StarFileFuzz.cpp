// The star file's reader over arbitrary bytes: kept records are valid and sorted, and the engine draws
// with whatever it kept.
#include "SkyDataFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<sky::Star> stars;
  const bool ok = sky::ParseStars(std::vector<uint8_t>(data, data + size), stars);
  if (!ok && !stars.empty()) std::abort();
  for (size_t k = 0; k < stars.size(); ++k)
    if (!sky::ValidStar(stars[k]) || (k > 0 && stars[k].mag < stars[k - 1].mag)) std::abort();
  skyfuzz::RunEngine(kSkyStarFile, data, size, ok);
  return 0;
}
