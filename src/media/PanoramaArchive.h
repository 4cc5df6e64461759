// The panorama's tile archives: a TIFF file of 8-bit palette textures (either byte order, strips plain
// or LZW) or a "PN" file of JPEG textures, found by key. Loaded textures are locked while a face is
// drawn; released ones stay in an LRU cache within a fixed byte budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Files.h"

class ColorPalette;

namespace media {

// Where the archive's bytes come from: a file, or memory for the tests and fuzzers.
class TileSource {
 public:
  virtual ~TileSource() = default;
  virtual uint64_t Size() const = 0;
  // Exactly size bytes from offset; false when they are not all there.
  virtual bool Read(uint64_t offset, size_t size, void* out) = 0;
};

class MemoryTileSource : public TileSource {
 public:
  explicit MemoryTileSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  MemoryTileSource(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Read(uint64_t offset, size_t size, void* out) override;

 private:
  std::vector<uint8_t> bytes_;
};

// Owns the handle and closes it.
class FileTileSource : public TileSource {
 public:
  explicit FileTileSource(base::FileHandle file);
  ~FileTileSource() override;
  uint64_t Size() const override { return size_; }
  bool Read(uint64_t offset, size_t size, void* out) override;

 private:
  base::FileHandle file_;
  uint64_t size_ = 0;
};

struct PanoramaTexture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;   // 8 or 16
  int32_t stride = 0;  // bytes, rows padded to 4 bytes, top row first
  const uint8_t* pixels = nullptr;
};

// The 16-bit colour of a 16-bit colour-map entry: 5-5-5, or 5-6-5 with six bits of green.
uint16_t Pack555(uint16_t r, uint16_t g, uint16_t b);
uint16_t Pack565(uint16_t r, uint16_t g, uint16_t b);

class PanoramaArchive {
 public:
  enum class Kind { kNone, kTiff, kPn };
  static constexpr size_t kDefaultBudget = size_t{16} << 20;

  PanoramaArchive();
  ~PanoramaArchive();
  PanoramaArchive(const PanoramaArchive&) = delete;
  PanoramaArchive& operator=(const PanoramaArchive&) = delete;

  // Reads the index (and the TIFF colour table) for textures of the surface depth (8; 15 as 5-5-5 or
  // 16 as 5-6-5 16-bit pixels). palette: the surface's, for 8-bit JPEG textures. False when the archive
  // is neither kind or its index does not fit the file.
  bool Open(std::unique_ptr<TileSource> source, int32_t depth, const ColorPalette* palette);
  // Frees every cached texture and the index.
  void Close();
  bool IsOpen() const { return kind_ != Kind::kNone; }
  Kind GetKind() const { return kind_; }

  // The texture of a key, locked until released; null when it is missing or cannot be read.
  const PanoramaTexture* Load(uint32_t key);
  void Release(const PanoramaTexture* texture);

  // Cache budget in bytes of released textures; lowering it drops the least recently used ones.
  void SetBudget(size_t bytes);
  size_t CachedBytes() const { return cached_bytes_; }
  // Textures read from the file so far (a cache miss each).
  int32_t Reads() const { return reads_; }
  int32_t TextureCount() const { return static_cast<int32_t>(keys_.size()); }
  uint32_t KeyAt(int32_t i) const { return keys_[static_cast<size_t>(i)]; }
  // The TIFF archive's 16-bit colours (after Open at depth 15 or 16).
  const uint16_t* ColorTable() const { return colors16_; }

 private:
  struct Entry {
    PanoramaTexture texture;
    std::vector<uint8_t> storage;
    int32_t locks = 0;
    std::list<uint32_t>::iterator lru;
    bool in_lru = false;
  };
  bool OpenTiff();
  bool OpenPn();
  bool ReadTiff(size_t index, Entry& e);
  bool ReadPn(size_t index, Entry& e);
  void Trim();

  std::unique_ptr<TileSource> source_;
  Kind kind_ = Kind::kNone;
  int32_t depth_ = 8;
  bool rgb565_ = false;
  bool big_endian_ = false;
  const ColorPalette* palette_ = nullptr;
  std::vector<uint32_t> keys_;                      // sorted as in the file
  std::vector<uint64_t> offsets_;                   // TIFF: directory; PN: data
  std::vector<uint32_t> widths_, heights_, sizes_;  // PN only
  uint16_t colors16_[256] = {};
  std::unordered_map<uint32_t, Entry> cache_;
  std::unordered_set<uint32_t> unreadable_;  // keys whose texture failed: not read again
  std::list<uint32_t> lru_;  // released entries, oldest first
  size_t budget_ = kDefaultBudget;
  size_t cached_bytes_ = 0;
  int32_t reads_ = 0;
};

// TIFF LZW of one strip into out (at most out_size bytes); the count written, or -1 for a bad stream.
int64_t DecodeTiffLzw(const uint8_t* data, size_t size, uint8_t* out, size_t out_size);

}  // namespace media
