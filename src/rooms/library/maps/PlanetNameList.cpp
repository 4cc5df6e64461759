#include "rooms/library/maps/PlanetNameList.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kNames[PlanetNameList::kCount] = {"MERCURY", "VENUS",  "EARTH",    "MARS",    "JUPITER",
                                                        "SATURN",  "URANUS", "NEPTUNE",  "PLUTO",   "MOON",
                                                        "IO",      "EUROPE", "GANYMEDE", "CALLISTO"};

}  // namespace

void PlanetNameList::Text(int32_t index, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  if (index < 0 || index >= kCount) return;
  size_t n = std::min(std::strlen(kNames[index]), static_cast<size_t>(size - 1));
  std::memcpy(buffer, kNames[index], n);
  buffer[n] = 0;
}
