// One orbit about a planet as vectors in the observer's frame (observer at the origin looking along +z,
// the planet's centre F at (0, 0, d)), the conversions to and from classical elements, the one-element
// edits and the drag planes the orbit editor measures the mouse in. Distances AU, angles radians.
#pragma once

#include <cstdint>

namespace engine {

struct OrbitVec {
  double x = 0, y = 0, z = 0;
};

inline OrbitVec operator+(OrbitVec a, OrbitVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline OrbitVec operator-(OrbitVec a, OrbitVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline OrbitVec operator-(OrbitVec a) { return {-a.x, -a.y, -a.z}; }
inline OrbitVec operator*(OrbitVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline OrbitVec operator*(double s, OrbitVec a) { return a * s; }
inline double Dot(OrbitVec a, OrbitVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline OrbitVec Cross(OrbitVec a, OrbitVec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(OrbitVec a);

inline constexpr double kKmToAu = 6.6845871240557935e-9;
inline constexpr double kAuKm = 149597870.66;
inline constexpr double kDegToRad = 0.017453292519943278;
inline constexpr double kRadToDeg = 57.29577951308238;

// The overlay's elements (the modify-orbit room's fields map onto them).
enum OrbitElement : int16_t {
  kElementFrame = 0,
  kElementHeight = 1,
  kElementPlace = 2,
  kElementPeriapsisArgument = 3,
  kElementInclination = 4,
  kElementPeriapsis = 5,
  kElementApoapsis = 6,
  kElementNode = 7,
  kElementSemiMajorAxis = 8,
  kElementEccentricity = 9,
};

// The classical elements of a model, angles in 0..2pi.
struct OrbitElements {
  double a = 0, p = 0, e = 0, rp = 0, ra = 0;
  double node = 0, inclination = 0, periapsisArgument = 0;
  double trueAnomaly = 0, eccentricAnomaly = 0, meanAnomaly = 0, latitudeArgument = 0;
};

// The plane a drag is measured in: through `origin`, spanned by axis1 and axis2.
struct DragFrame {
  int16_t kind = 0;  // 1 radial, 2 angle
  int32_t step = 6;
  int32_t scale = 0, centreX = 0, centreY = 0;
  OrbitVec origin, axis1, axis2;
};

struct OrbitModel {
  int32_t scale = 0;  // minus the engine's projection radius
  int32_t centreX = 0, centreY = 0;
  int32_t step = 6;  // degrees a curve sample
  double reference[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t body = 0;
  double radius = 0;  // R
  int16_t radiusPixels = 0;
  OrbitVec F;
  OrbitVec R0{1, 0, 0}, R1{0, 1, 0}, R2{0, 0, 1};
  double p = 0, e = 0, nu = 0;
  OrbitVec P{1, 0, 0}, Q{0, 1, 0}, W{0, 0, 1};
  OrbitVec N{1, 0, 0}, M{0, 1, 0};
  OrbitVec NPerp{0, 1, 0};
  OrbitVec C, A, B;  // the ellipse: centre, semi-major and semi-minor vectors
  OrbitVec X;        // the spacecraft relative to F

  // Angles in degrees, lengths km; reference is three rows R0, R1, R2 (R2 the reference pole).
  static OrbitModel Make(int32_t centreX, int32_t centreY, int32_t scale, int32_t step, int32_t body, double radiusKm,
                         const double reference[9], double heightKm, double pKm, double e, double inclinationDeg,
                         double nodeDeg, double periapsisDeg, double trueAnomalyDeg);

  double Distance() const { return F.z; }
  // The edits; element 0 through EditReference.
  void Edit(int16_t element, double from, double to);
  void EditReference(const double reference[9]);
  OrbitElements Elements() const;
  // The orbit point towards a direction D.
  OrbitVec PointTowards(OrbitVec D) const;
  // Drag plane, start value and bounds of a drag element (2..7); false for the others.
  bool Frame(int16_t element, DragFrame* frame, double* start, double* low, double* high) const;
  // Finite p, e, nu and vectors, p > 0 and 0 <= e < 1 (what may be committed or applied).
  bool Sound() const;

  void RebuildEllipse();
  void RebuildPosition();
  void RebuildVectors(double cO, double sO, double ci, double si, double cw, double sw);
};

// The value of a drag frame for a view point at offset (x, y) from the view centre.
double PointerValue(const DragFrame& frame, const OrbitVec& focus, double x, double y);
// Screen point of a scene vector (view coordinates, fractional).
void ProjectPoint(int32_t scale, int32_t centreX, int32_t centreY, OrbitVec v, double* sx, double* sy);
// Angle in 0..2pi.
double WrapAngle(double a);

}  // namespace engine
