/*
 * Encodes interleaved 16-bit sound as complete RIFF WAVE files in memory. Every writer starts with
 * Header, which leaves the RIFF size at zero, adds its optional chunks and then the sample data,
 * and ends with Finish, which patches that size and moves the buffer out. For IMA ADPCM, the sound
 * is cut into blocks that each restart from a stored sample, while the step index of each channel
 * carries over from block to block.
 */
#include "writers/Wave.h"

#include <algorithm>

#include "writers/Bytes.h"

namespace mkmedia {
namespace {

constexpr int kSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                            25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                            88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                            307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                            1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                            3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                            12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexShift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState {
  int predictor = 0;
  int index = 0;
  // Codes one sample, tracking exactly what the decoder will reconstruct.
  uint8_t Code(int sample) {
    int step = kSteps[index];
    int diff = sample - predictor;
    uint8_t code = 0;
    if (diff < 0) code = 8, diff = -diff;
    // Sums the same truncated shifts as a decoder, so rounding errors do not build up. From
    // predictor 0 and index 0, sample 10 meets step 7: bit 4 leaves 3, bit 2 (step 3) leaves 0,
    // giving code 6, predictor 10 and index 6.
    int delta = step >> 3;
    if (diff >= step) code |= 4, diff -= step, delta += step;
    step >>= 1;
    if (diff >= step) code |= 2, diff -= step, delta += step;
    step >>= 1;
    if (diff >= step) code |= 1, delta += step;
    predictor += (code & 8) ? -delta : delta;
    predictor = std::clamp(predictor, -32768, 32767);
    index = std::clamp(index + kIndexShift[code], 0, 88);
    return code;
  }
};

void Header(Bytes& b, int tag, int channels, int rate, int avgBytes, int blockAlign, int bits, int extra,
            bool hasExtra) {
  b.Text("RIFF");
  b.Le32(0);
  b.Text("WAVE");
  b.Text("fmt ");
  // The longer form adds two words: the size of the extension, 2, and the extension itself.
  b.Le32(hasExtra ? 20 : 16);
  b.Le16(tag), b.Le16(channels), b.Le32(rate), b.Le32(avgBytes), b.Le16(blockAlign), b.Le16(bits);
  if (hasExtra) b.Le16(2), b.Le16(extra);
}

void List(Bytes& b) {
  b.Text("LIST");
  // Counts "INFO", the 8-byte item header and 6 text bytes, the closing zero included.
  b.Le32(18);
  b.Text("INFO");
  b.Text("ISFT");
  b.Le32(6);
  b.Text("mkmed");
  b.U8(0);
}

std::vector<uint8_t> Finish(Bytes& b) {
  // Leaves out the 8 bytes of "RIFF" and the size field itself; call this after the last chunk,
  // since b gives up its contents.
  b.PutLe32(4, static_cast<uint32_t>(b.Size() - 8));
  return std::move(b.Data());
}

void Data(Bytes& b, const std::vector<uint8_t>& data) {
  b.Text("data");
  b.Le32(static_cast<uint32_t>(data.size()));
  b.Append(data);
  // Chunks start on even offsets; the filler byte is not counted in the chunk size.
  if (data.size() & 1) b.U8(0);
}

}  // namespace

std::vector<uint8_t> WavePcm8(const Sound& s, const WaveOptions& o) {
  Bytes b;
  Header(b, 1, s.channels, s.rate, s.rate * s.channels, s.channels, 8, 0, false);
  if (o.listChunk) List(b);
  std::vector<uint8_t> data(s.samples.size());
  // 8-bit WAVE samples are unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and 32767
  // becomes 255.
  for (size_t i = 0; i < s.samples.size(); ++i) data[i] = static_cast<uint8_t>((s.samples[i] >> 8) + 128);
  Data(b, data);
  return Finish(b);
}

std::vector<uint8_t> WavePcm16(const Sound& s, const WaveOptions& o) {
  Bytes b;
  Header(b, 1, s.channels, s.rate, s.rate * s.channels * 2, s.channels * 2, 16, 0, false);
  if (o.listChunk) List(b);
  std::vector<uint8_t> data(s.samples.size() * 2);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    data[2 * i] = static_cast<uint8_t>(s.samples[i]);
    data[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s.samples[i]) >> 8);
  }
  Data(b, data);
  return Finish(b);
}

// The block header of 4 bytes per channel holds one sample itself, hence the + 1; the rest holds
// two codes per byte. 512 mono and 1024 stereo both give 1017.
int ImaSamplesPerBlock(int blockAlign, int channels) { return (blockAlign - 4 * channels) * 2 / channels + 1; }

void ImaEncodeBlock(const int16_t* frames, int count, int channels, int samplesPerBlock, int* stepIndex,
                    std::vector<uint8_t>& out) {
  // Room for two channels, so channels must be 1 or 2; count must be at least 1, as the first
  // frame goes into the block header.
  ImaState st[2];
  for (int c = 0; c < channels; ++c) {
    st[c].predictor = frames[c];
    st[c].index = stepIndex[c];
    out.push_back(static_cast<uint8_t>(frames[c]));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(frames[c]) >> 8));
    out.push_back(static_cast<uint8_t>(st[c].index));
    out.push_back(0);
  }
  // Codes for frames 1..count-1, eight per 32-bit word per channel; the block is cut after the last
  // word that carries a real frame, padded with repeats of the last sample.
  int codesNeeded = count - 1;
  // Rounded up to whole words: 10 frames need 9 codes, so 2 words, the last 7 codes being padding.
  int words = (codesNeeded + 7) / 8;
  (void)samplesPerBlock;
  for (int w = 0; w < words; ++w) {
    for (int c = 0; c < channels; ++c) {
      uint8_t nib[8];
      for (int k = 0; k < 8; ++k) {
        int f = 1 + w * 8 + k;
        int sample = frames[std::min(f, count - 1) * channels + c];
        nib[k] = st[c].Code(sample);
      }
      // The earlier sample goes into the low half of the byte.
      for (int k = 0; k < 8; k += 2) out.push_back(static_cast<uint8_t>(nib[k] | (nib[k + 1] << 4)));
    }
  }
  for (int c = 0; c < channels; ++c) stepIndex[c] = st[c].index;
}

std::vector<uint8_t> WaveIma(const Sound& s, const WaveOptions& o, int blockAlign) {
  int ch = s.channels;
  if (blockAlign <= 0) blockAlign = ch == 1 ? 512 : 1024;
  // A given blockAlign must be a multiple of 4 * ch; otherwise rounding to whole words would make
  // full blocks differ in size from the header's blockAlign.
  int spb = ImaSamplesPerBlock(blockAlign, ch);
  size_t frames = s.Frames();
  std::vector<uint8_t> data;
  int index[2] = {0, 0};
  for (size_t f = 0; f < frames; f += spb) {
    int n = static_cast<int>(std::min<size_t>(spb, frames - f));
    ImaEncodeBlock(s.samples.data() + f * ch, n, ch, spb, index, data);
  }
  Bytes b;
  // Average bytes per second, rounded down: 22050 * 512 / 1017 gives 11100.
  Header(b, 17, ch, s.rate, s.rate * blockAlign / spb, blockAlign, 4, spb, true);
  b.Text("fact");
  b.Le32(4);
  // The inner min keeps the unsigned subtraction from wrapping when factShortBy exceeds the frame
  // count.
  b.Le32(static_cast<uint32_t>(frames - std::min<size_t>(frames, o.factShortBy)));
  if (o.listChunk) List(b);
  Data(b, data);
  return Finish(b);
}

std::vector<uint8_t> WaveNoData(int rate) {
  Bytes b;
  Header(b, 1, 1, rate, rate, 1, 8, 0, false);
  return Finish(b);
}

}  // namespace mkmedia
