// A body's surface map file over arbitrary bytes (read as the Earth's): a kept map has the size its
// header gives, and the engine draws the Earth's disc with it.
#include "SkyDataFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sky::Texture map;
  const bool ok = sky::ParseTexture(std::vector<uint8_t>(data, data + size), 2, map);
  if (ok && (map.width != 2 * map.height || map.rgb.size() != static_cast<size_t>(map.width) * map.height * 3))
    std::abort();
  skyfuzz::RunEngine(sky::TextureFileName(2), data, size, ok);
  if (!ok) return 0;
  // The Earth close up, where its map is sampled at every size.
  SkyRect init{0, 0, 64, 48};
  skyfuzz::g_errors.clear();
  InitDrawSky(nullptr, nullptr, &init, 0);
  engine::SkyBodyParams body;
  body.body = 2;
  body.mode = 4;
  engine::ApplySkyPreset(engine::SkyPreset::kBody, body);
  SkyTarget target{nullptr, skyfuzz::Present};
  for (double offset : {6000.0, 600000.0, 6e7}) {
    DrawSkySetOffset(offset);
    DrawSky(nullptr, &target, &init);
  }
  DisposeDrawSky();
  return 0;
}
