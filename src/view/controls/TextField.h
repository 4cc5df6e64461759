// The single-line text field: editing keys, selection, one-step undo, one line of clipboard text and a
// caret that blinks by exclusive-or straight on the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Font.h"
#include "view/View.h"
#include "view/controls/PictureControls.h"

// The system beep a full field sounds; installed by the sound layer (null: silent).
void SetControlBeep(void (*beep)());
void ControlBeep();

// The face the text controls measure and draw with: the numbered font, else the system font.
std::shared_ptr<Font> ControlFont(int32_t number, int32_t style, int32_t size);
uint32_t ControlNow();

class TextField : public View {
 public:
  static constexpr int32_t kDefaultMaxLength = 256;
  static constexpr int32_t kLimitMaxLength = 1 << 20;
  static constexpr uint32_t kBlinkMs = 500;

  TextField(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
            int32_t height, int32_t cursor);
  ~TextField() override;

  // Sets the limit back to 256 characters; rooms that want another limit set it after their Reset.
  int16_t Reset() override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnFocus(int16_t gained) override;
  void OnKeyDown(int32_t key, uint32_t modifiers) override;
  void OnChar(int32_t character, int32_t repeat) override;
  int16_t Play() override;
  void Stop() override;
  int16_t IsPlaying() override { return caret_on_ ? 1 : 0; }
  int16_t Poll() override;
  void Paint(Surface& surface, const Rect& clip) override;

  // Keeps the text cut to n characters (0 ... kLimitMaxLength); forgets the undo.
  void SetMaxLength(int32_t n);
  // Copies at most the limit; clears undo, selection and scroll. Null is the empty text.
  void SetText(const char* text);
  void SetText(const std::string& text) { SetText(text.c_str()); }
  // Copies at most size - 1 characters and a terminating zero; returns the count copied.
  int32_t GetText(char* buffer, int32_t size) const;
  std::string Text() const { return std::string(storage_.data(), static_cast<size_t>(length_)); }

  void SetColors(RgbColor text, RgbColor background, RgbColor selection_text, RgbColor selection_background);
  void SetColorsEx(RgbColor normal_text, RgbColor normal_background, RgbColor focused_text, RgbColor focused_background,
                   RgbColor selection_text, RgbColor selection_background);
  void SetFont(int32_t number, int32_t size);
  void SetChangeCommand(int32_t command, intptr_t argument) { change_ = {command, argument}; }
  void SetEnterCommand(int32_t command, intptr_t argument) { enter_ = {command, argument}; }
  // Takes the window's focus (only when visible and enabled) or gives it up.
  void Focus(bool take);
  // Selection from anchor to caret, both held within the text.
  void Select(int32_t anchor, int32_t caret);

  int32_t Length() const { return length_; }
  int32_t MaxLength() const { return max_length_; }
  int32_t Anchor() const { return anchor_; }
  int32_t Caret() const { return caret_; }
  int32_t FirstVisible() const { return first_visible_; }
  int32_t VisibleCount() const { return visible_count_; }
  bool CanUndo() const { return undo_available_; }
  bool CaretShown() const { return caret_shown_; }
  bool Selecting() const { return mouse_selecting_; }
  // Where the caret was drawn last, in view coordinates.
  Rect CaretRect() const { return {caret_x_, caret_top_, caret_x_ + 1, caret_top_ + caret_height_}; }

 private:
  struct ViewState {
    int32_t anchor = 0, caret = 0, first_visible = 0, visible_count = 0;
  };
  char* Current() { return storage_.data(); }
  char* Saved() { return storage_.data() + max_length_ + 1; }
  void Replace(const char* text, int32_t count);
  void Copy();
  void Cut();
  void Paste();
  void Undo();
  void Send(const CommandPair& p);
  void Redraw();
  void MoveCaret(int32_t caret, uint32_t modifiers);
  int32_t PreviousWordStart(int32_t from) const;
  int32_t NextWordStart(int32_t from) const;
  int32_t CharAt(int32_t x) const;
  void DrawCaret(Surface& surface);
  void XorCaretOnWindow();
  void UseColours();

  std::vector<char> storage_;  // current text, then the text before the last edit
  int32_t max_length_ = 0;
  int32_t length_ = 0;
  int32_t saved_length_ = 0;
  int32_t anchor_ = 0, caret_ = 0;
  int32_t first_visible_ = 0, visible_count_ = 0;
  bool undo_available_ = false;
  ViewState saved_state_;
  int32_t left_margin_ = 0;
  bool caret_shown_ = false;
  uint32_t last_blink_ = 0;
  uint32_t blink_ms_ = kBlinkMs;
  int32_t caret_x_ = 0, caret_top_ = 0, caret_height_ = 0;
  bool mouse_selecting_ = false;
  bool caret_on_ = false;
  RgbColor normal_text_ = kBlack, normal_background_ = kWhite;
  RgbColor focused_text_ = kBlack, focused_background_ = kWhite;
  RgbColor selection_text_ = kWhite, selection_background_ = kBlack;
  RgbColor text_colour_ = kBlack, background_ = kWhite;
  int32_t font_ = 0, style_ = 0, size_ = 8;
  CommandPair change_, enter_;
};
