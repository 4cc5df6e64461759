// Input: an info file of either layout.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "rooms/library/maps/SiteInfoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/astravel_info_file_fuzz_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  SiteInfoFile info;
  if (info.OpenFile(path)) {
    std::string where, extra, state;
    double lon, colat;
    int32_t n = info.Count();
    int32_t step = n > 4096 ? n / 1024 : 1;
    for (int32_t i = 0; i <= n; i += step) {
      info.CraterTexts(i, where, extra);
      info.EarthTexts(i, where, extra, state);
      info.Coordinates(i, lon, colat);
    }
    info.EarthTexts(n - 1, where, extra, state);
  }
  return 0;
}
