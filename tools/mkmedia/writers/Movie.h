// QuickTime movies through libavformat/libavcodec encoders. The only libav user outside libs/movie:
// a tool-only exception, the program itself never encodes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mkmedia {

enum class VideoCodec { kCinepak, kAnimation, kVideo };  // Cinepak, Apple Animation, Apple Video

struct MovieParams {
  int width = 320, height = 240;
  int fps = 12;
  int frames = 24;
  VideoCodec codec = VideoCodec::kCinepak;
  // Mono 16-bit sound stored as IMA4; empty for a silent movie.
  int audioRate = 22050;
  std::vector<int16_t> audio;
};

// Fills one frame (width x height XRGB, top row first).
using FrameFn = std::function<void(int index, std::vector<uint32_t>& pixels)>;

// Writes the movie to path; false (and a message on stderr) on failure.
bool WriteMovie(const std::string& path, const MovieParams& params, const FrameFn& frame);

}  // namespace mkmedia
