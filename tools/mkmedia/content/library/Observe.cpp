// The observe room: the position panel with its six toggles, and the frame round the sky view.
#include <cmath>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/Observe.h"

namespace mkmedia {
namespace {

namespace ob = layout::observe;

TextStyle Style(int size, int style, Rgb color, Align align = Align::kLeft) {
  TextStyle t;
  t.size = size, t.style = style, t.color = color, t.align = align;
  return t;
}

// Where a toggle's label goes beside it on the panel (panel coordinates).
struct LabelPlace {
  int id, x, y, w;
  Align align;
};
constexpr LabelPlace kLabelPlaces[] = {
    {15, 34, 3, 72, Align::kCenter}, {16, 34, 108, 72, Align::kCenter}, {12, 0, 55, 46, Align::kLeft},
    {11, 84, 91, 52, Align::kRight}, {13, 84, 55, 52, Align::kRight},   {14, 0, 91, 46, Align::kLeft},
};

void DrawPanel(Canvas& c) {
  const int w = ob::kPanel.w, h = ob::kPanel.h;
  c.VGradient(0, 0, w, h, art::kGrey2, art::kGrey1);
  art::Panel(c, 0, 0, w, h, art::kGrey2);
  const double cx = 70, cy = 61;
  // The body's axes as the toggles lie round it: the pole up, the Sun's side down to the right, the
  // evening side up to the right.
  for (const ob::Position& p : ob::kPositions) {
    const double tx = p.place.x - ob::kPanel.x + ob::kToggleSize / 2.0;
    const double ty = p.place.y - ob::kPanel.y + ob::kToggleSize / 2.0;
    c.Line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(tx), static_cast<int>(ty), art::kSteel);
  }
  c.Glow(cx + 12, cy + 9, 12, art::kGold, 0.35);
  for (int y = -11; y <= 11; ++y)
    for (int x = -11; x <= 11; ++x) {
      const double r2 = (x * x + y * y) / 121.0;
      if (r2 > 1) continue;
      const double z = std::sqrt(1 - r2);
      const double lit = std::max(0.0, (x * 0.55 + y * 0.45) / 11 + z * 0.7);
      c.Put(static_cast<int>(cx) + x, static_cast<int>(cy) + y,
            Scale(art::kSky, 0.15 + 0.8 * std::min(1.0, lit)).Xrgb());
    }
  c.Text(98, 108, "SUN", Style(9, 1, art::kGold));
  c.Line(112, 111, 126, 111, art::kGold);
  for (const LabelPlace& l : kLabelPlaces)
    for (const ob::Position& p : ob::kPositions)
      if (p.id == l.id) c.TextBox(l.x + 3, l.y, l.w - 6, 12, p.label, Style(9, 1, art::kIce, l.align));
}

void DrawToggleLooks(Canvas& c) {
  for (const ob::Position& p : ob::kPositions)
    for (int k = 0; k < 2; ++k) {
      const int x = p.look_x, y = ob::kLooksY + k * (ob::kToggleSize + 1), s = ob::kToggleSize;
      c.Fill(x, y, s, s, art::kGrey1);
      c.Ellipse(x, y, s, s, art::kGrey4);
      c.Ellipse(x + 2, y + 2, s - 4, s - 4, k ? art::kGreen : art::kGrey2);
      if (k) c.Glow(x + s / 2.0, y + s / 2.0, 5, art::kWhite, 0.5);
      else c.Ellipse(x + 5, y + 4, 3, 3, art::kGrey3);
    }
}

}  // namespace

void BuildObserve(Context& ctx, const std::filesystem::path& data) {
  (void)data;
  ctx.Later([&ctx] {
    Canvas c(ob::kSheet.w, ob::kSheet.h, art::kBlack);
    DrawPanel(c);
    DrawToggleLooks(c);
    ctx.Pict(ob::kPanelPath, c);
  });
  // The frame: a steel bezel one pixel round the sky, with the caption strip down its right edge.
  ctx.Later([&ctx] {
    const layout::Place& f = ob::kFrame;
    Canvas c(f.w, f.h, art::kBlack);
    art::Panel(c, 0, 0, f.w, f.h, art::kSteel);
    const int sx = ob::kSky.x - f.x, sy = ob::kSky.y - f.y;
    c.Frame(sx - 1, sy - 1, ob::kSky.w + 2, ob::kSky.h + 2, art::kSteelLight);
    c.Fill(sx, sy, ob::kSky.w, ob::kSky.h, art::kBlack);
    const int strip = sx + ob::kSky.w + 1;
    for (int y = 10; y + 6 < f.h - 10; y += 14) c.Fill(strip + 3, y, 4, 6, art::kGold);
    ctx.Pict(ob::kFramePath, c);
  });
}

}  // namespace mkmedia
