// Frame times of the sky engine: the bridge's pilot view (labels on) and the navigation overview (every
// orbit drawn), from the views' presets, with the real data files (stars, asteroids, comets).
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>

#include "engine/SkyPresets.h"
#include "planets/planets.h"
#include "sky/sky.h"

#ifndef SKY_DATA
#define SKY_DATA "."
#endif

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

int Open(const char* name, int) {
  std::string p = SKY_DATA;
  for (const char* s = name; *s; ++s) p += *s == ':' ? '/' : *s;
  return ::open(p.c_str(), O_RDONLY);
}

void Init() {
  SetCheckOnHDOpenDrawProc(Open);
  SkyRect r{0, 0, 640, 480};
  InitDrawSky(nullptr, nullptr, &r, 0);
}

void Pilot(benchmark::State& state) {
  Init();
  engine::ApplySkyPreset(engine::SkyPreset::kPilot);
  DrawSkySetCenterType(4);  // seen from the craft
  DrawSkySetLabels(1, 1, 1, 1, 1);
  DrawSkySetAzm(20 * kDeg);
  SkyRect r{0, 0, 600, 300};
  double jd = 2460000.5;
  for (auto _ : state) {
    DrawSkySetJD(1, jd += 1.0 / 86400);  // a new picture every time, as the clock runs
    DrawSky(nullptr, nullptr, &r);
  }
  DisposeDrawSky();
}
BENCHMARK(Pilot)->Unit(benchmark::kMillisecond);

// The bridge in a parking orbit: the spacecraft on an Earth-centred leg is the observer, edge view,
// every layer and label, the leg's orbit shown; arg 1 with the close-orbit disc, 0 with the globe.
void PilotFromCraft(benchmark::State& state) {
  Init();
  const double jd0 = 2460000.5, R = GetPlanetRadius(2);
  LegRecord leg{};
  leg.motionMode = 6;
  leg.specialObject = 1;
  leg.centre = 3;
  leg.frameJD = 2451545.0;
  leg.startJD = jd0 - 30;
  leg.endJD = jd0 + 30;
  leg.q = (R + 320) / 149597870.66;
  leg.i = 28 * kDeg;
  leg.node = 40 * kDeg;
  leg.epochDay = static_cast<int32_t>(jd0);
  leg.epochFraction = 0.5;
  DrawSkyStartIntegration(&leg);
  engine::ApplySkyPreset(engine::SkyPreset::kPilot);
  DrawSkySetCenterObject(0);
  DrawSkySetCenterType(4);
  DrawSkySetObjectCenteredTo(-1);
  DrawSkySetCloseOrbitPlanetNumber(3);
  DrawSkySetEdgeView(1);
  DrawSkySetLabels(1, 1, 1, 1, 1);
  DrawSkyShowUserObjectOrbit(1);
  SkyRect r{0, 0, 600, 300};
  double jd = jd0 + 0.04;  // over the day side
  for (auto _ : state) {
    DrawSkySetJD(1, jd += 1.0 / 86400);
    DrawSkyShowCloseOrbitView(static_cast<int16_t>(state.range(0)));
    DrawSky(nullptr, nullptr, &r);
  }
  DisposeDrawSky();
}
BENCHMARK(PilotFromCraft)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void Overview(benchmark::State& state) {
  Init();
  engine::ApplySkyPreset(engine::SkyPreset::kOverview);
  int16_t flags[46];
  for (int16_t b = 0; b < 46; ++b) flags[b] = 1;  // every orbit, satellites included
  DrawSkyShowPlanetOrbits(1, flags);
  SkyRect r{0, 0, 400, 300};
  double jd = 2460000.5;
  for (auto _ : state) {
    DrawSkySetJD(1, jd += 1.0 / 86400);
    DrawSky(nullptr, nullptr, &r);
  }
  DisposeDrawSky();
}
BENCHMARK(Overview)->Unit(benchmark::kMillisecond);

void Queries(benchmark::State& state) {
  Init();
  double jd = 2460000.5;
  for (auto _ : state) {
    DrawSkySetJD(1, jd += 1.0 / 86400);
    benchmark::DoNotOptimize(DrawSkyGetPlanetsCoords());
  }
  DisposeDrawSky();
}
BENCHMARK(Queries)->Unit(benchmark::kMicrosecond);

}  // namespace
