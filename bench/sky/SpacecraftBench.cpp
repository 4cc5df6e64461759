// The spacecraft's state at a JD: a conic leg, and an integrated leg after a jump of a year and near a
// checkpoint of its chain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "planets/planets.h"
#include "sky/sky.h"
#include "sky/spacecraft.h"

namespace {

constexpr double kStart = 2460000.5;

void Init() {
  SkyRect r{0, 0, 600, 300};
  InitDrawSky(nullptr, nullptr, &r, 0);
}

LegRecord Leg(int centre, double q, double e, int16_t mode) {
  LegRecord leg{};
  leg.motionMode = mode;
  leg.specialObject = 1;
  leg.centre = static_cast<int16_t>(centre);
  leg.startJD = kStart;
  leg.endJD = kStart + 300;
  leg.q = q;
  leg.e = e;
  leg.i = 0.1;
  leg.node = 1.0;
  leg.peri = 2.0;
  leg.meanAnomaly = 0.5;
  leg.epochDay = static_cast<int32_t>(kStart);
  leg.epochFraction = kStart - leg.epochDay;
  return leg;
}

// A heliocentric leg under the planets and the Moon, as an escape leg that ends a mission.
LegRecord Perturbed() {
  LegRecord leg = Leg(0, 1.3, 0.2, 7);
  for (int k = 0; k < 10; ++k) leg.flags268[k] = 1;
  return leg;
}

void ConicState(benchmark::State& state) {
  Init();
  const LegRecord leg = Leg(3, 5e-5, 0.1, 8);
  DrawSkyStartIntegration(&leg);
  sky::CraftState s;
  double jd = kStart;
  for (auto _ : state) {
    jd += 0.0137;
    if (jd > kStart + 100) jd = kStart;
    sky::CraftAt(jd, s);
    benchmark::DoNotOptimize(s);
  }
  DrawSkyStopIntegration();
}
BENCHMARK(ConicState);

// A new leg each time, then the state a year on: the chain of checkpoints up to there is built. The
// ephemeris's own tables are warm after the first round; its cold cost is reported apart.
void IntegratedJumpOfAYear(benchmark::State& state) {
  Init();
  const LegRecord leg = state.range(0) ? Perturbed() : Leg(0, 1.3, 0.2, 7);
  sky::CraftState s;
  const auto t0 = std::chrono::steady_clock::now();
  DrawSkyStartIntegration(&leg);
  sky::CraftAt(kStart + 365.3, s);
  state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (auto _ : state) {
    DrawSkyStartIntegration(&leg);
    sky::CraftAt(kStart + 365.3, s);
    benchmark::DoNotOptimize(s);
  }
  DrawSkyStopIntegration();
}
BENCHMARK(IntegratedJumpOfAYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Anywhere inside a built chain: one integration of at most a checkpoint's span.
void IntegratedNearACheckpoint(benchmark::State& state) {
  Init();
  const LegRecord leg = Perturbed();
  DrawSkyStartIntegration(&leg);
  sky::CraftState s;
  sky::CraftAt(kStart + 400, s);
  double jd = kStart;
  for (auto _ : state) {
    jd += 0.9137;  // a different place in each span
    if (jd > kStart + 399) jd = kStart;
    sky::CraftAt(jd, s);
    benchmark::DoNotOptimize(s);
  }
  DrawSkyStopIntegration();
}
BENCHMARK(IntegratedNearACheckpoint)->Unit(benchmark::kMicrosecond);

}  // namespace
