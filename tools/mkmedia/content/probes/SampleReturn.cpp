// The sample-return game: the body limbs the flight is drawn over (from the real textures, at the
// flight drawing's scale), the lander with its tank and bay where the gauges fill, the landing movie,
// the gauge strips, the panel and the game's five sounds.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/SampleReturn.h"

namespace mkmedia {
namespace {

namespace sr = layout::sample_return;

constexpr Rgb kSoil{0x99, 0x66, 0x33};
constexpr Rgb kHull{0xCC, 0xCC, 0xCC};
constexpr Rgb kFoil{0xCC, 0x99, 0x33};

const char* Rel(const char* media) { return media; }

// The body's limb: its centre below the view, as the flight drawing puts it.
void DrawLimb(Canvas& c, PlanetsAndStars& sky, const sr::Body& b, int seed) {
  DrawSpaceBackground(c, art::kBlack, art::kNavy);
  DrawStars(c, sky.Stars(), 0.3 + seed * 0.5, 0.2, c.W() * 1.1, 5.5, 0.8);
  PlanetView v;
  v.radius = sr::BodyRadiusPixels(c.H());
  v.cx = c.W() / 2.0;
  v.cy = c.H() + v.radius * sr::kHiddenPart;
  v.tilt = 0.9, v.centreLon = 0.4 * seed, v.ambient = 0.12;
  v.light[0] = -0.4, v.light[1] = 0.6, v.light[2] = 0.7;
  const std::string name = b.texture;
  v.atmosphere = name == "venus" ? 0.8 : name == "mars" ? 0.3 : name == "jupiter" || name == "saturn" ? 0.4 : 0;
  DrawPlanet(c, sky.Planet(b.texture), v);
  TextStyle st;
  st.size = 12, st.style = 1, st.color = art::kSky, st.align = Align::kRight;
  c.TextBox(c.W() - 130, c.H() - 22, 120, 16, b.name, st);
}

// The lander on the ground: the screen places of the gauges are where its tank and bay are.
void DrawLander(Canvas& c, double drop, bool gauges_outline) {
  const int ox = sr::kView.x, oy = sr::kView.y;
  c.VGradient(0, 0, c.W(), 200, art::kBlack, art::kNavy);
  c.VGradient(0, 200, c.W(), c.H() - 200, Scale(kSoil, 0.9), Scale(kSoil, 0.4));
  std::mt19937 rng(7);
  for (int k = 0; k < 60; ++k) {
    int x = int(rng() % 400), y = 205 + int(rng() % 95), w = 3 + int(rng() % 14);
    c.Ellipse(x, y, w, w / 2 + 1, Scale(kSoil, 0.55));
  }
  for (int k = 0; k < 80; ++k) c.Put(int(rng() % 400), int(rng() % 180), 0xFFFFFF);
  const int dy = int(drop);
  // Tank (fuel gauge) and bay (payload gauge) rectangles in view coordinates.
  const int tx = sr::kFuelX - ox, ty = sr::kFuelBottom - sr::kFuelRows - oy, tw = sr::kFuelW, th = sr::kFuelRows;
  const int bx = sr::kPayloadX - ox, by = sr::kPayloadBottom - sr::kPayloadRows - oy, bw = sr::kPayloadW,
            bh = sr::kPayloadRows;
  // Legs.
  for (int side : {-1, 1}) {
    const int fx = side < 0 ? tx - 20 : tx + tw + 20;
    c.Line(side < 0 ? tx + 10 : tx + tw - 10, ty + th - dy, fx, 268 - dy, kHull);
    c.Line(side < 0 ? tx + 11 : tx + tw - 11, ty + th - dy, fx + 1, 268 - dy, kHull);
    c.Fill(fx - 8, 268 - dy, 17, 3, kHull);
  }
  // Descent stage with the tank.
  c.Fill(tx - 4, ty - 4 - dy, tw + 8, th + 8, kFoil);
  c.Bevel(tx - 4, ty - 4 - dy, tw + 8, th + 8, art::kGold, Scale(kFoil, 0.5), 2);
  c.Fill(tx, ty - dy, tw, th, art::kGrey1);
  if (gauges_outline) c.Frame(tx - 1, ty - 1 - dy, tw + 2, th + 2, art::kGrey4);
  // Ascent stage with the sample bay.
  c.Fill(bx - 30, by - 20 - dy, bw + 60, bh + 22, kHull);
  c.Bevel(bx - 30, by - 20 - dy, bw + 60, bh + 22, art::kWhite, art::kGrey3, 2);
  c.Fill(bx, by - dy, bw, bh, art::kGrey2);
  if (gauges_outline) c.Frame(bx - 1, by - 1 - dy, bw + 2, bh + 2, art::kGrey4);
  c.Line(bx + bw / 2, by - 20 - dy, bx + bw / 2, by - 50 - dy, kHull);
  c.Ellipse(bx + bw / 2 - 12, by - 62 - dy, 24, 12, art::kGrey5);
  TextStyle st;
  st.size = 9, st.style = 1, st.color = art::kNavy, st.align = Align::kCenter;
  c.TextBox(bx - 30, by - 19 - dy, bw + 60, 16, "RETURN VEHICLE", st);
  if (drop > 0) {
    // The braking engine's glow under the descending lander.
    c.Glow(tx + tw / 2.0, ty + th + 30 - dy, 40, art::kAmber, 0.7);
  }
}

Sound Noise(double seconds, double lowpass, double decay, int seed) {
  Sound s;
  const int n = int(seconds * s.rate);
  s.samples.resize(n);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  double y = 0;
  for (int i = 0; i < n; ++i) {
    y += lowpass * (u(rng) - y);
    const double t = double(i) / s.rate;
    s.samples[i] = int16_t(20000 * y * std::exp(-decay * t));
  }
  return s;
}

Sound Glug(double seconds) {
  Sound s;
  const int n = int(seconds * s.rate);
  s.samples.resize(n);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / s.rate;
    const double f = 180 + 120 * std::fmod(t * 6, 1.0);
    s.samples[i] = int16_t(9000 * std::sin(2 * M_PI * f * t) * std::exp(-3 * std::fmod(t * 6, 1.0)));
  }
  return s;
}

Sound Roar(double seconds, bool rising) {
  Sound s = Noise(seconds, 0.08, 0, rising ? 11 : 12);
  const size_t n = s.samples.size();
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / n;
    // A loop fades nowhere; the start rises from silence.
    const double g = rising ? std::min(1.0, t * 1.5) : 0.8 + 0.2 * std::sin(2 * M_PI * 4 * t);
    s.samples[i] = int16_t(s.samples[i] * g * 1.6);
  }
  return s;
}

}  // namespace

void BuildSampleReturn(Context& ctx, const std::filesystem::path& /*data*/) {
  for (int i = 1; i <= 10; ++i) {
    if (i == sr::kEarth) continue;
    ctx.Later([&ctx, i] {
      Canvas c(sr::kView.w, sr::kView.h, art::kBlack);
      DrawLimb(c, ctx.planetsAndStars(), sr::kBodies[i], i);
      char path[64];
      std::snprintf(path, sizeof path, sr::kBodyPathFormat, i);
      ctx.Pict(path, c);
    });
  }
  ctx.Later([&ctx] {
    Canvas c(sr::kView.w, sr::kView.h, art::kBlack);
    DrawLander(c, 0, true);
    ctx.Pict(Rel(sr::kLanderPath), c);
  });
  MovieParams params;
  params.width = sr::kView.w;
  params.height = sr::kView.h;
  params.fps = 12;
  params.frames = 30;
  params.codec = VideoCodec::kAnimation;
  {
    Sound s = Roar(2.5, false);
    params.audio = s.samples;
    params.audioRate = s.rate;
  }
  ctx.MovieDrawn(Rel(sr::kLanderMoviePath), params, [](int k) {
    Canvas c(sr::kView.w, sr::kView.h, art::kBlack);
    const double left = 1.0 - k / 29.0;
    DrawLander(c, 180.0 * left * left, false);
    return c.QuantisedXrgb();
  });
  ctx.Later([&ctx] {
    Canvas c(sr::kFuelSheet.w, sr::kFuelSheet.h, art::kBlack);
    for (int y = 0; y < c.H(); ++y) {
      const double t = double(y) / c.H();
      c.Fill(0, y, c.W(), 1, Mix(art::kGold, art::kAmber, t));
      if (y % 6 == 0) c.Fill(0, y, c.W(), 1, Scale(art::kAmber, 0.7));
    }
    ctx.Pict(Rel(sr::kFuelPath), c);
  });
  ctx.Later([&ctx] {
    Canvas c(sr::kPayloadSheet.w, sr::kPayloadSheet.h, Scale(kSoil, 0.5));
    std::mt19937 rng(3);
    for (int k = 0; k < 90; ++k) {
      int w = 4 + int(rng() % 9);
      c.Ellipse(int(rng() % 72) - 2, int(rng() % 72) - 2, w, w * 2 / 3 + 1, Scale(kSoil, 0.7 + (rng() % 60) / 100.0));
    }
    ctx.Pict(Rel(sr::kPayloadPath), c);
  });
  ctx.Later([&ctx] {
    const layout::Place p = sr::kPanel;
    Canvas c(p.w, p.h, art::kBlack);
    art::Panel(c, 0, 0, p.w, p.h, art::kSteel);
    TextStyle st;
    st.size = 10, st.style = 1, st.color = art::kGold, st.align = Align::kCenter;
    c.TextBox(0, 2, p.w, 14, "RETURN VEHICLE", st);
    st.color = art::kIce;
    const int lx = sr::kPayloadDown.x - p.x + sr::kPayloadDown.w + 2, lw = sr::kPayloadUp.x - p.x - 2 - lx;
    art::Display(c, lx, sr::kPayloadDown.y - p.y - 1, lw, 13);
    art::Display(c, lx, sr::kFuelDown.y - p.y - 1, lw, 13);
    c.TextBox(lx, sr::kPayloadDown.y - p.y - 1, lw, 13, "PAYLOAD", st);
    c.TextBox(lx, sr::kFuelDown.y - p.y - 1, lw, 13, "FUEL", st);
    st.size = 8, st.style = 0, st.color = art::kSky;
    c.TextBox(0, 52, p.w, 14, "Load samples and fuel, then launch", st);
    ctx.Pict(Rel(sr::kPanelPath), c);
  });
  ctx.Later([&ctx] { ctx.Wave(sr::kGroundSound, Noise(0.6, 0.5, 5, 1)); });
  ctx.Later([&ctx] { ctx.Wave(sr::kOilSound, Glug(0.5)); });
  ctx.Later([&ctx] { ctx.Wave(sr::kStartSound, Roar(1.5, true)); });
  ctx.Later([&ctx] { ctx.Wave(sr::kFlySound, Roar(2.0, false)); });
  ctx.Later([&ctx] { ctx.Wave(sr::kCrashSound, Noise(1.8, 0.15, 2.2, 5)); });
}

}  // namespace mkmedia
