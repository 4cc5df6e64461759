#include "media/MovieItem.h"

#include <algorithm>
#include <filesystem>

#include "content/MediaHooks.h"
#include "graphics/Picture.h"
#include "media/QuickTime.h"
#include "media/SoundItem.h"
#include "platform/Host.h"
#include "platform/Wake.h"
#include "platform/audio/Mixer.h"

namespace media {
namespace {
// How often a running movie is given time for its next frame.
constexpr uint32_t kFrameCheckMs = 10;

MovieWindowHooks g_hooks;

uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}

movie::Rect ToMovieRect(const Rect& r) { return movie::Rect{r.top, r.left, r.bottom, r.right}; }

}  // namespace

void SetMovieWindowHooks(MovieWindowHooks hooks) { g_hooks = std::move(hooks); }

void SetSharedVolume(uint16_t v) {
  SoundItem::SetVolume(v);
  SetMovieVolume(v);
}

MovieItem::~MovieItem() { MovieItem::Unload(); }

int32_t MovieItem::ToMs(movie::TimeValue t) const {
  if (!movie_) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(movie::ConvertTime({t, movie_->TimeScale()}, 1000), 0, INT32_MAX));
}

bool MovieItem::Load() {
  Unload();
  if (!HasName()) return true;
  std::filesystem::path path;
  if (!content::ResolveMedia(Name(), path)) {
    content::ReportError(content::kErrCannotFindFile, Name());
    return false;
  }
  auto file = movie::MovieFile::Open(path.string());
  if (!file) return false;
  movie_ = movie::Movie::FromFile(*file);
  file.reset();
  if (!movie_) return false;
  movie::Rect box = movie_->Box();
  width_ = box.Width();
  height_ = box.Height();
  if (window_) CreateController();
  return true;
}

bool MovieItem::CreateController() {
  if (!movie_) return false;
  Rect r = rect_;
  // The controller sits on a 4-pixel boundary; the width stays.
  const int32_t shift = ((r.left % 4) + 4) % 4;
  r.left -= shift;
  r.right -= shift;
  Rect pending{};
  const bool had_pending = g_hooks.get_update_rect && g_hooks.get_update_rect(window_, pending);
  controller_ =
      movie::Controller::Create(*movie_, ToMovieRect(r), 11, reinterpret_cast<intptr_t>(window_), [] { return Now(); });
  // Creating the controller must not repaint the window by itself.
  if (g_hooks.validate) g_hooks.validate(window_);
  if (had_pending && g_hooks.invalidate) g_hooks.invalidate(window_, pending);
  if (!controller_) return false;
  content::NativeWindowHandle window = window_;
  controller_->SetFrameSink([window](const movie::VideoFrame& f) {
    if (g_hooks.draw_frame) g_hooks.draw_frame(window, f);
  });
  voice_ = audio::Mixer::Get().OpenMovieVoice();
  const int voice = voice_;
  controller_->SetAudioSink([voice](const movie::AudioBlock& b) {
    audio::Mixer::Get().QueueMovieAudio(voice, b.samples, b.frames, b.channels, b.rate, b.volume);
  });
  controller_->DoAction(movie::Controller::kSetLooping, looping_);
  controller_->DoAction(movie::Controller::kSetVolume, MapMovieVolume(SoundItem::GetVolume()));
  return true;
}

void MovieItem::Attach(content::NativeWindowHandle window, const Rect& rect) {
  window_ = window;
  rect_ = rect;
  if (!movie_ || !window_) return;
  if (!controller_) {
    CreateController();
  } else {
    Rect r = rect_;
    const int32_t shift = ((r.left % 4) + 4) % 4;
    r.left -= shift;
    r.right -= shift;
    controller_->MoveTo(ToMovieRect(r));
  }
}

void MovieItem::Deactivate() {
  if (!active_) return;
  DeactivateController(controller_.get());
  if (movie_) movie_->SetActive(false);
  active_ = 0;
}

int16_t MovieItem::Start() {
  if (!controller_) return 0;
  // The shared volume may have changed while the movie stood still (only playing movies follow it).
  controller_->DoAction(movie::Controller::kSetVolume, MapMovieVolume(SoundItem::GetVolume()));
  controller_->DoAction(movie::Controller::kPlay, movie_->PreferredRate());
  movie_->SetActive(true);
  ActivateController(controller_.get());
  active_ = 1;
  running_ = 1;
  if (!content::MediaIdleTable::Add(this)) {
    Stop();
    return 0;
  }
  return 1;
}

void MovieItem::Stop() {
  content::MediaIdleTable::Remove(this);
  running_ = 0;
  if (!controller_) return;
  controller_->DoAction(movie::Controller::kPlay, 0);
  audio::Mixer::Get().FlushMovieVoice(voice_);
  // Only a playing movie's controller sees window messages.
  Deactivate();
  if (g_hooks.invalidate) g_hooks.invalidate(window_, rect_);
}

void MovieItem::SetPosition(int32_t ms) {
  if (!controller_) return;
  ms = std::clamp(ms, 0, GetDuration());
  movie::TimeRecord t{movie::ConvertTime({ms, 1000}, movie_->TimeScale()), movie_->TimeScale()};
  audio::Mixer::Get().FlushMovieVoice(voice_);
  controller_->DoAction(movie::Controller::kGoToTime, reinterpret_cast<intptr_t>(&t));
}

int32_t MovieItem::GetPosition() { return controller_ ? ToMs(controller_->CurrentTime()) : 0; }

int32_t MovieItem::GetDuration() { return controller_ ? ToMs(movie_->Duration()) : 0; }

int16_t MovieItem::IsRunning() {
  if (!controller_) return 0;
  int32_t playing = 0;
  controller_->DoAction(movie::Controller::kGetPlaying, reinterpret_cast<intptr_t>(&playing));
  return playing != 0 ? 1 : 0;
}

int16_t MovieItem::Idle() {
  if (!controller_) {
    content::MediaIdleTable::Remove(this);
    return 0;
  }
  if (IsRunning()) {
    controller_->DoAction(movie::Controller::kIdle, 0);
    if (IsRunning()) {
      if (auto* c = host::Current().clock) host::WakeAt(c->Ticks() + kFrameCheckMs);
      return 0;
    }
  }
  // The movie has ended.
  content::MediaIdleTable::Remove(this);
  running_ = 0;
  Deactivate();
  return 1;
}

void MovieItem::StepForward() {
  if (controller_) controller_->DoAction(movie::Controller::kStep, 1);
}

void MovieItem::StepBackward() {
  if (controller_) controller_->DoAction(movie::Controller::kStep, -1);
}

void MovieItem::SetLooping(int16_t flag) {
  looping_ = flag;
  if (controller_) controller_->DoAction(movie::Controller::kSetLooping, flag);
}

int16_t MovieItem::Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x,
                        int32_t source_y, const BitMask*) {
  if (controller_ && IsRunning()) return 1;  // the controller draws
  if (!movie_) return 0;
  PictureHandle picture(movie_->PictureAt(movie_->CurrentTime()));
  if (!picture) return 0;
  int16_t r = DrawPicture(target, picture, x, y, width, height, source_x, source_y);
  DisposePicture(picture);
  return r;
}

void MovieItem::Unload() {
  content::MediaIdleTable::Remove(this);
  running_ = 0;
  Deactivate();
  controller_.reset();
  if (voice_ >= 0) audio::Mixer::Get().CloseMovieVoice(voice_);
  voice_ = -1;
  movie_.reset();
  width_ = height_ = 0;
}

}  // namespace media
