// libFuzzer target: a movie opened from arbitrary bytes in memory, its frames decoded, then played for a
// few seconds of a fake clock with its sound, stepped, and played backwards.
#include <cstdint>
#include <vector>

#include "movie/movie.h"

namespace {

// Playback stays short so that every input runs fast.
constexpr uint32_t kPlayMs = 3000, kTickMs = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto mov = movie::Movie::OpenMemory(std::vector<uint8_t>(data, data + size));
  if (!mov) return 0;
  movie::Image img;
  for (int64_t n = 0; n < mov->FrameCount() && n < 4; ++n) mov->FrameByIndex(n, img);
  if (mov->FrameCount() > 1) mov->FrameByIndex(0, img);

  uint32_t now = 0;
  auto ctl = movie::Controller::Create(*mov, movie::Rect{0, 0, 24, 32}, 0, 0, [&now] { return now; });
  // The sinks touch the last pixel and sample so that a short buffer shows.
  volatile uint32_t seen = 0;
  ctl->SetFrameSink([&](const movie::VideoFrame& f) {
    if (f.width > 0 && f.height > 0) seen = seen + f.pixels[static_cast<size_t>(f.width) * f.height - 1];
  });
  ctl->SetAudioSink([&](const movie::AudioBlock& a) {
    if (a.frames > 0 && a.channels > 0)
      seen = seen + static_cast<uint16_t>(a.samples[static_cast<size_t>(a.frames) * a.channels - 1]);
  });
  mov->SetActive(true);
  ctl->SetLooping(size % 2 == 1);
  ctl->Play(0x10000);  // sound plays only at normal speed
  for (uint32_t t = 0; t < kPlayMs; t += kTickMs) {
    now += kTickMs;
    ctl->Idle();
  }
  // The movie's own preferred rate, whatever it says.
  ctl->Play(mov->PreferredRate());
  now += kTickMs;
  ctl->Idle();
  ctl->Step(1);
  ctl->Step(-1);
  movie::TimeRecord half{mov->Duration() / 2, mov->TimeScale()};
  ctl->DoAction(movie::Controller::kGoToTime, reinterpret_cast<intptr_t>(&half));
  ctl->Play(-0x10000);
  for (int i = 0; i < 5; ++i) {
    now += kTickMs * 2;
    ctl->Idle();
  }
  mov->PictureAt(mov->Duration());
  return 0;
}
