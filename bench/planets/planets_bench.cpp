// Speed of the ephemeris, the two-body routines, Lambert's problem and a full transfer chart.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "planets/lambert.h"
#include "planets/planets.h"

namespace {

struct When {
  int32_t day;
  double fraction;
  int planet;
};

std::vector<When> RandomRequests(size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> U(2415020.5, 2524957.5);
  std::uniform_int_distribution<int> P(1, 10);
  std::vector<When> w(n);
  for (When& x : w) {
    const double t = U(rng);
    x.day = static_cast<int32_t>(std::floor(t));
    x.fraction = t - x.day;
    x.planet = P(rng);
  }
  return w;
}

// Random dates 1900-2200, planets and the Moon, once the tables hold those segments.
void BM_PlanetEphemerisWarm(benchmark::State& state) {
  const std::vector<When> req = RandomRequests(4096, 1);
  double p[3], v[3];
  for (const When& w : req) PlanetEphemeris(w.day, w.fraction, w.planet, 2, p, v);
  size_t i = 0;
  for (auto _ : state) {
    const When& w = req[i++ & 4095];
    benchmark::DoNotOptimize(PlanetEphemeris(w.day, w.fraction, w.planet, 2, p, v));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PlanetEphemerisWarm);

// First request in a lazily filled segment (1800-1900 here; the planets' 1900-2200 segments are
// compiled in, the Moon's never): the series are evaluated at the segment's nodes.
void BM_PlanetEphemerisColdSegment(benchmark::State& state) {
  const int planet = static_cast<int>(state.range(0));
  double t = 2378600.0 + 800.0 * planet;  // years no other benchmark touches
  double p[3], v[3];
  for (auto _ : state) {
    t += 33.0;  // longer than any segment
    const int32_t day = static_cast<int32_t>(std::floor(t));
    benchmark::DoNotOptimize(PlanetEphemeris(day, t - day, planet, 2, p, v));
  }
}
BENCHMARK(BM_PlanetEphemerisColdSegment)->DenseRange(1, 10)->Iterations(400)->Unit(benchmark::kMicrosecond);

struct Problem {
  double r1[3], r2[3], tof;
};

std::vector<Problem> RandomTransfers(size_t n) {
  const double GM = 2.9591220828559115e-04;
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> U(0.0, 1.0);
  std::vector<Problem> out(n);
  for (Problem& p : out) {
    const double R1 = 0.4 + 30 * U(rng) * U(rng), R2 = 0.4 + 30 * U(rng) * U(rng);
    const double a1 = 6.283185307179586 * U(rng), th = 6.283185307179586 * U(rng);
    p.r1[0] = R1 * std::cos(a1);
    p.r1[1] = R1 * std::sin(a1);
    p.r1[2] = 0.02 * (U(rng) - 0.5) * R1;
    p.r2[0] = R2 * std::cos(a1 + th);
    p.r2[1] = R2 * std::sin(a1 + th);
    p.r2[2] = 0.02 * (U(rng) - 0.5) * R2;
    const double tH = 3.141592653589793 * std::sqrt(std::pow(0.5 * (R1 + R2), 3) / GM);
    p.tof = tH * std::pow(10.0, 1.4 * U(rng) - 0.9);
  }
  return out;
}

void BM_Lambert(benchmark::State& state) {
  const double GM = 2.9591220828559115e-04;
  const std::vector<Problem> probs = RandomTransfers(4096);
  std::vector<double> ns;
  ns.reserve(1 << 20);
  size_t i = 0;
  double v1[3], v2[3];
  for (auto _ : state) {
    const Problem& p = probs[i++ & 4095];
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(LambertSolve(GM, p.r1, p.r2, p.tof, 1, v1, v2));
    const auto t1 = std::chrono::steady_clock::now();
    if (ns.size() < ns.capacity()) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
  state.counters["median_ns"] = ns.empty() ? 0.0 : ns[ns.size() / 2];
}
BENCHMARK(BM_Lambert);

void BM_KeplerHyperbola(benchmark::State& state) {
  ElementBlock el{};
  el.q = 4.4e-5;
  el.e = 1.15;
  el.i = 0.3;
  el.node = 1.0;
  el.peri = 2.0;
  el.n = 0.0;
  el.epochDay = 2458685;
  double p[3], v[3], f = 0.0;
  for (auto _ : state) {
    f += 0.001;
    benchmark::DoNotOptimize(kepler(2, 8.8876925942e-10, 2458685, f, el, p, v));
  }
}
BENCHMARK(BM_KeplerHyperbola);

void BM_VectorToElements(benchmark::State& state) {
  const double r[3] = {1.0, 0.2, 0.01}, v[3] = {-0.003, 0.017, 0.0004};
  ElementBlock el{};
  for (auto _ : state) benchmark::DoNotOptimize(VectorToElements(2.9591220828559115e-04, r, v, &el));
}
BENCHMARK(BM_VectorToElements);

// The mission model's composition: heliocentric ecliptic J2000.
void PlanetState(int32_t day, double fraction, int planet, double pos[3], double vel[3]) {
  double eps, M[9], p[3], v[3];
  nutation(2451545, 0.0, nullptr, nullptr, &eps);
  EquatorToEcliptical(eps, M);
  PlanetEphemeris(day, fraction, planet, 2, p, v);
  mprod(M, p, pos, 3, 3, 1);
  mprod(M, v, vel, 3, 3, 1);
}

// A 23 x 23 Earth-Mars chart: 23 departure and 23 arrival states and 529 Lambert solutions.
double Chart(double base) {
  const double GM = GetPlanetGravity(10);
  double R1[23][3], V1[23][3], R2[23][3], V2[23][3];
  for (int k = 0; k < 23; ++k) {
    const double t1 = base + 4.0 * k, t2 = base + 150.0 + 12.0 * k;
    PlanetState(static_cast<int32_t>(t1), t1 - std::floor(t1), 3, R1[k], V1[k]);
    PlanetState(static_cast<int32_t>(t2), t2 - std::floor(t2), 4, R2[k], V2[k]);
  }
  double sum = 0.0, u1[3], u2[3];
  for (int a = 0; a < 23; ++a)
    for (int b = 0; b < 23; ++b) {
      const double tof = (150.0 + 12.0 * b) - 4.0 * a;
      if (LambertSolve(GM, R1[a], R2[b], tof, 1, u1, u2)) sum += u1[0] - V1[a][0];
    }
  return sum;
}

void BM_TransferChartWarm(benchmark::State& state) {
  Chart(2460000.5);
  for (auto _ : state) benchmark::DoNotOptimize(Chart(2460000.5));
}
BENCHMARK(BM_TransferChartWarm)->Unit(benchmark::kMicrosecond);

// Each chart over years no earlier chart touched.
void BM_TransferChartCold(benchmark::State& state) {
  double base = 2430000.5;
  for (auto _ : state) {
    base += 700.0;
    benchmark::DoNotOptimize(Chart(base));
  }
}
BENCHMARK(BM_TransferChartCold)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
