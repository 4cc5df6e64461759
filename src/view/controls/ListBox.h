// The item list (rows of text from a source, one selected) and the list box that puts it beside its
// scroll bar.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/GroupView.h"
#include "view/controls/PictureControls.h"
#include "view/controls/ScrollBar.h"

// Where the rows come from; the list owns it. The virtual operations keep this order (destroy, open,
// close, count, text, value, the spare one) so every source lines up with the list's calls.
class ListSource {
 public:
  virtual ~ListSource() = default;
  // Sources held in memory have nothing to open; those reading a file do it here.
  virtual bool Open() { return true; }
  virtual void Close() {}
  virtual int32_t Count() const = 0;
  // Writes row `index` as a zero-terminated text of at most size - 1 characters. Not const: a source
  // may read the row in from its file.
  virtual void Text(int32_t index, char* buffer, int32_t size) = 0;
  // A row's value in `output` (at most `size` bytes); the bytes written, 0 when a source has none.
  virtual int32_t Value(int32_t index, void* output, int32_t size) { return 0; }
  // Kept for the slot order; nothing calls it.
  virtual uint32_t Spare(uint32_t argument) { return 0; }
};

// Rows held as strings.
class StringListSource : public ListSource {
 public:
  StringListSource() = default;
  explicit StringListSource(std::vector<std::string> rows) : rows_(std::move(rows)) {}
  int32_t Count() const override { return static_cast<int32_t>(rows_.size()); }
  void Text(int32_t index, char* buffer, int32_t size) override;
  std::vector<std::string>& Rows() { return rows_; }

 private:
  std::vector<std::string> rows_;
};

class ItemListView : public View {
 public:
  static constexpr int32_t kNoSelection = INT32_MAX;
  static constexpr uint32_t kDoubleClickMs = 500;
  static constexpr uint32_t kDragScrollMs = 55;
  static constexpr int32_t kRowTextSize = 256;

  ItemListView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
               int32_t height, int32_t cursor);
  ~ItemListView() override;

  // Lines the view up with its font: whole lines, top 0, a selection back on the first row.
  int16_t Reset() override;
  // Scroll commands 200-204 move the top row; every other command goes to the owner.
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void Paint(Surface& surface, const Rect& clip) override;

  // Takes the source; the selection becomes none and the top row 0. Null is an empty list.
  void SetSource(std::unique_ptr<ListSource> source);
  ListSource* Source() const { return source_.get(); }
  // Reads the row count again (after the source changed).
  void Refresh();
  // kNoSelection clears the selection; anything else is held within the rows and scrolled to.
  void Select(int32_t index);
  int32_t Selected() const { return selected_; }
  // The selected row's text (empty without a selection); returns its length.
  int32_t SelectedText(char* buffer, int32_t size) const;
  std::string RowText(int32_t index) const;

  void SetColors(RgbColor text, RgbColor background, RgbColor selected_text, RgbColor selected_background);
  void SetFont(int32_t number, int32_t style, int32_t size);
  void SetLayoutCommand(int32_t command, intptr_t argument) { layout_ = {command, argument}; }
  void SetSelectionCommand(int32_t command, intptr_t argument) { selection_ = {command, argument}; }
  void SetDoubleClickCommand(int32_t command, intptr_t argument) { double_click_ = {command, argument}; }

  int32_t TopItem() const { return top_; }
  int32_t ItemCount() const { return count_; }
  int32_t VisibleItems() const { return visible_; }
  int32_t LineHeight() const { return line_height_; }

 private:
  void Measure();
  void Send(const CommandPair& p);
  void Redraw();
  int32_t RowAt(int32_t y) const;

  std::unique_ptr<ListSource> source_;
  int32_t selected_ = kNoSelection;
  int32_t top_ = 0;
  int32_t count_ = 0;
  int32_t visible_ = 0;
  int32_t line_height_ = 1;
  int32_t ascent_ = 0;
  uint32_t last_click_ = 0;
  bool clicked_before_ = false;
  bool selecting_ = false;
  uint32_t last_drag_scroll_ = 0;
  uint32_t drag_scroll_ms_ = kDragScrollMs;
  RgbColor text_ = kWhite, background_ = kBlack;
  RgbColor selected_text_ = kBlack, selected_background_ = kWhite;
  int32_t font_ = 0, style_ = 0, size_ = 8;
  CommandPair layout_, selection_, double_click_;
};

// A list with its scroll bar on the right edge. The children are made at construction.
class ListBox : public Screen {
 public:
  ListBox(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
          int32_t height, int32_t bar_width, int32_t arrow_size);

  // Makes the list (child 0) and the bar (child 1) once.
  int16_t CreateChildren() override;
  // Shows both; the list is enabled with rows, the bar only when the rows do not all fit.
  int16_t BindMedia() override;
  int16_t Reset() override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;

  void SetSource(std::unique_ptr<ListSource> source);
  void Select(int32_t index);
  int32_t Selected() const;
  int32_t SelectedText(char* buffer, int32_t size) const;
  void SetColors(RgbColor text, RgbColor background, RgbColor selected_text, RgbColor selected_background);
  void SetFont(int32_t number, int32_t style, int32_t size);
  void SetScrolledCommand(int32_t command, intptr_t argument) { scrolled_ = {command, argument}; }
  void SetSelectionCommand(int32_t command, intptr_t argument) { selection_ = {command, argument}; }
  void SetChosenCommand(int32_t command, intptr_t argument) { chosen_ = {command, argument}; }

  ItemListView* List() const { return list_; }
  ScrollBar* Bar() const { return bar_; }

 private:
  // What the list tells its box (its own pairs point here).
  enum : int32_t { kListLayout = 0x4C420001, kListSelection = 0x4C420002, kListDoubleClick = 0x4C420003 };
  void UpdateStates(int32_t redraw);
  void Send(const CommandPair& p);

  int32_t bar_width_;
  int32_t arrow_;
  ItemListView* list_ = nullptr;
  ScrollBar* bar_ = nullptr;
  CommandPair scrolled_, selection_, chosen_;
};
