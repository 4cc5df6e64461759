// The modify-orbit room's pictures: the room and its read-out panel in each caller's tint, the element
// picture with its region map, and the texts sheet with toggle 10's looks, the field labels and the title.
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/ModifyOrbit.h"

namespace mkmedia {
namespace {

namespace mo = layout::modify_orbit;
using art::State;

constexpr double kPi = 3.14159265358979323846;

struct Tint {
  const char* dir;
  Rgb top, bottom, panel, well;
};
constexpr Tint kNavigation{"NAVIGAT", art::kNavy, art::kDeep, art::kSteel, {0x00, 0x22, 0x44}};
constexpr Tint kBridge{"BRIDGE", {0x42, 0x42, 0x52}, {0x22, 0x22, 0x2C}, {0x55, 0x55, 0x66}, {0x1A, 0x1A, 0x22}};

State LookState(int k) { return k == 0 ? State::kNormal : k == 1 ? State::kPressed : State::kDisabled; }

void Background(Context& ctx, const Tint& t) {
  Canvas c(640, 480, t.bottom);
  c.VGradient(0, 0, 640, 330, t.top, t.bottom);
  // The left column: toggle 10's window over the element picture's well.
  art::Panel(c, 0, 8, 220, 322, t.panel, true);
  c.Fill(mo::kToggle.x - 2, mo::kToggle.y - 2, mo::kToggle.w + 4, mo::kToggle.h + 4, art::kBlack);
  c.Fill(mo::kElements.x - 2, mo::kElements.y - 2, mo::kElements.w + 4, mo::kElements.h + 4, art::kBlack);
  TextStyle small;
  small.size = 9, small.style = 1, small.color = art::kGold;
  c.Text(12, mo::kElements.y + mo::kElements.h + 6, "CLICK AN ELEMENT TO CHOOSE IT", small);
  // The sky view's frame.
  const layout::Place& s = mo::kSky;
  for (int d = 1; d <= 6; ++d) c.Frame(s.x - d, s.y - d, s.w + 2 * d, s.h + 2 * d, Scale(t.panel, 0.5 + 0.08 * d));
  c.Fill(s.x, s.y, s.w, s.h, art::kBlack);
  // The console: menu column, pad dish, title well.
  c.VGradient(0, 326, 640, 154, art::kGrey2, art::kGrey1);
  art::Panel(c, 360, 334, 155, 146, t.panel, true);
  c.Fill(mo::kTitle.place.x - 2, mo::kTitle.place.y - 2, mo::kTitle.place.w + 4, mo::kTitle.place.h + 4, art::kBlack);
  art::Panel(c, 511, 350, 129, 130, art::kGrey3);
  c.Ellipse(519, 356, 113, 118, art::kGrey1);
  c.Ellipse(522, 359, 107, 112, t.panel);
  TextStyle label;
  label.size = 9, label.style = 1, label.color = art::kGold;
  c.Text(520, 338, "VIEW  DISTANCE", label);
  c.Text(372, 414, "DRAG THE ORBIT IN THE VIEW", label);
  c.Text(372, 428, "OR TYPE ITS ELEMENTS", label);
  ctx.Pict(std::string(":MEDIA:") + t.dir + ":ModifOrb.PIC", c);
}

void PanelSheet(Context& ctx, const Tint& t) {
  Canvas c(mo::kPanelSheet.w, mo::kPanelSheet.h, art::kBlack);
  const layout::Place& p = mo::kPanel;
  art::Panel(c, 0, 0, p.w, p.h, t.panel);
  TextStyle unit;
  unit.size = 9, unit.style = 1, unit.color = art::kIce;
  for (int k = 0; k < 8; ++k) {
    const int y = mo::kFieldY[k] - p.y;
    c.Fill(mo::kFieldX - 1, y - 1, mo::kFieldW + 2, mo::kFieldH + 2, t.well);
    c.Frame(mo::kFieldX - 2, y - 2, mo::kFieldW + 4, mo::kFieldH + 4, Scale(t.panel, 0.5));
    c.Text(mo::kFieldX + mo::kFieldW + 5, y, mo::kFieldUnits[k], unit);
  }
  auto looks = [&](const layout::Looks& l, const char* text) {
    for (int k = 0; k < l.count; ++k) art::Button(c, l.LookX(k), l.LookY(k), l.w, l.h, text, LookState(k), 10);
  };
  looks(mo::kApply.looks, mo::kApplyText);
  looks(mo::kReset.looks, mo::kResetText);
  looks(mo::kEnterValue.looks, mo::kEnterText);
  ctx.Pict(std::string(":MEDIA:") + t.dir + ":MOPANEL.PIC", c);
}

// The orbit ellipse's point at parameter t (y up).
void OrbitPoint(double t, double& x, double& y) {
  x = mo::kOrbitCX + mo::kOrbitA * std::cos(t);
  y = mo::kOrbitCY - mo::kOrbitB * std::sin(t);
}

void Arc(Canvas& c, double cx, double cy, double r, double from, double to, Rgb col) {
  const int n = std::max(4, static_cast<int>(std::fabs(to - from) * r / 3));
  for (int k = 0; k < n; ++k) {
    const double a0 = from + (to - from) * k / n, a1 = from + (to - from) * (k + 1) / n;
    c.Line(static_cast<int>(std::lround(cx + r * std::cos(a0))), static_cast<int>(std::lround(cy - r * std::sin(a0))),
           static_cast<int>(std::lround(cx + r * std::cos(a1))), static_cast<int>(std::lround(cy - r * std::sin(a1))),
           col);
  }
}

// One half of the element picture, its marks in `mark` (gold, or white over a glow when highlighted).
void ElementDrawing(Canvas& c, int top, bool highlighted) {
  c.Fill(0, top, mo::kElementSheet.w, mo::kElements.h, {0x00, 0x10, 0x28});
  const Rgb dim{0x55, 0x77, 0x99}, orbit{0xD0, 0xD0, 0x0D}, mark = highlighted ? art::kWhite : art::kGold;
  if (highlighted)
    for (const layout::Place& b : mo::kAreaBoxes) c.Fill(b.x, top + b.y, b.w, b.h, {0x66, 0x44, 0x00});
  // The reference plane's line through the planet, and the reference direction.
  const double ex = std::cos(kPi / 6), ey = std::sin(kPi / 6);
  c.Line(static_cast<int>(mo::kPlanetX - 50 * ex), top + static_cast<int>(mo::kPlanetY + 50 * ey),
         static_cast<int>(mo::kPlanetX + 110 * ex), top + static_cast<int>(mo::kPlanetY - 110 * ey), dim);
  c.Line(mo::kPlanetX, top + mo::kPlanetY, mo::kPlanetX + 24, top + mo::kPlanetY + 40, dim);
  // The orbit and the line of apsides.
  for (int k = 0; k < 180; ++k) {
    double x0, y0, x1, y1;
    OrbitPoint(2 * kPi * k / 180, x0, y0);
    OrbitPoint(2 * kPi * (k + 1) / 180, x1, y1);
    c.Line(static_cast<int>(std::lround(x0)), top + static_cast<int>(std::lround(y0)),
           static_cast<int>(std::lround(x1)), top + static_cast<int>(std::lround(y1)), orbit);
  }
  c.Line(mo::kOrbitCX - mo::kOrbitA, top + mo::kOrbitCY, mo::kOrbitCX + mo::kOrbitA, top + mo::kOrbitCY, dim);
  // The planet.
  c.Ellipse(mo::kPlanetX - mo::kPlanetR, top + mo::kPlanetY - mo::kPlanetR, 2 * mo::kPlanetR + 1, 2 * mo::kPlanetR + 1,
            {0x33, 0x77, 0xCC});
  c.Ellipse(mo::kPlanetX - mo::kPlanetR + 3, top + mo::kPlanetY - mo::kPlanetR + 2, 8, 6, {0x66, 0xAA, 0xEE});
  TextStyle t;
  t.size = 10, t.style = 1, t.color = mark;
  // Hmin: the gap from the surface to the periapsis.
  const int py = top + mo::kOrbitCY;
  c.Line(mo::kOrbitCX - mo::kOrbitA, py - 3, mo::kOrbitCX - mo::kOrbitA, py + 3, mark);
  c.Line(mo::kOrbitCX - mo::kOrbitA, py, mo::kPlanetX - mo::kPlanetR, py, mark);
  c.Text(1, top + 54, "Hmin", t);
  // Hmax: the apoapsis.
  const int ax = mo::kOrbitCX + mo::kOrbitA;
  c.Ellipse(ax - 3, py - 3, 7, 7, mark);
  c.Text(170, top + 74, "Hmax", t);
  // i: the ascending node and the angle between the planes there.
  const int nx = 129, ny = top + 23;
  c.Ellipse(nx - 3, ny - 3, 7, 7, mark);
  Arc(c, nx, ny, 12, kPi / 6, kPi / 6 + 0.75, mark);
  c.Text(146, top + 22, "i", t);
  // Om: the arc from the reference direction to the node line.
  Arc(c, mo::kPlanetX, top + mo::kPlanetY, 30, -std::atan2(40.0, 24.0), kPi / 6, mark);
  c.Text(74, top + 92, "Om", t);
  // w: from the node line over the top to the periapsis.
  Arc(c, mo::kPlanetX, top + mo::kPlanetY, 20, kPi / 6, kPi, mark);
  c.Text(24, top + 32, "w", t);
  // u: the spacecraft.
  double sx, sy;
  OrbitPoint(100 * kPi / 180, sx, sy);
  c.Fill(static_cast<int>(sx) - 3, top + static_cast<int>(sy) - 2, 7, 5, mark);
  c.Fill(static_cast<int>(sx) - 6, top + static_cast<int>(sy) - 1, 13, 2, mark);
  c.Text(104, top + 6, "u", t);
}

void ElementPicture(Context& ctx) {
  Canvas c(mo::kElementSheet.w, mo::kElementSheet.h, art::kBlack);
  ElementDrawing(c, 0, false);
  ElementDrawing(c, mo::kElements.h, true);
  ctx.Pict(":MEDIA:NAVIGAT:ORB_ELEM.PIC", c);
  std::vector<uint8_t> areas(static_cast<size_t>(mo::kElements.w * mo::kElements.h), 0);
  for (int a = 0; a < 6; ++a) {
    const layout::Place& b = mo::kAreaBoxes[a];
    for (int y = b.y; y < b.y + b.h && y < mo::kElements.h; ++y)
      for (int x = b.x; x < b.x + b.w && x < mo::kElements.w; ++x)
        areas[static_cast<size_t>(y * mo::kElements.w + x)] = static_cast<uint8_t>(a + 1);
  }
  ctx.RegionMapBmp(":MEDIA:NAVIGAT:ORB_ELEM.BMP", areas, mo::kElements.w, mo::kElements.h);
}

// Toggle 10's look for a field: its name, its symbol and a small diagram with the element picked out.
void FieldLook(Canvas& c, int field, int top) {
  c.Fill(0, top, mo::kToggle.w, mo::kToggle.h, {0x00, 0x1A, 0x33});
  c.Frame(0, top, mo::kToggle.w, mo::kToggle.h, art::kSteelLight);
  TextStyle name;
  name.size = 11, name.style = 1, name.color = art::kIce;
  c.Text(8, top + 6, mo::kFieldNames[field], name);
  TextStyle symbol;
  symbol.size = 22, symbol.style = 1, symbol.color = art::kGold, symbol.shadow = 1;
  c.Text(10, top + 30, mo::kFieldLabels[field], symbol);
  TextStyle unit;
  unit.size = 10, unit.color = art::kSky;
  c.Text(10, top + 64, *mo::kFieldUnits[field] ? mo::kFieldUnits[field] : "no unit", unit);
  TextStyle hint;
  hint.size = 9, hint.color = art::kGrey5;
  c.Text(8, top + 92, field == 2 || field == 3 ? "typed only" : "drag in the view or type", hint);
  // The diagram: a small orbit about a planet, the element in gold.
  const int cx = 140, cy = top + 56, a = 44, b = 26;
  const double focus = cx - std::sqrt(double(a * a - b * b)) * 0.8;
  const Rgb dim{0x55, 0x77, 0x99}, gold = art::kGold;
  auto point = [&](double t, int& x, int& y) {
    x = static_cast<int>(std::lround(cx + a * std::cos(t)));
    y = static_cast<int>(std::lround(cy - b * std::sin(t)));
  };
  for (int k = 0; k < 90; ++k) {
    int x0, y0, x1, y1;
    point(2 * kPi * k / 90, x0, y0);
    point(2 * kPi * (k + 1) / 90, x1, y1);
    const bool lit = field == 2 || field == 3;
    c.Line(x0, y0, x1, y1, lit ? gold : Rgb{0xD0, 0xD0, 0x0D});
  }
  c.Line(cx - 60, cy + 18, cx + 52, cy - 22, dim);
  const int fx = static_cast<int>(focus);
  c.Ellipse(fx - 6, cy - 6, 13, 13, {0x33, 0x77, 0xCC});
  switch (field) {
    case 0:
      c.Line(cx - a, cy, fx - 6, cy, gold);
      break;
    case 1:
      c.Line(fx + 6, cy, cx + a, cy, gold);
      break;
    case 2:
      c.Line(cx - a, cy + 2, cx + a, cy + 2, gold);
      break;
    case 3:
      c.Line(cx, cy - b, cx, cy + b, gold);
      break;
    case 4:
      Arc(c, cx + 30, cy - 11, 10, 0.35, 1.2, gold);
      break;
    case 5:
      Arc(c, fx, cy, 18, -1.0, 0.35, gold);
      break;
    case 6:
      Arc(c, fx, cy, 14, 0.35, kPi, gold);
      break;
    default: {
      int x, y;
      point(1.8, x, y);
      c.Fill(x - 3, y - 2, 7, 5, gold);
      Arc(c, fx, cy, 22, 0.35, 1.9, gold);
      break;
    }
  }
}

void Texts(Context& ctx) {
  Canvas c(mo::kTextsSheet.w, mo::kTextsSheet.h, art::kBlack);
  for (int k = 0; k < 8; ++k) FieldLook(c, k, mo::kToggleLooks.LookY(k));
  const layout::Looks& l = mo::kLabels.looks;
  c.Fill(l.x, l.y, l.w, l.h, {0x22, 0x22, 0x2C});
  TextStyle t;
  t.size = 10, t.style = 1, t.color = art::kGold, t.align = Align::kRight;
  for (int k = 0; k < 8; ++k)
    c.TextBox(l.x, l.y + mo::kFieldY[k] - mo::kLabels.place.y, l.w - 3, 12, mo::kFieldLabels[k], t);
  const layout::Looks& n = mo::kTitle.looks;
  c.Fill(n.x, n.y, n.w, n.h, art::kNavy);
  TextStyle title;
  title.size = 9, title.style = 1, title.color = art::kGold, title.align = Align::kCenter;
  c.TextBox(n.x, n.y, n.w, n.h, mo::kTitleText, title);
  ctx.Pict(":MEDIA:NAVIGAT:MO_TEXTS.PIC", c);
}

}  // namespace

void BuildModifyOrbit(Context& c, const std::filesystem::path& data) {
  (void)data;
  for (const Tint* t : {&kNavigation, &kBridge}) {
    c.Later([&c, t] { Background(c, *t); });
    c.Later([&c, t] { PanelSheet(c, *t); });
  }
  c.Later([&c] { ElementPicture(c); });
  c.Later([&c] { Texts(c); });
}

}  // namespace mkmedia
