#include <gtest/gtest.h>

#include <map>
#include <set>

#include "AppHarness.h"
#include "graphics/Palette.h"
#include "graphics/Transition.h"
#include "view/MenuBar.h"

namespace {
uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }
}  // namespace

TEST(Frame, CtrlWTogglesFullScreenAndBack) {
  AppHarness h;
  h.Launch();
  EXPECT_TRUE(h.driver.host().FullScreen());
  h.driver.Key('W', host::kModCtrl);
  h.driver.Advance(10);
  EXPECT_FALSE(h.driver.host().FullScreen());
  EXPECT_FALSE(h.app().full_screen());
  h.driver.Key('W', host::kModCtrl);
  h.driver.Advance(10);
  EXPECT_TRUE(h.driver.host().FullScreen());
  h.driver.Key('H', host::kModCtrl);
  h.driver.Advance(10);
  EXPECT_TRUE(h.driver.host().Minimized());
}

TEST(Frame, MenuShowsWithoutMovingThePictureAndRunsItsCommands) {
  AppHarness h;
  h.Launch();
  auto before = h.driver.Frame();
  h.driver.Key('M', host::kModCtrl);
  h.driver.Advance(10);
  EXPECT_TRUE(h.app().menu_visible());
  EXPECT_EQ(h.driver.Pixel(300, 5), Rgb(192, 192, 192)) << "the bar lies over the top edge";
  EXPECT_EQ(ViewSystemImpl::Get().MainView()->Native()->rect(), (Rect{0, 0, 640, 480}));
  auto during = h.driver.Frame();
  for (int y = kMenuBarHeight; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(during[y * 640 + x], before[y * 640 + x]) << x << "," << y;

  // View > Full Screen/Window through the menu.
  h.driver.Click(50, 8);
  h.driver.Advance(10);
  h.driver.Click(60, kMenuBarHeight + 2 + 18 + 9);
  h.driver.Advance(10);
  EXPECT_FALSE(h.driver.host().FullScreen());

  h.driver.Key('M', host::kModCtrl);
  h.driver.Advance(10);
  EXPECT_FALSE(h.app().menu_visible());
  EXPECT_EQ(h.driver.Frame(), before);

  // File > Quit.
  h.driver.Key('M', host::kModCtrl);
  h.driver.Advance(10);
  h.driver.Click(15, 8);
  h.driver.Advance(10);
  h.driver.Click(30, kMenuBarHeight + 2 + 18 + 9);
  h.driver.Advance(30);
  EXPECT_TRUE(h.driver.Finished());
}

TEST(Frame, WhileInactiveMovesChangeNeitherHotViewNorCursor) {
  AppHarness h;
  h.Launch();
  h.driver.Move(300, 300);
  h.driver.Advance(10);
  View* hot = Mouse().hot;
  int32_t cursor = ViewSystemImpl::Get().CurrentCursor();
  h.driver.SetActive(false);
  h.driver.Move(60, 120);  // over box 1, whose cursor is the hand
  h.driver.Advance(50);
  EXPECT_EQ(Mouse().hot, hot);
  EXPECT_EQ(ViewSystemImpl::Get().CurrentCursor(), cursor);
  h.driver.SetActive(true);
  h.driver.Move(61, 121);
  h.driver.Advance(10);
  EXPECT_EQ(ViewSystemImpl::Get().CurrentCursor(), 1);
  ASSERT_NE(h.driver.host().Cursor(), nullptr);
  EXPECT_EQ(h.driver.host().Cursor()->hot_x, 6);
}

TEST(Frame, PasteTakesTheFirstLineOnly) {
  AppHarness h;
  h.Launch();
  ViewWindow* w = ViewSystemImpl::Get().MainView();
  h.driver.host().ClipboardText() = "first line\r\nsecond line";
  char buf[64];
  EXPECT_EQ(w->PasteLine(buf, sizeof buf), 10);
  EXPECT_STREQ(buf, "first line");
  EXPECT_EQ(w->PasteLine(buf, 6), 5) << "bounded by the buffer";
  EXPECT_STREQ(buf, "first");
  w->CopyText("caf\xE9", 4);  // Windows-1252 e-acute
  EXPECT_EQ(h.driver.host().ClipboardText(), "caf\xC3\xA9");
  EXPECT_EQ(w->PasteLine(buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "caf\xE9");
  h.driver.host().ClipboardText().clear();
  EXPECT_EQ(w->PasteLine(buf, sizeof buf), 0);
}

// --- transitions ---------------------------------------------------------------------------------------

namespace {
struct FakeClock {
  uint32_t now = 0;
  uint32_t step = 0;  // what each frame lets pass (0: the frame's own wait)
  int frames = 0;
};

TransitionPump PumpOf(FakeClock& c) {
  TransitionPump p;
  p.context = &c;
  p.now = [](void* x) { return static_cast<FakeClock*>(x)->now; };
  p.frame = [](void* x, uint32_t ms) {
    auto* c = static_cast<FakeClock*>(x);
    ++c->frames;
    c->now += c->step ? c->step : ms;
  };
  return p;
}

struct Pair {
  PixelSurface src, dst;
  Pair() {
    src.Allocate(640, 480, PixelFormat::kXrgb8888);
    dst.Allocate(640, 480, PixelFormat::kXrgb8888);
    src.Begin();
    dst.Begin();
    for (int y = 0; y < 480; y += 16) src.FillRect({0, y, 640, y + 8}, RgbColor::From8(200, 10, 10));
    src.FillRect({0, 8, 640, 16}, RgbColor::From8(10, 200, 10));
    dst.FillRect({0, 0, 640, 480}, kBlack);
  }
  ~Pair() {
    src.End();
    dst.End();
  }
  bool Same() const {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (src.GetPixel(x, y) != dst.GetPixel(x, y)) return false;
    return true;
  }
};
}  // namespace

TEST(Transition, OpensFromTheCentre) {
  Region r = TransitionRegion(4, {0, 0, 640, 480}, 500, 1000);
  EXPECT_EQ(r.Bounds(), (Rect{160, 120, 480, 360}));
  EXPECT_EQ(r.Kind(), kRgnSimple);
  EXPECT_EQ(TransitionRegion(4, {0, 0, 640, 480}, 1000, 1000).Bounds(), (Rect{0, 0, 640, 480}));
}

TEST(Transition, UnlistedEffectsAreEffectOne) {
  for (int32_t t : {0, 100, 333, 999, 1000})
    EXPECT_TRUE(TransitionRegion(99, {10, 20, 630, 470}, t, 1000) == TransitionRegion(1, {10, 20, 630, 470}, t, 1000))
        << t;
}

TEST(Transition, EveryEffectEndsWithTheWholeRectangle) {
  for (int32_t effect = 0; effect <= 14; ++effect) {
    for (uint32_t step : {0u, 50u}) {  // 50: the machine is slower than the transition's frames
      Pair p;
      FakeClock c;
      c.step = step;
      RunTransition(p.src, p.dst, 0, 0, 640, 480, effect, 30, PumpOf(c));
      EXPECT_TRUE(p.Same()) << "effect " << effect << " step " << step;
    }
  }
}

TEST(Transition, LengthZeroIsOnePlainCopy) {
  Pair p;
  FakeClock c;
  RunTransition(p.src, p.dst, 0, 0, 640, 480, 5, 0, PumpOf(c));
  EXPECT_TRUE(p.Same());
  EXPECT_EQ(c.frames, 0);
}

TEST(Transition, TimedEffectsFollowTheClock) {
  Pair p;
  FakeClock c;
  RunTransition(p.src, p.dst, 0, 0, 640, 480, 8, 1000, PumpOf(c));
  EXPECT_GE(c.now, 1000u);
  EXPECT_NEAR(c.frames, 1000 / 16 + 1, 2) << "about one pass a frame";
}

TEST(Transition, DissolveCopiesEveryBlockOnce) {
  std::map<std::pair<int, int>, int> seen;
  bool ok = ForEachDissolveBlock(
      {0, 0, 640, 480},
      [](void* m, int32_t x, int32_t y) {
        (*static_cast<std::map<std::pair<int, int>, int>*>(m))[{x, y}]++;
      },
      &seen);
  ASSERT_TRUE(ok);
  EXPECT_EQ(seen.size(), 80u * 60u);
  for (auto& [k, n] : seen) ASSERT_EQ(n, 1) << k.first << "," << k.second;
  // Empty and too large rectangles are left to a plain copy.
  EXPECT_FALSE(ForEachDissolveBlock(
      {0, 0, 0, 0}, [](void*, int32_t, int32_t) {}, nullptr));
  EXPECT_FALSE(ForEachDissolveBlock(
      {0, 0, 4000, 4000}, [](void*, int32_t, int32_t) {}, nullptr));
}

TEST(Transition, PendingTransitionRunsAtTheNextPaintUnderTheHeadlessClock) {
  AppHarness h;
  h.Launch();
  ViewWindow* w = ViewSystemImpl::Get().MainView();
  uint64_t frames = h.driver.host().FramesPresented();
  uint32_t t0 = h.driver.host().Now();
  w->SetTransition(8, 400);
  w->Invalidate();
  h.driver.Advance(10);
  EXPECT_GE(h.driver.host().Now() - t0, 400u) << "the effect takes its length in virtual time";
  EXPECT_GE(h.driver.host().FramesPresented() - frames, 20u) << "and shows its frames";
  EXPECT_EQ(h.driver.Pixel(300, 300), Rgb(0, 0, 160));
}

TEST(Frame, WindowedStartsFramedAndCtrlWStillToggles) {
  AppHarness h;
  RunSettings s;
  s.test_screens = true;
  s.windowed = true;
  h.Launch(s);
  EXPECT_FALSE(h.driver.host().FullScreen());
  EXPECT_FALSE(h.app().full_screen());
  h.driver.Key('W', host::kModCtrl);
  h.driver.Advance(10);
  EXPECT_TRUE(h.driver.host().FullScreen());
}

// The screen palette is loaded at start-up, and the 8-bit display shows nothing but its entries.
TEST(Frame, PaletteLoadedAndTheEightBitDisplayUsesIt) {
  for (int32_t depth : {32, 8}) {
    AppHarness h;
    RunSettings s;
    s.test_screens = true;
    s.depth = depth;
    h.Launch(s);
    EXPECT_EQ(ProbeDisplayDepth(), depth);
    const RgbColor* table = ScreenPaletteTable();
    int differ = 0;
    for (int i = 0; i < 256; ++i) {
      RgbColor e = ScreenPalette.Entry(i);
      differ += e.red != table[i].red || e.green != table[i].green || e.blue != table[i].blue;
    }
    EXPECT_EQ(differ, 0) << "depth " << depth;
    if (depth == 8) {
      std::set<uint32_t> entries;
      for (int i = 0; i < 256; ++i) entries.insert(ScreenPalette.Xrgb(i));
      int off_palette = 0;
      for (uint32_t p : h.driver.Frame()) off_palette += !entries.count(p & 0xFFFFFF);
      EXPECT_EQ(off_palette, 0) << "every pixel of the 8-bit display is a palette entry";
    }
    h.driver.Quit();
  }
  EXPECT_EQ(ProbeDisplayDepth(), 32) << "the next run starts from the default again";
}
