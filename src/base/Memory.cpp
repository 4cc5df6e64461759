#include "base/Memory.h"

#include <cstdlib>
#include <cstring>

namespace base {

// The data area is preceded by a prefix that points back at its block, so that a locked address
// leads back to its handle (MemFreeLocked).
struct MemBlockInfo {
  uint8_t* storage = nullptr;  // prefix + data
  size_t size = 0;
  int32_t locks = 0;
  bool discardable = false;
};

namespace {

constexpr size_t kPrefix = 16;
static_assert(sizeof(MemBlockInfo*) <= kPrefix);

uint8_t* DataOf(MemBlockInfo* b) { return b->storage + kPrefix; }

MemBlockInfo* BlockOfAddress(void* address) {
  MemBlockInfo* b = nullptr;
  std::memcpy(&b, static_cast<uint8_t*>(address) - kPrefix, sizeof b);
  return b;
}

}  // namespace

MemHandle MemAlloc(size_t bytes) {
  if (bytes > kMemLimit) return nullptr;
  auto* b = static_cast<MemBlockInfo*>(std::calloc(1, sizeof(MemBlockInfo)));
  if (b == nullptr) return nullptr;
  b->storage = static_cast<uint8_t*>(std::calloc(1, kPrefix + bytes));
  if (b->storage == nullptr) {
    std::free(b);
    return nullptr;
  }
  std::memcpy(b->storage, &b, sizeof b);
  b->size = bytes;
  return b;
}

MemHandle MemRealloc(MemHandle handle, size_t bytes) {
  if (handle == nullptr || bytes > kMemLimit || handle->locks > 0) return nullptr;
  auto* s = static_cast<uint8_t*>(std::realloc(handle->storage, kPrefix + bytes));
  if (s == nullptr) return nullptr;
  if (bytes > handle->size) std::memset(s + kPrefix + handle->size, 0, bytes - handle->size);
  handle->storage = s;
  handle->size = bytes;
  return handle;
}

void MemFree(MemHandle handle) {
  if (handle == nullptr) return;
  std::free(handle->storage);
  std::free(handle);
}

void* MemLock(MemHandle handle) {
  if (handle == nullptr) return nullptr;
  ++handle->locks;
  return DataOf(handle);
}

void MemUnlock(MemHandle handle) {
  if (handle != nullptr && handle->locks > 0) --handle->locks;
}

void MemMakeDiscardable(MemHandle handle) {
  if (handle != nullptr) handle->discardable = true;
}

size_t MemSize(MemHandle handle) { return handle == nullptr ? 0 : handle->size; }

void* MemAllocLocked(size_t bytes) {
  MemHandle h = MemAlloc(bytes);
  return h == nullptr ? nullptr : MemLock(h);
}

void MemFreeLocked(void* address) {
  if (address == nullptr) return;
  MemHandle h = BlockOfAddress(address);
  MemUnlock(h);
  MemFree(h);
}

void MemFill(void* address, uint8_t value, size_t count) {
  if (address != nullptr && count > 0) std::memset(address, value, count);
}

bool MemEqual(const void* a, const void* b, size_t count) {
  if (count == 0) return true;
  if (a == nullptr || b == nullptr) return false;
  return std::memcmp(a, b, count) == 0;
}

uint8_t* MemBlock::Data() const { return handle_ == nullptr ? nullptr : DataOf(handle_); }

}  // namespace base
