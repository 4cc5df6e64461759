#include <algorithm>
#include <cmath>
#include <memory>

#include "art/Widgets.h"
#include "content/museum/MuseumMedia.h"
#include "rooms/layout/CraftFilm.h"

namespace mkmedia::museum {
namespace {

namespace cf = layout::craft_film;
constexpr double kPi = 3.14159265358979323846;

// The part a step of the second series lights, when the steps show the instruments one by one.
uint8_t StepLit(bool multiprobe, int step) {
  static constexpr uint8_t kMariner9[7] = {
      kInstrumentPart,      kFirstInstrument,     kFirstInstrument, kFirstInstrument + 1,
      kFirstInstrument + 2, kFirstInstrument + 2, kBodyPart};
  static constexpr uint8_t kProbes[7] = {
      255, kFirstInstrument, kFirstInstrument + 1, kFirstInstrument + 1, kFirstInstrument + 1, kBodyPart, kThirdPart};
  const int i = step < 0 ? 0 : step > 6 ? 6 : step;
  return (multiprobe ? kProbes : kMariner9)[i];
}

void Console(Canvas& c, const std::string& title, const std::string& line) {
  const int top = cf::kConsole.y;
  art::Panel(c, 0, top, c.W(), c.H() - top, art::kSteel);
  art::Rivets(c, 0, top, c.W(), c.H() - top, 20);
  const layout::Place cap = cf::kCaption;
  art::Display(c, cap.x, cap.y, cap.w, cap.h);
  TextStyle head;
  head.size = 13, head.style = 1, head.color = art::kGreen;
  c.Text(cap.x + 10, cap.y + 10, title, head);
  TextStyle body;
  body.size = 11, body.color = art::kGreen;
  c.Paragraph(cap.x + 10, cap.y + 36, cap.w - 20, line, body);
  // The wells the controls sit in.
  const layout::Place n = cf::kCraftName.place;
  art::Display(c, n.x - 3, n.y - 2, n.w + 6, n.h + 4);
  c.Fill(cf::kHub.x - 3, cf::kHub.y - 3, cf::kHub.w + 6, c.H() - cf::kHub.y + 3, art::kDeep);
  c.Fill(508, 388, 132, 92, art::kNavy);
}

}  // namespace

std::vector<uint32_t> CloseViewFrame(const Craft& craft, bool multiprobe, int k) {
  const int series = int(craft.steps.size());
  Canvas c(layout::museum::film::kFrame.w, layout::museum::film::kFrame.h);
  double deploy = 1, azimuth = k * kPi / 3 + 0.5, elevation = 0.3;
  uint8_t lit = 0;
  std::string title = craft.title, line;
  if (k < cf::kCycleLength) {
    line = "View " + std::to_string(k + 1) + " of 6, turned " + std::to_string(k * 60) + " degrees.";
  } else {
    const int s = std::min(k - cf::kCycleLength, std::max(0, series - 1));
    // From the side where every boom shows as it unfolds.
    azimuth = craft.deploySteps ? -1.3 : 0.9, elevation = 0.35;
    if (craft.deploySteps) {
      deploy = series > 1 ? double(s) / (series - 1) : 1;
    } else {
      // The instruments one by one, seen from the side they face.
      lit = StepLit(multiprobe, s);
      if (!multiprobe) elevation = -0.45;
    }
    line = "Step " + std::to_string(s + 1) + " of " + std::to_string(series) + ": " +
           (s < series ? craft.steps[size_t(s)] : "");
  }
  const model3d::Model model = ModelOf(craft.exhibit, deploy, multiprobe);
  model3d::Camera cam;
  cam.azimuth = azimuth, cam.elevation = elevation, cam.fov = 0.5;
  cam.distance = std::min(ModelOf(craft.exhibit, 1, multiprobe).Extent(0.97), 3.4) / std::sin(cam.fov / 2) * 1.2;
  model3d::RenderOptions o;
  o.starSeed = uint32_t(craft.exhibit * 7 + (multiprobe ? 3 : 0));
  o.lit = lit;
  // Seen from below, the Sun lights the side that faces the camera.
  if (elevation < 0) o.light.z = -0.5;
  const int h = cf::kConsole.y;
  model3d::Render r = model3d::Draw(model, cam, c.W(), h, o);
  model3d::Put(c, r, 0, 0);
  Console(c, title, line);
  return c.CopyPixels();
}

void CloseViewMovie(Context& ctx, const std::string& path, const Craft& craft, bool multiprobe) {
  MovieParams params;
  params.width = layout::museum::film::kFrame.w;
  params.height = layout::museum::film::kFrame.h;
  params.fps = 1;  // still k at k seconds, each a key frame
  params.frames = cf::kCycleLength + int(craft.steps.size());
  const Craft* c = &craft;
  ctx.MovieDrawn(path, params, [c, multiprobe](int k) { return CloseViewFrame(*c, multiprobe, k); });
}

void PageMovie(Context& ctx, const std::string& path, PageMovieKind kind, int w, int h) {
  MovieParams params;
  params.width = w, params.height = h;
  params.fps = 12;
  params.frames = 24;
  Context* pc = &ctx;
  ctx.MovieDrawn(path, params, [pc, kind, w, h](int k) {
    Canvas c(w, h);
    if (kind == PageMovieKind::kTurning) {
      const model3d::Model model = ModelOf(4);
      model3d::Camera cam;
      cam.azimuth = k * 2 * kPi / 24, cam.elevation = 0.3, cam.fov = 0.55;
      cam.distance = 3.6 / std::sin(cam.fov / 2);
      model3d::RenderOptions o;
      o.starSeed = 44;
      model3d::Put(c, model3d::Draw(model, cam, w, h, o), 0, 0);
    } else {
      // Neptune grows as the spacecraft comes in and slides out of the picture as it passes.
      DrawSpaceBackground(c, {0, 0, 0}, {0, 0, 0x33});
      DrawStars(c, pc->planetsAndStars().Stars(), 5.2, -0.35, 900, 5.0, 0.8);
      PlanetView v;
      const double t = k / 23.0;
      v.radius = 12 + 150 * t * t;
      v.cx = w * (0.5 - 0.2 * t * t * t), v.cy = h * 0.5 + 40 * t * t;
      v.centreLon = 1.0 + t, v.tilt = 0.3, v.atmosphere = 0.5;
      v.light[0] = 0.7, v.light[1] = 0.2, v.light[2] = 0.6;
      DrawPlanet(c, pc->planetsAndStars().Planet("neptune"), v);
    }
    return c.CopyPixels();
  });
}

}  // namespace mkmedia::museum
