// lablist: a label file's blocks and records as the globe's label overlay reads them, one line a record,
// with how each block ended and where a frame's drawing would stop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands.h"
#include "content/Charset.h"
#include "engine/globe/LabelOverlay.h"

namespace media_tool {

int LabList(Args args) {
  if (args.size() != 1 && !(args.size() == 3 && std::strcmp(args[1], "--tile") == 0)) {
    std::fprintf(stderr, "usage: astravel-media lablist FILE [--tile T]\n");
    return 2;
  }
  if (!Readable("lablist", args[0])) return 1;
  const int32_t only = args.size() == 3 ? std::atoi(args[2]) : -1;
  globe::LabelOverlay overlay;
  if (!overlay.OpenFile(args[0])) {
    std::fprintf(stderr, "lablist: cannot open %s\n", args[0]);
    return 1;
  }
  int32_t n = 0;
  std::vector<globe::LabelBlock> blocks;
  const globe::LabelDrawEnd end = overlay.List(n, blocks);
  if (end == globe::LabelDrawEnd::kBadHeader) {
    std::fprintf(stderr, "lablist: %s is not a label file (signature, n of 1 to 8, offset table)\n", args[0]);
    return 1;
  }
  size_t records = 0;
  for (const auto& b : blocks) records += b.records.size();
  std::printf("%s: n %d, %d tiles, %zu records\n", args[0], n, 6 * n * n, records);
  for (const auto& b : blocks) {
    if (only >= 0 && b.tile != only) continue;
    const int32_t face = b.tile / (n * n), within = b.tile % (n * n);
    if (!b.readable) {
      std::printf("tile %d (face %d, row %d, column %d) at %lld: offsets end the drawing here\n", b.tile, face,
                  within / n, within % n, static_cast<long long>(b.start));
      continue;
    }
    if (b.length == 0 && only < 0) continue;
    std::printf("tile %d (face %d, row %d, column %d) at %lld, %d bytes, %zu records, %s\n", b.tile, face, within / n,
                within % n, static_cast<long long>(b.start), b.length, b.records.size(),
                globe::LabelBlockEndText(b.end));
    for (const auto& r : b.records) {
      const double lat = 90.0 - r.colatitude / 60.0, lon = r.longitude / 60.0;
      std::printf("  kind %3d  lat %8.3f  lon %8.3f  %s%s\n", r.kind, lat, lon, content::AnsiToUtf8(r.text).c_str(),
                  r.inRange ? "" : "  (out of range, skipped)");
    }
  }
  return end == globe::LabelDrawEnd::kStopped ? 1 : 0;
}

}  // namespace media_tool
