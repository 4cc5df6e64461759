// The preferences reader on any bytes: never a crash, and what it accepts writes back to bytes that read
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::Preferences p;
  if (!app::ParsePreferences(std::span<const uint8_t>(data, size), p)) return 0;
  auto bytes = app::EncodePreferences(p);
  app::Preferences again;
  if (!app::ParsePreferences(bytes, again) || !(again == p)) std::abort();
  return 0;
}
