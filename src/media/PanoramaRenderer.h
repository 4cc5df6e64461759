// The panorama's renderer: the view matrix of a pan, tilt and zoom, faces clipped to the four planes of
// the view, the perspective mapping of each face solved from its three reference vertices, scan
// conversion with pixel-centre rules (faces that share an edge never share a pixel), and the span
// fillers FillHiper8 and FillHiper16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/Geometry.h"

namespace media {

class PanoramaScene;
class PanoramaArchive;
struct PanoramaFace;
struct PanoramaTexture;

// The most texels sampled along one span.
inline constexpr int32_t kMaxTexelLine = 512;

// One span of length pixels from dst, perspective-correct over a run of texels sampled evenly along the
// span's line in the texture: pixel i shows run[round(i * numerator / (start + i * step))], where
// start is (length - 1) x the first end's weight, numerator the last end's weight x (texels - 1) and
// step the difference of the two weights (the weights are 1 / depth). Pixel 0 shows run[0].
void FillHiper8(uint8_t* dst, const uint8_t* run, float start, float numerator, float step, int32_t length);
void FillHiper16(uint16_t* dst, const uint16_t* run, float start, float numerator, float step, int32_t length);

struct PanoramaTarget {
  uint8_t* top = nullptr;  // first byte of the top row
  ptrdiff_t stride = 0;    // bytes; negative for bottom-up memory
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 8;  // 8, 15 or 16
};

// A face's mapping from screen pixels to texture coordinates: u = (ua x + ub y + uc) / (qa x + qb y + qc)
// at the pixel centre (x + 0.5, y + 0.5), v alike.
struct TextureMapping {
  double ua, ub, uc, va, vb, vc, qa, qb, qc;
};

// The view's limits, 0 = none: pan half-range around pan 0, tilt of the view's edge, zoom range.
struct PanoramaLimits {
  double pan = 0, tilt = 0, min_zoom = 0, max_zoom = 0;
};

// Brings zoom, then tilt and pan within the limits for a view of width x height pixels, so that the
// view's edges stay within plus or minus the angle limits.
void ApplyPanoramaLimits(const PanoramaLimits& limits, int32_t width, int32_t height, double& pan, double& tilt,
                         double& zoom);

class PanoramaRenderer {
 public:
  // The view matrix (3 x 4: rotation rows, translation column) of the scene frame for pan and tilt.
  void SetView(double pan, double tilt, double zoom, int32_t width, int32_t height);
  const double (&Matrix() const)[3][4] { return matrix_; }
  double Zoom() const { return zoom_; }

  // Draws every visible, marked face in file order and clears its mark. Returns the union of the spans
  // drawn (empty when none).
  Rect DrawMarked(PanoramaScene& scene, PanoramaArchive* archive, const PanoramaTarget& target);

  // The mapping of a face at the current view; false when the face is degenerate (a pivot below 1e-12).
  bool MappingOf(const PanoramaScene& scene, const PanoramaFace& face, TextureMapping& out) const;

 private:
  Rect DrawFace(const PanoramaScene& scene, PanoramaFace& face, PanoramaArchive* archive, const PanoramaTarget& t);

  double matrix_[3][4] = {};
  double zoom_ = 400.0;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace media
