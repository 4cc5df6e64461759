// What the sky tests share: an engine data folder the open callback reads from, a file writer, and the
// engine's 5-6-5 bottom-up raster captured top row first.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sky/sky.h"

namespace skytest {

// The folder media paths resolve into (":SKY:STARS.DAT" -> dir/SKY/STARS.DAT).
inline std::filesystem::path& DataDir() {
  static std::filesystem::path dir;
  return dir;
}

inline int OpenInDir(const char* name, int) {
  std::string p = DataDir().string();
  for (const char* s = name; *s; ++s) p += *s == ':' ? '/' : *s;
  return ::open(p.c_str(), O_RDONLY);
}

inline void Write(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct Picture {
  int32_t w = 0, h = 0;
  std::vector<uint16_t> px;  // top-down
  // The brightest channel, 0..255.
  int Level(int32_t x, int32_t y) const {
    const uint16_t v = px[static_cast<size_t>(y) * w + x];
    return std::max({(v >> 11) * 8, ((v >> 5) & 63) * 4, (v & 31) * 8});
  }
};

// The engine's target: copies the raster into the Picture it is handed.
inline void Present(void* t, const SkyRasterData* r, int32_t, int32_t, int32_t, int32_t) {
  auto* p = static_cast<Picture*>(t);
  p->w = r->width;
  p->h = r->height;
  p->px.resize(static_cast<size_t>(r->width) * r->height);
  const auto* src = reinterpret_cast<const uint16_t*>(r->pixels);
  for (int32_t j = 0; j < r->height; ++j)
    for (int32_t i = 0; i < r->width; ++i)
      p->px[static_cast<size_t>(j) * r->width + i] = src[static_cast<size_t>(r->height - 1 - j) * r->stride + i];
}

}  // namespace skytest
