#include "view/controls/PictureControls.h"

#include <algorithm>

#include "app/FwApp.h"
#include "app/NativeWindow.h"
#include "content/MediaItem.h"
#include "content/PictureItems.h"
#include "graphics/Surface.h"
#include "platform/Host.h"
#include "platform/Wake.h"
#include "view/ViewWindow.h"

namespace {
uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}
}  // namespace

void UpdateAndPresent(ViewWindow* window) {
  if (!window) return;
  window->UpdateNow();
  app::WindowStack::Get().ComposeAndPresent();
}

// --- StripView ---------------------------------------------------------------------------------------------

StripView::StripView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t cursor, int32_t layout)
    : View(id, window, owner, left, top, width, height, cursor), layout_(layout) {}

void StripView::Paint(Surface& s, const Rect& clip) {
  if (!media_) {
    s.FillBlack(clip);
    return;
  }
  int32_t dx = 0, dy = 0;
  if (layout_ & kVertical) dy = value_ * (Height() + 1);
  else dx = value_ * (Width() + 1);
  media_->Draw(s, clip.left, clip.top, clip.Width(), clip.Height(), clip.left + source_x_ + dx,
               clip.top + source_y_ + dy, mask_.get());
}

// --- PushButton --------------------------------------------------------------------------------------------

PushButton::PushButton(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                       int32_t width, int32_t height, int32_t cursor, int32_t layout)
    : StripView(id, window, owner, left, top, width, height, cursor, layout) {}

void PushButton::Look(int32_t look) {
  SetValue(look);
  DrawComposed();
}

void PushButton::Send(const CommandPair& p) {
  if (p.command && owner_) owner_->OnCommand(p.command, p.argument);
}

int16_t PushButton::OnCommand(int32_t command, intptr_t argument) {
  if (command != 0) return owner_ ? owner_->OnCommand(command, argument) : 0;
  // A click seen on the screen: pressed for 200 ms, then back.
  Look(1);
  UpdateAndPresent(window_);
  if (auto* c = host::Current().clock) c->Sleep(200);
  Look(0);
  UpdateAndPresent(window_);
  return 1;
}

void PushButton::Enable(int16_t enabled, int32_t redraw) {
  if (tracking_) {
    tracking_ = false;
    shown_pressed_ = false;
    ReleaseHold();
  }
  SetValue(!enabled && (layout_ & kDisabledLook) ? 2 : 0);
  View::Enable(enabled, redraw);
}

void PushButton::OnMouseDown(const MouseEvent& e) {
  shown_pressed_ = true;
  Look(1);
  UpdateAndPresent(window_);
  HoldMouse(this);
  if (!Mouse().hold || Mouse().hot != this) return;
  delay_ = 500;
  Send(repeat_);
  tracking_ = true;
  last_ = Now();
}

void PushButton::OnMouseMove(const MouseEvent& e) {
  if (!tracking_) return;
  bool inside = ContainsLocal(e);
  uint32_t now = Now();
  if (inside) {
    if (shown_pressed_) {
      if (now - last_ > delay_) {
        Send(repeat_);
        delay_ = static_cast<uint32_t>(interval_);
        last_ = now;
      }
    } else {
      Look(1);
      delay_ = 500;
      shown_pressed_ = true;
      last_ = now;
    }
  } else if (shown_pressed_) {
    Look(0);
    shown_pressed_ = false;
  }
}

void PushButton::OnMouseUp(const MouseEvent& e) {
  if (!tracking_) return;
  ReleaseHold();
  tracking_ = false;
  if (!shown_pressed_) return;
  Look(0);
  shown_pressed_ = false;
  if (ContainsLocal(e) && owner_ && click_.command) Send(click_);
}

// --- MediaPairView -----------------------------------------------------------------------------------------

void MediaPairView::ClearPicture() {
  View::ClearPicture();
  second_ = nullptr;
}

int16_t MediaPairView::Play() {
  int16_t r = View::Play();
  if (second_) second_->Start();
  return r;
}

void MediaPairView::Stop() {
  View::Stop();
  if (second_) second_->Stop();
}

void MediaPairView::Seek(int32_t p) {
  View::Seek(p);
  if (second_) second_->SetPosition(p);
}

int32_t MediaPairView::GetLength() { return std::max(View::GetLength(), second_ ? second_->GetDuration() : 0); }

int16_t MediaPairView::IsPlaying() { return (View::IsPlaying() || (second_ && second_->IsRunning())) ? 1 : 0; }

int16_t MediaPairView::Poll() {
  if (IsPlaying()) return 0;
  Stop();
  OnFinished();
  return 1;
}

void MediaPairView::SetLooping(int16_t flag) {
  View::SetLooping(flag);
  if (second_) second_->SetLooping(flag);
}

// --- TextLabel and StickerLabel ----------------------------------------------------------------------------

TextLabel::TextLabel(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t alignment, int32_t cursor)
    : View(id, window, owner, left, top, width, height, cursor), alignment_(alignment) {}

void TextLabel::SetText(const char* text) {
  has_text_ = text && *text;
  text_ = has_text_ ? text : "";
}

void TextLabel::Paint(Surface& s, const Rect& clip) {
  s.FillRect(clip, background_);
  if (!has_text_) return;
  s.SetFont(font_, style_, size_);
  FontMetrics m{};
  s.GetFontMetrics(m);
  int32_t w = s.MeasureString(text_.c_str());
  int32_t x = 0;
  if (w <= Width()) {
    if (alignment_ == kRight) x = Width() - w;
    else if (alignment_ == kCentre) x = (Width() - w) / 2;
  }
  int32_t baseline = (Height() + m.ascent - m.descent) / 2;
  s.DrawString(x, baseline, text_.c_str(), text_colour_);
}

StickerLabel::StickerLabel(int32_t id, ViewWindow* window) : TextLabel(id, window, nullptr, 0, 0, 0, 0, kLeft, -1) {
  SetColors(kBlack, RgbColor{65535, 65535, 57311});
  SetFont(2, 0, 12);
}

Point StickerLabel::Measure(Surface& s) {
  s.SetFont(font_, style_, size_);
  FontMetrics m{};
  s.GetFontMetrics(m);
  int32_t w = s.MeasureString(text_.c_str()) + 2;
  int32_t h = m.ascent + m.descent + 2;
  rect_ = {0, 0, w, h};
  return {w, h};
}

void StickerLabel::Paint(Surface& s, const Rect& clip) {
  TextLabel::Paint(s, clip);
  int32_t w = Width(), h = Height();
  s.FillRect({0, 0, w, 1}, light_);
  s.FillRect({0, 0, 1, h}, light_);
  s.FillRect({0, h - 1, w, h}, dark_);
  s.FillRect({w - 1, 0, w, h}, dark_);
}

// --- Slider ------------------------------------------------------------------------------------------------

void Slider::OnMouseDown(const MouseEvent& e) {
  if (!ContainsLocal(e)) return;
  int32_t w = Width();
  // A one-pixel slider has no travel: its value stays 0.
  value_ = w > 1 ? (w * e.x / (w - 1)) * 1000 / w : 0;
  DrawDirect();
  if (command_) OnCommand(command_, value_);
}

void Slider::Paint(Surface& s, const Rect& clip) {
  if (!media_) {
    s.FillBlack(clip);
    return;
  }
  int32_t split = (Width() * value_ + 500) / 1000;
  Rect left = clip.Intersect({0, 0, split, Height()});
  Rect right = clip.Intersect({split, 0, Width(), Height()});
  if (!left.IsEmpty())
    media_->Draw(s, left.left, left.top, left.Width(), left.Height(), left.left + source_x_,
                 left.top + source_y_ + Height() + 1, nullptr);
  if (!right.IsEmpty())
    media_->Draw(s, right.left, right.top, right.Width(), right.Height(), right.left + source_x_, right.top + source_y_,
                 nullptr);
}

// --- RegionMapView -----------------------------------------------------------------------------------------

RegionMapView::RegionMapView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                             int32_t width, int32_t height, int32_t cursor, int16_t no_highlight)
    : View(id, window, owner, left, top, width, height, cursor), no_highlight_(no_highlight) {}

RegionMapView::~RegionMapView() = default;

void RegionMapView::SetRegionMap(std::unique_ptr<content::RegionMapItem> item) { map_ = std::move(item); }

int32_t RegionMapView::RegionAt(int32_t x, int32_t y) const {
  return map_ ? map_->Map().AreaAt(x + source_x_, y + source_y_) : 0;
}

void RegionMapView::UpdateCursor(const MouseEvent& e) {
  if (auto* a = app::TheApp()) a->ShowCursor(RegionAt(e.x, e.y) ? 1 : cursor_);
}

void RegionMapView::MakeCurrent(int32_t r) {
  if (r == current_) return;
  UpdateAndPresent(window_);
  if (current_) {
    if (shown_) Highlight(0);
    region_mask_.reset();
    View::Stop();
  }
  current_ = r;
  if (r && map_) {
    Rect box{};
    std::unique_ptr<BitMask> m = map_->Map().AreaMask(r, box);
    // The mask is drawn against the highlighted half, one view height below the map's coordinates.
    if (m) {
      region_mask_ = BitMask::Create(m->Width(), m->Height(), box.left, box.top + Height());
      if (region_mask_)
        for (int32_t y = 0; y < m->Height(); ++y)
          for (int32_t x = 0; x < m->Width(); ++x)
            if (m->IsOpaque(x, y)) region_mask_->SetOpaque(x, y, true);
    }
    region_rect_ = box.Offset(-source_x_, -source_y_);
    Highlight(1);
    View::Play();
  }
}

void RegionMapView::OnMouseMove(const MouseEvent& e) {
  Notify(kNotifyMove);
  if (!media_) return;
  int32_t r = RegionAt(e.x, e.y);
  if (r == current_) return;
  MakeCurrent(r);
  if (hover_) OnCommand(hover_, r);
}

void RegionMapView::OnMouseLeave() {
  Notify(kNotifyLeave);
  if (!current_) return;
  Highlight(0);
  current_ = 0;
  region_mask_.reset();
  View::Stop();
  if (hover_) OnCommand(hover_, 0);
}

void RegionMapView::OnMouseDown(const MouseEvent& e) {
  Notify(kNotifyPress);
  if (!media_) return;
  int32_t r = RegionAt(e.x, e.y);
  if (r && click_) OnCommand(click_, r);
}

int16_t RegionMapView::Poll() {
  if (current_ && region_mask_ && Now() - last_blink_ > blink_ms_) Highlight(shown_ ? 0 : 1);
  if (current_ && region_mask_) host::WakeAt(last_blink_ + blink_ms_ + 1);
  return 0;
}

void RegionMapView::Highlight(int16_t on) {
  if (!current_ || no_highlight_) return;
  if (window_ && media_ && window_->Begin()) {
    window_->SetOrigin(rect_);
    const Rect& r = region_rect_;
    if (on)
      media_->Draw(*window_, r.left, r.top, r.Width(), r.Height(), r.left + source_x_, r.top + source_y_ + Height(),
                   region_mask_.get());
    else media_->Draw(*window_, r.left, r.top, r.Width(), r.Height(), r.left + source_x_, r.top + source_y_, nullptr);
    window_->ResetOrigin();
    window_->End();
    Rect w = r.Offset(rect_.left, rect_.top);
    window_->AddStale(&w);
  }
  shown_ = on != 0;
  last_blink_ = Now();
}

void RegionMapView::Select(int32_t region, int16_t blink) {
  MakeCurrent(region);
  if (blink) View::Play();
  else View::Stop();
}

// --- MovieBar ----------------------------------------------------------------------------------------------

MovieBar::MovieBar(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                   int32_t cursor)
    : View(id, window, owner, left, top, width, kHeight, cursor) {}

int16_t MovieBar::Reset() {
  thumb_mask_.reset();
  if (media_) thumb_mask_ = media_->CaptureMask(source_x_ + 145, source_y_, 10, kHeight, kWhite);
  return 1;
}

void MovieBar::SetMovieView(View* view) {
  if (movie() && movie() != view && movie()->IsPlaying()) movie()->Stop();
  movie_ = ViewLink(view);
  thumb_ = drawn_ = ThumbForMovie();
}

int32_t MovieBar::ThumbForMovie() const {
  if (!movie() || TrackLength() <= 0) return 0;
  int32_t length = movie()->GetLength();
  if (length <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(TrackLength()) * movie()->GetPosition() / length);
}

void MovieBar::SeekToThumb() {
  if (!movie() || TrackLength() <= 0) return;
  movie()->Seek(static_cast<int32_t>(static_cast<int64_t>(movie()->GetLength()) * thumb_ / TrackLength()));
}

int16_t MovieBar::Play() {
  playing_ = true;
  return View::Play();
}

void MovieBar::Stop() {
  playing_ = false;
  View::Stop();
}

int16_t MovieBar::Poll() {
  if (!playing_) return 0;
  int32_t t = ThumbForMovie();
  if (t != thumb_ && pressed_ != kThumb && pressed_ != kTrack) {
    thumb_ = drawn_ = t;
    DrawComposed();
  }
  if (movie() && !movie()->IsPlaying() && !tracking_) {
    playing_ = false;
    View::Stop();
    DrawComposed();
  }
  return 0;
}

void MovieBar::OnMouseDown(const MouseEvent& e) {
  if (!movie() || !ContainsLocal(e)) return;
  HoldMouse(this);
  tracking_ = true;
  int32_t w = Width();
  if (e.x < 16) {
    pressed_ = kPlay;
    playing_ = !playing_;
    if (playing_) {
      movie()->Play();
      View::Play();
    } else {
      movie()->Stop();
      View::Stop();
    }
    DrawComposed();
    return;
  }
  if (e.x >= w - 31) {
    pressed_ = e.x >= w - 16 ? kForward : kBack;
    if (movie()->IsPlaying()) {
      movie()->Stop();
      playing_ = false;
      View::Stop();
    }
    if (pressed_ == kForward) movie()->StepForward();
    else movie()->StepBackward();
    thumb_ = drawn_ = ThumbForMovie();
    step_delay_ = 500;
    last_step_ = Now();
    DrawComposed();
    return;
  }
  was_playing_ = movie()->IsPlaying();
  if (was_playing_) movie()->Stop();
  drag_start_ = thumb_;
  if (e.x >= thumb_ + 16 && e.x < thumb_ + 26) {
    pressed_ = kThumb;
    drag_offset_ = e.x - thumb_ - 16;
  } else {
    pressed_ = kTrack;
    thumb_ = std::clamp(e.x - 21, 0, std::max(0, TrackLength()));
    drawn_ = thumb_;
    drag_offset_ = 5;
    SeekToThumb();
  }
  DrawComposed();
}

void MovieBar::OnMouseMove(const MouseEvent& e) {
  if (!tracking_) return;
  if (pressed_ == kThumb || pressed_ == kTrack) {
    int32_t t;
    bool away = e.y < -32 || e.y > 32 || e.x < 16 || e.x >= Width() - 31;
    if (away) t = drag_start_;
    else t = std::clamp(e.x - drag_offset_ - 16, 0, std::max(0, TrackLength()));
    if (t != thumb_) {
      thumb_ = drawn_ = t;
      DrawComposed();
      SeekToThumb();
    }
    return;
  }
  if ((pressed_ == kBack || pressed_ == kForward) && Now() - last_step_ > step_delay_) {
    if (pressed_ == kForward) movie()->StepForward();
    else movie()->StepBackward();
    thumb_ = drawn_ = ThumbForMovie();
    step_delay_ = 10;
    last_step_ = Now();
    DrawComposed();
  }
}

void MovieBar::OnMouseUp(const MouseEvent& e) {
  if (!tracking_) return;
  if ((pressed_ == kThumb || pressed_ == kTrack) && was_playing_ && movie()) movie()->Play();
  tracking_ = false;
  pressed_ = kNone;
  ReleaseHold();
  DrawComposed();
}

void MovieBar::DrawPiece(Surface& s, int32_t x, int32_t strip_x, int32_t width, const Rect& clip, const BitMask* mask) {
  Rect part = clip.Intersect({x, 0, x + width, kHeight});
  if (part.IsEmpty()) return;
  media_->Draw(s, part.left, part.top, part.Width(), part.Height(), source_x_ + strip_x + (part.left - x),
               source_y_ + part.top, mask);
}

void MovieBar::Paint(Surface& s, const Rect& clip) {
  if (!media_) {
    s.FillBlack(clip);
    return;
  }
  int32_t w = Width();
  DrawPiece(s, 16, 156, 5, clip, nullptr);
  DrawPiece(s, w - 36, 162, 5, clip, nullptr);
  for (int32_t x = 21; x < w - 36; x += 50) DrawPiece(s, x, 168, std::min(50, w - 36 - x), clip, nullptr);
  bool play_pressed = pressed_ == kPlay;
  DrawPiece(s, 0, (playing_ ? 34 : 0) + (play_pressed ? 17 : 0), 16, clip, nullptr);
  DrawPiece(s, w - 31, pressed_ == kBack ? 84 : 68, 15, clip, nullptr);
  DrawPiece(s, w - 16, pressed_ == kForward ? 117 : 100, 16, clip, nullptr);
  if (enabled_) {
    int32_t tx = drawn_ + 16;
    bool dragged = pressed_ == kThumb || pressed_ == kTrack;
    std::unique_ptr<BitMask> placed;
    if (thumb_mask_) {
      // The mask belongs to the strip's thumb at 145; the normal thumb at 134 uses it shifted.
      int32_t strip_x = dragged ? 145 : 134;
      placed = BitMask::Create(thumb_mask_->Width(), thumb_mask_->Height(), source_x_ + strip_x, source_y_);
      if (placed)
        for (int32_t y = 0; y < thumb_mask_->Height(); ++y)
          for (int32_t x = 0; x < thumb_mask_->Width(); ++x)
            if (thumb_mask_->IsOpaque(x, y)) placed->SetOpaque(x, y, true);
    }
    DrawPiece(s, tx, dragged ? 145 : 134, 10, clip, placed.get());
  }
}
