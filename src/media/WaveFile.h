// RIFF/WAVE reading: the chunk walk, PCM and IMA ADPCM (decoded to unsigned 8-bit PCM). Every size and
// count comes from the file and is checked against what the file holds before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace media {

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatImaAdpcm = 17;

// The wave format record as the device takes it.
struct WaveFormatRecord {
  uint16_t format_tag = 0;
  uint16_t channels = 0;
  uint32_t samples_per_sec = 0;
  uint32_t avg_bytes_per_sec = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
};

struct DecodedWave {
  WaveFormatRecord format;   // always PCM after decoding
  bool has_data = false;     // false: a well-formed file without a "data" chunk
  std::vector<uint8_t> pcm;  // exactly the PCM bytes (frames x block alignment)
};

enum class WaveError {
  None,
  NotRiffWave,
  ChunkOutOfBounds,
  SecondFormat,
  BadFormat,
  DataBeforeFormat,
  EmptyData,
  UnsupportedFormat,
  TooLarge,
  CannotRead,
};
const char* WaveErrorText(WaveError e);

// Parses a whole file image. On error `out` is left empty.
WaveError ParseWave(std::span<const uint8_t> file, DecodedWave& out);
// Reads and parses a file.
WaveError ReadWaveFile(const std::filesystem::path& path, DecodedWave& out);

// Decodes one IMA ADPCM block of `channels` channels into `frames` interleaved 16-bit frames; `frames`
// is at most what the block's bytes hold. False when the block is too short for the frames asked.
bool DecodeImaBlock(std::span<const uint8_t> block, int channels, size_t frames, int16_t* out);
// Frames a block of `bytes` bytes holds, counting only frames whose codes are all present.
size_t ImaFramesInBlock(size_t bytes, int channels);

// The 8-bit PCM byte for a 16-bit sample.
inline uint8_t To8Bit(int16_t s) { return static_cast<uint8_t>((s >> 8) + 128); }

}  // namespace media
