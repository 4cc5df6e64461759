// The PN tile archive over arbitrary files: open at each depth (8 with the screen palette), load and
// read every texture of the index (the first few), release.
#include <cstddef>
#include <cstdint>

#include "graphics/Palette.h"
#include "media/PanoramaArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool palettes = LoadPalettes() != 0;
  (void)palettes;
  if (size < 2 || data[0] != 'P' || data[1] != 'N') return 0;
  for (int depth : {8, 15, 16}) {
    media::PanoramaArchive a;
    if (!a.Open(std::make_unique<media::MemoryTileSource>(data, size), depth, &ScreenPalette)) return 0;
    const int32_t n = a.TextureCount() < 4 ? a.TextureCount() : 4;
    uint32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
      const media::PanoramaTexture* t = a.Load(a.KeyAt(i));
      if (!t) continue;
      for (int32_t y = 0; y < t->height; ++y) sum += t->pixels[static_cast<size_t>(y) * t->stride];
      a.Release(t);
    }
    (void)sum;
  }
  return 0;
}
