// astravel-skydata ROOT [BSC KSTARS_DIR]: writes the sky engine's data files and the find dialog's
// catalogues under ROOT (SKY/, CATALOGS/, INDEX/) from Debian's xplanet and kstars-data.
#include <cstdio>
#include <string>

#include "sky/datafiles.h"

int main(int argc, char** argv) {
  const char* usage = "usage: astravel-skydata ROOT [BSC-FILE KSTARS-DIR]\n";
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc < 2 || argc > 4) {
    std::fputs(usage, stderr);
    return 2;
  }
  sky::DataSources src;
  if (argc >= 3) src.bsc = argv[2];
  if (argc >= 4) src.kstars = argv[3];
  std::string error;
  const bool ok = sky::WriteSkyMedia(argv[1], src, error);
  if (!error.empty()) std::fprintf(stderr, "astravel-skydata: %s\n", error.c_str());
  return ok ? 0 : 1;
}
