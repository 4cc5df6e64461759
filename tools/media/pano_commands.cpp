// pano: one view of a panorama scene as PNG, rendered as the viewer renders it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "commands.h"
#include "graphics/Palette.h"
#include "graphics/PixelBuffer.h"
#include "media/PanoramaArchive.h"
#include "media/PanoramaFormat.h"
#include "media/PanoramaRenderer.h"
#include "media/PanoramaScene.h"
#include "platform/Png.h"

namespace media_tool {

namespace {

int PanoUsage() {
  std::fprintf(stderr,
               "usage: astravel-media pano FILE SCENE PAN TILT ZOOM OUT.png [--size WxH] [--depth 8|15|16]\n"
               "       [--limits PAN TILT MINZOOM MAXZOOM] [--tick MS]\n"
               "  FILE a scene file, SCENE its four-character code, PAN and TILT in degrees, ZOOM the focal\n"
               "  length in pixels; the tile file is looked for beside FILE by the last part of its name.\n"
               "  --limits applies the viewer's limits (angles in degrees, 0 for none) and prints the view\n"
               "  drawn; --tick shows the animations MS milliseconds after the scene opened.\n");
  return 2;
}

bool Number(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end && *end == 0 && end != s;
}

}  // namespace

int Pano(Args args) {
  if (args.size() < 6) return PanoUsage();
  int32_t width = 640, height = 480, depth = 16;
  media::PanoramaLimits limits;
  bool limited = false;
  double tick = 0;
  for (size_t i = 6; i < args.size(); ++i) {
    if (!std::strcmp(args[i], "--size") && i + 1 < args.size()) {
      if (std::sscanf(args[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 || width > 4096 ||
          height > 4096)
        return PanoUsage();
    } else if (!std::strcmp(args[i], "--limits") && i + 4 < args.size()) {
      if (!Number(args[i + 1], limits.pan) || !Number(args[i + 2], limits.tilt) ||
          !Number(args[i + 3], limits.min_zoom) || !Number(args[i + 4], limits.max_zoom))
        return PanoUsage();
      limited = true;
      i += 4;
    } else if (!std::strcmp(args[i], "--tick") && i + 1 < args.size()) {
      if (!Number(args[++i], tick) || tick < 0) return PanoUsage();
    } else if (!std::strcmp(args[i], "--depth") && i + 1 < args.size()) {
      depth = std::atoi(args[++i]);
      if (depth != 8 && depth != 15 && depth != 16) return PanoUsage();
    } else {
      return PanoUsage();
    }
  }
  double pan, tilt, zoom;
  const std::string code = args[1];
  if (code.size() != 4 || !Number(args[2], pan) || !Number(args[3], tilt) || !Number(args[4], zoom) || !(zoom > 0))
    return PanoUsage();
  if (!Readable("pano", args[0])) return 1;
  std::ifstream in(args[0], std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  media::PanoramaScene scene;
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id |= static_cast<uint32_t>(static_cast<uint8_t>(code[i])) << (8 * i);
  if (!scene.Parse(bytes.data(), bytes.size(), id)) {
    std::fprintf(stderr, "pano: %s has no readable scene %s\n", args[0], code.c_str());
    return 1;
  }
  std::string tile = scene.TilePath();
  if (const auto colon = tile.rfind(':'); colon != std::string::npos) tile = tile.substr(colon + 1);
  const std::filesystem::path tile_path = std::filesystem::path(args[0]).parent_path() / tile;
  const base::FileHandle file = base::FileOpen(tile_path, base::kFileRead);
  if (file == base::kNoFile) {
    std::fprintf(stderr, "pano: cannot open the tile file %s\n", tile_path.c_str());
    return 1;
  }
  LoadPalettes();
  media::PanoramaArchive archive;
  if (!archive.Open(std::make_unique<media::FileTileSource>(file), depth, &ScreenPalette)) {
    std::fprintf(stderr, "pano: %s is not a tile archive\n", tile_path.c_str());
    return 1;
  }
  const int32_t bpp = depth == 8 ? 1 : 2;
  const int32_t stride = ((width * bpp * 8 + 31) / 32) * 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 0);
  media::PanoramaTarget target{pixels.data(), stride, width, height, depth};
  media::PanoramaRenderer renderer;
  constexpr double kDeg = media::pano::kPi / 180;
  pan *= kDeg;
  tilt *= kDeg;
  if (limited) {
    limits.pan *= kDeg;
    limits.tilt *= kDeg;
    media::ApplyPanoramaLimits(limits, width, height, pan, tilt, zoom);
    std::printf("pan %.3f tilt %.3f zoom %.1f\n", pan / kDeg, tilt / kDeg, zoom);
  }
  renderer.SetView(pan, tilt, zoom, width, height);
  scene.GoToNodeInScene(0, 0);
  scene.Animate(static_cast<uint32_t>(tick));
  renderer.DrawMarked(scene, &archive, target);
  PixelFormat format = PixelFormat::kRgb565;
  FormatForDepth(depth, format);
  const PixelBuffer buffer{pixels.data(), width, height, stride, format};
  const std::vector<uint32_t> frame = ToXrgbFrame(buffer, &ScreenPalette);
  if (!host::WritePng(args[5], frame.data(), width, height, width)) {
    std::fprintf(stderr, "pano: cannot write %s\n", args[5]);
    return 1;
  }
  return 0;
}

}  // namespace media_tool
