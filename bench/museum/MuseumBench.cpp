// The museum in the headless title on the generated tree (ASTRAVEL_MEDIA_DIR): from the click to the
// presented frame, at 32 and 8 bits, for a part switch with its first page (close the part, read the
// part, hot-spot and page scripts, load their pictures, compose and present) and for a page switch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../HeadlessTitle.h"
#include "app/ArgumentBlock.h"
#include "app/FwApp.h"
#include "rooms/Screens.h"
#include "rooms/museum/MuseumRoom.h"
#include "title/TitleApp.h"
#include "view/controls/PictureControls.h"

namespace {

using rooms::MuseumRoom;

MuseumRoom* Room() { return bench::RootScreen<MuseumRoom>(); }

std::unique_ptr<bench::HeadlessTitle> g_running;

// Voyager 2 (exhibit 4) at one display depth.
MuseumRoom* Title(benchmark::State& state, int32_t depth) {
  const std::string media = bench::GeneratedMedia("MEDIA/MUSEUM/VOYAGER/EXHIBIT.TXT");
  if (media.empty()) {
    state.SkipWithError("no generated tree with the museum in ASTRAVEL_MEDIA_DIR");
    return nullptr;
  }
  if (!g_running || g_running->depth != depth) {
    g_running.reset();
    g_running = std::make_unique<bench::HeadlessTitle>(depth, media, screens::kMuseum, [] {
      auto b = app::ArgumentBlock::Allocate(12);
      b->Write(0, int32_t(4));
      TheTitleApp()->OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    });
  }
  MuseumRoom* r = Room();
  if (!r || r->Exhibit() != 4 || r->PartCount() < 2) state.SkipWithError("the museum did not open Voyager 2");
  return r;
}

void BM_MuseumPartSwitch(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  MuseumRoom* r = Title(state, depth);
  if (!r) return;
  for (auto _ : state) {
    r->SelectPart((r->Part() + 1) % r->PartCount());
    UpdateAndPresent(ViewSystemImpl::Get().MainView());
  }
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_MuseumPartSwitch)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_MuseumPageSwitch(benchmark::State& state) {
  const int32_t depth = static_cast<int32_t>(state.range(0));
  MuseumRoom* r = Title(state, depth);
  if (!r) return;
  for (auto _ : state) {
    r->SelectPage((r->Page() + 1) % r->PageCount());
    UpdateAndPresent(ViewSystemImpl::Get().MainView());
  }
  state.SetLabel(std::to_string(depth) + " bits");
}
BENCHMARK(BM_MuseumPageSwitch)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunThenEndTitle(argc, argv, g_running); }
