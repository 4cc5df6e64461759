#include "rooms/navigation/BridgeRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "engine/mission/PlanModel.h"
#include "engine/views/BridgeSkyView.h"
#include "graphics/Surface.h"
#include "planets/planets.h"
#include "platform/Host.h"
#include "platform/Wake.h"
#include "rooms/Screens.h"
#include "rooms/common/Volume.h"
#include "rooms/layout/Bridge.h"
#include "rooms/layout/NavigationReport.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/library/FindDialog.h"
#include "rooms/navigation/BridgeShared.h"
#include "rooms/navigation/ModifyOrbitRoom.h"
#include "rooms/navigation/NavigationReport.h"
#include "rooms/navigation/NavigationScreens.h"
#include "rooms/navigation/TimeWarpPanel.h"
#include "sky/sky.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace br = layout::bridge;
namespace sh = layout::shared;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 2 * kPi;
constexpr double kStep = 0.01;
constexpr double kKmPerAu = 149597870.66;
// " Down " points 1e-6 off the pole; within this an altitude counts as the pole.
constexpr double kPoleTolerance = 1e-5;
constexpr uint32_t kIdleMs = 1000;
constexpr RgbColor kLineText{52428, 65535, 52428};

struct Direction {
  double v[3];
  double azimuth, altitude;
  const char* label;
};
constexpr Direction kPilotDirections[6] = {
    {{0, 0, 1}, 0, kHalfPi, " Up "},      {{1e-6, 0, -1}, 0, -kHalfPi, " Down "}, {{0, 1, 0}, kHalfPi, 0, " Left "},
    {{0, -1, 0}, -kHalfPi, 0, " Right "}, {{1, 0, 0}, 0, 0, " Forward "},         {{-1, 0, 0}, kPi, 0, " Backward "},
};

uint32_t Now() { return host::Current().clock ? host::Current().clock->Ticks() : 0u; }

// The engine knows planet numbers 1..46; anything else in a leg is taken as the Sun.
int16_t CloseOrbitOf(const LegRecord& leg) {
  const int16_t c = leg.centre;
  return c <= 0 || c > 46 ? 11 : c;
}

// The menu line's look for a state.
int32_t MenuLook(int32_t state) {
  switch (state) {
    case 11:
      return 1;
    case 12:
      return 2;
    case 13:
      return 3;
    case 131:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

BridgeRoom::BridgeRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

BridgeRoom::~BridgeRoom() {
  PlayingViews::Remove(this);
  if (time_warp_ && time_warp_->IsVisible()) time_warp_->Close();
  if (sky_) sky_->OnCommand(engine::SkyView::kCmdStopTicks, 0);
}

void BridgeRoom::ApplyArgument(app::ArgumentBlock* block) {
  if (!block) return;
  int32_t command = 0;
  int16_t short_command = 0;
  if (block->Read(0, command)) {
  } else if (block->Read(0, short_command)) {
    command = short_command;
  }
  if (command == kCmdMainMenu || command == kReportMenu || command == kShipMenu || command == kViewMenu)
    opening_ = command;
}

// --- build steps -------------------------------------------------------------------------------------------

int16_t BridgeRoom::CreateChildren() {
  ViewWindow* w = Window();
  constexpr int32_t kStrip = StripView::kVertical;
  constexpr int32_t kDisabling = StripView::kVertical | StripView::kDisabledLook;
  auto plain = [&](int32_t id, const layout::Place& p) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, -1);
    AddChild(v);
    return v;
  };
  auto button = [&](int32_t id, const layout::Place& p, int32_t help, int32_t layout, int32_t command,
                    intptr_t argument = 0) {
    auto* b = new PushButton(id, w, this, p.x, p.y, p.w, p.h, 1, layout);
    b->SetHelpId(help);
    if (command) b->SetClickCommand(command, argument);
    AddChild(b);
    return b;
  };
  auto toggle = [&](int32_t id, const layout::Place& p, int32_t help) {
    auto* t = new StripView(id, w, this, p.x, p.y, p.w, p.h, 1, kStrip);
    t->SetHelpId(help);
    t->SetEventMask(0x001);
    AddChild(t);
    return t;
  };
  plain(kBackground, {0, 0, app::kScreenWidth, app::kScreenHeight});
  const layout::Place& wp = br::kWindow;
  sky_ = new engine::BridgeSkyView(kSky, w, this, wp.x, wp.y, wp.w, wp.h, 2);
  sky_->SetEventMask(237);
  sky_->SetHelpId(6011);
  AddChild(sky_);
  // The left bay: the plate, the direction panel with its line, the report pages and the time warp. A page
  // reaches under the console buttons, which stay above it.
  plain(kPlate, br::kPlate);
  plain(kViewDirPanel, br::kViewDirPanel);
  const layout::Place& lp = br::kDirectionLine;
  line_ = new TextLabel(kDirectionLine, w, this, lp.x, lp.y, lp.w, lp.h, TextLabel::kLeft, -1);
  line_->SetFont(2, 0, 11);
  line_->SetColors(kLineText, kBlack);
  line_->SetText(kPilotTitle);
  AddChild(line_);
  namespace nr = layout::navigation_report;
  for (int32_t k = 0; k < 3; ++k) {
    pages_[k] = new NavigationReport(kFirstPage + k, w, this, nr::kPlace.x, nr::kPlace.y);
    AddChild(pages_[k]);
  }
  time_warp_ = new TimeWarpPanel(w, this);
  AddChild(time_warp_);
  button(kEntry, {299, 346, 61, 26}, 6000, kStrip, kCmdEntryRoom);
  button(kBack, {299, 399, 61, 26}, 2002, kStrip, kCmdBack);
  button(kMain, {299, 427, 61, 26}, 2001, kStrip, kCmdMainMenu);
  button(kQuit, {299, 455, 61, 26}, 1000, kStrip, app::kCmdQuit);
  louder_ = button(kLouder, {338, 374, 30, 21}, 1001, kDisabling, 0);
  louder_->SetRepeatCommand(app::kCmdVolumeUp, 0);
  louder_->SetRepeatInterval(kVolumeRepeatMs);
  softer_ = button(kSofter, {292, 374, 30, 21}, 1002, kDisabling, 0);
  softer_->SetRepeatCommand(app::kCmdVolumeDown, 0);
  softer_->SetRepeatInterval(kVolumeRepeatMs);
  const layout::Place& mn = br::kMenuName.place;
  menu_name_ = new StripView(kMenuName, w, this, mn.x, mn.y, mn.w, mn.h, -1, kStrip);
  AddChild(menu_name_);
  button(kReportMenu, br::kReport.place, 6001, kStrip, kReportMenu);
  button(kShipMenu, br::kShip.place, 6002, kStrip, kShipMenu);
  button(kViewMenu, br::kView.place, 6003, kStrip, kViewMenu);
  time_warp_toggle_ = toggle(kTimeWarpToggle, br::kTimeWarp.place, 6004);
  // The report's toggles.
  for (int32_t k = 0; k < 3; ++k)
    report_toggles_[k] = toggle(kFirstReportToggle + k, br::kReportToggles[k].place, 6012 + k);
  // The pilot ship's controls.
  clock_toggle_ = toggle(kClockToggle, br::kClock.place, 6015);
  button(kRestart, br::kRestart.place, 6016, kStrip, kCmdRestart);
  button(kSkip, br::kSkip.place, 6017, kStrip, kCmdSkip);
  button(kTarget, br::kTarget.place, 6018, kStrip, kCmdTarget);
  button(kDeparture, br::kDeparture.place, 6019, kStrip, kCmdDeparture);
  button(kModifyOrbit, br::kModifyOrbit.place, br::kHelpModifyOrbit, kDisabling, kCmdModifyOrbit);
  // The view's controls and the position panel.
  button(kFind, br::kFind.place, 6020, 0, kCmdFind);
  button(kEdge, br::kEdge.place, 6021, 0, kCmdEdge);
  button(kOutside, br::kOutside.place, 6022, 0, kCmdOutside);
  button(kDirections, br::kDirections.place, 6023, 0, kCmdDirections);
  plain(kPositionPanel, br::kPositionPanel);
  for (int32_t k = 0; k < 6; ++k)
    button(kFirstDirection + k, br::kDirectionButtons[k], 6024, kStrip, kCmdDirection, kPilotCode + k);
  // The pad.
  struct Pad {
    int32_t id;
    const layout::Control& control;
    int32_t help, layout;
  };
  const Pad pads[6] = {
      {kUp, sh::spacntr::kUp, 6005, kDisabling},           {kDown, sh::spacntr::kDown, 6006, kDisabling},
      {kLeft, sh::spacntr::kLeft, 6007, kStrip},           {kRight, sh::spacntr::kRight, 6008, kStrip},
      {kZoomOut, sh::spacntr::kZoomOut, 6009, kDisabling}, {kZoomIn, sh::spacntr::kZoomIn, 6010, kDisabling}};
  for (int32_t k = 0; k < 6; ++k) {
    pad_[k] = button(pads[k].id, pads[k].control.place, pads[k].help, pads[k].layout, 0);
    pad_[k]->SetRepeatCommand(pads[k].id, 0);
  }
  cross_ = plain(kCross, br::kCross);
  return 1;
}

int16_t BridgeRoom::CreateMediaItems() {
  AddCachedPictureItem(kBackgroundPicture, ":MEDIA:BRIDGE:BKGROUND.PIC");
  AddCachedPictureItem(kCrossPicture, ":MEDIA:BRIDGE:CROSS.PIC");
  AddCachedPictureItem(kConsolePicture, ":MEDIA:MAINCNTR.PIC");
  AddCachedPictureItem(kPadPicture, ":MEDIA:BRIDGE:SPACNTR.PIC");
  AddCachedPictureItem(kMenuPicture, ":MEDIA:BRIDGE:BRIDGE.PIC");
  AddCachedPictureItem(kViewDirPicture, ":MEDIA:BRIDGE:VIEWDIR.PIC");
  AddCachedPictureItem(kReportPicture, ":MEDIA:BRIDGE:NAVREP.PIC");
  AddCachedPictureItem(kShipPicture, ":MEDIA:BRIDGE:PSHIP.PIC");
  AddCachedPictureItem(kViewportPicture, ":MEDIA:BRIDGE:VIEWPORT.PIC");
  AddCachedPictureItem(kTimeWarpPicture, TimeWarpPanel::kBridgePicture);
  AddCachedPictureItem(kPositionPicture, ":MEDIA:BRIDGE:POSLAY.PIC");
  AddCachedPictureItem(kReportSheet, NavigationReport::kPicturePath);
  return 1;
}

int16_t BridgeRoom::BindMedia() {
  auto bind = [&](int32_t id, int32_t item, int32_t x, int32_t y) {
    if (View* v = FindChild(id)) v->SetPicture(FindMediaItem(item), x, y);
  };
  auto looks = [&](int32_t id, int32_t item, const layout::Looks& l) { bind(id, item, l.x, l.y); };
  namespace mc = sh::maincntr;
  namespace pc = sh::spacntr;
  bind(kBackground, kBackgroundPicture, 0, 0);
  bind(kPlate, kBackgroundPicture, br::kPlate.x, br::kPlate.y);
  bind(kCross, kCrossPicture, 0, 0);
  if (cross_) cross_->BuildMask(kWhite);
  looks(kEntry, kConsolePicture, mc::kHub);
  looks(kBack, kConsolePicture, mc::kBack);
  looks(kMain, kConsolePicture, mc::kMenu);
  looks(kQuit, kConsolePicture, mc::kQuit);
  looks(kSofter, kConsolePicture, mc::kSofter);
  looks(kLouder, kConsolePicture, mc::kLouder);
  looks(kMenuName, kMenuPicture, br::kMenuName.looks);
  looks(kReportMenu, kMenuPicture, br::kReport.looks);
  looks(kShipMenu, kMenuPicture, br::kShip.looks);
  looks(kViewMenu, kMenuPicture, br::kView.looks);
  looks(kTimeWarpToggle, kMenuPicture, br::kTimeWarp.looks);
  for (int32_t k = 0; k < 3; ++k) looks(kFirstReportToggle + k, kReportPicture, br::kReportToggles[k].looks);
  looks(kClockToggle, kShipPicture, br::kClock.looks);
  looks(kRestart, kShipPicture, br::kRestart.looks);
  looks(kSkip, kShipPicture, br::kSkip.looks);
  looks(kTarget, kShipPicture, br::kTarget.looks);
  looks(kDeparture, kShipPicture, br::kDeparture.looks);
  looks(kModifyOrbit, kShipPicture, br::kModifyOrbit.looks);
  looks(kFind, kViewportPicture, br::kFind.looks);
  looks(kEdge, kViewportPicture, br::kEdge.looks);
  looks(kOutside, kViewportPicture, br::kOutside.looks);
  looks(kDirections, kViewportPicture, br::kDirections.looks);
  bind(kPositionPanel, kPositionPicture, 0, 0);
  for (int32_t k = 0; k < 6; ++k)
    bind(kFirstDirection + k, kViewportPicture, k * (br::kDirectionSize + 1), br::kDirectionRow);
  bind(kViewDirPanel, kViewDirPicture, 0, 0);
  looks(kUp, kPadPicture, pc::kUp.looks);
  looks(kDown, kPadPicture, pc::kDown.looks);
  looks(kLeft, kPadPicture, pc::kLeft.looks);
  looks(kRight, kPadPicture, pc::kRight.looks);
  looks(kZoomOut, kPadPicture, pc::kZoomOut.looks);
  looks(kZoomIn, kPadPicture, pc::kZoomIn.looks);
  for (NavigationReport* p : pages_)
    if (p) p->BindSheet(FindMediaItem(kReportSheet));
  if (time_warp_) time_warp_->BindSheet(FindMediaItem(kTimeWarpPicture));
  // Everything shows but the panels' own controls, which the menu states show.
  for (int32_t p = 1; p <= ChildCount(); ++p) {
    View* v = ChildAt(p);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  }
  return GroupView::BindMedia();
}

int16_t BridgeRoom::Reset() {
  const int16_t r = GroupView::Reset();
  // Opening: the room's flags, the pilot's presets and the mission's copies.
  last_idle_ = Now();
  outside_ = false;
  leg_change_command_ = 0;
  left_panel_ = -1;
  if (sky_) sky_->Open();
  ApplyOpeningPresets();
  azimuth_ = DrawSkyGetAzm();
  altitude_ = DrawSkyGetAlt();
  fresh_direction_ = false;
  CopyLegAndStage();
  UpdateCloseOrbit();
  for (StripView* t : report_toggles_)
    if (t) t->SetValue(0);
  if (time_warp_toggle_) time_warp_toggle_->SetValue(0);
  for (NavigationReport* p : pages_) ShowChild(p, false);
  ShowChild(time_warp_, false);
  ShowLeftPanel(0);
  ShowMenu(1);
  UpdateVolumeButtons(kRedrawNone);
  UpdateClockToggle(kRedrawNone);
  UpdateZoomButtons();
  UpdatePadButtons();
  if (!FoundObjectValid()) {
    BridgeViewTarget& t = TheBridgeTarget();
    if (t.type != -1) t = BridgeViewTarget{};
  }
  return r;
}

void BridgeRoom::ApplyOpeningPresets() {
  if (!sky_) return;
  sky_->ApplyPilotPreset();
  DrawSkySetPPhase(0);
  const int16_t* l = TheBridgeLabels().flags;
  DrawSkySetLabels(l[0], l[1], l[2], l[3], l[4]);
  sky_->SetJD(engine::ClockJD());
  DrawSkySetCenterObject(0);
  DrawSkySetCenterType(4);
}

int16_t BridgeRoom::Start() {
  const int16_t r = Screen::Start();
  // Activation.
  if (sky_) sky_->OnCommand(engine::SkyView::kCmdStartTicks, 0);
  PlayingViews::Add(this);
  if (TheBridgeTarget().type >= 0) {
    CentreOnFound();
    Run(opening_);
  } else {
    Run(opening_);
  }
  RedrawSky();
  return r;
}

bool BridgeRoom::FoundObjectValid() {
  const BridgeViewTarget& t = TheBridgeTarget();
  if (t.type < 0 || t.type > 3 || t.index < 0) return false;
  if (std::memchr(t.name, 0, sizeof t.name) == nullptr) return false;
  switch (t.type) {
    case 0:
      return t.index < 11;
    case 1:
      return t.index >= 11 && t.index < 46;
    case 2:
      return t.index < DrawSkyGetAsteroidCount();
    default:
      return true;  // comets: the engine's answer was checked when it was found
  }
}

void BridgeRoom::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

// --- panels ------------------------------------------------------------------------------------------------

void BridgeRoom::ShowChild(View* v, bool on) {
  if (!v) return;
  if ((v->IsVisible() != 0) == on) return;
  v->Show(on ? 1 : 0, kRedrawNone);
  v->Enable(on ? 1 : 0, kRedrawNone);
  MarkDirty();
}

void BridgeRoom::ShowMenu(int32_t state) {
  static constexpr int32_t kMain[] = {kReportMenu, kShipMenu, kViewMenu, kTimeWarpToggle};
  static constexpr int32_t kReport[] = {kFirstReportToggle, kFirstReportToggle + 1, kFirstReportToggle + 2};
  static constexpr int32_t kShip[] = {kClockToggle, kRestart, kSkip, kTarget, kDeparture, kModifyOrbit};
  static constexpr int32_t kView[] = {kFind, kEdge, kOutside, kDirections};
  static constexpr int32_t kPosition[] = {kPositionPanel,      kFirstDirection,     kFirstDirection + 1,
                                          kFirstDirection + 2, kFirstDirection + 3, kFirstDirection + 4,
                                          kFirstDirection + 5};
  auto set = [&](const auto& ids, bool on) {
    for (int32_t id : ids) ShowChild(FindChild(id), on);
  };
  menu_ = state;
  set(kMain, state == 1);
  set(kReport, state == 11);
  set(kShip, state == 12);
  set(kView, state == 13);
  set(kPosition, state == 131);
  if (state == 12) {
    UpdateTargetButton();
    UpdateModifyOrbitButton();
    UpdateClockToggle(kRedrawNone);
  }
  if (menu_name_) {
    menu_name_->SetValue(MenuLook(state));
    menu_name_->MarkDirty();
  }
  MarkDirty();
}

void BridgeRoom::ShowLeftPanel(int32_t which) {
  if (which == left_panel_) return;
  left_panel_ = which;
  for (int32_t k = 0; k < 3; ++k) {
    const bool on = which == kFirstPage + k;
    if (report_toggles_[k]) report_toggles_[k]->SetValue(on ? 1 : 0);
    ShowChild(pages_[k], on);
    if (on) pages_[k]->Open();
  }
  const bool warp = which == kTimeWarp;
  if (time_warp_toggle_) time_warp_toggle_->SetValue(warp ? 1 : 0);
  if (time_warp_) {
    if (warp && !time_warp_->IsVisible()) {
      ShowChild(time_warp_, true);
      time_warp_->Open();
    } else if (!warp && time_warp_->IsVisible()) {
      time_warp_->Close();
      ShowChild(time_warp_, false);
    }
  }
  ShowChild(FindChild(kPlate), warp);
  ShowChild(FindChild(kViewDirPanel), which == 0);
  ShowChild(line_, which == 0);
  MarkDirty();
}

int32_t BridgeRoom::ShownPage() const {
  return left_panel_ >= kFirstPage && left_panel_ < kFirstPage + 3 ? left_panel_ : 0;
}

bool BridgeRoom::TimeWarpShown() const { return left_panel_ == kTimeWarp; }

const char* BridgeRoom::DirectionText() const { return line_ ? line_->Text().c_str() : ""; }

void BridgeRoom::SetLine(const char* text) {
  if (!line_) return;
  line_->SetText(text);
  line_->MarkDirty();
}

void BridgeRoom::OnNotify(int32_t code, View* sender) {
  if (code != kNotifyPress || !sender) return;
  if (sender == time_warp_toggle_) {
    ShowLeftPanel(time_warp_toggle_->Value() ? 0 : kTimeWarp);
  } else if (sender == clock_toggle_) {
    OnCommand(app::kCmdClockRun, engine::IsClockRunning() ? 0 : 1);
    UpdateClockToggle(kRedrawComposed);
  } else {
    for (int32_t k = 0; k < 3; ++k)
      if (sender == report_toggles_[k]) ShowLeftPanel(report_toggles_[k]->Value() ? 0 : kFirstPage + k);
  }
  UpdateAndPresent(Window());
}

void BridgeRoom::UpdateVolumeButtons(int32_t redraw) {
  const uint16_t volume = WaveVolume();
  for (auto [b, enabled] : {std::pair{louder_, volume < kTopVolume}, std::pair{softer_, volume > 0}}) {
    if (!b) continue;
    if (redraw != kRedrawNone && enabled == b->IsEnabled()) continue;
    b->Enable(enabled ? 1 : 0, redraw);
    if (!enabled && Mouse().hot == b) ReleaseHold();
  }
}

void BridgeRoom::UpdateClockToggle(int32_t redraw) {
  if (!clock_toggle_) return;
  const int32_t v = engine::IsClockRunning() ? 1 : 0;
  if (clock_toggle_->Value() == v) return;
  clock_toggle_->SetValue(v);
  if (redraw == kRedrawComposed && clock_toggle_->IsVisible()) clock_toggle_->DrawComposed();
}

void BridgeRoom::UpdateTargetButton() {
  const bool last = engine::TheMission().currentStage >= engine::TheMission().lastStage;
  ShowChild(FindChild(kTarget), menu_ == 12 && !last);
}

// --- the mission -------------------------------------------------------------------------------------------

bool BridgeRoom::CanModifyOrbit() const {
  if (!engine::Legs()) return false;
  const engine::OrbitHandOver hand(engine::OrbitHandOver::kBridgeCode, leg_index_, leg_);
  return ModifyOrbitRoom::CheckBlock(hand.data(), hand.size(), nullptr, nullptr, nullptr);
}

void BridgeRoom::UpdateModifyOrbitButton() {
  View* b = FindChild(kModifyOrbit);
  if (!b || !b->IsVisible()) return;
  const bool can = CanModifyOrbit();
  if ((b->IsEnabled() != 0) != can) b->Enable(can ? 1 : 0, kRedrawNone);
}

void BridgeRoom::ModifyOrbit() {
  CopyLegAndStage();
  if (!CanModifyOrbit()) return;
  engine::NavigationEditFlag() = 1;
  const engine::OrbitHandOver hand(engine::OrbitHandOver::kBridgeCode, leg_index_, leg_);
  // The view as the navigation room's modify orbit leaves it: the leg's planet from 30 degrees up, far
  // enough out to see the whole orbit.
  const int16_t centre = leg_.centre;
  const double q = leg_.q, e = leg_.e;
  DrawSkySetMotionCenter(centre);
  DrawSkySetLongitude(0.0);
  DrawSkySetLatitude(30.0 * 3.14159265358979 / 180.0);
  DrawSkySetOffset(std::max((1.0 + e) * q * 747989353.3, 10.0 * GetPlanetRadius(centre - 1)));
  if (sky_) sky_->ApplyBodyPreset(7, static_cast<int16_t>(centre - 1));
  if (auto block = app::ArgumentBlock::Allocate(hand.size())) {
    std::memcpy(block->data(), hand.data(), hand.size());
    OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
  }
  OnCommand(app::kCmdGotoScreen, screens::kModifyOrbit);
}

void BridgeRoom::CopyLegAndStage() {
  int16_t restart = 0;
  if (!engine::Legs()) return;
  leg_index_ = engine::CopyCurrentLeg(&leg_, &restart);
  stage_index_ = engine::CopyCurrentStage(&stage_);
  departure_ = static_cast<int16_t>(stage_.departure - 1);
  target_ = static_cast<int16_t>(stage_.target - 1);
  close_orbit_ = CloseOrbitOf(leg_);
}

void BridgeRoom::UpdateCloseOrbit() {
  DrawSkySetCloseOrbitPlanetNumber(close_orbit_);
  DrawSkyGetRNBMatrix(axes_);
}

int16_t BridgeRoom::Poll() {
  const uint32_t now = Now();
  host::WakeAt(last_idle_ + kIdleMs + 1);
  if (now - last_idle_ <= kIdleMs) return 0;
  last_idle_ = now;
  const bool running = engine::IsClockRunning();
  UpdateClockToggle(kRedrawComposed);
  if (engine::Legs()) {
    LegRecord leg{};
    int16_t restart = 0;
    const int16_t index = engine::CopyCurrentLeg(&leg, &restart);
    if (index != leg_index_) {
      CopyLegAndStage();
      UpdateTargetButton();
      if (menu_ == 12) ShowMenu(12);
      const int16_t centre = leg_.centre;
      leg_change_command_ = centre == 0 || centre == 11 ? kCmdTarget : kCmdEdge;
      Run(leg_change_command_);
    }
  }
  UpdateCloseOrbit();
  if (sky_) sky_->SetJD(engine::ClockJD());
  if (running)
    for (NavigationReport* p : pages_)
      if (p && p->IsVisible()) {
        p->Refresh();
        p->DrawComposed();
      }
  RedrawSky();
  return 1;
}

void BridgeRoom::RedrawSky() {
  if (sky_) sky_->DrawComposed();
  if (cross_ && cross_->IsVisible()) cross_->DrawComposed();
  UpdateAndPresent(Window());
}

// --- commands ----------------------------------------------------------------------------------------------

void BridgeRoom::Run(int32_t command) { OnCommand(command, 0); }

int16_t BridgeRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown: {
      const int16_t r = owner_ ? owner_->OnCommand(command, argument) : 0;
      UpdateVolumeButtons(kRedrawComposed);
      return r;
    }
    case kCmdEntryRoom: {
      if (auto block = app::ArgumentBlock::Allocate(sizeof(int32_t)); block && block->Write(0, int32_t{2}))
        OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
      OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
      return 1;
    }
    case kCmdBack:
      if (menu_ / 10 == 13) ShowMenu(13);
      else ShowMenu(1);
      UpdateAndPresent(Window());
      return 1;
    case kCmdMainMenu:
      ShowMenu(1);
      UpdateAndPresent(Window());
      return 1;
    case kReportMenu:
      ShowMenu(11);
      UpdateAndPresent(Window());
      return 1;
    case kShipMenu:
      ShowMenu(12);
      UpdateAndPresent(Window());
      return 1;
    case kViewMenu:
      ShowMenu(13);
      UpdateAndPresent(Window());
      return 1;
    case kCmdDirections:
      ShowMenu(131);
      UpdateAndPresent(Window());
      return 1;
    case kCmdRestart:
      OnCommand(app::kCmdClockRun, 0);
      engine::RestartMission();
      CopyLegAndStage();
      UpdateTargetButton();
      UpdateClockToggle(kRedrawComposed);
      UpdateAndPresent(Window());
      return 1;
    case kCmdSkip:
      engine::SkipToStageEnd();
      return 1;
    case kCmdModifyOrbit:
      ModifyOrbit();
      return 1;
    case kCmdOutside:
      Outside();
      return 1;
    case kCmdFind:
      Find();
      return 1;
    case kCmdTarget:
      LookAt(target_);
      return 1;
    case kCmdDeparture:
      LookAt(departure_);
      return 1;
    case kCmdDirection:
      if (argument >= kPilotCode && argument < kPilotCode + 6) PilotDirection(static_cast<int32_t>(argument));
      return 1;
    case kCmdEdge:
      Edge();
      return 1;
    case kCmdUp:
    case kCmdDown:
    case kCmdLeft:
    case kCmdRight: {
      const double zoom = DrawSkyGetZoomFactor() > 0 ? DrawSkyGetZoomFactor() : 1.0;
      const double s = kStep / zoom;
      if (command == kCmdDown && altitude_ <= -kHalfPi + kPoleTolerance) return 1;
      if (command == kCmdUp && altitude_ >= kHalfPi - kPoleTolerance) return 1;
      LeaveEdgeView();
      Turn(command == kCmdLeft    ? s
           : command == kCmdRight ? -s
                                  : 0,
           command == kCmdUp     ? s
           : command == kCmdDown ? -s
                                 : 0);
      RedrawSky();
      return 1;
    }
    case kCmdZoomOut:
    case kCmdZoomIn:
      LeaveEdgeView();
      Zoom(command == kCmdZoomIn ? 1.2 : 0.8);
      RedrawSky();
      return 1;
    case FindDialog::kCmdFound: {
      auto* f = reinterpret_cast<const FoundObject*>(argument);
      BridgeViewTarget& t = TheBridgeTarget();
      if (!f || f->kind < 0 || f->kind > 3 || f->index < 0) return 1;
      t.type = static_cast<int16_t>(f->kind);
      t.index = static_cast<int16_t>(f->index);
      t.value = static_cast<int16_t>(f->row);
      std::snprintf(t.name, sizeof t.name, "%s", f->name);
      t.code = static_cast<int16_t>(kFoundCode + f->kind);
      found_now_ = true;
      return 1;
    }
    case FindDialog::kCmdAskFound: {
      auto* f = reinterpret_cast<FoundObject*>(argument);
      if (!f) return 1;
      const BridgeViewTarget& t = TheBridgeTarget();
      const bool have = t.type >= 0;
      f->kind = have ? t.type : -1;
      f->index = have ? t.index : -1;
      f->row = have ? t.value : -1;
      std::snprintf(f->name, sizeof f->name, "%s", have ? t.name : "");
      return 1;
    }
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

// --- the view ----------------------------------------------------------------------------------------------

void BridgeRoom::LeaveEdgeView() {
  if (DrawSkyGetEdgeView() != 0) DrawSkySetEdgeView(0);
}

void BridgeRoom::LeaveOutsideView() {
  if (!outside_) return;
  outside_ = false;
  ApplyOpeningPresets();
}

void BridgeRoom::Turn(double da, double dh) {
  double v[3];
  if (fresh_direction_) {
    std::memcpy(v, vector_, sizeof v);
  } else {
    const double a = DrawSkyGetAzm(), h = DrawSkyGetAlt();
    v[0] = std::cos(h) * std::cos(a);
    v[1] = std::cos(h) * std::sin(a);
    v[2] = std::sin(h);
  }
  double azimuth;
  if (std::fabs(v[0]) < 1e-13) azimuth = v[1] > 1e-13 ? kHalfPi : std::fabs(v[1]) <= 1e-13 ? 0 : 4.712388980384685;
  else azimuth = std::atan2(v[1], v[0]);
  if (azimuth < 0) azimuth += kTwoPi;
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  double altitude = length > 0 ? std::asin(std::fmax(-1.0, std::fmin(1.0, v[2] / length))) : 0;
  // The pilot direction's own altitude: " Down " is the pole, though its vector is 1e-6 off it.
  if (fresh_direction_) altitude = altitude_;
  DrawSkySetLockState(0);
  azimuth_ = azimuth + da;
  altitude_ = std::fmax(-kHalfPi, std::fmin(kHalfPi, altitude + dh));
  DrawSkySetAzm(azimuth_);
  DrawSkySetAlt(altitude_);
  if (da != 0 || dh != 0) fresh_direction_ = false;
  UpdatePadButtons();
}

void BridgeRoom::UpdatePadButtons() {
  const bool up = altitude_<kHalfPi - kPoleTolerance, down = altitude_> - kHalfPi + kPoleTolerance;
  if (pad_[0] && (pad_[0]->IsEnabled() != 0) != up) {
    pad_[0]->Enable(up ? 1 : 0, kRedrawComposed);
    if (!up && Mouse().hot == pad_[0]) ReleaseHold();
  }
  if (pad_[1] && (pad_[1]->IsEnabled() != 0) != down) {
    pad_[1]->Enable(down ? 1 : 0, kRedrawComposed);
    if (!down && Mouse().hot == pad_[1]) ReleaseHold();
  }
}

void BridgeRoom::Zoom(double factor) {
  double z = DrawSkyGetZoomFactor() * factor;
  if (factor < 1 && z < kMinZoom) z = kMinZoom;
  if (factor > 1 && z > kMaxZoom) z = kZoomCap;
  DrawSkySetZoomFactor(z);
  UpdateZoomButtons();
}

void BridgeRoom::UpdateZoomButtons() {
  const double z = DrawSkyGetZoomFactor();
  const bool out = z > kMinZoom, in = z < kZoomCap;
  for (auto [b, on] : {std::pair{pad_[4], out}, std::pair{pad_[5], in}}) {
    if (!b || (b->IsEnabled() != 0) == on) continue;
    b->Enable(on ? 1 : 0, kRedrawComposed);
    if (!on && Mouse().hot == b) ReleaseHold();
  }
}

void BridgeRoom::PilotDirection(int32_t code) {
  LeaveOutsideView();
  const Direction& d = kPilotDirections[code - kPilotCode];
  std::memcpy(vector_, d.v, sizeof vector_);
  azimuth_ = d.azimuth;
  altitude_ = d.altitude;
  fresh_direction_ = true;
  DrawSkySetEdgeView(0);
  DrawSkySetZoomFactor(1.0);
  TheBridgeTarget() = BridgeViewTarget{};
  TheBridgeTarget().code = static_cast<int16_t>(code);
  DrawSkySetObjectCenteredTo(-1);
  DrawSkySetCenterObject(0);
  DrawSkySetCenterType(4);
  UpdateZoomButtons();
  Turn(0, 0);
  char text[32];
  std::snprintf(text, sizeof text, "  %s ", d.label);
  SetLine(text);
  RedrawSky();
}

void BridgeRoom::Edge() {
  LeaveOutsideView();
  DrawSkySetObjectCenteredTo(-1);
  UpdateCloseOrbit();
  DrawSkySetEdgeView(1);
  DrawSkySetZoomFactor(1.0);
  UpdateZoomButtons();
  TheBridgeTarget() = BridgeViewTarget{};
  TheBridgeTarget().code = kCmdEdge;
  SetLine(kPilotTitle);
  RedrawSky();
}

void BridgeRoom::LookAt(int16_t body) {
  LeaveOutsideView();
  if (body < 0) return;
  DrawSkySetEdgeView(0);
  DrawSkySetZoomFactor(1.0);
  UpdateZoomButtons();
  TheBridgeTarget() = BridgeViewTarget{};
  DrawSkySetCenterObject(0);
  DrawSkySetCenterType(4);
  DrawSkySetObjectCenteredTo(body);
  DrawSkySetObjectTypeCenteredTo(0);
  DrawSkySetLockState(1);
  char name[64] = {};
  GetPlanetName(body, name);
  name[sizeof name - 1] = 0;
  char text[80];
  std::snprintf(text, sizeof text, "  %s ", name);
  SetLine(text);
  RedrawSky();
}

void BridgeRoom::CentreOnFound() {
  const BridgeViewTarget& t = TheBridgeTarget();
  DrawSkySetCenterObject(0);
  DrawSkySetCenterType(4);
  DrawSkySetObjectTypeCenteredTo(t.type);
  DrawSkySetObjectCenteredTo(t.index);
  DrawSkySetLockState(1);
  SetLine(t.name);
}

void BridgeRoom::Find() {
  LeaveOutsideView();
  found_now_ = false;
  RunModalScreen(screens::kFindObject, this, Window(), 310, 17);
  // The dialog may have switched labels: they are the bridge's settings from now on.
  int16_t* l = TheBridgeLabels().flags;
  DrawSkyGetLabels(&l[0], &l[1], &l[2], &l[3], &l[4]);
  if (!found_now_) {
    RedrawSky();
    return;
  }
  DrawSkySetLockState(0);
  DrawSkySetObjectCenteredTo(-1);
  fresh_direction_ = false;
  Turn(0, 0);
  CentreOnFound();
  RedrawSky();
}

void BridgeRoom::Outside() {
  const int16_t p = close_orbit_ > 0 ? close_orbit_ : 11;
  const double radius = GetPlanetRadius(p - 1);
  double offset = 10 * radius;
  const double e = leg_.e, q = leg_.q;
  if (e < 1) offset = std::fmax(offset, 5 * (1 + e) * q * kKmPerAu);
  DrawSkySetEdgeView(0);
  DrawSkySetMotionCenter(p);
  DrawSkySetLongitude(0);
  DrawSkySetLatitude(kPi / 6);
  DrawSkySetOffset(offset);
  if (sky_) sky_->ApplyBodyPreset(7, static_cast<int16_t>(p - 1));
  outside_ = true;
  if (sky_) sky_->MarkDirty();
  RedrawSky();
}

// The registry's factory.
Screen* MakeBridge(app::ArgumentBlock* argument) { return MakeScreen<BridgeRoom>(argument); }

}  // namespace rooms
