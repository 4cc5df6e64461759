// Opens the input as a cube map and decodes every tile.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/globe/CubeMapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  globe::CubeMapFile map;
  if (map.OpenBytes(std::vector<uint8_t>(data, data + size)) == 0) return 0;
  std::vector<uint8_t> tile(globe::kTileBytes);
  for (int32_t t = 0; t < map.TileCount(); ++t) map.DecodeTileIndex(t, tile.data());
  return 0;
}
