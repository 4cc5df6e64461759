#include "view/controls/ListBox.h"

#include <algorithm>
#include <cstring>

#include "graphics/Surface.h"
#include "view/ViewWindow.h"
#include "view/controls/TextField.h"

void StringListSource::Text(int32_t index, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  if (index < 0 || index >= Count()) return;
  const std::string& r = rows_[static_cast<size_t>(index)];
  size_t n = std::min(r.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, r.data(), n);
  buffer[n] = 0;
}

// --- ItemListView ------------------------------------------------------------------------------------------

ItemListView::ItemListView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                           int32_t width, int32_t height, int32_t cursor)
    : View(id, window, owner, left, top, width, height, cursor) {
  Measure();
}

ItemListView::~ItemListView() {
  if (selecting_) ReleaseHold();
}

void ItemListView::Measure() {
  const FontMetrics& m = ControlFont(font_, style_, size_)->Metrics();
  ascent_ = m.ascent;
  // A font without height still gets lines one pixel high, so nothing divides by zero.
  line_height_ = std::max(1, m.ascent + m.descent);
  visible_ = std::max(0, Height()) / line_height_;
}

void ItemListView::Send(const CommandPair& p) {
  if (p.command && owner_) owner_->OnCommand(p.command, p.argument);
}

void ItemListView::Redraw() {
  if (visible_ && IsVisible()) DrawComposed();
}

int16_t ItemListView::Reset() {
  count_ = source_ ? std::max(0, source_->Count()) : 0;
  Measure();
  if (visible_ > 0) SetRect(rect_.left, rect_.top, rect_.right, rect_.top + visible_ * line_height_);
  top_ = 0;
  if (selected_ != kNoSelection) selected_ = count_ > 0 ? 0 : kNoSelection;
  Send(layout_);
  return 1;
}

void ItemListView::SetSource(std::unique_ptr<ListSource> source) {
  source_ = std::move(source);
  count_ = source_ ? std::max(0, source_->Count()) : 0;
  selected_ = kNoSelection;
  top_ = 0;
  Redraw();
  Send(layout_);
}

void ItemListView::Refresh() {
  count_ = source_ ? std::max(0, source_->Count()) : 0;
  if (selected_ != kNoSelection && selected_ >= count_) selected_ = count_ > 0 ? count_ - 1 : kNoSelection;
  top_ = std::clamp(top_, 0, std::max(0, count_ - visible_));
  Redraw();
  Send(layout_);
}

void ItemListView::Select(int32_t index) {
  int32_t sel = kNoSelection, top = top_;
  if (index != kNoSelection && count_ > 0) {
    sel = std::clamp(index, 0, count_ - 1);
    top = std::max(0, std::min(sel, count_ - visible_));
  }
  if (sel == selected_ && top == top_) return;
  selected_ = sel;
  top_ = top;
  Redraw();
  Send(selection_);
  Send(layout_);
}

int32_t ItemListView::SelectedText(char* buffer, int32_t size) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  if (selected_ == kNoSelection || !source_ || selected_ >= count_) return 0;
  source_->Text(selected_, buffer, size);
  buffer[size - 1] = 0;
  return static_cast<int32_t>(std::strlen(buffer));
}

std::string ItemListView::RowText(int32_t index) const {
  if (!source_ || index < 0 || index >= count_) return {};
  char row[kRowTextSize] = {};
  source_->Text(index, row, kRowTextSize);
  row[kRowTextSize - 1] = 0;
  return row;
}

void ItemListView::SetColors(RgbColor text, RgbColor background, RgbColor selected_text, RgbColor selected_background) {
  text_ = text;
  background_ = background;
  selected_text_ = selected_text;
  selected_background_ = selected_background;
}

void ItemListView::SetFont(int32_t number, int32_t style, int32_t size) {
  font_ = number;
  style_ = style;
  size_ = size;
  Measure();
  top_ = std::clamp(top_, 0, std::max(0, count_ - visible_));
}

int16_t ItemListView::OnCommand(int32_t command, intptr_t argument) {
  if (command < kScrollLineUp || command > kScrollTo) return View::OnCommand(command, argument);
  int32_t top = ScrolledTop(command, argument, top_, count_, visible_);
  if (top != top_) {
    top_ = top;
    Redraw();
  }
  Send(layout_);
  return 1;
}

int32_t ItemListView::RowAt(int32_t y) const {
  int32_t row = top_ + std::min(y / line_height_, std::max(0, visible_ - 1));
  return std::min(row, count_ - 1);
}

void ItemListView::OnMouseDown(const MouseEvent& e) {
  Notify(kNotifyPress);
  if (count_ <= 0 || e.x < 0 || e.x >= Width() || e.y < 0 || e.y >= visible_ * line_height_) return;
  int32_t index = RowAt(e.y);
  uint32_t now = ControlNow();
  bool twice = clicked_before_ && index == selected_ && now - last_click_ < kDoubleClickMs;
  last_click_ = now;
  clicked_before_ = !twice;
  if (twice) Send(double_click_);
  if (index != selected_) {
    selected_ = index;
    Redraw();
    Send(selection_);
  }
  HoldMouse(this);
  selecting_ = true;
}

void ItemListView::OnMouseMove(const MouseEvent& e) {
  Notify(kNotifyMove);
  if (!selecting_ || count_ <= 0 || visible_ <= 0) return;
  int32_t bottom = visible_ * line_height_;
  int32_t index = selected_;
  bool scrolled = false;
  if (e.y < 0 || e.y >= bottom) {
    // Outside the rows the list runs on, one row every 55 ms, selecting the row at the edge.
    uint32_t now = ControlNow();
    if (now - last_drag_scroll_ < drag_scroll_ms_) return;
    last_drag_scroll_ = now;
    if (e.y < 0) {
      if (top_ > 0) {
        --top_;
        scrolled = true;
      }
      index = top_;
    } else {
      if (top_ + visible_ < count_) {
        ++top_;
        scrolled = true;
      }
      index = std::min(top_ + visible_ - 1, count_ - 1);
    }
  } else {
    index = RowAt(e.y);
  }
  if (index == selected_ && !scrolled) return;
  bool changed = index != selected_;
  selected_ = index;
  Redraw();
  if (changed) Send(selection_);
  if (scrolled) Send(layout_);
}

void ItemListView::OnMouseUp(const MouseEvent& e) {
  Notify(kNotifyRelease);
  if (!selecting_) return;
  selecting_ = false;
  ReleaseHold();
}

void ItemListView::Paint(Surface& s, const Rect& clip) {
  s.SetFont(font_, style_, size_);
  int32_t w = Width();
  char row[kRowTextSize];
  for (int32_t line = 0; line < visible_; ++line) {
    int32_t y = line * line_height_;
    Rect r{0, y, w, y + line_height_};
    if (r.Intersect(clip).IsEmpty()) continue;
    int32_t index = top_ + line;
    if (index >= count_ || !source_) {
      s.FillRect(r, background_);
      continue;
    }
    bool sel = index == selected_;
    s.FillRect(r, sel ? selected_background_ : background_);
    row[0] = 0;
    source_->Text(index, row, kRowTextSize);
    row[kRowTextSize - 1] = 0;
    s.DrawString(0, y + ascent_, row, sel ? selected_text_ : text_);
  }
  int32_t rest = visible_ * line_height_;
  if (rest < Height()) s.FillRect({0, rest, w, Height()}, background_);
}

// --- ListBox -----------------------------------------------------------------------------------------------

ListBox::ListBox(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                 int32_t height, int32_t bar_width, int32_t arrow_size)
    : Screen(id, window, owner, left, top, width, height, -1),
      bar_width_(std::clamp(bar_width, 0, std::max(0, width))),
      arrow_(arrow_size) {
  ListBox::CreateChildren();
}

int16_t ListBox::CreateChildren() {
  if (list_) return 1;
  const Rect& r = rect_;
  list_ = new ItemListView(0, window_, this, r.left, r.top, r.Width() - bar_width_, r.Height(), -1);
  list_->SetLayoutCommand(kListLayout, 0);
  list_->SetSelectionCommand(kListSelection, 0);
  list_->SetDoubleClickCommand(kListDoubleClick, 0);
  bar_ = new ScrollBar(1, window_, list_, r.right - bar_width_, r.top, bar_width_, r.Height(), arrow_, -1);
  bar_->UseScrollCommands();
  AddChild(list_);
  AddChild(bar_);
  return 1;
}

void ListBox::UpdateStates(int32_t redraw) {
  if (!list_ || !bar_) return;
  bool rows = list_->ItemCount() > 0;
  bool overflow = list_->ItemCount() > list_->VisibleItems();
  if (list_->IsEnabled() != rows) list_->Enable(rows ? 1 : 0, redraw);
  if (bar_->IsEnabled() != overflow) bar_->Enable(overflow ? 1 : 0, redraw);
}

int16_t ListBox::BindMedia() {
  if (!list_ || !bar_) return 0;
  list_->Show(1, kRedrawNone);
  bar_->Show(1, kRedrawNone);
  UpdateStates(kRedrawNone);
  return Screen::BindMedia();
}

int16_t ListBox::Reset() {
  int16_t ok = Screen::Reset();
  UpdateStates(kRedrawNone);
  return ok;
}

void ListBox::Send(const CommandPair& p) {
  if (p.command && owner_) owner_->OnCommand(p.command, p.argument);
}

int16_t ListBox::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case kListLayout: {
      int32_t most = list_->ItemCount() - list_->VisibleItems();
      int32_t value = most > 0 ? static_cast<int32_t>(static_cast<int64_t>(list_->TopItem()) * 1000 / most) : 0;
      bar_->SetValue(value);
      UpdateStates(IsVisible() ? kRedrawComposed : kRedrawNone);
      Send(scrolled_);
      return 1;
    }
    case kListSelection:
      Send(selection_);
      return 1;
    case kListDoubleClick:
      EndModal(list_->Selected());
      Send(chosen_);
      return 1;
    default:
      return Screen::OnCommand(command, argument);
  }
}

void ListBox::SetSource(std::unique_ptr<ListSource> source) { list_->SetSource(std::move(source)); }
void ListBox::Select(int32_t index) { list_->Select(index); }
int32_t ListBox::Selected() const { return list_->Selected(); }
int32_t ListBox::SelectedText(char* buffer, int32_t size) const { return list_->SelectedText(buffer, size); }
void ListBox::SetColors(RgbColor text, RgbColor background, RgbColor selected_text, RgbColor selected_background) {
  list_->SetColors(text, background, selected_text, selected_background);
}
void ListBox::SetFont(int32_t number, int32_t style, int32_t size) {
  list_->SetFont(number, style, size);
  UpdateStates(kRedrawNone);
}
