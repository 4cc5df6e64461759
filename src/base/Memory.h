// Movable memory blocks, zero-filled when allocated, referred to by handle.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

struct MemBlockInfo;              // opaque
using MemHandle = MemBlockInfo*;  // null = none

// Requests above this size fail, so a size taken from a damaged file cannot exhaust the host.
inline constexpr size_t kMemLimit = size_t{1} << 30;

MemHandle MemAlloc(size_t bytes);
// Keeps the handle; the new tail is zero-filled. Fails (null, block untouched) while the block is locked.
MemHandle MemRealloc(MemHandle handle, size_t bytes);
void MemFree(MemHandle handle);   // ignores null
void* MemLock(MemHandle handle);  // null for a null handle
void MemUnlock(MemHandle handle);
// Accepted; this host never drops a block's contents, so a later MemLock still succeeds.
void MemMakeDiscardable(MemHandle handle);
size_t MemSize(MemHandle handle);  // 0 for null

void* MemAllocLocked(size_t bytes);
void MemFreeLocked(void* address);  // ignores null

void MemFill(void* address, uint8_t value, size_t count);
bool MemEqual(const void* a, const void* b, size_t count);

// An owned block that knows its size; the form in which blocks travel between owners.
class MemBlock {
 public:
  MemBlock() = default;
  explicit MemBlock(MemHandle handle) : handle_(handle) {}
  ~MemBlock() { MemFree(handle_); }
  MemBlock(MemBlock&& o) noexcept : handle_(o.Release()) {}
  MemBlock& operator=(MemBlock&& o) noexcept {
    if (this != &o) Reset(o.Release());
    return *this;
  }
  MemBlock(const MemBlock&) = delete;
  MemBlock& operator=(const MemBlock&) = delete;

  static MemBlock Alloc(size_t bytes) { return MemBlock(MemAlloc(bytes)); }
  bool Resize(size_t bytes) { return handle_ != nullptr && MemRealloc(handle_, bytes) != nullptr; }

  explicit operator bool() const { return handle_ != nullptr; }
  MemHandle Get() const { return handle_; }
  size_t Size() const { return MemSize(handle_); }
  // Direct access to the contents; blocks never move while nobody resizes them.
  uint8_t* Data() const;
  void* Lock() const { return MemLock(handle_); }
  void Unlock() const { MemUnlock(handle_); }

  MemHandle Release() {
    MemHandle h = handle_;
    handle_ = nullptr;
    return h;
  }
  void Reset(MemHandle handle = nullptr) {
    MemFree(handle_);
    handle_ = handle;
  }

 private:
  MemHandle handle_ = nullptr;
};

}  // namespace base
