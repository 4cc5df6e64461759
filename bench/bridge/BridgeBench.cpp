// The bridge in the headless title on the generated tree (ASTRAVEL_MEDIA_DIR): one redraw while a pad
// button is held in the default mission's close orbit over the Earth, from the button's command to the
// presented frame (the engine's new picture, the globe, the scale bar, the cross-hair, compose, present).
// Run it on one core (taskset -c 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../HeadlessTitle.h"
#include "app/FwApp.h"
#include "app/NativeWindow.h"
#include "engine/views/BridgeSkyView.h"
#include "rooms/Screens.h"
#include "rooms/navigation/BridgeRoom.h"
#include "title/TitleApp.h"

namespace {

using rooms::BridgeRoom;

std::string GeneratedMedia() { return bench::GeneratedMedia("MEDIA/BRIDGE/POSLAY.PIC"); }

BridgeRoom* Room() { return bench::RootScreen<BridgeRoom>(); }

using Running = bench::HeadlessTitle;

std::unique_ptr<Running> g_running;

void BM_HeldPadRedraw(benchmark::State& state) {
  const std::string media = GeneratedMedia();
  if (media.empty()) {
    state.SkipWithError("no generated tree with the bridge's pictures in ASTRAVEL_MEDIA_DIR");
    return;
  }
  const int32_t depth = static_cast<int32_t>(state.range(0));
  if (!g_running || g_running->depth != depth) {
    g_running.reset();
    g_running = std::make_unique<Running>(depth, media, screens::kBridge);
  }
  BridgeRoom* room = Room();
  if (!room) {
    state.SkipWithError("the bridge did not open");
    return;
  }
  // Forward and 0.6 rad down: the Earth's globe fills the lower part of the window.
  room->OnCommand(rooms::BridgeRoom::kCmdDirection, 1032);
  for (int k = 0; k < 60; ++k) room->OnCommand(BridgeRoom::kCmdDown, 0);
  if (!room->Sky()->Globe()) {
    state.SkipWithError("no globe in close orbit");
    return;
  }
  int32_t k = 0;
  for (auto _ : state) {
    // Left and back, as a held button steps once per repeat.
    room->OnCommand((k++ / 16) % 2 ? BridgeRoom::kCmdRight : BridgeRoom::kCmdLeft, 0);
  }
  if (!room->Sky()->Globe()) state.SkipWithError("the globe went away");
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_HeldPadRedraw)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunThenEndTitle(argc, argv, g_running); }
