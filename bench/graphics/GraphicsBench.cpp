// Drawing costs at the emulated display's two depths; the argument is the depth (8 or 32).
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/Bitmap.h"
#include "graphics/Palette.h"
#include "graphics/Surface.h"

namespace {

const char kTwenty[] = "Mission to Mars 1997";  // 20 characters

struct Scene {
  explicit Scene(int32_t depth) {
    static const bool loaded = LoadPalettes() == 1;
    (void)loaded;
    SetDisplayDepth(depth);
    screen.Create(640, 480);
    background.Create(640, 480);
    picture.Create(200, 200);
    button.Create(64, 32);
    window.Allocate(640, 480);
    screen.Begin();
    background.Begin();
    picture.Begin();
    button.Begin();
    window.Begin();
    for (int32_t y = 0; y < 480; y += 16)
      background.FillRect({0, y, 640, y + 16}, RgbColor::From8(uint8_t(y / 2), 40, uint8_t(255 - y / 2)));
    const RgbColor key = RgbColor::From8(0xFF, 0, 0xFF);
    picture.FillColor(key);
    picture.FillEllipse({0, 0, 200, 200}, RgbColor::From8(0xCC, 0x66, 0x33));
    mask = picture.CaptureMask(0, 0, 200, 200, key);
    button.FillColor(key);
    button.FillEllipse({0, 0, 64, 32}, RgbColor::From8(0x33, 0x99, 0xCC));
    buttonMask = button.CaptureMask(0, 0, 64, 32, key);
    screen.SetFont(4, 0, 12);
  }
  ~Scene() {
    window.End();
    button.End();
    picture.End();
    background.End();
    screen.End();
    SetDisplayDepth(32);
  }
  OffscreenBitmap screen, background, picture, button;
  PixelSurface window;
  std::unique_ptr<BitMask> mask, buttonMask;
};

void BM_FillScreen(benchmark::State& state) {
  Scene s(static_cast<int32_t>(state.range(0)));
  uint8_t shade = 0;
  for (auto _ : state) {
    s.screen.FillRect({0, 0, 640, 480}, RgbColor::From8(shade, shade, 0x80));
    shade = static_cast<uint8_t>(shade + 51);
    benchmark::ClobberMemory();
  }
}

void BM_CopyScreen(benchmark::State& state) {
  Scene s(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    s.background.CopyTo(s.screen, 0, 0, 640, 480, 0, 0);
    benchmark::ClobberMemory();
  }
}

void BM_MaskedCopy200(benchmark::State& state) {
  Scene s(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    s.picture.MaskedCopyTo(s.screen, s.mask.get(), 100, 100, 200, 200, 0, 0);
    benchmark::ClobberMemory();
  }
}

void BM_Text100Runs(benchmark::State& state) {
  Scene s(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    for (int32_t i = 0; i < 100; ++i) s.screen.DrawText(10 + (i % 4) * 150, 20 + (i / 4) * 18, kTwenty, 20, kWhite);
    benchmark::ClobberMemory();
  }
}

// A typical room: the background, 30 controls (half plain, half see-through), 10 texts, then the
// finished picture onto the window's surface.
void BM_ComposeRoom(benchmark::State& state) {
  Scene s(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    s.background.CopyTo(s.screen, 0, 0, 640, 480, 0, 0);
    for (int32_t i = 0; i < 30; ++i) {
      int32_t x = 10 + (i % 6) * 100, y = 20 + (i / 6) * 90;
      if (i % 2 == 0) s.button.CopyTo(s.screen, x, y, 64, 32, 0, 0);
      else s.button.MaskedCopyTo(s.screen, s.buttonMask.get(), x, y, 64, 32, 0, 0);
    }
    for (int32_t i = 0; i < 10; ++i) s.screen.DrawText(20, 40 + i * 40, kTwenty, 20, kWhite);
    s.screen.CopyTo(s.window, 0, 0, 640, 480, 0, 0);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_FillScreen)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyScreen)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaskedCopy200)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text100Runs)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeRoom)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Building a palette's nearest-entry table (done once per palette change, on first use).
void BM_BuildNearestTable(benchmark::State& state) {
  ColorPalette p;
  p.SetEntries(256, 0, ScreenPaletteTable());
  for (auto _ : state) {
    p.SetEntries(1, 0, ScreenPaletteTable());
    benchmark::DoNotOptimize(p.NearestIndex(1, 2, 3));
  }
}
BENCHMARK(BM_BuildNearestTable)->Unit(benchmark::kMicrosecond);

}  // namespace
