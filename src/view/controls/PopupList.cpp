#include "view/controls/PopupList.h"

#include <algorithm>

#include "content/MediaItem.h"
#include "graphics/Surface.h"
#include "platform/Host.h"
#include "view/ViewWindow.h"

PopupList::PopupList(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top,
                     int32_t item_width, int32_t item_height, int32_t item_count, int32_t cursor)
    : View(id, window, owner, left, top, std::max(0, item_width),
           static_cast<int32_t>(std::clamp<int64_t>(
               static_cast<int64_t>(std::max(0, item_count)) * std::max(0, item_height), 0, INT32_MAX)),
           cursor),
      count_(std::max(0, item_count)),
      item_width_(std::max(0, item_width)),
      item_height_(std::max(0, item_height)) {}

PopupList::~PopupList() {
  if (Mouse().hold && Mouse().hot == this) ReleaseHold();
}

int16_t PopupList::Start() {
  HoldMouse(this);
  return 1;
}

void PopupList::Finish(int32_t result) {
  if (ModalRunning()) EndModal(result);
}

void PopupList::SetHighlight(int32_t index) {
  if (index < 0 || index >= count_) index = -1;
  if (index == highlight_) return;
  highlight_ = index;
  if (visible_) DrawComposed();
}

int32_t PopupList::ItemAt(const MouseEvent& e) const {
  if (!ContainsLocal(e) || item_height_ <= 0) return -1;
  int32_t i = e.y / item_height_;
  return i < count_ ? i : -1;
}

void PopupList::OnMouseDown(const MouseEvent& e) {
  Notify(kNotifyPress);
  last_mouse_ = {e.x, e.y};
  if (!ContainsLocal(e)) {
    Finish(-1);
    return;
  }
  SetHighlight(ItemAt(e));
}

void PopupList::OnMouseMove(const MouseEvent& e) {
  Notify(kNotifyMove);
  // The idle pass repeats the last move while the list holds the mouse: only real motion counts.
  if (last_mouse_.x == e.x && last_mouse_.y == e.y) return;
  last_mouse_ = {e.x, e.y};
  SetHighlight(ItemAt(e));
}

void PopupList::OnMouseUp(const MouseEvent& e) {
  Notify(kNotifyRelease);
  Finish(ContainsLocal(e) ? ItemAt(e) : -1);
}

void PopupList::OnMouseLeave() {
  Notify(kNotifyLeave);
  SetHighlight(-1);
}

void PopupList::OnKeyDown(int32_t key, uint32_t modifiers) {
  switch (key) {
    case host::kKeyReturn:
      Finish(highlight_);
      return;
    case host::kKeyEscape:
      Finish(-1);
      return;
    case host::kKeyUp:
      if (count_ > 0) SetHighlight(highlight_ < 0 ? count_ - 1 : std::max(0, highlight_ - 1));
      return;
    case host::kKeyDown:
      if (count_ > 0) SetHighlight(highlight_ < 0 ? 0 : std::min(count_ - 1, highlight_ + 1));
      return;
    default:
      return;
  }
}

void PopupList::Paint(Surface& s, const Rect& clip) {
  if (!media_ || item_height_ <= 0) {
    s.FillBlack(clip);
    return;
  }
  int32_t first = std::max(0, clip.top / item_height_);
  for (int32_t i = first; i < count_; ++i) {
    int32_t y = i * item_height_;
    if (y >= clip.bottom) break;
    Rect part = clip.Intersect({0, y, Width(), y + item_height_});
    if (part.IsEmpty()) continue;
    int32_t look = 2 * i + (i == highlight_ ? 1 : 0);
    int32_t sy = source_y_ + look * (item_height_ + 1) + (part.top - y);
    media_->Draw(s, part.left, part.top, part.Width(), part.Height(), source_x_ + part.left, sy, nullptr);
  }
}
