#include "view/controls/TextField.h"

#include <algorithm>
#include <cstring>

#include "graphics/Surface.h"
#include "platform/Host.h"
#include "platform/Wake.h"
#include "view/ViewWindow.h"

namespace {
void (*g_beep)() = nullptr;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int32_t Advance(Font& font, char c) { return font.Advance(static_cast<uint8_t>(c)); }
}  // namespace

void SetControlBeep(void (*beep)()) { g_beep = beep; }

void ControlBeep() {
  if (g_beep) g_beep();
}

std::shared_ptr<Font> ControlFont(int32_t number, int32_t style, int32_t size) {
  std::shared_ptr<Font> f = Font::Get(number, style, size);
  return f ? f : Font::System();
}

uint32_t ControlNow() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}

TextField::TextField(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t cursor)
    : View(id, window, owner, left, top, width, height, cursor) {
  SetTakesFocus(true);
  SetMaxLength(kDefaultMaxLength);
}

TextField::~TextField() {
  if (mouse_selecting_) ReleaseHold();
}

int16_t TextField::Reset() {
  SetMaxLength(kDefaultMaxLength);
  return 1;
}

void TextField::SetMaxLength(int32_t n) {
  n = std::clamp(n, 0, kLimitMaxLength);
  std::vector<char> fresh(2 * (static_cast<size_t>(n) + 1), 0);
  int32_t keep = std::min(length_, n);
  if (keep > 0) std::memcpy(fresh.data(), storage_.data(), static_cast<size_t>(keep));
  storage_ = std::move(fresh);
  max_length_ = n;
  length_ = keep;
  saved_length_ = 0;
  undo_available_ = false;
  anchor_ = std::min(anchor_, length_);
  caret_ = std::min(caret_, length_);
  first_visible_ = std::min(first_visible_, length_);
}

void TextField::SetText(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  length_ = static_cast<int32_t>(std::min(n, static_cast<size_t>(max_length_)));
  if (length_ > 0) std::memcpy(Current(), text, static_cast<size_t>(length_));
  Current()[length_] = 0;
  undo_available_ = false;
  saved_length_ = 0;
  anchor_ = caret_ = 0;
  first_visible_ = visible_count_ = 0;
  Redraw();
}

int32_t TextField::GetText(char* buffer, int32_t size) const {
  if (!buffer || size <= 0) return 0;
  int32_t n = std::min(length_, size - 1);
  if (n > 0) std::memcpy(buffer, storage_.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

void TextField::SetColors(RgbColor text, RgbColor background, RgbColor selection_text, RgbColor selection_background) {
  SetColorsEx(text, background, text, background, selection_text, selection_background);
}

void TextField::SetColorsEx(RgbColor normal_text, RgbColor normal_background, RgbColor focused_text,
                            RgbColor focused_background, RgbColor selection_text, RgbColor selection_background) {
  normal_text_ = normal_text;
  normal_background_ = normal_background;
  focused_text_ = focused_text;
  focused_background_ = focused_background;
  selection_text_ = selection_text;
  selection_background_ = selection_background;
  UseColours();
}

void TextField::UseColours() {
  text_colour_ = has_focus_ ? focused_text_ : normal_text_;
  background_ = has_focus_ ? focused_background_ : normal_background_;
}

void TextField::SetFont(int32_t number, int32_t size) {
  font_ = number;
  style_ = 0;
  size_ = size;
}

void TextField::Send(const CommandPair& p) {
  if (p.command && owner_) owner_->OnCommand(p.command, p.argument);
}

void TextField::Redraw() {
  if (visible_) DrawComposed();
}

void TextField::Focus(bool take) {
  if (!window_) return;
  if (take) {
    if (!visible_ || !enabled_) return;
    if (window_->FocusView() != this) window_->SetFocusView(this);
    if (!has_focus_) OnFocus(1);
  } else if (window_->FocusView() == this) {
    window_->ClearFocusView();
    OnFocus(0);
  } else if (has_focus_) {
    OnFocus(0);
  }
}

void TextField::Select(int32_t anchor, int32_t caret) {
  anchor_ = std::clamp(anchor, 0, length_);
  caret_ = std::clamp(caret, 0, length_);
  Redraw();
}

// --- editing -----------------------------------------------------------------------------------------------

void TextField::Replace(const char* text, int32_t count) {
  if (!text || count < 0) count = 0;
  // The text before this edit becomes the undo half.
  std::memcpy(Saved(), Current(), static_cast<size_t>(length_) + 1);
  saved_length_ = length_;
  saved_state_ = {anchor_, caret_, first_visible_, visible_count_};

  int32_t lo = std::clamp(std::min(anchor_, caret_), 0, length_);
  int32_t hi = std::clamp(std::max(anchor_, caret_), 0, length_);
  int32_t kept = length_ - (hi - lo);
  count = std::min(count, max_length_ - kept);
  if (count < 0) count = 0;
  char* cur = Current();
  std::memmove(cur + lo + count, cur + hi, static_cast<size_t>(length_ - hi));
  if (count > 0) std::memcpy(cur + lo, text, static_cast<size_t>(count));
  length_ = kept + count;
  cur[length_] = 0;
  anchor_ = caret_ = lo + count;
  undo_available_ = true;
  Send(change_);
  Redraw();
}

void TextField::Copy() {
  int32_t lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
  if (hi > lo && window_) window_->CopyText(Current() + lo, hi - lo);
}

void TextField::Cut() {
  if (anchor_ == caret_) return;
  Copy();
  Replace("", 0);
}

void TextField::Paste() {
  if (!window_ || !window_->HasText()) return;
  std::vector<char> line(static_cast<size_t>(max_length_) + 1, 0);
  int32_t n = window_->PasteLine(line.data(), max_length_ + 1);
  Replace(line.data(), std::clamp(n, 0, max_length_));
}

void TextField::Undo() {
  int32_t span = std::max(length_, saved_length_) + 1;
  std::swap_ranges(Current(), Current() + span, Saved());
  std::swap(length_, saved_length_);
  ViewState now{anchor_, caret_, first_visible_, visible_count_};
  anchor_ = std::clamp(saved_state_.anchor, 0, length_);
  caret_ = std::clamp(saved_state_.caret, 0, length_);
  first_visible_ = std::clamp(saved_state_.first_visible, 0, length_);
  visible_count_ = saved_state_.visible_count;
  saved_state_ = now;
  Redraw();
}

void TextField::OnChar(int32_t character, int32_t repeat) {
  if (mouse_selecting_ || character < 32 || character == 127 || character > 255) return;
  repeat = std::clamp(repeat, 1, 5);
  int32_t selected = std::abs(caret_ - anchor_);
  if (length_ - selected + 1 > max_length_) {
    ControlBeep();
    return;
  }
  char run[5];
  std::memset(run, static_cast<char>(character), sizeof run);
  Replace(run, repeat);
}

int32_t TextField::PreviousWordStart(int32_t i) const {
  const char* t = storage_.data();
  while (i > 0 && IsBlank(t[i - 1])) --i;
  while (i > 0 && !IsBlank(t[i - 1])) --i;
  return i;
}

int32_t TextField::NextWordStart(int32_t i) const {
  const char* t = storage_.data();
  while (i < length_ && !IsBlank(t[i])) ++i;
  while (i < length_ && IsBlank(t[i])) ++i;
  return i;
}

void TextField::MoveCaret(int32_t caret, uint32_t modifiers) {
  caret = std::clamp(caret, 0, length_);
  int32_t anchor = (modifiers & host::kModShift) ? anchor_ : caret;
  if (caret == caret_ && anchor == anchor_) return;
  caret_ = caret;
  anchor_ = anchor;
  Redraw();
}

void TextField::OnKeyDown(int32_t key, uint32_t modifiers) {
  if (mouse_selecting_) return;
  bool shift = modifiers & host::kModShift, ctrl = modifiers & host::kModCtrl;
  bool repeat = modifiers & host::kModRepeat;
  switch (key) {
    case host::kKeyBack:
      if (anchor_ == caret_ && caret_ > 0) anchor_ = caret_ - 1;
      // Nothing before the caret and nothing selected: no edit, the undo stays.
      if (anchor_ != caret_) Replace("", 0);
      return;
    case host::kKeyReturn:
      Send(enter_);
      return;
    case host::kKeyEnd:
      MoveCaret(length_, modifiers);
      return;
    case host::kKeyHome:
      MoveCaret(0, modifiers);
      return;
    case host::kKeyLeft:
    case host::kKeyUp:
      MoveCaret(ctrl ? PreviousWordStart(caret_) : caret_ - 1, modifiers);
      return;
    case host::kKeyRight:
    case host::kKeyDown:
      MoveCaret(ctrl ? NextWordStart(caret_) : caret_ + 1, modifiers);
      return;
    case host::kKeyInsert:
      if (shift) Paste();
      else if (ctrl && !repeat) Copy();
      return;
    case host::kKeyDelete:
      if (shift) {
        Cut();
        return;
      }
      if (anchor_ == caret_ && caret_ < length_) anchor_ = caret_ + 1;
      if (anchor_ != caret_) Replace("", 0);
      return;
    default:
      break;
  }
  if (!ctrl || shift) return;
  if (key == 'C' && !repeat) Copy();
  else if (key == 'V') Paste();
  else if (key == 'X') Cut();
  else if (key == 'Z' && undo_available_) {
    Undo();
    Send(change_);
  }
}

// --- mouse -------------------------------------------------------------------------------------------------

int32_t TextField::CharAt(int32_t x) const {
  std::shared_ptr<Font> font = ControlFont(font_, style_, size_);
  int32_t margin = font->Metrics().averageWidth / 2;
  int32_t left = margin;
  const char* t = storage_.data();
  for (int32_t i = std::clamp(first_visible_, 0, length_); i < length_; ++i) {
    int32_t w = Advance(*font, t[i]);
    if (left + w / 2 > x) return i;
    left += w;
  }
  return length_;
}

void TextField::OnMouseDown(const MouseEvent& e) {
  Notify(kNotifyPress);
  Focus(true);
  HoldMouse(this);
  int32_t at = CharAt(e.x);
  caret_ = at;
  if (!(e.modifiers & host::kModShift)) anchor_ = at;
  Redraw();
  mouse_selecting_ = true;
}

void TextField::OnMouseMove(const MouseEvent& e) {
  Notify(kNotifyMove);
  if (!mouse_selecting_) return;
  std::shared_ptr<Font> font = ControlFont(font_, style_, size_);
  int32_t margin = font->Metrics().averageWidth / 2;
  int32_t at;
  if (e.x < margin) at = first_visible_;
  else if (e.x >= Width()) at = std::min(length_, first_visible_ + visible_count_ + 1);
  else at = CharAt(e.x);
  at = std::clamp(at, 0, length_);
  if (at == caret_) return;
  caret_ = at;
  Redraw();
}

void TextField::OnMouseUp(const MouseEvent& e) {
  Notify(kNotifyRelease);
  if (!mouse_selecting_) return;
  mouse_selecting_ = false;
  ReleaseHold();
}

// --- focus and caret ---------------------------------------------------------------------------------------

void TextField::OnFocus(int16_t gained) {
  View::OnFocus(gained);
  UseColours();
  if (gained) {
    Play();
  } else {
    Stop();
  }
}

int16_t TextField::Play() {
  if (!PlayingViews::Add(this)) return 0;
  caret_on_ = true;
  caret_shown_ = true;
  last_blink_ = ControlNow();
  Redraw();
  return 1;
}

void TextField::Stop() {
  PlayingViews::Remove(this);
  bool was_on = caret_on_;
  caret_on_ = false;
  caret_shown_ = false;
  if (was_on) Redraw();
}

int16_t TextField::Poll() {
  uint32_t now = ControlNow();
  if (caret_on_ && now - last_blink_ > blink_ms_) {
    caret_shown_ = !caret_shown_;
    last_blink_ = now;
    XorCaretOnWindow();
  }
  if (caret_on_) host::WakeAt(last_blink_ + blink_ms_ + 1);
  return 0;
}

void TextField::DrawCaret(Surface& s) {
  if (caret_height_ <= 0) return;
  int32_t old = s.SetDrawMode(kR2XorPen);
  s.SetPen(1, kWhite);
  s.MoveTo(caret_x_, caret_top_);
  s.LineTo(caret_x_, caret_top_ + caret_height_);
  s.SetDrawMode(old);
}

void TextField::XorCaretOnWindow() {
  if (!window_ || !visible_ || !window_->Begin()) return;
  window_->SetOrigin(rect_);
  DrawCaret(*window_);
  window_->ResetOrigin();
  window_->End();
  // The composed picture catches up (caret as now shown) before it is next copied.
  Rect r = CaretRect().Offset(rect_.left, rect_.top);
  window_->AddStale(&r);
}

// --- painting ----------------------------------------------------------------------------------------------

void TextField::Paint(Surface& s, const Rect& clip) {
  Rect all{0, 0, Width(), Height()};
  s.FillRect(all, background_);
  s.SetFont(font_, style_, size_);
  std::shared_ptr<Font> font = ControlFont(font_, style_, size_);
  const FontMetrics& m = font->Metrics();
  left_margin_ = m.averageWidth / 2;
  int32_t baseline = (Height() + m.ascent - m.descent) / 2;
  caret_top_ = baseline - m.ascent;
  caret_height_ = m.ascent + m.descent;
  int32_t area = Width() - left_margin_ - 1;
  const char* t = storage_.data();
  auto adv = [&](int32_t i) { return Advance(*font, t[i]); };
  // How many characters from `first` fit in the text area.
  auto fitting = [&](int32_t first) {
    int32_t w = 0, n = 0;
    for (int32_t i = first; i < length_; ++i) {
      w += adv(i);
      if (w > area) break;
      ++n;
    }
    return n;
  };

  caret_ = std::clamp(caret_, 0, length_);
  anchor_ = std::clamp(anchor_, 0, length_);
  first_visible_ = std::clamp(first_visible_, 0, length_);
  visible_count_ = area > 0 ? fitting(first_visible_) : 0;
  if (area > 0) {
    if (caret_ > first_visible_ + visible_count_) {
      // Past the right end: a third of the area after the caret, the line ending there.
      int32_t end = caret_, w = 0;
      while (end < length_ && w + adv(end) <= area / 3) w += adv(end++);
      int32_t first = end;
      w = 0;
      while (first > 0 && w + adv(first - 1) <= area) w += adv(--first);
      first_visible_ = std::min(first, caret_);
    } else if (caret_ <= first_visible_ && first_visible_ > 0) {
      // At or before the left end: a third of the area before the caret.
      int32_t first = caret_, w = 0;
      while (first > 0 && w + adv(first - 1) <= area / 3) w += adv(--first);
      first_visible_ = first;
    }
    visible_count_ = fitting(first_visible_);
  }

  int32_t first = first_visible_, end = first_visible_ + visible_count_;
  int32_t lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
  int32_t x = left_margin_;
  caret_x_ = x;
  auto run = [&](int32_t from, int32_t to, RgbColor ink, const RgbColor* fill) {
    from = std::max(from, first);
    to = std::min(to, end);
    if (to <= from) return;
    int32_t w = s.MeasureChars(t + from, to - from);
    if (fill) s.FillRect({x, caret_top_, x + w, caret_top_ + caret_height_}, *fill);
    s.DrawText(x, baseline, t + from, to - from, ink);
    x += w;
  };
  run(first, lo, text_colour_, nullptr);
  run(lo, hi, selection_text_, &selection_background_);
  run(hi, end, text_colour_, nullptr);
  if (caret_ > first) caret_x_ = left_margin_ + s.MeasureChars(t + first, std::min(caret_, end) - first);
  if (caret_on_ && caret_shown_) DrawCaret(s);
}
