// A small 3D model kit for the museum's spacecraft: a few solid shapes in metres, one camera, a z-buffer
// with Lambert shading rendered at 2 x 2 samples a pixel, and a part-id buffer beside the picture so a
// region map can follow exactly what was drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "art/Canvas.h"

namespace mkmedia::model3d {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b);
Vec operator-(Vec a, Vec b);
Vec operator*(Vec a, double s);
double Dot(Vec a, Vec b);
Vec Cross(Vec a, Vec b);
Vec Unit(Vec a);

struct Triangle {
  Vec a, b, c;
  Rgb color;
  uint8_t part = 0;  // 0 = not a part of any hot area
  double shine = 0;  // added highlight for metal foil and mirrors
};

// Shapes are added in model coordinates: z up, x towards the viewer at azimuth 0.
class Model {
 public:
  // An axis-aligned box centred at c with full sizes s.
  void Box(Vec c, Vec s, Rgb color, uint8_t part = 0);
  // A flat panel centred at c spanned by the half-edge vectors u and v, thickness t along u x v.
  void Panel(Vec c, Vec u, Vec v, double t, Rgb color, uint8_t part = 0);
  // A frustum from a (radius ra) to b (radius rb); sides 3-64, closed ends.
  void Cone(Vec a, Vec b, double ra, double rb, Rgb color, uint8_t part = 0, int sides = 24);
  void Cylinder(Vec a, Vec b, double r, Rgb color, uint8_t part = 0, int sides = 24) {
    Cone(a, b, r, r, color, part, sides);
  }
  // An n-sided prism (the buses of many craft): a cylinder with few sides.
  void Prism(Vec a, Vec b, double r, int sides, Rgb color, uint8_t part = 0) { Cone(a, b, r, r, color, part, sides); }
  // A thin strut between two points.
  void Boom(Vec a, Vec b, double thickness, Rgb color, uint8_t part = 0) {
    Cone(a, b, thickness / 2, thickness / 2, color, part, 6);
  }
  // A parabolic dish whose rim (radius r) lies at c, opening along axis, its vertex depth behind the rim.
  void Dish(Vec c, Vec axis, double r, double depth, Rgb color, uint8_t part = 0);
  void Sphere(Vec c, double r, Rgb color, uint8_t part = 0);

  const std::vector<Triangle>& Triangles() const { return tris_; }
  // The radius of a sphere round the origin that holds every vertex.
  double Extent() const;
  // The radius that holds the given share of the surface (by triangle area): what a picture frames when
  // thin booms and wires may run out of it.
  double Extent(double share) const;

 private:
  void Tri(Vec a, Vec b, Vec c, Rgb color, uint8_t part, double shine = 0);
  std::vector<Triangle> tris_;
};

struct Camera {
  double azimuth = 0.6;    // radians round the z axis
  double elevation = 0.3;  // radians above the xy plane
  double distance = 0;     // metres from the origin; 0 = fitted to the model's extent
  double fov = 0.6;        // vertical field of view, radians
  Vec target{};            // the point looked at
  double roll = 0;
};

struct RenderOptions {
  Rgb background{0, 0, 0};
  bool stars = true;  // a seeded star field behind the model
  uint32_t starSeed = 1;
  Vec light{0.6, -0.45, 0.65};  // towards the Sun, in model coordinates
  double ambient = 0.14;
  // Parts drawn lit up (a gold tint), for the highlighted half of a part picture; 255 lights every part.
  uint8_t lit = 0;
};

struct Render {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;  // XRGB, top row first
  std::vector<uint8_t> parts;    // the part id under each pixel's centre samples (0 = none)
};

Render Draw(const Model& m, const Camera& cam, int w, int h, const RenderOptions& o = {});
// Copies a render into a canvas at (x, y).
void Put(Canvas& c, const Render& r, int x, int y);

}  // namespace mkmedia::model3d
