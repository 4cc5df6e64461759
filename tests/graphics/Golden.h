// Golden images for the graphics tests: exact pixels, kept as small PNG files in tests/graphics/golden.
// Set ASTRAVEL_UPDATE_GOLDEN=1 to write them afresh (then look at them before keeping them).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/PixelBuffer.h"

namespace golden {

std::string Path(const std::string& name);

// Compares the buffer (as an XRGB frame through the screen palette) with the named golden image;
// returns an empty string when equal, else what differs.
std::string Compare(const std::string& name, const PixelBuffer& buffer);

// 64-bit FNV-1a of a file's bytes; 0 when it cannot be read.
uint64_t FileHash(const std::string& path);

}  // namespace golden
