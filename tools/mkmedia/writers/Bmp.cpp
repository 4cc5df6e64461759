#include "writers/Bmp.h"

#include <cstring>

#include "writers/Bytes.h"

namespace mkmedia {

std::vector<uint8_t> Bmp8(const uint8_t* areas, int width, int height, const BmpOptions& o) {
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(height);
  const uint32_t info = o.coreHeader ? 12 : 40;
  const uint32_t table = 256 * (o.coreHeader ? 3 : 4);
  const uint32_t head = o.fileHeader ? 14 : 0;
  Bytes b;
  if (o.fileHeader) {
    b.Text("BM");
    b.Le32(head + info + table + image);
    b.Le32(0);
    b.Le32(head + info + table);
  }
  b.Le32(info);
  if (o.coreHeader) {
    b.Le16(static_cast<uint32_t>(width));
    b.Le16(static_cast<uint32_t>(height));
    b.Le16(1);
    b.Le16(8);
  } else {
    b.Le32(static_cast<uint32_t>(width));
    b.Le32(static_cast<uint32_t>(height));  // positive: bottom row first
    b.Le16(1);
    b.Le16(8);
    b.Le32(0);  // uncompressed
    b.Le32(image);
    b.Le32(2835), b.Le32(2835);  // 72 dpi
    b.Le32(256), b.Le32(0);
  }
  // The colours do not matter to the program; a grey ramp makes the areas visible in other viewers.
  for (uint32_t i = 0; i < 256; ++i) {
    b.U8(i), b.U8(i), b.U8(i);
    if (!o.coreHeader) b.U8(0);
  }
  std::vector<uint8_t> row(stride, 0);
  for (int y = height - 1; y >= 0; --y) {
    std::memcpy(row.data(), areas + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width));
    b.Append(row);
  }
  return std::move(b.Data());
}

}  // namespace mkmedia
