// wav2raw: a wave file's PCM exactly as the program plays it (IMA ADPCM decoded to unsigned 8-bit,
// "fact" applied), with its format on standard output.
#include <cstdio>

#include "commands.h"
#include "media/WaveFile.h"

namespace media_tool {

int Wav2Raw(Args args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: astravel-media wav2raw FILE OUT\n");
    return 2;
  }
  if (!Readable("wav2raw", args[0])) return 1;
  media::DecodedWave w;
  media::WaveError e = media::ReadWaveFile(args[0], w);
  if (e != media::WaveError::None) {
    std::fprintf(stderr, "wav2raw: %s is not a wave file the program plays: %s\n", args[0], media::WaveErrorText(e));
    return 1;
  }
  if (!w.has_data) {
    std::fprintf(stderr, "%s: no \"data\" chunk; the program plays nothing\n", args[0]);
    return 1;
  }
  FILE* out = std::fopen(args[1], "wb");
  if (!out) {
    std::perror(args[1]);
    return 1;
  }
  bool ok = std::fwrite(w.pcm.data(), 1, w.pcm.size(), out) == w.pcm.size();
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "%s: write failed\n", args[1]);
    return 1;
  }
  const auto& f = w.format;
  const size_t frames = w.pcm.size() / f.block_align;
  std::printf("%s %u-bit %s, %u Hz, %u channel%s, %zu frames, %zu bytes, %llu ms\n", args[1], f.bits_per_sample,
              f.bits_per_sample == 8 ? "unsigned" : "signed little-endian", f.samples_per_sec, f.channels,
              f.channels == 1 ? "" : "s", frames, w.pcm.size(),
              static_cast<unsigned long long>(frames) * 1000 / f.samples_per_sec);
  return 0;
}

}  // namespace media_tool
