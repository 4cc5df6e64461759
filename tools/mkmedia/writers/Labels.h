// Globe label files (".LAB"): one block of records per map tile, each record in the block of the tile
// the renderer reads for its point, so a label is looked at only when its tile was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkmedia {

struct GlobeLabel {
  uint8_t kind = 1;  // bits: 1 craters and cities, 2 satellite craters and towns, 5 large features and capitals
  double lon = 0;    // degrees east
  double lat = 0;    // degrees north
  std::string text;  // Windows-1252, at most 248 characters
};

// Arc minutes as stored: longitude east 0..21599, colatitude 0..10800.
uint16_t LongitudeMinutes(double lonDeg);
uint16_t ColatitudeMinutes(double latDeg);

// Records keep their given order within a block; n is the map's tiles per face side.
std::vector<uint8_t> WriteLabels(int n, const std::vector<GlobeLabel>& labels);

}  // namespace mkmedia
