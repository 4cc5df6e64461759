// A fixed table of slots that hold pointers to objects owned elsewhere (the running media items, the
// playing views, the active movie controllers): an object is in it at most once, a freed slot is taken
// again, and a full table refuses.
#pragma once

#include <array>
#include <cstddef>

namespace base {

template <typename T, size_t N>
class SlotTable {
 public:
  // True when the object is in the table, whether it was there already or took a free slot.
  bool Add(T* object) {
    if (Contains(object)) return true;
    for (auto& slot : slots_)
      if (!slot) {
        slot = object;
        return true;
      }
    return false;
  }
  void Remove(const T* object) {
    for (auto& slot : slots_)
      if (slot == object) slot = nullptr;
  }
  bool Contains(const T* object) const {
    for (auto* slot : slots_)
      if (slot == object) return true;
    return false;
  }
  void Clear() { slots_.fill(nullptr); }
  // Calls f on each object in slot order until one returns true; whether one did. A slot emptied
  // during the walk is skipped.
  template <typename F>
  bool AnyOf(F f) const {
    for (size_t i = 0; i < N; ++i)
      if (T* object = slots_[i]; object && f(object)) return true;
    return false;
  }

 private:
  std::array<T*, N> slots_{};
};

}  // namespace base
