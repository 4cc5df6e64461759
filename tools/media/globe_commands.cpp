// mpdinfo, mpd2png, globe2png, disc2png: a cube map's tables, its faces unfolded, a maps-room view of it
// and a close-orbit disc of it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "commands.h"
#include "engine/globe/CubeMapFile.h"
#include "engine/globe/GlobeRenderer.h"
#include "engine/globe/GridOverlay.h"
#include "engine/globe/LabelOverlay.h"
#include "graphics/Palette.h"
#include "graphics/Surface.h"
#include "platform/Png.h"

namespace media_tool {

namespace {

uint32_t GlobeXrgb(uint8_t index) {
  const RgbColor c = GlobePaletteTable()[index];
  return (static_cast<uint32_t>(c.red >> 8) << 16) | (static_cast<uint32_t>(c.green >> 8) << 8) | (c.blue >> 8);
}

bool OpenMap(const char* command, const char* path, globe::CubeMapFile& map) {
  if (!Readable(command, path)) return false;
  if (map.OpenFile(path) == 0) {
    std::fprintf(stderr, "%s: %s is not a cube map (signature, n or tables)\n", command, path);
    return false;
  }
  return true;
}

}  // namespace

int MpdInfo(Args args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: astravel-media mpdinfo FILE\n");
    return 2;
  }
  globe::CubeMapFile map;
  if (!OpenMap("mpdinfo", args[0], map)) return 1;
  const int32_t n = map.TilesPerSide();
  std::printf("n %d (faces of %d texels), %d tiles, largest coded tile %d bytes\n", n, 256 * n, map.TileCount(),
              map.LargestTile());
  int32_t fill = 0, raw = 0, rle = 0, lz = 0, broken = 0;
  std::vector<uint8_t> tile(globe::kTileBytes);
  for (int32_t t = 0; t < map.TileCount(); ++t) {
    const int16_t kind = map.TileKind(t);
    const char* name = kind < 0 ? "fill" : kind == 0 ? "raw" : kind == 2 ? "run-length" : "LZ";
    (kind < 0 ? fill : kind == 0 ? raw : kind == 2 ? rle : lz)++;
    const bool ok = map.DecodeTileIndex(t, tile.data());
    broken += !ok;
    std::printf("tile %3d face %d row %d col %d: %-10s kind %6d%s\n", t, t / (n * n), (t % (n * n)) / n, t % n, name,
                kind, ok ? "" : "  BROKEN (decodes black)");
  }
  std::printf("fill %d, raw %d, run-length %d, LZ %d, broken %d\n", fill, raw, rle, lz, broken);
  return broken ? 1 : 0;
}

int Mpd2Png(Args args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: astravel-media mpd2png FILE OUT\n");
    return 2;
  }
  globe::CubeMapFile map;
  if (!OpenMap("mpd2png", args[0], map)) return 1;
  LoadPalettes();
  const int32_t n = map.TilesPerSide(), f = 256 * n;
  // A cross four faces wide and three high: +Z above and -Z below +Y, the row -X, +Y, +X, -Y (each pair
  // of neighbours shares a cube edge); every face as stored, rows downward, columns to the right.
  const int32_t width = 4 * f, height = 3 * f;
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0);
  const int32_t place[6][2] = {{1, 0}, {1, 2}, {2, 1}, {0, 1}, {1, 1}, {3, 1}};
  std::vector<uint8_t> tile(globe::kTileBytes);
  for (int32_t face = 0; face < 6; ++face) {
    for (int32_t t = 0; t < n * n; ++t) {
      map.DecodeTileIndex(face * n * n + t, tile.data());
      const int32_t x0 = place[face][0] * f + (t % n) * 256, y0 = place[face][1] * f + (t / n) * 256;
      for (int32_t r = 0; r < 256; ++r)
        for (int32_t c = 0; c < 256; ++c)
          out[static_cast<size_t>(y0 + r) * width + x0 + c] = GlobeXrgb(tile[static_cast<size_t>(r * 256 + c)]);
    }
  }
  if (!host::WritePng(args[1], out.data(), width, height, width)) {
    std::fprintf(stderr, "mpd2png: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

int Globe2Png(Args args) {
  if (args.size() < 5) {
    std::fprintf(stderr, "usage: astravel-media globe2png MAP LON LAT RADIUS OUT [--grid] [--labels LAB]\n");
    return 2;
  }
  bool grid = false;
  const char* labels = nullptr;
  for (size_t k = 5; k < args.size(); ++k) {
    if (std::strcmp(args[k], "--grid") == 0) {
      grid = true;
    } else if (std::strcmp(args[k], "--labels") == 0 && k + 1 < args.size()) {
      labels = args[++k];
    } else {
      std::fprintf(stderr, "globe2png: unknown option %s\n", args[k]);
      return 2;
    }
  }
  const double degree = M_PI / 180;
  const double lon = std::atof(args[1]) * degree, colat = (90 - std::atof(args[2])) * degree;
  const int32_t radius = std::atoi(args[3]);
  if (!Readable("globe2png", args[0])) return 1;
  LoadPalettes();
  globe::GlobeRenderer renderer(std::make_unique<globe::GridOverlay>(), std::make_unique<globe::LabelOverlay>());
  const int32_t opened = renderer.OpenMapFile(args[0]);
  if (opened != 0) {
    std::fprintf(stderr, "globe2png: %s: %s\n", args[0], opened == 1 ? "out of memory" : "not a cube map");
    return 1;
  }
  if (!renderer.SetView(lon, colat, 0, radius)) {
    std::fprintf(stderr, "globe2png: radius %s: must be at least 1\n", args[3]);
    return 2;
  }
  constexpr int32_t kWidth = 526, kHeight = 270;
  std::vector<uint8_t> indices(static_cast<size_t>(kWidth) * kHeight);
  PixelBufferInfo info{kWidth, kHeight, kWidth, 8, 0, nullptr, indices.data()};
  renderer.SetTarget(info);
  renderer.RenderWindow();
  PixelSurface surface;
  surface.Allocate(kWidth, kHeight, PixelFormat::kXrgb8888);
  surface.Begin();
  for (int32_t y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(surface.Target().Row(y));
    for (int32_t x = 0; x < kWidth; ++x) row[x] = GlobeXrgb(indices[static_cast<size_t>(y) * kWidth + x]);
  }
  surface.End();
  renderer.Grid()->Enable(grid);
  if (labels) {
    if (!renderer.Labels()->OpenFile(labels)) {
      std::fprintf(stderr, "globe2png: cannot open labels %s\n", labels);
      return 1;
    }
    renderer.Labels()->Enable(1 | 2 | 4 | 8 | 16);
  }
  renderer.DrawOverlays(surface);
  std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
  surface.Begin();
  for (int32_t y = 0; y < kHeight; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * kWidth, surface.Target().Row(y), kWidth * 4);
  surface.End();
  if (!host::WritePng(args[4], out.data(), kWidth, kHeight, kWidth)) {
    std::fprintf(stderr, "globe2png: cannot write %s\n", args[4]);
    return 1;
  }
  return 0;
}

int Disc2Png(Args args) {
  if (args.size() != 5 && !(args.size() == 7 && std::strcmp(args[5], "--size") == 0)) {
    std::fprintf(stderr, "usage: astravel-media disc2png MAP LON LAT RADIUS OUT [--size WxH]\n");
    return 2;
  }
  int32_t width = 600, height = 300;
  if (args.size() == 7) {
    char x = 0, rest = 0;
    if (std::sscanf(args[6], "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 || height < 1 ||
        width > 8192 || height > 8192) {
      std::fprintf(stderr, "disc2png: --size %s: not WIDTHxHEIGHT\n", args[6]);
      return 2;
    }
  }
  const double degree = M_PI / 180;
  const double lon = std::atof(args[1]) * degree, colat = (90 - std::atof(args[2])) * degree;
  const int32_t radius = std::atoi(args[3]);
  if (!Readable("disc2png", args[0])) return 1;
  LoadPalettes();
  globe::GlobeRenderer renderer;
  // The sky view's budget for its discs.
  renderer.minimumTiles = 12;
  renderer.spareTiles = 24;
  const int32_t opened = renderer.OpenMapFile(args[0]);
  if (opened != 0) {
    std::fprintf(stderr, "disc2png: %s: %s\n", args[0], opened == 1 ? "out of memory" : "not a cube map");
    return 1;
  }
  if (!renderer.SetView(lon, colat, 0, radius) || radius < 5 || radius > globe::GlobeRenderer::kMaxDiscRadius) {
    std::fprintf(stderr, "disc2png: radius %s: must be 5 to %d\n", args[3], globe::GlobeRenderer::kMaxDiscRadius);
    return 2;
  }
  // As the close orbit draws it: 5-6-5, bottom-up rows, the view matrix transposed; the centre sits
  // below the middle so the limb crosses the picture.
  double m[9];
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) m[3 * i + j] = renderer.Matrix()[3 * j + i];
  uint16_t table[256];
  const RgbColor* palette = GlobePaletteTable();
  for (int32_t k = 0; k < 256; ++k)
    table[k] =
        static_cast<uint16_t>((palette[k].red >> 11) << 11 | (palette[k].green >> 10) << 5 | palette[k].blue >> 11);
  std::vector<uint16_t> raster(static_cast<size_t>(width) * height, 0);
  PixelBufferInfo info{width, height, width, 16, 1, nullptr, reinterpret_cast<uint8_t*>(raster.data())};
  const int32_t centreY = height / 2 + radius * 3 / 4;
  renderer.RenderDisc(width / 2, centreY, radius, m, info, "", table);
  std::vector<uint32_t> out(raster.size());
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t* row = raster.data() + static_cast<size_t>(height - 1 - y) * width;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t v = row[x], r = v >> 11, g = v >> 5 & 63, b = v & 31;
      out[static_cast<size_t>(y) * width + x] = (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }
  }
  if (!host::WritePng(args[4], out.data(), width, height, width)) {
    std::fprintf(stderr, "disc2png: cannot write %s\n", args[4]);
    return 1;
  }
  return 0;
}

}  // namespace media_tool
