// The picture operations and the clipped, offset draw, on pictures written by ImageMagick.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "graphics/Palette.h"
#include "graphics/Picture.h"
#include "graphics/Surface.h"
#include "movie/PictBuilder.h"
#include "movie/pict.h"
#include "pictures/Fixtures.h"

namespace {

constexpr uint32_t kSentinel = 0x123456;
constexpr uint8_t kSentinel8 = 17;

// An ImageMagick picture with the PPM it was made from.
struct Source {
  std::string pict;
  pictfix::Rgb rgb;
};

bool MakeSource(const std::string& name, const std::string& size, const std::string& seed, bool palette, Source& out) {
  const std::string ppm = name + ".ppm", pict = name + ".pict";
  const std::string colours = palette ? " -colors 200 +dither" : "";
  if (!pictfix::Make(ppm,
                     "convert -size " + size + " -seed " + seed + " plasma:fractal" + colours + " -depth 8 ppm:{}"))
    return false;
  if (!pictfix::Make(pict, "convert ppm:" + pictfix::Path(ppm) + (palette ? " -type Palette" : "") + " PICT:{}"))
    return false;
  out.pict = pictfix::Path(pict);
  return pictfix::ReadPpm(pictfix::Path(ppm), out.rgb);
}

// A picture opened, loaded and its file closed again.
PictureHandle Load(const std::string& path) {
  PictureFileRef ref = kNoPictureFile;
  if (OpenPictureFile(path, ref) != kPictureOk) return nullptr;
  PictureHandle pic = LoadPictureFromFile(ref);
  ClosePictureFile(ref);
  return pic;
}

struct Target {
  PixelSurface surface;
  Target(int w, int h, PixelFormat format) {
    static const bool loaded = LoadPalettes() != 0;
    (void)loaded;
    surface.Allocate(w, h, format);
    surface.Begin();
    Clear();
  }
  ~Target() { surface.End(); }
  void Clear() {
    const Rect all = surface.GetBounds();
    for (int y = 0; y < all.bottom; ++y)
      for (int x = 0; x < all.right; ++x) {
        uint8_t* row = surface.Buffer().Row(y);
        if (surface.Buffer().format == PixelFormat::kIndexed8) row[x] = kSentinel8;
        else std::memcpy(row + 4 * x, &kSentinel, 4);
      }
  }
  uint32_t At(int x, int y) const { return surface.GetPixel(x, y); }
};

uint8_t Nearest(uint32_t c) {
  return ScreenPalette.NearestIndex(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                    static_cast<uint8_t>(c));
}

// ---- The engine's operations ----

struct FixtureCase {
  const char* name;
  const char* size;
  const char* seed;
  bool palette;
};
const FixtureCase kFixtures[] = {{"plasma8", "53x31", "5", true}, {"plasma32", "61x29", "7", false}};

class ImageMagickPicture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ImageMagickPicture, OpensMeasuresAndDrawsItsSourceExactly) {
  const FixtureCase& c = GetParam();
  Source src;
  ASSERT_TRUE(MakeSource(c.name, c.size, c.seed, c.palette, src)) << "ImageMagick's convert is needed (scripts/deps)";
  const int32_t open_before = OpenPictureFileCount();
  PictureFileRef ref = kNoPictureFile;
  ASSERT_EQ(OpenPictureFile(src.pict, ref, kPictureFileMode), kPictureOk);
  EXPECT_NE(ref, kNoPictureFile);
  PictureFrame frame;
  ASSERT_EQ(GetPictureFileFrame(ref, frame), kPictureOk);
  EXPECT_EQ(frame.width, src.rgb.width);
  EXPECT_EQ(frame.height, src.rgb.height);
  PictureHandle pic = LoadPictureFromFile(ref);
  ASSERT_TRUE(pic);

  // Straight from the file, into a true-colour target at an offset.
  Target t32(src.rgb.width + 9, src.rgb.height + 4, PixelFormat::kXrgb8888);
  EXPECT_EQ(DrawPictureFile(t32.surface, ref, 5, 3, frame.width, frame.height, 0, 0), 1);
  ClosePictureFile(ref);
  EXPECT_EQ(OpenPictureFileCount(), open_before);
  int bad = 0;
  for (int y = 0; y < src.rgb.height + 4; ++y)
    for (int x = 0; x < src.rgb.width + 9; ++x) {
      const bool in = x >= 5 && y >= 3 && x < 5 + src.rgb.width && y < 3 + src.rgb.height;
      bad += t32.At(x, y) != (in ? src.rgb.At(x - 5, y - 3) : kSentinel);
    }
  EXPECT_EQ(bad, 0);

  // The loaded picture outlives its file; on the 8-bit display every colour is the nearest palette entry.
  PictureFrame frame2;
  ASSERT_EQ(GetPictureFrame(pic, frame2), kPictureOk);
  EXPECT_EQ(frame2.width, frame.width);
  Target t8(src.rgb.width, src.rgb.height, PixelFormat::kIndexed8);
  EXPECT_EQ(DrawPicture(t8.surface, pic, 0, 0, frame.width, frame.height, 0, 0), 1);
  bad = 0;
  for (int y = 0; y < src.rgb.height; ++y)
    for (int x = 0; x < src.rgb.width; ++x) bad += t8.At(x, y) != Nearest(src.rgb.At(x, y));
  EXPECT_EQ(bad, 0);
  DisposePicture(pic);
  EXPECT_FALSE(pic);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImageMagickPicture, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<FixtureCase>& i) { return std::string(i.param.name); });

TEST(PictureEngine, DrawsScaledToTheDestinationRectangle) {
  Source src;
  ASSERT_TRUE(MakeSource("plasma32", "61x29", "7", false, src));
  PictureHandle pic = Load(src.pict);
  ASSERT_TRUE(pic);
  movie::Image want;
  ASSERT_TRUE(pic->Render(122, 58, want));
  Target t(130, 60, PixelFormat::kXrgb8888);
  ASSERT_EQ(DrawPictureInto(t.surface, pic, Rect{4, 1, 126, 59}), kPictureOk);
  int bad = 0;
  for (int y = 0; y < 58; ++y)
    for (int x = 0; x < 122; ++x) bad += t.At(x + 4, y + 1) != want.At(x, y);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(t.At(3, 1), kSentinel);
  EXPECT_EQ(t.At(126, 1), kSentinel);
}

std::vector<uint8_t> BigFrame() {
  pictb::Pict p(1, movie::Rect{0, 0, 10, 4097});
  p.End();
  return p.d;
}
std::vector<uint8_t> NotAPicture() { return std::vector<uint8_t>(700, 0x41); }
std::vector<uint8_t> Empty() { return {}; }
std::vector<uint8_t> Truncated() {
  Source src;
  if (!MakeSource("plasma8", "53x31", "5", true, src)) return {};
  std::vector<uint8_t> d = pictfix::ReadFile(src.pict);
  d.resize(d.size() / 2);
  return d;
}

struct BadFile {
  const char* name;
  std::vector<uint8_t> (*make)();
};
const BadFile kBadFiles[] = {
    {"frame_wider_than_4096", BigFrame}, {"not_a_picture", NotAPicture}, {"empty", Empty}, {"truncated", Truncated}};

class PictureOpenFails : public testing::TestWithParam<BadFile> {};

TEST_P(PictureOpenFails, AndLeavesNoFileOpen) {
  const std::string path = pictfix::Path(std::string("bad_") + GetParam().name + ".pict");
  pictfix::WriteFile(path, GetParam().make());
  const int32_t before = OpenPictureFileCount();
  PictureFileRef ref = 5;
  EXPECT_NE(OpenPictureFile(path, ref), kPictureOk);
  EXPECT_EQ(ref, kNoPictureFile);
  EXPECT_EQ(OpenPictureFileCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureOpenFails, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

TEST(PictureEngine, RefusesWhatIsNotThere) {
  PictureFileRef ref = 1;
  EXPECT_EQ(OpenPictureFile(pictfix::Path("no_such.pict"), ref), kPictureCannotOpen);
  EXPECT_EQ(ref, kNoPictureFile);
  EXPECT_EQ(OpenPictureFile("", ref), kPictureCannotOpen);
  EXPECT_EQ(OpenPictureFile(pictfix::Dir(), ref), kPictureCannotOpen);
  PictureFrame f{3, 4};
  EXPECT_NE(GetPictureFileFrame(kNoPictureFile, f), kPictureOk);
  EXPECT_EQ(f.width, 0);
  EXPECT_FALSE(LoadPictureFromFile(kNoPictureFile));
  EXPECT_FALSE(LoadPictureFromFile(0));
  ClosePictureFile(kNoPictureFile);  // ignored
  ClosePictureFile(-3);

  Target t(10, 10, PixelFormat::kXrgb8888);
  PictureHandle none;
  EXPECT_EQ(DrawPicture(t.surface, none, 0, 0, 10, 10, 0, 0), 0);
  EXPECT_EQ(DrawPictureFile(t.surface, kNoPictureFile, 0, 0, 10, 10, 0, 0), 0);
  EXPECT_NE(DrawPictureInto(t.surface, none, Rect{0, 0, 10, 10}), kPictureOk);

  // A surface without pixels (not begun) cannot be drawn into.
  Source src;
  ASSERT_TRUE(MakeSource("plasma32", "61x29", "7", false, src));
  PictureHandle pic = Load(src.pict);
  ASSERT_TRUE(pic);
  PixelSurface idle;
  idle.Allocate(61, 29, PixelFormat::kXrgb8888);
  EXPECT_EQ(DrawPicture(idle, pic, 0, 0, 61, 29, 0, 0), 0);
  // Absurd coordinates fail instead of overflowing.
  EXPECT_EQ(DrawPicture(t.surface, pic, INT32_MAX - 5, 0, 61, 29, 0, 0), 0);
  EXPECT_EQ(DrawPicture(t.surface, pic, 0, 0, 10, 10, INT32_MIN, 0), 0);
}

// ---- The clipped, offset draw ----

struct ShiftCase {
  const char* name;
  int x, y, w, h, sx, sy;
  bool origin;
  Rect originRect;
};

const ShiftCase kShifts[] = {
    // A 100 x 50 picture from source (10, 0), 90 x 50, at (0, 0): shifted 10 to the left.
    {"source_10_0", 0, 0, 90, 50, 10, 0, false, {}},
    {"inner_part_elsewhere", 7, 5, 40, 20, 30, 12, false, {}},
    {"negative_source", 20, 4, 100, 50, -5, -3, false, {}},
    {"part_under_an_origin", 3, 2, 60, 30, 10, 5, true, {4, 6, 110, 58}},
    {"whole_under_an_origin", 0, 0, 100, 50, 0, 0, true, {10, 5, 130, 70}},
    {"whole_clipped_by_the_origin", 0, 0, 100, 50, 0, 0, true, {10, 5, 60, 40}},
    {"nothing_visible", 200, 0, 90, 50, 10, 0, false, {}},
};

class ShiftedDraw : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftedDraw, ShowsExactlyThePartAskedFor) {
  const ShiftCase& c = GetParam();
  Source src;
  ASSERT_TRUE(MakeSource("wide", "100x50", "3", false, src));
  PictureHandle pic = Load(src.pict);
  ASSERT_TRUE(pic);
  Target t(140, 70, PixelFormat::kXrgb8888);
  if (c.origin) t.surface.SetOrigin(c.originRect);
  EXPECT_EQ(DrawPicture(t.surface, pic, c.x, c.y, c.w, c.h, c.sx, c.sy), 1);
  const int ox = c.origin ? c.originRect.left : 0, oy = c.origin ? c.originRect.top : 0;
  int bad = 0;
  for (int dy = 0; dy < 70; ++dy)
    for (int dx = 0; dx < 140; ++dx) {
      const int lx = dx - ox, ly = dy - oy, px = lx - c.x + c.sx, py = ly - c.y + c.sy;
      const bool in = (!c.origin || c.originRect.Contains(dx, dy)) &&
                      Rect{c.x, c.y, c.x + c.w, c.y + c.h}.Contains(lx, ly) && px >= 0 && py >= 0 && px < 100 &&
                      py < 50;
      bad += t.At(dx, dy) != (in ? src.rgb.At(px, py) : kSentinel);
    }
  EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShiftedDraw, testing::ValuesIn(kShifts),
                         [](const testing::TestParamInfo<ShiftCase>& i) { return std::string(i.param.name); });

TEST(ShiftedDraw, KeepsTheCallersRoundClip) {
  Source src;
  ASSERT_TRUE(MakeSource("wide", "100x50", "3", false, src));
  PictureHandle pic = Load(src.pict);
  ASSERT_TRUE(pic);
  Target t(140, 70, PixelFormat::kXrgb8888);
  const Region round = Region::FromEllipse(Rect{10, 5, 130, 65});
  t.surface.SetClipRegion(&round);
  ASSERT_EQ(DrawPicture(t.surface, pic, 0, 0, 90, 50, 10, 0), 1);
  int bad = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 140; ++x) {
      const bool in = round.Contains(x, y) && x < 90 && y < 50;
      bad += t.At(x, y) != (in ? src.rgb.At(x + 10, y) : kSentinel);
    }
  EXPECT_EQ(bad, 0);
  // Afterwards the round clip alone still limits drawing: not cleared, not narrowed to the draw rectangle.
  t.surface.FillRect(Rect{0, 0, 140, 70}, RgbColor::From8(0xAB, 0xCD, 0xEF));
  bad = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 140; ++x) bad += t.At(x, y) != (round.Contains(x, y) ? 0xABCDEFu : kSentinel);
  EXPECT_EQ(bad, 0);
}

// Where the picture draws nothing, the target keeps its pixels, on both displays.
TEST(PictureCoverage, UndrawnPixelsAreLeftAlone) {
  pictb::Pict p(1, movie::Rect{0, 0, 12, 16});
  p.Op(0x31), p.R(movie::Rect{2, 3, 6, 8});  // PaintRect, black
  p.End();
  const std::string path = pictfix::Path("paintrect.pict");
  pictfix::WriteFile(path, p.d);
  PictureHandle pic = Load(path);
  ASSERT_TRUE(pic);
  for (PixelFormat format : {PixelFormat::kXrgb8888, PixelFormat::kIndexed8}) {
    Target t(20, 14, format);
    ASSERT_EQ(DrawPicture(t.surface, pic, 1, 1, 16, 12, 0, 0), 1);
    const uint32_t black = t.surface.MapColor(kBlack),
                   sentinel = format == PixelFormat::kIndexed8 ? kSentinel8 : kSentinel;
    int bad = 0;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= 4 && x < 9 && y >= 3 && y < 7;
        bad += t.At(x, y) != (in ? black : sentinel);
      }
    EXPECT_EQ(bad, 0) << DepthOf(format);
  }
}

}  // namespace
