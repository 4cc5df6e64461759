// PNG files: the program's shots, the tools' pictures, the tests' golden images. The only libpng code.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace host {

// Writes XRGB8888 rows as an 8-bit RGB PNG. Returns false on any I/O failure (no file is left behind).
bool WritePng(const std::filesystem::path& path, const uint32_t* pixels, int32_t width, int32_t height,
              int32_t stride_pixels);

// Writes 8-bit indices as a palette PNG with all 256 entries of the palette (XRGB, alpha ignored).
bool WritePngIndexed(const std::filesystem::path& path, const uint8_t* indices, int32_t width, int32_t height,
                     int32_t stride, const std::array<uint32_t, 256>& palette);

// Reads a PNG of any colour type into XRGB8888 rows (alpha dropped). Returns false, and leaves the
// outputs alone, when the file is missing, not a PNG, damaged, or larger than kMaxPngPixels.
constexpr int64_t kMaxPngPixels = int64_t{8192} * 8192;
bool ReadPng(const std::filesystem::path& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height);

}  // namespace host
