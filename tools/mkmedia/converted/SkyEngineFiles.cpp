// The sky engine's data files and the find dialog's catalogues, converted by the engine's own code
// from Debian's xplanet and kstars-data. A missing source leaves its files out; the rest of the tree
// does not depend on them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Generator.h"
#include "art/Sky.h"

#if MKMEDIA_HAVE_SKY
#include "sky/datafiles.h"
#endif

namespace mkmedia {

const char* const kSkyFiles[] = {":SKY:STARS.DAT",        ":SKY:ASTEROID.DAT",  ":SKY:COMETS.DAT",
                                 ":CATALOGS:PL_INFO.DAT", ":INDEX:FASTRDS.IDX", ":INDEX:FCOMNAM.IDX"};

#if MKMEDIA_HAVE_SKY
namespace {

// The engine's discs read 512 x 256 maps: enough for a disc that fills the view, small to keep.
constexpr int kMapWidth = 512, kMapHeight = 256;

// Engine body numbers of the textures fetch-data provides.
const struct {
  int body;
  const char* name;
} kMaps[] = {{0, "mercury"}, {1, "venus"},  {2, "earth"},   {3, "mars"},      {4, "jupiter"},
             {5, "saturn"},  {6, "uranus"}, {7, "neptune"}, {8, "pluto"},     {9, "moon"},
             {10, "sun"},    {13, "io"},    {14, "europa"}, {15, "ganymede"}, {16, "callisto"}};

// A real texture (never a stand-in: those are the engine's own drawn colours already) at the map
// size: whole boxes of texels averaged when the size divides, else sampled.
bool MapFrom(const std::filesystem::path& file, int body, sky::Texture& map) {
  const Texture t = LoadImageFile(file);
  if (t.Empty() || t.w < 2 || t.h < 1) return false;
  map.body = body;
  map.width = kMapWidth;
  map.height = kMapHeight;
  map.rgb.resize(static_cast<size_t>(kMapWidth) * kMapHeight * 3);
  const bool boxes = t.w % kMapWidth == 0 && t.h % kMapHeight == 0;
  const int bx = t.w / kMapWidth, by = t.h / kMapHeight;
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x) {
      uint8_t* out = &map.rgb[(static_cast<size_t>(y) * kMapWidth + x) * 3];
      if (boxes) {
        uint32_t sum[3] = {0, 0, 0};
        for (int j = 0; j < by; ++j)
          for (int i = 0; i < bx; ++i) {
            const uint32_t p = t.px[static_cast<size_t>(y * by + j) * t.w + x * bx + i];
            sum[0] += p >> 16 & 255, sum[1] += p >> 8 & 255, sum[2] += p & 255;
          }
        const uint32_t n = static_cast<uint32_t>(bx * by);
        for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
      } else {
        constexpr double kPi = 3.14159265358979323846;
        double rgb[3];
        t.Sample((x + 0.5) / kMapWidth * 2 * kPi, kPi / 2 - (y + 0.5) / kMapHeight * kPi, rgb);
        for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0, 255.0)));
      }
    }
  return true;
}

}  // namespace
#endif

void BuildSkyEngineFiles(Context& c, const std::filesystem::path& data) {
#if MKMEDIA_HAVE_SKY
  // The bodies' surface maps, one file each, from the textures in the data folder.
  if (!data.empty()) {
    for (const auto& m : kMaps) {
      c.Later([&c, data, m] {
        sky::Texture map;
        std::error_code ec;
        const std::filesystem::path jpg = data / (std::string(m.name) + ".jpg"),
                                    png = data / (std::string(m.name) + ".png");
        if (!MapFrom(std::filesystem::exists(jpg, ec) ? jpg : png, m.body, map)) return;
        c.Bytes(sky::TextureFileName(m.body), sky::EncodeTexture(map));
      });
    }
  }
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
