// The library's observe and data rooms at rest in the headless title on the generated tree
// (ASTRAVEL_MEDIA_DIR): the CPU one second of the program's time takes, as a share of one core, in observe
// (one sky frame a second, the clock held) and in data with the rotation axis's looping movie playing.
// Each iteration lets the program run one virtual second; the process's CPU time (both threads) over the
// iterations, divided by the seconds run, is the share reported as "cpu_share_pct".
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "../HeadlessTitle.h"
#include "app/ArgumentBlock.h"
#include "app/FwApp.h"
#include "rooms/Screens.h"
#include "rooms/library/DataRoom.h"
#include "rooms/library/ObserveRoom.h"
#include "title/TitleApp.h"

namespace {

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void Hand(int32_t first, int32_t second) {
  auto b = app::ArgumentBlock::Allocate(8);
  b->Write(0, first);
  b->Write(4, second);
  TheTitleApp()->OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
}

std::unique_ptr<bench::HeadlessTitle> g_title;

// The title resting in `screen`, opened with (first, second).
bool Rest(benchmark::State& state, int32_t screen, int32_t first, int32_t second) {
  const std::string media = bench::GeneratedMedia("QOR32.EXE");
  if (media.empty()) {
    state.SkipWithError("no generated tree in ASTRAVEL_MEDIA_DIR");
    return false;
  }
  g_title.reset();
  g_title = std::make_unique<bench::HeadlessTitle>(32, media, screen, [&] { Hand(first, second); });
  // Out of the opening's way: the mouse over nothing, a few seconds run.
  g_title->driver->Move(100, 420);
  g_title->driver->Advance(3000);
  return TheTitleApp()->current_screen_id() == screen;
}

void Measure(benchmark::State& state) {
  const uint64_t frames = g_title->driver->host().FramesPresented();
  const double start = ProcessSeconds();
  for (auto _ : state) g_title->driver->Advance(1000);
  const double seconds = static_cast<double>(state.iterations());
  state.counters["cpu_share_pct"] = 100.0 * (ProcessSeconds() - start) / seconds;
  state.counters["frames_per_s"] = static_cast<double>(g_title->driver->host().FramesPresented() - frames) / seconds;
}

void BM_ObserveAtRest(benchmark::State& state) {
  // Saturn, seen from the day side.
  if (!Rest(state, screens::kObserve, 5, 11) || !bench::RootScreen<rooms::ObserveRoom>()) {
    state.SkipWithError("the observe room did not open");
    return;
  }
  Measure(state);
}
BENCHMARK(BM_ObserveAtRest)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_DataWithALoopingMovie(benchmark::State& state) {
  // The Earth's rotation axis: the topic's movie loops in its frame.
  if (!Rest(state, screens::kData, 2, rooms::DataRoom::kAxis)) {
    state.SkipWithError("the data room did not open");
    return;
  }
  auto* room = bench::RootScreen<rooms::DataRoom>();
  if (!room || room->TopicMode() != rooms::DataRoom::kModeMovie) {
    state.SkipWithError("the data room shows no movie topic");
    return;
  }
  Measure(state);
  if (!room->FindChild(rooms::DataRoom::kTopicMovie)->IsPlaying()) state.SkipWithError("the movie stopped");
}
BENCHMARK(BM_DataWithALoopingMovie)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunThenEndTitle(argc, argv, g_title); }
