#include "view/controls/ScrollBar.h"

#include <algorithm>

#include "content/MediaItem.h"
#include "graphics/Surface.h"
#include "view/ViewWindow.h"
#include "view/controls/TextField.h"

namespace {
// Looks of the strip, stacked vertically one arrow size (plus one pixel) apart.
enum Look : int32_t {
  kUp = 0,
  kUpPressed = 1,
  kUpDisabled = 2,
  kDown = 3,
  kDownPressed = 4,
  kDownDisabled = 5,
  kTrack = 6,
  kTrackPressed = 7,
  kTrackDisabled = 8,
  kThumbLook = 9,
  kThumbDragged = 10,
};

const RgbColor kFace = RgbColor::From8(192, 192, 192);
const RgbColor kShadow = RgbColor::From8(128, 128, 128);
}  // namespace

int32_t ScrolledTop(int32_t command, intptr_t argument, int32_t top, int32_t count, int32_t visible) {
  int32_t most = std::max(0, count - visible);
  int64_t t = top;
  switch (command) {
    case kScrollLineUp:
      t = top - 1;
      break;
    case kScrollLineDown:
      t = top + 1;
      break;
    case kScrollPageUp:
      t = static_cast<int64_t>(top) + 1 - visible;
      break;
    case kScrollPageDown:
      t = static_cast<int64_t>(top) + visible - 1;
      break;
    case kScrollTo:
      t = static_cast<int64_t>(std::clamp<intptr_t>(argument, 0, 1000)) * most / 1000;
      break;
    default:
      return top;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(t, 0, most));
}

ScrollBar::ScrollBar(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t arrow_size, int32_t cursor)
    : View(id, window, owner, left, top, width, height, cursor), arrow_(std::max(0, arrow_size)) {}

ScrollBar::~ScrollBar() {
  if (pressed_ != kNone) ReleaseHold();
}

void ScrollBar::UseScrollCommands() {
  SetCommand(kSlotUpArrow, kScrollLineUp, 0);
  SetCommand(kSlotDownArrow, kScrollLineDown, 0);
  SetCommand(kSlotPageUp, kScrollPageUp, 0);
  SetCommand(kSlotPageDown, kScrollPageDown, 0);
  SetCommand(kSlotThumbDragged, kScrollTo, 0);
  SetCommand(kSlotThumbReleased, kScrollTo, 0);
}

void ScrollBar::SetCommand(int32_t slot, int32_t command, intptr_t argument) {
  if (slot >= 0 && slot < 6) pairs_[slot] = {command, argument};
}

int16_t ScrollBar::OnCommand(int32_t command, intptr_t argument) {
  if (command == kSetValueCommand) {
    SetValue(static_cast<int32_t>(std::clamp<intptr_t>(argument, INT32_MIN, INT32_MAX)));
    return 1;
  }
  return View::OnCommand(command, argument);
}

int32_t ScrollBar::ThumbFor(int32_t value) const {
  int32_t track = TrackLength();
  if (track <= 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(value) * track + 500) / 1000);
}

int32_t ScrollBar::ValueFor(int32_t thumb) const {
  int32_t track = TrackLength();
  if (track <= 0) return 0;
  return std::clamp(static_cast<int32_t>(static_cast<int64_t>(thumb) * 1000 / track), 0, 1000);
}

void ScrollBar::SetValue(int32_t value) {
  value = std::clamp(value, 0, 1000);
  // A thumb being dragged belongs to the mouse until it is released.
  if (pressed_ == kThumb) return;
  int32_t t = ThumbFor(value);
  bool moved = t != thumb_ || t != drawn_;
  value_ = value;
  thumb_ = drawn_ = t;
  if (moved) Redraw();
}

void ScrollBar::Enable(int16_t enabled, int32_t redraw) {
  if (!enabled && pressed_ != kNone) {
    pressed_ = under_ = kNone;
    drawn_ = thumb_;
    ReleaseHold();
  }
  View::Enable(enabled, redraw);
}

void ScrollBar::Redraw() {
  if (visible_) DrawComposed();
}

ScrollBar::Part ScrollBar::HitPart(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kNone;
  if (y < arrow_) return kUpArrow;
  if (y < arrow_ + thumb_) return kPageUp;
  if (y < thumb_ + 2 * arrow_) return kThumb;
  if (y < Height() - arrow_) return kPageDown;
  return kDownArrow;
}

void ScrollBar::Send(Part part) {
  const CommandPair* p = nullptr;
  switch (part) {
    case kUpArrow:
      p = &pairs_[kSlotUpArrow];
      break;
    case kDownArrow:
      p = &pairs_[kSlotDownArrow];
      break;
    case kPageUp:
      p = &pairs_[kSlotPageUp];
      break;
    case kPageDown:
      p = &pairs_[kSlotPageDown];
      break;
    default:
      return;
  }
  if (p->command && owner_) owner_->OnCommand(p->command, p->argument);
}

void ScrollBar::OnMouseDown(const MouseEvent& e) {
  Notify(kNotifyPress);
  Part part = HitPart(e.x, e.y);
  if (part == kNone) return;
  HoldMouse(this);
  pressed_ = under_ = part;
  delay_ = kFirstDelayMs;
  last_repeat_ = ControlNow();
  if (part == kThumb) {
    drag_offset_ = e.y - (arrow_ + thumb_);
    drawn_ = thumb_;
  }
  Redraw();
  if (part != kThumb) Send(part);
}

void ScrollBar::OnMouseMove(const MouseEvent& e) {
  Notify(kNotifyMove);
  if (pressed_ == kNone) return;
  if (pressed_ == kThumb) {
    int32_t t;
    if (e.x < -arrow_ || e.x >= Width() + arrow_) t = thumb_;
    else t = std::clamp(e.y - drag_offset_ - arrow_, 0, std::max(0, TrackLength()));
    if (t == drawn_) return;
    drawn_ = t;
    Redraw();
    const CommandPair& p = pairs_[kSlotThumbDragged];
    if (p.command && owner_) owner_->OnCommand(p.command, ValueFor(drawn_));
    return;
  }
  Part now_under = HitPart(e.x, e.y) == pressed_ ? pressed_ : kNone;
  uint32_t now = ControlNow();
  if (now_under != under_) {
    under_ = now_under;
    if (under_ == pressed_) {
      delay_ = kFirstDelayMs;
      last_repeat_ = now;
    }
    Redraw();
    return;
  }
  if (under_ == pressed_ && now - last_repeat_ >= delay_) {
    delay_ = kRepeatDelayMs;
    last_repeat_ = now;
    Send(pressed_);
  }
}

void ScrollBar::OnMouseUp(const MouseEvent& e) {
  Notify(kNotifyRelease);
  if (pressed_ == kNone) return;
  Part was = pressed_;
  pressed_ = under_ = kNone;
  ReleaseHold();
  if (was == kThumb) {
    thumb_ = drawn_;
    value_ = ValueFor(thumb_);
    const CommandPair& p = pairs_[kSlotThumbReleased];
    if (p.command && owner_) owner_->OnCommand(p.command, value_);
  }
  Redraw();
}

// --- painting ----------------------------------------------------------------------------------------------

void ScrollBar::Piece(Surface& s, const Rect& clip, int32_t y, int32_t height, int32_t look) {
  Rect area = clip.Intersect({0, y, Width(), y + height});
  if (area.IsEmpty()) return;
  if (!media_) {
    PlainPiece(s, {0, y, Width(), y + height}, look);
    return;
  }
  if (arrow_ <= 0) return;
  // The look is one arrow size high and tiled down the piece.
  int32_t look_y = source_y_ + look * (arrow_ + 1);
  for (int32_t ty = y; ty < y + height; ty += arrow_) {
    Rect tile = area.Intersect({0, ty, Width(), std::min(ty + arrow_, y + height)});
    if (tile.IsEmpty()) continue;
    media_->Draw(s, tile.left, tile.top, tile.Width(), tile.Height(), source_x_ + tile.left, look_y + (tile.top - ty),
                 nullptr);
  }
}

// Without a strip: the grey bevelled bar of the period.
void ScrollBar::PlainPiece(Surface& s, const Rect& r, int32_t look) {
  auto bevel = [&](const Rect& b, bool sunken) {
    s.FillRect(b, kFace);
    s.FrameRect(b, kBlack);
    Rect in{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    if (in.IsEmpty()) return;
    if (sunken) {
      s.FillRect({in.left, in.top, in.right, in.top + 1}, kShadow);
      s.FillRect({in.left, in.top, in.left + 1, in.bottom}, kShadow);
      return;
    }
    s.FillRect({in.left, in.top, in.right - 1, in.top + 1}, kWhite);
    s.FillRect({in.left, in.top, in.left + 1, in.bottom - 1}, kWhite);
    s.FillRect({in.left, in.bottom - 1, in.right, in.bottom}, kShadow);
    s.FillRect({in.right - 1, in.top, in.right, in.bottom}, kShadow);
  };
  auto triangle = [&](bool up, bool pressed, RgbColor ink) {
    int32_t shift = pressed ? 1 : 0;
    int32_t cx = (r.left + r.right) / 2 + shift - (r.Width() % 2 == 0 ? 1 : 0);
    int32_t half = std::max(1, std::min(r.Width(), r.Height()) / 4);
    int32_t cy = (r.top + r.bottom) / 2 + shift - half / 2;
    for (int32_t i = 0; i < half; ++i) {
      int32_t row = up ? cy + i : cy + half - 1 - i;
      s.FillRect({cx - i, row, cx + i + 1, row + 1}, ink);
    }
  };
  switch (look) {
    case kUp:
    case kUpPressed:
    case kUpDisabled:
    case kDown:
    case kDownPressed:
    case kDownDisabled: {
      bool up = look <= kUpDisabled;
      int32_t state = look - (up ? kUp : kDown);
      bevel(r, state == 1);
      triangle(up, state == 1, state == 2 ? kShadow : kBlack);
      return;
    }
    case kTrack:
    case kTrackDisabled:
      s.FillRect(r, kFace);
      s.FillRect({r.left, r.top, r.left + 1, r.bottom}, kBlack);
      s.FillRect({r.right - 1, r.top, r.right, r.bottom}, kBlack);
      return;
    case kTrackPressed:
      s.FillRect(r, kBlack);
      return;
    default:
      bevel(r, false);
      if (look == kThumbDragged) s.FrameRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kShadow);
      return;
  }
}

void ScrollBar::Paint(Surface& s, const Rect& clip) {
  int32_t h = Height();
  int32_t track_top = arrow_, track_bottom = std::max(arrow_, h - arrow_);
  if (!enabled_) {
    Piece(s, clip, 0, arrow_, kUpDisabled);
    Piece(s, clip, track_top, track_bottom - track_top, kTrackDisabled);
    Piece(s, clip, h - arrow_, arrow_, kDownDisabled);
    return;
  }
  bool held = under_ == pressed_ && pressed_ != kNone;
  int32_t thumb_top = arrow_ + (pressed_ == kThumb ? drawn_ : thumb_);
  int32_t thumb_bottom = std::min(thumb_top + arrow_, track_bottom);
  Piece(s, clip, 0, arrow_, held && pressed_ == kUpArrow ? kUpPressed : kUp);
  Piece(s, clip, track_top, thumb_top - track_top, held && pressed_ == kPageUp ? kTrackPressed : kTrack);
  Piece(s, clip, thumb_bottom, track_bottom - thumb_bottom, held && pressed_ == kPageDown ? kTrackPressed : kTrack);
  Piece(s, clip, thumb_top, thumb_bottom - thumb_top, pressed_ == kThumb ? kThumbDragged : kThumbLook);
  Piece(s, clip, h - arrow_, arrow_, held && pressed_ == kDownArrow ? kDownPressed : kDown);
}
