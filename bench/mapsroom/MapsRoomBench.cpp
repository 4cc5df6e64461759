// The planet maps room in the headless title on the generated tree (ASTRAVEL_MEDIA_DIR): one turning
// step on the Moon with its labels, from the held button's command to the presented frame (render,
// copy, grid, labels, locator, coordinate text) at 32 and 8 bits, and the switch into the room (build,
// map open, first rendering, compose, present).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../HeadlessTitle.h"
#include "app/ArgumentBlock.h"
#include "app/FwApp.h"
#include "app/NativeWindow.h"
#include "rooms/Screens.h"
#include "rooms/library/GlobeView.h"
#include "rooms/library/MapsRoom.h"
#include "title/TitleApp.h"

namespace {

using rooms::MapsRoom;

std::string GeneratedMedia() { return bench::GeneratedMedia("QOR32.EXE"); }

MapsRoom* Room() { return bench::RootScreen<MapsRoom>(); }

// The Moon's starting view, as the library main room hands it over.
void HandTheMoon(app::FwApp* a) {
  auto b = app::ArgumentBlock::Allocate(24);
  b->Write(0, int32_t{9});
  b->Write(4, 1.65806279);
  b->Write(12, 1.6231562);
  b->Write(20, int16_t{1300});
  a->OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
}

// The title at one display depth, resting in the maps room on the Moon.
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
    g_running = std::make_unique<Running>(depth, media, screens::kPlanetMaps, [] { HandTheMoon(TheTitleApp()); });
  }
  if (!Room()) {
    state.SkipWithError("the maps room did not open");
    return nullptr;
  }
  return g_running.get();
}

void BM_TurningStep(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  if (!Title(state, depth)) return;
  MapsRoom* room = Room();
  // Labels on, as a user reading the Moon's names would have them.
  if (room->Globe()->LabelKinds() == 0) room->OnNotify(kNotifyPress, room->FindChild(MapsRoom::kLabels));
  int32_t k = 0;
  for (auto _ : state) {
    // East and back, at the first step's pace, so the view stays where the names are.
    room->OnCommand((k++ / 8) % 2 ? MapsRoom::kCmdWest : MapsRoom::kCmdEast, 0);
    room->OnCommand(MapsRoom::kCmdReleased, 0);
  }
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_TurningStep)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_OpenTheMapsRoom(benchmark::State& state) {
  if (!Title(state, 32)) return;
  app::FwApp* a = TheTitleApp();
  const size_t opened = a->screens_opened().size();
  for (auto _ : state) {
    HandTheMoon(a);
    a->OnCommand(app::kCmdGotoScreen, screens::kPlanetMaps);
    a->OpenPendingScreen();
    app::WindowStack::Get().ComposeAndPresent();
  }
  if (!Room() || a->screens_opened().size() - opened != static_cast<size_t>(state.iterations()))
    state.SkipWithError("the maps room was not built every time");
}
BENCHMARK(BM_OpenTheMapsRoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunThenEndTitle(argc, argv, g_running); }
