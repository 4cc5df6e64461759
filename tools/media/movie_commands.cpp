#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "movie/movie.h"
#include "platform/Png.h"

namespace media_tool {

namespace {

std::string FourCC(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((v >> (8 * i)) & 0xFF);
    s += (c >= 32 && c < 127) ? c : '.';
  }
  return s;
}

}  // namespace

int MovInfo(Args args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: astravel-media movinfo FILE\n");
    return 2;
  }
  if (!Readable("movinfo", args[0])) return 1;
  auto mov = movie::Movie::Open(args[0]);
  if (!mov) {
    std::fprintf(stderr, "movinfo: %s is not a QuickTime movie this reader plays\n", args[0]);
    return 1;
  }
  movie::Rect b = mov->Box();
  std::printf("box: %d %d %d %d (top left bottom right), %d x %d\n", b.top, b.left, b.bottom, b.right, b.Width(),
              b.Height());
  std::printf("duration: %lld (%.3f s)\n", static_cast<long long>(mov->Duration()),
              static_cast<double>(mov->Duration()) / mov->TimeScale());
  std::printf("time scale: %d\n", mov->TimeScale());
  std::printf("preferred rate: %.4f\n", mov->PreferredRate() / 65536.0);
  std::printf("video frames: %lld\n", static_cast<long long>(mov->FrameCount()));
  for (const movie::TrackInfo& t : mov->Tracks()) {
    if (t.video)
      std::printf("track: video %s '%s' %d x %d depth %d, %lld frames, %.3f s\n", t.codec.c_str(),
                  FourCC(t.fourcc).c_str(), t.width, t.height, t.depth, static_cast<long long>(t.frames), t.seconds);
    else
      std::printf("track: sound %s '%s' %d Hz, %d channels, %.3f s\n", t.codec.c_str(), FourCC(t.fourcc).c_str(),
                  t.sample_rate, t.channels, t.seconds);
  }
  return 0;
}

int MovFrame(Args args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: astravel-media movframe FILE N OUT\n");
    return 2;
  }
  if (!Readable("movframe", args[0])) return 1;
  auto mov = movie::Movie::Open(args[0]);
  if (!mov) {
    std::fprintf(stderr, "movframe: %s is not a QuickTime movie this reader plays\n", args[0]);
    return 1;
  }
  char* end = nullptr;
  long long n = std::strtoll(args[1], &end, 10);
  if (end == args[1] || *end) {
    std::fprintf(stderr, "movframe: frame number %s is not a number\n", args[1]);
    return 2;
  }
  if (n < 0 || n >= mov->FrameCount()) {
    std::fprintf(stderr, "movframe: frame %s is not in 0..%lld\n", args[1],
                 static_cast<long long>(mov->FrameCount() - 1));
    return 2;
  }
  movie::Image img;
  if (!mov->FrameByIndex(n, img) || !host::WritePng(args[2], img.pixels.data(), img.width, img.height, img.width)) {
    std::fprintf(stderr, "movframe: cannot write frame %lld\n", n);
    return 1;
  }
  return 0;
}

}  // namespace media_tool
