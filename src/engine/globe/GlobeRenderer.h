// Software globe: a cube map drawn pixel by pixel into an 8-bit window (the maps room, the globe always
// larger than the window) or as a whole disc into an 8- or 16-bit raster (the close-orbit view).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/globe/CubeMapFile.h"
#include "engine/globe/TileCache.h"
#include "graphics/Bitmap.h"

class Surface;

namespace globe {

class GridOverlay;
class LabelOverlay;

// A sample on a face: the face 0..5 (+Z, -Z, +X, -X, +Y, -Y) and its row and column components.
struct FaceSample {
  int32_t face;
  int32_t row;
  int32_t col;
};

// The face rules on the 16-bit planet components; strict comparisons settle every tie.
inline FaceSample SelectFace(int32_t x, int32_t y, int32_t z) {
  if (z >= y) {
    if (z >= -y) {
      if (z < x) return {2, z, y};
      if (z < -x) return {3, z, y};
      return {0, x, y};
    }
    if (x > -y) return {2, z, y};
    if (x > y) return {5, z, x};
    return {3, z, y};
  }
  if (z <= -y) {
    if (z > x) return {3, z, y};
    if (z > -x) return {2, z, y};
    return {1, x, y};
  }
  if (x > y) return {2, z, y};
  if (-x > y) return {3, z, y};
  return {4, z, x};
}

// Tile key of a sample on a face of f = 256 n texels: high byte tile within the face, low byte face.
inline int32_t SampleKey(const FaceSample& s, int32_t n, int32_t& offset) {
  const int32_t f = kTileSide * n;
  int32_t row = s.row + f / 2;
  int32_t col = s.col + f / 2;
  row = row < 0 ? 0 : (row > f - 1 ? f - 1 : row);
  col = col < 0 ? 0 : (col > f - 1 ? f - 1 : col);
  offset = (row & 255) * 256 + (col & 255);
  return ((((row >> 8) * n + (col >> 8)) & 255) << 8) + s.face;
}

// The tile (n² * face + tile within the face) the window renderer samples for a planet direction
// (x, y, z of any length, +Z north, longitude from +X toward +Y); what label files are sorted by.
int32_t TileForDirection(double x, double y, double z, int32_t tilesPerSide);
// The same sample as a tile key (see SampleKey) and the texel's offset within the tile; -1 for a zero
// direction or a bad tile count.
int32_t TexelKeyForDirection(double x, double y, double z, int32_t tilesPerSide, int32_t& offset);

// Entries from..to (inclusive, within 0..radius) of the integer circle table of a radius, the same values
// the table's incremental construction gives, in time bounded by the range rather than the radius.
void CircleTableRange(int32_t radius, int32_t from, int32_t to, int32_t* out);
// The whole table, built incrementally (radius + 1 entries).
void CircleTable(int32_t radius, int32_t* out);

class GlobeRenderer {
 public:
  static constexpr int32_t kBlock = 40;
  static constexpr int32_t kMaxDiscRadius = 65535;

  GlobeRenderer();
  // The maps room's renderer, with its overlays (either may be null).
  explicit GlobeRenderer(std::unique_ptr<GridOverlay> grid);
  GlobeRenderer(std::unique_ptr<GridOverlay> grid, std::unique_ptr<LabelOverlay> labels);
  ~GlobeRenderer();
  GlobeRenderer(const GlobeRenderer&) = delete;
  GlobeRenderer& operator=(const GlobeRenderer&) = delete;

  // 0 success, 1 out of memory (tile buffers), 2 the map cannot be opened or is not a map.
  int32_t OpenMap(std::string_view mediaPath);
  int32_t OpenMapFile(const std::filesystem::path& path);
  int32_t OpenMapBytes(std::vector<uint8_t> bytes);
  bool IsReady() const;

  // Radians; false (view unchanged) for a radius below 1.
  bool SetView(double longitude, double colatitude, double roll, int32_t radius);
  void GetView(double& longitude, double& colatitude, double& roll, int32_t& radius) const;
  // Stride taken as a count of pixels.
  void SetTarget(const PixelBufferInfo& target);

  // The whole 8-bit target; nothing when not ready.
  void RenderWindow();
  // 1 when the map had to be opened and could not be, else 0. table: 16-bit pixel per texel.
  int32_t RenderDisc(int32_t centreX, int32_t centreY, int32_t radius, const double matrix[9],
                     const PixelBufferInfo& target, std::string_view mapPath, const uint16_t* table);
  // Turns the view so that window point (x, y) of a width x height window becomes its centre.
  void Recentre(int32_t x, int32_t y, int32_t width, int32_t height);

  void Extent(int32_t& width, int32_t& height, int32_t& radius) const;
  int32_t Width() const { return target_.width; }
  int32_t Height() const { return target_.height; }
  int32_t Radius() const { return radius_; }
  // Rows are the screen axes in planet coordinates.
  const double* Matrix() const { return m_; }
  // K coefficients of the last rendering (the matrix times the scale, truncated).
  const int32_t* Coefficients() const { return k_; }
  // The scale for a radius: 1/65536-texel units per pixel along a planet axis.
  double Scale(int32_t radius) const;
  int32_t TilesPerSide() const { return n_; }
  int32_t FaceSize() const { return faceSize_; }
  // Tiles read by the last window rendering (null without a cache).
  const uint8_t* TouchedTiles() const { return cache_ ? cache_->Touched() : nullptr; }

  TileCache* Cache() { return cache_.get(); }
  const TileCache* Cache() const { return cache_.get(); }
  CubeMapFile* Map() { return map_.get(); }
  GridOverlay* Grid() { return grid_.get(); }
  LabelOverlay* Labels() { return labels_.get(); }
  // The grid when present and enabled, then the labels when present and enabled.
  void DrawOverlays(Surface& surface);

  // Tile budget settings used at the next preparation (the sky view sets 12 and 24).
  int32_t minimumTiles = 16;
  int32_t spareTiles = 6;
  int32_t allocationLimit = -1;  // test hook, see TileCache

 private:
  int32_t FinishOpen(int32_t n);
  void ComputeMatrix();
  void DrawDisc(const uint16_t* table);

  double m_[9] = {};
  int32_t k_[9] = {};
  double longitude_ = 0;
  double colatitude_ = 0;
  double roll_ = 0;
  int32_t radius_ = 1000;
  int32_t centreX_ = 0;
  int32_t centreY_ = 0;
  int32_t n_ = 0;
  int32_t faceSize_ = 0;
  PixelBufferInfo target_{};
  std::unique_ptr<TileCache> cache_;
  std::unique_ptr<CubeMapFile> map_;
  std::unique_ptr<GridOverlay> grid_;
  std::unique_ptr<LabelOverlay> labels_;
};

}  // namespace globe
