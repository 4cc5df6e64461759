#include "media/PanoramaArchive.h"

#include <algorithm>
#include <cstring>

#include "graphics/Jpeg.h"
#include "graphics/Palette.h"
#include "media/PanoramaFormat.h"

namespace media {

namespace {

using namespace pano;

constexpr uint32_t kTagWidth = 256, kTagLength = 257, kTagBits = 258, kTagCompression = 259, kTagStrips = 273,
                   kTagRowsPerStrip = 278, kTagStripBytes = 279, kTagColorMap = 320;
constexpr size_t kMaxDirectoryEntries = 4096;

int32_t StrideFor(int32_t width, int32_t depth) { return ((width * depth + 31) / 32) * 4; }

// The 5-bit value of a 16-bit component: (c / 1024 + (c < 0xFC00)) / 2; six bits alike with 512, 0xFE00.
uint16_t Five(uint16_t c) { return static_cast<uint16_t>((c / 1024 + (c < 0xFC00 ? 1 : 0)) / 2); }
uint16_t Six(uint16_t c) { return static_cast<uint16_t>((c / 512 + (c < 0xFE00 ? 1 : 0)) / 2); }

}  // namespace

uint16_t Pack555(uint16_t r, uint16_t g, uint16_t b) {
  return static_cast<uint16_t>(Five(r) << 10 | Five(g) << 5 | Five(b));
}
uint16_t Pack565(uint16_t r, uint16_t g, uint16_t b) {
  return static_cast<uint16_t>(Five(r) << 11 | Six(g) << 5 | Five(b));
}

bool MemoryTileSource::Read(uint64_t offset, size_t size, void* out) {
  if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
  if (size) std::memcpy(out, bytes_.data() + offset, size);
  return true;
}

FileTileSource::FileTileSource(base::FileHandle file) : file_(file) {
  const int64_t s = base::FileSize(file_);
  size_ = s > 0 ? static_cast<uint64_t>(s) : 0;
}

FileTileSource::~FileTileSource() { base::FileClose(file_); }

bool FileTileSource::Read(uint64_t offset, size_t size, void* out) {
  if (offset > size_ || size > size_ - offset || size > 0x7FFFFFFF) return false;
  if (base::FileSeek(file_, base::kSeekStart, static_cast<int64_t>(offset)) < 0) return false;
  return base::FileRead(file_, static_cast<int32_t>(size), out) == static_cast<int32_t>(size);
}

int64_t DecodeTiffLzw(const uint8_t* data, size_t size, uint8_t* out, size_t out_size) {
  // Strings as (prefix, last byte, length); each written back to front straight into out.
  static thread_local uint16_t prefix[4096];
  static thread_local uint8_t suffix[4096];
  static thread_local uint8_t first_byte[4096];
  static thread_local uint16_t length[4096];
  size_t pos = 0;
  uint32_t acc = 0;
  int bits = 0;
  size_t in = 0;
  int width = 9;
  int next = 258;
  int old = -1;
  for (;;) {
    while (bits < width) {
      if (in >= size) return static_cast<int64_t>(pos);  // no end code: what was there
      acc = (acc << 8) | data[in++];
      bits += 8;
    }
    const int code = static_cast<int>((acc >> (bits - width)) & ((1u << width) - 1));
    bits -= width;
    if (code == 257) return static_cast<int64_t>(pos);
    if (code == 256) {
      width = 9;
      next = 258;
      old = -1;
      continue;
    }
    if (old < 0) {
      if (code > 255) return -1;
      if (pos >= out_size) return static_cast<int64_t>(pos);
      out[pos++] = static_cast<uint8_t>(code);
      old = code;
      continue;
    }
    int cur = code;
    uint8_t head;
    int len;
    if (code < next) {
      head = code < 256 ? static_cast<uint8_t>(code) : first_byte[code];
      len = code < 256 ? 1 : length[code];
    } else if (code == next) {
      head = old < 256 ? static_cast<uint8_t>(old) : first_byte[old];
      len = (old < 256 ? 1 : length[old]) + 1;
    } else {
      return -1;
    }
    // The new entry: old's string plus the first byte of this one.
    if (next < 4096) {
      prefix[next] = static_cast<uint16_t>(old);
      suffix[next] = head;
      first_byte[next] = old < 256 ? static_cast<uint8_t>(old) : first_byte[old];
      length[next] = static_cast<uint16_t>((old < 256 ? 1 : length[old]) + 1);
      ++next;
      if (next == 511) width = 10;
      else if (next == 1023) width = 11;
      else if (next == 2047) width = 12;
    }
    // Output is bounded by the texture: a string running past the end is cut there.
    const size_t room = out_size - pos;
    const size_t n = static_cast<size_t>(len);
    size_t w = n;
    while (cur >= 256) {
      --w;
      if (w < room) out[pos + w] = suffix[cur];
      cur = prefix[cur];
    }
    if (w >= 1 && w - 1 < room) out[pos + w - 1] = static_cast<uint8_t>(cur);
    pos += std::min(n, room);
    if (pos >= out_size) return static_cast<int64_t>(pos);
    old = code;
  }
}

PanoramaArchive::PanoramaArchive() = default;
PanoramaArchive::~PanoramaArchive() { Close(); }

bool PanoramaArchive::Open(std::unique_ptr<TileSource> source, int32_t depth, const ColorPalette* palette) {
  Close();
  if (!source) return false;
  source_ = std::move(source);
  depth_ = depth == 8 ? 8 : 16;
  rgb565_ = depth == 16;
  palette_ = palette;
  uint8_t magic[2];
  bool ok = false;
  if (source_->Read(0, 2, magic)) {
    if ((magic[0] == 'I' && magic[1] == 'I') || (magic[0] == 'M' && magic[1] == 'M')) {
      big_endian_ = magic[0] == 'M';
      ok = OpenTiff();
      if (ok) kind_ = Kind::kTiff;
    } else if (magic[0] == 'P' && magic[1] == 'N') {
      ok = OpenPn();
      if (ok) kind_ = Kind::kPn;
    }
  }
  if (!ok) {
    Close();
    return false;
  }
  return true;
}

void PanoramaArchive::Close() {
  if (kind_ == Kind::kPn) ReleaseJpeg();
  kind_ = Kind::kNone;
  cache_.clear();
  unreadable_.clear();
  lru_.clear();
  cached_bytes_ = 0;
  keys_.clear();
  offsets_.clear();
  widths_.clear();
  heights_.clear();
  sizes_.clear();
  source_.reset();
}

namespace {

// One TIFF directory's entries, values read through the source.
class TiffDirectory {
 public:
  TiffDirectory(TileSource& s, bool be) : s_(s), be_(be) {}

  bool Read(uint64_t offset) {
    uint8_t n2[2];
    if (!s_.Read(offset, 2, n2)) return false;
    const size_t n = U16(n2);
    if (n == 0 || n > kMaxDirectoryEntries) return false;
    raw_.resize(n * 12);
    return s_.Read(offset + 2, raw_.size(), raw_.data());
  }

  // Array values of a SHORT or LONG tag; false when it is absent, of another type, or outside the file.
  bool Values(uint32_t tag, std::vector<uint32_t>& out, size_t max_count) {
    for (size_t i = 0; i < raw_.size(); i += 12) {
      const uint8_t* e = raw_.data() + i;
      if (U16(e) != tag) continue;
      const uint32_t type = U16(e + 2), count = U32(e + 4);
      if ((type != 3 && type != 4) || count == 0 || count > max_count) return false;
      const size_t unit = type == 3 ? 2 : 4;
      std::vector<uint8_t> bytes(count * unit);
      if (bytes.size() <= 4) std::memcpy(bytes.data(), e + 8, bytes.size());
      else if (!s_.Read(U32(e + 8), bytes.size(), bytes.data())) return false;
      out.resize(count);
      for (uint32_t k = 0; k < count; ++k) out[k] = unit == 2 ? U16(&bytes[k * 2]) : U32(&bytes[k * 4]);
      return true;
    }
    return false;
  }
  bool Value(uint32_t tag, uint32_t& out) {
    std::vector<uint32_t> v;
    if (!Values(tag, v, 1)) return false;
    out = v[0];
    return true;
  }
  // The tag's count and its value field as a LONG (the index tag's offset).
  bool CountAndLong(uint32_t tag, uint32_t& count, uint32_t& value) const {
    for (size_t i = 0; i < raw_.size(); i += 12) {
      const uint8_t* e = raw_.data() + i;
      if (U16(e) != tag || U16(e + 2) != 4) continue;
      count = U32(e + 4);
      value = U32(e + 8);
      return true;
    }
    return false;
  }
  bool Has(uint32_t tag) const {
    for (size_t i = 0; i < raw_.size(); i += 12)
      if (U16(raw_.data() + i) == tag) return true;
    return false;
  }
  uint32_t U16(const uint8_t* p) const { return be_ ? (p[0] << 8 | p[1]) : (p[0] | p[1] << 8); }
  uint32_t U32(const uint8_t* p) const {
    return be_ ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
               : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
  }

 private:
  TileSource& s_;
  bool be_;
  std::vector<uint8_t> raw_;
};

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool PanoramaArchive::OpenTiff() {
  TiffDirectory head(*source_, big_endian_);
  uint8_t h[8];
  if (!source_->Read(0, 8, h) || head.U16(h + 2) != 42) return false;
  TiffDirectory first(*source_, big_endian_);
  if (!first.Read(head.U32(h + 4))) return false;
  uint32_t count = 0, at = 0;
  if (!first.CountAndLong(kTiffIndexTag, count, at)) return false;
  const uint64_t entries = count / 3;
  if (entries * 12 > source_->Size() || at > source_->Size() - entries * 12) return false;
  std::vector<uint8_t> index(entries * 12);
  if (!source_->Read(at, index.size(), index.data())) return false;
  keys_.resize(entries);
  offsets_.resize(entries);
  for (size_t i = 0; i < entries; ++i) {
    keys_[i] = first.U32(&index[i * 12]);
    offsets_[i] = first.U32(&index[i * 12 + 4]);
  }
  std::vector<uint32_t> map;
  if (!first.Values(kTagColorMap, map, 768) || map.size() != 768) return false;
  for (int i = 0; i < 256; ++i) {
    const auto r = static_cast<uint16_t>(map[i]), g = static_cast<uint16_t>(map[256 + i]),
               b = static_cast<uint16_t>(map[512 + i]);
    colors16_[i] = rgb565_ ? Pack565(r, g, b) : Pack555(r, g, b);
  }
  return true;
}

bool PanoramaArchive::OpenPn() {
  uint8_t h[4];
  if (!source_->Read(0, 4, h)) return false;
  const size_t n = static_cast<size_t>(h[2] | h[3] << 8);
  if (static_cast<uint64_t>(kPnHeaderBytes) + n * kPnEntryBytes > source_->Size()) return false;
  std::vector<uint8_t> table(n * kPnEntryBytes);
  if (!source_->Read(kPnHeaderBytes, table.size(), table.data())) return false;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* e = table.data() + i * kPnEntryBytes;
    keys_.push_back(Le32(e));
    offsets_.push_back(Le32(e + 4));
    widths_.push_back(Le32(e + 8));
    heights_.push_back(Le32(e + 12));
    sizes_.push_back(Le32(e + 20));
  }
  return InitJpeg() != 0;
}

bool PanoramaArchive::ReadTiff(size_t index, Entry& e) {
  TiffDirectory d(*source_, big_endian_);
  if (!d.Read(offsets_[index])) return false;
  uint32_t width = 0, height = 0, compression = 1, rows = 0, bits = 8;
  if (!d.Value(kTagWidth, width) || !d.Value(kTagLength, height)) return false;
  if (width < 1 || height < 1 || width > static_cast<uint32_t>(kMaxTextureSide) ||
      height > static_cast<uint32_t>(kMaxTextureSide))
    return false;
  if (d.Has(kTagCompression) && !d.Value(kTagCompression, compression)) return false;
  if (compression != 1 && compression != 5) return false;
  if (d.Has(kTagBits) && (!d.Value(kTagBits, bits) || bits != 8)) return false;
  if (!d.Has(kTagRowsPerStrip)) rows = height;
  else if (!d.Value(kTagRowsPerStrip, rows) || rows < 1) return false;
  rows = std::min(rows, height);
  const size_t strips = (height + rows - 1) / rows;
  std::vector<uint32_t> offs, counts;
  if (!d.Values(kTagStrips, offs, strips) || !d.Values(kTagStripBytes, counts, strips)) return false;
  if (offs.size() != strips || counts.size() != strips) return false;
  const uint64_t file = source_->Size();
  for (size_t s = 0; s < strips; ++s)
    if (offs[s] > file || counts[s] > file - offs[s]) return false;
  // Indices top-down, then widened through the colour table for 16-bit surfaces.
  const int32_t w = static_cast<int32_t>(width), ht = static_cast<int32_t>(height);
  std::vector<uint8_t> indices(static_cast<size_t>(w) * ht);
  std::vector<uint8_t> packed;
  for (size_t s = 0; s < strips; ++s) {
    const size_t y0 = s * rows;
    const size_t n = std::min<size_t>(rows, height - y0) * width;
    uint8_t* dst = indices.data() + y0 * width;
    packed.resize(counts[s]);
    if (!source_->Read(offs[s], packed.size(), packed.data())) return false;
    if (compression == 1) {
      if (packed.size() < n) return false;
      std::memcpy(dst, packed.data(), n);
    } else if (DecodeTiffLzw(packed.data(), packed.size(), dst, n) != static_cast<int64_t>(n)) {
      return false;
    }
  }
  const int32_t stride = StrideFor(w, depth_);
  e.storage.assign(static_cast<size_t>(stride) * ht, 0);
  for (int32_t y = 0; y < ht; ++y) {
    const uint8_t* src = indices.data() + static_cast<size_t>(y) * w;
    uint8_t* row = e.storage.data() + static_cast<size_t>(y) * stride;
    if (depth_ == 8) {
      std::memcpy(row, src, static_cast<size_t>(w));
    } else {
      uint16_t* p = reinterpret_cast<uint16_t*>(row);
      for (int32_t x = 0; x < w; ++x) p[x] = colors16_[src[x]];
    }
  }
  e.texture = {w, ht, depth_, stride, nullptr};
  return true;
}

bool PanoramaArchive::ReadPn(size_t index, Entry& e) {
  const uint32_t w = widths_[index], h = heights_[index];
  if (w < 1 || h < 1 || w > static_cast<uint32_t>(kMaxTextureSide) || h > static_cast<uint32_t>(kMaxTextureSide))
    return false;
  const uint64_t file = source_->Size();
  if (offsets_[index] > file || sizes_[index] > file - offsets_[index] || sizes_[index] == 0) return false;
  std::vector<uint8_t> jpeg(sizes_[index]);
  if (!source_->Read(offsets_[index], jpeg.size(), jpeg.data())) return false;
  const int32_t iw = static_cast<int32_t>(w), ih = static_cast<int32_t>(h);
  const int32_t stride = StrideFor(iw, depth_);
  e.storage.assign(static_cast<size_t>(stride) * ih, 0);
  // Another archive's Close may have released the shared decompressor.
  if (!InitJpeg()) return false;
  const int32_t pitch = depth_ == 8 ? stride : stride / 2;
  if (!DecodeJpeg(jpeg.data(), jpeg.size(), e.storage.data(), pitch, depth_ == 8 ? palette_ : nullptr, rgb565_, iw, ih,
                  e.storage.size()))
    return false;
  e.texture = {iw, ih, depth_, stride, nullptr};
  return true;
}

const PanoramaTexture* PanoramaArchive::Load(uint32_t key) {
  if (kind_ == Kind::kNone) return nullptr;
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    Entry& e = it->second;
    if (e.in_lru) lru_.erase(e.lru), e.in_lru = false;
    ++e.locks;
    return &e.texture;
  }
  const auto k = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (k == keys_.end() || *k != key || unreadable_.count(key)) return nullptr;
  const size_t index = static_cast<size_t>(k - keys_.begin());
  Entry e;
  ++reads_;
  const bool ok = kind_ == Kind::kTiff ? ReadTiff(index, e) : ReadPn(index, e);
  if (!ok) {
    unreadable_.insert(key);
    return nullptr;
  }
  auto [slot, inserted] = cache_.emplace(key, std::move(e));
  Entry& placed = slot->second;
  placed.texture.pixels = placed.storage.data();
  placed.locks = 1;
  cached_bytes_ += placed.storage.size();
  Trim();
  return &placed.texture;
}

void PanoramaArchive::Release(const PanoramaTexture* texture) {
  if (!texture) return;
  for (auto& [key, e] : cache_) {
    if (&e.texture != texture) continue;
    if (e.locks > 0 && --e.locks == 0) {
      e.lru = lru_.insert(lru_.end(), key);
      e.in_lru = true;
      Trim();
    }
    return;
  }
}

void PanoramaArchive::SetBudget(size_t bytes) {
  budget_ = bytes;
  Trim();
}

void PanoramaArchive::Trim() {
  while (cached_bytes_ > budget_ && !lru_.empty()) {
    const uint32_t key = lru_.front();
    lru_.pop_front();
    auto it = cache_.find(key);
    if (it == cache_.end()) continue;
    cached_bytes_ -= it->second.storage.size();
    cache_.erase(it);
  }
}

}  // namespace media
