// The comet file's reader over arbitrary bytes: kept records are valid, and the engine draws with
// whatever it kept.
#include "SkyDataFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<sky::Comet> list;
  const bool ok = sky::ParseComets(std::vector<uint8_t>(data, data + size), list);
  if (!ok && !list.empty()) std::abort();
  for (const sky::Comet& c : list)
    if (!sky::ValidComet(c)) std::abort();
  skyfuzz::RunEngine(kSkyCometFile, data, size, ok);
  return 0;
}
