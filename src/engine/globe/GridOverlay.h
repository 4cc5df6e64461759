// Meridians and parallels drawn over a window rendering of the globe.
#pragma once

#include <cstdint>

#include "graphics/Geometry.h"

class Surface;

namespace globe {

class GlobeRenderer;

class GridOverlay {
 public:
  void SetSurface(Surface* surface) { surface_ = surface; }
  void Enable(bool on) { enabled_ = on ? 1 : 0; }
  bool Enabled() const { return enabled_ != 0; }
  // Draws when enabled and a surface is set.
  void Draw(const GlobeRenderer& renderer);

  int16_t meridianSpacing = 15;  // degrees
  int16_t parallelSpacing = 15;
  RgbColor regularColor{0, 0, 65000};
  RgbColor referenceColor{0, 65000, 0};

 private:
  Surface* surface_ = nullptr;
  int16_t enabled_ = 0;
};

}  // namespace globe
