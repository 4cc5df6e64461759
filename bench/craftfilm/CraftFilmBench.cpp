// The craft film in the headless title on the generated tree (ASTRAVEL_MEDIA_DIR): one step of the film
// (the cycle-forward command: the seek of the close-view movie, the whole screen composed and presented)
// at 32 and 8 bits, through the cycle and through the second series, and exhibit 2's movie switch.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "../HeadlessTitle.h"
#include "app/ArgumentBlock.h"
#include "app/FwApp.h"
#include "rooms/Screens.h"
#include "rooms/layout/Museum.h"
#include "rooms/museum/CraftFilm.h"
#include "title/TitleApp.h"

namespace {

namespace mu = layout::museum;
using rooms::CraftFilm;

CraftFilm* Film() { return bench::RootScreen<CraftFilm>(); }

std::unique_ptr<bench::HeadlessTitle> g_running;

// Exhibit 2 (two close views, a second series) at one display depth.
CraftFilm* Title(benchmark::State& state, int32_t depth) {
  const std::string media = bench::GeneratedMedia("MEDIA/MUSEUM/PIONVEN/CLOSE2.MOV");
  if (media.empty()) {
    state.SkipWithError("no generated tree with the museum in ASTRAVEL_MEDIA_DIR");
    return nullptr;
  }
  if (!g_running || g_running->depth != depth) {
    g_running.reset();
    g_running = std::make_unique<bench::HeadlessTitle>(depth, media, screens::kCraftFilm, [] {
      auto b = app::ArgumentBlock::Allocate(rooms::kCraftFilmArgumentSize);
      const std::string p1 = std::string(":MEDIA:MUSEUM:PIONVEN:") + mu::kCloseViewName;
      const std::string p2 = std::string(":MEDIA:MUSEUM:PIONVEN:") + mu::kSecondCloseViewName;
      std::memcpy(b->data(), p1.c_str(), p1.size());
      std::memcpy(b->data() + 256, p2.c_str(), p2.size());
      b->Write(512, int32_t(2));
      TheTitleApp()->OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    });
  }
  CraftFilm* f = Film();
  if (!f || !f->MovieLoaded()) state.SkipWithError("the film did not open with its movie");
  return f;
}

void BM_FilmCycleStep(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  CraftFilm* f = Title(state, depth);
  if (!f) return;
  for (auto _ : state) f->OnCommand(CraftFilm::kCmdCycleForward, 0);
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_FilmCycleStep)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_FilmSeriesStep(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  CraftFilm* f = Title(state, depth);
  if (!f) return;
  for (auto _ : state) {
    // Into the series, then its steps to the end and back to the cycle's first still.
    if (f->Position() < 6) f->OnCommand(CraftFilm::kCmdSeries, 0);
    else f->OnCommand(CraftFilm::kCmdNextStep, 0);
  }
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_FilmSeriesStep)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_FilmMovieSwitch(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  CraftFilm* f = Title(state, depth);
  if (!f) return;
  for (auto _ : state) f->SwitchMovie();
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_FilmMovieSwitch)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunThenEndTitle(argc, argv, g_running); }
