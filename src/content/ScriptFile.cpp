#include "content/ScriptFile.h"

#include <algorithm>
#include <cstring>

#include "base/Files.h"
#include "content/Charset.h"
#include "content/MediaHooks.h"
#include "content/Text.h"

namespace content {

namespace {

constexpr size_t kTableStep = 10;

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }

// Opens and sizes a named media file for reading; reports the error id through error.
base::ScopedFile OpenMedia(const std::string& name, bool box_unresolved, int32_t& error, int64_t& size) {
  error = 0;
  std::filesystem::path file;
  if (!ResolveMedia(name, file)) {
    error = box_unresolved ? kErrCannotFindFile : -1;
    return {};
  }
  base::ScopedFile f(base::FileOpen(file, base::kFileRead | base::kFileDenyWrite));
  if (!f.IsOpen()) {
    error = kErrCannotOpenFile;
    return {};
  }
  size = base::FileSize(f.Get());
  if (size < 0) {
    error = kErrReadingFile;
    return {};
  }
  return f;
}

}  // namespace

bool ScriptFile::Fail(int32_t error) {
  Unload();
  if (error > 0) ReportError(error, Name());
  return false;
}

void ScriptFile::Unload() {
  records_.Reset();
  text_.Reset();
  count_ = 0;
}

bool ScriptFile::Load() { return LoadNamed(true); }

bool ScriptFile::LoadIfPresent() { return LoadNamed(false); }

bool ScriptFile::LoadNamed(bool box_missing) {
  Unload();
  if (!HasName()) return true;
  int32_t error = 0;
  int64_t size = 0;
  base::ScopedFile f = OpenMedia(Name(), box_missing, error, size);
  if (!f.IsOpen()) return Fail(error);
  const size_t n = static_cast<size_t>(std::min<int64_t>(size, kMaxBytes));
  text_ = base::MemBlock::Alloc(n + 2);
  if (!text_) return Fail(kErrNoMemoryFile);
  if (base::FileRead(f.Get(), static_cast<int32_t>(n), text_.Data()) != static_cast<int32_t>(n))
    return Fail(kErrReadingFile);
  f.Reset();
  return FindRecords(n);
}

bool ScriptFile::LoadBytes(std::span<const uint8_t> bytes) {
  Unload();
  const size_t n = std::min(bytes.size(), kMaxBytes);
  text_ = base::MemBlock::Alloc(n + 2);
  if (!text_) return Fail(kErrNoMemoryFile);
  if (n > 0) std::memcpy(text_.Data(), bytes.data(), n);
  return FindRecords(n);
}

bool ScriptFile::FindRecords(size_t size) {
  uint8_t* text = text_.Data();
  text[size] = '\r';
  text[size + 1] = 0;
  records_ = base::MemBlock::Alloc(kTableStep * sizeof(uint32_t));
  if (!records_) return Fail(kErrNoMemoryFile);
  size_t capacity = kTableStep;
  size_t count = 0;
  int state = 0;  // 0 line start, 1 in a record, 2 in a comment
  for (size_t i = 0; i <= size; ++i) {
    const uint8_t c = text[i];
    int next;
    if (IsLineEnd(c)) next = 0;
    else if (c == ' ') next = state;
    else if (c == '#') next = 2;
    else next = state == 2 ? 2 : 1;
    if (next == 1 && state != 1) {
      if (count == capacity) {
        capacity += kTableStep;
        if (!records_.Resize(capacity * sizeof(uint32_t))) return Fail(kErrNoMemoryFile);
      }
      const auto offset = static_cast<uint32_t>(i);
      std::memcpy(records_.Data() + count * sizeof(uint32_t), &offset, sizeof offset);
      ++count;
    }
    state = next;
  }
  if (count == 0) return Fail(kErrBadContents);
  count_ = static_cast<int32_t>(count);
  return true;
}

void ScriptFile::GetField(int32_t record, int32_t field, char* buffer, size_t length) const {
  if (buffer == nullptr || length == 0) return;
  buffer[0] = '\0';
  if (!text_ || record < 0 || record >= count_ || field < 0) return;
  uint32_t offset = 0;
  std::memcpy(&offset, records_.Data() + static_cast<size_t>(record) * sizeof(uint32_t), sizeof offset);
  // Every scan below stops at the carriage return stored after the last byte.
  const uint8_t* p = text_.Data() + offset;
  for (int32_t tabs = 0; tabs < field; ++p) {
    if (IsLineEnd(*p)) return;
    if (*p == '\t') ++tabs;
  }
  while (*p == ' ') ++p;
  size_t n = 0;
  while (n + 1 < length && *p != '\t' && !IsLineEnd(*p)) buffer[n++] = static_cast<char>(*p++);
  while (n > 0 && buffer[n - 1] == ' ') --n;
  buffer[n] = '\0';
  MacToAnsi(buffer, n);
}

std::string ScriptFile::GetField(int32_t record, int32_t field) const {
  char buffer[kFieldSize];
  GetField(record, field, buffer, sizeof buffer);
  return std::string(buffer);
}

int32_t ScriptFile::GetInt(int32_t record, int32_t field) const { return ParseInt(GetField(record, field)); }

double ScriptFile::GetReal(int32_t record, int32_t field) const { return ParseReal(GetField(record, field)); }

bool TextFile::Fail(int32_t error) {
  Unload();
  if (error > 0) ReportError(error, Name());
  return false;
}

void TextFile::Unload() {
  text_.Reset();
  size_ = 0;
}

bool TextFile::Load() {
  Unload();
  if (!HasName()) return true;
  int32_t error = 0;
  int64_t size = 0;
  base::ScopedFile f = OpenMedia(Name(), false, error, size);
  if (!f.IsOpen()) return Fail(error);
  if (size > static_cast<int64_t>(std::min<size_t>(base::kMemLimit, INT32_MAX))) return Fail(kErrNoMemoryFile);
  text_ = base::MemBlock::Alloc(static_cast<size_t>(size));
  if (!text_) return Fail(kErrNoMemoryFile);
  const auto n = static_cast<int32_t>(size);
  if (base::FileRead(f.Get(), n, text_.Data()) != n) return Fail(kErrReadingFile);
  f.Reset();
  MacToAnsi(reinterpret_cast<char*>(text_.Data()), static_cast<size_t>(n));
  size_ = n;
  return true;
}

std::string_view TextFile::Text() const {
  if (!text_) return {};
  return std::string_view(reinterpret_cast<const char*>(text_.Data()), static_cast<size_t>(size_));
}

}  // namespace content
