// libFuzzer target: the PICT reader and renderer on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "movie/pict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto pic = movie::Picture::Load(std::span<const uint8_t>(data, size));
  if (!pic) return 0;
  movie::Image img;
  // Small sizes keep each run quick; the frame and a scaled size both exercise the mapping.
  int w = pic->Width() > 256 ? 256 : pic->Width(), h = pic->Height() > 256 ? 256 : pic->Height();
  pic->Render(w, h, img);
  pic->Render(w / 2 + 1, h * 2 > 256 ? 256 : h * 2, img);
  return 0;
}
