/*
 * Checks font metrics, text widths and the placement of drawn text on a small 32-bit canvas. Each
 * test selects a font on the surface first, since measuring and drawing use the current one.
 * Widths obtained in different ways are compared with each other, so few exact pixel values are
 * needed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Support.h"
#include "graphics/Font.h"
#include "graphics/Surface.h"

namespace {

// Keeps the surface begun for the whole life of the test; the destructor supplies the matching
// End.
struct TextCanvas {
  PixelSurface s;
  TextCanvas() {
    testsupport::EnsurePalettes();
    s.Allocate(64, 32, PixelFormat::kXrgb8888);
    s.Begin();
  }
  ~TextCanvas() { s.End(); }
};

TEST(Font, SizeIsCharacterHeight) {
  TextCanvas c;
  for (int32_t size : {10, 12, 20}) {
    c.s.SetFont(4, 0, size);
    FontMetrics m;
    c.s.GetFontMetrics(m);
    // The requested size excludes internal leading, whereas the measured text height below
    // includes it.
    EXPECT_EQ(m.ascent + m.descent - m.internalLeading, size) << size;
    EXPECT_GT(m.internalLeading, 0);
    EXPECT_GT(m.averageWidth, 0);
    EXPECT_GE(m.maximumWidth, m.averageWidth);
    int32_t w;
    int16_t h;
    c.s.MeasureText("Hello", w, h);
    EXPECT_EQ(h, m.ascent + m.descent);
    EXPECT_EQ(w, c.s.MeasureString("Hello"));
    EXPECT_EQ(c.s.MeasureChars("Hello", 2), c.s.MeasureString("He"));
  }
}

TEST(Font, CharWidthsAndStyles) {
  TextCanvas c;
  c.s.SetFont(2, 0, 10);
  int32_t widths[256];
  c.s.GetCharWidths(0, 255, widths);
  // The range was requested from 0, so a character code indexes the table directly.
  for (int ch = 'A'; ch <= 'z'; ++ch) {
    char one[2] = {static_cast<char>(ch), 0};
    EXPECT_EQ(widths[ch], c.s.MeasureString(one)) << ch;
  }
  EXPECT_GT(widths[0x80], 0);                 // the euro sign of Windows-1252
  EXPECT_EQ(widths[0xE9], widths[int{'e'}]);  // é is as wide as e in this face
  int32_t plain = c.s.MeasureString("Mission");
  c.s.SetFont(2, kFontBold, 10);
  EXPECT_GT(c.s.MeasureString("Mission"), plain);
  c.s.SetFont(6, 0, 12);  // Symbol encoding: 'a' is alpha
  ASSERT_NE(c.s.CachedFont(), nullptr);
  EXPECT_GT(c.s.MeasureString("abg"), 0);
}

TEST(Font, TextSitsOnBaseline) {
  TextCanvas c;
  c.s.SetFont(4, 0, 12);
  c.s.DrawString(2, 20, "x", kWhite);
  // These start values lie outside the canvas, so if nothing is drawn lowest stays -1 and the
  // check fails.
  int32_t lowest = -1, highest = 99;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 64; ++x)
      if (c.s.GetPixel(x, y) != 0) lowest = std::max(lowest, y), highest = std::min(highest, y);
  EXPECT_EQ(lowest, 19);  // the baseline row y is below the ink of an x
  EXPECT_LT(highest, 19);
  c.s.SetFont(4, kFontUnderline, 12);
  c.s.FillBlack({0, 0, 64, 32});
  c.s.DrawString(2, 20, "x", kWhite);
  bool underRow = false;
  // The ink of the x ends at row 19, so anything in rows 21 or 22 must come from the underline.
  for (int32_t x = 0; x < 64; ++x) underRow |= c.s.GetPixel(x, 21) != 0 || c.s.GetPixel(x, 22) != 0;
  EXPECT_TRUE(underRow);
}

}  // namespace
