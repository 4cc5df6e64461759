// The cube-map writer read back by a decoder written here from the file layout, and by the program's
// own reader where the tree has it (it is being written alongside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "art/Globe.h"
#include "graphics/Palette.h"
#if __has_include("engine/globe/CubeMapFile.h")
#include "engine/globe/CubeMapFile.h"
#define MKMEDIA_HAVE_CUBE_READER 1
#endif
#include "writers/CubeMap.h"

using namespace mkmedia;

namespace {

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
int Be16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }

bool DecodeRle(const uint8_t* in, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  size_t i = 0;
  while (out.size() < size_t(kCubeTileBytes)) {
    if (i >= size) return false;
    int c = in[i++];
    size_t left = kCubeTileBytes - out.size();
    if (c >= 128) {
      if (i + 2 > size) return false;
      size_t count = std::min<size_t>(size_t(c - 128) * 256 + in[i] + 3, left);
      out.insert(out.end(), count, in[i + 1]);
      i += 2;
    } else {
      size_t count = std::min<size_t>(size_t(c) + 1, left);
      if (i + count > size) return false;
      out.insert(out.end(), in + i, in + i + count);
      i += count;
    }
  }
  return true;
}

bool DecodeLzStream(const uint8_t* in, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  size_t i = 0;
  if (size < 2) return false;
  uint32_t word = in[0] | in[1] << 8;
  int taken = 0;
  i = 2;
  bool ok = true;
  auto flag = [&]() {
    int b = word >> taken & 1;
    if (++taken == 16) {
      if (i + 2 > size) ok = false;
      else word = in[i] | in[i + 1] << 8, i += 2;
      taken = 0;
    }
    return b;
  };
  while (out.size() < size_t(kCubeTileBytes)) {
    int a = flag();
    if (!ok) return false;
    size_t len, dist;
    if (a) {
      if (i >= size) return false;
      out.push_back(in[i++]);
      continue;
    }
    if (flag()) {
      if (!ok || i + 2 > size) return false;
      uint32_t w = in[i] | in[i + 1] << 8;
      i += 2;
      len = w % 8 + 2, dist = w / 8 + 1;
    } else {
      int x = flag(), y = flag();
      if (!ok || i >= size) return false;
      len = 2 * x + y + 2, dist = in[i++] + 1u;
    }
    if (dist > out.size()) return false;
    len = std::min(len, kCubeTileBytes - out.size());
    for (size_t k = 0; k < len; ++k) out.push_back(out[out.size() - dist]);
  }
  return true;
}

// Every tile of a map file, decoded.
std::vector<std::vector<uint8_t>> DecodeMap(const std::vector<uint8_t>& file, CubeMapCounts* counts = nullptr) {
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "CMPMAP");
  int n = Be16(file, 8), largest = Be16(file, 10), tiles = 6 * n * n;
  std::vector<std::vector<uint8_t>> out;
  uint32_t start = uint32_t(12 + 36 * n * n);
  CubeMapCounts c;
  for (int t = 0; t < tiles; ++t) {
    uint32_t end = Be32(file, 12 + 4 * size_t(t));
    int16_t kind = int16_t(Be16(file, 12 + 24 * size_t(n) * n + 2 * size_t(t)));
    EXPECT_LE(start, end);
    EXPECT_LE(end, file.size());
    std::vector<uint8_t> tile;
    if (kind < 0) {
      tile.assign(kCubeTileBytes, uint8_t(-kind - 1));
      ++c.fill;
      EXPECT_EQ(end, start);
    } else if (kind == 0) {
      EXPECT_EQ(end - start, uint32_t(kCubeTileBytes));
      tile.assign(file.begin() + start, file.begin() + end);
      ++c.raw;
    } else {
      EXPECT_LE(int(end - start), largest);
      bool ok =
          kind == 2 ? DecodeRle(&file[start], end - start, tile) : DecodeLzStream(&file[start], end - start, tile);
      EXPECT_TRUE(ok) << "tile " << t;
      ++(kind == 2 ? c.runLength : c.lz);
    }
    out.push_back(std::move(tile));
    start = end;
  }
  EXPECT_EQ(start, file.size());
#ifdef MKMEDIA_HAVE_CUBE_READER
  globe::CubeMapFile reader;
  EXPECT_EQ(reader.OpenBytes(file), n);
  std::vector<uint8_t> tile(kCubeTileBytes);
  for (int t = 0; t < tiles; ++t) {
    EXPECT_TRUE(reader.DecodeTileIndex(t, tile.data())) << "tile " << t;
    EXPECT_EQ(tile, out[size_t(t)]) << "tile " << t;
  }
#endif
  if (counts) *counts = c;
  return out;
}

CubeFaces Pattern(int n, uint32_t seed) {
  CubeFaces faces;
  faces.n = n;
  int f = faces.Side();
  for (int face = 0; face < 6; ++face) {
    auto& v = faces.face[size_t(face)];
    v.resize(size_t(f) * f);
    uint32_t s = seed + uint32_t(face);
    for (int r = 0; r < f; ++r)
      for (int c = 0; c < f; ++c) {
        s = s * 1664525u + 1013904223u;
        int tile = (r / 256) * n + c / 256;
        uint8_t b;
        switch ((face + tile) % 4) {
          case 0:
            b = uint8_t(7 + face);
            break;  // uniform: a fill
          case 1:
            b = uint8_t(s >> 24);
            break;  // noise: raw
          case 2:
            b = uint8_t((c / 37 + r / 11) * 13 + face);
            break;  // long runs
          default:
            b = uint8_t((c % 7) * 3 + (r % 5) + (s >> 30));
            break;  // repeats
        }
        v[size_t(r) * f + c] = b;
      }
  }
  return faces;
}

}  // namespace

TEST(CubeMapWriter, EveryTileDecodesBackAndEachKindOccurs) {
  for (int n : {1, 2}) {
    CubeFaces faces = Pattern(n, 99);
    CubeMapCounts counts;
    std::vector<uint8_t> file = WriteCubeMap(faces, &counts);
    CubeMapCounts decoded;
    auto tiles = DecodeMap(file, &decoded);
    ASSERT_EQ(tiles.size(), size_t(6 * n * n));
    for (size_t t = 0; t < tiles.size(); ++t) EXPECT_EQ(tiles[t], CubeTile(faces, int(t))) << "tile " << t;
    EXPECT_EQ(decoded.fill, counts.fill);
    EXPECT_EQ(decoded.lz, counts.lz);
    EXPECT_GT(counts.fill, 0);
    EXPECT_GT(counts.raw, 0);
    EXPECT_GT(counts.lz + counts.runLength, 0);
    EXPECT_EQ(file, WriteCubeMap(faces));
  }
}

TEST(CubeMapWriter, ForcedKindsStillDecode) {
  CubeFaces faces = Pattern(1, 5);
  CubeMapCounts counts;
  std::vector<uint8_t> file =
      WriteCubeMap(faces, &counts, {{2, kCubeRunLength}, {3, kCubeLz}, {0, kCubeRaw}, {1, kCubeRunLength}});
  auto tiles = DecodeMap(file);
  for (size_t t = 0; t < tiles.size(); ++t) EXPECT_EQ(tiles[t], CubeTile(faces, int(t)));
  EXPECT_EQ(Be16(file, 12 + 24 + 4), kCubeRunLength);
  EXPECT_EQ(Be16(file, 12 + 24 + 6), kCubeLz);
  EXPECT_EQ(Be16(file, 12 + 24 + 0), kCubeRaw);
  EXPECT_EQ(Be16(file, 12 + 24 + 2), kCubeRaw);  // noise run-length coded would not fit 16 bits
}

TEST(CubeMapWriter, TheSixteenthFlagReservesTheNextWordBeforeItsData) {
  // Sixteen distinct bytes: sixteen literal flags; the 16th literal's byte comes after the second word.
  std::vector<uint8_t> tile(kCubeTileBytes, 0);
  for (int i = 0; i < 16; ++i) tile[size_t(i)] = uint8_t(100 + i);
  std::vector<uint8_t> lz = EncodeLz(tile.data());
  ASSERT_GE(lz.size(), 2u + 15 + 2 + 1);
  EXPECT_EQ(lz[0], 0xFF);
  EXPECT_EQ(lz[1], 0xFF);
  EXPECT_EQ(lz[2 + 14], 114);
  EXPECT_EQ(lz[2 + 15 + 2], 115);
  std::vector<uint8_t> back;
  ASSERT_TRUE(DecodeLzStream(lz.data(), lz.size(), back));
  EXPECT_EQ(back, tile);
  ASSERT_TRUE(DecodeRle(EncodeRunLength(tile.data()).data(), EncodeRunLength(tile.data()).size(), back));
  EXPECT_EQ(back, tile);
}

TEST(CubeMapWriter, CornerTexelsRepeatTheFaceAndTilesFollowTheRenderersRules) {
  // A face's centre texel points along its axis; corner texels lie outside the face.
  double v[3];
  EXPECT_TRUE(CubeTexelDirection(0, 256, 128, 128, v));
  EXPECT_GT(v[2], 0.99);
  EXPECT_FALSE(CubeTexelDirection(0, 256, 0, 0, v));
  CubeFaces faces = DrawCubeFaces(1, [](double lon, double lat, double rgb[3]) {
    rgb[0] = 128 + 100 * std::sin(lon), rgb[1] = 128 + 100 * std::sin(lat), rgb[2] = 60;
  });
  for (int face = 0; face < 6; ++face)
    for (auto [r0, c0] : {std::pair{0, 0}, std::pair{255, 3}, std::pair{128, 0}}) {
      long best = -1;
      std::vector<uint8_t> nearest;
      for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) {
          if (!CubeTexelDirection(face, 256, r, c, v)) continue;
          long d = long(r - r0) * (r - r0) + long(c - c0) * (c - c0);
          if (best < 0 || d < best) best = d, nearest.clear();
          if (d == best) nearest.push_back(faces.face[size_t(face)][size_t(r) * 256 + c]);
        }
      uint8_t got = faces.face[size_t(face)][size_t(r0) * 256 + c0];
      EXPECT_NE(std::find(nearest.begin(), nearest.end(), got), nearest.end()) << face << " " << r0 << " " << c0;
    }
  // Axis directions land on their faces' centre tiles.
  EXPECT_EQ(CubeTileOf(0, 0, 1, 2), 0 * 4 + 3);
  EXPECT_EQ(CubeTileOf(0, 0, -1, 1), 1);
  EXPECT_EQ(CubeTileOf(1, 0, 0, 1), 2);
  EXPECT_EQ(CubeTileOf(-1, 0, 0, 1), 3);
  EXPECT_EQ(CubeTileOf(0, 1, 0, 1), 4);
  EXPECT_EQ(CubeTileOf(0, -1, 0, 1), 5);
  // North-east of the +X face centre: row Z and column Y grow.
  EXPECT_EQ(CubeTileOf(0.9, 0.3, 0.3, 2), 2 * 4 + 3);
  EXPECT_EQ(CubeTileOf(0.9, -0.3, -0.3, 2), 2 * 4 + 0);
}

namespace {

std::filesystem::path MediaRoot() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m || !std::filesystem::exists(std::filesystem::path(m) / "MEDIA" / "RMAPS")) return {};
  return m;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(CubeMapTree, BothTablesMapsDecodeAndEveryKindOccurs) {
  std::filesystem::path root = MediaRoot();
  if (root.empty()) GTEST_SKIP() << "no generated tree with planet maps in ASTRAVEL_MEDIA_DIR";
  const char* names[] = {"MERC_MAP", "MERCURY",  "VENU_MAP", "VENUS",   "EART_MAP", "EARTH",  "MARS",    "MOON", "IO",
                         "EUROPE",   "GANYMEDE", "CALLISTO", "JUPITER", "SATURN",   "URANUS", "NEPTUNE", "PLUTO"};
  CubeMapCounts all;
  bool one = false, two = false;
  for (const char* name : names) {
    std::vector<uint8_t> file = ReadFile(root / "MEDIA" / "RMAPS" / (std::string(name) + ".MPD"));
    ASSERT_GT(file.size(), 12u) << name;
    CubeMapCounts c;
    auto tiles = DecodeMap(file, &c);
    int n = Be16(file, 8);
    one |= n == 1, two |= n == 2;
    EXPECT_EQ(tiles.size(), size_t(6 * n * n)) << name;
    for (const auto& t : tiles) EXPECT_EQ(t.size(), size_t(kCubeTileBytes)) << name;
    all.fill += c.fill, all.raw += c.raw, all.runLength += c.runLength, all.lz += c.lz;
  }
  EXPECT_GT(all.fill, 0);
  EXPECT_GT(all.raw, 0);
  EXPECT_GT(all.runLength, 0);
  EXPECT_GT(all.lz, 0);
  EXPECT_TRUE(one && two);
}

namespace {

// Mean colour of the map over a few degrees round (lat, lon), through the renderer's texel rules.
void MeanColour(const std::vector<std::vector<uint8_t>>& tiles, int n, double lat, double lon, double rgb[3]) {
  const RgbColor* pal = GlobePaletteTable();
  rgb[0] = rgb[1] = rgb[2] = 0;
  int count = 0;
  for (int i = -4; i <= 4; ++i)
    for (int j = -4; j <= 4; ++j) {
      double la = (lat + i * 0.5) * 3.14159265358979 / 180, lo = (lon + j * 0.5) * 3.14159265358979 / 180;
      int texel = 0;
      int t = CubeTileOf(std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la), n, &texel);
      uint8_t b = tiles[size_t(t)][size_t(texel)];
      rgb[0] += pal[b].R8(), rgb[1] += pal[b].G8(), rgb[2] += pal[b].B8();
      ++count;
    }
  for (int k = 0; k < 3; ++k) rgb[k] /= count;
}

}  // namespace

TEST(CubeMapTree, KnownPlacesLookAsTheyShould) {
  std::filesystem::path root = MediaRoot();
  if (root.empty() || !std::filesystem::exists(root / "MEDIA" / "RMAPS" / "MNCRLIST.DAT"))
    GTEST_SKIP() << "no generated tree with planet maps in ASTRAVEL_MEDIA_DIR";
  // Only the real data has these places; a stand-in tree's lists are short.
  if (std::filesystem::file_size(root / "MEDIA" / "RMAPS" / "MNCRLIST.DAT") < 20000) GTEST_SKIP() << "stand-in maps";
  auto load = [&](const char* name, int& n) {
    std::vector<uint8_t> f = ReadFile(root / "MEDIA" / "RMAPS" / name);
    n = Be16(f, 8);
    return DecodeMap(f);
  };
  int n = 0;
  double a[3], b[3];
  auto earth = load("EART_MAP.MPD", n);
  MeanColour(earth, n, 23, 10, a);   // the Sahara
  MeanColour(earth, n, 0, -150, b);  // the Pacific
  EXPECT_GT(a[0], a[2]);
  EXPECT_GT(b[2], b[0]);
  auto moon = load("MOON.MPD", n);
  MeanColour(moon, n, 33, -16, a);  // Mare Imbrium
  MeanColour(moon, n, -55, 10, b);  // the southern highlands
  EXPECT_LT(a[0] + a[1] + a[2], b[0] + b[1] + b[2]);
  auto venus = load("VENU_MAP.MPD", n);
  MeanColour(venus, n, 65.2, 3.3, a);    // Maxwell Montes
  MeanColour(venus, n, 45.8, 165.8, b);  // Atalanta Planitia
  EXPECT_GT(a[0] + a[1] + a[2], b[0] + b[1] + b[2]);
  auto mars = load("MARS.MPD", n);
  MeanColour(mars, n, 10, 70, a);  // Syrtis Major, dark
  MeanColour(mars, n, 25, 20, b);  // Arabia Terra, bright
  EXPECT_LT(a[0] + a[1] + a[2], b[0] + b[1] + b[2]);
}
