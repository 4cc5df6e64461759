// astravel-media: inspects the title's pictures, movies and other media through the project's own readers.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "commands.h"

namespace {

struct Command {
  const char* name;
  const char* args;
  const char* what;
  int (*run)(media_tool::Args);
};

// One entry per subcommand.
constexpr Command kCommands[] = {
    {"pict2png", "FILE OUT [--depth 8|32]", "render a PICT picture to PNG", media_tool::Pict2Png},
    {"pictinfo", "FILE", "frame, version and opcodes of a PICT picture", media_tool::PictInfo},
    {"movinfo", "FILE", "box, duration, time scale, rate, tracks and codecs", media_tool::MovInfo},
    {"movframe", "FILE N OUT", "frame N (from 0) of a movie as PNG", media_tool::MovFrame},
    {"wav2raw", "FILE OUT", "decoded PCM of a wave file as the program plays it", media_tool::Wav2Raw},
    {"script", "FILE", "records and fields of a script file, as text", media_tool::Script},
    {"lablist", "FILE [--tile T]", "blocks and records of a globe label file", media_tool::LabList},
    {"sites", "LIST [INFO]", "names of a site list in order, with their info records", media_tool::Sites},
    {"mpdinfo", "FILE", "tiles and kinds of a cube map, each decoded", media_tool::MpdInfo},
    {"mpd2png", "FILE OUT", "the six faces of a cube map unfolded, as PNG", media_tool::Mpd2Png},
    {"globe2png", "MAP LON LAT RADIUS OUT [--grid] [--labels LAB]", "a 526 x 270 globe view as PNG",
     media_tool::Globe2Png},
    {"disc2png", "MAP LON LAT RADIUS OUT [--size WxH]", "a close-orbit disc in a 5-6-5 raster as PNG",
     media_tool::Disc2Png},
    {"pano", "FILE SCENE PAN TILT ZOOM OUT [--size WxH] [--depth 8|15|16]", "one view of a panorama scene as PNG",
     media_tool::Pano},
};

// Help goes to standard output and succeeds; a usage error goes to standard error.
int Usage(FILE* out, int status) {
  int name = 0, args = 0;
  for (const Command& c : kCommands) {
    name = std::max(name, static_cast<int>(std::strlen(c.name)));
    args = std::max(args, static_cast<int>(std::strlen(c.args)));
  }
  std::fprintf(out, "usage: astravel-media COMMAND ARGS...\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %-*s %-*s  %s\n", name, c.name, args, c.args, c.what);
  return status;
}

}  // namespace

namespace media_tool {

bool Readable(const char* command, const char* path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    std::fprintf(stderr, "%s: %s is a directory, not a file\n", command, path);
    return false;
  }
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "%s: cannot open %s: %s\n", command, path, std::strerror(errno));
    return false;
  }
  std::fclose(f);
  return true;
}

}  // namespace media_tool

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr, 2);
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "help") == 0)
    return Usage(stdout, 0);
  for (const Command& c : kCommands)
    if (std::strcmp(argv[1], c.name) == 0) return c.run(media_tool::Args(argv + 2, static_cast<size_t>(argc - 2)));
  std::fprintf(stderr, "astravel-media: unknown command %s\n", argv[1]);
  return Usage(stderr, 2);
}
