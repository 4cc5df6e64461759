// The probe room: its backgrounds, control sheet, frames and panorama panel; PROB_SCR.TXT with one row
// per ready-made mission, each mission's arrival presentation (movie, slides, narration), the shared
// "payload on orbit" and "crashed" presentations of each target body, and the wide pictures.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/Probe.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

using art::State;
namespace pl = layout::probe;

struct Target {
  const char* key;      // file names
  const char* texture;  // the texture's name
  const char* name;     // as narrated
  double atmosphere;
};
constexpr Target kTargets[] = {
    {"MARS", "mars", "Mars", 0.3},          {"VENUS", "venus", "Venus", 0.8},
    {"MOON", "moon", "the Moon", 0},        {"MERCURY", "mercury", "Mercury", 0},
    {"JUPITER", "jupiter", "Jupiter", 0.4}, {"NEPTUNE", "neptune", "Neptune", 0.4},
    {"SATURN", "saturn", "Saturn", 0.3},
};
enum TargetIndex { kMars, kVenus, kMoon, kMercury, kJupiter, kNeptune, kSaturn };

struct Probe {
  const char* name;
  int target;
  const char* arrival;  // narrated over the movie
  const char* slide;    // narrated over the second slide
  const char* code;     // panorama scene code or NO_VR
};
// Rows by mission identifier (the ready-made missions' order).
constexpr Probe kProbes[12] = {
    {"MARINER 4", kMars, "Mariner 4 flies past Mars and sends back the first close pictures of another planet.",
     "Craters, not canals: the pictures show an old and cratered surface.", "NO_VR"},
    {"MARINER 9", kMars, "Mariner 9 brakes into orbit around Mars while a dust storm hides the whole planet.",
     "When the dust settles, huge volcanoes and canyons appear.", "NO_VR"},
    {"VENERA 7", kVenus, "Venera 7 falls through the thick clouds of Venus under its parachute.",
     "It is the first probe to send data from the surface of another planet.", "NO_VR"},
    {"VIKING 1", kMars, "Viking 1 enters orbit, and its lander touches down on the plain of Chryse.",
     "The lander digs in the soil and looks for signs of life.", "NO_VR"},
    {"SPIRIT", kMars, "Spirit bounces down inside its airbags in Gusev crater.",
     "The rover drives out to look at the rocks of the crater floor.", "A100"},
    {"APOLLO 11", kMoon, "The lunar module Eagle lands in the Sea of Tranquility.",
     "Two astronauts walk on the Moon and collect the first samples.", "NO_VR"},
    {"MARINER 10", kMercury, "Mariner 10 swings past Venus on its way to Mercury.",
     "Mercury looks much like the Moon: craters everywhere.", "NO_VR"},
    {"PIONEER 10", kJupiter, "Pioneer 10 crosses the asteroid belt and passes Jupiter.",
     "The giant planet's radiation belts are stronger than anyone expected.", "NO_VR"},
    {"PIONEER VENUS 1", kVenus, "Pioneer Venus 1 enters orbit and maps Venus by radar.",
     "Under the clouds lie highlands, plains and great volcanoes.", "NO_VR"},
    {"VOYAGER 2", kNeptune, "Voyager 2 reaches Neptune twelve years after leaving Earth.",
     "Its pictures show a great dark spot and bright high clouds.", "NO_VR"},
    {"VOYAGER 1", kSaturn, "Voyager 1 flies past Saturn and its moon Titan.",
     "The rings break up into thousands of narrow ringlets.", "NO_VR"},
    {"APOLLO 17", kMoon, "Challenger lands in the valley of Taurus Littrow.",
     "The astronauts drive the rover to collect the last Apollo samples.", "B100"},
};

std::string Path(const char* folder, const std::string& file) {
  return std::string(":MEDIA:PROBE:") + folder + ":" + file;
}
std::string Id(int m) {
  char b[8];
  std::snprintf(b, sizeof b, "M%02d", m);
  return b;
}
std::string MoviePath(int target) { return Path("MOVIES", std::string(kTargets[target].key) + ".MOV"); }

// A body seen from the approaching craft, `near` from 0 (far) to 1 (close).
void DrawApproach(Canvas& c, PlanetsAndStars& sky, const Target& t, double near, double lon) {
  DrawSpaceBackground(c, art::kBlack, art::kNavy);
  DrawStars(c, sky.Stars(), 1.0 + lon, -0.3, c.W() * 1.2, 5.5, 0.8);
  PlanetView v;
  v.cx = c.W() * (0.62 - 0.1 * near);
  v.cy = c.H() * 0.5;
  v.radius = c.H() * (0.12 + 0.3 * near);
  v.centreLon = lon, v.tilt = 0.3, v.ambient = 0.08, v.atmosphere = t.atmosphere;
  v.rings = std::string(t.key) == "SATURN" ? 2.2 : 0;
  DrawPlanet(c, sky.Planet(t.texture), v);
}

void Caption(Canvas& c, const std::string& text) {
  TextStyle st;
  st.size = 12, st.style = 1, st.color = art::kGold, st.align = Align::kCenter, st.shadow = 1;
  c.TextBox(0, c.H() - 26, c.W(), 20, text, st);
}

// Two-look controls: normal or selected.
void DrawSheet(Canvas& c) {
  const std::pair<layout::Looks, const char*> buttons[] = {
      {pl::kPresentation, pl::kButtonTexts[0]}, {pl::kGame, pl::kButtonTexts[1]},
      {pl::kLaunch, pl::kButtonTexts[2]},       {pl::kPicture, pl::kButtonTexts[3]},
      {pl::kPanorama, pl::kButtonTexts[4]},     {pl::kReturn, pl::kButtonTexts[5]}};
  for (const auto& [l, text] : buttons)
    for (int k = 0; k < l.count; ++k)
      art::Button(c, l.LookX(k), l.LookY(k), l.w, l.h, text, k ? State::kPressed : State::kNormal, 11);
  // The launch strip's second look says what a click does while flying.
  art::Button(c, pl::kLaunch.LookX(0), pl::kLaunch.LookY(0), pl::kLaunch.w, pl::kLaunch.h, "LAUNCH", State::kNormal,
              12);
  art::Button(c, pl::kLaunch.LookX(1), pl::kLaunch.LookY(1), pl::kLaunch.w, pl::kLaunch.h, "STOP", State::kSelected,
              12);
  TextStyle st;
  st.size = 9, st.style = 1, st.color = art::kGreen, st.align = Align::kCenter;
  for (int k = 0; k < pl::kLabel.count; ++k) {
    c.Fill(pl::kLabel.LookX(k), pl::kLabel.LookY(k), pl::kLabel.w, pl::kLabel.h, art::kBlack);
    c.TextBox(pl::kLabel.LookX(k), pl::kLabel.LookY(k), pl::kLabel.w, pl::kLabel.h, pl::kLabels[k], st);
  }
  for (const layout::Looks& l : {pl::kPlus, pl::kMinus})
    for (int k = 0; k < l.count; ++k) {
      const State s = k == 0 ? State::kNormal : k == 1 ? State::kPressed : State::kDisabled;
      art::ButtonFace(c, l.LookX(k), l.LookY(k), l.w, l.h, s);
      const Rgb col = art::LabelColor(s);
      const int cx = l.LookX(k) + 5, cy = l.LookY(k) + 5;
      c.Fill(cx - 3, cy, 7, 1, col);
      if (l.x == pl::kPlus.x) c.Fill(cx, cy - 3, 1, 7, col);
    }
}

// The room: a dark observatory with the console below; `window` draws the big screen's frame.
void DrawRoom(Canvas& c, bool window) {
  c.VGradient(0, 0, c.W(), c.H(), {0x10, 0x18, 0x30}, {0x04, 0x06, 0x10});
  for (int x = 0; x < c.W(); x += 40) c.Fill(x, 0, 1, 334, {0x18, 0x22, 0x40});
  const layout::Place k = pl::kConsole;
  art::Panel(c, 0, k.y, c.W(), c.H() - k.y, art::kDeep);
  art::Panel(c, k.x, k.y, k.w, k.h, art::kSteel);
  art::Rivets(c, k.x, k.y, k.w, k.h, 16);
  art::Display(c, pl::kLabelStrip.x - 3, pl::kLabelStrip.y - 2, pl::kLabelStrip.w + 6, pl::kLabelStrip.h + 4);
  c.Fill(pl::kSlot0.x - 3, pl::kSlot0.y - 3, pl::kSlot0.w + 6, 3 * 24 + 5, art::kNavy);
  c.Fill(pl::kHub.x - 3, pl::kHub.y - 3, pl::kHub.w + 6, c.H() - pl::kHub.y + 3, art::kNavy);
  TextStyle st;
  st.size = 16, st.style = 1, st.color = art::kGold, st.align = Align::kCenter, st.shadow = 1;
  if (window) {
    const layout::Place w = pl::kWide;
    art::Panel(c, w.x - 6, w.y - 6, w.w + 12, w.h + 12, art::kSteel, true);
    c.Fill(w.x, w.y, w.w, w.h, art::kBlack);
  } else {
    c.TextBox(10, 60, 200, 24, "PROBES", st);
    st.size = 10, st.style = 0, st.color = art::kSky;
    c.Paragraph(16, 96, 190,
                "Landers, rovers and their pictures: watch the arrival, look around the landing site "
                "and bring samples home.",
                st);
  }
  // The panorama panel's corner stays plain steel.
  art::Panel(c, 16, k.y + 8, 250, 130, art::kSteel, true);
}

void BuildScripts(Context& ctx) {
  Script index;
  index.Comment("Probe room: mission, name, panorama, scripts A, B and C, wide picture.");
  for (int m = 0; m < 12; ++m) {
    const Probe& p = kProbes[m];
    const Target& t = kTargets[p.target];
    const std::string id = Id(m);
    Script a;
    a.Row({"MOOV", MoviePath(p.target)});
    a.Row({"PICT", Path("SLIDES", id + "_1.PIC"), "", "4000"});
    a.Row({"PSND", Path("SLIDES", id + "_2.PIC"), Path("VOICE", id + "_2.WAV")});
    if (m == 4) a.Row({"PSND", Path("SLIDES", id + "_3.PIC"), Path("VOICE", id + "_MISSING.WAV")});
    a.Row({"MSND", MoviePath(p.target), Path("VOICE", id + "_1.WAV")});
    ctx.Bytes(Path("SCRIPTS", id + "_A.TXT"), a.Bytes());
    ctx.Voice(Path("VOICE", id + "_1.WAV"), p.arrival, "en+m3");
    ctx.Voice(Path("VOICE", id + "_2.WAV"), p.slide, "en+f3");
    const std::string b = Path("SCRIPTS", std::string(t.key) + "_B.TXT");
    const std::string c = Path("SCRIPTS", std::string(t.key) + "_C.TXT");
    index.Row({std::to_string(m), p.name, p.code, Path("SCRIPTS", id + "_A.TXT"), b, c, Path("SLIDES", id + "_W.PIC")});
    for (int k = 1; k <= (m == 4 ? 3 : 2); ++k)
      ctx.Later([&ctx, m, k, id] {
        const Probe& pr = kProbes[m];
        Canvas cv(pl::kMedia.w, pl::kMedia.h, art::kBlack);
        DrawApproach(cv, ctx.planetsAndStars(), kTargets[pr.target], 0.4 + 0.25 * k, 0.8 * k + m);
        Caption(cv, k == 1 ? std::string(pr.name) + " arrives" : k == 2 ? pr.slide : "Gusev crater, seen from orbit");
        ctx.Pict(Path("SLIDES", id + "_" + std::to_string(k) + ".PIC"), cv);
      });
    ctx.Later([&ctx, m, id] {
      const Probe& pr = kProbes[m];
      Canvas cv(pl::kWide.w, pl::kWide.h, art::kBlack);
      DrawSpaceBackground(cv, art::kBlack, art::kNavy);
      PlanetView v;
      // A wide limb in daylight, as from a low orbit.
      v.radius = cv.W() * 0.7;
      v.cx = cv.W() / 2.0, v.cy = cv.H() + v.radius * 0.55, v.tilt = 0.25, v.centreLon = m * 0.7, v.ambient = 0.15;
      v.light[0] = -0.3, v.light[1] = 0.5, v.light[2] = 0.8;
      v.atmosphere = kTargets[pr.target].atmosphere;
      DrawPlanet(cv, ctx.planetsAndStars().Planet(kTargets[pr.target].texture), v);
      Caption(cv, std::string(pr.name) + " at " + kTargets[pr.target].name);
      ctx.Pict(Path("SLIDES", id + "_W.PIC"), cv);
    });
  }
  ctx.Bytes(pl::kScriptIndex, index.Bytes());

  // Per target body: the approach movie, and the two endings of the sample-return game.
  for (int ti = 0; ti < int(std::size(kTargets)); ++ti) {
    const Target& t = kTargets[ti];
    MovieParams params;
    params.width = pl::kMedia.w, params.height = pl::kMedia.h, params.fps = 8, params.frames = 16;
    params.codec = VideoCodec::kAnimation;
    ctx.MovieDrawn(MoviePath(ti), params, [&ctx, ti](int k) {
      Canvas cv(pl::kMedia.w, pl::kMedia.h, art::kBlack);
      DrawApproach(cv, ctx.planetsAndStars(), kTargets[ti], k / 15.0, 0.05 * k);
      return cv.QuantisedXrgb();
    });
    for (int ending = 0; ending < 2; ++ending) {
      const std::string key = std::string(t.key) + (ending ? "_C" : "_B");
      Script s;
      s.Row({"PICT", Path("SLIDES", key + ".PIC"), "", "2500"});
      s.Row({"PSND", Path("SLIDES", key + ".PIC"), Path("VOICE", key + ".WAV")});
      ctx.Bytes(Path("SCRIPTS", key + ".TXT"), s.Bytes());
      const std::string line =
          ending ? std::string("The return vehicle crashed back onto ") + t.name + "."
                 : std::string("The payload is on orbit around ") + t.name + ". The samples are on their way home.";
      ctx.Voice(Path("VOICE", key + ".WAV"), line, "en+m3");
      ctx.Later([&ctx, ti, ending, key] {
        Canvas cv(pl::kMedia.w, pl::kMedia.h, art::kBlack);
        DrawApproach(cv, ctx.planetsAndStars(), kTargets[ti], 0.5, 1.5);
        if (ending) {
          cv.Glow(cv.W() * 0.45, cv.H() * 0.38, 30, art::kAmber, 0.9);
        } else {
          for (int a = 0; a < 360; ++a) {
            const double r = a * M_PI / 180;
            cv.Put(int(cv.W() * 0.57 + 130 * std::cos(r)), int(cv.H() * 0.5 + 40 * std::sin(r)), 0xFFCC33);
          }
        }
        Caption(cv, ending ? "Payload crashed" : "Payload on orbit");
        ctx.Pict(Path("SLIDES", key + ".PIC"), cv);
      });
    }
  }
}

}  // namespace

void BuildProbeRoom(Context& ctx, const std::filesystem::path& /*data*/) {
  ctx.Later([&ctx] {
    Canvas c(pl::kSheet.w, pl::kSheet.h, art::kBlack);
    DrawSheet(c);
    ctx.Pict(pl::kControlsPath, c);
  });
  ctx.Later([&ctx] {
    Canvas c(layout::kScreen.w, layout::kScreen.h);
    DrawRoom(c, false);
    ctx.Pict(pl::kBackgroundPath, c);
  });
  ctx.Later([&ctx] {
    Canvas c(layout::kScreen.w, layout::kScreen.h);
    DrawRoom(c, true);
    ctx.Pict(pl::kWindowPath, c);
  });
  ctx.Later([&ctx] {
    const layout::Place f = pl::kFrame;
    Canvas c(f.w, f.h, art::kBlack);
    art::Panel(c, 0, 0, f.w, f.h, art::kSteel, true);
    c.Fill(1, 1, f.w - 2, f.h - 2, art::kBlack);
    ctx.Pict(pl::kFramePath, c);
  });
  ctx.Later([&ctx] {
    const layout::Place p = pl::kPanel;
    Canvas c(p.w, p.h, art::kBlack);
    art::Panel(c, 0, 0, p.w, p.h, art::kDeep);
    art::Rivets(c, 0, 0, p.w, p.h, 14);
    ctx.Pict(pl::kPanelPath, c);
  });
  BuildScripts(ctx);
}

}  // namespace mkmedia
