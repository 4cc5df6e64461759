#include "view/controls/TextView.h"

#include <algorithm>
#include <array>

#include "content/MediaItem.h"
#include "content/WordWrap.h"
#include "graphics/Surface.h"
#include "view/ViewWindow.h"
#include "view/controls/TextField.h"

TextView::TextView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                   int32_t height, int32_t cursor)
    : View(id, window, owner, left, top, width, height, cursor) {
  Layout();
}

void TextView::Send(const CommandPair& p) {
  if (p.command && owner_) owner_->OnCommand(p.command, p.argument);
}

void TextView::Redraw() {
  if (IsVisible()) DrawComposed();
}

void TextView::Layout() {
  std::shared_ptr<Font> font = ControlFont(font_, style_, size_);
  const FontMetrics& m = font->Metrics();
  ascent_ = m.ascent;
  line_height_ = std::max(1, m.ascent + m.descent);
  visible_ = std::max(0, Height()) / line_height_;
  std::array<int32_t, 256> widths{};
  for (int32_t c = 0; c < 256; ++c) widths[static_cast<size_t>(c)] = font->Advance(static_cast<uint8_t>(c));
  lines_.clear();
  int32_t last = static_cast<int32_t>(std::min<size_t>(text_.size(), INT32_MAX));
  int32_t available = Width() - 2 * kMargin;
  for (int32_t start = 0; start < last;) {
    content::WrappedLine w = content::NextLine(text_, start, last, widths, available);
    Line line{start, std::max(0, w.end - start), available - w.width_left};
    lines_.push_back(line);
    // Every line moves on by at least one character, whatever the rule says.
    start = std::max(w.next, start + 1);
  }
  top_ = std::clamp(top_, 0, std::max(0, LineCount() - visible_));
}

int16_t TextView::Reset() {
  Layout();
  Send(layout_);
  return 1;
}

void TextView::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  bool resized = right - left != Width() || bottom - top != Height();
  View::SetRect(left, top, right, bottom);
  if (resized) Layout();
}

void TextView::SetText(std::string text) {
  text_ = std::move(text);
  top_ = 0;
  Layout();
  Redraw();
  Send(changed_);
  Send(layout_);
}

void TextView::SetText(const char* text, int32_t length) {
  if (!text || length <= 0) SetText(std::string());
  else SetText(std::string(text, static_cast<size_t>(length)));
}

void TextView::SetFont(int32_t number, int32_t style, int32_t size) {
  font_ = number;
  style_ = style;
  size_ = size;
  Layout();
  Send(layout_);
}

void TextView::SetColors(RgbColor text, RgbColor background) {
  text_colour_ = text;
  background_ = background;
}

const TextView::Line& TextView::LineAt(int32_t index) const {
  static const Line kNone{};
  if (index < 0 || index >= LineCount()) return kNone;
  return lines_[static_cast<size_t>(index)];
}

std::string_view TextView::LineText(int32_t index) const {
  const Line& l = LineAt(index);
  if (l.length <= 0) return {};
  return std::string_view(text_).substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length));
}

int16_t TextView::OnCommand(int32_t command, intptr_t argument) {
  if (command < kScrollLineUp || command > kScrollTo) return View::OnCommand(command, argument);
  int32_t top = ScrolledTop(command, argument, top_, LineCount(), visible_);
  if (top != top_) {
    top_ = top;
    Redraw();
  }
  Send(layout_);
  return 1;
}

void TextView::PaintBackground(Surface& s, const Rect& clip) {
  if (media_)
    media_->Draw(s, clip.left, clip.top, clip.Width(), clip.Height(), clip.left + source_x_, clip.top + source_y_,
                 mask_.get());
  else s.FillRect(clip, background_);
}

void TextView::Paint(Surface& s, const Rect& clip) {
  PaintBackground(s, clip);
  s.SetFont(font_, style_, size_);
  for (int32_t i = 0; i < visible_; ++i) {
    int32_t index = top_ + i;
    if (index >= LineCount()) break;
    int32_t y = i * line_height_;
    if (y >= clip.bottom || y + line_height_ <= clip.top) continue;
    const Line& l = lines_[static_cast<size_t>(index)];
    s.DrawText(kMargin, y + ascent_, text_.data() + l.start, l.length, text_colour_);
  }
}

// --- ScrolledTextView --------------------------------------------------------------------------------------

ScrolledTextView::ScrolledTextView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                                   int32_t width, int32_t height, int32_t bar_width, int32_t arrow_size)
    : Screen(id, window, owner, left, top, width, height, -1),
      bar_width_(std::clamp(bar_width, 0, std::max(0, width))),
      arrow_(arrow_size) {
  ScrolledTextView::CreateChildren();
}

int16_t ScrolledTextView::CreateChildren() {
  if (text_) return 1;
  const Rect& r = rect_;
  text_ = new TextView(0, window_, this, r.left, r.top, r.Width() - bar_width_, r.Height(), -1);
  text_->SetLayoutCommand(kTextLayout, 0);
  bar_ = new ScrollBar(1, window_, text_, r.right - bar_width_, r.top, bar_width_, r.Height(), arrow_, -1);
  bar_->UseScrollCommands();
  AddChild(text_);
  AddChild(bar_);
  return 1;
}

void ScrolledTextView::Follow(int32_t redraw) {
  if (!text_ || !bar_) return;
  int32_t most = text_->LineCount() - text_->VisibleLines();
  bar_->SetValue(most > 0 ? static_cast<int32_t>(static_cast<int64_t>(text_->TopLine()) * 1000 / most) : 0);
  bool overflow = most > 0;
  if (bar_->IsEnabled() != overflow) bar_->Enable(overflow ? 1 : 0, redraw);
}

int16_t ScrolledTextView::BindMedia() {
  if (!text_ || !bar_) return 0;
  text_->Show(1, kRedrawNone);
  text_->Enable(1, kRedrawNone);
  bar_->Show(1, kRedrawNone);
  Follow(kRedrawNone);
  return Screen::BindMedia();
}

int16_t ScrolledTextView::Reset() {
  int16_t ok = Screen::Reset();
  Follow(kRedrawNone);
  return ok;
}

int16_t ScrolledTextView::OnCommand(int32_t command, intptr_t argument) {
  if (command == kTextLayout) {
    Follow(IsVisible() ? kRedrawComposed : kRedrawNone);
    if (scrolled_.command && owner_) owner_->OnCommand(scrolled_.command, scrolled_.argument);
    return 1;
  }
  return Screen::OnCommand(command, argument);
}

void ScrolledTextView::SetText(std::string text) { text_->SetText(std::move(text)); }
void ScrolledTextView::SetFont(int32_t number, int32_t style, int32_t size) { text_->SetFont(number, style, size); }
void ScrolledTextView::SetColors(RgbColor text, RgbColor background) { text_->SetColors(text, background); }
