// Input: a key (length byte, then its characters), then a name list file.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "rooms/library/maps/SiteNameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t key_length = std::min<size_t>(data[0], size - 1);
  std::string_view key(reinterpret_cast<const char*>(data + 1), key_length);
  static const std::string path = "/tmp/astravel_name_list_fuzz_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data + 1 + key_length, 1, size - 1 - key_length, f);
  std::fclose(f);
  SiteNameList list;
  if (list.OpenFile(path)) {
    char text[64];
    int32_t n = list.Count();
    // Every name of a small list; the ends and a stride through a large one.
    int32_t step = n > 4096 ? n / 1024 : 1;
    for (int32_t i = 0; i < n; i += step) list.Text(i, text, sizeof text);
    list.Text(n - 1, text, sizeof text);
    int32_t found = list.Search(key);
    if (found < 0 || (n > 0 && found >= n)) __builtin_trap();
  }
  return 0;
}
