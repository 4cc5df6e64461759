// A panorama scene as read from its RIFF file: vertices, face records with their animation state, the
// tile file's media path and the nodes' hot-spot maps. Everything is checked against its chunk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/PanoramaFormat.h"

namespace media {

struct PanoramaFace {
  uint32_t flags = 0;
  int32_t frames = 1;
  int32_t frame = 1;
  int32_t rows_per_frame = 0;
  int32_t duration = 1;
  uint32_t start_tick = 0;
  uint32_t key = 0;
  std::array<int32_t, 3> ref_vertex{};
  std::array<int32_t, 3> ref_u{};
  std::array<int32_t, 3> ref_v{};
  int32_t corner_count = 0;
  std::array<int32_t, pano::kMaxCorners> corners{};

  bool Fixed() const { return (flags & pano::kFaceFixed) != 0; }
  bool Has(uint32_t f) const { return (flags & f) != 0; }
};

// One node's hot-spot map: columns over pan 0..2 pi, rows from +90 to -90 degrees.
class HotSpotMap {
 public:
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // Reads a map chunk; false (and an empty map) when its header does not fit.
  bool Parse(const uint8_t* data, size_t size);
  void Clear() { *this = HotSpotMap(); }
  // The number (1..255) at a cell, -1 for none.
  int32_t At(int32_t column, int32_t row) const;
  // The number in a direction (longitude 0..2 pi, latitude -pi/2..pi/2), -1 for none.
  int32_t AtDirection(double longitude, double latitude) const;
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  struct Entry {
    int16_t first, last, number;
  };
  int32_t width_ = 0, height_ = 0, per_row_ = 0, first_row_ = 0, last_row_ = -1;
  std::vector<Entry> entries_;  // rows first..last that lie within the chunk, per_row each
};

class PanoramaScene {
 public:
  // Reads the scene chunk `code` of LIST "scen" from a whole scene file; false for a missing, empty or
  // inconsistent scene. Faces that fail their checks are left out.
  bool Parse(const uint8_t* data, size_t size, uint32_t code);
  // The node's map from LIST "hots" (prefix: the scene code's first two characters); empty when none.
  HotSpotMap ReadHotSpots(uint32_t prefix, int32_t node) const;

  const std::string& TilePath() const { return tile_path_; }
  int32_t NodeCount() const { return nodes_; }
  int32_t CurrentNode() const { return current_node_; }
  const std::vector<std::array<double, 3>>& Vertices() const { return vertices_; }
  std::vector<PanoramaFace>& Faces() { return faces_; }
  const std::vector<PanoramaFace>& Faces() const { return faces_; }
  // Face records in the chunk, including the ones left out.
  int32_t RecordCount() const { return records_; }

  // Node n (already checked by the caller): fixed faces marked and their animations restarted at their
  // current frame; the others get the node in their key and become visible and marked.
  void GoToNodeInScene(int32_t n, uint32_t now);
  // Every face to draw: fixed ones marked, the others as at a node change.
  void MarkAll();
  // One animation step at tick now; true when some face changed its frame (it is then marked).
  bool Animate(uint32_t now);
  // The first pending event: its flag cleared, the event code returned; -1 when none.
  int32_t TakeEvent();
  // Restarts a fixed face's animation at frame 1 (its last frame when it plays backwards).
  void StartAnimation(PanoramaFace& f, uint32_t now);
  // The current node's hot-spot map (the viewer keeps it here).
  HotSpotMap& NodeMap() { return node_map_; }
  const HotSpotMap& NodeMap() const { return node_map_; }

 private:
  bool ParseFace(const uint8_t* rec, size_t length, PanoramaFace& out) const;

  std::vector<uint8_t> hots_;  // LIST "hots" body after its type
  HotSpotMap node_map_;
  std::vector<std::array<double, 3>> vertices_;
  std::vector<PanoramaFace> faces_;
  std::string tile_path_;
  int32_t nodes_ = 0;
  int32_t current_node_ = 0;
  int32_t records_ = 0;
};

}  // namespace media
