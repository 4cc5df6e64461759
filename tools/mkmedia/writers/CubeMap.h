// Cube-map planet files (".MPD"): six square faces of palette indices in 256 x 256 tiles, each tile
// stored as a fill, raw, run-length or LZ coded, whichever is smallest.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace mkmedia {

inline constexpr int kCubeTileSide = 256;
inline constexpr int kCubeTileBytes = kCubeTileSide * kCubeTileSide;

// Stored tile kinds: fills are negative (byte b is -b - 1), 0 raw, 2 run-length, 1 LZ.
inline constexpr int16_t kCubeRaw = 0;
inline constexpr int16_t kCubeLz = 1;
inline constexpr int16_t kCubeRunLength = 2;

struct CubeFaces {
  int n = 1;                                 // tiles per face side, 1..8
  std::array<std::vector<uint8_t>, 6> face;  // f x f indices each, f = 256 n, row-major
  int Side() const { return kCubeTileSide * n; }
};

// A tile's bytes (tile t = n² face + tile row n + tile column) cut out of the faces.
std::vector<uint8_t> CubeTile(const CubeFaces& faces, int t);

std::vector<uint8_t> EncodeRunLength(const uint8_t* tile);
std::vector<uint8_t> EncodeLz(const uint8_t* tile);

struct CubeMapCounts {
  int fill = 0, raw = 0, runLength = 0, lz = 0;
};

// force: tiles stored with a given kind whatever their size (kCubeRaw, kCubeLz, kCubeRunLength); a
// fill forced on a tile that is not uniform would lose data, so fills are never forced here.
std::vector<uint8_t> WriteCubeMap(const CubeFaces& faces, CubeMapCounts* counts = nullptr,
                                  const std::map<int, int16_t>& force = {});

// The tile (n² face + tile number) the globe renderer reads for the planet direction (x, y, z), a
// unit vector with +z north: components in texels, rounded as the renderer rounds, and its face rules.
// texel, when given, receives the byte within the tile.
int CubeTileOf(double x, double y, double z, int n, int* texel = nullptr);

}  // namespace mkmedia
