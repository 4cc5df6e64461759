// The text view: a long text word-wrapped into lines no wider than its width - 20, drawn 10 pixels in
// from the left from its top line down; and its scrolled variant with a scroll bar on the right.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "view/GroupView.h"
#include "view/controls/PictureControls.h"
#include "view/controls/ScrollBar.h"

class TextView : public View {
 public:
  static constexpr int32_t kMargin = 10;

  struct Line {
    int32_t start = 0;
    int32_t length = 0;
    int32_t width = 0;
  };

  TextView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
           int32_t height, int32_t cursor);

  int16_t Reset() override;
  // Scroll commands 200-204 move the top line; every other command goes to the owner.
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Paint(Surface& surface, const Rect& clip) override;
  // Its picture when it has one, else the background colour.
  virtual void PaintBackground(Surface& surface, const Rect& clip);

  // Takes the text (Windows-1252, lines ending in CR LF, CR or LF), lays it out from the top and sends
  // the text-changed pair.
  void SetText(std::string text);
  void SetText(const char* text, int32_t length);
  const std::string& Text() const { return text_; }
  void SetFont(int32_t number, int32_t style, int32_t size);
  void SetColors(RgbColor text, RgbColor background);
  void SetTextChangedCommand(int32_t command, intptr_t argument) { changed_ = {command, argument}; }
  // Sent whenever the top line or the line count changes (the scrolled variant follows it).
  void SetLayoutCommand(int32_t command, intptr_t argument) { layout_ = {command, argument}; }

  int32_t TopLine() const { return top_; }
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  int32_t VisibleLines() const { return visible_; }
  int32_t LineHeight() const { return line_height_; }
  const Line& LineAt(int32_t index) const;
  std::string_view LineText(int32_t index) const;

 private:
  void Layout();
  void Send(const CommandPair& p);
  void Redraw();

  std::string text_;
  std::vector<Line> lines_;
  int32_t top_ = 0;
  int32_t visible_ = 0;
  int32_t line_height_ = 1;
  int32_t ascent_ = 0;
  int32_t font_ = 0, style_ = 0, size_ = 9;
  RgbColor text_colour_ = kBlack;
  RgbColor background_ = kWhite;
  CommandPair changed_, layout_;
};

// A text view (child 0) with its scroll bar (child 1) on the right edge; children made at construction.
class ScrolledTextView : public Screen {
 public:
  ScrolledTextView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                   int32_t height, int32_t bar_width, int32_t arrow_size);

  int16_t CreateChildren() override;
  // Shows both; the bar is enabled only when the lines do not all fit.
  int16_t BindMedia() override;
  int16_t Reset() override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;

  void SetText(std::string text);
  void SetFont(int32_t number, int32_t style, int32_t size);
  void SetColors(RgbColor text, RgbColor background);
  void SetScrolledCommand(int32_t command, intptr_t argument) { scrolled_ = {command, argument}; }

  TextView* Text() const { return text_; }
  ScrollBar* Bar() const { return bar_; }

 private:
  enum : int32_t { kTextLayout = 0x54560001 };
  void Follow(int32_t redraw);

  int32_t bar_width_;
  int32_t arrow_;
  TextView* text_ = nullptr;
  ScrollBar* bar_ = nullptr;
  CommandPair scrolled_;
};
