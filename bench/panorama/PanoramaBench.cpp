// The panorama viewer over the generated VR.RIF (ASTRAVEL_MEDIA_DIR): RenderAll of a 640 x 480 view of
// a scene with every texture cached, at 16 and 8 bits and several pans, and Open with its first frame
// from a cold archive (every texture read and decoded: LZW for A100, JPEG for B100).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ProcessState.h"
#include "app/config/MediaPaths.h"
#include "graphics/Palette.h"
#include "platform/Host.h"
#include "view/PanoramaView.h"

namespace {

namespace fs = std::filesystem;

class BenchFiles : public host::FileSystem {
 public:
  fs::path dir;
  fs::path ConfigDir() override { return dir / "config"; }
  fs::path DataDir() override { return dir / "data"; }
  fs::path ProgramDir() override { return dir / "bin"; }
};

class BenchClock : public host::Clock {
 public:
  uint32_t Ticks() override { return 1000; }
  void Sleep(uint32_t) override {}
  void Yield() override {}
};

std::optional<std::string> NoMount(const app::MountRequest&) { return std::nullopt; }

// Configuration over the media tree once; false without one.
bool Ready() {
  static const bool ok = [] {
    const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
    if (!m || !fs::exists(fs::path(m) / "MEDIA" / "PROBE" / "VR.RIF")) return false;
    static BenchFiles files;
    static BenchClock clock;
    files.dir = fs::temp_directory_path() / "astravel_pano_bench";
    fs::create_directories(files.dir / "bin");
    host::Host h;
    h.files = &files;
    h.clock = &clock;
    host::Install(h);
    app::SetMountPrompt(&NoMount);
    app::SetMediaRootOverride(m);
    return app::ReadIniSettings() && LoadPalettes() == 1;
  }();
  return ok;
}

std::unique_ptr<PanoramaView> Open(const char* scene, int depth) {
  auto v = std::make_unique<PanoramaView>(17, nullptr, nullptr, 0, 0, 640, 480, -1);
  v->SetSceneFile(":MEDIA:PROBE:VR.RIF");
  v->SetSceneCode(scene);
  v->SetDepth(depth);
  if (!v->Open()) return nullptr;
  return v;
}

void Warm(benchmark::State& state, const char* scene) {
  if (!Ready()) return state.SkipWithError("ASTRAVEL_MEDIA_DIR holds no generated VR.RIF");
  auto v = Open(scene, static_cast<int>(state.range(0)));
  if (!v) return state.SkipWithError("the scene did not open");
  v->SetView(static_cast<double>(state.range(1)) * media::pano::kPi / 180, 0, 400);
  v->RenderAll();
  for (auto _ : state) {
    v->RenderAll();
    benchmark::DoNotOptimize(v->RenderSurface().Buffer().top[0]);
  }
}

void Cold(benchmark::State& state, const char* scene) {
  if (!Ready()) return state.SkipWithError("ASTRAVEL_MEDIA_DIR holds no generated VR.RIF");
  for (auto _ : state) {
    auto v = Open(scene, static_cast<int>(state.range(0)));
    if (!v) return state.SkipWithError("the scene did not open");
    benchmark::DoNotOptimize(v->RenderSurface().Buffer().top[0]);
    state.PauseTiming();
    v.reset();
    state.ResumeTiming();
  }
}

void BM_RenderAllWarmA100(benchmark::State& s) { Warm(s, "A100"); }
void BM_RenderAllWarmB100(benchmark::State& s) { Warm(s, "B100"); }
void BM_OpenColdA100(benchmark::State& s) { Cold(s, "A100"); }
void BM_OpenColdB100(benchmark::State& s) { Cold(s, "B100"); }

// Args: depth, pan in degrees.
BENCHMARK(BM_RenderAllWarmA100)
    ->ArgsProduct({{16, 8}, {0, 45, 281, 180}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderAllWarmB100)
    ->ArgsProduct({{16, 8}, {0, 216}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenColdA100)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenColdB100)->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
