// The bridge's pictures: the cockpit round the pilot's window, the cross-hair, the menu column and its
// three sub-panels, the view-direction panel and the position panel with its spacecraft.
#include <cmath>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/Bridge.h"

namespace mkmedia {
namespace {

namespace br = layout::bridge;
using art::State;

constexpr Rgb kHull{0x42, 0x42, 0x52};
constexpr Rgb kHullDark{0x22, 0x22, 0x2C};

// A button's looks (normal, pressed) where its control says.
void Buttons(Canvas& c, const layout::Looks& l, const char* text) {
  for (int k = 0; k < l.count; ++k)
    art::Button(c, l.LookX(k), l.LookY(k), l.w, l.h, text, k ? State::kPressed : State::kNormal, l.w < 100 ? 10 : 12);
}

// A toggle's looks: off, then on with its lamp lit.
void Toggle(Canvas& c, const layout::Looks& l, const char* off, const char* on) {
  for (int k = 0; k < 2; ++k) {
    int x = l.LookX(k), y = l.LookY(k);
    art::ButtonFace(c, x, y, l.w, l.h, k ? State::kSelected : State::kNormal, kHull);
    c.Ellipse(x + 8, y + 7, 9, 9, art::kGrey1);
    c.Ellipse(x + 9, y + 8, 7, 7, k ? art::kGreen : art::kGrey3);
    TextStyle t;
    t.size = 12, t.style = 1, t.color = k ? art::kGold : art::kWhite, t.align = Align::kCenter, t.shadow = 1;
    c.TextBox(x + 14, y, l.w - 14, l.h, k ? on : off, t);
  }
}

void Background(Context& ctx) {
  Canvas c(640, 480, kHullDark);
  c.VGradient(0, 0, 640, 330, kHull, kHullDark);
  art::Rivets(c, 0, 0, 640, 330, 40);
  const layout::Place& w = br::kWindow;
  // The window's frame: a thick bevel; the sky view covers the glass.
  for (int d = 1; d <= 12; ++d)
    c.Frame(w.x - d, w.y - d, w.w + 2 * d, w.h + 2 * d, Scale(art::kSteel, 0.45 + 0.04 * d));
  c.Frame(w.x - 1, w.y - 1, w.w + 2, w.h + 2, art::kBlack);
  c.Fill(w.x, w.y, w.w, w.h, art::kBlack);
  // The console: a sloping desk with the menu column, the pad dish and the left panels' bay.
  c.VGradient(0, 328, 640, 152, art::kGrey2, art::kGrey1);
  c.Fill(0, 328, 640, 2, art::kSteelLight);
  art::Panel(c, 100, 332, 196, 148, kHull, true);
  art::Panel(c, 360, 334, 155, 146, kHull, true);
  c.Fill(386, 339, 118, 16, art::kBlack);
  art::Panel(c, 511, 350, 129, 130, art::kGrey3);
  c.Ellipse(519, 356, 113, 118, art::kGrey1);
  c.Ellipse(522, 359, 107, 112, art::kSteel);
  TextStyle t;
  t.size = 9, t.style = 1, t.color = art::kGold;
  c.Text(8, 336, "BRIDGE", t);
  c.Text(520, 338, "TURN  ZOOM", t);
  ctx.Pict(":MEDIA:BRIDGE:BKGROUND.PIC", c);
}

void Cross(Context& ctx) {
  Canvas c(br::kCrossSheet.w, br::kCrossSheet.h, art::kWhite);
  const int m = br::kCrossSheet.w / 2;
  constexpr Rgb kMark{0x00, 0xFF, 0x00};
  for (int d : {-1, 0}) {
    c.Fill(2, m + d, 16, 1, kMark);
    c.Fill(m + 7, m + d, 16 + 25 - m, 1, kMark);
    c.Fill(m + d, 2, 1, 16, kMark);
    c.Fill(m + d, m + 7, 1, 16 + 25 - m, kMark);
  }
  for (int k = 0; k < 4; ++k) {
    const int x = k & 1 ? br::kCrossSheet.w - 9 : 2, y = k & 2 ? br::kCrossSheet.h - 9 : 2;
    c.Fill(x, k & 2 ? y + 6 : y, 7, 1, kMark);
    c.Fill(k & 1 ? x + 6 : x, y, 1, 7, kMark);
  }
  ctx.Pict(":MEDIA:BRIDGE:CROSS.PIC", c);
}

void Menu(Context& ctx) {
  Canvas c(br::kMenuSheet.w, br::kMenuSheet.h, art::kBlack);
  const layout::Looks& n = br::kMenuName.looks;
  TextStyle t;
  t.size = 10, t.style = 1, t.color = art::kGold, t.align = Align::kCenter;
  for (int k = 0; k < n.count; ++k) c.TextBox(n.LookX(k), n.LookY(k), n.w, n.h, br::kMenuNames[k], t);
  Buttons(c, br::kReport.looks, br::kMenuTexts[0]);
  Buttons(c, br::kShip.looks, br::kMenuTexts[1]);
  Buttons(c, br::kView.looks, br::kMenuTexts[2]);
  Toggle(c, br::kTimeWarp.looks, br::kMenuTexts[3], br::kMenuTexts[3]);
  ctx.Pict(":MEDIA:BRIDGE:BRIDGE.PIC", c);
}

void ViewDirection(Context& ctx) {
  const layout::Place& p = br::kViewDirPanel;
  Canvas c(p.w, p.h, art::kBlack);
  art::Panel(c, 0, 0, p.w, p.h, kHull);
  TextStyle t;
  t.size = 9, t.style = 1, t.color = art::kSky;
  c.Text(8, 4, "VIEW DIRECTION", t);
  const int lx = br::kDirectionLine.x - p.x, ly = br::kDirectionLine.y - p.y;
  c.Text(8, ly, "LOOKING", t);
  art::Display(c, lx - 2, ly - 1, br::kDirectionLine.w + 4, br::kDirectionLine.h + 2);
  c.Text(8, ly + 22, "ZOOM AND TURN ON THE PAD", t);
  ctx.Pict(":MEDIA:BRIDGE:VIEWDIR.PIC", c);
}

void ReportToggles(Context& ctx) {
  Canvas c(br::kReportSheet.w, br::kReportSheet.h, art::kBlack);
  for (int k = 0; k < 3; ++k) Toggle(c, br::kReportToggles[k].looks, br::kReportTexts[k], br::kReportTexts[k]);
  ctx.Pict(":MEDIA:BRIDGE:NAVREP.PIC", c);
}

void Ship(Context& ctx) {
  Canvas c(br::kShipSheet.w, br::kShipSheet.h, art::kBlack);
  Toggle(c, br::kClock.looks, br::kClockTexts[0], br::kClockTexts[1]);
  Buttons(c, br::kRestart.looks, "Restart Mission");
  Buttons(c, br::kSkip.looks, "Skip to Stage End");
  Buttons(c, br::kTarget.looks, "Target");
  Buttons(c, br::kDeparture.looks, "Departure");
  const layout::Looks& m = br::kModifyOrbit.looks;
  for (int k = 0; k < m.count; ++k)
    art::Button(c, m.LookX(k), m.LookY(k), m.w, m.h, br::kModifyOrbitText,
                k == 0   ? State::kNormal
                : k == 1 ? State::kPressed
                         : State::kDisabled);
  ctx.Pict(":MEDIA:BRIDGE:PSHIP.PIC", c);
}

void Viewport(Context& ctx) {
  Canvas c(br::kViewportSheet.w, br::kViewportSheet.h, art::kBlack);
  const layout::Control* controls[4] = {&br::kFind, &br::kEdge, &br::kOutside, &br::kDirections};
  for (int k = 0; k < 4; ++k) Buttons(c, controls[k]->looks, br::kViewTexts[k]);
  const int s = br::kDirectionSize;
  for (int k = 0; k < 6; ++k)
    for (int l = 0; l < 2; ++l)
      art::Button(c, k * (s + 1), br::kDirectionRow + l * (s + 1), s, s, br::kDirectionMarks[k],
                  l ? State::kPressed : State::kNormal, 11);
  ctx.Pict(":MEDIA:BRIDGE:VIEWPORT.PIC", c);
}

// The position panel: the spacecraft seen from above its left side, a body along x with its dish and
// panels, and its three axes out to the buttons.
void Position(Context& ctx) {
  const layout::Place& p = br::kPositionPanel;
  Canvas c(p.w, p.h, art::kBlack);
  art::Panel(c, 0, 0, p.w, p.h, kHull, true);
  const int cx = p.w / 2, cy = p.h / 2;
  auto centre = [&](int k) {
    const layout::Place& b = br::kDirectionButtons[k];
    return std::pair<int, int>{b.x - p.x + b.w / 2, b.y - p.y + b.h / 2};
  };
  for (int k = 0; k < 6; ++k) {
    auto [x, y] = centre(k);
    c.Line(cx, cy, x, y, art::kSteelLight);
  }
  c.Fill(cx - 34, cy - 3, 24, 7, art::kSky);
  c.Fill(cx + 10, cy - 3, 24, 7, art::kSky);
  c.Frame(cx - 34, cy - 3, 24, 7, art::kDeep);
  c.Frame(cx + 10, cy - 3, 24, 7, art::kDeep);
  c.Fill(cx - 10, cy - 7, 20, 15, art::kGrey4);
  c.Frame(cx - 10, cy - 7, 20, 15, art::kGrey2);
  c.Ellipse(cx + 2, cy - 14, 12, 8, art::kGold);
  ctx.Pict(":MEDIA:BRIDGE:POSLAY.PIC", c);
}

}  // namespace

void BuildBridge(Context& ctx) {
  ctx.Later([&ctx] { Background(ctx); });
  ctx.Later([&ctx] { Cross(ctx); });
  ctx.Later([&ctx] { Menu(ctx); });
  ctx.Later([&ctx] { ViewDirection(ctx); });
  ctx.Later([&ctx] { ReportToggles(ctx); });
  ctx.Later([&ctx] { Ship(ctx); });
  ctx.Later([&ctx] { Viewport(ctx); });
  ctx.Later([&ctx] { Position(ctx); });
}

}  // namespace mkmedia
