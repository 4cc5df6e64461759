// The PNG reader over arbitrary bytes: a bad file is a failed read that leaves its outputs alone, a good
// one gives exactly width x height pixels.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Png.h"

namespace fs = std::filesystem;

namespace {

// One file per process, removed at exit.
struct TempFile {
  fs::path path = fs::temp_directory_path() / ("astravel_png_fuzz_" + std::to_string(::getpid()) + ".png");
  ~TempFile() {
    std::error_code ec;
    fs::remove(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFile file;
  {
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<uint32_t> pixels{7};
  int32_t width = -5, height = -5;
  if (host::ReadPng(file.path, pixels, width, height)) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
      std::abort();
  } else if (width != -5 || height != -5 || pixels.size() != 1 || pixels[0] != 7) {
    std::abort();
  }
  return 0;
}
