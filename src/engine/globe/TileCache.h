// Decoded map tiles kept between frames: a fixed budget of buffers, four lock slots for the tiles in use,
// and a list of unlocked resident tiles from which the one released longest ago is evicted first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace globe {

class TileCache {
 public:
  static constexpr int32_t kMaxBuffers = 150;
  static constexpr int32_t kLockSlots = 4;
  static constexpr int32_t kTouchedBytes = 48;  // 384 bits: 6 faces x 64 tiles
  // Fills a 65,536-byte buffer with the tile of a key (high byte tile within the face, low byte face).
  using Decoder = std::function<void(int32_t key, uint8_t* out)>;

  TileCache() { Destroy(); }
  ~TileCache() { Destroy(); }
  TileCache(const TileCache&) = delete;
  TileCache& operator=(const TileCache&) = delete;

  void SetDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
  void SetTilesPerFace(int32_t tilesPerFace) { tilesPerFace_ = tilesPerFace; }

  // Obtains up to 150 buffers of 65,536 bytes, gives the spare ones back; false when fewer than the minimum were had.
  bool Prepare();
  bool Ready() const { return ready_; }
  // The tile's bytes, locked until released; releaseKey (-1 = none) is released first.
  const uint8_t* Acquire(int32_t key, int32_t releaseKey);
  void Release(int32_t key);
  void ReleaseAll();
  void ClearTouched();
  void Destroy();

  // Bit n² * face + tile, bit k in byte k / 8 at position k % 8.
  const uint8_t* Touched() const { return touched_; }
  bool IsTouched(int32_t tile) const { return tile >= 0 && tile < 384 && (touched_[tile >> 3] >> (tile & 7)) & 1; }

  int32_t Allocated() const { return allocated_; }
  int32_t Used() const { return used_; }
  bool IsResident(int32_t key) const;
  int32_t LockedCount() const;
  // Decodings done since preparation (tests and benchmarks).
  int32_t DecodeCount() const { return decodes_; }

  int32_t spareTiles = 6;
  int32_t minimumTiles = 16;
  // Test hook: allocation fails once this many buffers are held; -1 = no limit.
  int32_t allocationLimit = -1;

 private:
  void Unlink(int32_t buffer);
  void InsertReleased(int32_t buffer);

  struct FreeBuffer {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t, FreeBuffer> buffers_[kMaxBuffers];
  int16_t residentOf_[384];  // buffer of each tile, -1 = not resident
  int32_t allocated_ = 0;
  int32_t used_ = 0;
  int32_t tail_ = -1;
  int32_t next_[kMaxBuffers] = {};
  int32_t prev_[kMaxBuffers] = {};  // the same cycle backwards, so unlinking takes no walk
  int16_t keys_[kMaxBuffers] = {};
  uint8_t touched_[kTouchedBytes] = {};
  int16_t lockKeys_[kLockSlots] = {-1, -1, -1, -1};
  int32_t lockBuffers_[kLockSlots] = {};
  int8_t lockCounts_[kLockSlots] = {};
  int32_t tilesPerFace_ = 1;
  bool ready_ = false;
  int32_t decodes_ = 0;
  Decoder decoder_;
};

}  // namespace globe
