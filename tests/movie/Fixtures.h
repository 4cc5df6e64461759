// Test fixtures made at test time by other tools (ImageMagick, FFmpeg), cached in the build directory, and
// the few kept in the repository.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/ToolFixtures.h"
#include "movie/image.h"

namespace fixtures {

inline std::string Dir() { return toolfix::FixtureDir("movie-fixtures"); }

inline std::string Path(const std::string& name) { return Dir() + "/" + name; }

using toolfix::ReadFile;
using toolfix::Run;

// A fixture kept in the repository, for tools that cannot be trusted to make it on every machine.
inline std::string Stored(const std::string& name) { return std::string(ASTRAVEL_MOVIE_STORED) + "/" + name; }

// Makes `name` with `cmd` (where {} stands for its path) unless it exists already.
inline bool Make(const std::string& name, const std::string& cmd) { return toolfix::Make(Dir(), name, cmd); }

// A binary PPM (as `convert X ppm:Y` writes it) as XRGB.
inline bool ReadPpm(const std::string& path, movie::Image& out) {
  out = movie::Image{};
  return toolfix::ReadPpm(path, out.width, out.height, out.pixels);
}

// Raw BGR0 frames (as `ffmpeg -pix_fmt bgr0 -f rawvideo` writes them) as XRGB.
inline bool ReadBgr0(const std::string& path, int w, int h, movie::Image& out) {
  std::vector<uint8_t> d = ReadFile(path);
  if (d.size() != static_cast<size_t>(w) * h * 4) return false;
  out = movie::Image{};
  out.width = w, out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = d[4 * i + 2] << 16 | d[4 * i + 1] << 8 | d[4 * i];
  return true;
}

// Number of pixels that differ.
inline int Differences(const movie::Image& a, const movie::Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
  return n;
}

}  // namespace fixtures
