// Writers of the panorama files (scene file, TIFF and PN tile archives) for the media generator and the
// tests: header-only, so the generator needs nothing of the media library.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/PanoramaFormat.h"

namespace media::pano {

struct FaceDesc {
  uint32_t flags = kFaceVisible;
  int32_t frames = 1;
  int32_t frame = 1;
  int32_t rows_per_frame = 0;
  int32_t duration = 100;
  uint32_t key = 0;
  std::array<std::array<int32_t, 3>, 3> ref{};  // vertex index, u, v
  std::vector<int32_t> corners;
  int32_t extra_bytes = 0;  // padding after the corners (the length covers it)
};

struct SceneDesc {
  uint32_t code = kDefaultScene;
  int32_t nodes = 1;
  std::vector<std::array<double, 3>> vertices;
  std::vector<FaceDesc> faces;
  std::string tile_path;
};

struct HotSpotEntry {
  int16_t first = 0, last = 0, number = 0;
};

struct HotSpotMapDesc {
  uint32_t id = 0;
  int16_t width = 360, height = 180;
  int16_t per_row = 1;
  int16_t first_row = 0;
  std::vector<std::vector<HotSpotEntry>> rows;  // rows first_row.. ; short rows end with -1
  int16_t table_offset = 0;
};

namespace detail {

inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutDouble(std::vector<uint8_t>& b, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
inline void Chunk(std::vector<uint8_t>& out, uint32_t id, const std::vector<uint8_t>& body) {
  Put32(out, id);
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
}
inline std::vector<uint8_t> List(uint32_t type, const std::vector<uint8_t>& chunks) {
  std::vector<uint8_t> b;
  Put32(b, type);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

}  // namespace detail

inline std::vector<uint8_t> SceneChunk(const SceneDesc& s) {
  using namespace detail;
  std::vector<uint8_t> b;
  const uint32_t first = static_cast<uint32_t>(kSceneVertices + kVertexSize * s.vertices.size());
  Put32(b, first);
  Put32(b, static_cast<uint32_t>(s.vertices.size()));
  Put32(b, static_cast<uint32_t>(s.faces.size()));
  Put32(b, static_cast<uint32_t>(s.nodes));
  Put32(b, 0);
  Put32(b, 0);  // tile path offset, below
  for (const auto& v : s.vertices)
    for (double c : v) PutDouble(b, c);
  for (const FaceDesc& f : s.faces) {
    const uint32_t len = static_cast<uint32_t>(FaceRecordSize(static_cast<int32_t>(f.corners.size())) + f.extra_bytes);
    Put32(b, len);
    Put32(b, f.flags);
    Put32(b, static_cast<uint32_t>(f.frames));
    Put32(b, static_cast<uint32_t>(f.frame));
    Put32(b, static_cast<uint32_t>(f.rows_per_frame));
    Put32(b, static_cast<uint32_t>(f.duration));
    Put32(b, 0);
    Put32(b, f.key);
    for (const auto& r : f.ref)
      for (int32_t x : r) Put32(b, static_cast<uint32_t>(x));
    Put32(b, static_cast<uint32_t>(f.corners.size()));
    for (int32_t c : f.corners) Put32(b, static_cast<uint32_t>(c));
    b.insert(b.end(), static_cast<size_t>(std::max(0, f.extra_bytes)), 0);
  }
  const uint32_t path_at = static_cast<uint32_t>(b.size());
  b.insert(b.end(), s.tile_path.begin(), s.tile_path.end());
  b.push_back(0);
  while (b.size() & 3) b.push_back(0);
  for (int i = 0; i < 4; ++i) b[kSceneTilePath + i] = static_cast<uint8_t>(path_at >> (8 * i));
  return b;
}

inline std::vector<uint8_t> HotSpotChunk(const HotSpotMapDesc& m) {
  using namespace detail;
  std::vector<uint8_t> b;
  const int16_t last = static_cast<int16_t>(m.first_row + static_cast<int16_t>(m.rows.size()) - 1);
  const int16_t head[9] = {0, 0, 0, m.width, m.height, m.per_row, m.first_row, last, m.table_offset};
  for (int16_t h : head) Put16(b, static_cast<uint16_t>(h));
  b.insert(b.end(), static_cast<size_t>(m.table_offset), 0);
  for (const auto& row : m.rows) {
    for (int i = 0; i < m.per_row; ++i) {
      HotSpotEntry e{-1, -1, 0};
      if (i < static_cast<int>(row.size())) e = row[i];
      Put16(b, static_cast<uint16_t>(e.first));
      Put16(b, static_cast<uint16_t>(e.last));
      Put16(b, static_cast<uint16_t>(e.number));
    }
  }
  return b;
}

// RIFF "vr__" with LIST "scen" (every scene) and LIST "hots" (every map).
inline std::vector<uint8_t> SceneFile(const std::vector<SceneDesc>& scenes, const std::vector<HotSpotMapDesc>& maps) {
  using namespace detail;
  std::vector<uint8_t> scen, hots;
  for (const auto& s : scenes) Chunk(scen, s.code, SceneChunk(s));
  for (const auto& m : maps) Chunk(hots, m.id, HotSpotChunk(m));
  std::vector<uint8_t> body;
  Put32(body, kFormVr);
  Chunk(body, kList, List(kListScenes, scen));
  Chunk(body, kList, List(kListHotSpots, hots));
  std::vector<uint8_t> out;
  Chunk(out, kRiff, body);
  return out;
}

// TIFF LZW (MSB-first codes of 9 to 12 bits, early change), one strip.
inline std::vector<uint8_t> LzwEncode(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  int width = 9;
  auto emit = [&](uint32_t code) {
    acc = (acc << width) | code;
    bits += width;
    while (bits >= 8) {
      out.push_back(static_cast<uint8_t>(acc >> (bits - 8)));
      bits -= 8;
    }
    acc &= (1u << bits) - 1;
  };
  // Dictionary: (prefix code, byte) -> code, as a flat table.
  std::vector<int16_t> next(4096 * 256, -1);
  int next_code = 258;
  // The encoder widens one code later than the decoder (which is one entry behind it).
  auto grow = [&] {
    if (next_code == 4094) {
      emit(256);
      std::fill(next.begin(), next.end(), -1);
      next_code = 258;
      width = 9;
    } else if (next_code == 512) {
      width = 10;
    } else if (next_code == 1024) {
      width = 11;
    } else if (next_code == 2048) {
      width = 12;
    }
  };
  emit(256);
  if (size == 0) {
    emit(257);
    if (bits > 0) out.push_back(static_cast<uint8_t>(acc << (8 - bits)));
    return out;
  }
  int prefix = data[0];
  for (size_t i = 1; i < size; ++i) {
    const uint8_t c = data[i];
    const int16_t found = next[static_cast<size_t>(prefix) * 256 + c];
    if (found >= 0) {
      prefix = found;
      continue;
    }
    emit(static_cast<uint32_t>(prefix));
    next[static_cast<size_t>(prefix) * 256 + c] = static_cast<int16_t>(next_code++);
    grow();
    prefix = c;
  }
  emit(static_cast<uint32_t>(prefix));
  ++next_code;  // the entry the decoder adds on reading that code
  grow();
  emit(257);
  if (bits > 0) out.push_back(static_cast<uint8_t>(acc << (8 - bits)));
  return out;
}

struct TiffTexture {
  uint32_t key = 0;
  int32_t width = 256, height = 256;
  std::vector<uint8_t> indices;  // width x height, top row first
  int32_t compression = 5;       // 1 none, 5 LZW
  int32_t rows_per_strip = 0;    // 0: one strip
};

// A TIFF archive: the first directory is a small ordinary image (first_image, first_width wide) holding
// the index tag and the colour map; then one directory per texture. colors: 256 of 0x00RRGGBB.
inline std::vector<uint8_t> TiffArchive(std::vector<TiffTexture> textures, const uint32_t* colors, bool big_endian,
                                        const std::vector<uint8_t>& first_image, int32_t first_width) {
  std::sort(textures.begin(), textures.end(), [](const TiffTexture& a, const TiffTexture& b) { return a.key < b.key; });
  std::vector<uint8_t> f;
  auto p16 = [&](uint32_t v) {
    if (big_endian) f.push_back(uint8_t(v >> 8)), f.push_back(uint8_t(v));
    else f.push_back(uint8_t(v)), f.push_back(uint8_t(v >> 8));
  };
  auto p32 = [&](uint32_t v) {
    if (big_endian) p16(v >> 16), p16(v & 0xFFFF);
    else p16(v & 0xFFFF), p16(v >> 16);
  };
  auto set32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(big_endian ? v >> (24 - 8 * i) : v >> (8 * i));
  };
  auto align = [&] {
    while (f.size() & 3) f.push_back(0);
  };
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  // Writes a directory with the values given (short single values are stored left-justified).
  auto directory = [&](std::vector<Entry> entries) {
    align();
    const size_t at = f.size();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    p16(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
      p16(e.tag);
      p16(e.type);
      p32(e.count);
      if (e.type == 3 && e.count == 1) p16(e.value), p16(0);
      else p32(e.value);
    }
    p32(0);
    return at;
  };
  if (big_endian) f.insert(f.end(), {'M', 'M', 0, 42});
  else f.insert(f.end(), {'I', 'I', 42, 0});
  p32(0);  // first directory, below
  // Pixel data of every texture, strips first.
  struct Placed {
    std::vector<uint32_t> offsets, counts;
    int32_t rows;
  };
  std::vector<Placed> placed;
  for (const TiffTexture& t : textures) {
    Placed p;
    p.rows = t.rows_per_strip > 0 ? t.rows_per_strip : t.height;
    for (int32_t y = 0; y < t.height; y += p.rows) {
      const int32_t n = std::min(p.rows, t.height - y);
      const uint8_t* src = t.indices.data() + static_cast<size_t>(y) * t.width;
      std::vector<uint8_t> strip = t.compression == 5
                                       ? LzwEncode(src, static_cast<size_t>(n) * t.width)
                                       : std::vector<uint8_t>(src, src + static_cast<size_t>(n) * t.width);
      align();
      p.offsets.push_back(static_cast<uint32_t>(f.size()));
      p.counts.push_back(static_cast<uint32_t>(strip.size()));
      f.insert(f.end(), strip.begin(), strip.end());
    }
    placed.push_back(std::move(p));
  }
  align();
  const uint32_t first_pixels = static_cast<uint32_t>(f.size());
  f.insert(f.end(), first_image.begin(), first_image.end());
  align();
  const uint32_t colormap_at = static_cast<uint32_t>(f.size());
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < 256; ++i) p16(((colors[i] >> (16 - 8 * ch)) & 0xFF) * 257);
  const int32_t first_height = first_width > 0 ? static_cast<int32_t>(first_image.size()) / first_width : 0;
  std::vector<uint32_t> dirs;
  for (size_t i = 0; i < textures.size(); ++i) {
    const TiffTexture& t = textures[i];
    Placed& p = placed[i];
    uint32_t offs = p.offsets[0], counts = p.counts[0];
    if (p.offsets.size() > 1) {
      align();
      offs = static_cast<uint32_t>(f.size());
      for (uint32_t o : p.offsets) p32(o);
      counts = static_cast<uint32_t>(f.size());
      for (uint32_t c : p.counts) p32(c);
    }
    const uint32_t n = static_cast<uint32_t>(p.offsets.size());
    dirs.push_back(static_cast<uint32_t>(directory({{256, 3, 1, static_cast<uint32_t>(t.width)},
                                                    {257, 3, 1, static_cast<uint32_t>(t.height)},
                                                    {258, 3, 1, 8},
                                                    {259, 3, 1, static_cast<uint32_t>(t.compression)},
                                                    {262, 3, 1, 3},
                                                    {273, 4, n, offs},
                                                    {277, 3, 1, 1},
                                                    {278, 4, 1, static_cast<uint32_t>(p.rows)},
                                                    {279, 4, n, counts},
                                                    {320, 3, 768, colormap_at}})));
  }
  align();
  const uint32_t index_at = static_cast<uint32_t>(f.size());
  for (size_t i = 0; i < textures.size(); ++i) {
    p32(textures[i].key);
    p32(dirs[i]);
    p32(0);
  }
  const size_t first_dir = directory({{256, 3, 1, static_cast<uint32_t>(first_width)},
                                      {257, 3, 1, static_cast<uint32_t>(first_height)},
                                      {258, 3, 1, 8},
                                      {259, 3, 1, 1},
                                      {262, 3, 1, 3},
                                      {273, 4, 1, first_pixels},
                                      {277, 3, 1, 1},
                                      {278, 4, 1, static_cast<uint32_t>(std::max(1, first_height))},
                                      {279, 4, 1, static_cast<uint32_t>(first_image.size())},
                                      {320, 3, 768, colormap_at},
                                      {kTiffIndexTag, 4, static_cast<uint32_t>(3 * textures.size()), index_at}});
  set32(4, static_cast<uint32_t>(first_dir));
  return f;
}

struct PnTexture {
  uint32_t key = 0;
  int32_t width = 256, height = 256;
  std::vector<uint8_t> jpeg;
};

// "PN", the entry count, 28-byte entries sorted by key, then the JPEG streams.
inline std::vector<uint8_t> PnArchive(std::vector<PnTexture> textures) {
  using namespace detail;
  std::sort(textures.begin(), textures.end(), [](const PnTexture& a, const PnTexture& b) { return a.key < b.key; });
  std::vector<uint8_t> f{'P', 'N'};
  Put16(f, static_cast<uint32_t>(textures.size()));
  uint32_t at = static_cast<uint32_t>(kPnHeaderBytes + kPnEntryBytes * textures.size());
  for (const PnTexture& t : textures) {
    Put32(f, t.key);
    Put32(f, at);
    Put32(f, static_cast<uint32_t>(t.width));
    Put32(f, static_cast<uint32_t>(t.height));
    Put32(f, 0);
    Put32(f, static_cast<uint32_t>(t.jpeg.size()));
    Put32(f, 0);
    at += static_cast<uint32_t>(t.jpeg.size());
  }
  for (const PnTexture& t : textures) f.insert(f.end(), t.jpeg.begin(), t.jpeg.end());
  return f;
}

}  // namespace media::pano
