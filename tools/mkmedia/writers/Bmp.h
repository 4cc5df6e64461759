// 8-bit uncompressed Windows bitmaps (.BMP) for region maps: pixel value k = area k, 0 = no area.
#pragma once

#include <cstdint>
#include <vector>

namespace mkmedia {

struct BmpOptions {
  bool fileHeader = true;   // the 14-byte "BM" header (readers also take the bare bitmap)
  bool coreHeader = false;  // the 12-byte header with 3-byte colour entries instead of the 40-byte one
};

// areas: width x height bytes, top row first. Written bottom-up with a grey-ramp colour table.
std::vector<uint8_t> Bmp8(const uint8_t* areas, int width, int height, const BmpOptions& o = {});

}  // namespace mkmedia
