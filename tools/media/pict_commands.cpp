#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "movie/pict.h"
#include "platform/Png.h"

namespace media_tool {

int Pict2Png(Args args) {
  if (args.size() != 2 && !(args.size() == 4 && std::strcmp(args[2], "--depth") == 0)) {
    std::fprintf(stderr, "usage: astravel-media pict2png FILE OUT [--depth 8|32]\n");
    return 2;
  }
  int depth = 32;
  if (args.size() == 4) {
    if (std::strcmp(args[3], "8") == 0) depth = 8;
    else if (std::strcmp(args[3], "32") != 0) {
      std::fprintf(stderr, "pict2png: --depth %s: must be 8 or 32\n", args[3]);
      return 2;
    }
  }
  if (!Readable("pict2png", args[0])) return 1;
  auto pic = movie::Picture::LoadFile(args[0]);
  if (!pic) {
    std::fprintf(stderr, "pict2png: %s is not a PICT picture\n", args[0]);
    return 1;
  }
  movie::Image img;
  if (!pic->Render(img)) {
    std::fprintf(stderr, "pict2png: cannot draw picture: %s\n", args[0]);
    return 1;
  }
  bool ok;
  if (depth == 32) {
    ok = host::WritePng(args[1], img.pixels.data(), img.width, img.height, img.width);
  } else if (img.indexed) {
    // The picture's own colour table.
    ok = host::WritePngIndexed(args[1], img.indices.data(), img.width, img.height, img.width, img.palette);
  } else {
    // As an 8-bit display with the system palette shows it.
    movie::PaletteMap map(movie::SystemPalette8());
    std::vector<uint8_t> idx(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) idx[static_cast<size_t>(y) * img.width + x] = map.Nearest(img.At(x, y));
    ok = host::WritePngIndexed(args[1], idx.data(), img.width, img.height, img.width, map.Colours());
  }
  if (!ok) {
    std::fprintf(stderr, "pict2png: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

int PictInfo(Args args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: astravel-media pictinfo FILE\n");
    return 2;
  }
  if (!Readable("pictinfo", args[0])) return 1;
  auto pic = movie::Picture::LoadFile(args[0]);
  if (!pic) {
    std::fprintf(stderr, "pictinfo: %s is not a PICT picture\n", args[0]);
    return 1;
  }
  movie::Rect f = pic->Frame();
  std::printf("frame: %d %d %d %d (top left bottom right), %d x %d\n", f.top, f.left, f.bottom, f.right, pic->Width(),
              pic->Height());
  std::printf("version: %d%s\n", pic->Version(), pic->Extended() ? " (extended)" : "");
  std::printf("opcodes:\n");
  for (auto [op, n] : pic->Opcodes())
    std::printf("  0x%04X %-22s x%u\n", op, movie::PictOpcodeName(op, pic->Version()).c_str(), n);
  return 0;
}

}  // namespace media_tool
