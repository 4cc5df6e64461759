// The start sequence: the maker's logo, then the title and a tour past the planets, with music.
#include <cmath>
#include <memory>
#include <string>

#include "Generator.h"
#include "art/Sounds.h"
#include "art/Widgets.h"
#include "rooms/layout/StartSequence.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

namespace ss = layout::start_sequence;
constexpr double kPi = 3.14159265358979323846;
// Whoever made the title, as its logo and credits name it.
constexpr const char* kMaker = "VELKO";

struct Tour {
  const char* body;
  const char* title;
  const char* line;
};
const Tour kTour[] = {
    {"sun", "The Sun", "A star of middling size, and the engine of every orbit."},
    {"mercury", "Mercury", "Baked by day, frozen by night, circling the Sun in 88 days."},
    {"venus", "Venus", "Under its clouds lies the hottest surface of all the planets."},
    {"earth", "Earth", "Home port. Every voyage begins and ends here."},
    {"mars", "Mars", "Red deserts, great volcanoes and the canyons of a lost sea."},
    {"jupiter", "Jupiter", "The giant: more massive than all the other planets together."},
    {"saturn", "Saturn", "Rings of ice, a hundred thousand kilometres wide."},
    {"uranus", "Uranus", "Knocked on its side, it rolls around the Sun."},
    {"neptune", "Neptune", "The windiest world, at the edge of the planets' realm."},
};

// A title card's pixels: big and small text over the real stars.
std::vector<uint32_t> TitleCard(PlanetsAndStars& sky, const char* big, const char* small, double ra) {
  Canvas c(ss::kPicture.w, ss::kPicture.h);
  DrawSpaceBackground(c, art::kBlack, art::kNavy);
  DrawStars(c, sky.Stars(), ra, -0.2, 700, 6.3, 1.1);
  TextStyle t;
  t.size = 64, t.style = 1, t.color = art::kGold, t.align = Align::kCenter, t.shadow = 3,
  t.shadowColor = {0x66, 0x33, 0x00};
  c.Text(320, 170, big, t);
  TextStyle s;
  s.size = 18, s.style = 2, s.color = art::kIce, s.align = Align::kCenter, s.shadow = 1;
  c.Text(320, 262, small, s);
  return c.CopyPixels();
}

void TitlePict(Context& ctx, const char* path, const char* big, const char* small, double ra) {
  ctx.Later([&ctx, path, big, small, ra] {
    static constexpr int W = ss::kPicture.w, H = ss::kPicture.h;
    Canvas c(W, H);
    std::vector<uint32_t> px = TitleCard(ctx.planetsAndStars(), big, small, ra);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) c.Put(x, y, px[static_cast<size_t>(y) * W + x]);
    ctx.Pict(path, c);
  });
}

}  // namespace

void BuildStartSequence(Context& ctx) {
  PlanetsAndStars& sky = ctx.planetsAndStars();
  static constexpr int W = ss::kPicture.w, H = ss::kPicture.h;

  // Flight past the planets: Mars close by, then Jupiter, then Saturn, over the real stars. Queued
  // first: its encoder is the longest job of the tree.
  {
    static constexpr layout::Place m = ss::kFlightMovie;
    static constexpr int fps = 8, frames = 5 * fps;
    auto stars = std::make_shared<Canvas>(m.w * 2, m.h);
    DrawStars(*stars, sky.Stars(), 1.8, 0.1, 500, 6.0, 1.0);
    MovieParams params;
    params.width = m.w, params.height = m.h, params.fps = fps, params.frames = frames;
    params.codec = VideoCodec::kCinepak;
    Sound w = Whoosh(5.0);
    params.audio = w.samples;
    ctx.MovieDrawn(":MEDIA:START:START.MOV", params, [&sky, stars](int i) {
      struct Pass {
        const char* body;
        double start, radius, y;
        double rings;
      };
      const Pass passes[3] = {{"mars", 0.0, 70, 120, 0}, {"jupiter", 1.8, 120, 130, 0}, {"saturn", 3.8, 55, 110, 2.3}};
      double t = double(i) / fps;
      Canvas c(m.w, m.h);
      int shift = int(t * 40) % m.w;
      c.Blit(*stars, shift, 0, m.w, m.h, 0, 0);
      for (const Pass& p : passes) {
        double u = (t - p.start) / 2.4;  // 0..1 while it crosses
        if (u < -0.1 || u > 1.2) continue;
        PlanetView v;
        double grow = 0.6 + 0.8 * u;
        v.radius = p.radius * grow;
        v.cx = m.w + v.radius - u * (m.w + 2.2 * v.radius);
        v.cy = p.y;
        v.centreLon = u * 0.8 + p.start;
        v.tilt = 0.3;
        v.light[0] = -0.7, v.light[1] = 0.2, v.light[2] = 0.6;
        v.rings = p.rings;
        DrawPlanet(c, sky.Planet(p.body), v);
      }
      return c.CopyPixels();
    });
  }

  // The maker's logo: the animation builds it in the middle of the screen, then the still, whose
  // middle is the animation's last frame pixel for pixel, dissolves in the tag line under it. Frames
  // are in the screen palette like the still, and the movie's place on the screen keeps the dither's
  // phase, so the cut from movie to still changes nothing but the tag line.
  {
    static constexpr int mw = ss::kLogoMovie.w, mh = ss::kLogoMovie.h, n = 30;
    static constexpr int mx = ss::kLogoMovie.x, my = ss::kLogoMovie.y;
    // Centred, and on a multiple of 4 so that the dither's phase matches the still's.
    static_assert(ss::kLogoMovie.x == (640 - ss::kLogoMovie.w) / 2 && ss::kLogoMovie.x % 4 == 0);
    static_assert(ss::kLogoMovie.y == (480 - ss::kLogoMovie.h) / 2 && ss::kLogoMovie.y % 4 == 0);
    auto text = std::make_shared<Canvas>(mw, 60);
    TextStyle t;
    t.size = 30, t.style = 1, t.color = art::kGold, t.align = Align::kCenter, t.shadow = 2,
    t.shadowColor = {0x66, 0x33, 0x00};
    text->Text(mw / 2, 10, kMaker, t);
    auto frame = [text](int i, Canvas& c) {
      double p = double(i) / (n - 1);
      c.Glow(mw / 2.0, 100, 40 + 10 * std::min(1.0, p * 1.4), art::kGold, 1.0);
      c.Glow(mw / 2.0, 100, 16, art::kWhite, 1.0);
      int steps = int(720 * std::min(1.0, p * 1.4));
      for (int k = 0; k < steps; ++k) {
        double a = k * kPi / 360;
        c.Put(int(mw / 2 + 120 * std::cos(a)), int(100 + 30 * std::sin(a)), art::kSky.Xrgb());
      }
      double a = steps * kPi / 360;
      c.Glow(mw / 2 + 120 * std::cos(a), 100 + 30 * std::sin(a), 6, art::kIce, 1.0);
      double reveal = std::clamp((p - 0.55) / 0.4, 0.0, 1.0);
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < int(mw * reveal); ++x)
          if (text->Get(x, y)) c.Put(x, 160 + y, text->Get(x, y));
    };
    MovieParams params;
    params.width = mw, params.height = mh, params.fps = 10, params.frames = n;
    params.codec = VideoCodec::kAnimation;
    ctx.MovieDrawn(":MEDIA:START:LOGO.MOV", params, [frame](int i) {
      Canvas c(mw, mh);
      frame(i, c);
      return c.QuantisedXrgb();
    });
    ctx.Later([&ctx, frame] {
      Canvas last(mw, mh);
      frame(n - 1, last);
      Canvas c(W, H);
      c.Blit(last, 0, 0, mw, mh, mx, my);
      TextStyle s;
      s.size = 14, s.color = art::kSky, s.align = Align::kCenter;
      c.Text(W / 2, my + mh + 8, "P R E S E N T S", s);
      ctx.Pict(":MEDIA:START:LOGO_1.PIC", c);
    });
    // The sting starts with the animation and is over before the still has gone.
    ctx.Later([&ctx] {
      Sound f = Fanfare(2.5);
      Sound st;
      st.rate = f.rate, st.channels = 2;
      for (size_t i = 0; i < f.samples.size(); ++i) {
        size_t d = i >= 400 ? i - 400 : 0;  // a little width from a short delay on the right
        st.samples.push_back(f.samples[i]);
        st.samples.push_back(static_cast<int16_t>(f.samples[i] * 0.7 + f.samples[d] * 0.3));
      }
      ctx.Wave(":MEDIA:START:LOGO.WAV", st, WaveKind::kPcm16);
    });
    Script logo;
    logo.Comment("Maker's logo: step, end step, keyword, then the keyword's fields.");
    logo.Row({"1", "1", "MOOV", ":MEDIA:START:LOGO.MOV", std::to_string(mx), std::to_string(my), std::to_string(mw),
              std::to_string(mh)});
    logo.Row({"1", "2", "WAVE", ":MEDIA:START:LOGO.WAV"});
    logo.Row({"2", "2", "TRANS", "13", "500"});
    logo.Row({"2", "2", "PICT", ":MEDIA:START:LOGO_1.PIC", "", "", "", "", "2500"});
    ctx.Bytes(":MEDIA:START:LOGO.TXT", logo.Bytes(LineEnd::kLf));
  }

  // Title card.
  TitlePict(ctx, ":MEDIA:START:START_01.PIC", "ASTRAVEL", "A Voyage Through the Solar System", 5.6);
  // Tour stills: one body each, lit from the Sun's side, with its caption.
  int n = 0;
  for (const Tour& t : kTour) {
    ++n;
    ctx.Later([&ctx, &t, n] {
      Canvas c(W, H);
      DrawSpaceBackground(c, art::kBlack, Rgb{0x00, 0x00, 0x22});
      DrawStars(c, ctx.planetsAndStars().Stars(), 0.7 * n, 0.5 - 0.1 * n, 650, 6.0, 1.0);
      PlanetView v;
      v.cx = 400, v.cy = 210, v.radius = 165, v.centreLon = 0.9 * n, v.tilt = 0.25;
      v.light[0] = -0.8, v.light[1] = 0.2, v.light[2] = 0.55;
      std::string body = t.body;
      if (body == "sun") {
        v.ambient = 1.0;
        for (int k = 0; k < 3; ++k) c.Glow(400, 210, 230 + 40 * k, Rgb{0xFF, 0x99, 0x33}, 0.35);
      }
      if (body == "earth") v.atmosphere = 1.0;
      if (body == "venus") v.atmosphere = 0.6, v.atmosphereColor = {0xFF, 0xCC, 0x99};
      if (body == "saturn") v.rings = 2.25, v.radius = 95, v.tilt = 0.42;
      DrawPlanet(c, ctx.planetsAndStars().Planet(body), v);
      c.VGradient(0, 380, W, 100, Rgb{0, 0, 0}, Rgb{0, 0, 0x33});
      c.Fill(40, 392, 4, 60, art::kGold);
      TextStyle ti;
      ti.size = 34, ti.style = 1, ti.color = art::kGold, ti.shadow = 2;
      c.Text(56, 386, t.title, ti);
      TextStyle li;
      li.size = 15, li.style = 2, li.color = art::kIce, li.shadow = 1;
      c.Text(58, 430, t.line, li);
      char path[64];
      std::snprintf(path, sizeof path, ":MEDIA:START:START_%02d.PIC", n + 1);
      ctx.Pict(path, c);
    });
  }
  // The viewport around the flight movie.
  ctx.Later([&ctx] {
    Canvas c(W, H);
    DrawSpaceBackground(c, art::kBlack, art::kNavy);
    const layout::Place& m = ss::kFlightMovie;
    art::Panel(c, m.x - 24, m.y - 24, m.w + 48, m.h + 48, art::kSteel);
    art::Rivets(c, m.x - 24, m.y - 24, m.w + 48, m.h + 48, 16);
    c.Fill(m.x - 2, m.y - 2, m.w + 4, m.h + 4, art::kBlack);
    TextStyle t;
    t.size = 18, t.style = 1, t.color = art::kGold, t.align = Align::kCenter, t.shadow = 2;
    c.Text(320, 60, "Departure", t);
    ctx.Pict(":MEDIA:START:START_11.PIC", c);
  });
  // Closing card.
  TitlePict(ctx, ":MEDIA:START:START_12.PIC", "Welcome aboard", "Your ship is ready. The rooms await you in the hall.",
            3.1);
  // Music under the whole start script: IMA ADPCM stereo, last block partial, "fact" a little short.
  ctx.Later([&ctx] {
    WaveOptions o;
    o.factShortBy = 3;
    ctx.Wave(":MEDIA:START:START.WAV", Music(34.0, 2, 7), WaveKind::kIma, o);
  });

  Script s;
  s.Comment("Start sequence: step, end step, keyword, fields.");
  s.Blank();
  s.Row({"1", "1", "TRANS", "1", "500"});
  s.Row({"1", "1", "PICT", ":MEDIA:START:START_01.PIC", "", "", "", "", "3500"});
  s.Row({"1", "13", "WAVE", ":MEDIA:START:START.WAV"});
  for (int step = 2; step <= 10; ++step) {
    char pic[64];
    std::snprintf(pic, sizeof pic, ":MEDIA:START:START_%02d.PIC", step);
    s.Row({std::to_string(step), "", "TRANS", std::to_string(step), "500"});
    s.Row({std::to_string(step), std::to_string(step), "PICT", pic, "", "", "", "", "2000"});
  }
  s.Raw("   # the flight, framed by the viewport");
  s.Row({"11", "", "TRANS", "11", "500"});
  s.Row({"11", "11", "PICT", ":MEDIA:START:START_11.PIC", "", "", "", "", "0"});
  const layout::Place& m = ss::kFlightMovie;
  s.Row({"11", "11", "MOOV", ":MEDIA:START:START.MOV", std::to_string(m.x), std::to_string(m.y), std::to_string(m.w),
         std::to_string(m.h)});
  s.Row({"12", "12", "TRANS", "12", "500"});
  s.Row({"12", "12", "PICT", ":MEDIA:START:START_12.PIC", "", "", "", "", "2500"});
  s.Row({"13", "13", "TRANS", "99", "500"});
  s.Row({"13", "13", "PICT", ":MEDIA:START:START_01.PIC", "", "", "", "", "2000", ""});
  ctx.Bytes(":MEDIA:START:STARTWIN.TXT", s.Bytes(LineEnd::kCr));
}

}  // namespace mkmedia
