// Script files (tab-separated records of the media tree) and plain text files, both read from
// Mac Roman into Windows-1252.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Memory.h"
#include "content/NamedResource.h"

namespace content {

class ScriptFile : public NamedResource {
 public:
  static constexpr size_t kMaxBytes = 65533;  // a longer file is cut here
  static constexpr size_t kFieldSize = 256;   // the buffer size the owners use

  ScriptFile() : NamedResource(-1) {}
  ~ScriptFile() override { Unload(); }

  // Reads the named file; true on success or for an empty name, false after an error box
  // (1015, 1006, 1010, 1011 or 1009, naming the media path).
  bool Load() override;
  // The same, for a file the media tree need not have: a name that resolves to nothing gives false
  // without a box (the path is resolved once, by the read itself).
  bool LoadIfPresent();
  void Unload() override;
  // The same as Load for bytes already in memory (tools, tests); errors name the media path.
  bool LoadBytes(std::span<const uint8_t> bytes);

  int32_t RecordCount() const { return count_; }
  // Field of a record as a zero-terminated text of at most length - 1 characters; empty when nothing
  // is loaded, the record does not exist or the line has fewer tabs.
  void GetField(int32_t record, int32_t field, char* buffer, size_t length) const;
  std::string GetField(int32_t record, int32_t field) const;  // at most 255 characters
  int32_t GetInt(int32_t record, int32_t field) const;
  double GetReal(int32_t record, int32_t field) const;

 private:
  bool Fail(int32_t error);
  bool LoadNamed(bool box_missing);
  bool FindRecords(size_t size);

  base::MemBlock text_;     // the bytes read, then a carriage return and a zero
  base::MemBlock records_;  // uint32_t offset of each record's first character
  int32_t count_ = 0;
};

class TextFile : public NamedResource {
 public:
  TextFile() : NamedResource(-1) {}
  ~TextFile() override { Unload(); }

  // Reads and converts the whole file. An unresolvable name fails without a box; other failures show
  // 1006, 1010 or 1011.
  bool Load() override;
  void Unload() override;

  base::MemHandle TextBlock() const { return text_.Get(); }
  int32_t Size() const { return size_; }
  std::string_view Text() const;

 private:
  bool Fail(int32_t error);

  base::MemBlock text_;  // exactly the file's size, not zero-terminated
  int32_t size_ = 0;
};

}  // namespace content
