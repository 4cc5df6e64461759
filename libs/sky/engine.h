// The sky engine's one global state and the computations behind the exported calls.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "planets/records.h"
#include "sky/canvas.h"
#include "sky/datafiles.h"
#include "sky/sky.h"

namespace sky {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDeg = kPi / 180.0;
inline constexpr int kBodies = 46;
inline constexpr int kSun = 10;
inline constexpr double kAUkm = 149597870.66;
inline constexpr double kGMSun = 2.9591220828559115e-04;

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;

inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 Scale(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Vec3 Unit(const Vec3& a) {
  const double n = Norm(a);
  return n > 0 ? Scale(a, 1.0 / n) : Vec3{0, 0, 0};
}
inline Vec3 Mul(const Mat3& M, const Vec3& v) {
  return {M[0] * v[0] + M[1] * v[1] + M[2] * v[2], M[3] * v[0] + M[4] * v[1] + M[5] * v[2],
          M[6] * v[0] + M[7] * v[1] + M[8] * v[2]};
}
inline Mat3 Transpose(const Mat3& M) { return {M[0], M[3], M[6], M[1], M[4], M[7], M[2], M[5], M[8]}; }
Mat3 MatMul(const Mat3& A, const Mat3& B);
Mat3 Rows(const Vec3& a, const Vec3& b, const Vec3& c);

// The label flags in DrawSkySetLabels' order, the find dialog's kinds.
enum LabelKind : int { kLabelStars, kLabelPlanets, kLabelSatellites, kLabelAsteroids, kLabelComets };

struct Options {
  int16_t atmosphere = 0, plnGrid = 0, eclipticAxes = 0, eclipticPole = 0, ecliptic = 0, eclipticGrid = 0;
  int16_t vernalEquinox = 0, celestialPole = 0, celestialEquator = 0, deepSky = 0, comets = 0, asteroids = 0;
  int16_t stars = 1, scales = 0, surface = 0, projection = 1, phase = 0, motionMode = 0;
  int16_t centerObject = 0, centerType = 5, objectCentered = -1, objectType = 5, lock = 0, edgeView = 0;
  int16_t closeOrbitPlanet = 0, motionCenter = 3, userOrbit = 0, closeOrbitView = 0;
  std::array<int16_t, kBodies> image{};
  std::array<int16_t, kBodies> orbit{};
  std::array<int16_t, 5> labels{};  // by LabelKind
  std::array<int16_t, kBodies> moonsForced{};
  double astFilter[4] = {0, 1e9, 0, 1};
  double comFilter[4] = {0, 1e9, 0, 1e9};
  double zoom = 1.0, latitude = 0, longitude = 0, height = 6.0, offset = 0, azimuth = 0, altitude = 0;
};

// Everything derived from the options and the JD; rebuilt lazily.
struct Frame {
  bool valid = false;
  Vec3 helio[kBodies]{};  // equatorial J2000, AU
  Vec3 helioVel[kBodies]{};
  bool known[kBodies]{};
  Vec3 observer{};  // equatorial
  Mat3 base{};      // rows forward, left, up (equatorial)
  Mat3 view{};      // rows left, up, forward (equatorial -> view)
  double azimuth = 0, altitude = 0;
  int32_t width = 0, height = 0;
  double cx = 0, cy = 0;
  double S = 0, F = 0;  // projection scales
  SkyPlanetCoords coords[kBodies]{};
};

struct Engine {
  SkyOpenProc open = nullptr;
  SkyPathProc path = nullptr;
  SkyErrorProc error = nullptr;
  SkyTextureProc texture = nullptr;
  bool initialised = false;
  Options opt;
  double jd = 2451545.0;
  bool update = true;
  bool tracking = false;
  bool integrating = false;
  LegRecord leg{};

  std::vector<Star> stars;
  std::vector<Asteroid> asteroids;
  std::vector<Comet> comets;
  // Surface maps by body: the file's map, then copies halved down to 8 x 4 texels; empty for a body
  // without one.
  std::array<std::vector<Texture>, kBodies> maps;
  // Bodies whose map is still to be asked for (with a texture callback maps are read on first use).
  std::array<bool, kBodies> mapsPending{};
  struct StarVec {
    float x, y, z, mag;
    float r, g, b;
  };
  std::vector<StarVec> starVecs;  // unit vectors and colours, prepared once
  // Orbits of the small bodies, prepared once. The last anomaly and its sine and cosine (for the
  // hyperbola those of half the anomaly, which keep the periapsis exact) start the next solution,
  // so that a frame a little later needs no trigonometry at all.
  struct Orbit {
    enum Kind : uint8_t { kEllipse, kParabola, kHyperbola };
    Vec3 P, Q;                     // equatorial directions of perihelion and of 90 degrees ahead
    double a, b, e, n, M0, epoch;  // ellipse: b = a sqrt(1 - e^2); hyperbola: a = q / (e - 1),
                                   // b = sqrt(e^2 - 1); parabola: a = q
    double E, s, c;
    int32_t steps;  // cheap updates of s and c since they were last exact
    Kind kind;
    bool warm, ok;
  };
  std::vector<Orbit> asteroidOrbits, cometOrbits;
  // Per asteroid and comet: the realistic view's faintness cut for the limiting magnitudes 7.5 and 10
  // as a bound on q (q - r) for asteroids and on q - r for comets (r the observer's distance from
  // the Sun), so that no logarithm is taken per object and frame; a comet's period in years; an
  // asteroid's opacity as a dot in the overview.
  struct Cut {
    double limit[2];
    double period;
    float dot;
  };
  std::vector<Cut> asteroidCuts, cometCuts;

  int32_t initWidth = 640, initHeight = 480;
  // The raster: 5-6-5, bottom-up.
  std::vector<uint16_t> raster;
  int32_t rasterW = 0, rasterH = 0;
  int lockCount = 0;
  bool renderDeferred = false;
  Canvas canvas;

  Frame frame;
  bool mouseDown = false;
  int32_t mouseX = 0, mouseY = 0;
};

Engine& E();
void ResetEngine();
void Touch();  // the state changed: new picture due, derived values stale
void Report(int code);
// Reads a whole data file through the open callback; false when it cannot be opened.
bool ReadData(const char* name, std::vector<uint8_t>& out);
// Reads every body's surface map there is; a damaged one is reported and left out.
void LoadBodyMaps();
// A body's map levels, reading them first when they are pending.
const std::vector<Texture>& BodyMaps(int body);
// Linear-light colour of a map at a body-fixed unit vector (bilinear, longitudes wrapped).
Rgb SampleMap(const Texture& map, const Vec3& n);
const Frame& Current();  // recomputes when stale

// Projection of an equatorial vector relative to the observer. False behind the camera.
inline bool Project(const Frame& f, int projection, const Vec3& rel, double& x, double& y) {
  const Vec3 v = Mul(f.view, rel);
  if (!(v[2] > 0)) return false;
  if (projection == 3) {
    x = f.cx - f.F * v[0] / v[2];
    y = f.cy - f.F * v[1] / v[2];
  } else {
    const double n = Norm(v);
    x = f.cx - f.S * v[0] / n;
    y = f.cy - f.S * v[1] / n;
  }
  return true;
}
// Heliocentric equatorial position of an object by (type, index): 0/1 bodies, 2 asteroid, 3 comet.
bool ObjectPosition(const Frame& f, int type, int index, double jd, Vec3& out);
bool AsteroidPosition(const Asteroid& a, double jd, Vec3& out);
Engine::Orbit MakeEllipse(double a, double e, double i, double node, double peri, double M0, double epoch);
// A comet's orbit: the ellipse above below e = 0.97, otherwise the conic CometPosition solves.
Engine::Orbit MakeCometOrbit(const Comet& c);
// Position on a prepared orbit, solved to full precision from the last solution.
bool OrbitPosition(Engine::Orbit& el, double jd, Vec3& out);
bool CometPosition(const Comet& c, double jd, Vec3& out);
const Mat3& EclToEq();
void Render();

}  // namespace sky
