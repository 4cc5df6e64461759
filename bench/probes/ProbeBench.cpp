// The probe room resting in its panorama with an animated face in view (CPU per second of the
// program's clock), and one 50 ms redraw of the sample-return game's flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "../HeadlessTitle.h"
#include "engine/mission/Mission.h"
#include "engine/missionfiles/MissionFiles.h"
#include "rooms/Screens.h"
#include "rooms/layout/SampleReturn.h"
#include "rooms/probes/ProbeRoom.h"
#include "rooms/probes/SampleReturn.h"

namespace {

void Spirit() {
  LegRecord legs[engine::kMaxLegs] = {};
  if (engine::LoadCdMission(4, legs)) engine::LoadMission(legs);
  const engine::StageEntry arrival = engine::TheMission().stages[engine::TheMission().lastStage];
  engine::SetClockJD(arrival.startDay + arrival.startFraction + 0.5);
}

void BM_RestInThePanorama(benchmark::State& state) {
  const std::string media = bench::GeneratedMedia("MEDIA/PROBE/VR.RIF");
  if (media.empty()) {
    state.SkipWithError("no generated media tree");
    return;
  }
  bench::HeadlessTitle t(32, media, screens::kProbeRoom, Spirit);
  auto* room = bench::RootScreen<rooms::ProbeRoom>();
  if (!room) {
    state.SkipWithError("not in the probe room");
    return;
  }
  room->OnCommand(rooms::ProbeRoom::kCmdPresentation, 0);
  room->OnNotify(kNotifyPress, room->Child(rooms::ProbeRoom::kPanoramaStrip));
  if (room->Mode() != 4 || !room->Panorama()->IsOpen()) {
    state.SkipWithError("the panorama did not open");
    return;
  }
  // The camera mast's beacon (a ping-pong face) in view.
  room->Panorama()->SetView(4.9, -0.35, 400);
  room->Panorama()->RenderAll();
  room->Panorama()->DrawComposed();
  t.driver->Advance(1000);
  PanoramaView* p = room->Panorama();
  int64_t changes = 0;
  for (auto _ : state) {
    for (int k = 0; k < 20; ++k) {
      std::vector<int32_t> before;
      for (int32_t f = 0; f < p->FaceCount(); ++f) before.push_back(p->FaceFrame(f));
      t.driver->Advance(50);
      for (int32_t f = 0; f < p->FaceCount(); ++f) changes += p->FaceFrame(f) != before[static_cast<size_t>(f)];
    }
  }
  // How many animated faces showed a new frame, per second: the looping face keeps the room busy.
  state.counters["faces_changed_per_s"] =
      benchmark::Counter(static_cast<double>(changes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RestInThePanorama)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GameRedraw(benchmark::State& state) {
  const std::string media = bench::GeneratedMedia("MEDIA/PROBE/RETURN/LANDER.PIC");
  if (media.empty()) {
    state.SkipWithError("no generated media tree");
    return;
  }
  bench::HeadlessTitle t(static_cast<int32_t>(state.range(0)), media, screens::kSampleReturn, Spirit);
  t.driver->Advance(5000);
  auto* game = bench::RootScreen<rooms::SampleReturn>();
  if (!game || !game->Ready()) {
    state.SkipWithError("the game is not ready");
    return;
  }
  namespace sr = layout::sample_return;
  game->SetValues(2, 44 * sr::kBodies[game->Body()].fuel_step);
  game->Launch();
  rooms::TrajectoryView* view = game->Trajectory();
  view->Stop();  // the benchmark drives the steps
  const rooms::Ascent ascent = rooms::ComputeAscent(game->Body(), 2, game->Fuel());
  for (auto _ : state) {
    if (!view->Step()) {
      state.PauseTiming();
      view->SetAscent(ascent);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GameRedraw)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
