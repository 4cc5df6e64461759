// The data room: the index, one data script per body, the four topic toggles, and each body's main
// picture or movie and topic pictures and movies. Every figure comes from the program's own body table
// (planets/bodies), so what the room says agrees with the sky view and the navigation room.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Widgets.h"
#include "planets/bodies.h"
#include "planets/planets.h"
#include "rooms/layout/Data.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

using art::State;
namespace dl = layout::data;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kKm3s2PerAU3d2 = 448485855667707.0;  // the body table's GM unit in km^3/s^2
constexpr double kG = 6.6743e-20;                     // km^3 / (kg s^2)
constexpr double kJ2000 = 2451545.0;

// One layer of a body's interior: what it is, its outer radius (km), its colour.
struct Layer {
  const char* name;
  double outer;
  Rgb color;
};

// One gas of an atmosphere, by volume.
struct Gas {
  const char* name;
  double percent;
};

// One ring, its outer radius in km from the planet's centre.
struct Ring {
  const char* name;
  double outer;
};

struct DataBody {
  int number;
  const char* dir;      // the folder and script name in the tree
  const char* texture;  // PlanetsAndStars' name
  const char* title;
  bool mainMovie;  // the main view shows a turning globe
  // Interior, innermost first; the last layer reaches the surface.
  std::vector<Layer> interior;
  std::vector<Gas> atmosphere;
  const char* pressure;  // at the surface, or where the pressure is one bar
  std::vector<Ring> rings;
  bool skipRings = false;  // the script lacks its "RINGS" record
  double ringLook = 0;     // outer ring radius in planet radii for the picture
};

constexpr Rgb kCore{0xCC, 0x66, 0x33};
constexpr Rgb kInner{0xFF, 0xCC, 0x33};
constexpr Rgb kMantle{0x99, 0x33, 0x00};
constexpr Rgb kRock{0x99, 0x66, 0x33};
constexpr Rgb kCrust{0x66, 0x66, 0x66};
constexpr Rgb kIce{0xCC, 0xFF, 0xFF};
constexpr Rgb kWater{0x33, 0x66, 0xCC};
constexpr Rgb kMetallic{0x66, 0x66, 0x99};
constexpr Rgb kGas{0xCC, 0x99, 0x66};
constexpr Rgb kSlush{0x33, 0x99, 0x99};

// The interiors: layer radii rounded from the planetary fact sheets of NASA's NSSDCA and from
// I. de Pater and J. J. Lissauer, Planetary Sciences (2nd ed., Cambridge, 2010); Mars's core from the
// InSight seismometer (Staehler et al., Science 373, 2021), the Moon's layers from Weber et al.,
// Science 331 (2011). Atmospheres (volume per cent) and pressures from the same fact sheets. Ring radii
// from the fact sheets' ring tables.
const std::vector<DataBody>& Bodies() {
  static const std::vector<DataBody> kBodies = {
      {0,
       "MERCURY",
       "mercury",
       "MERCURY",
       false,
       {{"Iron core", 2020, kCore}, {"Silicate mantle", 2410, kMantle}, {"Crust", 2440, kCrust}},
       {},
       "",
       {}},
      {1,
       "VENUS",
       "venus",
       "VENUS",
       false,
       {{"Iron core", 3200, kCore}, {"Silicate mantle", 6010, kMantle}, {"Crust", 6052, kCrust}},
       {{"Carbon dioxide", 96.5}, {"Nitrogen", 3.5}},
       "92 bar at the surface",
       {}},
      {2,
       "EARTH",
       "earth",
       "EARTH",
       true,
       {{"Inner core", 1221, kInner}, {"Outer core", 3480, kCore}, {"Mantle", 6341, kMantle}, {"Crust", 6371, kCrust}},
       {{"Nitrogen", 78.08}, {"Oxygen", 20.95}, {"Argon", 0.93}, {"Carbon dioxide", 0.04}},
       "1.014 bar at sea level",
       {}},
      {3,
       "MARS",
       "mars",
       "MARS",
       false,
       {{"Liquid iron core", 1830, kCore}, {"Silicate mantle", 3340, kMantle}, {"Crust", 3390, kCrust}},
       {{"Carbon dioxide", 95.1}, {"Nitrogen", 2.6}, {"Argon", 1.9}, {"Oxygen", 0.2}},
       "0.006 bar at the surface",
       {}},
      {4,
       "JUPITER",
       "jupiter",
       "JUPITER",
       true,
       {{"Dilute core", 0.30 * 71492, kRock},
        {"Metallic hydrogen", 0.80 * 71492, kMetallic},
        {"Molecular hydrogen", 71492, kGas}},
       {{"Hydrogen", 89.8}, {"Helium", 10.2}},
       "1 bar at the cloud tops",
       {{"Halo ring", 122800},
        {"Main ring", 129200},
        {"Amalthea gossamer ring", 182000},
        {"Thebe gossamer ring", 226000}},
       false,
       1.8},
      {5,
       "SATURN",
       "saturn",
       "SATURN",
       true,
       {{"Rock and ice core", 0.20 * 60268, kRock},
        {"Metallic hydrogen", 0.50 * 60268, kMetallic},
        {"Molecular hydrogen", 60268, kGas}},
       {{"Hydrogen", 96.3}, {"Helium", 3.25}},
       "1 bar at the cloud tops",
       {{"D ring", 74510}, {"C ring", 92000}, {"B ring", 117580}, {"A ring", 136780}, {"F ring", 140180}},
       false,
       2.3},
      {6,
       "URANUS",
       "uranus",
       "URANUS",
       true,
       {{"Rocky core", 0.20 * 25559, kRock},
        {"Water, ammonia and methane ices", 0.80 * 25559, kSlush},
        {"Hydrogen and helium", 25559, kGas}},
       {{"Hydrogen", 82.5}, {"Helium", 15.2}, {"Methane", 2.3}},
       "1 bar at the cloud tops",
       {{"Ring 6", 41837}, {"Alpha ring", 44718}, {"Epsilon ring", 51149}, {"Mu ring", 97700}},
       false,
       2.0},
      {7,
       "NEPTUNE",
       "neptune",
       "NEPTUNE",
       true,
       {{"Rocky core", 0.25 * 24764, kRock},
        {"Water, ammonia and methane ices", 0.85 * 24764, kSlush},
        {"Hydrogen and helium", 24764, kGas}},
       {{"Hydrogen", 80.0}, {"Helium", 19.0}, {"Methane", 1.5}},
       "1 bar at the cloud tops",
       {{"Galle ring", 41900}, {"Le Verrier ring", 53200}, {"Lassell ring", 57200}, {"Adams ring", 62933}},
       false,
       2.4},
      // Pluto's script has no "RINGS" record: its rings toggle keeps the last picture.
      {8,
       "PLUTO",
       "pluto",
       "PLUTO",
       false,
       {{"Rocky core", 850, kRock}, {"Water ice mantle", 1188, kIce}},
       {},
       "",
       {},
       true},
      {9,
       "MOON",
       "moon",
       "MOON",
       false,
       {{"Inner core", 240, kInner},
        {"Fluid outer core", 330, kCore},
        {"Partial melt", 480, kSlush},
        {"Mantle", 1697, kMantle},
        {"Crust", 1737, kCrust}},
       {},
       "",
       {}},
      {13,
       "IO",
       "io",
       "IO",
       false,
       {{"Iron core", 950, kCore}, {"Silicate mantle", 1790, kMantle}, {"Crust", 1822, kCrust}},
       {},
       "",
       {}},
      {14,
       "EUROPE",
       "europa",
       "EUROPA",
       false,
       {{"Iron core", 600, kCore},
        {"Rock mantle", 1440, kMantle},
        {"Water ocean", 1540, kWater},
        {"Ice shell", 1561, kIce}},
       {},
       "",
       {}},
      {15,
       "GANYMEDE",
       "ganymede",
       "GANYMEDE",
       false,
       {{"Iron core", 650, kCore},
        {"Rock mantle", 1300, kMantle},
        {"High-pressure ice", 2100, kSlush},
        {"Water ocean", 2480, kWater},
        {"Ice crust", 2631, kIce}},
       {},
       "",
       {}},
      {16,
       "CALLISTO",
       "callisto",
       "CALLISTO",
       false,
       {{"Rock and ice interior", 2150, kRock}, {"Water ocean", 2260, kWater}, {"Ice crust", 2410, kIce}},
       {},
       "",
       {}},
  };
  return kBodies;
}

std::string Path(const DataBody& b, const char* name) {
  return std::string(":MEDIA:LIBRARY:DATA:") + b.dir + ":" + name;
}

std::string Format(const char* format, double v) {
  char s[64];
  std::snprintf(s, sizeof s, format, v);
  return s;
}

// Figures of a body from the body table.
struct Figures {
  double radius = 0;     // km
  double mass = 0;       // kg
  double gravity = 0;    // m/s^2
  double density = 0;    // g/cm^3
  double period = 0;     // days about the primary
  double day = 0;        // sidereal rotation, days (negative: retrograde)
  double tilt = 0;       // the spin axis (right-handed) to the orbit normal, radians: above 90 degrees turns backwards
  double poleAngle = 0;  // the IAU north pole to the orbit normal, radians (how the map's north lies)
  double poleRa = 0, poleDec = 0;  // degrees
};

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Called while the jobs are queued, on one thread: the ephemeris library makes no promise about threads.
Figures FiguresOf(int body) {
  Figures f;
  const planets::BodyInfo* info = planets::GetBodyInfo(body);
  if (!info) return f;
  const double gm = info->gm * kKm3s2PerAU3d2;
  f.radius = info->radius;
  f.mass = gm / kG;
  f.gravity = gm / (info->radius * info->radius) * 1000;
  f.density = f.mass / (4.0 / 3 * kPi * std::pow(info->radius * 1e5, 3)) * 1000;
  f.period = info->period;
  f.day = info->rot.wd != 0 ? 360.0 / info->rot.wd : 0;
  // The pole of the date J2000 with the rotation model's periodic terms (the Moon's and Neptune's matter).
  double m[9];
  double pole[3] = {0, 0, 1};
  if (PlanetographicalToEquator(0, body + 1, static_cast<int32_t>(kJ2000), 0.0, m))
    pole[0] = m[2], pole[1] = m[5], pole[2] = m[8];
  f.poleRa = std::atan2(pole[1], pole[0]) / kDeg;
  if (f.poleRa < 0) f.poleRa += 360;
  f.poleDec = std::asin(std::clamp(pole[2], -1.0, 1.0)) / kDeg;
  double pos[3], vel[3], n[3];
  const bool ok = info->parent == 10 ? planets::BodyState(body, static_cast<int32_t>(kJ2000), 0.0, pos, vel)
                                     : planets::SatelliteState(body, kJ2000, pos, vel);
  if (ok) {
    Cross(pos, vel, n);
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double c = (pole[0] * n[0] + pole[1] * n[1] + pole[2] * n[2]) / len;
    f.poleAngle = std::acos(std::clamp(c, -1.0, 1.0));
    // The IAU north pole lies on the north side of the solar system's plane; a body turning backwards
    // about it spins about the opposite pole, from which the textbooks measure the tilt.
    f.tilt = info->rot.wd < 0 ? kPi - f.poleAngle : f.poleAngle;
  }
  return f;
}

std::string Days(double d) {
  d = std::fabs(d);
  if (d < 2) return Format("%.2f hours", d * 24);
  if (d > 1000) return Format("%.1f years", d / 365.25);
  return Format("%.2f days", d);
}

std::string Mass(double kg) {
  const int e = static_cast<int>(std::floor(std::log10(kg)));
  char s[64];
  std::snprintf(s, sizeof s, "%.3f x 10^%d kg", kg / std::pow(10.0, e), e);
  return s;
}

std::string Degrees(double radians) { return Format("%.2f\xB0", radians / kDeg); }

TextStyle Style(int size, int style, Rgb color, Align align = Align::kLeft) {
  TextStyle t;
  t.size = size, t.style = style, t.color = color, t.align = align;
  return t;
}

// A topic frame: a bezel, the caption and the body's name; the well where a movie or drawing goes.
void TopicFrame(Canvas& c, const DataBody& b, const char* caption) {
  c.VGradient(0, 0, c.W(), c.H(), art::kGrey2, art::kGrey1);
  art::Panel(c, 0, 0, c.W(), c.H(), art::kSteel);
  art::Rivets(c, 0, 0, c.W(), c.H(), 40);
  TextStyle t = Style(14, 1, art::kGold);
  t.shadow = 1;
  c.Text(dl::kMovieInPictureX, 10, caption, t);
  c.TextBox(dl::kMovieInPictureX, 8, 300, 22, b.title, Style(12, 1, art::kIce, Align::kRight));
  const int wx = dl::kMovieInPictureX, wy = dl::kMovieInPictureY;
  art::Panel(c, wx - 4, wy - 4, dl::kTopicMovie.w + 8, dl::kTopicMovie.h + 8, art::kDeep, true);
  c.Fill(wx, wy, dl::kTopicMovie.w, dl::kTopicMovie.h, art::kBlack);
}

// The rotation axis: the globe turning about its real pole, tipped from its orbit's normal.
void DrawAxisFrame(Canvas& c, int ox, int oy, const Texture& tex, const Figures& f, int frame, int frames) {
  const int w = dl::kTopicMovie.w, h = dl::kTopicMovie.h;
  const double cx = ox + w / 2.0, cy = oy + h / 2.0 + 4, r = 72;
  // The orbit plane and its normal.
  c.Line(static_cast<int>(cx - 130), static_cast<int>(cy), static_cast<int>(cx + 130), static_cast<int>(cy),
         art::kSteelLight);
  for (int y = oy + 14; y < oy + h - 14; y += 6)
    c.Line(static_cast<int>(cx), y, static_cast<int>(cx), y + 2, art::kGrey4);
  PlanetView v;
  v.cx = cx, v.cy = cy, v.radius = r;
  v.tilt = 0;
  v.roll = -f.poleAngle;
  const double sign = f.day < 0 ? -1 : 1;
  v.centreLon = sign * 2 * kPi * frame / frames;
  v.light[0] = 0.7, v.light[1] = 0.1, v.light[2] = 0.7;
  v.ambient = 0.12;
  DrawPlanet(c, tex, v);
  // The axis through the poles: the map's north end lettered, the end it spins about (right hand) dotted.
  const double sx = std::sin(f.poleAngle), sy = std::cos(f.poleAngle);
  const double L = r + 26;
  const int nx = static_cast<int>(cx + sx * L), ny = static_cast<int>(cy - sy * L);
  c.Line(static_cast<int>(cx - sx * L), static_cast<int>(cy + sy * L), nx, ny, art::kGold);
  c.Text(nx + 6, ny - 6, "N", Style(10, 1, art::kGold));
  const int px = static_cast<int>(cx + sign * sx * L), py = static_cast<int>(cy - sign * sy * L);
  c.Ellipse(px - 3, py - 3, 7, 7, art::kGold);
  // The tilt, from the orbit's normal to the spin pole.
  for (int k = 0; k <= 60; ++k) {
    const double a = f.tilt * k / 60;
    c.Put(static_cast<int>(cx + sign * std::sin(a) * (r + 14)), static_cast<int>(cy - std::cos(a) * (r + 14)),
          art::kAmber.Xrgb());
  }
  c.Text(ox + 8, oy + 8, "Tilt " + Degrees(f.tilt), Style(12, 1, art::kAmber));
  c.Text(ox + 8, oy + h - 20, f.tilt > kPi / 2 ? "turns backwards (retrograde)" : "turns forwards",
         Style(10, 0, art::kIce));
  c.TextBox(ox + w - 140, oy + h - 22, 132, 16, "orbit plane", Style(10, 0, art::kSteelLight, Align::kRight));
}

void BuildAxis(Context& ctx, const DataBody& b) {
  const Figures f = FiguresOf(b.number);
  ctx.Later([&ctx, &b, f] {
    Canvas c(dl::kTopicPicture.w, dl::kTopicPicture.h, art::kBlack);
    TopicFrame(c, b, "ROTATION AXIS");
    const int y = dl::kMovieInPictureY + dl::kTopicMovie.h + 6;
    TextStyle t = Style(10, 0, art::kWhite);
    c.Text(dl::kMovieInPictureX, y, "Tilt to the orbit: " + Degrees(f.tilt), t);
    c.Text(dl::kMovieInPictureX + 160, y, "Day: " + Days(f.day), t);
    c.Text(dl::kMovieInPictureX, y + 13,
           "Pole at right ascension " + Format("%.2f\xB0", f.poleRa) + ", declination " + Format("%.2f\xB0", f.poleDec),
           Style(10, 0, art::kSky));
    // What shows in the well before the movie starts.
    DrawAxisFrame(c, dl::kMovieInPictureX, dl::kMovieInPictureY, ctx.planetsAndStars().Planet(b.texture), f, 0, 12);
    ctx.Pict(Path(b, "AXIS.PIC"), c);
  });
  MovieParams params;
  params.width = dl::kTopicMovie.w;
  params.height = dl::kTopicMovie.h;
  params.fps = 6;
  params.frames = 12;
  // Cinepak wants sides of a multiple of four; the room's views are not.
  params.codec = VideoCodec::kAnimation;
  ctx.MovieDrawn(Path(b, "AXIS.MOV"), params, [&ctx, &b, f](int k) {
    Canvas c(dl::kTopicMovie.w, dl::kTopicMovie.h, art::kBlack);
    DrawAxisFrame(c, 0, 0, ctx.planetsAndStars().Planet(b.texture), f, k, 12);
    return c.QuantisedXrgb();
  });
}

// The interior: a quarter cut out of the globe shows the layers to scale, with their table beside it.
void BuildInterior(Context& ctx, const DataBody& b) {
  const Figures f = FiguresOf(b.number);
  ctx.Later([&ctx, &b, f] {
    Canvas c(dl::kTopicPicture.w, dl::kTopicPicture.h, art::kBlack);
    TopicFrame(c, b, "INTERIOR");
    const int ox = dl::kMovieInPictureX, oy = dl::kMovieInPictureY;
    const double surface = b.interior.back().outer;
    const double r = 96, cx = ox + 104, cy = oy + dl::kTopicMovie.h / 2.0 + 4;
    PlanetView v;
    v.cx = cx, v.cy = cy, v.radius = r, v.tilt = 0.2, v.ambient = 0.15;
    v.light[0] = -0.45, v.light[1] = 0.3, v.light[2] = 0.84;
    DrawPlanet(c, ctx.planetsAndStars().Planet(b.texture), v);
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy); ++y)
      for (int x = static_cast<int>(cx); x <= static_cast<int>(cx + r) + 1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r * surface;
        if (d > surface) continue;
        const Layer* layer = &b.interior.back();
        for (const Layer& l : b.interior)
          if (d <= l.outer) {
            layer = &l;
            break;
          }
        const double shade = 0.75 + 0.25 * (1 - d / surface);
        c.Put(x, y, Scale(layer->color, shade).Xrgb());
      }
    // The table, outermost first.
    int ty = oy + 10;
    const int tx = ox + 208;
    c.Text(tx, ty, "to radius", Style(9, 0, art::kGrey5));
    ty += 14;
    for (auto it = b.interior.rbegin(); it != b.interior.rend(); ++it) {
      c.Fill(tx, ty + 2, 9, 9, it->color);
      c.Frame(tx, ty + 2, 9, 9, art::kGrey4);
      ty = c.Paragraph(tx + 13, ty, 80, it->name, Style(10, 1, art::kWhite), 1);
      c.Text(tx + 13, ty, Format("%.0f km", it->outer), Style(10, 0, art::kSky));
      ty += 17;
    }
    const int y = oy + dl::kTopicMovie.h + 6;
    c.Text(ox, y, "Radius " + Format("%.1f km", f.radius) + ", mean density " + Format("%.2f g/cm\xB3", f.density),
           Style(10, 0, art::kWhite));
    c.Text(ox, y + 13, "Layers to scale, after the planetary fact sheets.", Style(10, 0, art::kSky));
    ctx.Pict(Path(b, "INTER.PIC"), c);
  });
}

// The atmosphere: the globe with its haze and the gases by volume.
void BuildAtmosphere(Context& ctx, const DataBody& b) {
  ctx.Later([&ctx, &b] {
    Canvas c(dl::kTopicPicture.w, dl::kTopicPicture.h, art::kBlack);
    TopicFrame(c, b, "ATMOSPHERE");
    const int ox = dl::kMovieInPictureX, oy = dl::kMovieInPictureY;
    PlanetView v;
    v.cx = ox + 70, v.cy = oy + 112, v.radius = 56, v.atmosphere = 1.2, v.tilt = 0.3;
    DrawPlanet(c, ctx.planetsAndStars().Planet(b.texture), v);
    int y = oy + 14;
    const int x = ox + 146, w = 140;
    for (const Gas& g : b.atmosphere) {
      c.Text(x, y, g.name, Style(10, 1, art::kWhite));
      c.TextBox(x, y, w, 12, Format(g.percent < 1 ? "%.2f %%" : "%.1f %%", g.percent),
                Style(10, 0, art::kSky, Align::kRight));
      y += 14;
      c.Fill(x, y, w, 8, art::kGrey2);
      c.Fill(x, y, std::max(1, static_cast<int>(w * g.percent / 100)), 8, art::kAmber);
      y += 16;
    }
    c.Text(ox, oy + dl::kTopicMovie.h + 6, "Pressure: " + std::string(b.pressure), Style(10, 0, art::kWhite));
    c.Text(ox, oy + dl::kTopicMovie.h + 19, "Gases by volume.", Style(10, 0, art::kSky));
    ctx.Pict(Path(b, "ATMOSH.PIC"), c);
  });
}

// The rings to scale with their radii, or the body alone and a line saying it has none.
void BuildRings(Context& ctx, const DataBody& b) {
  const Figures f = FiguresOf(b.number);
  ctx.Later([&ctx, &b, f] {
    Canvas c(dl::kTopicPicture.w, dl::kTopicPicture.h, art::kBlack);
    TopicFrame(c, b, "RINGS");
    const int ox = dl::kMovieInPictureX, oy = dl::kMovieInPictureY;
    Canvas well(dl::kTopicMovie.w, dl::kTopicMovie.h, art::kBlack);
    DrawStars(well, ctx.planetsAndStars().Stars(), 0.5 * b.number, 0.2, 500, 5.5, 0.7);
    PlanetView v;
    v.cy = dl::kTopicMovie.h / 2.0, v.tilt = 0.35;
    if (b.rings.empty()) {
      v.cx = dl::kTopicMovie.w / 2.0, v.radius = 70;
      DrawPlanet(well, ctx.planetsAndStars().Planet(b.texture), v);
      c.Blit(well, 0, 0, well.W(), well.H(), ox, oy);
      c.TextBox(ox, oy + dl::kTopicMovie.h - 30, dl::kTopicMovie.w, 20, std::string(b.title) + " HAS NO RINGS",
                Style(12, 1, art::kGold, Align::kCenter));
    } else {
      v.cx = 110, v.radius = 100.0 / b.ringLook, v.rings = b.ringLook;
      DrawPlanet(well, ctx.planetsAndStars().Planet(b.texture), v);
      c.Blit(well, 0, 0, well.W(), well.H(), ox, oy);
      int y = oy + 10;
      const int x = ox + 214;
      c.Text(x, y, "outer radius", Style(9, 0, art::kGrey5));
      y += 14;
      for (const Ring& r : b.rings) {
        c.Text(x, y, r.name, Style(10, 1, art::kWhite));
        c.Text(x, y + 12, Format("%.0f km", r.outer) + Format(" (%.2f R)", r.outer / f.radius), Style(9, 0, art::kSky));
        y += 30;
      }
    }
    const int y = oy + dl::kTopicMovie.h + 6;
    c.Text(ox, y, b.rings.empty() ? "No ring has been found." : "Radii from the planet's centre; R is its radius.",
           Style(10, 0, art::kWhite));
    ctx.Pict(Path(b, "RINGS.PIC"), c);
  });
}

// The main view: the body, its name and its figures.
void DrawMain(Canvas& c, const DataBody& b, const Texture& tex, const Figures& f, double lon,
              const std::vector<Star>& stars) {
  c.Fill(0, 0, c.W(), c.H(), art::kBlack);
  DrawStars(c, stars, 1.0 + b.number * 0.4, -0.2, 400, 5.5, 0.8);
  art::Panel(c, 0, 0, c.W(), c.H(), art::kSteel);
  c.Fill(4, 4, c.W() - 8, 180, art::kBlack);
  DrawStars(c, stars, 1.0 + b.number * 0.4, -0.2, 400, 5.5, 0.8);
  PlanetView v;
  v.cx = c.W() / 2.0, v.cy = 100, v.radius = 72, v.centreLon = lon, v.tilt = 0.25;
  v.light[0] = -0.45, v.light[1] = 0.3, v.light[2] = 0.84;
  if (!b.rings.empty() && b.number == 5) v.rings = 2.2, v.radius = 50;
  if (!b.atmosphere.empty()) v.atmosphere = 0.6;
  DrawPlanet(c, tex, v);
  TextStyle t = Style(16, 1, art::kGold);
  t.shadow = 1;
  c.Text(10, 8, b.title, t);
  art::Display(c, 6, 188, c.W() - 12, c.H() - 194);
  const std::string rows[][2] = {
      {"Radius", Format("%.1f km", f.radius)},
      {"Mass", Mass(f.mass)},
      {"Gravity", Format("%.2f m/s\xB2", f.gravity)},
      {"Density", Format("%.2f g/cm\xB3", f.density)},
      {b.number == 9 || b.number >= 13 ? "Orbit" : "Year", Days(f.period)},
      {"Day", Days(f.day)},
  };
  int y = 194;
  for (const auto& r : rows) {
    c.Text(14, y, r[0], Style(10, 1, art::kSky));
    c.TextBox(80, y, c.W() - 94, 13, r[1], Style(10, 0, art::kGreen, Align::kRight));
    y += 15;
  }
}

void BuildMain(Context& ctx, const DataBody& b) {
  const Figures f = FiguresOf(b.number);
  if (!b.mainMovie) {
    ctx.Later([&ctx, &b, f] {
      Canvas c(dl::kMain.w, dl::kMain.h, art::kBlack);
      DrawMain(c, b, ctx.planetsAndStars().Planet(b.texture), f, 0.8, ctx.planetsAndStars().Stars());
      ctx.Pict(Path(b, "MAIN.PIC"), c);
    });
    return;
  }
  MovieParams params;
  params.width = dl::kMain.w;
  params.height = dl::kMain.h;
  params.fps = 6;
  params.frames = 12;
  // Cinepak wants sides of a multiple of four; the room's views are not.
  params.codec = VideoCodec::kAnimation;
  ctx.MovieDrawn(Path(b, "MAIN.MOV"), params, [&ctx, &b, f](int k) {
    Canvas c(dl::kMain.w, dl::kMain.h, art::kBlack);
    DrawMain(c, b, ctx.planetsAndStars().Planet(b.texture), f, 0.8 + 2 * kPi * k / 12, ctx.planetsAndStars().Stars());
    return c.QuantisedXrgb();
  });
}

// The toggles: a lamp and a label, off then chosen.
void BuildToggles(Context& ctx) {
  ctx.Later([&ctx] {
    Canvas c(dl::kSheet.w, dl::kSheet.h, art::kBlack);
    c.TextBox(0, 0, c.W(), 12, "DATA", Style(10, 1, art::kGold, Align::kCenter));
    for (int t = 0; t < dl::kToggleCount; ++t) {
      const layout::Looks l = dl::ToggleLooks(t);
      for (int k = 0; k < 2; ++k) {
        const int x = l.LookX(k), y = l.LookY(k);
        art::ButtonFace(c, x, y, l.w, l.h, k ? State::kSelected : State::kNormal);
        c.Ellipse(x + 8, y + 7, 9, 9, art::kGrey1);
        c.Ellipse(x + 9, y + 8, 7, 7, k ? art::kGreen : art::kGrey3);
        if (k) c.Glow(x + 12.5, y + 11.5, 7, art::kGreen, 0.5);
        TextStyle s = Style(12, 1, k ? art::kGold : art::kWhite, Align::kCenter);
        s.shadow = 1;
        c.TextBox(x + 14, y, l.w - 14, l.h, dl::kLabels[t], s);
      }
    }
    ctx.Pict(dl::kTogglesPath, c);
  });
}

}  // namespace

void BuildDataRoom(Context& c, const std::filesystem::path& data) {
  (void)data;
  Script index;
  index.Comment("DATA_SCR.TXT: body number, name, data script");
  for (const DataBody& b : Bodies()) {
    index.Row({std::to_string(b.number), b.title, std::string(":MEDIA:LIBRARY:DATA:") + b.dir + ".TXT"});
    Script s;
    s.Comment(std::string(b.title) + ": main media, then the topics");
    s.Row({"MAIN", b.mainMovie ? "MOOV" : "PICT", Path(b, b.mainMovie ? "MAIN.MOV" : "MAIN.PIC")});
    s.Row({"AXIS", "MOOV", Path(b, "AXIS.PIC"), Path(b, "AXIS.MOV")});
    if (!b.atmosphere.empty()) s.Row({"ATMOSH", "PICT", Path(b, "ATMOSH.PIC")});
    s.Row({"INTER", "PICT", Path(b, "INTER.PIC")});
    if (b.number >= 2 && b.number <= 8 && !b.skipRings) s.Row({"RINGS", "PICT", Path(b, "RINGS.PIC")});
    c.Bytes(std::string(":MEDIA:LIBRARY:DATA:") + b.dir + ".TXT", s.Bytes());
    BuildMain(c, b);
    BuildAxis(c, b);
    BuildInterior(c, b);
    if (!b.atmosphere.empty()) BuildAtmosphere(c, b);
    if (b.number >= 2 && b.number <= 8 && !b.skipRings) BuildRings(c, b);
  }
  c.Bytes(dl::kIndexPath, index.Bytes());
  BuildToggles(c);
}

}  // namespace mkmedia
