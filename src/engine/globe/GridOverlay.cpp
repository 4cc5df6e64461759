#include "engine/globe/GridOverlay.h"

#include "engine/globe/GlobeRenderer.h"
#include "graphics/Surface.h"

namespace globe {

void GridOverlay::Draw(const GlobeRenderer& renderer) {
  if (!enabled_ || !surface_) return;
}

}  // namespace globe
