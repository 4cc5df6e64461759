// The TIFF tile archive over arbitrary files: open at each depth, load and read every texture of the
// index (the first few), release; and the LZW decoder on the raw bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/PanoramaArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out(4096);
  (void)media::DecodeTiffLzw(data, size, out.data(), out.size());
  if (size < 2 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M'))) return 0;
  for (int depth : {8, 15, 16}) {
    media::PanoramaArchive a;
    if (!a.Open(std::make_unique<media::MemoryTileSource>(data, size), depth, nullptr)) return 0;
    a.SetBudget(size_t{1} << 20);
    const int32_t n = a.TextureCount() < 8 ? a.TextureCount() : 8;
    uint32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
      const media::PanoramaTexture* t = a.Load(a.KeyAt(i));
      if (!t) continue;
      for (int32_t y = 0; y < t->height; ++y) sum += t->pixels[static_cast<size_t>(y) * t->stride + t->stride - 1];
      a.Release(t);
    }
    (void)sum;
  }
  return 0;
}
