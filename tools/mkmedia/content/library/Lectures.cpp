// The lectures room: the index by body, the epigraphs, the player's controls, and a lecture a body:
// an introduction of three slides (the globe with narration, a card of figures, the globe turning), a
// one-slide chapter (the turning globe with narration; for Mars its map, whose narration is missing),
// and for Jupiter the four large moons moving over four days, from the planets library's ephemeris.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Widgets.h"
#include "planets/bodies.h"
#include "rooms/layout/Lectures.h"
#include "rooms/layout/SharedSheets.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

namespace ll = layout::lectures;
using art::State;

constexpr double kPi = 3.14159265358979323846;
constexpr double kKm3s2PerAU3d2 = 448485855667707.0;
constexpr const char* kDir = ":MEDIA:LIBRARY:LECTURES:";

struct Lecture {
  int body;
  const char* name;    // as said and shown
  const char* folder;  // 8.3 folder name
  const char* texture;
  const char* epigraph;  // under the name in the epigraph strip
  const char* chapter;   // option 2's button
  const char* story;     // option 2's narration
  double rings = 0, atmosphere = 0;
};
const Lecture kLectures[] = {
    {0, "Mercury", "MERCURY", "mercury", "Swift messenger, nearest the Sun", "A scorched world",
     "Mercury has almost no air to hold the heat. By day its ground is hotter than an oven, by night colder than any "
     "winter on Earth."},
    {1, "Venus", "VENUS", "venus", "The veiled sister of the Earth", "Under the clouds",
     "Thick clouds of sulphuric acid hide the ground of Venus. Below them the air is crushing and hot enough to melt "
     "lead.",
     0, 0.6},
    {3, "Mars", "MARS", "mars", "The red planet of dust and ice", "The map of Mars", "", 0, 0.3},
    {4, "Jupiter", "JUPITER", "jupiter", "King of the planets", "Storms of Jupiter",
     "The bands of Jupiter are clouds of ammonia carried round by winds faster than any hurricane. The Great Red Spot "
     "is a storm larger than the Earth."},
    {5, "Saturn", "SATURN", "saturn", "Lord of the rings", "The rings",
     "Saturn's rings are made of countless pieces of ice, from grains of dust to blocks as big as houses, circling "
     "in a sheet less than a kilometre thick.",
     2.3},
    {6, "Uranus", "URANUS", "uranus", "The planet that rolls on its side", "Tipped over",
     "Uranus spins lying on its side, so each pole has a day that lasts forty-two years, and a night as long.", 0, 0.3},
    {7, "Neptune", "NEPTUNE", "neptune", "Found by mathematics", "Winds of Neptune",
     "Neptune was found where calculation said it must be. Its winds are the fastest in the solar system.", 0, 0.3},
    {8, "Pluto", "PLUTO", "pluto", "A small world beyond Neptune", "Far from the Sun",
     "From Pluto the Sun is only a very bright star; sunlight takes more than five hours to arrive."},
    {9, "the Moon", "MOON", "moon", "Our companion in the sky", "Seas and craters",
     "The dark seas of the Moon are plains of old lava; the bright highlands are covered with craters."},
    {13, "Io", "IO", "io", "The moons of Jupiter", "Volcanoes of Io",
     "Io is the most volcanic body known. Jupiter's tides knead it, and the heat comes out in fountains of sulphur."},
    {14, "Europa", "EUROPA", "europa", "The moons of Jupiter", "An ocean under ice",
     "Under the cracked ice of Europa lies an ocean of salt water, deeper than any on Earth."},
    {15, "Ganymede", "GANYMEDE", "ganymede", "The moons of Jupiter", "The largest moon",
     "Ganymede is the largest moon in the solar system, larger than the planet Mercury, with a magnetic field of its "
     "own."},
    {16, "Callisto", "CALLISTO", "callisto", "The moons of Jupiter", "An ancient surface",
     "Callisto is covered with craters from end to end; its surface is among the oldest in the solar system."},
};

// Epigraph looks: Mercury, Venus, Mars ... Pluto, the Moon, then one for Jupiter's four moons.
constexpr int kEpigraphBodies[10] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 13};

const Lecture& Find(int body) {
  for (const Lecture& l : kLectures)
    if (l.body == body) return l;
  return kLectures[0];
}

std::string Fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string Cap(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

struct Figures {
  double diameter_km, gravity, day_hours, orbit_days;
};
Figures FiguresOf(int body) {
  const planets::BodyInfo* b = planets::GetBodyInfo(body);
  return {2 * b->radius, b->gm * kKm3s2PerAU3d2 / (b->radius * b->radius) * 1000.0, 360.0 / b->rot.wd * 24.0,
          b->period};
}

std::string Introduction(const Lecture& l) {
  const Figures f = FiguresOf(l.body);
  return Cap(l.name) + " is " + Fmt("%.0f", f.diameter_km) + " kilometres across. A day there lasts " +
         (std::abs(f.day_hours) < 72 ? Fmt("%.0f hours", std::abs(f.day_hours))
                                     : Fmt("%.0f Earth days", std::abs(f.day_hours) / 24)) +
         ", and its gravity is " + Fmt("%.0f", 100 * f.gravity / 9.80665) + " percent of the Earth's.";
}

std::string Path(const Lecture& l, const std::string& file) { return std::string(kDir) + l.folder + ":" + file; }

PlanetView Globe(const Lecture& l, double lon) {
  PlanetView v;
  v.cx = 200, v.cy = 150, v.radius = 120, v.centreLon = lon, v.tilt = 0.25;
  v.rings = l.rings, v.atmosphere = l.atmosphere;
  if (l.rings > 0) v.radius = 60;
  v.light[0] = -0.6, v.light[1] = 0.25, v.light[2] = 0.75;
  return v;
}

void Caption(Canvas& c, const std::string& text, int y) {
  TextStyle st;
  st.size = 12, st.style = 1, st.color = art::kSky, st.align = Align::kCenter;
  c.TextBox(0, y, c.W(), 18, text, st);
}

void GlobeSlide(Context& ctx, const Lecture& l, const std::string& path) {
  ctx.Later([&ctx, &l, path] {
    Canvas c(ll::kPlayer.w, ll::kPlayer.h);
    DrawSpaceBackground(c, art::kBlack, Rgb{0x00, 0x00, 0x22});
    DrawStars(c, ctx.planetsAndStars().Stars(), 0.3 * l.body, 0.2, 420, 5.5, 0.8);
    DrawPlanet(c, ctx.planetsAndStars().Planet(l.texture), Globe(l, 0.5));
    Caption(c, Cap(l.name), 8);
    ctx.Pict(path, c);
  });
}

void FactsSlide(Context& ctx, const Lecture& l, const std::string& path) {
  ctx.Later([&ctx, &l, path] {
    Canvas c(ll::kPlayer.w, ll::kPlayer.h);
    c.VGradient(0, 0, c.W(), c.H(), art::kNavy, art::kBlack);
    Caption(c, Cap(l.name) + " in figures", 16);
    const Figures f = FiguresOf(l.body);
    const char* around = l.body == 9 ? "the Earth" : l.body >= 13 ? "Jupiter" : "the Sun";
    const std::string rows[4][2] = {
        {"Diameter", Fmt("%.0f km", f.diameter_km)},
        {"Day (one turn)", std::abs(f.day_hours) < 72 ? Fmt("%.1f hours", std::abs(f.day_hours))
                                                      : Fmt("%.1f days", std::abs(f.day_hours) / 24)},
        {"Surface gravity", Fmt("%.2f m/s each second", f.gravity)},
        {std::string("Once round ") + around,
         f.orbit_days > 700 ? Fmt("%.1f years", f.orbit_days / 365.25) : Fmt("%.1f days", f.orbit_days)},
    };
    TextStyle k, v;
    k.size = 12, k.color = art::kGrey5;
    v.size = 12, v.style = 1, v.color = art::kGold;
    for (int i = 0; i < 4; ++i) {
      c.Text(40, 80 + i * 44, rows[i][0], k);
      c.Text(220, 80 + i * 44, rows[i][1], v);
    }
    ctx.Pict(path, c);
  });
}

void TurnMovie(Context& ctx, const Lecture& l, const std::string& path) {
  MovieParams p;
  p.width = ll::kPlayer.w, p.height = ll::kPlayer.h, p.fps = 6, p.frames = 12;
  auto stars = std::make_shared<Canvas>(p.width, p.height);
  DrawSpaceBackground(*stars, art::kBlack, Rgb{0x00, 0x00, 0x22});
  DrawStars(*stars, ctx.planetsAndStars().Stars(), 0.3 * l.body, 0.2, 420, 5.5, 0.8);
  ctx.MovieDrawn(path, p, [&ctx, &l, stars, p](int i) {
    Canvas c(p.width, p.height);
    c.Blit(*stars, 0, 0, p.width, p.height, 0, 0);
    DrawPlanet(c, ctx.planetsAndStars().Planet(l.texture), Globe(l, 0.5 + i * 2 * kPi / 24));
    Caption(c, Cap(l.name) + " turning", 8);
    return c.CopyPixels();
  });
}

// The texture laid flat, with a grid of latitude and longitude and their labels.
void MapSlide(Context& ctx, const Lecture& l, const std::string& path) {
  ctx.Later([&ctx, &l, path] {
    Canvas c(ll::kPlayer.w, ll::kPlayer.h, art::kBlack);
    const Texture& tex = ctx.planetsAndStars().Planet(l.texture);
    const int x0 = 10, y0 = 50, w = 380, h = 190;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double rgb[3];
        tex.Sample((x + 0.5) / w * 2 * kPi, kPi / 2 - (y + 0.5) / h * kPi, rgb);
        c.Put(x0 + x, y0 + y, Rgb{uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])}.Xrgb());
      }
    TextStyle st;
    st.size = 9, st.color = art::kGrey5, st.align = Align::kCenter;
    for (int k = 0; k <= 6; ++k) {
      const int x = x0 + k * w / 6;
      for (int y = y0; y < y0 + h; y += 3) c.Put(x, y, art::kGrey4.Xrgb());
      c.TextBox(x - 20, y0 + h + 4, 40, 12, std::to_string(-180 + 60 * k) + "\xB0", st);
    }
    for (int k = 0; k <= 4; ++k) {
      const int y = y0 + k * h / 4;
      for (int x = x0; x < x0 + w; x += 3) c.Put(x, y, art::kGrey4.Xrgb());
    }
    Caption(c, "The map of " + std::string(l.name), 16);
    ctx.Pict(path, c);
  });
}

// Io, Europa, Ganymede and Callisto round Jupiter over four days, as seen from the Earth.
void MoonsMovie(Context& ctx, const std::string& path) {
  MovieParams p;
  p.width = ll::kPlayer.w, p.height = ll::kPlayer.h, p.fps = 8, p.frames = 32;
  ctx.MovieDrawn(path, p, [&ctx, p](int i) {
    Canvas c(p.width, p.height, art::kBlack);
    const double jd0 = 2451545.0 + 9000;
    const double jd = jd0 + i * 4.0 / (p.frames - 1);
    double e[3], ev[3], j[3], jv[3];
    planets::BodyState(2, int32_t(std::floor(jd)), jd - std::floor(jd), e, ev);
    planets::BodyState(4, int32_t(std::floor(jd)), jd - std::floor(jd), j, jv);
    double d[3] = {j[0] - e[0], j[1] - e[1], j[2] - e[2]};
    const double dn = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& k : d) k /= dn;
    // East and up on the sky, celestial north up.
    double east[3] = {-d[1], d[0], 0};
    const double en = std::sqrt(east[0] * east[0] + east[1] * east[1]);
    for (double& k : east) k /= en;
    const double up[3] = {d[1] * east[2] - d[2] * east[1], d[2] * east[0] - d[0] * east[2],
                          d[0] * east[1] - d[1] * east[0]};
    const double jr_au = planets::GetBodyInfo(4)->radius / 149597870.7;
    const double px_per_au = 7.0 / jr_au;  // Jupiter 7 pixels in radius: Callisto's orbit fits the frame
    PlanetView v;
    v.cx = 200, v.cy = 150, v.radius = 7, v.tilt = 0.05;
    DrawPlanet(c, ctx.planetsAndStars().Planet("jupiter"), v);
    const char* names[4] = {"Io", "Europa", "Ganymede", "Callisto"};
    const char* textures[4] = {"io", "europa", "ganymede", "callisto"};
    TextStyle st;
    st.size = 9, st.color = art::kGrey5, st.align = Align::kCenter;
    for (int m = 0; m < 4; ++m) {
      double pos[3], vel[3];
      if (!planets::SatelliteState(13 + m, jd, pos, vel)) continue;
      const double x = pos[0] * east[0] + pos[1] * east[1] + pos[2] * east[2];
      const double y = pos[0] * up[0] + pos[1] * up[1] + pos[2] * up[2];
      const double z = -(pos[0] * d[0] + pos[1] * d[1] + pos[2] * d[2]);
      const double sx = 200 - x * px_per_au, sy = 150 - y * px_per_au;
      if (z < 0 && std::hypot(sx - 200, sy - 150) < 7) continue;  // behind Jupiter
      PlanetView mv;
      mv.cx = sx, mv.cy = sy, mv.radius = 2.2, mv.tilt = 0;
      DrawPlanet(c, ctx.planetsAndStars().Planet(textures[m]), mv);
      c.TextBox(int(sx) - 30, int(sy) + 6 + (m % 2) * 10, 60, 10, names[m], st);
    }
    Caption(c, "Jupiter's four large moons", 10);
    TextStyle t;
    t.size = 10, t.color = art::kGold, t.align = Align::kCenter;
    c.TextBox(0, 270, p.width, 14, Fmt("Day %.1f", jd - jd0), t);
    return c.CopyPixels();
  });
}

void OptionSheet(Context& ctx, const std::string& path, std::vector<std::string> labels) {
  ctx.Later([&ctx, path, labels] {
    const layout::Size o = ll::kOption;
    Canvas c(o.w, static_cast<int>(labels.size()) * 2 * (o.h + 1));
    for (size_t i = 0; i < labels.size(); ++i)
      for (int look = 0; look < 2; ++look)
        art::Button(c, 0, static_cast<int>(i * 2 + look) * (o.h + 1), o.w, o.h, labels[i],
                    look ? State::kSelected : State::kNormal, 11);
    ctx.Pict(path, c);
  });
}

void BuildLecture(Context& ctx, const Lecture& l) {
  struct Opt {
    std::string label;
    Script slides;
  };
  std::vector<Opt> options;
  {
    Opt o{"Introduction", {}};
    o.slides.Comment("Slides: keyword, media, then a display time or a sound.");
    ctx.Voice(Path(l, "INTRO.WAV"), Introduction(l), "en+m3");
    GlobeSlide(ctx, l, Path(l, "GLOBE.PIC"));
    FactsSlide(ctx, l, Path(l, "FACTS.PIC"));
    TurnMovie(ctx, l, Path(l, "TURN.MOV"));
    o.slides.Row({"PSND", Path(l, "GLOBE.PIC"), Path(l, "INTRO.WAV")});
    o.slides.Row({"PICT", Path(l, "FACTS.PIC"), "4000"});
    o.slides.Row({"MOOV", Path(l, "TURN.MOV")});
    options.push_back(std::move(o));
  }
  {
    Opt o{l.chapter, {}};
    if (l.body == 3) {
      // The map's narration was never recorded: the slide stands for five seconds.
      MapSlide(ctx, l, Path(l, "MAP.PIC"));
      o.slides.Row({"PSND", Path(l, "MAP.PIC"), Path(l, "MAP.WAV")});
    } else {
      ctx.Voice(Path(l, "STORY.WAV"), l.story, "en+f3");
      o.slides.Row({"MSND", Path(l, "TURN.MOV"), Path(l, "STORY.WAV")});
    }
    options.push_back(std::move(o));
  }
  if (l.body == 4) {
    Opt o{"The four moons", {}};
    MoonsMovie(ctx, Path(l, "MOONS.MOV"));
    ctx.Voice(Path(l, "MOONS.WAV"),
              "Io, Europa, Ganymede and Callisto go round Jupiter in two, three and a half, seven and seventeen days.",
              "en+m3");
    o.slides.Row({"MSND", Path(l, "MOONS.MOV"), Path(l, "MOONS.WAV")});
    o.slides.Row({"PICT", Path(l, "FACTS.PIC"), "3000"});
    options.push_back(std::move(o));
  }
  Script lecture;
  lecture.Comment(std::string("Lecture: ") + l.name + ". Options: number, slides, x, y, w, h, source x, y.");
  const std::string sheet = Path(l, "OPTIONS.PIC");
  lecture.Row({"OPTIONS_MEDIA", sheet});
  std::vector<std::string> labels;
  const layout::Place a = ll::kOptionsArea;
  const layout::Size o = ll::kOption;
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string slides = Path(l, "OPTION" + std::to_string(i + 1) + ".TXT");
    ctx.Bytes(slides, options[i].slides.Bytes());
    lecture.Row({"OPTION", std::to_string(i + 1), slides, std::to_string(a.x), std::to_string(a.y + 6 + i * 30),
                 std::to_string(o.w), std::to_string(o.h), "0", std::to_string(i * 2 * (o.h + 1))});
    labels.push_back(options[i].label);
  }
  OptionSheet(ctx, sheet, labels);
  ctx.Bytes(Path(l, "LECTURE.TXT"), lecture.Bytes());
}

void BuildSheets(Context& ctx) {
  ctx.Later([&ctx] {
    const layout::Looks e = ll::kEpigraphs;
    Canvas c(ll::kEpigraphsSheet.w, ll::kEpigraphsSheet.h);
    for (int k = 0; k < e.count; ++k) {
      const Lecture& l = Find(kEpigraphBodies[k]);
      const int y = e.LookY(k);
      c.VGradient(0, y, e.w, e.h, Rgb{0x00, 0x00, 0x33}, art::kBlack);
      c.Bevel(0, y, e.w, e.h, art::kSteelLight, art::kNavy, 1);
      PlanetView v;
      v.cx = 30, v.cy = y + 46, v.radius = 22, v.tilt = 0.2;
      DrawPlanet(c, ctx.planetsAndStars().Planet(l.texture), v);
      TextStyle t;
      t.size = 14, t.style = 1, t.color = art::kGold;
      c.Text(62, y + 14, k == 9 ? "JUPITER'S MOONS" : Cap(l.name), t);
      TextStyle s;
      s.size = 10, s.style = 2, s.color = art::kSky;
      c.Paragraph(62, y + 40, e.w - 68, l.epigraph, s, 1);
    }
    ctx.Pict(ll::kEpigraphsPath, c);
  });
  ctx.Later([&ctx] {
    Canvas c(ll::kPlayerControlsSheet.w, ll::kPlayerControlsSheet.h, art::kGrey2);
    const layout::Looks p = ll::kPlayLooks, s = ll::kSliderLooks;
    for (int k = 0; k < 2; ++k) {
      art::ButtonFace(c, p.x, p.LookY(k), p.w, p.h, State::kNormal);
      if (k == 0) {
        art::Arrow(c, p.x + 8, p.LookY(k) + 8, 5, 1, art::kGreen);
      } else {
        c.Fill(p.x + 4, p.LookY(k) + 4, 3, 8, art::kGold);
        c.Fill(p.x + 9, p.LookY(k) + 4, 3, 8, art::kGold);
      }
      // The slider's track: empty, then filled.
      c.Fill(s.x, s.LookY(k), s.w, s.h, art::kGrey1);
      c.Fill(s.x + 2, s.LookY(k) + 6, s.w - 4, 4, k ? art::kAmber : art::kGrey3);
    }
    ctx.Pict(ll::kPlayerControlsPath, c);
  });
}

}  // namespace

void BuildLectures(Context& c, const std::filesystem::path& data) {
  (void)data;
  BuildSheets(c);
  Script index;
  index.Comment("Lectures: body, name, lecture script.");
  for (const Lecture& l : kLectures) {
    index.Row({std::to_string(l.body), Cap(l.name), Path(l, "LECTURE.TXT")});
    BuildLecture(c, l);
  }
  c.Bytes(ll::kIndexPath, index.Bytes());
}

}  // namespace mkmedia
