// Pictures written by ImageMagick: our renderer must reproduce the source pixel for pixel.
#include <gtest/gtest.h>

#include "movie/Fixtures.h"
#include "movie/PictBuilder.h"
#include "movie/pict.h"

namespace {

struct Case {
  const char* name;
  const char* make_source;   // ImageMagick command writing the source image to {}
  const char* pict_options;  // options for writing the PICT
  bool indexed;              // expected to come out as indices into the picture's colour table
};

const Case kCases[] = {
    {"direct32", "convert -size 61x29 -seed 7 plasma:fractal -depth 8 ppm:{}", "", false},
    {"wide32", "convert -size 300x7 -seed 3 plasma:fractal -depth 8 ppm:{}", "", false},
    {"packbits8", "convert -size 53x31 -seed 5 plasma:fractal -colors 200 +dither -depth 8 ppm:{}", "-type Palette",
     true},
    {"packbits8_wide", "convert -size 230x9 -seed 9 plasma:fractal -colors 150 +dither -depth 8 ppm:{}",
     "-type Palette", true},
    {"packbits8_long", "convert -size 270x9 -seed 2 plasma:fractal -colors 90 +dither -depth 8 ppm:{}", "-type Palette",
     true},
    {"bilevel", "convert -size 45x21 -seed 4 plasma:fractal -monochrome -depth 8 ppm:{}", "-type Palette", true},
};

class ImageMagickPict : public testing::TestWithParam<Case> {};

TEST_P(ImageMagickPict, RendersTheSourceExactly) {
  const Case& c = GetParam();
  std::string src = std::string(c.name) + ".ppm", pict = std::string(c.name) + ".pict";
  ASSERT_TRUE(fixtures::Make(src, c.make_source)) << "ImageMagick's convert is needed (scripts/deps)";
  ASSERT_TRUE(fixtures::Make(pict, "convert ppm:" + fixtures::Path(src) + " " + c.pict_options + " PICT:{}"));
  movie::Image want, got;
  ASSERT_TRUE(fixtures::ReadPpm(fixtures::Path(src), want));
  auto pic = movie::Picture::LoadFile(fixtures::Path(pict));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Width(), want.width);
  EXPECT_EQ(pic->Height(), want.height);
  ASSERT_TRUE(pic->Render(got));
  EXPECT_TRUE(got.coverage.empty());
  EXPECT_EQ(fixtures::Differences(got, want), 0);
  EXPECT_EQ(got.indexed, c.indexed);
  if (got.indexed) {
    // The 8-bit case: the indices map through the picture's own colour table to the same image.
    movie::Image mapped = got;
    for (size_t i = 0; i < mapped.pixels.size(); ++i) mapped.pixels[i] = got.palette[got.indices[i]];
    EXPECT_EQ(fixtures::Differences(mapped, want), 0);
  }

  // The same picture without its 512-byte file header.
  std::vector<uint8_t> data = fixtures::ReadFile(fixtures::Path(pict));
  ASSERT_GT(data.size(), 512u);
  auto bare = movie::Picture::Load(std::span<const uint8_t>(data).subspan(512));
  ASSERT_TRUE(bare);
  movie::Image got2;
  ASSERT_TRUE(bare->Render(got2));
  EXPECT_EQ(fixtures::Differences(got2, want), 0);
}

INSTANTIATE_TEST_SUITE_P(Pict, ImageMagickPict, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A JPEG-compressed picture: equals libjpeg's decode of its payload (done by ImageMagick).
TEST(ImageMagickPictJpeg, EqualsTheDecodedPayload) {
  ASSERT_TRUE(fixtures::Make("jpeg_src.ppm", "convert -size 67x35 -seed 11 plasma:fractal -depth 8 ppm:{}"));
  ASSERT_TRUE(fixtures::Make("jpeg.pict", "convert ppm:" + fixtures::Path("jpeg_src.ppm") + " -compress JPEG PICT:{}"));
  std::vector<uint8_t> data = fixtures::ReadFile(fixtures::Path("jpeg.pict"));
  // Cut the JPEG stream out of the picture and let ImageMagick decode it.
  size_t a = 0, b = 0;
  for (size_t i = 0; i + 1 < data.size(); ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xD8) {
      a = i;
      break;
    }
  for (size_t i = a; i + 1 < data.size(); ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xD9) {
      b = i + 2;
      break;
    }
  ASSERT_GT(b, a);
  {
    std::ofstream out(fixtures::Path("jpeg_payload.jpg"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data() + a), static_cast<std::streamsize>(b - a));
  }
  ASSERT_TRUE(fixtures::Run("convert " + fixtures::Path("jpeg_payload.jpg") +
                            " -depth 8 ppm:" + fixtures::Path("jpeg_payload.ppm")));
  movie::Image want, got;
  ASSERT_TRUE(fixtures::ReadPpm(fixtures::Path("jpeg_payload.ppm"), want));
  auto pic = movie::Picture::Load(data);
  ASSERT_TRUE(pic);
  bool has_qt = false;
  for (auto [op, n] : pic->Opcodes()) has_qt |= op == 0x8200;
  EXPECT_TRUE(has_qt);
  ASSERT_TRUE(pic->Render(got));
  EXPECT_EQ(fixtures::Differences(got, want), 0);
}

// Scaled drawing: twice the size repeats each source pixel 2 x 2.
TEST(ImageMagickPictScaled, DoubleSize) {
  ASSERT_TRUE(fixtures::Make("direct32.ppm", kCases[0].make_source));
  ASSERT_TRUE(fixtures::Make("direct32.pict", "convert ppm:" + fixtures::Path("direct32.ppm") + " PICT:{}"));
  movie::Image want, got;
  ASSERT_TRUE(fixtures::ReadPpm(fixtures::Path("direct32.ppm"), want));
  auto pic = movie::Picture::LoadFile(fixtures::Path("direct32.pict"));
  ASSERT_TRUE(pic);
  ASSERT_TRUE(pic->Render(want.width * 2, want.height * 2, got));
  int bad = 0;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) bad += got.At(x, y) != want.At(x / 2, y / 2);
  EXPECT_EQ(bad, 0);
}

// Other codecs inside CompressedQuickTime: a first frame encoded by FFmpeg, wrapped in a picture, must
// equal FFmpeg's own decode of it.
struct QtCodec {
  const char* name;
  const char* options;  // null: the movie is kept in the repository (fixtures/still_<name>.mov)
  const char* fourcc;
  int depth;
  int width, height;
};

const QtCodec kQtCodecs[] = {
    {"qtrle", "-c:v qtrle", "rle ", 24, 96, 64},
    {"raw", "-c:v rawvideo -pix_fmt rgb24", "raw ", 24, 96, 64},
    {"rpza", nullptr, "rpza", 16, 64, 64},  // FFmpeg 5.1's encoder: -c:v rpza -pix_fmt rgb555be
    {"cinepak", "-c:v cinepak", "cvid", 24, 96, 64},
};

class CompressedQtCodec : public testing::TestWithParam<QtCodec> {};

TEST_P(CompressedQtCodec, EqualsFfmpegsDecode) {
  const QtCodec& c = GetParam();
  const int w = c.width, h = c.height;
  std::string mov = std::string("still_") + c.name + ".mov", src = fixtures::Stored(mov);
  if (!c.options) {
    // FFmpeg's view of a stored movie is made afresh: a build directory may hold one of an older encode.
    std::filesystem::remove(fixtures::Path(mov + ".bin"));
    std::filesystem::remove(fixtures::Path(mov + ".bgr0"));
  } else {
    src = fixtures::Path(mov);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    ASSERT_TRUE(fixtures::Make(
        mov, "ffmpeg -y -f lavfi -i testsrc=size=" + size + ":rate=1:duration=1 " + c.options + " -f mov {}"));
  }
  ASSERT_TRUE(fixtures::Make(mov + ".bin", "ffmpeg -y -i " + src + " -map 0:v -c copy -frames:v 1 -f data {}"));
  ASSERT_TRUE(fixtures::Make(mov + ".bgr0", "ffmpeg -y -i " + src + " -frames:v 1 -pix_fmt bgr0 -f rawvideo {}"));
  movie::Image want, got;
  ASSERT_TRUE(fixtures::ReadBgr0(fixtures::Path(mov + ".bgr0"), w, h, want));
  pictb::Pict p(2, movie::Rect{0, 0, h, w});
  p.CompressedQt(c.fourcc, w, h, c.depth, fixtures::ReadFile(fixtures::Path(mov + ".bin")));
  p.End();
  auto pic = movie::Picture::Load(p.d);
  ASSERT_TRUE(pic);
  ASSERT_TRUE(pic->Render(got));
  EXPECT_EQ(fixtures::Differences(got, want), 0);
}

INSTANTIATE_TEST_SUITE_P(Codecs, CompressedQtCodec, testing::ValuesIn(kQtCodecs),
                         [](const testing::TestParamInfo<QtCodec>& i) { return std::string(i.param.name); });

}  // namespace
