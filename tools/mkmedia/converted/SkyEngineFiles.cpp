// The sky engine's data files and the find dialog's catalogues, converted by the engine's own code
// from Debian's xplanet and kstars-data. A missing source leaves its files out; the rest of the tree
// does not depend on them.
#include <cstdio>
#include <string>

#include "Generator.h"

#if MKMEDIA_HAVE_SKY
#include "sky/datafiles.h"
#endif

namespace mkmedia {

const char* const kSkyFiles[] = {":SKY:STARS.DAT",        ":SKY:ASTEROID.DAT",  ":SKY:COMETS.DAT",
                                 ":CATALOGS:PL_INFO.DAT", ":INDEX:FASTRDS.IDX", ":INDEX:FCOMNAM.IDX"};

void BuildSkyEngineFiles(Context& c, const std::filesystem::path& data) {
#if MKMEDIA_HAVE_SKY
  c.Later([&c, data] {
    sky::DataSources src;
    std::error_code ec;
    // fetch-data copies the star catalogue out of the package when it is not installed.
    if (!std::filesystem::exists(src.bsc, ec) && !data.empty() && std::filesystem::exists(data / "BSC", ec))
      src.bsc = data / "BSC";
    std::string error;
    if (!sky::WriteSkyMedia(c.tree().Root(), src, error)) {
      std::fprintf(stderr, "mkmedia: no sky data written: %s\n", error.c_str());
      return;
    }
    if (!error.empty()) std::fprintf(stderr, "mkmedia: sky data incomplete: %s\n", error.c_str());
    for (const char* f : kSkyFiles)
      if (std::filesystem::exists(c.tree().PathOf(f), ec)) c.tree().Note(f);
  });
#else
  (void)c, (void)data;
  std::fprintf(stderr, "mkmedia: built without the sky engine; no sky data\n");
#endif
}

}  // namespace mkmedia
