#include "media/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "base/Files.h"

namespace media {
namespace {

constexpr int16_t kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Sounds larger than this are refused rather than read (about 50 minutes of 16-bit stereo at 44.1 kHz).
constexpr size_t kMaxFileBytes = size_t{512} << 20;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Fmt {
  WaveFormatRecord rec;
  uint16_t samples_per_block = 0;  // IMA ADPCM only
};

// Validates the "fmt " chunk's body.
bool ReadFmt(std::span<const uint8_t> body, Fmt& f) {
  if (body.size() < 16) return false;
  const uint8_t* p = body.data();
  f.rec.format_tag = U16(p);
  f.rec.channels = U16(p + 2);
  f.rec.samples_per_sec = U32(p + 4);
  f.rec.avg_bytes_per_sec = U32(p + 8);
  f.rec.block_align = U16(p + 12);
  f.rec.bits_per_sample = U16(p + 14);
  const uint32_t c = f.rec.channels;
  if (c != 1 && c != 2) return false;
  if (f.rec.samples_per_sec == 0) return false;
  if (f.rec.format_tag == kWaveFormatPcm) {
    if (f.rec.bits_per_sample != 8 && f.rec.bits_per_sample != 16) return false;
    return f.rec.block_align == c * f.rec.bits_per_sample / 8;
  }
  if (f.rec.format_tag == kWaveFormatImaAdpcm) {
    if (f.rec.bits_per_sample != 4) return false;
    if (body.size() < 20) return false;  // extra size and samples per block
    f.samples_per_block = U16(p + 18);
    const uint32_t ba = f.rec.block_align;
    if (ba < 4 * c + 1) return false;
    // A block is a header word per channel, then words of eight codes, channel after channel.
    if (c == 2 && (ba - 8) % 8 != 0) return false;
    return f.samples_per_block == ImaFramesInBlock(ba, static_cast<int>(c));
  }
  return true;  // other tags fail when their data is reached
}

WaveError DecodeData(const Fmt& f, std::span<const uint8_t> data, bool have_fact, uint32_t fact, DecodedWave& out) {
  const uint32_t c = f.rec.channels;
  if (f.rec.format_tag == kWaveFormatPcm) {
    const size_t ba = f.rec.block_align;
    size_t frames = data.size() / ba;
    if (have_fact) frames = std::min<size_t>(frames, fact);
    out.pcm.assign(data.begin(), data.begin() + static_cast<ptrdiff_t>(frames * ba));
    out.format = f.rec;
    return WaveError::None;
  }
  if (f.rec.format_tag != kWaveFormatImaAdpcm) return WaveError::UnsupportedFormat;
  const size_t ba = f.rec.block_align;
  const size_t s = f.samples_per_block;
  const size_t full = data.size() / ba;
  const size_t rest = data.size() % ba;
  size_t frames = full * s + ImaFramesInBlock(rest, static_cast<int>(c));
  if (have_fact) frames = std::min<size_t>(frames, fact);
  out.pcm.assign(frames * c, 0);
  std::vector<int16_t> block(s * c);
  size_t done = 0;
  for (size_t b = 0; done < frames; ++b) {
    const size_t offset = b * ba;
    const size_t bytes = std::min(ba, data.size() - offset);
    const size_t n = std::min({s, frames - done, ImaFramesInBlock(bytes, static_cast<int>(c))});
    if (n == 0 || !DecodeImaBlock(data.subspan(offset, bytes), static_cast<int>(c), n, block.data())) {
      out.pcm.clear();
      return WaveError::BadFormat;
    }
    for (size_t i = 0; i < n * c; ++i) out.pcm[done * c + i] = To8Bit(block[i]);
    done += n;
  }
  out.format.format_tag = kWaveFormatPcm;
  out.format.channels = static_cast<uint16_t>(c);
  out.format.samples_per_sec = f.rec.samples_per_sec;
  out.format.avg_bytes_per_sec = c * f.rec.samples_per_sec;
  out.format.block_align = static_cast<uint16_t>(c);
  out.format.bits_per_sample = 8;
  return WaveError::None;
}

}  // namespace

const char* WaveErrorText(WaveError e) {
  switch (e) {
    case WaveError::None:
      return "no error";
    case WaveError::NotRiffWave:
      return "not a RIFF WAVE file";
    case WaveError::ChunkOutOfBounds:
      return "a chunk extends beyond the RIFF chunk";
    case WaveError::SecondFormat:
      return "a second \"fmt \" chunk";
    case WaveError::BadFormat:
      return "bad \"fmt \" chunk";
    case WaveError::DataBeforeFormat:
      return "\"data\" before \"fmt \"";
    case WaveError::EmptyData:
      return "empty \"data\" chunk";
    case WaveError::UnsupportedFormat:
      return "unsupported format tag";
    case WaveError::TooLarge:
      return "file too large";
    case WaveError::CannotRead:
      return "cannot read the file";
  }
  return "?";
}

size_t ImaFramesInBlock(size_t bytes, int channels) {
  const size_t c = static_cast<size_t>(channels);
  if (c == 0 || bytes < 4 * c) return 0;
  const size_t codes = bytes - 4 * c;
  const size_t groups = codes / (4 * c);
  const size_t t = codes % (4 * c);
  // Codes present in the last, partial group for the channel that has the fewest.
  size_t partial = 8;
  for (size_t k = 0; k < c; ++k) partial = std::min(partial, std::clamp<size_t>(t > 4 * k ? t - 4 * k : 0, 0, 4) * 2);
  return 1 + groups * 8 + partial;
}

bool DecodeImaBlock(std::span<const uint8_t> block, int channels, size_t frames, int16_t* out) {
  if (channels < 1 || channels > 2 || frames == 0 || frames > ImaFramesInBlock(block.size(), channels)) return false;
  const size_t c = static_cast<size_t>(channels);
  for (size_t ch = 0; ch < c; ++ch) {
    const uint8_t* h = block.data() + 4 * ch;
    int32_t predictor = static_cast<int16_t>(U16(h));
    int32_t index = h[2];
    if (index > 88) index = 0;
    out[ch] = static_cast<int16_t>(predictor);
    for (size_t k = 1; k < frames; ++k) {
      // Frame k's code: group (k - 1) / 8 of 4c bytes, this channel's word in it, two codes a byte.
      const size_t i = k - 1;
      const uint8_t byte = block[4 * c + (i / 8) * 4 * c + 4 * ch + (i % 8) / 2];
      const int code = (i % 2) ? byte >> 4 : byte & 0x0F;
      const int32_t step = kStepTable[index];
      int32_t diff = step >> 3;
      if (code & 1) diff += step >> 2;
      if (code & 2) diff += step >> 1;
      if (code & 4) diff += step;
      predictor += (code & 8) ? -diff : diff;
      predictor = std::clamp(predictor, -32768, 32767);
      index = std::clamp(index + kIndexTable[code], 0, 88);
      out[k * c + ch] = static_cast<int16_t>(predictor);
    }
  }
  return true;
}

WaveError ParseWave(std::span<const uint8_t> file, DecodedWave& out) {
  out = DecodedWave{};
  if (file.size() < 12 || !Is(file.data(), "RIFF") || !Is(file.data() + 8, "WAVE")) return WaveError::NotRiffWave;
  // The RIFF chunk's body, as far as the file holds it.
  const size_t riff_end = 8 + std::min<size_t>(U32(file.data() + 4), file.size() - 8);
  if (riff_end < 12) return WaveError::NotRiffWave;
  size_t pos = 12;
  bool have_fmt = false, have_fact = false;
  uint32_t fact = 0;
  Fmt fmt;
  while (pos + 8 <= riff_end) {
    const uint8_t* h = file.data() + pos;
    const size_t size = U32(h + 4);
    const size_t body = pos + 8;
    if (size > riff_end - body) return WaveError::ChunkOutOfBounds;
    std::span<const uint8_t> chunk = file.subspan(body, size);
    if (Is(h, "fmt ")) {
      if (have_fmt) return WaveError::SecondFormat;
      if (!ReadFmt(chunk, fmt)) return WaveError::BadFormat;
      have_fmt = true;
    } else if (Is(h, "fact")) {
      if (!have_fact && size >= 4) {
        fact = U32(chunk.data());
        have_fact = true;
      }
    } else if (Is(h, "data")) {
      if (!have_fmt) return WaveError::DataBeforeFormat;
      if (size == 0) return WaveError::EmptyData;
      WaveError e = DecodeData(fmt, chunk, have_fact, fact, out);
      if (e != WaveError::None) {
        out = DecodedWave{};
        return e;
      }
      out.has_data = true;
      return WaveError::None;
    }
    // Chunks are padded to an even size.
    pos = body + size + (size & 1);
  }
  return WaveError::None;
}

WaveError ReadWaveFile(const std::filesystem::path& path, DecodedWave& out) {
  out = DecodedWave{};
  base::ScopedFile f(base::FileOpen(path, base::kFileRead | base::kFileDenyWrite));
  if (!f.IsOpen()) return WaveError::CannotRead;
  int64_t size = base::FileSize(f.Get());
  if (size < 0) return WaveError::CannotRead;
  if (static_cast<uint64_t>(size) > kMaxFileBytes) return WaveError::TooLarge;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t got = 0;
  while (got < bytes.size()) {
    int32_t want = static_cast<int32_t>(std::min<size_t>(bytes.size() - got, 1 << 20));
    int32_t n = base::FileRead(f.Get(), want, bytes.data() + got);
    if (n <= 0) return WaveError::CannotRead;
    got += static_cast<size_t>(n);
  }
  return ParseWave(bytes, out);
}

}  // namespace media
