#include <gtest/gtest.h>

#include <fstream>

#include "../framework/AppHarness.h"
#include "content/PictureItems.h"
#include "graphics/Surface.h"
#include "view/controls/PictureControls.h"

namespace {

// A picture strip whose every pixel says where in the strip it came from: red = source x, green =
// source y (both low bytes), blue 200.
class FakeStrip : public content::MediaItem {
 public:
  int16_t Draw(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
               const BitMask* mask) override {
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i) {
        if (mask && !mask->IsOpaque(sx + i - mask->X(), sy + j - mask->Y())) continue;
        s.FillRect({x + i, y + j, x + i + 1, y + j + 1},
                   RgbColor::From8(static_cast<uint8_t>(sx + i), static_cast<uint8_t>(sy + j), 200));
      }
    return 1;
  }
};

// A view that stands in for a movie: a position the bar can read and seek.
class FakeMovie : public View {
 public:
  FakeMovie() : View(90, nullptr, nullptr, 0, 300, 10, 10, -1) {}
  int32_t GetLength() override { return 10000; }
  int32_t GetPosition() override { return position; }
  void Seek(int32_t p) override { position = p; }
  int16_t IsPlaying() override { return playing; }
  int16_t Play() override {
    playing = 1;
    return 1;
  }
  void Stop() override { playing = 0; }
  int32_t position = 0;
  int16_t playing = 0;
};

std::vector<std::string> g_commands;

class ControlScreen : public Screen {
 public:
  ControlScreen() : Screen(0, nullptr, nullptr, 0, 0, 640, 480, -1) {}
  int16_t CreateChildren() override {
    auto* strip = new FakeStrip();
    AddMediaItem(strip);
    button = new PushButton(1, Window(), this, 100, 100, 40, 20, 1, StripView::kHorizontal);
    button->SetRepeatCommand(700, 1);
    button->SetClickCommand(701, 2);
    slider = new Slider(2, Window(), this, 100, 200, 101, 10, 1);
    slider->SetCommand(702);
    label = new TextLabel(3, Window(), this, 300, 100, 40, 20, TextLabel::kRight, -1);
    label->SetText("WWWWWWWWWWWW");
    label->SetFont(4, 0, 12);
    movie = new FakeMovie();
    bar = new MovieBar(4, Window(), this, 300, 200, 200, 1);
    regions = new RegionMapView(5, Window(), this, 100, 300, 40, 10, -1, 0);
    regions->SetHoverCommand(703);
    for (View* v : std::initializer_list<View*>{button, slider, label, movie, bar, regions}) {
      AddChild(v);
      v->Show(1, kRedrawNone);
      v->Enable(1, kRedrawNone);
    }
    button->SetPicture(strip, 0, 0);
    slider->SetPicture(strip, 0, 0);
    bar->SetPicture(strip, 0, 0);
    regions->SetPicture(strip, 0, 0);
    bar->SetMovieView(movie);
    auto map = std::make_unique<content::RegionMapItem>(9);
    map->SetName(":MEDIA:REGIONS.BMP");
    if (map->Load()) regions->SetRegionMap(std::move(map));
    return 1;
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    g_commands.push_back(std::to_string(command) + " " + std::to_string(argument));
    return 1;
  }
  PushButton* button;
  Slider* slider;
  TextLabel* label;
  FakeMovie* movie;
  MovieBar* bar;
  RegionMapView* regions;
};

ControlScreen* g_screen = nullptr;
Screen* MakeControlScreen(app::ArgumentBlock*) { return g_screen = new ControlScreen(); }

// An 8-bit bottom-up BMP of 40 x 10 whose columns 0-9 are area 3 and 20-29 area 5.
std::string RegionBmp() {
  const int w = 40, h = 10, stride = 40;
  std::string b;
  auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
  auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  b += "BM";
  u32(14 + 40 + 1024 + stride * h);
  u32(0);
  u32(14 + 40 + 1024);
  u32(40);
  u32(w);
  u32(h);
  u16(1);
  u16(8);
  u32(0);
  u32(stride * h);
  u32(2835);
  u32(2835);
  u32(256);
  u32(0);
  for (int i = 0; i < 256; ++i) u32(static_cast<uint32_t>(i * 0x010101));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.push_back(static_cast<char>(x < 10 ? 3 : (x >= 20 && x < 30) ? 5 : 0));
  return b;
}

struct ControlHarness : AppHarness {
  ControlHarness() {
    media.Write("MEDIA/REGIONS.BMP", RegionBmp());
    Launch();
    g_commands.clear();
    ScreenRegistry::Register(31010, &MakeControlScreen);
    app().OnCommand(app::kCmdGotoScreen, 31010);
    driver.Advance(20);
  }
  int Count(const std::string& c) { return static_cast<int>(std::count(g_commands.begin(), g_commands.end(), c)); }
};

}  // namespace

TEST(PushButton, RepeatsAtThePressAfterHalfASecondThenEveryInterval) {
  ControlHarness h;
  ASSERT_EQ(h.Screen(), 31010);
  h.driver.Down(110, 110);
  h.driver.Advance(5);
  EXPECT_EQ(h.Count("700 1"), 1) << "once at the press";
  EXPECT_EQ(g_screen->button->Value(), 1) << "pressed look";
  h.driver.Advance(480);
  EXPECT_EQ(h.Count("700 1"), 1);
  h.driver.Advance(40);
  EXPECT_EQ(h.Count("700 1"), 2) << "again after 500 ms";
  h.driver.Advance(1500);
  int n = h.Count("700 1");
  EXPECT_GE(n, 2 + 13);
  EXPECT_LE(n, 2 + 15) << "then about every 100 ms";
  h.driver.Up(300, 400);  // released outside
  h.driver.Advance(10);
  EXPECT_EQ(h.Count("701 2"), 0) << "no click";
  EXPECT_EQ(g_screen->button->Value(), 0);
  h.driver.Click(110, 110);
  h.driver.Advance(10);
  EXPECT_EQ(h.Count("701 2"), 1);
}

TEST(PushButton, DisabledLookNeedsItsLayoutBit) {
  PushButton plain(1, nullptr, nullptr, 0, 0, 10, 10, -1, StripView::kHorizontal);
  PushButton with(2, nullptr, nullptr, 0, 0, 10, 10, -1, StripView::kHorizontal | StripView::kDisabledLook);
  plain.Enable(0, kRedrawNone);
  with.Enable(0, kRedrawNone);
  EXPECT_EQ(plain.Value(), 0);
  EXPECT_EQ(with.Value(), 2);
  with.Enable(1, kRedrawNone);
  EXPECT_EQ(with.Value(), 0);
}

TEST(PushButton, CommandZeroClicksVisiblyFor200Ms) {
  ControlHarness h;
  uint32_t t0 = h.driver.host().Now();
  g_screen->button->OnCommand(0, 0);
  EXPECT_GE(h.driver.host().Now() - t0, 200u);
  EXPECT_EQ(g_screen->button->Value(), 0);
}

TEST(Slider, ValueFromTheClickPoint) {
  ControlHarness h;
  struct Case {
    int x;
    int32_t value;
  } cases[] = {{100, 1000}, {0, 0}, {50, 495}};
  for (auto c : cases) {
    h.driver.Click(100 + c.x, 205);
    h.driver.Advance(10);
    EXPECT_EQ(g_screen->slider->Value(), c.value) << c.x;
    EXPECT_EQ(g_commands.back(), "702 " + std::to_string(c.value));
  }
  Slider one(9, nullptr, nullptr, 0, 0, 1, 5, -1);
  MouseEvent e;
  one.OnMouseDown(e);
  EXPECT_EQ(one.Value(), 0) << "a one-pixel slider stays at 0";
}

TEST(TextLabel, OverWideTextStartsAtTheLeftWhateverTheAlignment) {
  ControlHarness h;
  auto frame_of = [&](int32_t alignment) {
    auto* l = new TextLabel(0, nullptr, nullptr, 0, 0, 40, 20, alignment, -1);
    l->SetText("WWWWWWWWWWWW");
    l->SetFont(4, 0, 12);
    PixelSurface s;
    s.Allocate(40, 20, PixelFormat::kXrgb8888);
    s.Begin();
    l->Paint(s, {0, 0, 40, 20});
    std::vector<uint32_t> px;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) px.push_back(s.GetPixel(x, y));
    s.End();
    delete l;
    return px;
  };
  auto left = frame_of(TextLabel::kLeft);
  EXPECT_EQ(frame_of(TextLabel::kRight), left);
  EXPECT_EQ(frame_of(TextLabel::kCentre), left);
  EXPECT_NE(std::count(left.begin(), left.begin() + 40 * 20, 0u), 0) << "some ink";
}

TEST(RegionMapView, HoverOrderAndHighlight) {
  ControlHarness h;
  ASSERT_NE(g_screen, nullptr);
  h.driver.Move(104, 305);  // enters the view
  h.driver.Move(105, 305);  // area 3
  h.driver.Advance(10);
  EXPECT_EQ(g_screen->regions->CurrentRegion(), 3);
  EXPECT_TRUE(g_screen->regions->HighlightShown());
  // The highlighted half of the strip lies one view height down.
  EXPECT_EQ(h.driver.Pixel(105, 305), (5u << 16) | ((5u + 10u) << 8) | 200u);
  g_commands.clear();
  h.driver.Move(125, 305);  // area 5
  h.driver.Advance(10);
  EXPECT_EQ(g_commands, (std::vector<std::string>{"703 5"})) << "the hover command once, with 5";
  EXPECT_EQ(h.driver.Pixel(105, 305), (5u << 16) | (5u << 8) | 200u) << "3's highlight is gone";
  h.driver.Advance(520);
  EXPECT_FALSE(g_screen->regions->HighlightShown()) << "it blinks";
  h.driver.Move(300, 450);  // leave the view
  h.driver.Advance(10);
  EXPECT_EQ(g_commands.back(), "703 0");
  EXPECT_EQ(g_screen->regions->CurrentRegion(), 0);
}

TEST(MovieBar, ThumbSnapsBackWhenDraggedFarBelow) {
  ControlHarness h;
  MovieBar* bar = g_screen->bar;
  ASSERT_EQ(bar->ThumbPosition(), 0);
  h.driver.Down(300 + 20, 205);  // on the thumb (16-26)
  h.driver.Advance(10);
  h.driver.Move(300 + 100, 205);
  h.driver.Advance(10);
  EXPECT_EQ(bar->ThumbPosition(), 100 - 4 - 16);
  EXPECT_EQ(g_screen->movie->position, 10000 * 80 / (200 - 57));
  h.driver.Move(300 + 100, 200 + 40 + 5);  // 40 pixels below the bar
  h.driver.Advance(10);
  EXPECT_EQ(bar->ThumbPosition(), 0) << "back where the drag began";
  h.driver.Up(300 + 100, 245);
  h.driver.Advance(10);
  // A track click centres the thumb under the mouse; a narrow bar keeps its thumb at 0.
  h.driver.Click(300 + 120, 205);
  h.driver.Advance(10);
  EXPECT_EQ(bar->ThumbPosition(), 120 - 21);
  MovieBar narrow(7, nullptr, nullptr, 0, 0, 50, -1);
  FakeMovie m;
  m.position = 5000;
  narrow.SetMovieView(&m);
  EXPECT_EQ(narrow.ThumbPosition(), 0);
}

// A release the program never saw (the focus went, or the button came up outside the window) ends the
// hold at the next synthetic move: the host's button state counts, not the program's memory of it.
TEST(PushButton, AReleaseNeverSeenStopsTheRepeat) {
  ControlHarness h;
  h.driver.Down(110, 110);
  h.driver.Advance(700);
  ASSERT_GE(h.Count("700 1"), 2) << "repeating";
  h.driver.ReleaseUnseen();
  h.driver.Advance(30);
  int at_release = h.Count("700 1");
  h.driver.Advance(2000);
  EXPECT_EQ(h.Count("700 1"), at_release) << "no repeats after the button went up";
  EXPECT_EQ(g_screen->button->Value(), 0) << "and the button looks released";
}

TEST(PushButton, APressRemovesTheSticker) {
  ControlHarness h;
  auto& vs = ViewSystemImpl::Get();
  vs.SetStickerTexts({{44, "Repeat"}});
  g_screen->button->SetHelpId(44);
  h.driver.Move(110, 110);
  h.driver.Advance(600);
  ASSERT_TRUE(vs.StickerShown());
  h.driver.Down(110, 110);
  h.driver.Advance(5);
  EXPECT_FALSE(vs.StickerShown()) << "taking the mouse hold removes the sticker";
  h.driver.Up(110, 110);
}

// A movie of no length keeps the thumb at the start; a movie view deleted before its bar leaves the bar
// harmless rather than pointing at freed memory.
TEST(MovieBar, ZeroLengthAndAMovieThatGoesFirst) {
  struct Empty : FakeMovie {
    int32_t GetLength() override { return 0; }
  };
  MovieBar bar(7, nullptr, nullptr, 0, 0, 200, -1);
  Empty empty;
  empty.position = 5000;
  bar.SetMovieView(&empty);
  EXPECT_EQ(bar.ThumbPosition(), 0);
  {
    FakeMovie gone;
    gone.position = 5000;
    bar.SetMovieView(&gone);
    EXPECT_GT(bar.ThumbPosition(), 0);
  }
  EXPECT_EQ(bar.Play(), 1);
  bar.Poll();
  bar.Stop();
  bar.SetMovieView(&empty);
  EXPECT_EQ(bar.ThumbPosition(), 0);
}
