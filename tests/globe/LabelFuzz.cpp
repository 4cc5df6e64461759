// Label files from the fuzzer drawn over a view with every tile touched. The file's unused header word
// picks the view, so the input steers where the labels land without a format of its own.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/globe/LabelOverlay.h"
#include "graphics/Palette.h"
#include "graphics/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool palettes = LoadPalettes() == 1;
  (void)palettes;
  static PixelSurface surface;
  static const bool allocated = surface.Allocate(526, 270, PixelFormat::kXrgb8888);
  (void)allocated;

  uint8_t touched[48];
  std::memset(touched, 0xFF, sizeof touched);
  globe::LabelView view;
  // Odd sizes too: the collision bitmap rounds them up.
  const uint8_t last = size > 0 ? data[size - 1] : 0;
  view.width = 526 - ((last >> 7) & 1);
  view.height = 270 - ((last >> 6) & 1);
  const uint8_t a = size > 8 ? data[8] : 0, b = size > 9 ? data[9] : 0;
  view.radius = (b & 1) ? 1000 : 130;
  const double phi = a * (2 * 3.14159265358979 / 256), theta = (b >> 1) * (3.14159265358979 / 127);
  const double sf = std::sin(phi), cf = std::cos(phi), st = std::sin(theta), ct = std::cos(theta);
  const double m[9] = {-sf, cf, 0, -cf * ct, -ct * sf, st, cf * st, sf * st, ct};
  std::memcpy(view.matrix, m, sizeof m);
  view.touched = touched;

  globe::LabelOverlay overlay;
  overlay.SetSurface(&surface);
  overlay.Enable(static_cast<int16_t>(last | 1));
  overlay.OpenBytes(std::vector<uint8_t>(data, data + size));
  overlay.Draw(view);
  return 0;
}
