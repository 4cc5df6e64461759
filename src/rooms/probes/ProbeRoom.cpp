#include "rooms/probes/ProbeRoom.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "engine/mission/Mission.h"
#include "media/MovieItem.h"
#include "media/SoundItem.h"
#include "platform/Host.h"
#include "rooms/Screens.h"
#include "rooms/common/Leave.h"
#include "rooms/common/ShowMessage.h"
#include "rooms/common/Volume.h"
#include "rooms/layout/Probe.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/probes/ProbeScreens.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace pl = layout::probe;
namespace mc = layout::shared::maincntr;
namespace pad = layout::shared::spacntr;

constexpr double kReached = 1e-9;
constexpr int32_t kSpirit = 4;
constexpr int32_t kPanRepeatMs = 100;

// Waits in the playing-views table for the first idle call after the room became the root.
class IdleHook : public View {
 public:
  IdleHook(ProbeRoom* room) : View(-1, nullptr, nullptr, 0, 0, 0, 0, -1), room_(room) {}
  int16_t Poll() override {
    PlayingViews::Remove(this);
    room_->FirstIdle();
    return 0;
  }
  int16_t IsPlaying() override { return 1; }

 private:
  ProbeRoom* room_;
};

struct PadButton {
  int32_t id;
  layout::Control control;
  int32_t help_id;
  int32_t command;
};
constexpr PadButton kPad[] = {
    {ProbeRoom::kTurnLeft, pad::kLeft, 3206, ProbeRoom::kCmdTurnLeft},
    {ProbeRoom::kTurnRight, pad::kRight, 3205, ProbeRoom::kCmdTurnRight},
    {ProbeRoom::kLookUp, pad::kUp, 3203, ProbeRoom::kCmdLookUp},
    {ProbeRoom::kLookDown, pad::kDown, 3204, ProbeRoom::kCmdLookDown},
    {ProbeRoom::kZoomIn, pad::kZoomIn, 3201, ProbeRoom::kCmdZoomIn},
    {ProbeRoom::kZoomOut, pad::kZoomOut, 3202, ProbeRoom::kCmdZoomOut},
};

int32_t CurrentMissionNumber() {
  const LegRecord* legs = engine::Legs();
  if (!legs) return -1;
  const int16_t id = legs[0].missionId;
  return id;
}

}  // namespace

// ---- ProbePanorama ------------------------------------------------------------------------------------

ProbePanorama::ProbePanorama(int32_t id, ViewWindow* window, ProbeRoom* room, int32_t left, int32_t top, int32_t width,
                             int32_t height)
    : PanoramaView(id, window, room, left, top, width, height, 1), room_(room) {}

void ProbePanorama::OnMouseMove(const MouseEvent& e) {
  const bool drag = Dragging();
  PanoramaView::OnMouseMove(e);
  if (drag) room_->PanoramaChanged();
}

void ProbePanorama::OnMouseUp(const MouseEvent& e) {
  PanoramaView::OnMouseUp(e);
  room_->PanoramaChanged();
}

// ---- ProbeRoom -----------------------------------------------------------------------------------------

ProbeRoom::ProbeRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {
  // One time in three the closing presentation is the good one, unless the game says otherwise.
  host::Random* random = host::Current().random;
  const uint32_t r = random ? random->Next() % 6 : 0;
  choice_ = r == 2 || r == 4;
}

ProbeRoom::~ProbeRoom() {
  if (idle_hook_) PlayingViews::Remove(idle_hook_);
  if (media_view_) media_view_->Stop();
  if (bar_) bar_->Stop();
}

void ProbeRoom::ApplyArgument(app::ArgumentBlock* block) {
  int16_t value = 0;
  if (!block || block->size() < sizeof(int16_t) || !block->Read(0, value)) return;
  choice_ = value != 0;
  direct_return_ = true;
}

const content::ScriptFile* ProbeRoom::Script(int32_t mode) const {
  if (mode == 2) return &script_a_;
  if (mode == 5) return loaded_b_c_ ? (choice_ ? &script_b_ : &script_c_) : nullptr;
  return nullptr;
}

const content::ScriptFile* ProbeRoom::CurrentScript() const { return Script(mode_); }

PanoramaView* ProbeRoom::Panorama() const { return panorama_; }

int16_t ProbeRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p) {
    View* v = new View(id, w, this, p.x, p.y, p.w, p.h, 1);
    AddChild(v);
    return v;
  };
  plain(kBackground, {0, 0, app::kScreenWidth, app::kScreenHeight});
  const layout::Place lp = pl::kLabelStrip;
  AddChild(new StripView(kLabel, w, this, lp.x, lp.y, lp.w, lp.h, 1, StripView::kVertical));
  struct Console {
    int32_t id;
    layout::Place place;
    int32_t help_id;
    int32_t command;
  };
  const Console console[] = {{kHub, pl::kHub, 3000, kCmdHub},
                             {kBack, pl::kBack, 2002, kCmdBack},
                             {kMenu, pl::kMenu, 2001, kCmdMenu},
                             {kQuit, pl::kQuit, 1000, app::kCmdQuit},
                             {kPresentation, pl::kSlot0, 3001, kCmdPresentation},
                             {kGame, pl::kSlot1, 3002, kCmdGame}};
  for (const Console& c : console) {
    auto* b = new PushButton(c.id, w, this, c.place.x, c.place.y, c.place.w, c.place.h, 1, StripView::kVertical);
    b->SetHelpId(c.help_id);
    b->SetClickCommand(c.command, 0);
    AddChild(b);
  }
  for (auto [id, place, tip, command] : {std::tuple{kSofter, pl::kSofter, 1002, app::kCmdVolumeDown},
                                         std::tuple{kLouder, pl::kLouder, 1001, app::kCmdVolumeUp}}) {
    auto* b = new PushButton(id, w, this, place.x, place.y, place.w, place.h, 1,
                             StripView::kVertical | StripView::kDisabledLook);
    b->SetHelpId(tip);
    b->SetRepeatCommand(command, 0);
    b->SetRepeatInterval(kVolumeRepeatMs);
    AddChild(b);
  }
  for (auto [id, place, tip] :
       {std::tuple{kPictureStrip, pl::kSlot0, 3003}, std::tuple{kPanoramaStrip, pl::kSlot1, 3004},
        std::tuple{kReturnStrip, pl::kSlot2, 3010}}) {
    auto* s = new StripView(id, w, this, place.x, place.y, place.w, place.h, 1, StripView::kVertical);
    s->SetHelpId(tip);
    s->SetEventMask(1u << kNotifyPress);
    AddChild(s);
  }
  plain(kFrame, pl::kFrame);
  media_view_ = new MediaPairView(kMedia, w, this, pl::kMedia.x, pl::kMedia.y, pl::kMedia.w, pl::kMedia.h, 1);
  media_view_->SetEventMask(1u << kNotifyFinished);
  AddChild(media_view_);
  panorama_ = new ProbePanorama(kPanorama, w, this, pl::kMedia.x, pl::kMedia.y, pl::kMedia.w, pl::kMedia.h);
  panorama_->SetSceneFile(pl::kScenePath);
  AddChild(panorama_);
  plain(kWide, pl::kWide);
  bar_ = new MovieBar(kMovieBar, w, this, pl::kMovieBarX, pl::kMovieBarY, pl::kMovieBarW, 1);
  AddChild(bar_);
  plain(kPanel, pl::kPanel);
  for (const PadButton& p : kPad) {
    const layout::Place& at = p.control.place;
    auto* b = new PushButton(p.id, w, this, at.x, at.y, at.w, at.h, 1, StripView::kVertical | StripView::kDisabledLook);
    b->SetHelpId(p.help_id);
    b->SetRepeatCommand(p.command, 0);
    b->SetRepeatInterval(kPanRepeatMs);
    AddChild(b);
  }
  idle_hook_ = new IdleHook(this);
  AddChild(idle_hook_);
  return 1;
}

int16_t ProbeRoom::CreateMediaItems() {
  // What the room shows for the mission: its row of the index and the scripts it names.
  mission_ = CurrentMissionNumber();
  index_.SetName(pl::kScriptIndex);
  record_ = kNoRecord;
  if (index_.Load()) {
    for (int32_t r = 0; r < index_.RecordCount(); ++r)
      if (index_.GetField(r, 0) == std::to_string(mission_) && index_.GetInt(r, 0) == mission_) {
        record_ = r;
        break;
      }
  }
  if (record_ != kNoRecord) {
    script_a_.SetName(index_.GetField(record_, 3));
    script_a_.LoadIfPresent();
    if (mission_ < 10) {
      loaded_b_c_ = true;
      script_b_.SetName(index_.GetField(record_, 4));
      script_b_.LoadIfPresent();
      script_c_.SetName(index_.GetField(record_, 5));
      script_c_.LoadIfPresent();
    }
    std::string code = index_.GetField(record_, 2);
    if (code != "NO_VR") {
      for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      scene_code_ = code.substr(0, 4);
    }
    wide_path_ = index_.GetField(record_, 6);
  }
  has_media_ = script_a_.RecordCount() > 0 || script_b_.RecordCount() > 0 || script_c_.RecordCount() > 0;
  AddPictureItem(kItemBackground, pl::kBackgroundPath);
  AddCachedPictureItem(kItemControls, pl::kControlsPath);
  AddCachedPictureItem(kItemConsole, pl::kConsolePath);
  AddCachedPictureItem(kItemMovieBar, pl::kMovieBarPath);
  AddPictureItem(kItemFrame, pl::kFramePath);
  return 1;
}

void ProbeRoom::ShowChild(int32_t id, bool shown, bool enabled) {
  View* v = FindChild(id);
  if (!v) return;
  v->Show(shown ? 1 : 0, kRedrawNone);
  v->Enable(shown && enabled ? 1 : 0, kRedrawNone);
}

int16_t ProbeRoom::BindMedia() {
  const auto bind = [&](int32_t id, int32_t item, int32_t sx, int32_t sy) {
    if (View* v = FindChild(id)) v->SetPicture(FindMediaItem(item), sx, sy);
  };
  bind(kBackground, kItemBackground, 0, 0);
  ShowChild(kBackground, true, true);
  bind(kLabel, kItemControls, pl::kLabel.x, pl::kLabel.y);
  ShowChild(kLabel, true, true);
  const std::pair<int32_t, layout::Looks> console[] = {{kHub, mc::kHub},       {kBack, mc::kBack},
                                                       {kMenu, mc::kMenu},     {kQuit, mc::kQuit},
                                                       {kSofter, mc::kSofter}, {kLouder, mc::kLouder}};
  for (const auto& [id, looks] : console) {
    bind(id, kItemConsole, looks.x, looks.y);
    ShowChild(id, true, true);
  }
  UpdateVolumeButtons(kRedrawNone);
  const std::pair<int32_t, layout::Looks> controls[] = {{kPresentation, pl::kPresentation},
                                                        {kGame, pl::kGame},
                                                        {kPictureStrip, pl::kPicture},
                                                        {kPanoramaStrip, pl::kPanorama},
                                                        {kReturnStrip, pl::kReturn}};
  for (const auto& [id, looks] : controls) bind(id, kItemControls, looks.x, looks.y);
  bind(kFrame, kItemFrame, 0, 0);
  bind(kMovieBar, kItemMovieBar, 0, 0);
  for (int32_t id = kPresentation; id <= kZoomOut; ++id) ShowChild(id, false, false);
  GroupView::BindMedia();
  if (has_media_) ShowMode(direct_return_ ? 5 : 1);
  return 1;
}

int16_t ProbeRoom::Start() {
  const int16_t r = GroupView::Start();
  if (idle_hook_) PlayingViews::Add(idle_hook_);
  return r;
}

void ProbeRoom::FirstIdle() {
  if (first_idle_done_) return;
  first_idle_done_ = true;
  if (mode_ == 0) ShowMessagePage(this, pl::kAboutPage, kProbeRoomMessagePlace);
}

void ProbeRoom::UpdateVolumeButtons(int32_t redraw) {
  const uint16_t volume = WaveVolume();
  for (auto [id, on] : {std::pair{kSofter, volume > 0}, std::pair{kLouder, volume < kTopVolume}}) {
    View* b = FindChild(id);
    if (!b) continue;
    if (redraw != kRedrawNone && on == b->IsEnabled()) continue;
    b->Enable(on ? 1 : 0, redraw);
    if (!on && Mouse().hot == b) ReleaseHold();
  }
}

void ProbeRoom::StopStep() {
  bar_->Stop();
  bar_->SetMovieView(nullptr);
  media_view_->Stop();
  media_view_->ClearPicture();
  for (int32_t id : {kItemStep, kItemStepSound})
    if (FindMediaItem(id)) DeleteMediaItem(id);
  step_kind_.clear();
}

void ProbeRoom::ClosePanorama() {
  if (panorama_ && panorama_->IsOpen()) {
    panorama_->Close();
  }
}

void ProbeRoom::ShowPanoramaControls(bool shown) {
  if (shown && !panel_loaded_) {
    // The panel and its pad are loaded the first time the panorama opens.
    panel_loaded_ = true;
    AddPictureItem(kItemPanel, pl::kPanelPath);
    AddCachedPictureItem(kItemPad, pl::kPadPath);
    for (int32_t id : {kItemPanel, kItemPad})
      if (!FindMediaItem(id)->Load()) DeleteMediaItem(id);
    if (View* panel = FindChild(kPanel)) panel->SetPicture(FindMediaItem(kItemPanel), 0, 0);
    for (const PadButton& p : kPad)
      FindChild(p.id)->SetPicture(FindMediaItem(kItemPad), p.control.looks.x, p.control.looks.y);
  }
  ShowChild(kPanel, shown, true);
  for (const PadButton& p : kPad) ShowChild(p.id, shown, true);
}

void ProbeRoom::SelectStrip(int32_t id) {
  for (int32_t s : {kPictureStrip, kPanoramaStrip, kReturnStrip})
    if (View* v = FindChild(s)) v->SetValue(s == id ? 1 : 0);
}

bool ProbeRoom::OpenPanorama() {
  if (scene_code_.empty() || panorama_failed_) return false;
  panorama_->SetSceneCode(std::string_view(scene_code_));
  if (mission_ == kSpirit) panorama_->SetView(4.9, 0.0, 400.0);
  else panorama_->SetView(0.0, 0.0, 400.0);
  panorama_->SetLimits(0.0, 0.745, 161.0, 1000.0);
  if (!panorama_->Open()) {
    panorama_failed_ = true;
    return false;
  }
  return true;
}

void ProbeRoom::ShowMode(int32_t mode) {
  if (mode < 0 || mode > 5) return;
  StopStep();
  ClosePanorama();
  bool panorama_open = false;
  if (mode == 4) {
    panorama_open = OpenPanorama();
    if (!panorama_open) {
      // The mode stays; the panorama is not offered again in this visit.
      ShowChild(kPanoramaStrip, FindChild(kPanoramaStrip)->IsVisible(), false);
      ShowPanoramaControls(false);
      if (mode_ == 4) mode_ = 1;
      ShowMode(mode_);
      return;
    }
  }
  mode_ = mode;
  finished_ = false;
  const bool presenting = mode == 2 || mode == 5;
  const bool strips = mode >= 2;
  const bool vr = !scene_code_.empty() && !panorama_failed_;
  ShowChild(kPresentation, mode == 1, true);
  // The game plays on a planet or the Moon only.
  engine::StageEntry stage{};
  engine::CopyCurrentStage(&stage);
  ShowChild(kGame, mode == 1, stage.target >= 1 && stage.target <= 10);
  ShowChild(kPictureStrip, strips, mode != 3);
  ShowChild(kPanoramaStrip, strips, vr && mode != 4);
  ShowChild(kReturnStrip, strips, mode != 5);
  ShowChild(kFrame, mode >= 2, true);
  ShowChild(kMedia, presenting, true);
  ShowChild(kMovieBar, presenting, true);
  ShowChild(kPanorama, mode == 4, true);
  if (mode != 4) ShowPanoramaControls(false);
  if (mode == 0 || mode == 1) SelectStrip(-1);
  // The room's window: the plain room, or the screen for the wide picture and the panorama.
  const bool window = mode == 3 || mode == 4;
  if (window && !FindMediaItem(kItemWindow)) {
    AddPictureItem(kItemWindow, pl::kWindowPath);
    if (!FindMediaItem(kItemWindow)->Load()) DeleteMediaItem(kItemWindow);
  }
  FindChild(kBackground)
      ->SetPicture(FindMediaItem(window && FindMediaItem(kItemWindow) ? kItemWindow : kItemBackground), 0, 0);
  View* wide = FindChild(kWide);
  if (mode == 3) {
    if (!FindMediaItem(kItemWide) && !wide_path_.empty()) {
      AddPictureItem(kItemWide, wide_path_.c_str());
      if (!FindMediaItem(kItemWide)->Load()) DeleteMediaItem(kItemWide);
    }
    wide->SetPicture(FindMediaItem(kItemWide), 0, 0);
  }
  ShowChild(kWide, mode == 3 && wide->Media(), true);
  if (presenting) {
    const content::ScriptFile* s = CurrentScript();
    step_count_ = s ? s->RecordCount() : 0;
    PlayStep(0);
  } else {
    step_count_ = 0;
  }
  if (panorama_open) {
    panorama_->RenderAll();
    PanoramaChanged();
  }
  if (Window()) DrawComposed();
}

void ProbeRoom::PlayStep(int32_t r) {
  const content::ScriptFile* s = CurrentScript();
  for (; s && r < step_count_; ++r) {
    StopStep();
    step_ = r;
    const std::string kind = s->GetField(r, 0);
    content::MediaItem* item = nullptr;
    media::SoundItem* sound = nullptr;
    step_duration_ = 0;
    if (kind == "MOOV" || kind == "MSND") {
      item = new media::MovieItem(kItemStep);
    } else if (kind == "PICT" || kind == "PSND") {
      item = new content::PictureItem(kItemStep);
    } else {
      continue;  // a step of no kind the room knows does nothing
    }
    item->SetName(s->GetField(r, 1));
    AddMediaItem(item);
    if (!item->Load()) {
      DeleteMediaItem(item);
      continue;
    }
    if (kind == "PICT") {
      step_duration_ = static_cast<int32_t>(std::max(0.0, s->GetReal(r, 3)));
    } else if (kind == "PSND" || kind == "MSND") {
      sound = new media::SoundItem(kItemStepSound);
      sound->SetName(s->GetField(r, 2));
      AddMediaItem(sound);
      if (!sound->Load()) {
        DeleteMediaItem(sound);
        sound = nullptr;
        if (kind == "PSND") step_duration_ = kMissingSoundMs;
      }
    }
    if (kind == "PICT" || kind == "PSND") item->SetDuration(step_duration_);
    step_kind_ = kind;
    media_view_->SetPicture(item, 0, 0);
    media_view_->SetSecondItem(sound);
    bar_->SetMovieView(media_view_);
    if (Window()) {
      media_view_->DrawComposed();
      bar_->DrawComposed();
    }
    media_view_->Play();
    bar_->Play();
    return;
  }
  // Nothing (more) to play.
  step_ = std::max(0, step_count_ - 1);
  finished_ = true;
  if (mode_ == 5) {
    ShowChild(kReturnStrip, true, true);
    if (Window()) FindChild(kReturnStrip)->DrawComposed();
  }
}

void ProbeRoom::PanoramaChanged() {
  if (!panorama_ || !panorama_->IsOpen()) return;
  const double zoom = panorama_->Zoom(), tilt = panorama_->Tilt();
  const double half = std::atan(panorama_->Height() / zoom / 2);
  const double limit = panorama_->TiltLimit();
  const std::pair<int32_t, bool> states[] = {
      {kTurnLeft, true},
      {kTurnRight, true},
      {kZoomIn, zoom < panorama_->MaxZoom() - kReached},
      {kZoomOut, zoom > panorama_->MinZoom() + kReached},
      {kLookDown, tilt - half > -limit + kReached},
      {kLookUp, tilt + half < limit - kReached},
  };
  for (auto [id, on] : states) {
    View* b = FindChild(id);
    if (!b || !b->IsVisible() || b->IsEnabled() == on) continue;
    b->Enable(on ? 1 : 0, Window() ? kRedrawComposed : kRedrawNone);
    if (!on && Mouse().hot == b) ReleaseHold();
  }
}

void ProbeRoom::Leave(int32_t screen, std::unique_ptr<app::ArgumentBlock> block) {
  if (!owner_) return;
  if (block) owner_->OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
  owner_->OnCommand(app::kCmdGotoScreen, screen);
}

int16_t ProbeRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown: {
      const int16_t r = owner_ ? owner_->OnCommand(command, argument) : 0;
      UpdateVolumeButtons(kRedrawComposed);
      return r;
    }
    case kCmdGame: {
      ShowChild(kPresentation, false, false);
      ShowChild(kGame, false, false);
      StopStep();
      DrawComposed();
      Leave(screens::kSampleReturn, nullptr);
      return 1;
    }
    case kCmdHub: {
      StopStep();
      Leave(screens::kEntryRoom, IntBlock(sizeof(int32_t), {1}));
      return 1;
    }
    case kCmdBack:
    case kCmdMenu:
      ShowPanoramaControls(false);
      if (mode_ >= 2) {
        if (View* l = FindChild(kLabel)) l->SetValue(0);
        ShowMode(1);
      }
      return 1;
    case kCmdPresentation:
      if (View* l = FindChild(kLabel)) l->SetValue(1);
      ShowMode(2);
      return 1;
    case kCmdTurnLeft:
    case kCmdTurnRight:
    case kCmdLookUp:
    case kCmdLookDown:
    case kCmdZoomIn:
    case kCmdZoomOut: {
      if (!panorama_ || !panorama_->IsOpen() || mode_ != 4) return 1;
      const struct {
        int32_t dx, dy;
        uint32_t modifiers;
      } steps[] = {
          {-75, 0, 0}, {75, 0, 0}, {0, -75, 0}, {0, 75, 0}, {0, 0, PanoramaView::kCtrl}, {0, 0, PanoramaView::kAlt}};
      const auto& s = steps[command - kCmdTurnLeft];
      panorama_->DragStep(s.dx, s.dy, s.modifiers);
      PanoramaChanged();
      return 1;
    }
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

void ProbeRoom::OnNotify(int32_t code, View* sender) {
  if (!sender) return Screen::OnNotify(code, sender);
  const int32_t id = sender->Id();
  if (code == kNotifyFinished && sender == media_view_) {
    if (mode_ != 2 && mode_ != 5) return;
    if (step_ + 1 < step_count_) {
      PlayStep(step_ + 1);
    } else {
      StopStep();
      step_ = std::max(0, step_count_ - 1);
      finished_ = true;
      if (mode_ == 5) {
        ShowChild(kReturnStrip, true, true);
        if (Window()) FindChild(kReturnStrip)->DrawComposed();
      }
    }
    return;
  }
  if (code == kNotifyPress && (id == kPictureStrip || id == kPanoramaStrip || id == kReturnStrip)) {
    if (!sender->IsEnabled() || !sender->IsVisible()) return;
    if (id == kPanoramaStrip) {
      ShowMode(4);
      if (mode_ == 4) {
        ShowPanoramaControls(true);
        PanoramaChanged();
        SelectStrip(id);
        DrawComposed();
      }
      return;
    }
    ShowPanoramaControls(false);
    SelectStrip(id);
    ShowMode(id == kPictureStrip ? 3 : 5);
    SelectStrip(id);
    DrawComposed();
    return;
  }
  Screen::OnNotify(code, sender);
}

Screen* MakeProbeRoom(app::ArgumentBlock* argument) { return MakeScreen<ProbeRoom>(argument); }

}  // namespace rooms
