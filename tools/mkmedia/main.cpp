// astravel-mkmedia [--data DIR] [--verbose] OUTDIR: writes the sample media tree into OUTDIR.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Generator.h"

namespace {

constexpr const char* kUsage =
    "usage: astravel-mkmedia [--data DIR] [--verbose] OUTDIR\n"
    "  --data DIR   planet textures and the star catalogue (tools/mkmedia/fetch-data fills it);\n"
    "               without it the pictures use drawn stand-ins\n"
    "  --verbose    list the files written\n";

int Bad(const std::string& what) {
  std::fprintf(stderr, "astravel-mkmedia: %s\n%s", what.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  mkmedia::Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--data") {
      if (i + 1 >= argc) return Bad("--data needs a directory");
      o.data = argv[++i];
      std::error_code ec;
      if (!std::filesystem::is_directory(o.data, ec)) return Bad("--data " + o.data.string() + ": no such directory");
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (!a.empty() && a[0] == '-') {
      return Bad("unknown option " + a);
    } else if (o.out.empty()) {
      o.out = a;
    } else {
      return Bad("one output directory only, not " + o.out.string() + " and " + a);
    }
  }
  if (o.out.empty()) return Bad("no output directory");
  return mkmedia::Generate(o);
}
