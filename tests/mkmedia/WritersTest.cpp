// The writers read back through the program's own readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Bmp.h"
#include "Movie.h"
#include "Pict.h"
#include "Script.h"
#include "Wave.h"
#include "content/ScriptFile.h"
#include "graphics/Palette.h"
#include "graphics/RegionMap.h"
#include "movie/movie.h"
#include "movie/pict.h"

using namespace mkmedia;

namespace {

uint32_t PaletteXrgb(int i) {
  const RgbColor* p = ScreenPaletteTable();
  return uint32_t(p[i].R8()) << 16 | uint32_t(p[i].G8()) << 8 | p[i].B8();
}

// The published IMA ADPCM decoder, as the sound loader implements it.
std::vector<int16_t> DecodeIma(const uint8_t* data, size_t size, int channels, int blockAlign, int spb, size_t frames) {
  static const int steps[89] = {7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
                                88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494,
                                544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499,
                                2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442,
                                11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  static const int shift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
  std::vector<int16_t> out;
  for (size_t at = 0; at < size && out.size() < frames * channels; at += blockAlign) {
    const uint8_t* b = data + at;
    size_t len = std::min<size_t>(blockAlign, size - at);
    int pred[2], idx[2];
    for (int c = 0; c < channels; ++c) {
      pred[c] = int16_t(b[4 * c] | b[4 * c + 1] << 8), idx[c] = b[4 * c + 2];
      out.push_back(int16_t(pred[c]));
    }
    std::vector<std::vector<int16_t>> ch(channels);
    for (size_t w = 4 * channels; w + 4 <= len; w += 4) {
      int c = int((w / 4 - channels) % channels);
      for (int k = 0; k < 8; ++k) {
        int code = (b[w + k / 2] >> ((k & 1) * 4)) & 15;
        int step = steps[idx[c]], d = step >> 3;
        if (code & 4) d += step;
        if (code & 2) d += step >> 1;
        if (code & 1) d += step >> 2;
        pred[c] = std::clamp(pred[c] + ((code & 8) ? -d : d), -32768, 32767);
        idx[c] = std::clamp(idx[c] + shift[code], 0, 88);
        ch[c].push_back(int16_t(pred[c]));
      }
    }
    size_t n = std::min<size_t>(ch[0].size(), spb - 1);
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) out.push_back(ch[c][i]);
  }
  out.resize(std::min(out.size(), frames * channels));
  return out;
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
      for (int x = 0; x < w; ++x) ASSERT_EQ(img.At(x, y), PaletteXrgb(idx[size_t(y) * w + x])) << w << " " << x << "," << y;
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

TEST(WaveWriter, ImaAdpcmDecodesCloseToTheSource) {
  for (int channels : {1, 2}) {
    Sound s;
    s.channels = channels;
    const size_t frames = 3000;  // not a whole number of blocks
    for (size_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) s.samples.push_back(int16_t(12000 * std::sin(i * (0.03 + 0.02 * c))));
    WaveOptions o;
    o.factShortBy = 2;
    std::vector<uint8_t> w = WaveIma(s, o);
    ASSERT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    Chunk fmt = FindChunk(w, "fmt "), fact = FindChunk(w, "fact"), data = FindChunk(w, "data");
    ASSERT_TRUE(fmt.size && fact.size && data.size);
    EXPECT_EQ(w[fmt.at] | w[fmt.at + 1] << 8, 17);
    int blockAlign = w[fmt.at + 12] | w[fmt.at + 13] << 8;
    int spb = w[fmt.at + 18] | w[fmt.at + 19] << 8;
    EXPECT_EQ(spb, ImaSamplesPerBlock(blockAlign, channels));
    size_t factCount = w[fact.at] | w[fact.at + 1] << 8 | w[fact.at + 2] << 16;
    EXPECT_EQ(factCount, frames - 2);
    // The loader's frame count: whole blocks plus the partial block's frames, then the smaller "fact".
    size_t r = data.size % blockAlign;
    size_t counted = data.size / blockAlign * spb + (r >= size_t(4 * channels) ? (r - 4 * channels) * 2 / channels + 1 : 0);
    EXPECT_GE(counted, frames);
    EXPECT_NE(r, 0u);
    std::vector<int16_t> dec = DecodeIma(&w[data.at], data.size, channels, blockAlign, spb, frames);
    ASSERT_EQ(dec.size(), frames * channels);
    double err = 0, sig = 0;
    for (size_t i = 0; i < dec.size(); ++i) err += std::pow(dec[i] - s.samples[i], 2.0), sig += std::pow(s.samples[i], 2.0);
    EXPECT_GT(10 * std::log10(sig / err), 25.0) << channels;
  }
}

TEST(WaveWriter, PcmLayouts) {
  Sound s;
  s.channels = 2;
  s.samples = {0, 1000, -1000, 32767};
  WaveOptions list;
  list.listChunk = true;
  std::vector<uint8_t> w16 = WavePcm16(s, list);
  Chunk d = FindChunk(w16, "data");
  ASSERT_EQ(d.size, 8u);
  EXPECT_EQ(int16_t(w16[d.at + 2] | w16[d.at + 3] << 8), 1000);
  EXPECT_TRUE(FindChunk(w16, "LIST").size);
  std::vector<uint8_t> w8 = WavePcm8(s);
  d = FindChunk(w8, "data");
  ASSERT_EQ(d.size, 4u);
  EXPECT_EQ(w8[d.at], 128);
  EXPECT_EQ(w8[d.at + 3], 255);
  EXPECT_FALSE(FindChunk(WaveNoData(22050), "data").size);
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
  TempFile f("mkmedia_frames.mov");
  MovieSpec spec;
  spec.width = 16, spec.height = 8, spec.fps = 8, spec.frames = 10;
  ASSERT_TRUE(WriteMovie(f.path.string(), spec, [](int i, std::vector<uint32_t>& px) {
    std::fill(px.begin(), px.end(), uint32_t(i * 20) << 8);
  }));
  auto mov = movie::Movie::Open(f.path.string());
  ASSERT_TRUE(mov);
  EXPECT_EQ(mov->FrameCount(), spec.frames);
  // The last frame lasts as long as the others: the movie runs the full 10 / 8 seconds.
  EXPECT_EQ(mov->Duration() * 1000 / mov->TimeScale(), 1250);
}
