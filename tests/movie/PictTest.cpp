// Picture features no outside tool writes for us: small pictures built opcode by opcode.
#include <gtest/gtest.h>

#include <cstdio>

#include "movie/PictBuilder.h"
#include "movie/pict.h"

namespace {

using movie::Image;
using movie::Picture;
using movie::Rect;
using pictb::Pict;

// Renders hand-built pictures and compares them with pixels worked out in each test. A Pict
// gathers the bytes, Picture::Load parses them, and the resulting Image is checked through At for
// colour, Covered or coverage for what was drawn, and indexed for the pixel form. Undrawn pixels
// read as white, so Covered is what tells white paint from untouched background. The later
// builders return damaged byte streams, which one parameterised test expects Load to reject.
constexpr movie::Xrgb kBlack = 0x000000, kWhite = 0xFFFFFF;

// Width 0 means the picture's own size. A failed load is recorded and an empty image returned,
// because gtest's ASSERT macros cannot be used in a function that returns a value.
Image Draw(const Pict& p, int w = 0, int h = 0) {
  auto pic = Picture::Load(p.d);
  EXPECT_TRUE(pic);
  Image img;
  if (!pic) return img;
  EXPECT_TRUE(w ? pic->Render(w, h, img) : pic->Render(img));
  return img;
}

TEST(PictVector, PaintRectCoversExactlyItsPixels) {
  Pict p(1, Rect{0, 0, 20, 20});
  // Rectangles are written top, left, bottom, right, so this one spans rows 2 to 5 and columns 3
  // to 7.
  p.Op(0x31), p.R(Rect{2, 3, 6, 8});
  p.End();
  Image img = Draw(p);
  ASSERT_EQ(img.width, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // The right and bottom edges are exclusive, giving 5 x 4 painted pixels.
      bool in = x >= 3 && x < 8 && y >= 2 && y < 6;
      EXPECT_EQ(img.At(x, y), in ? kBlack : kWhite) << x << "," << y;
      EXPECT_EQ(img.Covered(x, y), in);
    }
}

TEST(PictVector, FrameRectWithPenInsideTheRect) {
  Pict p(2, Rect{0, 0, 30, 30});
  // The pen size is stored height first, then width.
  p.Op(0x07), p.W(2), p.W(3);  // pen 3 wide, 2 high
  p.Op(0x30), p.R(Rect{10, 10, 20, 20});
  p.End();
  Image img = Draw(p);
  EXPECT_EQ(img.At(10, 10), kBlack);
  EXPECT_EQ(img.At(12, 11), kBlack);
  // The frame takes columns 10 to 12 and 17 to 19, and rows 10, 11, 18 and 19. This is the first
  // pixel of the hollow inside, diagonally next to the corner checked above.
  EXPECT_EQ(img.At(13, 12), kWhite);
  EXPECT_EQ(img.At(19, 15), kBlack);
  EXPECT_EQ(img.At(16, 15), kWhite);
  EXPECT_EQ(img.At(15, 18), kBlack);
  // The pen stays inside the rectangle: column 19 is inked and column 20 is untouched.
  EXPECT_EQ(img.At(20, 15), kWhite);
  EXPECT_FALSE(img.Covered(20, 15));
}

TEST(PictVector, OvalIsSymmetricAndInscribed) {
  Pict p(2, Rect{0, 0, 12, 16});
  // The oval's box leaves 2 columns free on each side and 1 row above and below, so the oval is
  // centred in the 16 x 12 frame and the whole image can be mirrored.
  p.Op(0x51), p.R(Rect{1, 2, 11, 14});
  p.End();
  Image img = Draw(p);
  EXPECT_EQ(img.At(8, 6), kBlack);
  EXPECT_EQ(img.At(2, 1), kWhite);
  EXPECT_EQ(img.At(2, 6), kBlack);
  EXPECT_EQ(img.At(1, 6), kWhite);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // Columns 2 and 13 mirror each other, since 15 - 2 = 13; rows 1 and 10 do the same through
      // 11 - y.
      EXPECT_EQ(img.At(x, y), img.At(15 - x, y));
      EXPECT_EQ(img.At(x, y), img.At(x, 11 - y));
    }
}

TEST(PictVector, LinesRoundRectsArcsPolygonsRegions) {
  Pict p(2, Rect{0, 0, 40, 40});
  // Points are stored vertical coordinate first, which goes unnoticed here but matters for the
  // polygon below.
  p.Op(0x20), p.W(0), p.W(0), p.W(5), p.W(5);  // line (0,0)-(5,5)
  p.Op(0x1A), p.W(0xFFFF), p.W(0), p.W(0);     // red
  // Sets the corner oval to 4 x 4 for the round rectangle that follows.
  p.Op(0x0B), p.W(4), p.W(4);
  p.Op(0x41), p.R(Rect{10, 0, 20, 10});                    // paint round rect
  // Angles count clockwise from the top, so starting at 90 and sweeping 90 ends straight down.
  p.Op(0x61), p.R(Rect{0, 20, 20, 40}), p.W(90), p.W(90);  // quarter wedge: right and below the centre
  // The size word counts itself, the 8-byte bounds and three 4-byte points: 22 bytes. The points
  // in x,y order are (0,20), (0,30) and (10,30).
  p.Op(0x71), p.W(10 + 3 * 4), p.R(Rect{20, 0, 30, 10});   // triangle
  p.W(20), p.W(0), p.W(30), p.W(0), p.W(30), p.W(10);
  // Region: a 4x4 square at (30,30) as inversion lines.
  p.Op(0x81), p.W(10 + 2 * 8 + 2), p.R(Rect{30, 30, 34, 34});
  // Each scan line is a row, the columns where inside and outside swap, and 0x7FFF. Row 30 turns
  // columns 30 to 33 on, and repeating the same columns at row 34 turns them off. A final 0x7FFF
  // ends the region, hence 10 + 2 * 8 + 2 = 28 bytes.
  p.W(30), p.W(30), p.W(34), p.W(0x7FFF), p.W(34), p.W(30), p.W(34), p.W(0x7FFF), p.W(0x7FFF);
  p.End();
  Image img = Draw(p);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(img.At(i, i), kBlack) << i;
  // The pen is still one pixel, so the pixel beside the diagonal stays undrawn.
  EXPECT_FALSE(img.Covered(1, 0));
  EXPECT_EQ(img.At(5, 15), 0xFF0000u);   // inside the round rect
  EXPECT_FALSE(img.Covered(0, 10));      // its rounded corner
  EXPECT_EQ(img.At(33, 13), 0xFF0000u);  // wedge, lower right of the centre (30,10)
  EXPECT_FALSE(img.Covered(27, 13));
  EXPECT_FALSE(img.Covered(33, 7));
  EXPECT_EQ(img.At(1, 28), 0xFF0000u);  // triangle lower left
  EXPECT_FALSE(img.Covered(8, 21));
  EXPECT_EQ(img.At(31, 31), 0xFF0000u);  // region
  EXPECT_FALSE(img.Covered(34, 31));
  EXPECT_FALSE(img.Covered(31, 34));
}

// Found by fuzzing: a huge pen on a line that runs far outside the frame used to take seconds.
TEST(PictVector, ThickLineFarOutsideTheFrame) {
  Pict p(2, Rect{0, 0, 40, 40});
  // The pen's size makes the diagonal cover the whole 40 x 40 frame, while the end points lie near
  // the limits of 16-bit coordinates.
  p.Op(0x07), p.W(9000), p.W(9000);
  p.Op(0x20), p.W(-30000), p.W(-30000), p.W(30000), p.W(30000);
  p.Op(0x07), p.W(1), p.W(1);
  // A vertical line at column 20, since the row comes first in each point.
  p.Op(0x20), p.W(-32000), p.W(20), p.W(32000), p.W(20);
  p.End();
  Image img = Draw(p);
  // An empty coverage stands for a fully drawn image.
  EXPECT_TRUE(img.coverage.empty());
  // This corner is far off the diagonal, so it is black only because of the pen's thickness.
  EXPECT_EQ(img.At(39, 0), kBlack);
}

TEST(PictVector, PenPatternAndModes) {
  Pict p(2, Rect{0, 0, 8, 8});
  // The high bit is the leftmost pixel: 0xAA inks the even columns and 0x55 the odd ones, which
  // makes a checkerboard with ink where x + y is even.
  p.Op(0x09), p.Bytes({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
  p.Op(0x31), p.R(Rect{0, 0, 8, 8});
  // A solid pattern is needed here so that the XOR flips each pixel of row 0 instead of every
  // other one.
  p.Op(0x09), p.Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  p.Op(0x08), p.W(10);  // patXor
  p.Op(0x31), p.R(Rect{0, 0, 1, 8});
  p.End();
  Image img = Draw(p);
  for (int y = 1; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(img.At(x, y), ((x + y) % 2 == 0) ? kBlack : kWhite);
  // Row 0 had ink in its even columns; after the flip it is in the odd ones.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(img.At(x, 0), (x % 2 == 0) ? kWhite : kBlack);
}

TEST(PictOpcodes, UnknownAndTextOpcodesAreSkippedByLength) {
  Pict p(2, Rect{0, 0, 4, 4});
  // Each opcode here finds its length differently: a 16-bit count, a 32-bit count, a size implied
  // by the opcode number, or no data. Where the data is odd, as in these 5 bytes, the pad byte
  // added by the next Op must be skipped as well.
  p.Op(0x00A5), p.W(3), p.Bytes({1, 2, 3});
  p.Op(0x0200), p.L(0xDEADBEEF);
  p.Op(0x8123), p.L(5), p.Bytes({1, 2, 3, 4, 5});
  p.Op(0x00D5), p.L(2), p.Bytes({9, 9});
  p.Op(0x00B3);
  p.Op(0x8042);
  // The 7 counts the font number (2), the name length (1) and the name (4).
  p.Op(0x002C), p.W(7), p.W(3), p.B(4), p.Bytes({'A', 'r', 'i', 'l'});
  p.Op(0x0028), p.W(2), p.W(1), p.B(5), p.Bytes({'H', 'e', 'l', 'l', 'o'});
  p.Op(0x0029), p.B(6), p.B(2), p.Bytes({'h', 'i'});
  p.Op(0x002B), p.B(1), p.B(1), p.B(1), p.Bytes({'x'});
  p.Op(0x00A1), p.W(100), p.W(3), p.Bytes({1, 2, 3});
  // One misjudged length above would put the reader out of step, and this rectangle would not be
  // found.
  p.Op(0x0031), p.R(Rect{0, 0, 4, 4});
  p.End();
  auto pic = Picture::Load(p.d);
  ASSERT_TRUE(pic);
  Image img;
  ASSERT_TRUE(pic->Render(img));
  EXPECT_EQ(img.At(3, 3), kBlack);
  EXPECT_TRUE(img.coverage.empty());
  std::vector<uint16_t> ops;
  for (auto [op, n] : pic->Opcodes()) ops.push_back(op);
  // The version and header opcodes written by the constructor are listed too; pad bytes must not
  // show up as opcodes.
  EXPECT_EQ(ops, (std::vector<uint16_t>{0x11, 0x0C00, 0xA5, 0x0200, 0x8123, 0xD5, 0xB3, 0x8042, 0x2C, 0x28, 0x29, 0x2B,
                                        0xA1, 0x31, 0xFF}));
}

// Indexed bitmaps at 1, 2, 4 and 8 bits; unpacked rows below 8 bytes, PackBits above.
struct DepthCase {
  int depth;
  int width;
};

class PictIndexed : public testing::TestWithParam<DepthCase> {};

TEST_P(PictIndexed, PixelsMapThroughTheColourTable) {
  const int depth = GetParam().depth, w = GetParam().width, h = 3;
  const int n = 1 << depth;
  std::vector<movie::Xrgb> ctab(static_cast<size_t>(n));
  // Green is 255 - i, so no two entries are equal and a wrong index cannot give the right colour.
  // Entry 1 is 0x25FE0B.
  for (int i = 0; i < n; ++i)
    ctab[static_cast<size_t>(i)] = static_cast<movie::Xrgb>(((i * 37) & 255) << 16 | (255 - i) << 8 | (i * 11 & 255));
  auto value = [&](int x, int y) { return (x * 7 + y * 3) % n; };
  // Rows are rounded up to whole 16-bit words: 20 pixels at 1 bit need (20 + 15) / 16 = 2 words,
  // or 4 bytes.
  const int row_bytes = ((w * depth + 15) / 16) * 2;
  Pict p(2, Rect{0, 0, h, w});
  // The high bit of the row size marks a pixel map with its own colour table, as opposed to a
  // plain bitmap.
  p.Op(0x98), p.W(0x8000 | row_bytes), p.R(Rect{0, 0, h, w});
  p.PixMapFields(0, depth, 1, depth);
  p.ColourTable(ctab);
  p.R(Rect{0, 0, h, w}), p.R(Rect{0, 0, h, w}), p.W(0);
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t> row(static_cast<size_t>(row_bytes));
    // Pixels fill each byte from the high bits down. At 2 bits, pixel 5 goes into byte 1 shifted
    // left by 8 - 2 - 2 = 4.
    for (int x = 0; x < w; ++x)
      row[static_cast<size_t>(x * depth / 8)] |= static_cast<uint8_t>(value(x, y) << (8 - depth - (x * depth) % 8));
    if (row_bytes < 8) p.d.insert(p.d.end(), row.begin(), row.end());
    else p.PackedRow(row, row_bytes);
  }
  p.End();
  Image img = Draw(p);
  ASSERT_EQ(img.width, w);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(img.At(x, y), ctab[static_cast<size_t>(value(x, y))]) << x << "," << y;
  EXPECT_TRUE(img.indexed);
}

// Each depth has one width below the 8-byte limit and one above it. At 290 bytes, the row packs to
// 293 and needs a 16-bit length.
INSTANTIATE_TEST_SUITE_P(Depths, PictIndexed,
                         testing::Values(DepthCase{1, 20}, DepthCase{1, 100}, DepthCase{2, 9}, DepthCase{2, 60},
                                         DepthCase{4, 5}, DepthCase{4, 33}, DepthCase{8, 3}, DepthCase{8, 290}),
                         [](const testing::TestParamInfo<DepthCase>& i) {
                           // gtest accepts only letters, digits and underscores in these names,
                           // for example d1w20.
                           char name[32];
                           std::snprintf(name, sizeof name, "d%dw%d", i.param.depth, i.param.width);
                           return std::string(name);
                         });

TEST(PictBits, Version1BitMapUsesForeAndBackColours) {
  Pict p(1, Rect{0, 0, 2, 10});
  // With the high bit of the row size clear, no pixel map fields or colour table follow the
  // bounds.
  p.Op(0x90), p.W(2), p.R(Rect{0, 0, 2, 10});
  p.R(Rect{0, 0, 2, 10}), p.R(Rect{0, 0, 2, 10}), p.W(0);
  // Set bits take the foreground colour. 0xA5 0x80 is 10100101 10 followed by six unused bits,
  // which gives the first string below.
  p.Bytes({0xA5, 0x80, 0x0F, 0x40});
  p.End();
  Image img = Draw(p);
  const char* want[2] = {"X.X..X.XX.", "....XXXX.X"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(img.At(x, y), want[y][x] == 'X' ? kBlack : kWhite);
}

// Direct pixels: 16-bit word PackBits, 32-bit unpacked, pad byte removed, and planar with alpha.
struct DirectCase {
  const char* name;
  int pixel_size, pack_type, cmp_count, width;
};

class PictDirect : public testing::TestWithParam<DirectCase> {};

TEST_P(PictDirect, ColoursComeThrough) {
  const DirectCase& c = GetParam();
  const int w = c.width, h = 4;
  auto colour = [](int x, int y) -> movie::Xrgb {
    return static_cast<movie::Xrgb>(((x * 40) & 255) << 16 | ((y * 60) & 255) << 8 | ((x * y * 8) & 255));
  };
  // The row size counts 4 bytes per pixel even when the pad byte or alpha is not stored, so 7
  // pixels declare 28 but may occupy 21.
  const int row_bytes = c.pixel_size == 16 ? w * 2 : w * 4;
  Pict p(2, Rect{0, 0, h, w});
  p.Op(0x9A), p.L(0xFF), p.W(0x8000 | row_bytes), p.R(Rect{0, 0, h, w});
  p.PixMapFields(c.pack_type, c.pixel_size, c.cmp_count, c.pixel_size == 16 ? 5 : 8);
  p.R(Rect{0, 0, h, w}), p.R(Rect{0, 0, h, w}), p.W(0);
  std::vector<movie::Xrgb> want;
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < w; ++x) {
      movie::Xrgb v = colour(x, y);
      int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
      if (c.pixel_size == 16) {
        int q = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        row.push_back(static_cast<uint8_t>(q >> 8)), row.push_back(static_cast<uint8_t>(q));
        // The expected colour loses its low 3 bits and gets the top 3 repeated there: 40 is stored
        // as 5 and comes back as 40 | 1 = 41.
        r = (r >> 3) << 3 | r >> 5, g = (g >> 3) << 3 | g >> 5, b = (b >> 3) << 3 | b >> 5;
        v = static_cast<movie::Xrgb>(r << 16 | g << 8 | b);
      } else if (c.pack_type == 1) {
        row.insert(row.end(), {0, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
      } else if (c.pack_type == 2) {
        row.insert(row.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
      }
      want.push_back(v);
    }
    if (c.pixel_size == 32 && c.pack_type == 4) {
      // Planar rows hold one whole component after another. With four components, k = -1 writes
      // the alpha plane first; then shifts of 16, 8 and 0 pick red, green and blue.
      for (int k = c.cmp_count == 4 ? -1 : 0; k < 3; ++k)
        for (int x = 0; x < w; ++x) row.push_back(k < 0 ? 0xFF : static_cast<uint8_t>(colour(x, y) >> (16 - 8 * k)));
      p.PackedRow(row, row_bytes);
    } else if (c.pixel_size == 16) {
      // Packing runs in units of 2 bytes, so a count refers to pixels: 140 of them make packets of
      // 128 and 12.
      p.PackedRow(row, row_bytes, 2);
    } else {
      p.d.insert(p.d.end(), row.begin(), row.end());
    }
  }
  p.End();
  Image img = Draw(p);
  ASSERT_EQ(img.width, w);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(img.At(x, y), want[static_cast<size_t>(y * w + x)]) << x << "," << y;
  EXPECT_FALSE(img.indexed);
}

// The 140-pixel and 70-pixel rows both declare 280 bytes, which brings in the 16-bit packed
// length. Pack type 0 at 16 bits is expected to be packed just like type 3.
INSTANTIATE_TEST_SUITE_P(
    Direct, PictDirect,
    testing::Values(DirectCase{"rgb555_packed", 16, 3, 3, 9}, DirectCase{"rgb555_wide", 16, 0, 3, 140},
                    DirectCase{"xrgb_unpacked", 32, 1, 3, 6}, DirectCase{"rgb_pad_removed", 32, 2, 3, 7},
                    DirectCase{"planar_rgb", 32, 4, 3, 11}, DirectCase{"planar_argb", 32, 4, 4, 70}),
    [](const testing::TestParamInfo<DirectCase>& i) { return std::string(i.param.name); });

TEST(PictBits, SourceAndDestinationRectanglesScale) {
  // A 4x2 bitmap drawn into an 8x4 rectangle at (2,1).
  Pict p(1, Rect{0, 0, 6, 12});
  p.Op(0x90), p.W(2), p.R(Rect{0, 0, 2, 4});
  // The source is 4 x 2 and the destination 8 x 4, so each bit becomes a 2 x 2 block.
  p.R(Rect{0, 0, 2, 4}), p.R(Rect{1, 2, 5, 10}), p.W(0);
  p.Bytes({0x90, 0, 0x60, 0});  // X..X / .XX.
  p.End();
  Image img = Draw(p);
  const char* rows[2] = {"X..X", ".XX."};
  // Subtracting the destination's corner and halving leads back to the source: pixel (9,4) comes
  // from column 3 of row 1.
  for (int y = 1; y < 5; ++y)
    for (int x = 2; x < 10; ++x) EXPECT_EQ(img.At(x, y), rows[(y - 1) / 2][(x - 2) / 2] == 'X' ? kBlack : kWhite);
  EXPECT_FALSE(img.Covered(1, 1));
  EXPECT_FALSE(img.Covered(10, 4));
}

TEST(PictBits, RegionMaskAndClipLimitWhatIsDrawn) {
  Pict p(2, Rect{0, 0, 8, 8});
  // The clip stays in force for the bitmap drawn afterwards.
  p.Op(0x01), p.RectRegion(Rect{0, 0, 8, 6});  // clip: left 6 columns
  // BitsRgn, all black 8x8 through a mask region covering rows 2..5.
  p.Op(0x91), p.W(2), p.R(Rect{0, 0, 8, 8});
  p.R(Rect{0, 0, 8, 8}), p.R(Rect{0, 0, 8, 8}), p.W(0);
  // The mask region sits between the transfer mode and the pixel rows.
  p.RectRegion(Rect{2, 0, 6, 8});
  for (int y = 0; y < 8; ++y) p.Bytes({0xFF, 0xFF});
  p.End();
  Image img = Draw(p);
  // Clip and mask intersect, leaving 4 rows of 6 pixels.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(img.Covered(x, y), y >= 2 && y < 6 && x < 6) << x << "," << y;
}

TEST(PictHeader, ExtendedVersion2DrawsInItsSourceRectangle) {
  // 144 dpi: opcodes in a 20x20 space, frame 10x10 at 72 dpi.
  Pict p(-2, Rect{0, 0, 10, 10}, Rect{0, 0, 20, 20});
  // The top half of the 20 x 20 source space lands on rows 0 to 4 of the 10 x 10 frame.
  p.Op(0x31), p.R(Rect{0, 0, 10, 20});
  p.End();
  auto pic = Picture::Load(p.d);
  ASSERT_TRUE(pic);
  EXPECT_TRUE(pic->Extended());
  Image img;
  ASSERT_TRUE(pic->Render(img));
  EXPECT_TRUE(img.Covered(9, 4));
  EXPECT_FALSE(img.Covered(9, 5));
}

// Damaged pictures fail to load instead of being read out of bounds.
struct BadCase {
  const char* name;
  // A function, so the bytes are built when the test runs and not during static initialisation.
  std::vector<uint8_t> (*build)();
};

std::vector<uint8_t> HugeFrame() {
  // The opcodes are valid; the 5000-pixel frame width is what must be refused.
  Pict p(2, Rect{0, 0, 10, 5000});
  p.End();
  return p.d;
}
std::vector<uint8_t> LengthPastEnd() {
  Pict p(2, Rect{0, 0, 10, 10});
  p.Op(0x00A5), p.W(1000), p.Bytes({1, 2});
  return p.d;
}
std::vector<uint8_t> LongLengthPastEnd() {
  Pict p(2, Rect{0, 0, 10, 10});
  // The data would start at offset 46, and 46 + 0xFFFFFFF0 wraps to 30 in 32 bits, which would
  // look like a position inside the picture.
  p.Op(0x8200), p.L(0xFFFFFFF0u);
  return p.d;
}
std::vector<uint8_t> PackBitsOverrun() {
  Pict p(2, Rect{0, 0, 1, 16});
  p.Op(0x98), p.W(0x8000 | 16), p.R(Rect{0, 0, 1, 16});
  p.PixMapFields(0, 8, 1, 8);
  p.ColourTable({0, 0xFFFFFF});
  p.R(Rect{0, 0, 1, 16}), p.R(Rect{0, 0, 1, 16}), p.W(0);
  p.B(3), p.Bytes({0x7F, 1, 2});  // a 128-byte literal in a 3-byte row
  p.End();
  return p.d;
}
std::vector<uint8_t> ShortRow() {
  Pict p(2, Rect{0, 0, 1, 16});
  p.Op(0x98), p.W(0x8000 | 16), p.R(Rect{0, 0, 1, 16});
  p.PixMapFields(0, 8, 1, 8);
  p.ColourTable({0, 0xFFFFFF});
  p.R(Rect{0, 0, 1, 16}), p.R(Rect{0, 0, 1, 16}), p.W(0);
  // The row length of 3 matches the bytes present, so the fault shows only once the row is
  // unpacked.
  p.B(3), p.Bytes({0x01, 1, 2});  // two bytes for a 16-byte row
  p.End();
  return p.d;
}
std::vector<uint8_t> HugeBitmap() {
  Pict p(2, Rect{0, 0, 10, 10});
  // Just the bitmap's own bounds are huge; the frame and both drawing rectangles remain 10 x 10.
  p.Op(0x90), p.W(2), p.R(Rect{0, 0, 5000, 10});
  p.R(Rect{0, 0, 10, 10}), p.R(Rect{0, 0, 10, 10}), p.W(0);
  p.End();
  return p.d;
}
std::vector<uint8_t> RowBytesTooSmall() {
  Pict p(1, Rect{0, 0, 2, 40});
  // 40 one-bit pixels need 5 bytes, but each row declares 2. The 4 data bytes agree with the
  // declared size.
  p.Op(0x90), p.W(2), p.R(Rect{0, 0, 2, 40});
  p.R(Rect{0, 0, 2, 40}), p.R(Rect{0, 0, 2, 40}), p.W(0);
  p.Bytes({0, 0, 0, 0});
  p.End();
  return p.d;
}
std::vector<uint8_t> OddPixelSize() {
  Pict p(2, Rect{0, 0, 1, 4});
  // Four 3-bit pixels take 12 bits and fit the 2-byte row, which leaves the depth itself as the
  // reason to fail.
  p.Op(0x98), p.W(0x8000 | 2), p.R(Rect{0, 0, 1, 4});
  p.PixMapFields(0, 3, 1, 3);
  p.ColourTable({0, 0xFFFFFF});
  p.R(Rect{0, 0, 1, 4}), p.R(Rect{0, 0, 1, 4}), p.W(0);
  p.Bytes({0, 0});
  p.End();
  return p.d;
}
std::vector<uint8_t> TinyRegion() {
  Pict p(2, Rect{0, 0, 4, 4});
  // A region needs at least 10 bytes for its size and bounds; this one claims 4 and supplies
  // exactly those.
  p.Op(0x01), p.W(4), p.W(0);
  p.End();
  return p.d;
}
std::vector<uint8_t> TruncatedBitmap() {
  Pict p(1, Rect{0, 0, 4, 8});
  p.Op(0x90), p.W(2), p.R(Rect{0, 0, 4, 8});
  p.R(Rect{0, 0, 4, 8}), p.R(Rect{0, 0, 4, 8}), p.W(0);
  // Four rows of 2 bytes need 8 bytes, and the data stops after 3.
  p.Bytes({1, 2, 3});
  return p.d;
}
// 600 bytes reach past a 512-byte file header, so there is something to examine both with and
// without one.
std::vector<uint8_t> NotAPicture() { return std::vector<uint8_t>(600, 0x41); }

const BadCase kBad[] = {{"huge_frame", HugeFrame},
                        {"length_past_end", LengthPastEnd},
                        {"long_length", LongLengthPastEnd},
                        {"packbits_overrun", PackBitsOverrun},
                        {"short_row", ShortRow},
                        {"huge_bitmap", HugeBitmap},
                        {"row_bytes_small", RowBytesTooSmall},
                        {"pixel_size_3", OddPixelSize},
                        {"tiny_region", TinyRegion},
                        {"truncated_bitmap", TruncatedBitmap},
                        {"not_a_picture", NotAPicture}};

class PictBad : public testing::TestWithParam<BadCase> {};

TEST_P(PictBad, LoadFails) { EXPECT_FALSE(Picture::Load(GetParam().build())); }

INSTANTIATE_TEST_SUITE_P(Damaged, PictBad, testing::ValuesIn(kBad),
                         [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(PictRender, RefusesSizesOutOfRange) {
  Pict p(2, Rect{0, 0, 4, 4});
  p.End();
  auto pic = Picture::Load(p.d);
  ASSERT_TRUE(pic);
  Image img;
  // Zero and 5000 are refused through the return value, and the same Picture must still render at
  // a valid size afterwards.
  EXPECT_FALSE(pic->Render(0, 4, img));
  EXPECT_FALSE(pic->Render(5000, 4, img));
  EXPECT_TRUE(pic->Render(4, 4, img));
}

}  // namespace
