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
