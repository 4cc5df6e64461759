// Decode and draw of full-screen pictures, and the cost of playing a small Cinepak movie.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "movie/movie.h"
#include "movie/pict.h"

namespace {

constexpr int kW = 640, kH = 480;

struct Out {
  std::vector<uint8_t> d;
  void B(int v) { d.push_back(static_cast<uint8_t>(v)); }
  void W(int v) { B(v >> 8), B(v); }
  void L(uint32_t v) { W(static_cast<int>(v >> 16)), W(static_cast<int>(v & 0xFFFF)); }
  void R(int t, int l, int b, int r) { W(t), W(l), W(b), W(r); }
  void Header() {
    W(0), R(0, 0, kH, kW), W(0x11), W(0x02FF), W(0x0C00), W(0xFFFE), W(0), L(72 << 16), L(72 << 16), R(0, 0, kH, kW),
        L(0);
    W(0x01), W(10), R(0, 0, kH, kW);
  }
  void Align() {
    if (d.size() & 1) B(0);
  }
};

// Room-like art: flat areas, gradients and some texture, so PackBits has runs and literals.
uint8_t ArtIndex(int x, int y) {
  if (y < 120) return static_cast<uint8_t>(16 + y / 8);
  if (x < 200) return static_cast<uint8_t>(((x / 16 + y / 16) & 1) ? 40 : 41);
  if (x < 420) return static_cast<uint8_t>((x * 7 + y * 13 + (x * y) % 11) & 255);
  return static_cast<uint8_t>(200 + (x + y) / 64 % 20);
}

std::vector<uint8_t> PackBits(const uint8_t* row, int n) {
  std::vector<uint8_t> out;
  int i = 0;
  while (i < n) {
    int run = 1;
    while (i + run < n && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(257 - run)), out.push_back(row[i]);
      i += run;
      continue;
    }
    int start = i, len = 0;
    while (i < n && len < 128) {
      if (i + 2 < n && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
      ++i, ++len;
    }
    out.push_back(static_cast<uint8_t>(len - 1));
    out.insert(out.end(), row + start, row + start + len);
  }
  return out;
}

std::vector<uint8_t> PackBits8Picture() {
  Out o;
  o.Header();
  o.Align();
  o.W(0x98), o.W(0x8000 | kW), o.R(0, 0, kH, kW);
  o.W(0), o.W(0), o.L(0), o.L(72 << 16), o.L(72 << 16), o.W(0), o.W(8), o.W(1), o.W(8), o.L(0), o.L(0), o.L(0);
  o.L(0), o.W(0), o.W(255);
  for (int i = 0; i < 256; ++i) o.W(i), o.W((i * 97 & 255) * 257), o.W((i * 31 & 255) * 257), o.W((255 - i) * 257);
  o.R(0, 0, kH, kW), o.R(0, 0, kH, kW), o.W(0);
  std::vector<uint8_t> row(kW);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) row[static_cast<size_t>(x)] = ArtIndex(x, y);
    std::vector<uint8_t> p = PackBits(row.data(), kW);
    o.W(static_cast<int>(p.size()));
    o.d.insert(o.d.end(), p.begin(), p.end());
  }
  o.Align();
  o.W(0xFF);
  return o.d;
}

std::vector<uint8_t> Jpeg640() {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = kW, c.image_height = kH, c.input_components = 3, c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(kW * 3);
  while (c.next_scanline < c.image_height) {
    int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < kW; ++x) {
      row[3 * x] = static_cast<uint8_t>(128 + 100 * std::sin(x * 0.02 + y * 0.01));
      row[3 * x + 1] = static_cast<uint8_t>((x * y) >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(ArtIndex(x, y));
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> out(mem, mem + size);
  jpeg_destroy_compress(&c);
  std::free(mem);
  return out;
}

std::vector<uint8_t> JpegPicture() {
  std::vector<uint8_t> jpg = Jpeg640();
  Out o;
  o.Header();
  o.Align();
  o.W(0x8200);
  uint32_t len = static_cast<uint32_t>(68 + 86 + jpg.size());
  o.L(len);
  o.W(0);
  const uint32_t m[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
  for (uint32_t v : m) o.L(v);
  o.L(0), o.R(0, 0, 0, 0), o.W(0x40), o.R(0, 0, kH, kW), o.L(0x300), o.L(0);
  o.L(86), o.B('j'), o.B('p'), o.B('e'), o.B('g'), o.L(0), o.W(0), o.W(0), o.W(1), o.W(1), o.L(0), o.L(0), o.L(0x200);
  o.W(kW), o.W(kH), o.L(72 << 16), o.L(72 << 16), o.L(static_cast<uint32_t>(jpg.size())), o.W(1);
  for (int i = 0; i < 32; ++i) o.B(0);
  o.W(24), o.W(0xFFFF);
  o.d.insert(o.d.end(), jpg.begin(), jpg.end());
  o.Align();
  o.W(0xFF);
  return o.d;
}

void DecodeAndDraw(benchmark::State& state, const std::vector<uint8_t>& data) {
  movie::Image img;
  for (auto _ : state) {
    auto pic = movie::Picture::Load(data);
    if (!pic || !pic->Render(kW, kH, img)) {
      state.SkipWithError("picture failed");
      return;
    }
    benchmark::DoNotOptimize(img.pixels.data());
  }
}

void BM_PackBits8_640x480(benchmark::State& state) {
  static const std::vector<uint8_t> data = PackBits8Picture();
  DecodeAndDraw(state, data);
}
BENCHMARK(BM_PackBits8_640x480)->Unit(benchmark::kMillisecond);

void BM_Jpeg_640x480(benchmark::State& state) {
  static const std::vector<uint8_t> data = JpegPicture();
  DecodeAndDraw(state, data);
}
BENCHMARK(BM_Jpeg_640x480)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Plays a 320x240, 15 fps Cinepak movie with a 60 Hz idle pass on a simulated clock and copies each
// frame into a 640x480 screen; cpu_share is CPU time over the movie's own running time.
void BM_Cinepak320x240_Play(benchmark::State& state) {
  static const std::string path = "/tmp/astravel-bench-cinepak.mov";
  static const bool made =
      std::system(("ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=15:duration=10 -c:v cinepak "
                   "-f mov " +
                   path + " >/dev/null 2>&1")
                      .c_str()) == 0;
  if (!made) return state.SkipWithError("ffmpeg is needed to make the movie");
  std::vector<movie::Xrgb> screen(kW * kH);
  double share = 0;
  int frames = 0;
  for (auto _ : state) {
    frames = 0;
    auto mov = movie::Movie::Open(path);
    if (!mov) return state.SkipWithError("movie failed");
    uint32_t now = 0;
    auto ctl = movie::Controller::Create(*mov, movie::Rect{120, 160, 360, 480}, 11, 0, [&] { return now; });
    ctl->SetFrameSink([&](const movie::VideoFrame& f) {
      ++frames;
      for (int y = 0; y < f.height; ++y)
        std::copy(f.pixels + y * f.width, f.pixels + (y + 1) * f.width, &screen[(f.rect.top + y) * kW + f.rect.left]);
    });
    mov->SetActive(true);
    double t0 = CpuSeconds();
    ctl->Play(mov->PreferredRate());
    int idles = 0;
    while (ctl->IsPlaying()) {
      now += 16;
      ctl->Idle();
      ++idles;
    }
    double cpu = CpuSeconds() - t0;
    share = 100.0 * cpu / (idles * 0.016);
  }
  state.counters["cpu_share_percent"] = share;
  state.counters["frames_shown"] = frames;
}
BENCHMARK(BM_Cinepak320x240_Play)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
