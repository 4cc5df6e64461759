// One drag step of the orbit editor on one core: the overlay's Drag from a mouse move, then the view's
// repaint, which shows the engine's raster again and draws the overlay with the dragged element's
// marker. The default Earth orbit, seen as the navigation room's modify orbit leaves the view. Run it on
// one core (taskset -c 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/mission/Mission.h"
#include "engine/views/OrbitEditSkyView.h"
#include "planets/planets.h"
#include "sky/sky.h"

namespace {

constexpr double kDeg = 0.017453292519943278;

struct Scene {
  PixelSurface surface;
  engine::OrbitEditSkyView view{12, nullptr, nullptr, 0, 0, 400, 300, 1};
  Scene(int16_t element) {
    const SkyRect r{0, 0, 640, 480};
    InitDrawSky(nullptr, nullptr, &r, 0);
    const LegRecord leg = engine::DefaultLeg();
    const double start = leg.startJD;
    DrawSkySetJD(1, start + 0.2);
    DrawSkyStartIntegration(&leg);
    DrawSkySetMotionCenter(leg.centre);
    DrawSkySetLongitude(0);
    DrawSkySetLatitude(30 * kDeg);
    const double q = leg.q, e = leg.e;
    DrawSkySetOffset(std::max((1 + e) * q * 747989353.3, 10 * GetPlanetRadius(leg.centre - 1)));
    view.ApplyBodyPreset(7, static_cast<int16_t>(leg.centre - 1));
    view.SetLeg(leg);
    view.Open();
    view.Overlay().SelectElement(element);
    surface.Allocate(400, 300, PixelFormat::kXrgb8888);
    view.PaintOn(surface, Rect{0, 0, 400, 300});
    MouseEvent down;
    down.x = 260, down.y = 90, down.button = 1;
    view.OnMouseDown(down);
  }
  ~Scene() {
    MouseEvent up;
    view.OnMouseUp(up);
    DrawSkyStopIntegration();
    DisposeDrawSky();
  }
};

void BM_DragStep(benchmark::State& state) {
  Scene scene(static_cast<int16_t>(state.range(0)));
  if (!scene.view.DraggingOrbit()) {
    state.SkipWithError("no drag started");
    return;
  }
  int32_t k = 0;
  for (auto _ : state) {
    MouseEvent move;
    move.x = 260 - (k % 40);
    move.y = 90 - (k % 30);
    move.button = 1;
    ++k;
    scene.view.OnMouseMove(move);
    scene.view.PaintOn(scene.surface, Rect{0, 0, 400, 300});
    benchmark::DoNotOptimize(scene.surface.Buffer().Row(0));
  }
}

}  // namespace

// Inclination (an angle, with its reference lines and arc) and periapsis height (radial).
BENCHMARK(BM_DragStep)->Arg(engine::kElementInclination)->Arg(engine::kElementPeriapsis)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
