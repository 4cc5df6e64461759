// RIFF WAVE files: 8-bit and 16-bit PCM, and IMA ADPCM (format 17) with a "fact" chunk.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mkmedia {

// Sounds are made as interleaved signed 16-bit samples.
struct Sound {
  int rate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

struct WaveOptions {
  // An extra "LIST" chunk before the data (readers must skip it).
  bool listChunk = false;
  // "fact" count below the real frame count (IMA only): the reader must take the smaller.
  int factShortBy = 0;
};

std::vector<uint8_t> WavePcm8(const Sound& s, const WaveOptions& o = {});
std::vector<uint8_t> WavePcm16(const Sound& s, const WaveOptions& o = {});
// blockAlign per channel count: 512 mono, 1024 stereo unless given.
std::vector<uint8_t> WaveIma(const Sound& s, const WaveOptions& o = {}, int blockAlign = 0);
// "fmt " only, no "data": loads as silence.
std::vector<uint8_t> WaveNoData(int rate);

// IMA ADPCM samples per block for a block size and channel count.
int ImaSamplesPerBlock(int blockAlign, int channels);
// The encoder's block coder: codes one block of up to samplesPerBlock frames (fewer for the last
// block, which is cut to the words it needs).
void ImaEncodeBlock(const int16_t* frames, int count, int channels, int samplesPerBlock, int* stepIndex,
                    std::vector<uint8_t>& out);

}  // namespace mkmedia
