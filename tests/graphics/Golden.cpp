#include "Golden.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Png.h"

namespace golden {

std::string Path(const std::string& name) { return std::string(ASTRAVEL_GRAPHICS_GOLDEN_DIR) + "/" + name + ".png"; }

std::string Compare(const std::string& name, const PixelBuffer& buffer) {
  const std::vector<uint32_t> actual = ToXrgbFrame(buffer);
  const int32_t width = buffer.width, height = buffer.height;
  auto write = [&](const std::string& path) { return host::WritePng(path, actual.data(), width, height, width); };
  const char* update = std::getenv("ASTRAVEL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    return write(Path(name)) ? std::string() : "cannot write " + Path(name);
  }
  std::vector<uint32_t> expected;
  int32_t expected_width = 0, expected_height = 0;
  if (!host::ReadPng(Path(name), expected, expected_width, expected_height))
    return "missing golden image " + Path(name);
  if (expected_width != width || expected_height != height) return "golden image size differs";
  int32_t differing = 0, firstX = -1, firstY = -1;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      if (actual[i] != expected[i]) {
        if (differing++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    }
  if (differing == 0) return {};
  write(std::string(ASTRAVEL_GRAPHICS_FAILED_DIR) + "/" + name + ".actual.png");
  return std::to_string(differing) + " pixels differ from " + Path(name) + ", first at " + std::to_string(firstX) +
         "," + std::to_string(firstY) + "; actual image written to " + ASTRAVEL_GRAPHICS_FAILED_DIR;
}

uint64_t FileHash(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return 0;
  uint64_t h = 1469598103934665603ull;
  int c;
  while ((c = std::fgetc(f.get())) != EOF) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace golden
