// Exact-pixel images of the rasteriser's shapes, drawn at 8 and at 32 bits.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>

#include "Golden.h"
#include "Support.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"

namespace {

const RgbColor kRed = RgbColor::From8(0xFF, 0, 0);
const RgbColor kYellow = RgbColor::From8(0xFF, 0xFF, 0);
const RgbColor kBlue = RgbColor::From8(0x33, 0x66, 0xCC);
const RgbColor kGrey = RgbColor::From8(0x80, 0x80, 0x80);
const RgbColor kGreen = RgbColor::From8(0, 0xCC, 0x33);

class GoldenTest : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    testsupport::EnsurePalettes();
    SetDisplayDepth(GetParam());
  }
  void TearDown() override { SetDisplayDepth(32); }
  std::string Name(const char* scene) const { return std::string(scene) + "_" + std::to_string(GetParam()); }
  void Check(const char* scene, const OffscreenBitmap& b) {
    std::string diff = golden::Compare(Name(scene), b.Buffer());
    EXPECT_TRUE(diff.empty()) << diff;
  }
};

TEST_P(GoldenTest, Lines) {
  OffscreenBitmap b;
  ASSERT_EQ(b.Create(48, 32), 1);
  b.Begin();
  b.FillBlack(b.GetBounds());
  b.SetPen(1, kWhite);
  // A fan of one-pixel lines in every octant from the centre.
  const Point ends[] = {{23, 1}, {40, 2}, {46, 10}, {46, 22}, {40, 30}, {23, 30}, {6, 30}, {1, 22}, {1, 10}, {6, 2}};
  for (const Point& e : ends) {
    b.MoveTo(23, 16);
    b.LineTo(e.x, e.y);
  }
  b.SetPen(3, kYellow);
  b.MoveTo(3, 3);
  b.LineTo(14, 8);
  b.SetPen(4, kRed);
  b.MoveTo(34, 24);
  b.LineTo(44, 26);
  const Point zig[] = {{2, 28}, {8, 24}, {14, 28}, {20, 24}};
  b.DrawPolyline(zig, 4, kGreen);
  b.End();
  Check("lines", b);
}

TEST_P(GoldenTest, PolygonsAndEllipses) {
  OffscreenBitmap b;
  ASSERT_EQ(b.Create(64, 40), 1);
  b.Begin();
  b.FillRect(b.GetBounds(), kGrey);
  b.SetPen(1, kWhite);
  b.SetBrush(kBlue);
  const Point star[] = {{16, 1}, {25, 30}, {1, 12}, {31, 12}, {7, 30}};  // alternate rule: hollow centre
  b.DrawPolygon(star, 5);
  b.SetPen(2, kYellow);
  b.SetBrush(kRed);
  const Point tri[] = {{36, 2}, {62, 6}, {44, 18}};
  b.DrawPolygon(tri, 3);
  b.FillEllipse({34, 20, 46, 32}, kGreen);
  b.FillEllipse({48, 22, 63, 29}, kWhite);
  b.FillEllipse({2, 33, 9, 40}, kYellow);
  b.FrameRect({12, 33, 30, 39}, kWhite);
  b.End();
  Check("shapes", b);
}

TEST_P(GoldenTest, RegionCombine) {
  OffscreenBitmap b;
  ASSERT_EQ(b.Create(80, 24), 1);
  b.Begin();
  b.FillBlack(b.GetBounds());
  const int32_t modes[] = {kRgnAnd, kRgnOr, kRgnXor, kRgnDiff};
  for (int32_t i = 0; i < 4; ++i) {
    int32_t x = i * 20;
    Region box = CreateRectRegion({x + 1, 2, x + 13, 14});
    Region disc = CreateEllipticRegion({x + 6, 7, x + 19, 21});
    Region out = CreateEmptyRegion();
    CombineRegions(out, box, disc, static_cast<int16_t>(modes[i]));
    b.SetBrush(kBlue);
    b.FillRegion(out);
    b.FrameRegion(out, kYellow);
  }
  b.End();
  Check("regions", b);
}

TEST_P(GoldenTest, ClipWithOrigin) {
  OffscreenBitmap b;
  ASSERT_EQ(b.Create(40, 30), 1);
  b.Begin();
  b.FillBlack(b.GetBounds());
  b.SetOrigin({10, 8, 30, 22});  // a view at 10,8, 20 x 14
  b.FillRect({-5, -5, 8, 8}, kRed);
  b.FillEllipse({8, 4, 30, 20}, kGreen);
  b.SetPen(1, kWhite);
  b.MoveTo(-10, -10);
  b.LineTo(30, 30);
  b.ResetOrigin();
  b.FrameRect({9, 7, 31, 23}, kGrey);
  b.End();
  Check("clip", b);
}

INSTANTIATE_TEST_SUITE_P(Depths, GoldenTest, ::testing::Values(32, 8),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "bits" + std::to_string(i.param); });

// Text images depend on the font files: each is recorded with the hash of the file that made it.
class GoldenText : public GoldenTest {};

TEST_P(GoldenText, TextOnBaseline) {
  const std::string record = std::string(ASTRAVEL_GRAPHICS_GOLDEN_DIR) + "/fonts.txt";
  const char* const files[] = {ArialFontPath(0), ArialFontPath(kFontBold), ArialFontPath(kFontItalic)};
  const char* update = std::getenv("ASTRAVEL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(record);
    for (const char* f : files) out << f << " " << std::hex << golden::FileHash(f) << "\n";
  } else {
    std::ifstream in(record);
    for (const char* f : files) {
      std::string path;
      uint64_t made = 0;
      in >> path >> std::hex >> made;
      const uint64_t installed = golden::FileHash(f);
      if (path != f || made != installed)
        GTEST_SKIP() << "The text golden image was made with " << path << " (FNV-1a " << std::hex << made
                     << "); the installed " << f << " is not that file (FNV-1a " << installed
                     << "), so the image cannot be compared. Regenerate with ASTRAVEL_UPDATE_GOLDEN=1 and look "
                        "at the new image before keeping it.";
    }
  }
  OffscreenBitmap b;
  ASSERT_EQ(b.Create(72, 40), 1);
  b.Begin();
  b.FillBlack(b.GetBounds());
  b.FrameRect({0, 16, 72, 17}, kGrey);  // the baseline at y = 16, drawn before the text
  b.SetFont(4, 0, 12);
  b.DrawString(2, 16, "Mars 1997", kWhite);
  b.SetFont(2, kFontBold, 10);
  b.DrawString(2, 32, "Orbit", kYellow);
  b.SetFont(2, kFontItalic | kFontUnderline, 10);
  b.DrawString(36, 32, "\x80gy", kGreen);
  b.End();
  Check("text", b);
}

INSTANTIATE_TEST_SUITE_P(Depths, GoldenText, ::testing::Values(32, 8),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "bits" + std::to_string(i.param); });

}  // namespace
