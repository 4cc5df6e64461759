// Shared pieces of the panorama tests: fixture files, a cube scene around the viewer, solid and coded
// textures in memory archives.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "media/PanoramaArchive.h"
#include "media/PanoramaFormat.h"
#include "media/PanoramaWriter.h"

namespace pano_test {

using namespace media::pano;

inline std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(PANO_FIXTURES) / name; }

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A binary PPM (P6, maxval 255): width, height and RGB bytes; false when it is not one.
inline bool ReadPpm(const std::filesystem::path& p, int& w, int& h, std::vector<uint8_t>& rgb) {
  std::ifstream in(p, std::ios::binary);
  std::string magic;
  int maxval = 0;
  if (!(in >> magic >> w >> h >> maxval) || magic != "P6" || maxval != 255) return false;
  in.get();
  rgb.resize(static_cast<size_t>(w) * h * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())));
}

// Cube faces of half-size 1 around the viewer, 2 x 2 quads a face, textures of side texels; keys
// f * 4 + quad (face order +x, +y, -x, -y, up, down).
inline SceneDesc CubeScene(int side = 64, const std::string& tiles = ":MEDIA:PROBE:T.TIF") {
  SceneDesc s;
  s.tile_path = tiles;
  const double turns[6][2] = {{0, 0}, {kPi / 2, 0}, {kPi, 0}, {3 * kPi / 2, 0}, {0, kPi / 2}, {0, -kPi / 2}};
  auto vertex = [&](const double p[3]) {
    std::array<double, 3> q{std::round(p[0]), std::round(p[1]), std::round(p[2])};
    for (size_t i = 0; i < s.vertices.size(); ++i)
      if (s.vertices[i] == q) return static_cast<int32_t>(i);
    s.vertices.push_back(q);
    return static_cast<int32_t>(s.vertices.size() - 1);
  };
  for (int f = 0; f < 6; ++f) {
    const ViewBasis b = BasisFor(turns[f][0], turns[f][1]);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        int32_t idx[4];
        for (int k = 0; k < 4; ++k) {
          const double a = (i - 1) + ((k == 1 || k == 2) ? 1 : 0), c = (j - 1) + (k >= 2 ? 1 : 0);
          double p[3];
          for (int m = 0; m < 3; ++m) p[m] = b.forward[m] + a * b.right[m] + c * b.down[m];
          idx[k] = vertex(p);
        }
        FaceDesc d;
        d.key = static_cast<uint32_t>(f * 4 + j * 2 + i);
        d.corners.assign(idx, idx + 4);
        d.ref = {{{idx[0], 0, 0}, {idx[1], side, 0}, {idx[3], 0, side}}};
        s.faces.push_back(d);
      }
  }
  return s;
}

// A TIFF archive of 8-bit textures of one index each (key -> index), colour map = palette (xrgb).
inline std::vector<uint8_t> SolidTiff(const std::vector<std::pair<uint32_t, uint8_t>>& keys, int side,
                                      const uint32_t* colors, bool big_endian = false) {
  std::vector<TiffTexture> t;
  for (const auto& [key, index] : keys) {
    TiffTexture x;
    x.key = key;
    x.width = x.height = side;
    x.indices.assign(static_cast<size_t>(side) * side, index);
    t.push_back(std::move(x));
  }
  std::vector<uint8_t> thumb(4, 0);
  return TiffArchive(std::move(t), colors, big_endian, thumb, 2);
}

inline std::unique_ptr<media::MemoryTileSource> Memory(std::vector<uint8_t> b) {
  return std::make_unique<media::MemoryTileSource>(std::move(b));
}

}  // namespace pano_test
