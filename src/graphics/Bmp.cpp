#include "graphics/Bmp.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kFileHeaderSize = 14;
constexpr int32_t kCoreHeaderSize = 12;
constexpr int32_t kInfoHeaderSize = static_cast<int32_t>(kDibInfoHeaderSize);

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

// The colour count of a bitmap without a colours-used value.
int32_t DefaultColors(uint32_t bitCount) {
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

bool ValidBitCount(uint32_t bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// Checks a 40-byte header (already widened) and works out what follows it. Image size 0 is taken as the
// uncompressed size; an uncompressed bitmap must hold at least its rows.
struct HeaderFacts {
  int32_t width, height;
  bool topDown;
  uint32_t bitCount, compression, imageSize;
  int32_t colorCount, stride;
};

bool CheckHeader(const uint8_t* h, HeaderFacts& f) {
  if (U32(h) != kDibInfoHeaderSize) return false;
  const int32_t width = S32(h + 4), height = S32(h + 8);
  f.bitCount = U16(h + 14);
  f.compression = U32(h + 16);
  f.imageSize = U32(h + 20);
  const uint32_t used = U32(h + 32);
  if (width <= 0 || width > kMaxDibSide || height == 0 || height < -kMaxDibSide || height > kMaxDibSide) return false;
  if (!ValidBitCount(f.bitCount) || f.compression > 3) return false;
  // Run-length compression only goes with its own bit count; bit fields only with 16 or 32 bits.
  if ((f.compression == 1 && f.bitCount != 8) || (f.compression == 2 && f.bitCount != 4) ||
      (f.compression == 3 && f.bitCount != 16 && f.bitCount != 32))
    return false;
  if (used > 256) return false;
  f.width = width;
  f.topDown = height < 0;
  f.height = f.topDown ? -height : height;
  f.colorCount = used != 0 ? static_cast<int32_t>(used) : DefaultColors(f.bitCount);
  f.stride = static_cast<int32_t>((f.bitCount * static_cast<uint32_t>(width) + 31) / 32 * 4);
  const uint32_t rows = static_cast<uint32_t>(f.stride) * static_cast<uint32_t>(f.height);
  if (f.compression == 0 || f.compression == 3) {
    if (f.imageSize == 0) f.imageSize = rows;
    if (f.imageSize < rows) return false;
  } else if (f.imageSize == 0) {
    return false;  // a compressed bitmap must say how long it is
  }
  return true;
}

}  // namespace

bool DescribeDib(const base::MemBlock& dib, DibView& out) {
  out = {};
  const size_t size = dib.Size();
  if (!dib || size < kDibInfoHeaderSize) return false;
  const uint8_t* h = dib.Data();
  HeaderFacts f;
  if (!CheckHeader(h, f)) return false;
  const size_t table = kDibInfoHeaderSize + 4 * static_cast<size_t>(f.colorCount);
  if (table > size || f.imageSize > size - table) return false;
  out.width = f.width;
  out.height = f.height;
  out.topDown = f.topDown;
  out.planes = U16(h + 12);
  out.bitCount = static_cast<uint16_t>(f.bitCount);
  out.compression = f.compression;
  out.imageSize = f.imageSize;
  out.colorCount = f.colorCount;
  out.stride = f.stride;
  out.colors = h + kDibInfoHeaderSize;
  out.bits = h + table;
  return true;
}

base::MemBlock ReadDibHeader(base::FileHandle file) {
  const int64_t start = base::FileTell(file);
  if (start < 0) return {};
  uint8_t fileHeader[kFileHeaderSize];
  bool hasFileHeader = false;
  uint32_t pixelOffset = 0;
  if (base::FileRead(file, kFileHeaderSize, fileHeader) == kFileHeaderSize && fileHeader[0] == 'B' &&
      fileHeader[1] == 'M') {
    hasFileHeader = true;
    pixelOffset = U32(fileHeader + 10);
  } else if (base::FileSeek(file, base::kSeekStart, start) != start) {
    return {};
  }

  const int64_t headerAt = base::FileTell(file);
  uint8_t header[kDibInfoHeaderSize] = {};
  const int32_t got = base::FileRead(file, kInfoHeaderSize, header);
  if (got < 4) return {};
  const uint32_t headerSize = U32(header);
  const bool core = headerSize == static_cast<uint32_t>(kCoreHeaderSize);
  if (core) {
    if (got < kCoreHeaderSize) return {};
    const uint32_t width = U16(header + 4), height = U16(header + 6), planes = U16(header + 8),
                   bitCount = U16(header + 10);
    std::memset(header, 0, sizeof header);
    Put32(header, static_cast<uint32_t>(kDibInfoHeaderSize));
    Put32(header + 4, width);
    Put32(header + 8, height);
    Put16(header + 12, planes);
    Put16(header + 14, bitCount);
    Put32(header + 32, static_cast<uint32_t>(DefaultColors(bitCount)));
    // Back to the end of the core header, where its colour table starts.
    if (base::FileSeek(file, base::kSeekStart, headerAt + kCoreHeaderSize) < 0) return {};
  } else if (headerSize != kDibInfoHeaderSize || got != kInfoHeaderSize) {
    return {};
  }

  HeaderFacts f;
  if (!CheckHeader(header, f)) return {};
  Put32(header + 20, f.imageSize);
  Put32(header + 32, static_cast<uint32_t>(f.colorCount));

  const size_t tableBytes = 4 * static_cast<size_t>(f.colorCount);
  base::MemBlock block = base::MemBlock::Alloc(kDibInfoHeaderSize + tableBytes);
  if (!block) return {};
  uint8_t* data = block.Data();
  std::memcpy(data, header, kDibInfoHeaderSize);
  uint8_t* table = data + kDibInfoHeaderSize;
  if (core) {
    // Three-byte entries widened to four with a zero fourth byte.
    std::vector<uint8_t> entries(3 * static_cast<size_t>(f.colorCount));
    const int32_t want = static_cast<int32_t>(entries.size());
    if (want > 0 && base::FileRead(file, want, entries.data()) != want) return {};
    for (int32_t i = 0; i < f.colorCount; ++i) {
      table[4 * i] = entries[3 * i];
      table[4 * i + 1] = entries[3 * i + 1];
      table[4 * i + 2] = entries[3 * i + 2];
      table[4 * i + 3] = 0;
    }
  } else if (tableBytes > 0 &&
             base::FileRead(file, static_cast<int32_t>(tableBytes), table) != static_cast<int32_t>(tableBytes)) {
    return {};
  }

  if (hasFileHeader) {
    // The pixels may not start inside what was just read.
    const int64_t readEnd = base::FileTell(file);
    if (readEnd < 0 || start + static_cast<int64_t>(pixelOffset) < readEnd) return {};
    if (base::FileSeek(file, base::kSeekStart, start + static_cast<int64_t>(pixelOffset)) < 0) return {};
  }
  return block;
}

base::MemBlock ReadDib(const std::filesystem::path& name) {
  if (name.empty()) return {};
  base::ScopedFile file(base::FileOpen(name, base::kFileRead));
  if (!file.IsOpen()) return {};
  base::MemBlock block = ReadDibHeader(file.Get());
  if (!block) return {};
  HeaderFacts f;
  if (!CheckHeader(block.Data(), f)) return {};
  // The pixels must all be in the file before anything is allocated for them.
  const int64_t at = base::FileTell(file.Get()), size = base::FileSize(file.Get());
  if (at < 0 || size < at || static_cast<uint64_t>(size - at) < f.imageSize || f.imageSize > INT32_MAX) return {};
  const size_t head = block.Size();
  if (!block.Resize(head + f.imageSize)) return {};
  const int32_t want = static_cast<int32_t>(f.imageSize);
  if (want > 0 && base::FileRead(file.Get(), want, block.Data() + head) != want) return {};
  return block;
}
