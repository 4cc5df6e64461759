// The scene reader over arbitrary files; whatever it accepts then goes to a node, has its hot spots
// picked, animates and renders 64 x 48 at 8 and 16 bits (with a small archive of real textures).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/PanoramaArchive.h"
#include "media/PanoramaRenderer.h"
#include "media/PanoramaScene.h"
#include "media/PanoramaWriter.h"

namespace {

using namespace media::pano;

std::vector<uint8_t> Archive() {
  std::vector<TiffTexture> t;
  for (uint32_t k = 0; k < 8; ++k) {
    TiffTexture x;
    x.key = k;
    x.width = 16;
    x.height = 8 << (k & 3);
    x.indices.assign(static_cast<size_t>(x.width) * x.height, static_cast<uint8_t>(k * 30));
    t.push_back(std::move(x));
  }
  uint32_t colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = static_cast<uint32_t>(i) * 0x010101u;
  return TiffArchive(std::move(t), colors, false, {0, 0}, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> tiles = Archive();
  media::PanoramaScene scene;
  if (!scene.Parse(data, size, kDefaultScene)) return 0;
  const int32_t node = scene.NodeCount() > 1 ? 1 : 0;
  scene.GoToNodeInScene(node, 1000);
  scene.NodeMap() = scene.ReadHotSpots(kDefaultScene, node);
  for (int i = 0; i < 16; ++i) (void)scene.NodeMap().AtDirection(i * 0.4, (i - 8) * 0.19);
  for (int depth : {8, 16}) {
    media::PanoramaArchive archive;
    archive.Open(std::make_unique<media::MemoryTileSource>(tiles), depth, nullptr);
    std::vector<uint8_t> pixels(64 * 48 * 2);
    const media::PanoramaTarget target{pixels.data(), 64 * (depth == 8 ? 1 : 2), 64, 48, depth};
    media::PanoramaRenderer r;
    r.SetView(depth == 8 ? 0.3 : 4.0, depth == 8 ? 0.2 : -0.7, 40, 64, 48);
    for (uint32_t t : {1000u, 1250u, 9000u}) {
      scene.MarkAll();
      scene.Animate(t);
      (void)scene.TakeEvent();
      r.DrawMarked(scene, &archive, target);
    }
  }
  return 0;
}
