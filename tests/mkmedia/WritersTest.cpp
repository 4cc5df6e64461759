// The writers read back through the program's own readers.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/ScriptFile.h"
#include "graphics/Palette.h"
#include "graphics/RegionMap.h"
#include "media/WaveFile.h"
#include "movie/movie.h"
#include "movie/pict.h"
#include "writers/Bmp.h"
#include "writers/Movie.h"
#include "writers/Pict.h"
#include "writers/Script.h"
#include "writers/Wave.h"

using namespace mkmedia;

namespace {

uint32_t PaletteXrgb(int i) {
  const RgbColor* p = ScreenPaletteTable();
  return uint32_t(p[i].R8()) << 16 | uint32_t(p[i].G8()) << 8 | p[i].B8();
}

struct Chunk {
  size_t at = 0, size = 0;
};
Chunk FindChunk(const std::vector<uint8_t>& w, const char* tag) {
  size_t p = 12;
  while (p + 8 <= w.size()) {
    size_t n = w[p + 4] | w[p + 5] << 8 | w[p + 6] << 16 | size_t(w[p + 7]) << 24;
    if (std::memcmp(&w[p], tag, 4) == 0) return {p + 8, n};
    p += 8 + n + (n & 1);
  }
  return {};
}

}  // namespace

TEST(PictWriter, IndexedPicturesRenderTheirPaletteColours) {
  LoadPalettes();
  // 1x1, rows under 8 bytes, odd width, byte counts and word counts.
  const int sizes[][2] = {{1, 1}, {7, 3}, {33, 5}, {251, 4}, {301, 3}};
  for (auto [w, h] : sizes) {
    std::vector<uint8_t> idx(size_t(w) * h);
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t(i % 5 == 0 ? 40 : (i * 37) % 256);
    std::vector<uint8_t> file = PictIndexed(idx.data(), w, h);
    auto pic = movie::Picture::Load(file);
    ASSERT_TRUE(pic) << w << "x" << h;
    EXPECT_EQ(pic->Width(), w);
    EXPECT_EQ(pic->Height(), h);
    movie::Image img;
    ASSERT_TRUE(pic->Render(img));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(img.At(x, y), PaletteXrgb(idx[size_t(y) * w + x])) << w << " " << x << "," << y;
  }
}

TEST(PictWriter, DirectAndJpegPicturesRenderTheirPixels) {
  const int w = 70, h = 9;
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = uint32_t(x * 3) << 16 | uint32_t(y * 20) << 8 | 0x80;
  movie::Image img;
  auto direct = movie::Picture::Load(PictDirect32(px.data(), w, h));
  ASSERT_TRUE(direct);
  ASSERT_TRUE(direct->Render(img));
  EXPECT_EQ(img.pixels, px);
  auto jpeg = movie::Picture::Load(PictJpeg(px.data(), w, h, 95));
  ASSERT_TRUE(jpeg);
  ASSERT_TRUE(jpeg->Render(img));
  ASSERT_EQ(img.width, w);
  for (size_t i = 0; i < px.size(); ++i)
    for (int s : {0, 8, 16}) ASSERT_NEAR(int(img.pixels[i] >> s & 255), int(px[i] >> s & 255), 24) << i;
}

// Signal to noise in dB of a decoding against its source.
template <typename T>
double Snr(const std::vector<T>& got, const std::vector<T>& want, int zero) {
  double err = 0, sig = 0;
  for (size_t i = 0; i < got.size(); ++i)
    err += std::pow(double(got[i]) - want[i], 2.0), sig += std::pow(double(want[i]) - zero, 2.0);
  return err ? 10 * std::log10(sig / err) : 99;
}

TEST(WaveWriter, ImaAdpcmReadsBackThroughTheSoundReader) {
  struct Case {
    int channels, blockAlign;
    bool list;
  };
  for (const Case& k : {Case{1, 0, false}, Case{2, 0, true}, Case{1, 256, true}}) {
    Sound s;
    s.channels = k.channels;
    const size_t frames = 3000;  // not a whole number of blocks
    for (size_t i = 0; i < frames; ++i)
      for (int c = 0; c < k.channels; ++c) s.samples.push_back(int16_t(12000 * std::sin(i * (0.03 + 0.02 * c))));
    WaveOptions o;
    o.factShortBy = 2;
    o.listChunk = k.list;
    std::vector<uint8_t> w = WaveIma(s, o, k.blockAlign);
    SCOPED_TRACE(testing::Message() << k.channels << " channels, block " << k.blockAlign);

    // The layout the loader counts on: format 17, its samples per block, a short "fact", a cut last block.
    Chunk fmt = FindChunk(w, "fmt "), fact = FindChunk(w, "fact"), data = FindChunk(w, "data");
    ASSERT_TRUE(fmt.size && fact.size && data.size);
    EXPECT_EQ(w[fmt.at] | w[fmt.at + 1] << 8, media::kWaveFormatImaAdpcm);
    const int blockAlign = w[fmt.at + 12] | w[fmt.at + 13] << 8;
    const int spb = w[fmt.at + 18] | w[fmt.at + 19] << 8;
    EXPECT_EQ(blockAlign, k.blockAlign ? k.blockAlign : 512 * k.channels);
    EXPECT_EQ(spb, ImaSamplesPerBlock(blockAlign, k.channels));
    EXPECT_EQ(size_t(spb), media::ImaFramesInBlock(blockAlign, k.channels));
    EXPECT_EQ(size_t(w[fact.at] | w[fact.at + 1] << 8 | w[fact.at + 2] << 16), frames - 2);
    EXPECT_NE(data.size % blockAlign, 0u);

    media::DecodedWave wave;
    ASSERT_EQ(media::ParseWave(w, wave), media::WaveError::None);
    ASSERT_TRUE(wave.has_data);
    EXPECT_EQ(wave.format.format_tag, media::kWaveFormatPcm);
    EXPECT_EQ(wave.format.channels, k.channels);
    EXPECT_EQ(wave.format.samples_per_sec, 22050u);
    EXPECT_EQ(wave.format.bits_per_sample, 8);
    // The smaller of "fact" and what the blocks hold.
    ASSERT_EQ(wave.pcm.size(), (frames - 2) * k.channels);
    std::vector<uint8_t> want8(wave.pcm.size());
    for (size_t i = 0; i < want8.size(); ++i) want8[i] = media::To8Bit(s.samples[i]);
    EXPECT_GT(Snr(wave.pcm, want8, 128), 25.0);

    // The same blocks at 16 bits through the reader's block decoder.
    std::vector<int16_t> dec;
    for (size_t at = 0; at < data.size && dec.size() < frames * k.channels; at += blockAlign) {
      const size_t bytes = std::min<size_t>(blockAlign, data.size - at);
      const size_t n =
          std::min({size_t(spb), media::ImaFramesInBlock(bytes, k.channels), frames - dec.size() / k.channels});
      std::vector<int16_t> block(n * k.channels);
      ASSERT_TRUE(media::DecodeImaBlock({&w[data.at + at], bytes}, k.channels, n, block.data())) << at;
      dec.insert(dec.end(), block.begin(), block.end());
    }
    ASSERT_EQ(dec.size(), frames * k.channels);
    EXPECT_GT(Snr(dec, s.samples, 0), 25.0);
  }
}

TEST(WaveWriter, PcmReadsBackThroughTheSoundReader) {
  Sound s;
  s.channels = 2;
  s.rate = 11025;
  s.samples = {0, 1000, -1000, 32767, -32768, 255};
  for (bool list : {false, true}) {
    WaveOptions o;
    o.listChunk = list;
    media::DecodedWave w16;
    ASSERT_EQ(media::ParseWave(WavePcm16(s, o), w16), media::WaveError::None) << list;
    ASSERT_TRUE(w16.has_data);
    EXPECT_EQ(w16.format.format_tag, media::kWaveFormatPcm);
    EXPECT_EQ(w16.format.channels, 2);
    EXPECT_EQ(w16.format.samples_per_sec, 11025u);
    EXPECT_EQ(w16.format.bits_per_sample, 16);
    EXPECT_EQ(w16.format.block_align, 4);
    ASSERT_EQ(w16.pcm.size(), s.samples.size() * 2);
    for (size_t i = 0; i < s.samples.size(); ++i)
      EXPECT_EQ(int16_t(w16.pcm[2 * i] | w16.pcm[2 * i + 1] << 8), s.samples[i]) << i;

    media::DecodedWave w8;
    ASSERT_EQ(media::ParseWave(WavePcm8(s, o), w8), media::WaveError::None) << list;
    ASSERT_TRUE(w8.has_data);
    EXPECT_EQ(w8.format.bits_per_sample, 8);
    EXPECT_EQ(w8.format.block_align, 2);
    ASSERT_EQ(w8.pcm.size(), s.samples.size());
    for (size_t i = 0; i < s.samples.size(); ++i) EXPECT_EQ(w8.pcm[i], media::To8Bit(s.samples[i])) << i;
    EXPECT_EQ(bool(FindChunk(WavePcm8(s, o), "LIST").size), list);
  }
  // A format without data is a well-formed silence.
  media::DecodedWave none;
  ASSERT_EQ(media::ParseWave(WaveNoData(22050), none), media::WaveError::None);
  EXPECT_FALSE(none.has_data);
  EXPECT_TRUE(none.pcm.empty());
}

TEST(ScriptWriter, ReadsBackThroughTheScriptReader) {
  Script s;
  s.Comment("a comment").Blank("   ").Raw("  KEY\t  name.pic  \t").Row({"2", "café — ok"});
  for (LineEnd e : {LineEnd::kCr, LineEnd::kLf, LineEnd::kCrLf}) {
    std::vector<uint8_t> bytes = s.Bytes(e, e != LineEnd::kCrLf);
    content::ScriptFile f;
    ASSERT_TRUE(f.LoadBytes(bytes));
    ASSERT_EQ(f.RecordCount(), 2);
    EXPECT_EQ(f.GetField(0, 0), "KEY");
    EXPECT_EQ(f.GetField(0, 1), "name.pic");
    EXPECT_EQ(f.GetField(0, 2), "");
    EXPECT_EQ(f.GetInt(1, 0), 2);
    EXPECT_EQ(f.GetField(1, 1), "caf\xE9 \x97 ok");  // Windows-1252 after the reader's conversion
  }
  EXPECT_EQ(Utf8ToMacRoman("é"), "\x8E");
}

namespace {

// A file in the temporary directory, removed with the object.
struct TempFile {
  std::filesystem::path path;
  explicit TempFile(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {}
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  void Write(const std::vector<uint8_t>& b) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

}  // namespace

TEST(BmpWriter, RegionMapsReadBackThroughTheProgramsReader) {
  // Odd width (row padding); area 3 in two separate blobs; a row without areas.
  const int w = 13, h = 6;
  std::vector<uint8_t> areas(size_t(w) * h, 0);
  auto put = [&](int x0, int y0, int x1, int y1, uint8_t a) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) areas[size_t(y) * w + x] = a;
  };
  put(0, 0, 3, 1, 3);
  put(9, 3, 12, 5, 3);
  put(4, 1, 8, 4, 1);
  put(2, 4, 3, 5, 19);
  const BmpOptions variants[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const BmpOptions& o : variants) {
    TempFile f("mkmedia_region.bmp");
    f.Write(Bmp8(areas.data(), w, h, o));
    base::MemBlock dib = ReadDib(f.path);
    ASSERT_TRUE(dib) << o.fileHeader << o.coreHeader;
    RegionMap map;
    ASSERT_EQ(map.BuildRegionMap(std::move(dib)), 1) << o.fileHeader << o.coreHeader;
    EXPECT_EQ(map.Width(), w);
    EXPECT_EQ(map.Height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(map.AreaAt(x, y), areas[size_t(y) * w + x]) << x << "," << y;
    EXPECT_EQ(map.AreaAt(w, 0), 0);
  }
  // A map without any area is refused, as the program expects of a broken file.
  std::vector<uint8_t> empty(size_t(w) * h, 0);
  TempFile f("mkmedia_empty.bmp");
  f.Write(Bmp8(empty.data(), w, h));
  RegionMap map;
  EXPECT_EQ(map.BuildRegionMap(ReadDib(f.path)), 0);
}

TEST(MovieWriter, EveryWrittenFrameIsInTheMovie) {
  struct Case {
    VideoCodec codec;
    const char* name;
  };
  for (const Case& k : {Case{VideoCodec::kCinepak, "cinepak"}, Case{VideoCodec::kAnimation, "qtrle"},
                        Case{VideoCodec::kVideo, "rpza"}}) {
    SCOPED_TRACE(k.name);
    TempFile f("mkmedia_frames.mov");
    MovieParams params;
    params.width = 16, params.height = 8, params.fps = 8, params.frames = 10;
    params.codec = k.codec;
    auto colour = [](int i) { return uint32_t(i * 24) << 8 | 0x400000; };
    ASSERT_TRUE(WriteMovie(f.path.string(), params,
                           [&](int i, std::vector<uint32_t>& px) { std::fill(px.begin(), px.end(), colour(i)); }));
    auto mov = movie::Movie::Open(f.path.string());
    ASSERT_TRUE(mov);
    ASSERT_EQ(mov->Tracks().size(), 1u);
    EXPECT_TRUE(mov->Tracks()[0].video);
    EXPECT_EQ(mov->Tracks()[0].codec, k.name);
    EXPECT_EQ(mov->FrameCount(), params.frames);
    // The last frame lasts as long as the others: the movie runs the full 10 / 8 seconds.
    EXPECT_EQ(mov->Duration() * 1000 / mov->TimeScale(), 1250);
    movie::Image img;
    for (int i = 0; i < params.frames; ++i) {
      ASSERT_TRUE(mov->FrameByIndex(i, img)) << i;
      ASSERT_EQ(img.width, params.width);
      ASSERT_EQ(img.height, params.height);
      // Flat frames survive even the lossy coders within a few steps.
      for (int sh : {0, 8, 16})
        EXPECT_NEAR(int(img.At(7, 3) >> sh & 255), int(colour(i) >> sh & 255), 12) << i << " " << sh;
    }
  }
}

TEST(MovieWriter, SoundIsAMonoTrackOfItsLength) {
  TempFile f("mkmedia_sound.mov");
  MovieParams params;
  params.width = 16, params.height = 8, params.fps = 10, params.frames = 10;
  params.audioRate = 22050;
  params.audio.resize(22050);
  for (size_t i = 0; i < params.audio.size(); ++i) params.audio[i] = int16_t(8000 * std::sin(i * 0.05));
  ASSERT_TRUE(WriteMovie(f.path.string(), params,
                         [](int, std::vector<uint32_t>& px) { std::fill(px.begin(), px.end(), 0x336699u); }));
  auto mov = movie::Movie::Open(f.path.string());
  ASSERT_TRUE(mov);
  const movie::TrackInfo* sound = nullptr;
  for (const movie::TrackInfo& t : mov->Tracks())
    if (!t.video) sound = &t;
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sample_rate, 22050);
  EXPECT_EQ(sound->channels, 1);
  EXPECT_NEAR(sound->seconds, 1.0, 0.05);
  EXPECT_EQ(mov->FrameCount(), params.frames);
}
