// Window and disc rendering of the globe, and the first rendering after a map opens (tiles decoded).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/globe/CubeMapFile.h"
#include "engine/globe/GlobeRenderer.h"
#include "engine/globe/GridOverlay.h"
#include "graphics/Palette.h"
#include "graphics/Surface.h"

using namespace globe;

namespace {

void PutBe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

std::vector<uint8_t> EncodeRunLength(const uint8_t* t) {
  std::vector<uint8_t> out;
  int32_t k = 0;
  while (k < kTileBytes) {
    int32_t run = 1;
    while (k + run < kTileBytes && run < 32767 + 3 && t[k + run] == t[k]) ++run;
    if (run >= 3) {
      const int32_t c = run - 3;
      out.push_back(static_cast<uint8_t>(128 + (c >> 8)));
      out.push_back(static_cast<uint8_t>(c & 255));
      out.push_back(t[k]);
      k += run;
      continue;
    }
    int32_t lit = 0;
    while (k + lit < kTileBytes && lit < 128 &&
           !(k + lit + 2 < kTileBytes && t[k + lit] == t[k + lit + 1] && t[k + lit] == t[k + lit + 2]))
      ++lit;
    if (lit == 0) lit = 1;
    out.push_back(static_cast<uint8_t>(lit - 1));
    out.insert(out.end(), t + k, t + k + lit);
    k += lit;
  }
  return out;
}

// Greedy LZ with a word of flags reserved right after the previous word's 16th flag.
std::vector<uint8_t> EncodeLz(const uint8_t* t) {
  std::vector<uint8_t> out(2, 0);
  size_t word = 0;
  int32_t count = 0;
  auto flag = [&](int32_t bit) {
    if (bit) out[word + (count >> 3)] = static_cast<uint8_t>(out[word + (count >> 3)] | (1 << (count & 7)));
    if (++count == 16) {
      word = out.size();
      out.push_back(0);
      out.push_back(0);
      count = 0;
    }
  };
  std::vector<int32_t> last(65536, -1);
  for (int32_t k = 0; k < kTileBytes;) {
    int32_t bestLength = 0, bestDistance = 0;
    if (k + 2 < kTileBytes) {
      const int32_t h = (t[k] << 8) ^ (t[k + 1] << 4) ^ t[k + 2];
      for (int32_t d : {1, 2, 256, k - last[h & 65535]}) {
        if (d < 1 || d > k || d > 8192) continue;
        int32_t len = 0;
        while (len < 9 && k + len < kTileBytes && t[k + len] == t[k + len - d]) ++len;
        if (len > bestLength) {
          bestLength = len;
          bestDistance = d;
        }
      }
      last[h & 65535] = k;
    }
    if (bestLength >= 2) {
      flag(0);
      flag(1);
      const int32_t w = ((bestDistance - 1) << 3) | (bestLength - 2);
      out.push_back(static_cast<uint8_t>(w));
      out.push_back(static_cast<uint8_t>(w >> 8));
      k += bestLength;
    } else {
      flag(1);
      out.push_back(t[k++]);
    }
  }
  return out;
}

// A planet-like texture: smooth bands and blobs in a few levels, dithered at the edges.
uint8_t Texture(int32_t face, int32_t row, int32_t col) {
  const double v = std::sin(row * 0.011 + face) * std::cos(col * 0.017 - face) + 0.5 * std::sin((row + col) * 0.031);
  const int32_t level = static_cast<int32_t>((v + 1.5) * 6);
  return static_cast<uint8_t>(10 + level * 4 + ((row * 7 + col * 13) % 29 == 0 ? 1 : 0));
}

struct Map {
  std::vector<uint8_t> bytes;
  int32_t lz = 0, rle = 0, raw = 0;
};

// Tiles alternate between LZ and run-length coding so that both decoders are measured.
Map BuildMap(int32_t n) {
  Map map;
  std::vector<std::vector<uint8_t>> data;
  std::vector<int16_t> kinds;
  std::vector<uint8_t> tile(kTileBytes);
  for (int32_t face = 0; face < 6; ++face) {
    for (int32_t t = 0; t < n * n; ++t) {
      for (int32_t r = 0; r < 256; ++r)
        for (int32_t c = 0; c < 256; ++c)
          tile[static_cast<size_t>(r * 256 + c)] = Texture(face, (t / n) * 256 + r, (t % n) * 256 + c);
      auto coded = (face + t) % 2 ? EncodeRunLength(tile.data()) : EncodeLz(tile.data());
      int16_t kind = (face + t) % 2 ? kTileRunLength : kTileLz;
      if (coded.size() >= 65535) {
        coded = tile;
        kind = kTileRaw;
      }
      (kind == kTileLz ? map.lz : kind == kTileRunLength ? map.rle : map.raw)++;
      data.push_back(std::move(coded));
      kinds.push_back(kind);
    }
  }
  auto& out = map.bytes;
  out = {'C', 'M', 'P', 'M', 'A', 'P', 0, 0};
  PutBe16(out, static_cast<uint32_t>(n));
  size_t largest = 0;
  for (size_t k = 0; k < data.size(); ++k)
    if (kinds[k] > 0) largest = std::max(largest, data[k].size());
  PutBe16(out, static_cast<uint32_t>(largest));
  uint32_t end = 12 + 36 * static_cast<uint32_t>(n * n);
  for (const auto& d : data) {
    end += static_cast<uint32_t>(d.size());
    PutBe16(out, end >> 16);
    PutBe16(out, end & 0xFFFF);
  }
  for (int16_t k : kinds) PutBe16(out, static_cast<uint16_t>(k));
  for (const auto& d : data) out.insert(out.end(), d.begin(), d.end());
  return map;
}

const Map& MoonLike() {
  static const Map map = BuildMap(4);
  return map;
}

struct Window {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(528 * 270);
  PixelBufferInfo info{526, 270, 528, 8, 1, nullptr, nullptr};
  Window() { info.pixels = pixels.data(); }
};

void RenderWindow(benchmark::State& state, double lon, double colat, double roll, int32_t radius) {
  GlobeRenderer r;
  r.OpenMapBytes(MoonLike().bytes);
  r.SetView(lon, colat, roll, radius);
  Window w;
  r.SetTarget(w.info);
  r.RenderWindow();
  for (auto _ : state) {
    r.RenderWindow();
    benchmark::DoNotOptimize(w.pixels.data());
  }
}

void BM_WindowSingleFace(benchmark::State& state) { RenderWindow(state, 0.1, 0.1, 0, 2000); }
void BM_WindowAcrossAnEdge(benchmark::State& state) { RenderWindow(state, M_PI / 4, 1.2, 0.2, 1200); }
void BM_WindowNearACorner(benchmark::State& state) { RenderWindow(state, M_PI / 4, 0.9553, 0.3, 400); }

// Opening the map and the first rendering, every tile it needs decoded.
void BM_FirstWindowAfterOpening(benchmark::State& state) {
  const Map& map = MoonLike();
  Window w;
  int32_t decoded = 0;
  for (auto _ : state) {
    GlobeRenderer r;
    r.OpenMapBytes(map.bytes);
    r.SetView(M_PI / 4, 1.2, 0.2, 600);
    r.SetTarget(w.info);
    r.RenderWindow();
    decoded = r.Cache()->DecodeCount();
    benchmark::DoNotOptimize(w.pixels.data());
  }
  state.counters["tiles"] = decoded;
}

void BM_DecodeTile(benchmark::State& state) {
  const Map& map = MoonLike();
  CubeMapFile file;
  file.OpenBytes(map.bytes);
  std::vector<uint8_t> out(kTileBytes);
  const int16_t want = static_cast<int16_t>(state.range(0));
  int32_t tile = 0;
  while (file.TileKind(tile) != want) ++tile;
  for (auto _ : state) {
    file.DecodeTileIndex(tile, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(want == kTileLz ? "LZ" : "run-length");
}

void BM_Disc16(benchmark::State& state) {
  GlobeRenderer r;
  r.OpenMapBytes(MoonLike().bytes);
  std::vector<uint16_t> pixels(600 * 300);
  PixelBufferInfo info{600, 300, 600, 16, 1, nullptr, reinterpret_cast<uint8_t*>(pixels.data())};
  uint16_t table[256];
  for (int32_t k = 0; k < 256; ++k) table[k] = static_cast<uint16_t>(k * 257);
  GlobeRenderer view;
  view.SetView(0.7, 1.1, 0.3, 100);
  double m[9];
  for (int32_t k = 0; k < 9; ++k) m[k] = view.Matrix()[k];
  const auto radius = static_cast<int32_t>(state.range(0));
  r.RenderDisc(300, 150, radius, m, info, "", table);
  for (auto _ : state) {
    r.RenderDisc(300, 150, radius, m, info, "", table);
    benchmark::DoNotOptimize(pixels.data());
  }
}

// The grid over a window rendering at a close view (every meridian and parallel crossing the window).
void BM_GridOverWindow(benchmark::State& state) {
  LoadPalettes();
  PixelSurface surface;
  surface.Allocate(526, 270, PixelFormat::kXrgb8888);
  GlobeRenderer r(std::make_unique<GridOverlay>());
  Window w;
  r.SetTarget(w.info);
  r.SetView(0.3, 0.6, 0.2, static_cast<int32_t>(state.range(0)));
  r.Grid()->Enable(true);
  for (auto _ : state) r.DrawOverlays(surface);
}

// A generated map named by ASTRAVEL_GLOBE_MAP (the Moon's, say): opening from the file and the first
// window, every tile decoded; then each of its tiles decoded once.
void BM_FirstWindowOfAMapFile(benchmark::State& state) {
  const char* path = std::getenv("ASTRAVEL_GLOBE_MAP");
  if (!path) {
    state.SkipWithError("ASTRAVEL_GLOBE_MAP not set");
    return;
  }
  Window w;
  int32_t decoded = 0;
  for (auto _ : state) {
    GlobeRenderer r;
    if (r.OpenMapFile(path) != 0) {
      state.SkipWithError("not a cube map");
      return;
    }
    r.SetView(-0.19, 2.32, 0, static_cast<int32_t>(state.range(0)));
    r.SetTarget(w.info);
    r.RenderWindow();
    decoded = r.Cache()->DecodeCount();
    benchmark::DoNotOptimize(w.pixels.data());
  }
  state.counters["tiles"] = decoded;
}

void BM_DecodeTilesOfAMapFile(benchmark::State& state) {
  const char* path = std::getenv("ASTRAVEL_GLOBE_MAP");
  CubeMapFile map;
  if (!path || map.OpenFile(path) == 0) {
    state.SkipWithError("ASTRAVEL_GLOBE_MAP not set or not a cube map");
    return;
  }
  std::vector<uint8_t> out(kTileBytes);
  int32_t t = 0;
  for (auto _ : state) {
    map.DecodeTileIndex(t, out.data());
    t = (t + 1) % map.TileCount();
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(BM_FirstWindowOfAMapFile)->Arg(400)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeTilesOfAMapFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridOverWindow)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSingleFace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowAcrossAnEdge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowNearACorner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstWindowAfterOpening)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeTile)->Arg(kTileLz)->Arg(kTileRunLength)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Disc16)->Arg(2000)->Arg(200)->Arg(60000)->Unit(benchmark::kMicrosecond);
