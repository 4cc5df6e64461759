#include "engine/globe/TileCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/globe/CubeMapFile.h"

namespace globe {

namespace {

// Handed out when every buffer is locked (a budget below five tiles): black, never written.
const uint8_t* BlackTile() {
  static const auto* tile = [] {
    auto* t = new uint8_t[kTileBytes];
    std::memset(t, kBrokenTexel, kTileBytes);
    return t;
  }();
  return tile;
}

}  // namespace

void TileCache::FreeBuffer::operator()(uint8_t* p) const { std::free(p); }

void TileCache::Destroy() {
  for (auto& b : buffers_) b.reset();
  allocated_ = 0;
  used_ = 0;
  tail_ = -1;
  for (int32_t s = 0; s < kLockSlots; ++s) {
    lockKeys_[s] = -1;
    lockCounts_[s] = 0;
  }
  std::fill(std::begin(residentOf_), std::end(residentOf_), int16_t{-1});
  ready_ = false;
}

bool TileCache::Prepare() {
  Destroy();
  int32_t got = 0;
  while (got < kMaxBuffers && (allocationLimit < 0 || got < allocationLimit)) {
    // Not cleared: a buffer is always decoded into before it is read, and clearing 9.6 MB would cost
    // more than the first frame's decoding.
    auto* p = static_cast<uint8_t*>(std::malloc(kTileBytes));
    if (!p) break;
    buffers_[got++].reset(p);
  }
  if (got < std::max(minimumTiles, 1)) {
    Destroy();
    return false;
  }
  // The spare buffers go back to the system, but never below the minimum.
  const int32_t keep = std::max({got - spareTiles, minimumTiles, 1});
  for (int32_t b = keep; b < got; ++b) buffers_[b].reset();
  allocated_ = keep;
  decodes_ = 0;
  ready_ = true;
  return true;
}

bool TileCache::IsResident(int32_t key) const {
  const int32_t face = key & 255;
  const int32_t tile = tilesPerFace_ * face + ((key >> 8) & 255);
  return face < 6 && tile < 384 && residentOf_[tile] >= 0;
}

int32_t TileCache::LockedCount() const {
  int32_t count = 0;
  for (int32_t s = 0; s < kLockSlots; ++s) count += lockKeys_[s] != -1;
  return count;
}

void TileCache::ClearTouched() { std::memset(touched_, 0, sizeof touched_); }

void TileCache::Unlink(int32_t buffer) {
  if (next_[buffer] == buffer) {
    tail_ = -1;
    return;
  }
  const int32_t p = prev_[buffer], n = next_[buffer];
  next_[p] = n;
  prev_[n] = p;
  if (tail_ == buffer) tail_ = p;
}

void TileCache::InsertReleased(int32_t buffer) {
  if (tail_ < 0) {
    next_[buffer] = prev_[buffer] = buffer;
    tail_ = buffer;
    return;
  }
  const int32_t newest = next_[tail_];
  next_[buffer] = newest;
  prev_[newest] = buffer;
  next_[tail_] = buffer;
  prev_[buffer] = tail_;
}

const uint8_t* TileCache::Acquire(int32_t key, int32_t releaseKey) {
  const int32_t face = key & 255;
  const int32_t tile = tilesPerFace_ * face + ((key >> 8) & 255);
  const bool valid = key >= 0 && face < 6 && tile < 384;
  if (valid) touched_[tile >> 3] = static_cast<uint8_t>(touched_[tile >> 3] | (1 << (tile & 7)));
  if (releaseKey != -1) Release(releaseKey);
  if (!ready_ || !valid) return BlackTile();
  int32_t freeSlot = -1;
  for (int32_t s = 0; s < kLockSlots; ++s) {
    if (lockKeys_[s] == key) {
      ++lockCounts_[s];
      return buffers_[lockBuffers_[s]].get();
    }
    if (freeSlot < 0 && lockKeys_[s] == -1) freeSlot = s;
  }
  int32_t buffer = residentOf_[tile];
  if (buffer >= 0) {
    if (freeSlot < 0) return buffers_[buffer].get();  // more holders than slots: lent unlocked
    Unlink(buffer);
  } else {
    if (used_ < allocated_) {
      buffer = used_++;
    } else if (tail_ >= 0) {
      buffer = tail_;
      Unlink(buffer);
      const int32_t old = keys_[buffer];
      residentOf_[tilesPerFace_ * (old & 255) + ((old >> 8) & 255)] = -1;
    } else {
      return BlackTile();
    }
    keys_[buffer] = static_cast<int16_t>(key);
    residentOf_[tile] = static_cast<int16_t>(buffer);
    ++decodes_;
    if (decoder_) {
      decoder_(key, buffers_[buffer].get());
    } else {
      std::memset(buffers_[buffer].get(), kBrokenTexel, kTileBytes);
    }
    if (freeSlot < 0) {
      InsertReleased(buffer);
      return buffers_[buffer].get();
    }
  }
  lockKeys_[freeSlot] = static_cast<int16_t>(key);
  lockBuffers_[freeSlot] = buffer;
  lockCounts_[freeSlot] = 1;
  return buffers_[buffer].get();
}

void TileCache::Release(int32_t key) {
  for (int32_t s = 0; s < kLockSlots; ++s) {
    if (lockKeys_[s] != key || key == -1) continue;
    if (--lockCounts_[s] <= 0) {
      lockKeys_[s] = -1;
      lockCounts_[s] = 0;
      InsertReleased(lockBuffers_[s]);
    }
    return;
  }
}

void TileCache::ReleaseAll() {
  for (int32_t s = 0; s < kLockSlots; ++s) {
    while (lockKeys_[s] != -1) Release(lockKeys_[s]);
  }
}

}  // namespace globe
