// PICT version 2 files with the 512-byte file header: 8-bit PackBitsRect against the screen palette
// (the default), 32-bit DirectBitsRect, and JPEG inside a compressed QuickTime opcode.
#pragma once

#include <cstdint>
#include <vector>

namespace mkmedia {

// indices: width x height bytes, top row first, entries of the screen palette.
std::vector<uint8_t> PictIndexed(const uint8_t* indices, int width, int height);
// pixels: 0x00RRGGBB, top row first.
std::vector<uint8_t> PictDirect32(const uint32_t* pixels, int width, int height);
std::vector<uint8_t> PictJpeg(const uint32_t* pixels, int width, int height, int quality);

// Apple's PackBits run-length coding of one row.
void PackBits(const uint8_t* row, int count, std::vector<uint8_t>& out);
// Baseline JPEG of an XRGB image.
std::vector<uint8_t> EncodeJpeg(const uint32_t* pixels, int width, int height, int quality);

}  // namespace mkmedia
