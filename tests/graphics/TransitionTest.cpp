#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/Surface.h"
#include "graphics/Transition.h"

namespace {

constexpr int32_t kW = 352, kH = 256;

// A clock that moves only when the transition waits; can keep the frame shown at one moment.
struct Clock {
  uint32_t now = 0;
  int frames = 0;
  uint32_t captureAt = UINT32_MAX;
  const PixelSurface* screen = nullptr;
  std::vector<uint32_t> captured;
};

// Both screens are XRGB8888, so rows are read as they are.
std::vector<uint32_t> Pixels(const PixelSurface& s) {
  std::vector<uint32_t> out(static_cast<size_t>(kW) * kH);
  for (int32_t y = 0; y < kH; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(s.Buffer().Row(y));
    std::copy(row, row + kW, out.begin() + static_cast<ptrdiff_t>(y) * kW);
  }
  return out;
}

TransitionPump PumpOf(Clock& c) {
  TransitionPump p;
  p.context = &c;
  p.now = [](void* x) { return static_cast<Clock*>(x)->now; };
  p.frame = [](void* x, uint32_t ms) {
    auto* c = static_cast<Clock*>(x);
    ++c->frames;
    if (c->now == c->captureAt && c->captured.empty()) c->captured = Pixels(*c->screen);
    c->now += ms;
  };
  return p;
}

// New picture: a pattern that is never black; old picture: black.
struct Screens {
  PixelSurface src, dst;
  Screens() {
    src.Allocate(kW, kH, PixelFormat::kXrgb8888);
    dst.Allocate(kW, kH, PixelFormat::kXrgb8888);
    src.Begin();
    dst.Begin();
    for (int32_t y = 0; y < kH; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(src.Buffer().Row(y));
      for (int32_t x = 0; x < kW; ++x) row[x] = 0xC8u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8;
    }
    dst.FillRect({0, 0, kW, kH}, kBlack);
  }
  ~Screens() {
    src.End();
    dst.End();
  }
};

// Checks a frame of the destination pixel by pixel: inside the rectangle (logical, placed by origin),
// `isNew(u, v)` at offsets from its corner says which picture must show; outside it stays old.
using Shape = bool (*)(int32_t u, int32_t v);
bool Whole(int32_t, int32_t) { return true; }

void ExpectFrame(const std::vector<uint32_t>& frame, const PixelSurface& src, Point origin, const Rect& r, Shape isNew,
                 const char* what) {
  ASSERT_EQ(frame.size(), static_cast<size_t>(kW) * kH) << what << ": no frame at that moment";
  const std::vector<uint32_t> fresh = Pixels(src);
  int wrong = 0;
  for (int32_t y = 0; y < kH && wrong < 5; ++y)
    for (int32_t x = 0; x < kW && wrong < 5; ++x) {
      const int32_t lx = x - origin.x, ly = y - origin.y;
      const bool shows = r.Contains(lx, ly) && isNew(lx - r.left, ly - r.top);
      const uint32_t want = shows ? fresh[static_cast<size_t>(ly) * kW + static_cast<size_t>(lx)] : 0u;
      const uint32_t got = frame[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
      if (got != want) {
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << (got ? "new" : "old");
        ++wrong;
      }
    }
}

const Rect kRect = Rect::FromSize(16, 8, 320, 240);

}  // namespace

// Half-way through each timed effect on 320 x 240: which part already shows the new picture.
TEST(Transition, HalfWayShapes) {
  struct Case {
    int32_t effect;
    Shape isNew;
  };
  const Case cases[] = {
      {1, [](int32_t u, int32_t v) { return (v / 30) % 2 == 0 ? u < 160 : u >= 160; }},
      {99, [](int32_t u, int32_t v) { return (v / 30) % 2 == 0 ? u < 160 : u >= 160; }},
      {2, [](int32_t u, int32_t v) { return (u / 40) % 2 == 0 ? v < 120 : v >= 120; }},
      {3, [](int32_t u, int32_t v) { return u < 80 || u >= 240 || v < 60 || v >= 180; }},
      {4, [](int32_t u, int32_t v) { return u >= 80 && u < 240 && v >= 60 && v < 180; }},
      {5, [](int32_t, int32_t v) { return v >= 120; }},
      {6, [](int32_t u, int32_t v) { return v >= 120 && u < 160; }},
      {7, [](int32_t u, int32_t v) { return v >= 120 && u >= 160; }},
      {8, [](int32_t u, int32_t) { return u < 160; }},
      {9, [](int32_t u, int32_t) { return u >= 160; }},
      {10, [](int32_t, int32_t v) { return v < 120; }},
      {11, [](int32_t u, int32_t v) { return v < 120 && u < 160; }},
      {12, [](int32_t u, int32_t v) { return v < 120 && u >= 160; }},
  };
  for (const Case& k : cases) {
    for (Point origin : {Point{0, 0}, Point{8, 4}}) {
      Screens s;
      if (origin.x || origin.y) s.dst.SetOrigin({origin.x, origin.y, kW, kH});
      Clock c;
      c.screen = &s.dst;
      c.captureAt = 512;
      RunTransition(s.src, s.dst, kRect.left, kRect.top, kRect.Width(), kRect.Height(), k.effect, 1024, PumpOf(c));
      const std::string what = "effect " + std::to_string(k.effect) + " origin " + std::to_string(origin.x);
      ExpectFrame(c.captured, s.src, origin, kRect, k.isNew, what.c_str());
      ExpectFrame(Pixels(s.dst), s.src, origin, kRect, Whole, what.c_str());
    }
  }
}

// Half-way through the dissolve about half the blocks are new, whole blocks, spread all over.
TEST(Transition, DissolveHalfWay) {
  Screens s;
  Clock c;
  c.screen = &s.dst;
  c.captureAt = 512;
  RunTransition(s.src, s.dst, kRect.left, kRect.top, kRect.Width(), kRect.Height(), 13, 1024, PumpOf(c));
  ASSERT_FALSE(c.captured.empty()) << "no frame half-way";
  constexpr int32_t kCols = 40, kRows = 30;
  int newBlocks = 0, rowStrip[6] = {}, colStrip[4] = {};
  for (int32_t by = 0; by < kRows; ++by)
    for (int32_t bx = 0; bx < kCols; ++bx) {
      int fresh = 0;
      for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
          const int32_t px = kRect.left + 8 * bx + x, py = kRect.top + 8 * by + y;
          fresh += c.captured[static_cast<size_t>(py) * kW + static_cast<size_t>(px)] != 0;
        }
      ASSERT_TRUE(fresh == 0 || fresh == 64) << "block " << bx << "," << by << " is torn";
      if (fresh) {
        ++newBlocks;
        ++rowStrip[by / 5];
        ++colStrip[bx / 10];
      }
    }
  EXPECT_NEAR(newBlocks, kCols * kRows / 2, kCols * kRows / 50);
  for (int n : rowStrip) EXPECT_NEAR(n, 5 * kCols / 2, 5 * kCols / 4) << "rows of blocks not scattered";
  for (int n : colStrip) EXPECT_NEAR(n, 10 * kRows / 2, 10 * kRows / 4) << "columns of blocks not scattered";
  ExpectFrame(Pixels(s.dst), s.src, {0, 0}, kRect, Whole, "dissolve end");
}

// Every effect, through a destination with an origin: the rectangle lands where a plain copy puts it,
// and the destination's clip is still in force afterwards.
TEST(Transition, HonoursTheDestinationOrigin) {
  for (int32_t effect = 0; effect <= 13; ++effect) {
    Screens s;
    s.dst.SetOrigin({8, 4, kW, kH});
    Clock c;
    RunTransition(s.src, s.dst, kRect.left, kRect.top, kRect.Width(), kRect.Height(), effect, 100, PumpOf(c));
    const std::string what = "effect " + std::to_string(effect);
    ExpectFrame(Pixels(s.dst), s.src, {8, 4}, kRect, Whole, what.c_str());
    s.dst.FillRect({-8, -4, 0, 0}, kWhite);  // outside the origin's clip
    EXPECT_EQ(s.dst.GetPixel(0, 0), 0u) << what;
  }
}

// The dissolve and the timed effects both take their length on the clock, a frame at a time.
TEST(Transition, EffectsFollowTheClock) {
  for (int32_t effect : {8, 13}) {
    Screens s;
    Clock c;
    RunTransition(s.src, s.dst, kRect.left, kRect.top, kRect.Width(), kRect.Height(), effect, 1000, PumpOf(c));
    EXPECT_GE(c.now, 1000u) << effect;
    EXPECT_NEAR(c.frames, 1000 / 16 + 1, 2) << effect;
  }
}

// A dissolve with no blocks to visit or too many for its register is a plain copy, at once.
TEST(Transition, DissolveOutsideTheRegisterIsAPlainCopy) {
  struct Case {
    Rect rect;
    bool copied;
  };
  const Case cases[] = {
      {Rect::FromSize(0, 0, 4000, 4000), true},  // 500 x 500 blocks: 18 bits
      {Rect::FromSize(0, 0, 32768, 8), true},    // 4096 x 1 blocks: 14 bits
      {Rect::FromSize(10, 10, 0, 50), false},    // empty
      {Rect::FromSize(10, 10, 50, -5), false},
  };
  for (const Case& k : cases) {
    Screens s;
    Clock c;
    RunTransition(s.src, s.dst, k.rect.left, k.rect.top, k.rect.Width(), k.rect.Height(), 13, 500, PumpOf(c));
    EXPECT_EQ(c.now, 0u) << k.rect.right;
    EXPECT_LE(c.frames, 1) << k.rect.right;
    const Rect shown = k.copied ? k.rect.Intersect({0, 0, kW, kH}) : Rect{};
    ExpectFrame(Pixels(s.dst), s.src, {0, 0}, shown.IsEmpty() ? Rect{0, 0, 0, 0} : shown, Whole, "plain dissolve");
  }
}
