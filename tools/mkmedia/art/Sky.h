// Real data for the art: planet textures and the Bright Star Catalogue, with procedural stand-ins
// when the data directory lacks them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "art/Canvas.h"

namespace mkmedia {

struct Texture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool Empty() const { return px.empty(); }
  // lon in radians east from the texture's left edge, lat in radians north.
  void Sample(double lon, double lat, double rgb[3]) const;
};

struct Star {
  double ra = 0, dec = 0;  // radians
  double mag = 0;
};

// Loads PNG or JPEG into XRGB; empty on failure.
Texture LoadImageFile(const std::filesystem::path& path);

// The planet textures and the star list the pictures are drawn from.
class PlanetsAndStars {
 public:
  explicit PlanetsAndStars(std::filesystem::path dir);
  // Texture by body name ("earth", "mars", ...): the real one, else a procedural stand-in. Both
  // load on first use and may be called from any thread.
  const Texture& Planet(const std::string& name);
  const std::vector<Star>& Stars();
  bool HasRealData() const;

 private:
  std::filesystem::path dir_;
  std::mutex mutex_;
  std::map<std::string, Texture> textures_;
  std::vector<Star> stars_;
  bool starsLoaded_ = false;
};

struct PlanetView {
  double cx = 0, cy = 0, radius = 50;
  double centreLon = 0;                   // longitude facing the viewer, radians
  double tilt = 0.3;                      // north pole tipped towards the viewer, radians
  double roll = 0;                        // pole's rotation in the picture plane, radians
  double light[3] = {-0.6, -0.35, 0.72};  // towards the light: x right, y up, z to the viewer
  double ambient = 0.04;
  double atmosphere = 0;  // limb glow strength
  Rgb atmosphereColor{120, 170, 255};
  double rings = 0;  // Saturn-like rings: outer radius in planet radii (0 = none)
};

void DrawPlanet(Canvas& c, const Texture& tex, const PlanetView& v);

// A star field: stars around (ra0, dec0) in radians, scale in pixels per radian, brighter stars
// with small glows. limitMag cuts faint stars.
void DrawStars(Canvas& c, const std::vector<Star>& stars, double ra0, double dec0, double scale, double limitMag,
               double gain = 1.0);
// The faint band of the galaxy plus a deep-space background gradient.
void DrawSpaceBackground(Canvas& c, Rgb top, Rgb bottom);

}  // namespace mkmedia
