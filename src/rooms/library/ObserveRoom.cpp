#include "rooms/library/ObserveRoom.h"

#include <cmath>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "engine/mission/Mission.h"
#include "engine/views/SkyView.h"
#include "graphics/Surface.h"
#include "planets/planets.h"
#include "platform/Host.h"
#include "platform/Wake.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/Observe.h"
#include "rooms/library/LibraryMain.h"
#include "rooms/library/LibraryScreens.h"
#include "sky/sky.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace ob = layout::observe;
constexpr ConsoleIds kConsoleIds{ObserveRoom::kHub,  ObserveRoom::kBack,       ObserveRoom::kMenu,
                                 ObserveRoom::kQuit, ObserveRoom::kVolumeDown, ObserveRoom::kVolumeUp};

constexpr double kOneDegree = 0.017453292519943278;
// The four Galilean moons turn one degree in this many days (a 16.6890184-day rotation).
constexpr double kMoonDayStep = 16.6890184 * 0.002777777777777778;
// The view stands this many body radii off the body.
constexpr double kOffsetRadii = 6.0;

uint32_t Now() { return host::Current().clock ? host::Current().clock->Ticks() : 0u; }

}  // namespace

int32_t ObserveRow(int32_t body) {
  const int32_t row = RowOfBody(body);
  return row < 0 ? 0 : row;
}

double DayStepOfRate(double rate) {
  if (!std::isfinite(rate) || rate == 0) return 0;
  const double step = kOneDegree / rate;
  return std::isfinite(step) ? step : 0;
}

double ObserveDayStep(int32_t row) {
  if (row >= 10 && row <= 13) return kMoonDayStep;
  if (row < 0 || row > 9) return 0;
  return DayStepOfRate(GetPlanetAngularVelocity(row));
}

ObserveRoom::ObserveRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

ObserveRoom::~ObserveRoom() {
  Stop();
  // The clock runs again as it did before the room, but only when the room held it.
  if (clock_saved_) OnCommand(app::kCmdClockRun, saved_clock_);
}

// --- argument and build steps ------------------------------------------------------------------------------

void ObserveRoom::ApplyArgument(app::ArgumentBlock* block) {
  if (!block) return;
  int32_t body = -1, position = ob::kDefaultPosition;
  block->Read(0, body);
  block->Read(4, position);
  body_ = body;
  position_ = position >= ob::kFirstPosition && position <= ob::kLastPosition ? position : ob::kDefaultPosition;
}

void ObserveRoom::WriteArgument(app::ArgumentBlock* block) {
  if (!block) return;
  block->Write(0, bound_ ? BodyOfRow(body_) : body_);
  block->Write(4, position_);
}

int16_t ObserveRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p, int32_t cursor) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, cursor);
    AddChild(v);
    return v;
  };
  plain(kBackground, {0, 0, app::kScreenWidth, app::kScreenHeight}, 1);
  plain(kPanel, ob::kPanel, -1);
  plain(kFrame, ob::kFrame, -1);
  const layout::Place& s = ob::kSky;
  sky_ = new engine::SkyView(kSky, w, this, s.x, s.y, s.w, s.h, 1);
  AddChild(sky_);
  sky_->Open();
  const ConsoleButtons console = AddConsole(*this, kConsoleIds, {kCmdEntryRoom, kCmdLibrary, kCmdLibraryNoBody});
  volume_down_ = console.volume_down;
  volume_up_ = console.volume_up;
  constexpr int32_t kStrip = StripView::kVertical;
  const layout::Place& n = ob::kBodyName;
  AddChild(new StripView(kBodyName, w, this, n.x, n.y, n.w, n.h, -1, kStrip));
  for (int32_t k = 0; k < 6; ++k) {
    const ob::Position& p = ob::kPositions[k];
    auto* t = new StripView(p.id, w, this, p.place.x, p.place.y, p.place.w, p.place.h, 1, kStrip);
    t->SetHelpId(p.help_id);
    t->SetEventMask(0x001);
    AddChild(t);
    toggles_[k] = t;
  }
  return 1;
}

int16_t ObserveRoom::CreateMediaItems() {
  AddCachedPictureItem(kNames, ":MEDIA:LIBRARY:SCR_CTLS.PIC");
  AddPictureItem(kConsole, ":MEDIA:MAINCNTR.PIC");
  AddPictureItem(kPanelItem, ob::kPanelPath);
  AddPictureItem(kFrameItem, ob::kFramePath);
  return 1;
}

int16_t ObserveRoom::BindMedia() {
  auto bind = [&](int32_t id, int32_t item, int32_t x, int32_t y) {
    View* v = FindChild(id);
    if (!v) return;
    v->SetPicture(FindMediaItem(item), x, y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  };
  if (View* b = FindChild(kBackground)) {
    b->Show(1, kRedrawNone);
    b->Enable(1, kRedrawNone);
  }
  bind(kPanel, kPanelItem, 0, 0);
  bind(kFrame, kFrameItem, 0, 0);
  if (sky_) {
    sky_->ApplyBodyPreset(0, 2);
    sky_->Show(1, kRedrawNone);
    sky_->Enable(1, kRedrawNone);
  }
  BindConsole(*this, FindMediaItem(kConsole), kConsoleIds);
  UpdateVolumeButtons(kRedrawNone);
  // From here on the body is its row; a body the list does not have is shown, and observed, as row 0.
  body_ = ObserveRow(body_);
  bound_ = true;
  bind(kBodyName, kNames, 0, ob::kNamesY);
  if (View* names = FindChild(kBodyName)) names->SetValue(body_);
  for (int32_t k = 0; k < 6; ++k) {
    toggles_[k]->SetPicture(FindMediaItem(kPanelItem), ob::kPositions[k].look_x, ob::kLooksY);
    toggles_[k]->Show(1, kRedrawNone);
  }
  ApplyPosition();
  return GroupView::BindMedia();
}

int16_t ObserveRoom::Reset() {
  saved_clock_ = engine::TheClock().running;
  clock_saved_ = true;
  // Running value 2: the clock stands still and the control panel shows it as not available.
  OnCommand(app::kCmdClockRun, engine::kClockUnavailable);
  room_time_ = engine::ClockJD();
  step_time_ = Now();
  day_step_ = ObserveDayStep(body_);
  Play();
  host::WakeAt(step_time_ + kStepMs + 1);
  return GroupView::Reset();
}

int16_t ObserveRoom::Poll() {
  const uint32_t now = Now();
  if (now - step_time_ > kStepMs) {
    step_time_ = now;
    room_time_ += day_step_;
    DrawSkySetJD(1, room_time_);
    if (sky_) sky_->DrawComposed();
    UpdateAndPresent(Window());
  }
  // Nothing to do until the next step: the loop may rest until then.
  host::WakeAt(step_time_ + kStepMs + 1);
  return 0;
}

void ObserveRoom::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

// --- positions -------------------------------------------------------------------------------------------

int32_t ObserveRoom::EngineBody() const { return body_ <= 9 ? body_ : body_ + 3; }

void ObserveRoom::ApplyPosition() {
  for (StripView* t : toggles_) {
    const bool chosen = t->Id() == position_;
    t->SetValue(chosen ? 1 : 0);
    t->Enable(chosen ? 0 : 1, kRedrawNone);
    if (bound_) t->DrawComposed();
  }
  const int32_t body = EngineBody();
  DrawSkySetOffset(GetPlanetRadius(body) * kOffsetRadii);
  if (sky_) {
    sky_->ApplyBodyPreset(static_cast<int16_t>(position_ - 10), static_cast<int16_t>(body));
    sky_->DrawComposed();
  }
}

void ObserveRoom::ChoosePosition(int32_t id) {
  if (id < ob::kFirstPosition || id > ob::kLastPosition) return;
  position_ = id;
  ApplyPosition();
  UpdateAndPresent(Window());
}

void ObserveRoom::OnNotify(int32_t code, View* sender) {
  if (code != kNotifyPress || !sender) return;
  const int32_t id = sender->Id();
  if (id < ob::kFirstPosition || id > ob::kLastPosition || id == position_) return;
  ChoosePosition(id);
}

// --- commands --------------------------------------------------------------------------------------------

void ObserveRoom::UpdateVolumeButtons(int32_t redraw) { rooms::UpdateVolumeButtons(volume_down_, volume_up_, redraw); }

void ObserveRoom::Leave(int32_t screen, int32_t value) {
  GoToScreen(owner_, screen, IntBlock(sizeof(int32_t), {value}));
}

int16_t ObserveRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, volume_down_, volume_up_);
    case kCmdLibrary:
      Leave(screens::kLibrary, bound_ ? body_ : ObserveRow(body_));
      return 1;
    case kCmdEntryRoom:
      Leave(screens::kEntryRoom, 0);
      return 1;
    case kCmdLibraryNoBody:
      Leave(screens::kLibrary, -1);
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

Screen* MakeObserveRoom(app::ArgumentBlock* argument) { return MakeScreen<ObserveRoom>(argument); }

}  // namespace rooms
