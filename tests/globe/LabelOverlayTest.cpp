#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "content/MediaHooks.h"
#include "engine/globe/GlobeRenderer.h"
#include "engine/globe/LabelOverlay.h"
#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "graphics/Palette.h"
#include "graphics/Surface.h"

using globe::LabelDrawEnd;
using globe::LabelOverlay;
using globe::LabelView;
using globe::PlacedLabel;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rec {
  uint8_t kind;
  int32_t lon;    // arc minutes east
  int32_t colat;  // arc minutes from the north pole
  std::string text;
};

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v >> 16);
  Put16(b, v & 0xFFFF);
}

std::vector<uint8_t> RecordBytes(const Rec& r) {
  std::vector<uint8_t> b;
  b.push_back(static_cast<uint8_t>(7 + r.text.size()));
  b.push_back(r.kind);
  Put16(b, static_cast<uint32_t>(r.lon));
  Put16(b, static_cast<uint32_t>(r.colat));
  b.insert(b.end(), r.text.begin(), r.text.end());
  b.push_back(0);
  return b;
}

// A label file of n tiles per face side; blocks[t] holds tile t's raw block bytes (missing ones empty).
std::vector<uint8_t> LabFile(int32_t n, const std::vector<std::vector<uint8_t>>& blocks) {
  const int32_t tiles = 6 * n * n;
  std::vector<uint8_t> out = {'P', 'L', 'A', 'C', 'E', 'S'};
  Put16(out, static_cast<uint32_t>(n));
  Put16(out, 0);
  uint32_t at = static_cast<uint32_t>(10 + 4 * tiles);
  for (int32_t t = 0; t < tiles; ++t) {
    Put32(out, at);
    if (t < static_cast<int32_t>(blocks.size())) at += static_cast<uint32_t>(blocks[t].size());
  }
  for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

std::vector<uint8_t> Block(const std::vector<Rec>& recs, bool zeroEnd = true) {
  std::vector<uint8_t> b;
  for (const Rec& r : recs) {
    auto rb = RecordBytes(r);
    b.insert(b.end(), rb.begin(), rb.end());
  }
  if (zeroEnd) b.push_back(0);
  return b;
}

void SetBe32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  f[at] = static_cast<uint8_t>(v >> 24);
  f[at + 1] = static_cast<uint8_t>(v >> 16);
  f[at + 2] = static_cast<uint8_t>(v >> 8);
  f[at + 3] = static_cast<uint8_t>(v);
}

// The renderer's rotation from its three angles.
void ViewMatrix(double phi, double theta, double psi, double m[9]) {
  const double sf = std::sin(phi), cf = std::cos(phi), st = std::sin(theta), ct = std::cos(theta);
  const double sp = std::sin(psi), cp = std::cos(psi);
  m[0] = -(sp * ct * cf + cp * sf);
  m[1] = cp * cf - ct * sp * sf;
  m[2] = sp * st;
  m[3] = sp * sf - cf * ct * cp;
  m[4] = -(ct * cp * sf + sp * cf);
  m[5] = cp * st;
  m[6] = cf * st;
  m[7] = sf * st;
  m[8] = ct;
}

// A view centred on longitude 0, latitude 0 (colatitude 5400'), with every tile touched.
struct Fixture {
  PixelSurface surface;
  uint8_t touched[48];
  LabelView view;
  LabelOverlay overlay;

  explicit Fixture(int32_t width = 526, int32_t height = 270, int32_t radius = 1000) {
    static const bool palettes = LoadPalettes() == 1;
    (void)palettes;
    surface.Allocate(width, height, PixelFormat::kXrgb8888);
    std::memset(touched, 0xFF, sizeof touched);
    view.width = width;
    view.height = height;
    view.radius = radius;
    ViewMatrix(0, kPi / 2, 0, view.matrix);
    view.touched = touched;
    view.tilesPerSide = 1;
    overlay.SetSurface(&surface);
    overlay.Enable(1);
  }
  void Touch(std::initializer_list<int32_t> tiles) {
    std::memset(touched, 0, sizeof touched);
    for (int32_t t : tiles) touched[t >> 3] |= static_cast<uint8_t>(1 << (t & 7));
  }
  LabelDrawEnd Draw(const std::vector<uint8_t>& file) {
    overlay.OpenBytes(file);
    return overlay.Draw(view);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const PlacedLabel& p : overlay.Placed()) out.push_back(p.text);
    return out;
  }
  uint32_t Pixel(int32_t x, int32_t y) {
    surface.Begin();
    const uint32_t v = surface.GetPixel(x, y);
    surface.End();
    return v;
  }
};

// Centre of the 526 x 270 view: x = 263 + 0 - 0.5 and y = 135 - 0 - 0.5, truncated.
constexpr int32_t kCentreX = 262, kCentreY = 134;

TEST(LabelOverlay, PointProjectsToTheViewCentre) {
  Fixture f;
  ASSERT_EQ(f.Draw(LabFile(1, {Block({{1, 0, 5400, "Centre"}})})), LabelDrawEnd::kComplete);
  ASSERT_EQ(f.overlay.Placed().size(), 1u);
  EXPECT_EQ(f.overlay.Placed()[0].x, kCentreX);
  EXPECT_EQ(f.overlay.Placed()[0].y, kCentreY);
}

TEST(LabelOverlay, TwoLabelsAtOnePointTakeRightThenLeft) {
  Fixture f;
  ASSERT_EQ(f.Draw(LabFile(1, {Block({{1, 0, 5400, "Alpha"}, {1, 0, 5400, "Beta"}})})), LabelDrawEnd::kComplete);
  const auto& p = f.overlay.Placed();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text, "Alpha");
  EXPECT_EQ(p[0].candidate, 0);
  EXPECT_EQ(p[0].left, kCentreX + LabelOverlay::kGap);
  EXPECT_EQ(p[0].top, kCentreY - p[0].height / 2);
  EXPECT_EQ(p[1].text, "Beta");
  EXPECT_EQ(p[1].candidate, 1);
  EXPECT_EQ(p[1].left, kCentreX - p[1].width - LabelOverlay::kGap);
  EXPECT_EQ(p[1].top, kCentreY - p[1].height / 2);
  EXPECT_EQ(f.overlay.DroppedCount(), 0);
}

TEST(LabelOverlay, ThirdWideLabelAtOnePointIsDropped) {
  // Above and below overlap the first label on the right, and the corner boxes overlap it or the second.
  Fixture f;
  ASSERT_EQ(f.Draw(LabFile(1, {Block({{1, 0, 5400, "Alpha"}, {1, 0, 5400, "Beta"}, {1, 0, 5400, "Gamma"}})})),
            LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(f.overlay.DroppedCount(), 1);
}

TEST(LabelOverlay, NarrowLabelsAtOnePointTakeTheCandidatesInOrder) {
  Fixture f;
  FontMetrics fm;
  f.surface.SetFont(2, 1, 10);
  f.surface.GetFontMetrics(fm);
  // A text narrow enough to fit between the right and left boxes above and below the point.
  ASSERT_LE(f.surface.MeasureString("I"), 4);
  const Rec i{1, 0, 5400, "I"};
  ASSERT_EQ(f.Draw(LabFile(1, {Block({i, i, i, i, i})})), LabelDrawEnd::kComplete);
  const auto& p = f.overlay.Placed();
  ASSERT_EQ(p.size(), 4u);
  const int32_t w = p[0].width, h = p[0].height;
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(p[static_cast<size_t>(k)].candidate, k);
  EXPECT_EQ(p[0].left, kCentreX + LabelOverlay::kGap);
  EXPECT_EQ(p[1].left, kCentreX - w - LabelOverlay::kGap);
  EXPECT_EQ(p[2].left, kCentreX - w / 2);
  EXPECT_EQ(p[2].top, kCentreY + fm.descent - LabelOverlay::kGap - h);
  EXPECT_EQ(p[3].left, kCentreX - w / 2);
  EXPECT_EQ(p[3].top, kCentreY + LabelOverlay::kGap - fm.internalLeading);
  // The corner boxes overlap the label above or below: the fifth finds no room.
  EXPECT_EQ(f.overlay.DroppedCount(), 1);
}

TEST(LabelOverlay, LabelWithEveryCandidateOffTheWindowIsDroppedWithItsMarker) {
  // A 2 x 2 window whose top-left pixel is the point: every box falls outside.
  Fixture f(2, 2, 1000);
  FontMetrics fm;
  f.surface.Begin();
  f.surface.SetFont(2, 1, 10);
  f.surface.GetFontMetrics(fm);
  f.surface.FillRect(Rect{0, 0, 2, 2}, RgbColor{0, 0, 0});
  f.surface.End();
  ASSERT_GE(LabelOverlay::kGap - fm.internalLeading, 2);
  ASSERT_LT(fm.descent - LabelOverlay::kGap, 0);
  // Point (0, 0): x = 1 + s.x - 0.5 truncates to 0 for s.x in (-0.5, 0.5).
  ASSERT_EQ(f.Draw(LabFile(1, {Block({{1, 0, 5400, "Lost"}})})), LabelDrawEnd::kComplete);
  EXPECT_TRUE(f.overlay.Placed().empty());
  EXPECT_EQ(f.overlay.DroppedCount(), 1);
  const uint32_t black = f.Pixel(1, 1);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) EXPECT_EQ(f.Pixel(x, y), black) << x << "," << y;
}

TEST(LabelOverlay, TilesFromTheLastDownAndOnlyTouchedOnes) {
  Fixture f;
  std::vector<std::vector<uint8_t>> blocks(6);
  blocks[0] = Block({{1, 0, 5400, "Zero"}});
  blocks[3] = Block({{1, 0, 5400, "Three"}});
  blocks[5] = Block({{1, 0, 5400, "Five"}});
  f.Touch({0, 5});
  ASSERT_EQ(f.Draw(LabFile(1, blocks)), LabelDrawEnd::kComplete);
  ASSERT_EQ(f.Texts(), (std::vector<std::string>{"Five", "Zero"}));
  EXPECT_EQ(f.overlay.Placed()[0].candidate, 0);
  EXPECT_EQ(f.overlay.Placed()[0].tile, 5);
  EXPECT_EQ(f.overlay.Placed()[1].candidate, 1);
}

TEST(LabelOverlay, KindMaskColoursAndMarkers) {
  Fixture f;
  // Points well apart: 10 degrees east is about 174 pixels right of the centre at radius 1000.
  const std::vector<Rec> recs = {
      {1, 0, 5400, "One"}, {2, 600, 5400, "Two"}, {5, 21000, 5400, "Five"}, {3, 0, 5000, "Three"}};
  const auto file = LabFile(1, {Block(recs)});
  f.overlay.Enable(1);
  ASSERT_EQ(f.Draw(file), LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"One", "Five", "Three"}));
  f.surface.Begin();
  const uint32_t cyan = f.surface.MapColor(RgbColor{0, 65535, 65535});
  const uint32_t green = f.surface.MapColor(RgbColor{0, 65535, 0});
  f.surface.End();
  const auto& p = f.overlay.Placed();
  EXPECT_EQ(f.Pixel(p[0].x, p[0].y), cyan);
  EXPECT_EQ(f.Pixel(p[1].x, p[1].y), green);
  EXPECT_EQ(p[1].height, [&] {
    f.surface.SetFont(2, 1, 12);
    FontMetrics fm;
    f.surface.GetFontMetrics(fm);
    return fm.ascent + fm.descent;
  }());
  // Kind 3 has no marker: its point keeps the background.
  EXPECT_EQ(f.Pixel(p[2].x, p[2].y), f.Pixel(0, 0));

  f.surface.Allocate(526, 270, PixelFormat::kXrgb8888);
  f.overlay.Enable(2);
  ASSERT_EQ(f.Draw(file), LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Two", "Three"}));
  f.surface.Begin();
  const uint32_t red = f.surface.MapColor(RgbColor{65535, 0, 0});
  f.surface.End();
  EXPECT_EQ(f.Pixel(f.overlay.Placed()[0].x, f.overlay.Placed()[0].y), red);

  f.overlay.markersKind2 = false;
  f.surface.Allocate(526, 270, PixelFormat::kXrgb8888);
  ASSERT_EQ(f.Draw(file), LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Pixel(f.overlay.Placed()[0].x, f.overlay.Placed()[0].y), f.Pixel(0, 0));

  f.overlay.Enable(0);
  EXPECT_EQ(f.Draw(file), LabelDrawEnd::kNothing);
  EXPECT_TRUE(f.overlay.Placed().empty());
}

TEST(LabelOverlay, TextIsDrawnInItsBox) {
  Fixture f;
  ASSERT_EQ(f.Draw(LabFile(1, {Block({{1, 0, 5400, "MMMM"}})})), LabelDrawEnd::kComplete);
  const PlacedLabel& p = f.overlay.Placed()[0];
  f.surface.Begin();
  const uint32_t cyan = f.surface.MapColor(RgbColor{0, 65535, 65535});
  f.surface.End();
  int32_t inked = 0;
  for (int32_t y = p.top; y < p.top + p.height; ++y)
    for (int32_t x = p.left + 2; x < p.left + p.width; ++x) inked += f.Pixel(x, y) == cyan;
  EXPECT_GT(inked, 10);
}

TEST(LabelOverlay, PointsBehindTheGlobeOrOffTheWindowAreNotPlaced) {
  Fixture f;
  // The far side (longitude 180) and a point 60 degrees north (off a 270-row window at radius 1000).
  ASSERT_EQ(f.Draw(LabFile(1, {Block({{1, 10800, 5400, "Far"}, {1, 0, 1800, "North"}, {1, 0, 5400, "Near"}})})),
            LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Near"}));
  EXPECT_EQ(f.overlay.DroppedCount(), 0);
}

// One row per rule: what is drawn and how the drawing ends.
struct Malformed {
  const char* name;
  std::vector<uint8_t> file;
  LabelDrawEnd end;
  std::vector<std::string> texts;
  int32_t tilesPerSide = 1;
};

std::vector<uint8_t> WithRecordBytes(std::vector<uint8_t> block, std::vector<uint8_t> tail) {
  block.insert(block.end(), tail.begin(), tail.end());
  return block;
}

std::vector<Malformed> MalformedTable() {
  std::vector<Malformed> rows;
  const Rec a{1, 0, 5400, "A"}, b{1, 0, 5300, "B"}, c{1, 0, 5500, "C"};
  rows.push_back({"well formed", LabFile(1, {Block({a, b})}), LabelDrawEnd::kComplete, {"A", "B"}});
  rows.push_back({"block ends at its end without a zero",
                  LabFile(1, {Block({a, b}, false)}),
                  LabelDrawEnd::kComplete,
                  {"A", "B"}});
  {
    auto f = LabFile(1, {Block({a})});
    f[0] = 'X';
    rows.push_back({"wrong signature", f, LabelDrawEnd::kBadHeader, {}});
  }
  {
    auto f = LabFile(1, {Block({a})});
    f[7] = 0;
    rows.push_back({"n of 0", f, LabelDrawEnd::kBadHeader, {}});
    f[7] = 9;
    rows.push_back({"n of 9", f, LabelDrawEnd::kBadHeader, {}});
  }
  rows.push_back({"n not the renderer's", LabFile(2, {Block({a})}), LabelDrawEnd::kBadHeader, {}});
  {
    auto f = LabFile(1, {});
    f.resize(20);
    rows.push_back({"short table", f, LabelDrawEnd::kBadHeader, {}});
  }
  rows.push_back({"L below 7 ends its block",
                  LabFile(1, {WithRecordBytes(Block({a}, false), WithRecordBytes({6, 1, 0, 0, 21, 24}, Block({b})))}),
                  LabelDrawEnd::kComplete,
                  {"A"}});
  {
    auto bad = Block({a, b}, false);
    bad[RecordBytes(a).size()] = static_cast<uint8_t>(RecordBytes(b).size() + 1);  // one byte past the block
    rows.push_back({"record running past its block ends it", LabFile(1, {bad}), LabelDrawEnd::kComplete, {"A"}});
  }
  {
    auto blk = Block({a, b, c});
    blk[RecordBytes(a).size() + RecordBytes(b).size() - 1] = 'x';  // B loses its terminator
    rows.push_back({"unterminated text ends its block", LabFile(1, {blk}), LabelDrawEnd::kComplete, {"A"}});
  }
  rows.push_back({"longitude out of range is skipped",
                  LabFile(1, {Block({{1, 21600, 5400, "X"}, a, {1, 0, 10801, "Y"}, b})}),
                  LabelDrawEnd::kComplete,
                  {"A", "B"}});
  rows.push_back({"limits in range",
                  LabFile(1, {Block({{1, 21599, 5400, "W"}, {1, 0, 10800, "S"}, a})}),
                  LabelDrawEnd::kComplete,
                  {"W", "A"}});
  {
    // Tile 5 draws, then tile 4's end (tile 5's start) lies below its start: the frame ends there.
    std::vector<std::vector<uint8_t>> blocks(6);
    blocks[0] = Block({c});
    blocks[4] = Block({b});
    blocks[5] = Block({a});
    auto f = LabFile(1, blocks);
    SetBe32(f, 10 + 4 * 4, static_cast<uint32_t>(f.size() - 2));
    rows.push_back({"decreasing offsets end the frame", f, LabelDrawEnd::kStopped, {"A"}});
  }
  {
    std::vector<std::vector<uint8_t>> blocks(6);
    blocks[0] = Block({c});
    blocks[5] = Block({a});
    auto f = LabFile(1, blocks);
    SetBe32(f, 10 + 4 * 5, static_cast<uint32_t>(f.size() + 1));
    rows.push_back({"an offset past the end ends the frame", f, LabelDrawEnd::kStopped, {}});
  }
  {
    std::vector<std::vector<uint8_t>> blocks(6);
    blocks[5] = Block({a});
    blocks[2] = Block({b});
    blocks[1] = std::vector<uint8_t>(65536, 0);
    blocks[0] = Block({c});
    rows.push_back({"a block of 65,536 bytes ends the frame", LabFile(1, blocks), LabelDrawEnd::kStopped, {"A", "B"}});
    blocks[1].resize(65535);
    rows.push_back({"a block of 65,535 bytes is read", LabFile(1, blocks), LabelDrawEnd::kComplete, {"A", "B", "C"}});
  }
  return rows;
}

TEST(LabelOverlay, MalformedFilesTable) {
  for (const Malformed& row : MalformedTable()) {
    Fixture f;
    f.view.tilesPerSide = row.tilesPerSide;
    EXPECT_EQ(f.Draw(row.file), row.end) << row.name;
    EXPECT_EQ(f.Texts(), row.texts) << row.name;
  }
}

TEST(LabelOverlay, NothingWithoutFileTileSetOrSurface) {
  Fixture f;
  EXPECT_EQ(f.overlay.Draw(f.view), LabelDrawEnd::kNothing);
  f.overlay.OpenBytes(LabFile(1, {Block({{1, 0, 5400, "A"}})}));
  LabelView noCache = f.view;
  noCache.touched = nullptr;
  EXPECT_EQ(f.overlay.Draw(noCache), LabelDrawEnd::kNothing);
  f.overlay.SetSurface(nullptr);
  EXPECT_EQ(f.overlay.Draw(f.view), LabelDrawEnd::kNothing);
  EXPECT_FALSE(f.overlay.Open(":MEDIA:RMAPS:NO_SUCH.LAB"));
  EXPECT_FALSE(f.overlay.IsOpen());
}

TEST(LabelOverlay, ReadsFromAFile) {
  Fixture f;
  const auto bytes = LabFile(1, {Block({{1, 0, 5400, "File"}})});
  const auto path = std::filesystem::path(::testing::TempDir()) / "label_overlay_test.LAB";
  {
    base::ScopedFile out(base::FileCreate(path));
    ASSERT_TRUE(out.IsOpen());
    ASSERT_EQ(base::FileWrite(out.Get(), static_cast<int32_t>(bytes.size()), bytes.data()),
              static_cast<int32_t>(bytes.size()));
  }
  ASSERT_TRUE(f.overlay.OpenFile(path));
  EXPECT_EQ(f.overlay.Draw(f.view), LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"File"}));
  // The file is read again for every frame.
  EXPECT_EQ(f.overlay.Draw(f.view), LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"File"}));
  // A media path goes through the content resolver.
  static std::filesystem::path resolved;
  resolved = path;
  content::SetMediaResolver([](std::string_view media, std::filesystem::path& out) {
    if (media != ":MEDIA:RMAPS:TEST.LAB") return false;
    out = resolved;
    return true;
  });
  EXPECT_FALSE(f.overlay.Open(":MEDIA:RMAPS:OTHER.LAB"));
  ASSERT_TRUE(f.overlay.Open(":MEDIA:RMAPS:TEST.LAB"));
  EXPECT_EQ(f.overlay.Draw(f.view), LabelDrawEnd::kComplete);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"File"}));
  content::SetMediaResolver(nullptr);
  f.overlay.Close();
  EXPECT_EQ(f.overlay.Draw(f.view), LabelDrawEnd::kNothing);
  base::FileDelete(path);
}

}  // namespace

namespace {

TEST(LabelOverlay, ListingTellsHowEachBlockEnded) {
  LabelOverlay overlay;
  std::vector<std::vector<uint8_t>> blocks(6);
  blocks[0] = Block({{1, 0, 5400, "A"}});
  blocks[1] = WithRecordBytes(Block({{2, 21600, 5400, "Off"}}, false), {6, 1, 0, 0, 0, 0});
  blocks[2] = Block({{5, 60, 60, "Pole"}}, false);
  overlay.OpenBytes(LabFile(1, blocks));
  int32_t n = 0;
  std::vector<globe::LabelBlock> list;
  ASSERT_EQ(overlay.List(n, list), LabelDrawEnd::kComplete);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[0].end, globe::LabelBlockEnd::kZero);
  ASSERT_EQ(list[0].records.size(), 1u);
  EXPECT_EQ(list[0].records[0].text, "A");
  EXPECT_EQ(list[1].end, globe::LabelBlockEnd::kShortRecord);
  ASSERT_EQ(list[1].records.size(), 1u);
  EXPECT_FALSE(list[1].records[0].inRange);
  EXPECT_EQ(list[2].end, globe::LabelBlockEnd::kEnd);
  EXPECT_EQ(list[2].records[0].kind, 5);
  EXPECT_EQ(list[2].records[0].colatitude, 60);
  EXPECT_EQ(list[3].length, 0);

  auto bad = LabFile(1, blocks);
  SetBe32(bad, 10 + 4 * 3, static_cast<uint32_t>(bad.size() + 5));
  overlay.OpenBytes(bad);
  ASSERT_EQ(overlay.List(n, list), LabelDrawEnd::kStopped);
  ASSERT_EQ(list.size(), 3u);  // tile 2 ends where tile 3 would start, past the end
  EXPECT_FALSE(list[2].readable);
}

}  // namespace

namespace {

// A map of fill tiles, every tile its own colour.
std::vector<uint8_t> FillMap(int32_t n) {
  const int32_t tiles = 6 * n * n;
  std::vector<uint8_t> m = {'C', 'M', 'P', 'M', 'A', 'P'};
  Put16(m, 0);
  Put16(m, static_cast<uint32_t>(n));
  Put16(m, 0);
  for (int32_t t = 0; t < tiles; ++t) Put32(m, static_cast<uint32_t>(12 + 36 * n * n));
  for (int32_t t = 0; t < tiles; ++t) Put16(m, static_cast<uint32_t>(-(t + 1)) & 0xFFFF);
  return m;
}

TEST(LabelOverlay, DrawsTheTilesTheRendererTouched) {
  static const bool palettes = LoadPalettes() == 1;
  (void)palettes;
  const int32_t n = 2;
  globe::GlobeRenderer renderer;
  ASSERT_EQ(renderer.OpenMapBytes(FillMap(n)), 0);
  ASSERT_TRUE(renderer.SetView(0, kPi / 2, 0, 400));
  DibSurface dib(8);
  ASSERT_TRUE(dib.Create(526, 270));
  dib.SetPalette(&GlobePalette);
  PixelBufferInfo info;
  ASSERT_EQ(dib.Describe(info), 1);
  renderer.SetTarget(info);
  renderer.RenderWindow();

  // Records every 10 degrees over the globe, each in the block of the tile the renderer samples there.
  std::vector<std::vector<Rec>> recs(static_cast<size_t>(6 * n * n));
  for (int32_t colat = 300; colat < 10800; colat += 600) {
    for (int32_t lon = 0; lon < 21600; lon += 600) {
      const double c = colat * kPi / 10800, l = lon * kPi / 10800;
      const int32_t t = globe::TileForDirection(std::sin(c) * std::cos(l), std::sin(c) * std::sin(l), std::cos(c), n);
      recs[static_cast<size_t>(t)].push_back({1, lon, colat, "."});
    }
  }
  std::vector<std::vector<uint8_t>> blocks;
  for (const auto& r : recs) blocks.push_back(Block(r));

  LabelOverlay overlay;
  overlay.SetSurface(&dib);
  overlay.Enable(1);
  overlay.OpenBytes(LabFile(n, blocks));
  ASSERT_EQ(overlay.Draw(renderer), LabelDrawEnd::kComplete);
  ASSERT_FALSE(overlay.Placed().empty());
  int32_t expected = 0;
  for (size_t t = 0; t < recs.size(); ++t) {
    if (!renderer.Cache()->IsTouched(static_cast<int32_t>(t))) continue;
    for (const Rec& r : recs[t]) {
      const double c = r.colat * kPi / 10800, l = r.lon * kPi / 10800;
      // With the view at longitude 0 on the equator, screen x is the planet's Y and screen y its Z.
      const int32_t x = static_cast<int32_t>(263 + 400 * std::sin(c) * std::sin(l) - 0.5);
      const int32_t y = static_cast<int32_t>(135 - 400 * std::cos(c) - 0.5);
      if (std::cos(l) >= 0 && x >= 0 && x < 526 && y >= 0 && y < 270) ++expected;
    }
  }
  EXPECT_GT(expected, 20);
  EXPECT_EQ(static_cast<int32_t>(overlay.Placed().size()) + overlay.DroppedCount(), expected);
  for (const PlacedLabel& p : overlay.Placed()) EXPECT_TRUE(renderer.Cache()->IsTouched(p.tile)) << p.tile;
  // Tiles are taken from the last down.
  for (size_t i = 1; i < overlay.Placed().size(); ++i)
    EXPECT_LE(overlay.Placed()[i].tile, overlay.Placed()[i - 1].tile);
  // The far side's tile (face 3, -X) is never read.
  EXPECT_FALSE(renderer.Cache()->IsTouched(3 * n * n));

  // A label file made for another n draws nothing over this map.
  overlay.OpenBytes(LabFile(1, {Block({{1, 0, 5400, "A"}})}));
  EXPECT_EQ(overlay.Draw(renderer), LabelDrawEnd::kBadHeader);
}

}  // namespace
