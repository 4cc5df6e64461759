#include "rooms/navigation/ModifyOrbitRoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "engine/mission/Mission.h"
#include "engine/views/OrbitEditSkyView.h"
#include "graphics/BitMask.h"
#include "planets/planets.h"
#include "platform/Host.h"
#include "rooms/Screens.h"
#include "rooms/common/ShowMessage.h"
#include "rooms/common/Volume.h"
#include "rooms/layout/ModifyOrbit.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/navigation/NavigationScreens.h"
#include "sky/sky.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"
#include "view/controls/TextField.h"

namespace rooms {

namespace {

namespace mo = layout::modify_orbit;
namespace sh = layout::shared;

constexpr size_t kBlockSize = 368;
constexpr int32_t kNavigationOpening = 38, kBridgeOpening = 1005;
constexpr double kMaxApoapsisAu = 6.684587124055794;  // 1e9 km
constexpr double kFieldMax[8] = {1e9, 1e9, 1e9, 0.99999999, 180.0, 360.0, 360.0, 360.0};
constexpr int16_t kFieldElements[8] = {engine::kElementPeriapsis,         engine::kElementApoapsis,
                                       engine::kElementSemiMajorAxis,     engine::kElementEccentricity,
                                       engine::kElementInclination,       engine::kElementNode,
                                       engine::kElementPeriapsisArgument, engine::kElementPlace};

const RgbColor kFieldText{52428, 65535, 65535}, kFieldBack{0, 0, 0x3333};
const RgbColor kChosenText{0, 0, 0x3333}, kChosenBack{65535, 56797, 13107};

std::string Format(int32_t field, double v) {
  char b[64];
  std::snprintf(b, sizeof b, field == 3 ? "%.9f" : "%.4f", v);
  return b;
}

// The pad's buttons in the order 23..28, at the places of the navigation room's buttons of the same action.
const layout::Control* PadControl(int32_t k) {
  namespace pc = sh::spacntr;
  static const layout::Control* const kPads[6] = {&pc::kLeft, &pc::kRight,   &pc::kDown,
                                                  &pc::kUp,   &pc::kZoomOut, &pc::kZoomIn};
  return kPads[k];
}

}  // namespace

// The element picture: a region map whose chosen area stays lit (the highlighted half through the
// area's mask) under the hover highlight of the map itself.
class ElementMap : public RegionMapView {
 public:
  using RegionMapView::RegionMapView;
  void SetAreas(std::unique_ptr<content::RegionMapItem> areas) { areas_ = std::move(areas); }
  void Mark(int32_t area) {
    if (area == marked_) return;
    marked_ = area;
    mask_.reset();
    box_ = {};
    if (area > 0 && areas_) {
      Rect box{};
      std::unique_ptr<BitMask> m = areas_->Map().AreaMask(area, box);
      if (m) {
        mask_ = BitMask::Create(m->Width(), m->Height(), box.left, box.top + Height());
        if (mask_)
          for (int32_t y = 0; y < m->Height(); ++y)
            for (int32_t x = 0; x < m->Width(); ++x)
              if (m->IsOpaque(x, y)) mask_->SetOpaque(x, y, true);
        box_ = box;
      }
    }
  }
  int32_t Marked() const { return marked_; }
  // The hover highlight going off repaints its area plain; the chosen area is lit again over it.
  void Highlight(int16_t on) override {
    RegionMapView::Highlight(on);
    if (on || !mask_ || !media_ || !window_ || !window_->Begin()) return;
    window_->SetOrigin(rect_);
    media_->Draw(*window_, box_.left, box_.top, box_.Width(), box_.Height(), box_.left + source_x_,
                 box_.top + source_y_ + Height(), mask_.get());
    window_->ResetOrigin();
    window_->End();
    Rect w = box_.Offset(rect_.left, rect_.top);
    window_->AddStale(&w);
  }
  void Paint(Surface& s, const Rect& clip) override {
    View::Paint(s, clip);
    if (!media_ || !mask_) return;
    const Rect r = box_.Intersect(clip);
    if (r.IsEmpty()) return;
    media_->Draw(s, r.left, r.top, r.Width(), r.Height(), r.left + source_x_, r.top + source_y_ + Height(),
                 mask_.get());
  }

 private:
  std::unique_ptr<content::RegionMapItem> areas_;
  std::unique_ptr<BitMask> mask_;
  Rect box_{};
  int32_t marked_ = 0;
};

// --- checks and conversions -------------------------------------------------------------------------------------

bool ModifyOrbitRoom::CheckBlock(const void* bytes, size_t size, int16_t* code, int16_t* legIndex, LegRecord* leg) {
  if (!bytes || size < kBlockSize) return false;
  int16_t c = 0, index = 0;
  LegRecord l{};
  const auto* p = static_cast<const uint8_t*>(bytes);
  std::memcpy(&c, p, sizeof c);
  std::memcpy(&index, p + 2, sizeof index);
  std::memcpy(&l, p + 4, sizeof l);
  const double values[] = {l.q, l.e, l.i, l.node, l.peri, l.meanAnomaly, l.epochFraction, l.startJD, l.endJD};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  if (!(l.e >= 0 && l.e < 1) || !(l.q > 0)) return false;
  if (l.centre < 1 || l.centre > kBodyCount || l.centre == 11) return false;
  if (index < 0 || index >= engine::kMaxLegs) return false;
  if (code) *code = c == kBridgeCode ? kBridgeCode : kNavigationCode;
  if (legIndex) *legIndex = index;
  if (leg) *leg = l;
  return true;
}

bool ModifyOrbitRoom::LegFromElements(const LegRecord& leg, const engine::OrbitElements& el, double jd,
                                      LegRecord* out) {
  const double values[] = {el.a, el.e, el.inclination, el.node, el.periapsisArgument, el.meanAnomaly, jd};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  if (!(el.a > 0) || !(el.e >= 0 && el.e < 1) || !out) return false;
  LegRecord l = leg;
  l.q = el.a;
  l.e = el.e;
  l.i = el.inclination;
  l.node = el.node;
  l.peri = el.periapsisArgument;
  l.meanAnomaly = el.meanAnomaly;
  const double day = std::floor(jd);
  l.epochDay = static_cast<int32_t>(day);
  l.epochFraction = jd - day;
  *out = l;
  return true;
}

bool ModifyOrbitRoom::ParseNumber(const std::string& text, double* out) {
  size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  if (a == b) return false;
  // Decimal notation only: what from_chars would also take as "inf", "nan" or a hex float stays out.
  for (size_t k = a; k < b; ++k) {
    const char c = text[k];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  }
  size_t from = a;
  if (text[from] == '+') ++from;
  double v = 0;
  const auto r = std::from_chars(text.data() + from, text.data() + b, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != text.data() + b || !std::isfinite(v)) return false;
  if (out) *out = v;
  return true;
}

int16_t ModifyOrbitRoom::FieldElement(int32_t field) {
  return field >= 0 && field < 8 ? kFieldElements[field] : static_cast<int16_t>(-1);
}

// --- build --------------------------------------------------------------------------------------------------------

ModifyOrbitRoom::ModifyOrbitRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

ModifyOrbitRoom::~ModifyOrbitRoom() {
  PlayingViews::Remove(this);
  if (sky_) sky_->OnCommand(engine::SkyView::kCmdStopTicks, 0);
}

void ModifyOrbitRoom::ApplyArgument(app::ArgumentBlock* block) {
  valid_ = block && CheckBlock(block->data(), block->size(), &code_, &leg_index_, &leg_);
  if (!valid_ && block && block->size() >= 2) {
    int16_t c = 0;
    block->Read(0, c);
    code_ = c == kBridgeCode ? kBridgeCode : kNavigationCode;
  }
}

int16_t ModifyOrbitRoom::CreateChildren() {
  ViewWindow* w = Window();
  constexpr int32_t kStrip = StripView::kVertical;
  constexpr int32_t kDisabling = StripView::kVertical | StripView::kDisabledLook;
  auto plain = [&](int32_t id, const layout::Place& p) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, -1);
    AddChild(v);
    return v;
  };
  auto button = [&](int32_t id, const layout::Place& p, int32_t help, int32_t layout, int32_t command) {
    auto* b = new PushButton(id, w, this, p.x, p.y, p.w, p.h, 1, layout);
    b->SetHelpId(help);
    if (command) b->SetClickCommand(command, 0);
    AddChild(b);
    return b;
  };
  plain(kBackground, mo::kBackground);
  const layout::Place& sp = mo::kSky;
  sky_ = new engine::OrbitEditSkyView(kSky, w, this, sp.x, sp.y, sp.w, sp.h, 1);
  sky_->SetHelpId(mo::kHelpSkyPeriapsis);
  sky_->SetEventMask(1u << kNotifyEnter);
  sky_->SetDragCommand(kCmdRefresh);
  AddChild(sky_);
  plain(kPanel, mo::kPanel);
  auto* labels = plain(kLabels, mo::kLabels.place);
  labels->SetHelpId(mo::kHelpFieldFirst);
  auto* title = new StripView(kTitle, w, this, mo::kTitle.place.x, mo::kTitle.place.y, mo::kTitle.place.w,
                              mo::kTitle.place.h, -1, kStrip);
  title->SetHelpId(mo::kHelpTitle);
  AddChild(title);
  button(kEntry, {299, 346, 61, 26}, mo::kHelpEntry, kStrip, kCmdEntry);
  button(kBack, {299, 399, 61, 26}, mo::kHelpBack, kStrip, kCmdBack);
  button(kMain, {299, 427, 61, 26}, mo::kHelpMain, kStrip, kCmdMain);
  button(kQuit, {299, 455, 61, 26}, mo::kHelpQuit, kStrip, app::kCmdQuit);
  softer_ = button(kSofter, {292, 374, 30, 21}, mo::kHelpSofter, kDisabling, 0);
  softer_->SetRepeatCommand(app::kCmdVolumeDown, 0);
  softer_->SetRepeatInterval(kVolumeRepeatMs);
  louder_ = button(kLouder, {338, 374, 30, 21}, mo::kHelpLouder, kDisabling, 0);
  louder_->SetRepeatCommand(app::kCmdVolumeUp, 0);
  louder_->SetRepeatInterval(kVolumeRepeatMs);
  button(kApply, mo::kApply.place, mo::kHelpApply, kStrip, kCmdApply);
  button(kReset, mo::kReset.place, mo::kHelpReset, kStrip, kCmdReset);
  for (int32_t k = 0; k < 6; ++k)
    pad_[k] = button(kPadFirst + k, PadControl(k)->place, mo::kHelpPadFirst + k, kDisabling, kPadFirst + k);
  elements_ =
      new ElementMap(kElements, w, this, mo::kElements.x, mo::kElements.y, mo::kElements.w, mo::kElements.h, 1, 0);
  elements_->SetHelpId(mo::kHelpElements);
  elements_->SetClickCommand(kCmdChoose);
  AddChild(elements_);
  enter_ = button(kEnter, mo::kEnterValue.place, mo::kHelpEnter, kStrip, kCmdEnterValue);
  for (int32_t k = 0; k < 8; ++k) {
    auto* f = new TextField(kFirstField + k, w, this, mo::kFieldX, mo::kFieldY[k], mo::kFieldW, mo::kFieldH, 3);
    f->SetFont(2, 10);
    f->SetColors(kFieldText, kFieldBack, kFieldBack, kFieldText);
    f->SetChangeCommand(kCmdTyped + k, 0);
    f->SetEnterCommand(kCmdFieldEnter + k, 0);
    f->SetHelpId(mo::kHelpFieldFirst + k);
    f->SetEventMask(1u << kNotifyPress);
    fields_[k] = f;
    AddChild(f);
  }
  toggle_ = new StripView(kToggle, w, this, mo::kToggle.x, mo::kToggle.y, mo::kToggle.w, mo::kToggle.h, 1, kStrip);
  toggle_->SetHelpId(mo::kHelpToggle);
  toggle_->SetEventMask(1u << kNotifyPress);
  AddChild(toggle_);
  return 1;
}

int16_t ModifyOrbitRoom::CreateMediaItems() {
  const bool bridge = code_ == kBridgeCode;
  AddCachedPictureItem(kBackgroundPicture, bridge ? ":MEDIA:BRIDGE:ModifOrb.PIC" : ":MEDIA:NAVIGAT:ModifOrb.PIC");
  AddCachedPictureItem(kPanelPicture, bridge ? ":MEDIA:BRIDGE:MOPANEL.PIC" : ":MEDIA:NAVIGAT:MOPANEL.PIC");
  AddCachedPictureItem(kPadPicture, bridge ? ":MEDIA:BRIDGE:SPACNTR.PIC" : ":MEDIA:NAVIGAT:SPACNTR.PIC");
  AddCachedPictureItem(kConsolePicture, ":MEDIA:MAINCNTR.PIC");
  AddCachedPictureItem(kTextsPicture, ":MEDIA:NAVIGAT:MO_TEXTS.PIC");
  AddCachedPictureItem(kElementPicture, ":MEDIA:NAVIGAT:ORB_ELEM.PIC");
  return 1;
}

int16_t ModifyOrbitRoom::BindMedia() {
  auto bind = [&](int32_t id, int32_t item, int32_t x, int32_t y) {
    if (View* v = FindChild(id)) v->SetPicture(FindMediaItem(item), x, y);
  };
  auto looks = [&](int32_t id, int32_t item, const layout::Looks& l) { bind(id, item, l.x, l.y); };
  namespace mc = sh::maincntr;
  bind(kBackground, kBackgroundPicture, 0, 0);
  bind(kPanel, kPanelPicture, 0, 0);
  looks(kApply, kPanelPicture, mo::kApply.looks);
  looks(kReset, kPanelPicture, mo::kReset.looks);
  looks(kEnter, kPanelPicture, mo::kEnterValue.looks);
  looks(kEntry, kConsolePicture, mc::kHub);
  looks(kBack, kConsolePicture, mc::kBack);
  looks(kMain, kConsolePicture, mc::kMenu);
  looks(kQuit, kConsolePicture, mc::kQuit);
  looks(kSofter, kConsolePicture, mc::kSofter);
  looks(kLouder, kConsolePicture, mc::kLouder);
  for (int32_t k = 0; k < 6; ++k) looks(kPadFirst + k, kPadPicture, PadControl(k)->looks);
  looks(kToggle, kTextsPicture, mo::kToggleLooks);
  looks(kLabels, kTextsPicture, mo::kLabels.looks);
  looks(kTitle, kTextsPicture, mo::kTitle.looks);
  bind(kElements, kElementPicture, 0, 0);
  if (elements_) {
    for (int k = 0; k < 2; ++k) {
      auto map = std::make_unique<content::RegionMapItem>(0);
      map->SetName(":MEDIA:NAVIGAT:ORB_ELEM.BMP");
      if (!map->Load()) break;
      if (k == 0) elements_->SetRegionMap(std::move(map));
      else elements_->SetAreas(std::move(map));
    }
  }
  return GroupView::BindMedia();
}

int16_t ModifyOrbitRoom::Reset() {
  const int16_t r = GroupView::Reset();
  for (int32_t k = 1; k <= ChildCount(); ++k)
    if (View* v = ChildAt(k); v && v->Id() != views::kControlPanel) v->Show(1, kRedrawNone), v->Enable(1, kRedrawNone);
  for (TextField* f : fields_)
    if (f) f->SetMaxLength(24);
  UpdateVolumeButtons(kRedrawNone);
  return r;
}

int16_t ModifyOrbitRoom::Start() {
  const int16_t r = GroupView::Start();
  PlayingViews::Add(this);
  if (!valid_) {
    // Nothing to edit: back to the caller at the next idle call, the mission untouched.
    leaving_ = true;
    return r;
  }
  if (sky_) {
    sky_->SetLeg(leg_);
    DrawSkySetJD(1, engine::ClockJD());
    sky_->Open();
    // The screen may have been shown before the overlay existed.
    sky_->MarkDirty();
    sky_->OnCommand(engine::SkyView::kCmdStartTicks, 0);
  }
  started_ = true;
  SelectField(0, false);
  WriteReadout();
  // The room was shown before its selection and read-out existed.
  MarkDirty();
  return r;
}

void ModifyOrbitRoom::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

int16_t ModifyOrbitRoom::Poll() {
  if (leaving_) {
    leaving_ = false;
    PlayingViews::Remove(this);
    Leave(CallerScreen(), 0, false);
    return 1;
  }
  return 0;
}

// --- leaving ---------------------------------------------------------------------------------------------------

int32_t ModifyOrbitRoom::CallerScreen() const { return code_ == kBridgeCode ? screens::kBridge : screens::kNavigation; }

int32_t ModifyOrbitRoom::OpeningCommand() const { return code_ == kBridgeCode ? kBridgeOpening : kNavigationOpening; }

void ModifyOrbitRoom::Leave(int32_t screen, int32_t argument, bool withArgument) {
  if (withArgument) {
    if (auto block = app::ArgumentBlock::Allocate(sizeof(int32_t)); block && block->Write(0, argument))
      OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
  }
  OnCommand(app::kCmdGotoScreen, screen);
}

bool ModifyOrbitRoom::Confirm() {
  if (ShowMessagePage(this, 1) == 0) return false;
  engine::NavigationEditFlag() = 0;
  return true;
}

// --- selection and read-out -----------------------------------------------------------------------------------

double ModifyOrbitRoom::RadiusAu() const { return sky_ ? sky_->Overlay().Working().radius : 0.0; }

void ModifyOrbitRoom::SelectField(int32_t field, bool redraw) {
  if (field < 0 || field > 7) return;
  selected_ = static_cast<int16_t>(field);
  if (sky_) {
    sky_->Overlay().SelectElement(kFieldElements[field]);
    for (int32_t a = 0; a < 6; ++a)
      if (mo::kAreaFields[a] == field) sky_->SetHelpId(mo::kHelpSkyPeriapsis + a);
  }
  MarkSelection(redraw);
  // Typing goes to the chosen field, however it was chosen.
  if (started_ && fields_[field]) fields_[field]->Focus(true);
}

void ModifyOrbitRoom::MarkSelection(bool redraw) {
  if (toggle_) {
    toggle_->SetValue(std::max<int32_t>(selected_, 0));
    if (redraw) toggle_->DrawComposed();
  }
  if (elements_) {
    int32_t area = 0;
    for (int32_t a = 0; a < 6; ++a)
      if (mo::kAreaFields[a] == selected_) area = a + 1;
    if (area != elements_->Marked()) {
      elements_->Mark(area);
      if (redraw) elements_->DrawComposed();
    }
  }
  for (int32_t k = 0; k < 8; ++k)
    if (TextField* f = fields_[k]) {
      if (k == selected_) f->SetColors(kChosenText, kChosenBack, kChosenBack, kChosenText);
      else f->SetColors(kFieldText, kFieldBack, kFieldBack, kFieldText);
      if (redraw) f->DrawComposed();
    }
}

void ModifyOrbitRoom::WriteReadout() {
  if (!sky_ || !sky_->Overlay().Created()) return;
  const engine::OrbitElements el = sky_->Overlay().GetElements();
  const double R = RadiusAu();
  const double values[8] = {(el.rp - R) * engine::kAuKm,
                            (el.ra - R) * engine::kAuKm,
                            el.a * engine::kAuKm,
                            el.e,
                            el.inclination * engine::kRadToDeg,
                            el.node * engine::kRadToDeg,
                            el.periapsisArgument * engine::kRadToDeg,
                            el.latitudeArgument * engine::kRadToDeg};
  undoing_ = true;  // rewriting the fields is no typing
  for (int32_t k = 0; k < 8; ++k) {
    readout_[k] = values[k];
    TextField* f = fields_[k];
    if (!f) continue;
    const std::string text = Format(k, values[k]);
    if (f->Text() != text) {
      f->SetText(text);
      if (started_) f->DrawComposed();
    }
  }
  undoing_ = false;
}

std::string ModifyOrbitRoom::FieldText(int32_t k) const {
  return k >= 0 && k < 8 && fields_[k] ? fields_[k]->Text() : "";
}

void ModifyOrbitRoom::Beep() {
  ++beeps_;
  ControlBeep();
}

// --- typing ----------------------------------------------------------------------------------------------------

void ModifyOrbitRoom::Typed(int32_t field) {
  if (undoing_ || field < 0 || field > 7 || !fields_[field]) return;
  TextField* f = fields_[field];
  const std::string text = f->Text();
  double v = 0;
  if (!ParseNumber(text, &v)) {
    // What is on the way to a number ("", "-", "1e") waits for the next key.
    if (ParseNumber(text + "0", nullptr)) return;
    undoing_ = true;
    if (f->CanUndo()) f->OnKeyDown('Z', host::kModCtrl);
    undoing_ = false;
    double back = 0;
    if (!ParseNumber(f->Text(), &back)) f->SetText(Format(field, readout_[field]));
    Beep();
    return;
  }
  if (v < 0 || v > kFieldMax[field]) {
    v = std::clamp(v, 0.0, kFieldMax[field]);
    undoing_ = true;
    f->SetText(Format(field, v));
    f->Select(f->Length(), f->Length());
    undoing_ = false;
    f->DrawComposed();
    Beep();
  }
  if (field != selected_) SelectField(field, started_);
  pending_ = true;
}

void ModifyOrbitRoom::ApplyTyped() {
  if (!pending_ || selected_ < 0 || !sky_ || !sky_->Overlay().Created()) return;
  pending_ = false;
  double v = 0;
  if (!ParseNumber(FieldText(selected_), &v)) {
    WriteReadout();
    return;
  }
  engine::OrbitOverlay& ov = sky_->Overlay();
  const double R = RadiusAu();
  const double rmin = R + kMinPeriapsisHeightKm * engine::kKmToAu, rmax = kMaxApoapsisAu;
  const engine::OrbitElements el = ov.GetElements();
  auto hold = [&](double x, double lo, double hi) {
    if (x < lo) {
      Beep();
      return lo;
    }
    if (x > hi) {
      Beep();
      return hi;
    }
    return x;
  };
  switch (selected_) {
    case 0:
    case 1: {
      const double radius = hold(R + v * engine::kKmToAu, rmin, rmax);
      ov.Edit(kFieldElements[selected_], selected_ == 0 ? el.rp : el.ra, radius);
      ov.Commit();
      break;
    }
    case 2: {
      double a = v * engine::kKmToAu;
      const double e = el.e;
      if (!(a >= rmin / (1 - e) && a <= rmax / (1 + e))) {
        a = hold(a, rmin, rmax);
        double e2 = e;
        if (a * (1 - e) < rmin) e2 = 1 - rmin / a;
        else if (a * (1 + e) > rmax) e2 = rmax / a - 1;
        if (e2 < e) {
          Beep();
          ov.Edit(engine::kElementEccentricity, e, std::max(e2, 0.0));
          ov.Commit();
        }
      }
      ov.Edit(engine::kElementSemiMajorAxis, ov.GetElements().a, a);
      ov.Commit();
      break;
    }
    case 3: {
      double e = v;
      const double a = el.a;
      if (!(e <= 1 - rmin / a)) {
        Beep();
        double a2 = rmin / (1 - e);
        if (a2 * (1 + e) > rmax) {
          a2 = (rmin + rmax) / 2;
          e = (rmax - rmin) / (2 * a2);
        }
        if (a2 > a) {
          ov.Edit(engine::kElementSemiMajorAxis, a, a2);
          ov.Commit();
        }
      }
      ov.Edit(engine::kElementEccentricity, ov.GetElements().e, e);
      ov.Commit();
      break;
    }
    default: {
      const double to = v * engine::kDegToRad;
      const double from = selected_ == 4   ? el.inclination
                          : selected_ == 5 ? el.node
                          : selected_ == 6 ? el.periapsisArgument
                                           : el.latitudeArgument;
      ov.Edit(kFieldElements[selected_], from, to);
      ov.Commit();
      break;
    }
  }
  WriteReadout();
  if (sky_) sky_->RedrawNow();
}

// --- the orbit -----------------------------------------------------------------------------------------------------

void ModifyOrbitRoom::ApplyToLeg() {
  if (!sky_ || !sky_->Overlay().Created()) return;
  const engine::OrbitModel& m = sky_->Overlay().Committed();
  if (!m.Sound()) return;
  LegRecord leg{};
  if (!LegFromElements(leg_, m.Elements(), sky_->OverlayJD(), &leg)) return;
  engine::ReplaceLeg(leg, leg_index_);
  engine::NavigationEditFlag() = 0;
  Leave(CallerScreen(), OpeningCommand(), true);
}

void ModifyOrbitRoom::ResetOrbit() {
  if (!sky_) return;
  pending_ = false;
  sky_->Recreate();
  sky_->RedrawNow();
  WriteReadout();
  SelectField(0, true);
}

void ModifyOrbitRoom::Nudge(int32_t command) {
  if (!sky_) return;
  if (command == kCmdLongitudeUp || command == kCmdLongitudeDown) {
    sky_->NudgeLongitude(command == kCmdLongitudeUp ? 1 : -1);
  } else {
    const bool up = command == kCmdLatitudeUp;
    const int16_t ok = sky_->NudgeLatitude(up ? 1 : -1);
    PushButton* self = pad_[up ? 2 : 3];
    PushButton* other = pad_[up ? 3 : 2];
    if (other && !other->IsEnabled()) other->Enable(1, kRedrawComposed);
    if (self && !ok) {
      self->Enable(0, kRedrawComposed);
      if (Mouse().hot == self) ReleaseHold();
    }
  }
  if (sky_->Overlay().Created()) {
    double rows[9];
    engine::OrbitEditSkyView::ReferenceRows(DrawSkyGetMotionCenter(), rows);
    sky_->Overlay().EditReference(rows);
    sky_->Overlay().Commit();
  }
  sky_->RedrawNow();
}

void ModifyOrbitRoom::Distance(bool enlarge) {
  if (!sky_) return;
  const bool offset = DrawSkyGetMotionMode() != 0;
  double v = offset ? DrawSkyGetOffset() : DrawSkyGetHeight() * engine::kAuKm;
  const double floor = std::max(mo::kMinDistanceKm, 0.05 * RadiusAu() * engine::kAuKm);
  v *= enlarge ? 1.1 : 0.9;
  PushButton* reduce = pad_[5];
  if (!enlarge && v <= floor) {
    v = floor;
    if (reduce) {
      reduce->Enable(0, kRedrawComposed);
      if (Mouse().hot == reduce) ReleaseHold();
    }
  } else if (reduce && !reduce->IsEnabled()) {
    reduce->Enable(1, kRedrawComposed);
  }
  if (offset) DrawSkySetOffset(v);
  else DrawSkySetHeight(v * engine::kKmToAu);
  if (sky_->Overlay().Created()) {
    sky_->Overlay().Edit(engine::kElementHeight, 0, v * engine::kKmToAu);
    sky_->Overlay().Commit();
  }
  sky_->RedrawNow();
}

void ModifyOrbitRoom::UpdateVolumeButtons(int32_t redraw) {
  const uint16_t volume = WaveVolume();
  for (auto [b, enabled] : {std::pair{louder_, volume < kTopVolume}, std::pair{softer_, volume > 0}}) {
    if (!b) continue;
    if (redraw != kRedrawNone && enabled == (b->IsEnabled() != 0)) continue;
    b->Enable(enabled ? 1 : 0, redraw);
    if (!enabled && Mouse().hot == b) ReleaseHold();
  }
}

void ModifyOrbitRoom::Redraw() { UpdateAndPresent(Window()); }

// --- events --------------------------------------------------------------------------------------------------------

void ModifyOrbitRoom::OnNotify(int32_t code, View* sender) {
  if (!sender) return;
  if (sender == sky_ && code == kNotifyEnter) {
    // Coming back to the view: the picture shows which element a press will drag.
    if (elements_) {
      int32_t area = 0;
      for (int32_t a = 0; a < 6; ++a)
        if (mo::kAreaFields[a] == selected_) area = a + 1;
      elements_->Select(area, area ? 1 : 0);
    }
    return;
  }
  if (code != kNotifyPress) return;
  if (sender == toggle_) {
    if (pending_) {
      if (enter_) enter_->OnCommand(0, 0);
      ApplyTyped();
    }
    SelectField((selected_ + 1) % 8, true);
    Redraw();
    return;
  }
  for (int32_t k = 0; k < 8; ++k)
    if (sender == fields_[k]) {
      if (k == selected_) return;
      if (pending_) {
        if (enter_) enter_->OnCommand(0, 0);
        ApplyTyped();
      }
      SelectField(k, true);
      Redraw();
      return;
    }
}

int16_t ModifyOrbitRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown: {
      const int16_t r = owner_ ? owner_->OnCommand(command, argument) : 0;
      UpdateVolumeButtons(kRedrawComposed);
      return r;
    }
    case app::kCmdQuit:
      if (!Confirm()) return 1;
      return owner_ ? owner_->OnCommand(command, argument) : 0;
    case kCmdBack:
      if (!Confirm()) return 1;
      if (valid_) engine::ReplaceLeg(leg_, leg_index_);
      Leave(CallerScreen(), OpeningCommand(), true);
      return 1;
    case kCmdEntry:
      if (!Confirm()) return 1;
      Leave(screens::kEntryRoom, code_, true);
      return 1;
    case kCmdMain:
      if (!Confirm()) return 1;
      Leave(CallerScreen(), 0, false);
      return 1;
    case kCmdChoose: {
      const int32_t area = static_cast<int32_t>(argument);
      if (area < 1 || area > 6) return 1;
      const int32_t field = mo::kAreaFields[area - 1];
      if (field == selected_) return 1;
      if (pending_) {
        if (enter_) enter_->OnCommand(0, 0);
        ApplyTyped();
      }
      SelectField(field, true);
      Redraw();
      return 1;
    }
    case kCmdRefresh:
      MarkSelection(true);
      WriteReadout();
      return 1;
    case kCmdApply:
      ApplyToLeg();
      return 1;
    case kCmdReset:
      ResetOrbit();
      Redraw();
      return 1;
    case kCmdEnterValue:
      ApplyTyped();
      Redraw();
      return 1;
    case kCmdLongitudeUp:
    case kCmdLongitudeDown:
    case kCmdLatitudeUp:
    case kCmdLatitudeDown:
      Nudge(command);
      return 1;
    case kCmdEnlarge:
    case kCmdReduce:
      Distance(command == kCmdEnlarge);
      return 1;
    default:
      break;
  }
  if (command >= kCmdTyped && command < kCmdTyped + 8) {
    Typed(command - kCmdTyped);
    return 1;
  }
  if (command >= kCmdFieldEnter && command < kCmdFieldEnter + 8) {
    if (pending_) {
      if (enter_) enter_->OnCommand(0, 0);
      ApplyTyped();
      Redraw();
    }
    return 1;
  }
  return owner_ ? owner_->OnCommand(command, argument) : 0;
}

Screen* MakeModifyOrbit(app::ArgumentBlock* argument) { return MakeScreen<ModifyOrbitRoom>(argument); }

}  // namespace rooms
