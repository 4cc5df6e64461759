// The popup list of the menus: rows of one strip, one highlighted under the mouse or by the arrow keys.
// Run it with RunPopupView; the result is the chosen row, or -1 for Escape, an outside click or the loss
// of the focus.
#pragma once

#include <cstdint>

#include "view/View.h"

class PopupList : public View {
 public:
  PopupList(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t item_width,
            int32_t item_height, int32_t item_count, int32_t cursor);
  ~PopupList() override;

  // Takes the mouse hold, so that every move and click reaches the list wherever it happens.
  int16_t Start() override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnMouseLeave() override;
  void OnKeyDown(int32_t key, uint32_t modifiers) override;
  void Paint(Surface& surface, const Rect& clip) override;

  // -1 (none) for an index outside the rows.
  void SetHighlight(int32_t index);
  int32_t Highlight() const { return highlight_; }
  int32_t ItemCount() const { return count_; }
  int32_t ItemWidth() const { return item_width_; }
  int32_t ItemHeight() const { return item_height_; }

 private:
  int32_t ItemAt(const MouseEvent& e) const;
  void Finish(int32_t result);

  int32_t count_;
  int32_t highlight_ = -1;
  int32_t item_width_;
  int32_t item_height_;
  Point last_mouse_{};
};
