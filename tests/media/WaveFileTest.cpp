// The RIFF walk, the format checks, "fact", and IMA ADPCM against SoX's decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "WavBuilder.h"
#include "media/WaveFile.h"

using namespace wavtest;
using media::DecodedWave;
using media::ParseWave;
using media::WaveError;

namespace {

struct BadCase {
  const char* name;
  Bytes file;
  WaveError error;
};

Bytes Pcm8(size_t n) { return Ramp8(n); }

TEST(WaveFile, MalformedFilesLoadAsNoSound) {
  Bytes ok = Riff(FmtPcm(1, 22050, 8), Data(Pcm8(100)));
  Bytes truncated(ok.begin(), ok.begin() + static_cast<ptrdiff_t>(ok.size() - 10));
  Bytes huge_chunk = ok;
  huge_chunk[16] = 0xFF, huge_chunk[17] = 0xFF, huge_chunk[18] = 0xFF, huge_chunk[19] = 0x7F;
  const BadCase cases[] = {
      {"empty", {}, WaveError::NotRiffWave},
      {"not RIFF", Bytes(ok.begin() + 4, ok.end()), WaveError::NotRiffWave},
      {"truncated data", truncated, WaveError::ChunkOutOfBounds},
      {"fmt size beyond RIFF", huge_chunk, WaveError::ChunkOutOfBounds},
      {"second fmt", Riff(FmtPcm(1, 22050, 8), FmtPcm(1, 22050, 8), Data(Pcm8(10))), WaveError::SecondFormat},
      {"short fmt", Riff(Chunk("fmt ", Bytes(14, 1)), Data(Pcm8(10))), WaveError::BadFormat},
      {"three channels", Riff(Fmt(1, 3, 22050, 3, 8), Data(Pcm8(30))), WaveError::BadFormat},
      {"no channels", Riff(Fmt(1, 0, 22050, 0, 8), Data(Pcm8(30))), WaveError::BadFormat},
      {"rate 0", Riff(Fmt(1, 1, 0, 1, 8), Data(Pcm8(30))), WaveError::BadFormat},
      {"12-bit PCM", Riff(Fmt(1, 1, 22050, 2, 12), Data(Pcm8(30))), WaveError::BadFormat},
      {"PCM align mismatch", Riff(Fmt(1, 2, 22050, 3, 16), Data(Pcm8(30))), WaveError::BadFormat},
      {"PCM align 0", Riff(Fmt(1, 1, 22050, 0, 8), Data(Pcm8(30))), WaveError::BadFormat},
      {"IMA without extra", Riff(Fmt(17, 1, 22050, 256, 4), Data(Pcm8(256))), WaveError::BadFormat},
      {"IMA 8 bits", Riff(Fmt(17, 1, 22050, 256, 8, 505), Data(Pcm8(256))), WaveError::BadFormat},
      {"IMA align too small", Riff(Fmt(17, 2, 22050, 8, 4, 1), Data(Pcm8(256))), WaveError::BadFormat},
      {"IMA samples per block too large", Riff(Fmt(17, 1, 22050, 256, 4, 506), Data(Pcm8(256))), WaveError::BadFormat},
      {"IMA samples per block 0", Riff(Fmt(17, 1, 22050, 256, 4, 0), Data(Pcm8(256))), WaveError::BadFormat},
      {"IMA stereo odd words", Riff(Fmt(17, 2, 22050, 260, 4, 253), Data(Pcm8(260))), WaveError::BadFormat},
      {"data before fmt", Riff(Data(Pcm8(10)), FmtPcm(1, 22050, 8)), WaveError::DataBeforeFormat},
      {"empty data", Riff(FmtPcm(1, 22050, 8), Data({})), WaveError::EmptyData},
      {"float", Riff(Fmt(3, 1, 22050, 4, 32), Data(Pcm8(40))), WaveError::UnsupportedFormat},
  };
  for (const auto& c : cases) {
    DecodedWave w;
    EXPECT_EQ(ParseWave(c.file, w), c.error) << c.name;
    EXPECT_TRUE(w.pcm.empty()) << c.name;
    EXPECT_FALSE(w.has_data) << c.name;
  }
}

TEST(WaveFile, PcmWithFactAndSkippedChunks) {
  Bytes pcm = Pcm8(1001);  // odd: the data chunk is padded
  DecodedWave w;
  ASSERT_EQ(ParseWave(Riff(FmtPcm(1, 11025, 8), Chunk("LIST", Bytes(3, 'x')), Data(pcm)), w), WaveError::None);
  EXPECT_TRUE(w.has_data);
  EXPECT_EQ(w.pcm, pcm);
  EXPECT_EQ(w.format.samples_per_sec, 11025u);
  // A smaller "fact" shortens; a larger one does not lengthen; only the first counts.
  ASSERT_EQ(ParseWave(Riff(FmtPcm(2, 22050, 16), Fact(100), Fact(10), Data(Pcm8(4000))), w), WaveError::None);
  EXPECT_EQ(w.pcm.size(), 400u);
  ASSERT_EQ(ParseWave(Riff(FmtPcm(2, 22050, 16), Fact(5000), Data(Pcm8(4002))), w), WaveError::None);
  EXPECT_EQ(w.pcm.size(), 4000u);  // whole frames only
  // No data chunk: loads, without samples.
  ASSERT_EQ(ParseWave(Riff(FmtPcm(1, 22050, 8)), w), WaveError::None);
  EXPECT_FALSE(w.has_data);
  // A RIFF size beyond the file is cut to the file; chunks after "data" are never looked at.
  Bytes f = Riff(FmtPcm(1, 22050, 8), Data(Pcm8(50)), Chunk("fmt ", Bytes(2, 0)));
  f[4] = 0xFF, f[5] = 0xFF, f[6] = 0xFF;
  ASSERT_EQ(ParseWave(f, w), WaveError::None);
  EXPECT_EQ(w.pcm.size(), 50u);
}

TEST(WaveFile, ImaFramesInBlockCountsOnlyWholeFrames) {
  EXPECT_EQ(media::ImaFramesInBlock(256, 1), 505u);
  EXPECT_EQ(media::ImaFramesInBlock(512, 2), 505u);
  EXPECT_EQ(media::ImaFramesInBlock(3, 1), 0u);
  EXPECT_EQ(media::ImaFramesInBlock(4, 1), 1u);
  EXPECT_EQ(media::ImaFramesInBlock(5, 1), 3u);
  EXPECT_EQ(media::ImaFramesInBlock(8, 2), 1u);
  EXPECT_EQ(media::ImaFramesInBlock(12, 2), 1u);  // the left word only
  EXPECT_EQ(media::ImaFramesInBlock(14, 2), 5u);  // half the right word
  EXPECT_EQ(media::ImaFramesInBlock(16, 2), 9u);
}

struct SoxCase {
  int channels;
  const char* synth;
};

void PrintTo(const SoxCase& c, std::ostream* os) { *os << c.channels << " channel(s), " << c.synth; }

class ImaAgainstSox : public ::testing::TestWithParam<SoxCase> {};

// SoX writes the file and decodes it to 16 bits; our decoder must agree sample for sample, before and
// after the 8-bit conversion, and the loader must honour the "fact" count SoX writes.
TEST_P(ImaAgainstSox, SameSamples) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/deps installs it)";
  TempDir t;
  const SoxCase c = GetParam();
  auto wav = t.dir / "ima.wav", raw = t.dir / "ima.raw";
  ASSERT_TRUE(
      Sox("-n -r 22050 -c " + std::to_string(c.channels) + " -e ima-adpcm " + wav.string() + " synth 0.3 " + c.synth));
  ASSERT_TRUE(Sox(wav.string() + " -t raw -e signed -b 16 -L " + raw.string()));
  Bytes file = ReadFile(wav), ref = ReadFile(raw);
  ASSERT_GT(ref.size(), 1000u);

  // The whole data chunk, block by block, at 16 bits.
  size_t data = 12;
  while (data + 8 <= file.size() && std::memcmp(&file[data], "data", 4) != 0)
    data += 8 + (file[data + 4] | (file[data + 5] << 8));
  ASSERT_LT(data + 8, file.size());
  const size_t ba = file[32] | (file[33] << 8);
  const size_t spb = file[38] | (file[39] << 8);
  const size_t data_size = file[data + 4] | (file[data + 5] << 8) | (file[data + 6] << 16);
  std::span<const uint8_t> body(&file[data + 8], data_size);
  std::vector<int16_t> ours;
  std::vector<int16_t> block(spb * c.channels);
  for (size_t off = 0; off + ba <= body.size(); off += ba) {
    ASSERT_TRUE(media::DecodeImaBlock(body.subspan(off, ba), c.channels, spb, block.data()));
    ours.insert(ours.end(), block.begin(), block.end());
  }
  ASSERT_EQ(ours.size() * 2, ref.size());
  size_t diffs = 0;
  for (size_t i = 0; i < ours.size(); ++i) diffs += ours[i] != static_cast<int16_t>(ref[2 * i] | (ref[2 * i + 1] << 8));
  EXPECT_EQ(diffs, 0u);

  // The loader: 8-bit PCM, shortened to the "fact" count, equal to SoX's samples converted the same way.
  DecodedWave w;
  ASSERT_EQ(ParseWave(file, w), WaveError::None);
  const size_t fact_frames = static_cast<size_t>(0.3 * 22050 + 0.5);
  EXPECT_EQ(w.pcm.size(), fact_frames * c.channels);
  EXPECT_EQ(w.format.format_tag, 1);
  EXPECT_EQ(w.format.bits_per_sample, 8);
  EXPECT_EQ(w.format.block_align, c.channels);
  diffs = 0;
  for (size_t i = 0; i < w.pcm.size(); ++i)
    diffs += w.pcm[i] != media::To8Bit(static_cast<int16_t>(ref[2 * i] | (ref[2 * i + 1] << 8)));
  EXPECT_EQ(diffs, 0u);

  // A partial last block decodes only the frames it holds: cut the data after two blocks and 100 bytes.
  const size_t cut = 2 * ba + 100;
  Bytes partial =
      Riff(Fmt(17, static_cast<uint16_t>(c.channels), 22050, static_cast<uint16_t>(ba), 4, static_cast<int32_t>(spb)),
           Data(Bytes(body.begin(), body.begin() + static_cast<ptrdiff_t>(cut))));
  ASSERT_EQ(ParseWave(partial, w), WaveError::None);
  const size_t frames = 2 * spb + media::ImaFramesInBlock(100, c.channels);
  ASSERT_EQ(w.pcm.size(), frames * c.channels);
  for (size_t i = 0; i < w.pcm.size(); ++i)
    ASSERT_EQ(w.pcm[i], media::To8Bit(static_cast<int16_t>(ref[2 * i] | (ref[2 * i + 1] << 8)))) << i;
}

INSTANTIATE_TEST_SUITE_P(SoxFiles, ImaAgainstSox,
                         ::testing::Values(SoxCase{1, "sine 300-3000"}, SoxCase{2, "sine 440 square 660"}),
                         [](const auto& info) { return info.param.channels == 1 ? "Mono" : "Stereo"; });

}  // namespace
