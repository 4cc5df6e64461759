// The .BMP reader and the region map built from what it read, on arbitrary bytes. The bytes go through
// an in-memory file so that the reader runs on a real descriptor, as it does on media files.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/Files.h"
#include "graphics/Bitmap.h"
#include "graphics/RegionMap.h"

namespace {

int MemoryFile() {
  static int fd = memfd_create("bmp-fuzz", 0);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = MemoryFile();
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  // Through the path, as region-map items read their files.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  base::MemBlock dib = ReadDib(path);
  if (dib) {
    DibView v;
    if (!DescribeDib(dib, v)) __builtin_trap();  // what the reader returns must describe itself
    RegionMap map;
    if (map.BuildRegionMap(std::move(dib))) {
      int32_t sum = 0;
      for (int32_t y = -1; y <= map.Height(); ++y)
        for (int32_t x = -1; x <= map.Width(); x += 3) sum += map.AreaAt(x, y);
      for (int32_t area = 0; area < 256; area += 17) {
        Rect box;
        std::unique_ptr<BitMask> mask = map.AreaMask(area, box);
        if (mask && (mask->Width() != box.Width() || mask->Height() != box.Height())) __builtin_trap();
      }
      (void)sum;
    }
  }
  // And from a position inside the file, through the open handle.
  if (lseek(fd, static_cast<off_t>(size / 3), SEEK_SET) >= 0) base::MemBlock head = ReadDibHeader(fd);
  return 0;
}
