// The entry room in the headless title on the generated tree (ASTRAVEL_MEDIA_DIR): one frame of a slide
// (the frame-sized window copied from the strip into the off-screen bitmap and presented) at 32 and
// 8 bits, and the switch into the room (build, load, compose, present).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../HeadlessTitle.h"
#include "app/FwApp.h"
#include "app/NativeWindow.h"
#include "graphics/Bitmap.h"
#include "rooms/Screens.h"
#include "rooms/hub/EntryRoom.h"
#include "rooms/layout/EntryRoom.h"
#include "title/TitleApp.h"

namespace {

namespace er = layout::entry_room;

std::string GeneratedMedia() { return bench::GeneratedMedia("QOR32.EXE"); }

rooms::EntryRoom* Room() { return bench::RootScreen<rooms::EntryRoom>(); }

// The title at one display depth, resting in the entry room.
using Running = bench::HeadlessTitle;

std::unique_ptr<Running> g_running;

Running* Title(benchmark::State& state, int32_t depth) {
  std::string media = GeneratedMedia();
  if (media.empty()) {
    state.SkipWithError("no generated tree in ASTRAVEL_MEDIA_DIR");
    return nullptr;
  }
  if (!g_running || g_running->depth != depth) {
    g_running.reset();
    g_running = std::make_unique<Running>(depth, media, screens::kEntryRoom);
  }
  if (!Room()) {
    state.SkipWithError("the entry room did not open");
    return nullptr;
  }
  return g_running.get();
}

void BM_SlideFrame(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  if (!Title(state, depth)) return;
  rooms::EntryRoom* room = Room();
  // A strip as a slide makes it: the room, the column, the next room.
  OffscreenBitmap strip;
  const int32_t travel = er::kRoomPicture.w + er::kColumn.w;
  if (!strip.Create(travel + er::kRoomPicture.w, er::kRoomPicture.h) || !strip.Begin()) {
    state.SkipWithError("no strip");
    return;
  }
  for (int32_t x = 0; x < strip.Width(); x += 8)
    strip.FillRect({x, 0, x + 8, strip.Height()}, RgbColor::From8(x & 0xFF, (x * 3) & 0xFF, (x * 7) & 0xFF));
  int32_t c = 0;
  for (auto _ : state) {
    room->ShowSlideWindow(strip, c);
    c = (c + 3) % (travel + 1);
  }
  strip.End();
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_SlideFrame)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SwitchIntoTheEntryRoom(benchmark::State& state) {
  if (!Title(state, 32)) return;
  app::FwApp* a = TheTitleApp();
  const size_t opened = a->screens_opened().size();
  for (auto _ : state) {
    a->OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
    a->OpenPendingScreen();
    app::WindowStack::Get().ComposeAndPresent();
  }
  if (!Room() || a->screens_opened().size() - opened != static_cast<size_t>(state.iterations()))
    state.SkipWithError("the entry room was not built every time");
}
BENCHMARK(BM_SwitchIntoTheEntryRoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunThenEndTitle(argc, argv, g_running); }
