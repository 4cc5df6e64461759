// The entry room: control centre sheet, the five rooms' pictures, the column and the sounds.
#include <cmath>
#include <string>

#include "Generator.h"
#include "art/Sounds.h"
#include "art/Widgets.h"
#include "rooms/layout/EntryRoom.h"

namespace mkmedia {
namespace {

using art::State;
namespace er = layout::entry_room;

struct Scheme {
  Rgb wall, floor, light;
  const char* planet;
};
const Scheme kSchemes[er::kRoomCount] = {
    {{0x66, 0x33, 0x00}, {0x33, 0x00, 0x00}, {0xFF, 0xCC, 0x66}, "earth"},    // library: warm wood
    {{0x42, 0x42, 0x42}, {0x22, 0x22, 0x22}, {0xFF, 0x99, 0x33}, "mars"},     // probe room: hangar
    {{0x00, 0x33, 0x66}, {0x00, 0x00, 0x33}, {0x99, 0xCC, 0xFF}, "jupiter"},  // bridge
    {{0x00, 0x33, 0x33}, {0x00, 0x11, 0x11}, {0x66, 0xFF, 0xCC}, "neptune"},  // navigation
    {{0x33, 0x00, 0x33}, {0x11, 0x00, 0x11}, {0xFF, 0xCC, 0xFF}, "saturn"},   // museum
};

// A room seen from its door, drawn into the whole canvas; everything scales with the canvas.
void DrawRoom(Canvas& c, int room, PlanetsAndStars& sky) {
  const Scheme& s = kSchemes[room];
  int W = c.W(), H = c.H();
  double u = W / 500.0;
  int horizon = int(H * 0.62);
  // Back wall, ceiling and floor with perspective.
  c.VGradient(0, 0, W, horizon, Scale(s.wall, 0.5), s.wall);
  c.VGradient(0, horizon, W, H - horizon, Scale(s.floor, 1.4), Scale(s.floor, 0.6));
  for (int k = -8; k <= 8; ++k) {
    int x0 = W / 2 + int(k * 30 * u), x1 = W / 2 + int(k * 120 * u);
    c.Line(x0, horizon, x1, H, Scale(s.floor, 2.0));
  }
  for (int k = 1; k < 6; ++k) {
    int y = horizon + int((H - horizon) * (k * k) / 36.0);
    c.Line(0, y, W, y, Scale(s.floor, 1.8));
  }
  // Ceiling lamps.
  for (int k = 0; k < 5; ++k) c.Glow(W * (0.1 + 0.2 * k), H * 0.05, 26 * u, s.light, 0.6);
  // A big window on the back wall, with the room's planet outside.
  int wx = int(W * 0.26), wy = int(H * 0.08), ww = int(W * 0.48), wh = int(H * 0.42);
  art::Panel(c, wx - int(8 * u), wy - int(8 * u), ww + int(16 * u), wh + int(16 * u), art::kGrey3);
  Canvas sp(ww, wh, art::kBlack);
  DrawSpaceBackground(sp, art::kBlack, art::kNavy);
  DrawStars(sp, sky.Stars(), 0.9 * room + 0.4, 0.2 * room - 0.4, ww * 1.6, 6.2, 1.0);
  PlanetView v;
  v.cx = ww * 0.62, v.cy = wh * 0.62, v.radius = wh * 0.42, v.centreLon = room * 1.3, v.tilt = 0.3;
  if (room == 4) v.rings = 2.2, v.radius = wh * 0.22;
  if (room == 0) v.atmosphere = 0.9;
  DrawPlanet(sp, sky.Planet(s.planet), v);
  c.Blit(sp, 0, 0, ww, wh, wx, wy);
  for (int k = 1; k < 3; ++k) c.Fill(wx + ww * k / 3, wy, std::max(2, int(3 * u)), wh, art::kGrey2);
  // Room furniture.
  auto desk = [&](double fx, double fw, double top, Rgb col, Rgb screen) {
    int x = int(W * fx), w = int(W * fw), y = int(H * top), h = H - y - int(H * 0.06);
    art::Panel(c, x, y, w, h, col);
    int sw = w - int(12 * u), sh = int(h * 0.35);
    c.Fill(x + int(6 * u), y + int(6 * u), sw, sh, art::kBlack);
    for (int r = 0; r < sh - 4; r += 4)
      c.Fill(x + int(8 * u), y + int(8 * u) + r, int(sw * (0.3 + 0.6 * std::fabs(std::sin(r * 0.7 + fx * 9)))) - 4, 2,
             screen);
  };
  switch (room) {
    case 0:  // bookshelves on both sides
      for (int side = 0; side < 2; ++side) {
        int x0 = side ? int(W * 0.8) : 0, w = int(W * 0.2);
        c.Fill(x0, int(H * 0.05), w, int(H * 0.85), Scale(s.wall, 0.7));
        for (int shelf = 0; shelf < 6; ++shelf) {
          int y = int(H * (0.08 + shelf * 0.14));
          c.Fill(x0, y + int(H * 0.12), w, std::max(2, int(4 * u)), Rgb{0x99, 0x66, 0x33});
          int bx = x0 + 2;
          for (int b = 0; bx < x0 + w - 4; ++b) {
            int bw = int((5 + (b * 7 + shelf * 3) % 6) * u);
            const Rgb cols[5] = {
                {0x99, 0x00, 0x00}, {0x00, 0x66, 0x33}, {0x33, 0x33, 0x99}, {0xCC, 0x99, 0x33}, {0x66, 0x33, 0x66}};
            Rgb bc = cols[(b + shelf) % 5];
            c.Fill(bx, y + int(H * 0.12) - int((26 + b % 4 * 3) * u), bw - 1, int((26 + b % 4 * 3) * u), bc);
            c.Fill(bx + 1, y + int(H * 0.12) - int(20 * u), bw - 3, 1, art::kGold);
            bx += bw;
          }
        }
      }
      desk(0.3, 0.4, 0.72, Rgb{0x66, 0x33, 0x00}, art::kGold);
      break;
    case 1:  // the probe on its stand
    {
      int cx = int(W * 0.5), cy = int(H * 0.72);
      c.Fill(cx - int(60 * u), cy + int(30 * u), int(120 * u), int(40 * u), art::kGrey2);
      c.Fill(cx - int(40 * u), cy - int(30 * u), int(80 * u), int(60 * u), Rgb{0xCC, 0x99, 0x33});
      c.Bevel(cx - int(40 * u), cy - int(30 * u), int(80 * u), int(60 * u), art::kGold, Rgb{0x66, 0x33, 0x00}, 2);
      c.Ellipse(cx - int(35 * u), cy - int(80 * u), int(70 * u), int(40 * u), art::kGrey5);
      c.Ellipse(cx - int(28 * u), cy - int(74 * u), int(56 * u), int(28 * u), art::kGrey4);
      c.Fill(cx - 1, cy - int(60 * u), 3, int(30 * u), art::kGrey5);
      for (int side = -1; side <= 1; side += 2) {
        c.Fill(cx + side * int(40 * u) + (side < 0 ? -int(70 * u) : 0), cy - int(12 * u), int(70 * u), int(24 * u),
               art::kDeep);
        for (int k = 0; k < 6; ++k)
          c.Fill(cx + side * int(40 * u) + (side < 0 ? -int(70 * u) : 0) + int(k * 12 * u), cy - int(12 * u), 1,
                 int(24 * u), art::kSteelLight);
      }
      break;
    }
    case 2:  // consoles along the viewport
      desk(0.05, 0.28, 0.66, art::kSteel, art::kGreen);
      desk(0.36, 0.28, 0.72, art::kSteel, art::kSky);
      desk(0.67, 0.28, 0.66, art::kSteel, art::kAmber);
      break;
    case 3:  // the chart table with orbits
    {
      int cx = W / 2, cy = int(H * 0.8);
      c.Ellipse(cx - int(200 * u), cy - int(45 * u), int(400 * u), int(90 * u), art::kGrey1);
      for (int k = 1; k <= 5; ++k) {
        int rx = int(k * 36 * u), ry = int(k * 8 * u);
        for (int t = 0; t < 360; ++t) {
          double a = t * 3.14159265 / 180;
          c.Put(cx + int(rx * std::cos(a)), cy + int(ry * std::sin(a)), art::kGreen.Xrgb());
        }
        double a = k * 1.7;
        c.Glow(cx + rx * std::cos(a), cy + ry * std::sin(a), 5 * u, art::kIce, 1.0);
      }
      c.Glow(cx, cy, 12 * u, art::kGold, 1.2);
      desk(0.02, 0.2, 0.6, art::kDeep, art::kGreen);
      desk(0.78, 0.2, 0.6, art::kDeep, art::kGreen);
      break;
    }
    default:  // museum: pedestals with models
      for (int k = 0; k < 3; ++k) {
        int x = int(W * (0.12 + 0.3 * k)), y = int(H * 0.7), w = int(W * 0.16);
        c.Fill(x, y, w, H - y - int(H * 0.05), art::kGrey3);
        c.Bevel(x, y, w, H - y - int(H * 0.05), art::kGrey5, art::kGrey1, 2);
        c.Glow(x + w / 2.0, y - 20 * u, 30 * u, s.light, 0.35);
        c.Fill(x + w / 2 - int(8 * u), y - int(30 * u), int(16 * u), int(22 * u), art::kGold);
        c.Fill(x + w / 2 - int(30 * u), y - int(22 * u), int(60 * u), int(5 * u), art::kDeep);
      }
      break;
  }
}

Canvas& Caption(Canvas& c, const char* title, const char* line) {
  art::Panel(c, 0, c.H() - 56, c.W(), 56, art::kDeep);
  TextStyle t;
  t.size = 22, t.style = 1, t.color = art::kGold, t.shadow = 2;
  c.Text(20, c.H() - 50, title, t);
  TextStyle l;
  l.size = 12, l.color = art::kIce;
  c.Text(22, c.H() - 22, line, l);
  return c;
}

const char* const kLines[er::kRoomCount] = {
    "Lectures, globes, data and the observatory: everything about the worlds you visit.",
    "Probes for every mission: landings, panoramas of the landing sites and samples to bring home.",
    "Fly the mission and watch the sky of the mission date through the viewport.",
    "Plan transfers, orbits and flybys on the chart table; save and load missions.",
    "The spacecraft that really flew, with their parts and their films."};

}  // namespace

void BuildEntryRoom(Context& ctx) {
  ctx.Later([&ctx] {
    Canvas c(er::kSheet.w, er::kSheet.h, art::kBlack);
    const layout::Looks& f = er::kFace.looks;
    art::Panel(c, f.x, f.y, f.w, f.h, art::kSteel);
    art::Rivets(c, f.x, f.y, f.w, f.h, 12);
    c.Fill(f.x + 8, f.y + 4, f.w - 16, 6, art::kNavy);
    for (int k = 0; k < 5; ++k) c.Fill(f.x + 11 + k * 11, f.y + 5, 6, 4, k == 2 ? art::kGreen : art::kDeep);
    const layout::Looks& q = er::kQuit.looks;
    for (int k = 0; k < 2; ++k)
      art::Button(c, q.LookX(k), q.LookY(k), q.w, q.h, "QUIT", k ? State::kPressed : State::kNormal, 13);
    for (int side = 0; side < 2; ++side) {
      const layout::Looks& l = side ? er::kVolumeUp.looks : er::kVolumeDown.looks;
      for (int k = 0; k < 3; ++k) {
        State s = k == 0 ? State::kNormal : k == 1 ? State::kPressed : State::kDisabled;
        art::ButtonFace(c, l.LookX(k), l.LookY(k), l.w, l.h, s);
        int cx = l.LookX(k) + l.w / 2 + (k == 1), cy = l.LookY(k) + l.h / 2 + (k == 1);
        Rgb col = art::LabelColor(s);
        c.Fill(cx - 4, cy, 9, 1, col);
        if (side) c.Fill(cx, cy - 4, 1, 9, col);
      }
    }
    for (int id = 0; id < er::kRoomCount; ++id) {
      const layout::Looks& t = er::Tab(id).looks;
      for (int k = 0; k < 2; ++k) {
        int x = t.LookX(k), y = t.LookY(k);
        art::ButtonFace(c, x, y, t.w, t.h, k ? State::kSelected : State::kNormal, k ? art::kDeep : art::kSteel);
        TextStyle st;
        st.size = 13, st.style = 1, st.align = Align::kCenter, st.color = k ? art::kGold : art::kWhite, st.shadow = 1;
        c.TextBox(x, y, t.w, t.h, er::kTabNames[id], st);
        if (k) c.Fill(x + 10, y + t.h - 4, t.w - 20, 2, art::kGold);
      }
    }
    ctx.Pict(":MEDIA:EROOM:ER_CNTR.PIC", c);
  });
  for (int room = 0; room < er::kRoomCount; ++room) {
    ctx.Later([&ctx, room] {
      Canvas pic(er::kRoomPicture.w, er::kRoomPicture.h);
      DrawRoom(pic, room, ctx.planetsAndStars());
      TextStyle sign;
      sign.size = 14, sign.style = 1, sign.color = art::kGold, sign.align = Align::kCenter, sign.shadow = 1;
      pic.Fill(190, 4, 120, 20, art::kBlack);
      pic.Frame(190, 4, 120, 20, art::kSteelLight);
      pic.TextBox(190, 4, 120, 20, er::kTabNames[room], sign);
      ctx.Pict(er::kRoomPictures[room], pic);
    });

    ctx.Later([&ctx, room] {
      Canvas over(layout::kScreen.w, layout::kScreen.h);
      DrawRoom(over, room, ctx.planetsAndStars());
      Caption(over, er::kTabNames[room], kLines[room]);
      ctx.Pict(er::kOverviews[room], over, room == 1 ? PictKind::kDirect32 : PictKind::kIndexed);
    });

    // Entrance: the corridor's doorway with the room beyond.
    ctx.Later([&ctx, room] {
      Canvas ent(layout::kScreen.w, layout::kScreen.h);
      ent.VGradient(0, 0, ent.W(), ent.H(), art::kGrey2, art::kGrey1);
      for (int k = 0; k < 12; ++k) ent.Line(0, k * 40, 640, k * 40, art::kGrey3);
      Canvas inner(360, 300);
      DrawRoom(inner, room, ctx.planetsAndStars());
      art::Panel(ent, 130, 70, 380, 340, art::kGrey3);
      ent.Blit(inner, 0, 0, 360, 300, 140, 80);
      for (int y = 0; y < 300; ++y)  // door leaves slid half open
        for (int x = 0; x < 40; ++x) ent.Put(140 + x, 80 + y, 0x555555), ent.Put(460 + x, 80 + y, 0x555555);
      ent.Fill(140 + 39, 80, 1, 300, art::kGrey6);
      ent.Fill(460, 80, 1, 300, art::kGrey6);
      art::Panel(ent, 210, 24, 220, 36, art::kDeep);
      TextStyle t;
      t.size = 20, t.style = 1, t.color = art::kGold, t.align = Align::kCenter, t.shadow = 2;
      ent.TextBox(210, 24, 220, 36, er::kTabNames[room], t);
      ent.Glow(320, 250, 200, kSchemes[room].light, 0.08);
      ctx.Pict(er::kEntrances[room], ent, room == 0 ? PictKind::kJpeg : PictKind::kIndexed);
    });
  }
  ctx.Later([&ctx] {
    Canvas col(er::kColumn.w, er::kColumn.h);
    for (int x = 0; x < col.W(); ++x) {
      double t = (x + 0.5) / col.W() * 2 - 1;
      double shade = 0.25 + 0.75 * std::sqrt(std::max(0.0, 1 - t * t)) * (0.8 + 0.2 * (-t));
      Rgb base = Mix(art::kGrey4, art::kSteelLight, 0.3);
      for (int y = 0; y < col.H(); ++y) col.Put(x, y, Scale(base, shade).Xrgb());
    }
    col.Fill(108, 0, 16, col.H(), art::kNavy);
    for (int y = 10; y < col.H(); y += 24) col.Glow(116, y, 6, art::kSky, 0.8);
    col.Fill(0, 0, col.W(), 14, art::kGrey2), col.Fill(0, col.H() - 14, col.W(), 14, art::kGrey2);
    art::Rivets(col, 0, 0, col.W(), 14, 20);
    art::Rivets(col, 0, col.H() - 14, col.W(), 14, 20);
    ctx.Pict(":MEDIA:EROOM:COLUMN.PIC", col);
  });
  ctx.Later([&ctx] {
    WaveOptions list;
    list.listChunk = true;
    ctx.Wave(":MEDIA:EROOM:12.WAV", Ambient(8.0), WaveKind::kPcm8, list);
    ctx.Wave(":MEDIA:EROOM:MOOV.WAV", Whoosh(4.0));
  });
}

}  // namespace mkmedia
