// Byte buffers with big- and little-endian appenders, for the file writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mkmedia {

class Bytes {
 public:
  std::vector<uint8_t>& Data() { return data_; }
  const std::vector<uint8_t>& Data() const { return data_; }
  size_t Size() const { return data_.size(); }

  void U8(uint32_t v) { data_.push_back(static_cast<uint8_t>(v)); }
  void Be16(uint32_t v) { U8(v >> 8), U8(v); }
  void Be32(uint32_t v) { Be16(v >> 16), Be16(v); }
  void Le16(uint32_t v) { U8(v), U8(v >> 8); }
  void Le32(uint32_t v) { Le16(v), Le16(v >> 16); }
  void Text(std::string_view s) { data_.insert(data_.end(), s.begin(), s.end()); }
  void Append(std::span<const uint8_t> b) { data_.insert(data_.end(), b.begin(), b.end()); }
  void Zeros(size_t n) { data_.insert(data_.end(), n, 0); }
  // Overwrites earlier bytes (sizes known only at the end).
  void PutBe16(size_t at, uint32_t v) { data_[at] = uint8_t(v >> 8), data_[at + 1] = uint8_t(v); }
  void PutBe32(size_t at, uint32_t v) { PutBe16(at, v >> 16), PutBe16(at + 2, v); }
  void PutLe32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data_[at + i] = uint8_t(v >> (8 * i));
  }

 private:
  std::vector<uint8_t> data_;
};

}  // namespace mkmedia
