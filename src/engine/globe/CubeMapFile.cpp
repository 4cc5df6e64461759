#include "engine/globe/CubeMapFile.h"

#include <cstring>

#include "content/MediaHooks.h"

namespace globe {

namespace {

constexpr char kSignature[6] = {'C', 'M', 'P', 'M', 'A', 'P'};

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

bool DecodeRunLength(const uint8_t* in, size_t size, uint8_t* out) {
  size_t pos = 0;
  int32_t done = 0;
  while (done < kTileBytes) {
    if (pos >= size) return false;
    const uint8_t c = in[pos++];
    if (c >= 128) {
      if (size - pos < 2) return false;
      int32_t count = (c - 128) * 256 + in[pos] + 3;
      const uint8_t value = in[pos + 1];
      pos += 2;
      if (count > kTileBytes - done) count = kTileBytes - done;
      std::memset(out + done, value, static_cast<size_t>(count));
      done += count;
    } else {
      int32_t count = c + 1;
      if (count > kTileBytes - done) count = kTileBytes - done;
      if (size - pos < static_cast<size_t>(count)) return false;
      std::memcpy(out + done, in + pos, static_cast<size_t>(count));
      pos += static_cast<size_t>(count);
      done += count;
    }
  }
  return true;
}

bool DecodeLz(const uint8_t* in, size_t size, uint8_t* out) {
  size_t pos = 0;
  uint32_t word = 0;
  int32_t left = 0;  // flags left in the word; -1 = the stream ended where a word was due
  auto nextWord = [&] {
    if (size - pos < 2) {
      left = -1;
      return;
    }
    word = static_cast<uint32_t>(in[pos] | (in[pos + 1] << 8));
    pos += 2;
    left = 16;
  };
  // The next word follows the 16th flag at once, ahead of that flag's data; a stream may end there.
  auto flag = [&](int32_t& bit) {
    if (left < 0) return false;
    bit = static_cast<int32_t>(word & 1);
    word >>= 1;
    if (--left == 0) nextWord();
    return true;
  };
  nextWord();
  int32_t done = 0;
  while (done < kTileBytes) {
    int32_t f = 0;
    if (!flag(f)) return false;
    if (f == 1) {
      if (pos >= size) return false;
      out[done++] = in[pos++];
      continue;
    }
    int32_t length = 0;
    int32_t distance = 0;
    if (!flag(f)) return false;
    if (f == 1) {
      if (size - pos < 2) return false;
      const int32_t w = in[pos] | (in[pos + 1] << 8);
      pos += 2;
      length = (w & 7) + 2;
      distance = (w >> 3) + 1;
    } else {
      int32_t a = 0;
      int32_t b = 0;
      if (!flag(a) || !flag(b)) return false;
      if (pos >= size) return false;
      length = 2 * a + b + 2;
      distance = in[pos++] + 1;
    }
    if (distance > done) return false;
    if (length > kTileBytes - done) length = kTileBytes - done;
    uint8_t* to = out + done;
    const uint8_t* from = to - distance;
    if (distance >= 8 && done + 9 <= kTileBytes) {
      // Nine bytes at once (no match is longer); what passes the match's length is written over next.
      uint64_t eight;
      std::memcpy(&eight, from, 8);
      std::memcpy(to, &eight, 8);
      to[8] = from[8];
    } else {
      for (int32_t k = 0; k < length; ++k) to[k] = from[k];  // overlapping: repeats the last bytes
    }
    done += length;
  }
  return true;
}

int32_t CubeMapFile::Open(std::string_view mediaPath) {
  Close();
  std::filesystem::path path;
  if (!content::ResolveMedia(mediaPath, path)) return 0;
  return OpenFile(path);
}

int32_t CubeMapFile::OpenFile(const std::filesystem::path& path) {
  Close();
  file_.Reset(base::FileOpen(path, base::kFileRead | base::kFileDenyWrite));
  if (!file_.IsOpen()) return 0;
  fileSize_ = base::FileSize(file_.Get());
  return ReadHeader();
}

int32_t CubeMapFile::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  bytes_ = std::move(bytes);
  inMemory_ = true;
  fileSize_ = static_cast<int64_t>(bytes_.size());
  return ReadHeader();
}

void CubeMapFile::Close() {
  file_.Reset();
  bytes_.clear();
  bytes_.shrink_to_fit();
  inMemory_ = false;
  open_ = false;
  n_ = 0;
  largest_ = 0;
  fileSize_ = 0;
  ends_.clear();
  kinds_.clear();
  scratch_.clear();
  scratch_.shrink_to_fit();
}

bool CubeMapFile::ReadAt(int64_t offset, int32_t count, uint8_t* out) {
  if (offset < 0 || count < 0 || offset > fileSize_ || count > fileSize_ - offset) return false;
  if (count == 0) return true;
  if (inMemory_) {
    std::memcpy(out, bytes_.data() + offset, static_cast<size_t>(count));
    return true;
  }
  if (base::FileSeek(file_.Get(), base::kSeekStart, offset) != offset) return false;
  return base::FileRead(file_.Get(), count, out) == count;
}

int32_t CubeMapFile::ReadHeader() {
  uint8_t header[12];
  bool ok = fileSize_ >= 12 && ReadAt(0, 12, header) && std::memcmp(header, kSignature, 6) == 0;
  const int32_t n = ok ? static_cast<int16_t>(Be16(header + 8)) : 0;
  ok = ok && n >= 1 && n <= kMaxTilesPerSide;
  std::vector<uint8_t> tables;
  const int32_t tiles = ok ? 6 * n * n : 0;
  if (ok) {
    tables.resize(static_cast<size_t>(tiles) * 6);
    ok = ReadAt(12, static_cast<int32_t>(tables.size()), tables.data());
  }
  if (ok) {
    ends_.resize(static_cast<size_t>(tiles));
    kinds_.resize(static_cast<size_t>(tiles));
    int64_t previous = 12 + 36 * n * n;
    for (int32_t t = 0; t < tiles && ok; ++t) {
      ends_[static_cast<size_t>(t)] = Be32(tables.data() + 4 * t);
      kinds_[static_cast<size_t>(t)] = static_cast<int16_t>(Be16(tables.data() + 4 * tiles + 2 * t));
      const int64_t end = ends_[static_cast<size_t>(t)];
      ok = end >= previous && end <= fileSize_;
      previous = end;
    }
  }
  if (!ok) {
    Close();
    return 0;
  }
  n_ = n;
  largest_ = Be16(header + 10);
  scratch_.resize(static_cast<size_t>(largest_));
  open_ = true;
  return n_;
}

int16_t CubeMapFile::TileKind(int32_t tile) const {
  return open_ && tile >= 0 && tile < TileCount() ? kinds_[static_cast<size_t>(tile)] : 0;
}

bool CubeMapFile::DecodeTile(int32_t key, uint8_t* out) {
  const int32_t face = key & 255;
  const int32_t within = (key >> 8) & 255;
  if (!open_ || face > 5 || within >= n_ * n_) {
    std::memset(out, kBrokenTexel, kTileBytes);
    return false;
  }
  return DecodeTileIndex(face * n_ * n_ + within, out);
}

bool CubeMapFile::DecodeTileIndex(int32_t tile, uint8_t* out) {
  bool ok = open_ && tile >= 0 && tile < TileCount();
  if (ok) {
    const int16_t kind = kinds_[static_cast<size_t>(tile)];
    const int64_t start = tile == 0 ? 12 + 36 * n_ * n_ : ends_[static_cast<size_t>(tile - 1)];
    const int64_t length = ends_[static_cast<size_t>(tile)] - start;
    if (kind < 0) {
      std::memset(out, static_cast<uint8_t>(-static_cast<int32_t>(kind) - 1), kTileBytes);
      return true;
    }
    if (kind == kTileRaw) {
      ok = length == kTileBytes && ReadAt(start, kTileBytes, out);
    } else {
      ok = length <= largest_ && ReadAt(start, static_cast<int32_t>(length), scratch_.data());
      if (ok) {
        const auto size = static_cast<size_t>(length);
        ok =
            kind == kTileRunLength ? DecodeRunLength(scratch_.data(), size, out) : DecodeLz(scratch_.data(), size, out);
      }
    }
  }
  if (!ok) std::memset(out, kBrokenTexel, kTileBytes);
  return ok;
}

}  // namespace globe
