#include "rooms/hub/StartSequence.h"

#include <algorithm>
#include <string>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "graphics/Surface.h"
#include "media/MovieItem.h"
#include "media/SoundItem.h"
#include "platform/Host.h"
#include "rooms/Screens.h"
#include "view/ViewWindow.h"

namespace {
constexpr const char* kLogoScript = ":MEDIA:START:LOGO.TXT";
constexpr const char* kStartScript = ":MEDIA:START:STARTWIN.TXT";
// A transition longer than this is taken as this long: a script's number must not freeze the opening.
constexpr int32_t kLongestTransitionMs = 4000;

int32_t Clamp(int64_t v, int64_t low, int64_t high) {
  return static_cast<int32_t>(v < low ? low : v > high ? high : v);
}

// The movie rectangle of a script record, kept on the screen whatever the numbers say.
Rect MovieRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  int32_t left = Clamp(x, 0, app::kScreenWidth), top = Clamp(y, 0, app::kScreenHeight);
  int32_t right = Clamp(int64_t{x} + std::max(width, 0), left, app::kScreenWidth);
  int32_t bottom = Clamp(int64_t{y} + std::max(height, 0), top, app::kScreenHeight);
  return {left, top, right, bottom};
}
}  // namespace

StartSequence::StartSequence() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

int16_t StartSequence::CreateChildren() {
  picture_view_ = new View(0, Window(), this, 0, 0, app::kScreenWidth, app::kScreenHeight, -1);
  movie_view_ = new View(1, Window(), this, 0, 0, 1, 1, -1);
  for (View* v : {picture_view_, movie_view_}) {
    v->SetEventMask(0x001);
    AddChild(v);
  }
  return 1;
}

int16_t StartSequence::CreateMediaItems() {
  picture_ = new content::CachedPictureItem(0);
  movie_ = new media::MovieItem(1);
  sound_ = new media::SoundItem(2);
  AddMediaItem(picture_);
  AddMediaItem(movie_);
  AddMediaItem(sound_);
  return 1;
}

bool StartSequence::ReadScript(const char* path) {
  // A missing script is part of the plan (the sequence goes on), not an error to show.
  script_.SetName(path);
  return script_.LoadIfPresent();
}

int16_t StartSequence::LoadMedia() {
  int16_t ok = Screen::LoadMedia();
  ReadScript(kLogoScript);
  return ok;
}

int16_t StartSequence::BindMedia() {
  picture_view_->SetPicture(picture_, 0, 0);
  movie_view_->SetPicture(movie_, 0, 0);
  return 1;
}

int16_t StartSequence::Start() {
  GroupView::Start();
  // Keys skip as a click does.
  if (ViewWindow* w = Window()) w->SetFocusView(this);
  step_ = 1;
  RunStep();
  Play();
  return 1;
}

void StartSequence::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

int16_t StartSequence::OnCommand(int32_t command, intptr_t argument) {
  return owner_ ? owner_->OnCommand(command, argument) : 0;
}

void StartSequence::OnKeyDown(int32_t key, uint32_t modifiers) {
  if (modifiers & host::kModRepeat) return;
  if (key == host::kKeyEscape || key == host::kKeySpace || key == host::kKeyReturn) Skip();
}

void StartSequence::OnNotify(int32_t code, View* sender) {
  if (code == kNotifyPress) Skip();
}

void StartSequence::Skip() {
  if (logo_running_) {
    EndStep();
    ++step_;
    if (!RunStep()) Finish();
  } else {
    Finish();
  }
}

bool StartSequence::RunStep() {
  int32_t effect = 0, length = 0;
  bool had_picture = false, had_movie = false, had_sound = false;
  for (int32_t r = 0; r < script_.RecordCount(); ++r) {
    if (script_.GetInt(r, 0) != step_) continue;
    std::string keyword = script_.GetField(r, 2);
    if (keyword == "TRANS") {
      effect = script_.GetInt(r, 3);
      length = std::clamp(script_.GetInt(r, 4), 0, kLongestTransitionMs);
    } else if (keyword == "PICT") {
      had_picture = true;
      picture_end_ = script_.GetInt(r, 1);
      picture_->SetName(script_.GetField(r, 3));
      // A picture that did not load shows nothing and holds nothing.
      if (picture_->Load()) {
        picture_->SetDuration(std::max(script_.GetInt(r, 8), 0));
        picture_view_->Show(1, kRedrawNone);
        picture_view_->Enable(1, kRedrawNone);
      } else {
        picture_view_->Stop();
        picture_view_->Show(0, kRedrawNone);
      }
    } else if (keyword == "MOOV") {
      had_movie = true;
      movie_end_ = script_.GetInt(r, 1);
      movie_->SetName(script_.GetField(r, 3));
      if (movie_->Load()) {
        Rect m = MovieRect(script_.GetInt(r, 4), script_.GetInt(r, 5), script_.GetInt(r, 6), script_.GetInt(r, 7));
        movie_view_->SetRect(m.left, m.top, m.right, m.bottom);
        movie_view_->Show(1, kRedrawNone);
        movie_view_->Enable(1, kRedrawNone);
      }
    } else if (keyword == "WAVE") {
      had_sound = true;
      sound_end_ = script_.GetInt(r, 1);
      sound_->SetName(script_.GetField(r, 3));
      sound_->Load();
    }
  }
  // The step's picture comes up through its transition (a plain copy without one).
  DrawComposed();
  if (ViewWindow* w = Window()) {
    w->SetTransition(effect, length);
    w->UpdateNow();
  }
  if (had_picture && picture_view_->IsVisible()) picture_view_->Play();
  if (had_sound) sound_->Start();
  if (had_movie && movie_view_->IsVisible()) movie_view_->Play();
  return had_picture || had_movie || had_sound;
}

int16_t StartSequence::Poll() {
  if (movie_view_->IsVisible() && step_ == movie_end_ && movie_view_->IsPlaying()) return 0;
  if (picture_view_->IsVisible() && step_ == picture_end_ && picture_view_->IsPlaying()) return 0;
  if (step_ == sound_end_ && sound_->IsRunning()) return 0;
  EndStep();
  ++step_;
  if (!RunStep()) Finish();
  return 0;
}

void StartSequence::EndStep() {
  DrawComposed();
  if (step_ == picture_end_) {
    picture_view_->Stop();
    picture_view_->Show(0, kRedrawNone);
    picture_->Unload();
    picture_->SetName("");
  }
  if (step_ == movie_end_) {
    movie_view_->Stop();
    movie_view_->Show(0, kRedrawNone);
    movie_->Unload();
    movie_->SetName("");
  }
  if (step_ == sound_end_) {
    sound_->Unload();
    sound_->SetName("");
  }
}

void StartSequence::Finish() {
  if (logo_running_) {
    logo_running_ = false;
    if (ViewWindow* w = Window()) {
      w->FillBlackAll();
      if (OffscreenBitmap* off = w->Offscreen(); off && off->Begin()) {
        off->FillBlack(off->GetBounds());
        off->End();
      }
    }
    EndStep();
    if (ReadScript(kStartScript)) {
      step_ = 1;
      RunStep();
      Play();
      return;
    }
  }
  Stop();
  OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
}
