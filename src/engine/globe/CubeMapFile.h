// Reader of ".MPD" cube maps: six faces of f x f palette indices cut into 256 x 256 tiles, each stored
// filled, raw, run-length or LZ coded. Tiles are decoded on demand; a broken tile decodes black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/Files.h"

namespace globe {

inline constexpr int32_t kTileSide = 256;
inline constexpr int32_t kTileBytes = kTileSide * kTileSide;
inline constexpr int32_t kMaxTilesPerSide = 8;
inline constexpr uint8_t kBrokenTexel = 255;

// Tile kinds as stored: negative values are fills, 0 raw, 2 run-length, any other positive value LZ.
inline constexpr int16_t kTileRaw = 0;
inline constexpr int16_t kTileLz = 1;
inline constexpr int16_t kTileRunLength = 2;

// Whole-tile decoders; false when the input is short or malformed (out is then incomplete).
bool DecodeRunLength(const uint8_t* in, size_t size, uint8_t* out);
bool DecodeLz(const uint8_t* in, size_t size, uint8_t* out);

class CubeMapFile {
 public:
  CubeMapFile() = default;
  ~CubeMapFile() { Close(); }
  CubeMapFile(const CubeMapFile&) = delete;
  CubeMapFile& operator=(const CubeMapFile&) = delete;

  // n (1..8), or 0 when the file is missing or not a well-formed map; any open map is closed first.
  int32_t Open(std::string_view mediaPath);
  int32_t OpenFile(const std::filesystem::path& path);
  // The file's bytes held in memory (tests, fuzzing, the generator's round trip).
  int32_t OpenBytes(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return open_; }

  int32_t TilesPerSide() const { return n_; }
  int32_t TileCount() const { return 6 * n_ * n_; }
  int32_t LargestTile() const { return largest_; }
  int16_t TileKind(int32_t tile) const;

  // Key: high byte = tile within the face (row * n + column), low byte = face 0..5. Fills the 65,536
  // bytes; false (and all kBrokenTexel) when the tile is broken or the key is out of range.
  bool DecodeTile(int32_t key, uint8_t* out);
  // Tile t = n² * face + tile within the face.
  bool DecodeTileIndex(int32_t tile, uint8_t* out);

 private:
  int32_t ReadHeader();
  bool ReadAt(int64_t offset, int32_t count, uint8_t* out);

  base::ScopedFile file_;
  std::vector<uint8_t> bytes_;
  bool inMemory_ = false;
  bool open_ = false;
  int32_t n_ = 0;
  int32_t largest_ = 0;
  int64_t fileSize_ = 0;
  std::vector<uint32_t> ends_;
  std::vector<int16_t> kinds_;
  std::vector<uint8_t> scratch_;
};

}  // namespace globe
