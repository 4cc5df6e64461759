// Planet textures laid onto the six faces of a globe cube map, dithered to the globe palette.
#pragma once

#include <cstdint>
#include <functional>

#include "art/Sky.h"
#include "writers/CubeMap.h"

namespace mkmedia {

// The colour of the planet at (longitude east, latitude north), radians; rgb 0..255.
using SurfaceFn = std::function<void(double lon, double lat, double rgb[3])>;

// Texel (r, c) of a face is the unit vector whose two face components are (r - f/2 + 1/2) sqrt 2 / f
// and (c - f/2 + 1/2) sqrt 2 / f, paired as the renderer pairs them; texels whose vector belongs to
// another face (the face corners) repeat the nearest texel that does not.
CubeFaces DrawCubeFaces(int n, const SurfaceFn& surface);
// An equirectangular texture whose left edge is longitude 180 degrees west.
SurfaceFn TextureSurface(const Texture& tex);

// The direction of texel (r, c) of a face of side f, and whether it belongs to that face.
bool CubeTexelDirection(int face, int f, int r, int c, double v[3]);

// Nearest globe-palette index of a colour.
uint8_t GlobeIndex(int r, int g, int b);

}  // namespace mkmedia
