// The compare room: topic buttons and names, the text panel, the player frame the lectures share, and
// the five topics: the largest craters (grouped choice) and sizes, day lengths, gravity and orbits
// (choice trees), each complete choice with a movie of globes to scale and a text. Figures come from
// the body table of the planets library and the crater lists' gazetteer, as the rest of the title's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Widgets.h"
#include "content/library/Features.h"
#include "planets/bodies.h"
#include "rooms/layout/Compare.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

namespace cl = layout::compare;
using art::State;

constexpr double kPi = 3.14159265358979323846;
constexpr double kKm3s2PerAU3d2 = 448485855667707.0;
constexpr const char* kDir = ":MEDIA:LIBRARY:COMPARE:";

struct BodyArt {
  int body;
  const char* name;
  const char* texture;
  double rings = 0;
  double atmosphere = 0;
};
constexpr BodyArt kBodies[] = {
    {0, "Mercury", "mercury"},
    {1, "Venus", "venus", 0, 0.6},
    {2, "Earth", "earth", 0, 0.9},
    {3, "Mars", "mars", 0, 0.3},
    {4, "Jupiter", "jupiter"},
    {5, "Saturn", "saturn", 2.3},
    {6, "Uranus", "uranus", 0, 0.3},
    {7, "Neptune", "neptune", 0, 0.3},
    {8, "Pluto", "pluto"},
    {9, "Moon", "moon"},
    {13, "Io", "io"},
    {14, "Europa", "europa"},
    {15, "Ganymede", "ganymede"},
    {16, "Callisto", "callisto"},
};
const BodyArt& Art(int body) {
  for (const BodyArt& b : kBodies)
    if (b.body == body) return b;
  return kBodies[2];
}

double RadiusKm(int body) { return planets::GetBodyInfo(body)->radius; }
double GravityMs2(int body) {
  const planets::BodyInfo* b = planets::GetBodyInfo(body);
  return b->gm * kKm3s2PerAU3d2 / (b->radius * b->radius) * 1000.0;
}
// Sidereal day in hours; negative for a retrograde spin.
double DayHours(int body) { return 360.0 / planets::GetBodyInfo(body)->rot.wd * 24.0; }
double OrbitDays(int body) { return planets::GetBodyInfo(body)->period; }
const char* Primary(int body) { return body == 9 ? "the Earth" : body >= 13 ? "Jupiter" : "the Sun"; }

std::string Fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string Thousands(double v) {
  std::string s = std::to_string(static_cast<long long>(std::llround(v)));
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}
std::string DayText(int body) {
  const double h = std::abs(DayHours(body));
  std::string s = h < 72 ? Fmt("%.1f hours", h) : Fmt("%.1f days", h / 24);
  return DayHours(body) < 0 ? s + " (backwards)" : s;
}
std::string OrbitText(int body) {
  const double d = OrbitDays(body);
  return d > 700 ? Fmt("%.1f years", d / 365.25) : Fmt("%.1f days", d);
}

// ---- The measures of topics 1-4 --------------------------------------------------------------------------

enum class Measure { kSize, kDay, kGravity, kOrbit };
struct TopicInfo {
  int topic;
  Measure measure;
  const char* title;
  const char* button;
  const char* strip;
};
constexpr TopicInfo kTopics[] = {
    {1, Measure::kSize, "SIZES", "Sizes", "SIZES"},
    {2, Measure::kDay, "DAY LENGTHS", "Day lengths", "DAYS"},
    {3, Measure::kGravity, "GRAVITY", "Gravity", "GRAVITY"},
    {4, Measure::kOrbit, "ORBITS", "Orbits", "ORBITS"},
};

std::string Value(Measure m, int body) {
  switch (m) {
    case Measure::kSize:
      return Thousands(2 * RadiusKm(body)) + " km across";
    case Measure::kDay:
      return DayText(body);
    case Measure::kGravity:
      return Fmt("%.2f m/s/s", GravityMs2(body));
    case Measure::kOrbit:
      return OrbitText(body);
  }
  return "";
}
std::string ShortValue(Measure m, int body) {
  switch (m) {
    case Measure::kSize:
      return Thousands(2 * RadiusKm(body)) + " km";
    case Measure::kDay: {
      const double h = std::abs(DayHours(body));
      return (DayHours(body) < 0 ? "-" : "") + (h < 72 ? Fmt("%.1f h", h) : Fmt("%.1f d", h / 24));
    }
    case Measure::kGravity:
      return Fmt("%.2f g", GravityMs2(body) / 9.80665);
    case Measure::kOrbit:
      return OrbitDays(body) > 700 ? Fmt("%.1f y", OrbitDays(body) / 365.25) : Fmt("%.1f d", OrbitDays(body));
  }
  return "";
}

// The tree of topics 1-4: three groups (level 0), each with an "all" sub-choice (digit 0) and bodies.
struct Group {
  const char* label;
  std::vector<int> bodies;   // the overview
  std::vector<int> singles;  // sub-choices 1, 2 ...
};
const std::vector<Group>& Groups() {
  static const std::vector<Group> g = {
      {"Rocky", {0, 1, 2, 3}, {1, 3}},
      {"Giants", {4, 5, 6, 7}, {4}},
      {"Moons", {9, 13, 14, 15, 16}, {15}},
  };
  return g;
}

std::string MeasureText(Measure m, const std::vector<int>& bodies, int focus) {
  std::string t;
  auto name = [](int b) { return std::string(Art(b).name); };
  const int earth = 2;
  switch (m) {
    case Measure::kSize:
      t = focus >= 0 ? name(focus) + " measures " + Value(m, focus) +
                           Fmt(", %.2f times the Earth's ", RadiusKm(focus) / RadiusKm(earth)) + "diameter of " +
                           Thousands(2 * RadiusKm(earth)) + " km. "
                     : std::string("The bodies side by side, drawn to one scale. ");
      t += "\r\rDiameters at the equator:\r";
      for (int b : bodies) t += "  " + name(b) + ": " + Value(m, b) + "\r";
      t += "\rThe Earth's diameter is about 12,756 km; Jupiter's is more than eleven times as wide, and "
           "a thousand Earths and more would fit inside it. The smallest bodies here are the moons: "
           "Ganymede, the largest moon of all, is wider than the planet Mercury, although it has less than half "
           "of Mercury's mass.";
      break;
    case Measure::kDay:
      t = focus >= 0
              ? name(focus) + " turns once about its axis in " + Value(m, focus) + ". "
              : std::string("How long each body takes to turn once about its axis, measured against the stars. ");
      t += "\r\rSidereal rotation periods:\r";
      for (int b : bodies) t += "  " + name(b) + ": " + DayText(b) + "\r";
      t += "\rA solar day, from noon to noon, differs from this turn: on Venus, which spins slowly backwards, "
           "the Sun rises in the west and a solar day lasts about 117 Earth days. The giant planets spin fastest: "
           "Jupiter turns in under ten hours, flattening it visibly at the poles. Moons that always show one "
           "face to their planet turn once in each orbit.";
      break;
    case Measure::kGravity:
      t = focus >= 0 ? "On " + name(focus) + " a falling body gains " + Value(m, focus) + " of speed each second" +
                           Fmt(", %.2f times what it gains on the Earth. ", GravityMs2(focus) / GravityMs2(earth))
                     : std::string("The pull at the surface (for the giants, at the cloud tops) of each body. ");
      t += "\r\rSurface gravity, from mass and radius:\r";
      for (int b : bodies) t += "  " + name(b) + ": " + Value(m, b) + "\r";
      t += "\rAn astronaut who weighs 70 kg on the Earth would weigh about 12 kg on the Moon and 26 kg on "
           "Mars. A body's pull at its surface grows with its mass and falls with the square of its radius, so "
           "Saturn, though 95 times as massive as the Earth, pulls at its cloud tops only a little harder.";
      break;
    case Measure::kOrbit:
      t = focus >= 0 ? name(focus) + " goes once around " + Primary(focus) + " in " + Value(m, focus) + ". "
                     : std::string("How long each body takes to go once around its primary. ");
      t += "\r\rSidereal orbital periods:\r";
      for (int b : bodies) t += "  " + name(b) + " (around " + Primary(b) + "): " + OrbitText(b) + "\r";
      t += "\rThe farther a planet is from the Sun, the slower it moves and the longer its path: Kepler's "
           "third law says the square of the period grows as the cube of the distance. Io, Europa and "
           "Ganymede are locked together: while Ganymede goes round Jupiter once, Europa goes round twice and Io "
           "four times.";
      break;
  }
  return t;
}

// ---- Pictures ----------------------------------------------------------------------------------------------

constexpr Rgb kTileFace{0x00, 0x33, 0x66}, kTileOn{0xFF, 0x99, 0x00}, kPaper{0x00, 0x00, 0x18};

void TilePair(Canvas& c, int x, int y, int w, int h, const std::string& label) {
  for (int look = 0; look < 2; ++look) {
    const int ly = y + look * (h + 1);
    c.Fill(x, ly, w, h, look ? kTileOn : kTileFace);
    c.Bevel(x, ly, w, h, look ? art::kGold : art::kSteelLight, look ? Rgb{0x99, 0x33, 0x00} : art::kNavy, 1);
    TextStyle st;
    st.size = 9, st.color = look ? art::kBlack : art::kWhite, st.align = Align::kCenter;
    c.TextBox(x, ly, w, h, label, st);
  }
}

void TopicPicture(Context& ctx, const std::string& path, const std::string& title, const std::string& hint,
                  const std::vector<std::pair<int, std::string>>& labels) {
  ctx.Later([&ctx, path, title, hint, labels] {
    const layout::Place a = cl::kTopicArea;
    Canvas c(a.w, a.h);
    c.VGradient(0, 0, a.w, a.h, Rgb{0x00, 0x00, 0x33}, art::kBlack);
    c.Bevel(0, 0, a.w, a.h, art::kSteelLight, art::kNavy, 1);
    TextStyle t;
    t.size = 14, t.style = 1, t.color = art::kGold, t.align = Align::kCenter;
    c.TextBox(0, 3, a.w, 18, title, t);
    TextStyle s;
    s.size = 9, s.color = art::kSky;
    for (const auto& [y, label] : labels) c.Text(6, y, label, s);
    TextStyle h;
    h.size = 9, h.color = art::kGrey5;
    c.Paragraph(6, a.h - 30, a.w - 12, hint, h, 1);
    ctx.Pict(path, c);
  });
}

// Globes to scale across a 400 x 300 frame, turning; labels under them.
struct GlobeMovie {
  std::string title;
  std::vector<int> bodies;
  std::vector<std::string> labels;
  std::vector<double> spin;  // radians a frame
};
constexpr int kFrames = 10, kFps = 5;

void QueueGlobeMovie(Context& ctx, const std::string& path, GlobeMovie m) {
  MovieParams p;
  p.width = cl::kMovie.w, p.height = cl::kMovie.h, p.fps = kFps, p.frames = kFrames;
  auto shared = std::make_shared<GlobeMovie>(std::move(m));
  auto stars = std::make_shared<Canvas>(p.width, p.height);
  DrawStars(*stars, ctx.planetsAndStars().Stars(), 1.0 + path.size() % 7, 0.2, 400, 5.5, 0.8);
  ctx.MovieDrawn(path, p, [&ctx, shared, stars, p](int frame) {
    Canvas c(p.width, p.height);
    c.Blit(*stars, 0, 0, p.width, p.height, 0, 0);
    const GlobeMovie& g = *shared;
    // Ringed globes take the rings' width.
    auto half = [](int b) { return RadiusKm(b) * std::max(1.0, Art(b).rings); };
    double sum = 0, rmax = 0;
    for (int b : g.bodies) sum += 2 * half(b), rmax = std::max(rmax, RadiusKm(b));
    const double gap = 10;
    const double width = p.width - 20 - gap * (g.bodies.size() - 1);
    const double scale = std::min(95.0 / rmax, width / sum);
    double x = (p.width - (sum * scale + gap * (g.bodies.size() - 1))) / 2;
    const double cy = 150;
    for (size_t i = 0; i < g.bodies.size(); ++i) {
      const BodyArt& art = Art(g.bodies[i]);
      const double r = RadiusKm(art.body) * scale, hw = half(art.body) * scale;
      PlanetView v;
      v.radius = std::max(r, 0.8);
      v.cx = x + hw, v.cy = cy;
      v.centreLon = 1.0 + frame * (i < g.spin.size() ? g.spin[i] : 0.15);
      v.tilt = 0.2;
      v.rings = art.rings;
      v.atmosphere = art.atmosphere;
      v.light[0] = -0.5, v.light[1] = 0.2, v.light[2] = 0.8;
      DrawPlanet(c, ctx.planetsAndStars().Planet(art.texture), v);
      TextStyle st;
      st.size = 9, st.color = art::kWhite, st.align = Align::kCenter;
      const int row = (g.bodies.size() > 3 && i % 2) ? 16 : 0;
      c.TextBox(int(v.cx) - 45, int(cy + 100) + row, 90, 12, art.name, st);
      st.color = art::kGold;
      if (i < g.labels.size()) c.TextBox(int(v.cx) - 45, int(cy + 112) + row, 90, 12, g.labels[i], st);
      x += 2 * hw + gap;
    }
    TextStyle t;
    t.size = 12, t.style = 1, t.color = art::kSky, t.align = Align::kCenter;
    c.TextBox(0, 8, p.width, 18, g.title, t);
    return c.CopyPixels();
  });
}

double SpinFor(Measure m, int body) {
  if (m != Measure::kDay) return 0.12;
  // A turn of the Earth is a quarter turn a second; slower and backwards spins as they are.
  const double earth_hours = 23.934;
  return std::clamp(kPi / 2 / kFps * earth_hours / DayHours(body), -0.9, 0.9);
}

std::string Code(int v) { return std::to_string(v); }

// ---- Topics 1-4 ---------------------------------------------------------------------------------------------

void BuildTreeTopic(Context& ctx, const TopicInfo& info) {
  const std::string dir = std::string(kDir) + "TOPIC" + Code(info.topic) + ":";
  const std::string script_path = std::string(kDir) + "TOPIC" + Code(info.topic) + ".TXT";
  const std::string picture = dir + "PICTURE.PIC", tiles = dir + "TILES.PIC";
  const layout::Place a = cl::kTopicArea;
  constexpr int tw = 60, th = 20, col_gap = 6, top = 44, row_gap = 24;
  Script s;
  s.Comment(std::string("Compare: ") + info.button + ". Tiles: picture, x, y, w, h, source x, y, code, key, detail.");
  s.Row({"POWER", "1"});
  s.Row({"PICT", picture, Code(a.x), Code(a.y), Code(a.w), Code(a.h), "0", "0"});
  Canvas sheet(3 * (tw + 1), 8 * 2 * (th + 1));
  int sheet_row = 0;
  std::vector<std::vector<std::string>> heads, subs, combos;
  const auto& groups = Groups();
  for (size_t g = 0; g < groups.size(); ++g) {
    const Group& grp = groups[g];
    const int c = static_cast<int>(g) + 1;
    const int x = a.x + 5 + static_cast<int>(g) * (tw + col_gap);
    auto tile = [&](int code, int y, const std::string& label, int key, const std::string& detail) {
      const int sx = static_cast<int>(g) * (tw + 1), sy = sheet_row * 2 * (th + 1);
      TilePair(sheet, sx, sy, tw, th, label);
      ++sheet_row;
      std::vector<std::string> r = {"ITEM",   tiles,    Code(x),  Code(y),   Code(tw),
                                    Code(th), Code(sx), Code(sy), Code(code)};
      if (key >= 0) r.push_back(Code(key)), r.push_back(detail);
      return r;
    };
    sheet_row = 0;
    // The head carries the group's overview (key 10c); "all" (digit 0) names no detail of its own.
    const std::string overview = dir + "D" + Code(10 * c) + ".TXT";
    heads.push_back(tile(c, top, grp.label, 10 * c, overview));
    subs.push_back(tile(10 * c, top + row_gap + 6, "All", -1, ""));
    {
      GlobeMovie m;
      m.title = std::string(info.title) + ": " + grp.label;
      m.bodies = grp.bodies;
      for (int b : grp.bodies)
        m.labels.push_back(ShortValue(info.measure, b)), m.spin.push_back(SpinFor(info.measure, b));
      const std::string mov = dir + "D" + Code(10 * c) + ".MOV", txt = dir + "D" + Code(10 * c) + ".TXT",
                        text = dir + "T" + Code(10 * c) + ".TXT";
      QueueGlobeMovie(ctx, mov, m);
      Script d;
      d.Row({"MOOV", mov});
      d.Row({"TEXT", text});
      ctx.Bytes(txt, d.Bytes());
      ctx.Bytes(text, TextBytes(MeasureText(info.measure, grp.bodies, -1)));
    }
    for (size_t k = 0; k < grp.singles.size(); ++k) {
      const int body = grp.singles[k];
      const int code = 10 * c + static_cast<int>(k) + 1;
      const std::string detail = dir + "D" + Code(code) + ".TXT";
      // Gravity's Ganymede is the choice without a detail.
      const bool missing = info.measure == Measure::kGravity && body == 15;
      subs.push_back(tile(code, top + row_gap * static_cast<int>(k + 2) + 6, Art(body).name, missing ? -1 : code,
                          missing ? "" : detail));
      if (missing) continue;
      // Both bodies chosen: their digits add up to 3, the key of the pair beside the Earth.
      if (k == 1 && grp.singles.size() == 2) {
        const int pair_key = 10 * c + 3;
        const std::string pd = dir + "D" + Code(pair_key) + ".TXT", pm = dir + "D" + Code(pair_key) + ".MOV",
                          pt = dir + "T" + Code(pair_key) + ".TXT";
        std::vector<int> three = {grp.singles[0], grp.singles[1], 2};
        GlobeMovie m3;
        m3.title = std::string(info.title) + ": " + Art(three[0]).name + ", " + Art(three[1]).name + " and the Earth";
        m3.bodies = three;
        for (int b : three)
          m3.labels.push_back(ShortValue(info.measure, b)), m3.spin.push_back(SpinFor(info.measure, b));
        QueueGlobeMovie(ctx, pm, m3);
        Script d3;
        d3.Row({"MOOV", pm});
        d3.Row({"TEXT", pt});
        ctx.Bytes(pd, d3.Bytes());
        ctx.Bytes(pt, TextBytes(MeasureText(info.measure, three, -1)));
        combos.push_back({"KEY", "", "", "", "", "", "", "", "", Code(pair_key), pd});
      }
      GlobeMovie m;
      m.title = std::string(info.title) + ": " + Art(body).name + " and the Earth";
      m.bodies = {body, 2};
      m.labels = {ShortValue(info.measure, body), ShortValue(info.measure, 2)};
      m.spin = {SpinFor(info.measure, body), SpinFor(info.measure, 2)};
      const std::string mov = dir + "D" + Code(code) + ".MOV", text = dir + "T" + Code(code) + ".TXT";
      QueueGlobeMovie(ctx, mov, m);
      Script d;
      d.Row({"MOOV", mov});
      d.Row({"TEXT", text});
      ctx.Bytes(detail, d.Bytes());
      std::vector<int> pair = {body, 2};
      ctx.Bytes(text, TextBytes(MeasureText(info.measure, pair, body)));
    }
  }
  // Heads first: the room's first tile (view 1000) is the first group's head.
  for (auto& r : combos) subs.push_back(r);
  for (auto& r : heads) s.Row(r);
  for (auto& r : subs) s.Row(r);
  ctx.Bytes(script_path, s.Bytes());
  ctx.Pict(tiles, sheet);
  TopicPicture(ctx, picture, info.title, "Pick a group above, then one of its bodies.", {});
}

// ---- Topic 0: the largest craters ----------------------------------------------------------------------------

struct Crater {
  std::string name;
  double lat = 0, lon = 0, size = 0;
};

std::vector<Crater> LargestCraters(const std::filesystem::path& data, const char* body, size_t n) {
  std::vector<Crater> out;
  for (const Feature& f : LoadFeatures(data, body))
    if (f.code == "AA") out.push_back({f.name, f.lat, f.lon, f.size});
  std::stable_sort(out.begin(), out.end(), [](const Crater& a, const Crater& b) { return a.size > b.size; });
  if (out.size() < n) {
    // Without the gazetteer: named stand-ins, so the room still has its twelve tiles.
    for (size_t i = out.size(); i < n; ++i)
      out.push_back({std::string(body) + " crater " + char('A' + i), 10.0 * i - 20, 40.0 + 70 * i, 300.0 - 60 * i});
  }
  out.resize(n);
  return out;
}

// Windows-1252 names back to UTF-8 for the text writers.
std::string ToUtf8(const std::string& w1252) {
  std::string out;
  for (unsigned char ch : w1252) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch >= 0xA0) {
      out += static_cast<char>(0xC0 | ch >> 6);
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

void QueueCraterMovie(Context& ctx, const std::string& path, int body, Crater cr) {
  MovieParams p;
  p.width = cl::kMovie.w, p.height = cl::kMovie.h, p.fps = kFps, p.frames = kFrames;
  ctx.MovieDrawn(path, p, [&ctx, body, cr, p](int frame) {
    Canvas c(p.width, p.height);
    DrawSpaceBackground(c, art::kBlack, Rgb{0x00, 0x00, 0x22});
    const BodyArt& art = Art(body);
    PlanetView v;
    v.radius = 125, v.cx = p.width / 2.0, v.cy = 150;
    v.tilt = cr.lat * kPi / 180;
    // Texture longitude runs east from 180 degrees west; the crater turns in to face the viewer.
    const double lon = cr.lon * kPi / 180 + kPi;
    const double t = double(frame) / (kFrames - 1);
    v.centreLon = lon - 0.9 * (1 - t);
    v.atmosphere = art.atmosphere;
    v.light[0] = -0.3, v.light[1] = 0.3, v.light[2] = 0.9, v.ambient = 0.15;
    DrawPlanet(c, ctx.planetsAndStars().Planet(art.texture), v);
    // The crater's rim, to scale, on the turning globe.
    const double rho = cr.size / 2 / RadiusKm(body);
    const double ct = std::cos(v.tilt), st = std::sin(v.tilt);
    const double la = cr.lat * kPi / 180, dl = lon - v.centreLon;
    const double C[3] = {std::cos(la) * std::sin(dl), std::sin(la), std::cos(la) * std::cos(dl)};
    const double E[3] = {std::cos(dl), 0, -std::sin(dl)};
    const double N[3] = {-std::sin(la) * std::sin(dl), std::cos(la), -std::sin(la) * std::cos(dl)};
    for (int k = 0; k < 720; ++k) {
      const double a = k * kPi / 360;
      double P[3];
      for (int j = 0; j < 3; ++j)
        P[j] = C[j] * std::cos(rho) + (E[j] * std::cos(a) + N[j] * std::sin(a)) * std::sin(rho);
      const double x = P[0], y = P[1] * ct - P[2] * st, z = P[1] * st + P[2] * ct;
      if (z <= 0) continue;
      c.Put(int(v.cx + x * v.radius), int(v.cy - y * v.radius), art::kRed.Xrgb());
    }
    TextStyle ts;
    ts.size = 12, ts.style = 1, ts.color = art::kSky, ts.align = Align::kCenter;
    c.TextBox(0, 6, p.width, 18, cr.name + ", " + art.name, ts);
    ts.size = 10, ts.style = 0, ts.color = art::kGold;
    c.TextBox(0, 280, p.width, 14, Thousands(cr.size) + " km across", ts);
    return c.CopyPixels();
  });
}

void BuildCraterTopic(Context& ctx, const std::filesystem::path& data) {
  const std::string dir = std::string(kDir) + "CRATER:";
  const std::string picture = dir + "PICTURE.PIC", tiles = dir + "TILES.PIC";
  const layout::Place a = cl::kTopicArea;
  struct Which {
    int body;
    const char* gazetteer;
  };
  const Which groups[4] = {{9, "Moon"}, {3, "Mars"}, {1, "Venus"}, {0, "Mercury"}};
  constexpr int tw = 62, th = 20;
  Canvas sheet(3 * (tw + 1), 4 * 2 * (th + 1));
  Script s;
  s.Comment("Compare: the largest craters, three a body. Tiles: picture, x, y, w, h, source x, y, code, key, detail.");
  s.Row({"PICT", picture, Code(a.x), Code(a.y), Code(a.w), Code(a.h), "0", "0"});
  std::vector<std::pair<int, std::string>> labels;
  for (int g = 0; g < 4; ++g) {
    const std::vector<Crater> craters = LargestCraters(data, groups[g].gazetteer, 3);
    const int y = 50 + g * 40;
    labels.push_back({y - a.y - 12, Art(groups[g].body).name});
    for (int i = 0; i < 3; ++i) {
      const int n = g * 3 + i, key = n + 1;
      const int sx = i * (tw + 1), sy = g * 2 * (th + 1);
      // Canvas texts are Windows-1252 like the gazetteer names.
      std::string name = craters[i].name;
      if (name.size() > 12) name = name.substr(0, 11) + ".";
      TilePair(sheet, sx, sy, tw, th, name);
      const std::string detail = dir + "D" + Code(key) + ".TXT", mov = dir + "D" + Code(key) + ".MOV",
                        text = dir + "T" + Code(key) + ".TXT";
      s.Row({"ITEM", tiles, Code(a.x + 5 + i * (tw + 3)), Code(y), Code(tw), Code(th), Code(sx), Code(sy), Code(key),
             Code(key), detail});
      Script d;
      d.Row({"MOOV", mov});
      d.Row({"TEXT", text});
      ctx.Bytes(detail, d.Bytes());
      QueueCraterMovie(ctx, mov, groups[g].body, craters[i]);
      const Crater& cr = craters[i];
      const int b = groups[g].body;
      std::string t = ToUtf8(cr.name) + " is one of the largest craters on " + (b == 9 ? "the Moon" : Art(b).name) +
                      ": " + Thousands(cr.size) + " km across, " + Fmt("%.0f", 100 * cr.size / (2 * RadiusKm(b))) +
                      " % of the body's diameter of " + Thousands(2 * RadiusKm(b)) + " km.\r\rIt lies at " +
                      Fmt("%.1f\xC2\xB0 ", std::abs(cr.lat)) + (cr.lat >= 0 ? "north" : "south") + ", " +
                      Fmt("%.1f\xC2\xB0 east", cr.lon) + ".\r\rThe three largest on " +
                      (b == 9 ? "the Moon" : Art(b).name) + ":\r";
      for (const Crater& o : craters) t += "  " + ToUtf8(o.name) + ": " + Thousands(o.size) + " km\r";
      t += "\rCraters are dug by asteroids and comets striking at tens of kilometres a second: the blow melts and "
           "throws out rock far beyond the rim, and the largest basins have rings of mountains inside them. On a "
           "body with little or no air, such as the Moon or Mercury, craters last for billions of years; on Venus the "
           "thick atmosphere stops small bodies before they reach the ground, and the surface itself has been "
           "renewed, so its craters are few and young. Gravity there is " +
           Fmt("%.2f m/s/s.", GravityMs2(b));
      ctx.Bytes(text, TextBytes(t));
    }
  }
  ctx.Bytes(std::string(kDir) + "TOPIC0.TXT", s.Bytes());
  ctx.Pict(tiles, sheet);
  TopicPicture(ctx, picture, "LARGEST CRATERS", "Choose a crater: the globe turns to it.", labels);
}

// ---- Sheets --------------------------------------------------------------------------------------------------

void BuildSheets(Context& ctx) {
  ctx.Later([&ctx] {
    Canvas c(cl::kTopicButtonsSheet.w, cl::kTopicButtonsSheet.h);
    const char* names[5] = {"Largest craters", "Sizes", "Day lengths", "Gravity", "Orbits"};
    for (const cl::TopicButton& b : cl::kTopicButtons) {
      art::Button(c, 0, b.look_y, b.place.w, b.place.h, names[b.topic], State::kNormal, 11);
      art::Button(c, 0, b.look_y + b.place.h + 1, b.place.w, b.place.h, names[b.topic], State::kPressed, 11);
    }
    ctx.Pict(cl::kTopicButtonsPath, c);
  });
  ctx.Later([&ctx] {
    const layout::Looks l = cl::kTopicNames;
    Canvas c(cl::kTopicNamesSheet.w, cl::kTopicNamesSheet.h);
    const char* names[6] = {"", "CRATERS", "SIZES", "DAYS", "GRAVITY", "ORBITS"};
    for (int k = 0; k < l.count; ++k) {
      c.Fill(0, l.LookY(k), l.w, l.h, art::kBlack);
      TextStyle st;
      st.size = 10, st.style = 1, st.color = art::kGreen, st.align = Align::kCenter;
      c.TextBox(0, l.LookY(k), l.w, l.h, names[k], st);
    }
    ctx.Pict(cl::kTopicNamesPath, c);
  });
  ctx.Later([&ctx] {
    const layout::Place p = cl::kPanel;
    Canvas c(p.w, p.h, kPaper);
    c.Bevel(0, 0, p.w, p.h, art::kSteelLight, art::kNavy, 2);
    ctx.Pict(cl::kPanelPath, c);
  });
  ctx.Later([&ctx] {
    const layout::Place f = cl::kPlayerFrame;
    Canvas c(f.w, f.h);
    art::Panel(c, 0, 0, f.w, f.h);
    c.Fill(1, 1, 400, 316, art::kBlack);
    art::Rivets(c, 402, 4, 9, f.h - 8, 24);
    ctx.Pict(cl::kPlayerFramePath, c);
  });
}

}  // namespace

void BuildCompare(Context& c, const std::filesystem::path& data) {
  BuildSheets(c);
  Script index;
  index.Comment("Compare topics: number, topic script.");
  index.Row({"0", std::string(kDir) + "TOPIC0.TXT"});
  for (const TopicInfo& t : kTopics) index.Row({Code(t.topic), std::string(kDir) + "TOPIC" + Code(t.topic) + ".TXT"});
  c.Bytes(cl::kIndexPath, index.Bytes());
  // Topic 0's script is written by the crater topic under its own name.
  for (const TopicInfo& t : kTopics) BuildTreeTopic(c, t);
  BuildCraterTopic(c, data);
}

}  // namespace mkmedia
