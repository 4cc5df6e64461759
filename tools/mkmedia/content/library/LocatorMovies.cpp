// The maps room's locator movies: each body's map turning in a 90 x 90 disc, drawn by the program's own
// disc renderer so the movie matches the globe beside it.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "Generator.h"
#include "engine/globe/GlobeRenderer.h"
#include "graphics/Palette.h"

namespace mkmedia {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Locator {
  const char* map;
  const char* movie;
};

constexpr Locator kLocators[] = {
    {":MEDIA:RMAPS:MERC_MAP.MPD", ":MEDIA:RMAPS:MERCURY.MOV"},
    {":MEDIA:RMAPS:VENU_MAP.MPD", ":MEDIA:RMAPS:VENUS.MOV"},
    {":MEDIA:RMAPS:EART_MAP.MPD", ":MEDIA:RMAPS:EARTH.MOV"},
    {":MEDIA:RMAPS:MARS.MPD", ":MEDIA:RMAPS:MARS.MOV"},
    {":MEDIA:RMAPS:MOON.MPD", ":MEDIA:RMAPS:MOON.MOV"},
    {":MEDIA:RMAPS:IO.MPD", ":MEDIA:RMAPS:IO.MOV"},
    {":MEDIA:RMAPS:EUROPE.MPD", ":MEDIA:RMAPS:EUROPE.MOV"},
    {":MEDIA:RMAPS:GANYMEDE.MPD", ":MEDIA:RMAPS:GANYMEDE.MOV"},
    {":MEDIA:RMAPS:CALLISTO.MPD", ":MEDIA:RMAPS:CALLISTO.MOV"},
};

}  // namespace

const char* LocatorMovieFor(const std::string& mapPath) {
  for (const Locator& l : kLocators)
    if (mapPath == l.map) return l.movie;
  return nullptr;
}

void LocatorMovie(Context& c, const std::string& path, std::vector<uint8_t> map) {
  constexpr int kSide = 90, kRadius = 45;
  MovieParams params;
  params.width = params.height = kSide;
  params.fps = 1;  // frame k at k seconds
  params.frames = 36;
  params.codec = VideoCodec::kAnimation;  // lossless: the palette's colours exactly
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(map));
  c.MovieDrawn(path, params, [bytes](int k) {
    // Index + 1 in a 16-bit raster: 0 is the black that the disc leaves untouched.
    static const auto table = [] {
      std::array<uint16_t, 256> t{};
      for (int i = 0; i < 256; ++i) t[size_t(i)] = uint16_t(i + 1);
      return t;
    }();
    const double colatitude[3] = {90, 45, 135};
    globe::GlobeRenderer r;
    std::vector<uint32_t> px(size_t(kSide) * kSide, 0);
    if (r.OpenMapBytes(*bytes) != 0) return px;
    r.SetView((k % 12) * 30 * kPi / 180, colatitude[k / 12] * kPi / 180, 0, kRadius);
    // The disc takes the view matrix transposed.
    double m[9];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[3 * i + j] = r.Matrix()[3 * j + i];
    std::vector<uint16_t> raster(px.size(), 0);
    PixelBufferInfo info{};
    info.width = info.height = info.stride = kSide;
    info.depth = 16;
    info.bottomUp = 0;
    info.pixels = reinterpret_cast<uint8_t*>(raster.data());
    r.RenderDisc(kSide / 2, kSide / 2, kRadius, m, info, "", table.data());
    const RgbColor* palette = GlobePaletteTable();
    for (size_t i = 0; i < px.size(); ++i) {
      if (raster[i] == 0) continue;
      const RgbColor& col = palette[raster[i] - 1];
      px[i] = uint32_t(col.red >> 8) << 16 | uint32_t(col.green >> 8) << 8 | uint32_t(col.blue >> 8);
    }
    return px;
  });
}

}  // namespace mkmedia
