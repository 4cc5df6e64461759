// The look of the program's own modal screens (the mount screen, the browser chooser, the print screen):
// a grey face, a navy caption, bevelled buttons and a path field.
#pragma once

#include <string>

#include "graphics/Surface.h"
#include "platform/Host.h"
#include "view/GroupView.h"
#include "view/ViewWindow.h"
#include "view/controls/TextField.h"

namespace dialog {

inline const RgbColor kFace = RgbColor::From8(192, 192, 192);
inline const RgbColor kShadow = RgbColor::From8(128, 128, 128);
inline const RgbColor kCaption = RgbColor::From8(0, 0, 128);
inline constexpr int32_t kCaptionHeight = 18;
inline constexpr int32_t kOk = 1, kAbort = 2;
inline constexpr int32_t kMaxPath = 1024;

inline void Bevel(Surface& s, const Rect& r, bool sunken) {
  RgbColor light = sunken ? kBlack : kWhite, dark = sunken ? kWhite : kBlack;
  s.FillRect({r.left, r.top, r.right, r.top + 1}, light);
  s.FillRect({r.left, r.top, r.left + 1, r.bottom}, light);
  s.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, dark);
  s.FillRect({r.right - 1, r.top, r.right, r.bottom}, dark);
  s.FillRect({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, sunken ? kFace : kShadow);
  s.FillRect({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, sunken ? kFace : kShadow);
}

inline Rect Inset(const Rect& r, int32_t d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

inline void CentredText(Surface& s, const Rect& r, const std::string& text) {
  int32_t w = s.MeasureString(text.c_str());
  s.DrawString(r.left + (r.Width() - w) / 2, r.bottom - 3, text.c_str(), kBlack);
}

class Button : public View {
 public:
  Button(int32_t id, const Rect& r, const char* label, bool is_default)
      : View(id, nullptr, nullptr, r.left, r.top, r.Width(), r.Height(), -1), label_(label), default_(is_default) {}
  void Paint(Surface& s, const Rect&) override {
    Rect r{0, 0, Width(), Height()};
    s.FillRect(r, kFace);
    if (default_) {
      s.FrameRect(r, kBlack);
      r = {1, 1, r.right - 1, r.bottom - 1};
    }
    Bevel(s, r, pressed_ && inside_);
    s.SetFont(2, 0, 11);
    int32_t w = s.MeasureString(label_);
    int32_t shift = pressed_ && inside_ ? 1 : 0;
    s.DrawString((Width() - w) / 2 + shift, Height() / 2 + 4 + shift, label_, kBlack);
  }
  void OnMouseDown(const MouseEvent& e) override {
    pressed_ = inside_ = true;
    HoldMouse(this);
    DrawComposed();
  }
  void OnMouseMove(const MouseEvent& e) override {
    bool in = ContainsLocal(e);
    if (pressed_ && in != inside_) {
      inside_ = in;
      DrawComposed();
    }
  }
  void OnMouseUp(const MouseEvent& e) override {
    bool fire = pressed_ && ContainsLocal(e);
    pressed_ = inside_ = false;
    ReleaseHold();
    DrawComposed();
    if (fire) OnCommand(id_, 0);
  }

 private:
  const char* label_;
  bool default_;
  bool pressed_ = false, inside_ = false;
};

// The path field: Return is OK and Escape is Abort, whatever the field's own keys do.
class PathField : public TextField {
 public:
  explicit PathField(const Rect& r, int32_t id = 102)
      : TextField(id, nullptr, nullptr, r.left, r.top, r.Width(), r.Height(), -1) {
    SetFont(2, 11);
    SetEnterCommand(kOk, 0);
  }
  void OnKeyDown(int32_t key, uint32_t modifiers) override {
    if (key == host::kKeyEscape) {
      OnCommand(kAbort, 0);
      return;
    }
    TextField::OnKeyDown(key, modifiers);
  }
};

// The screen answers its children's commands; all of them are shown and enabled from the start.
inline void ShowChildren(GroupView& screen) {
  for (int32_t p = 1; p <= screen.ChildCount(); ++p) {
    screen.ChildAt(p)->SetOwner(&screen);
    screen.ChildAt(p)->Show(1, kRedrawNone);
    screen.ChildAt(p)->Enable(1, kRedrawNone);
  }
}

// The face, the frame and the caption bar of a screen of that size.
inline void PaintFrame(Surface& s, const Rect& r, const std::string& caption) {
  s.FillRect(r, kFace);
  Bevel(s, r, false);
  s.FillRect({3, 3, r.Width() - 3, kCaptionHeight}, kCaption);
  s.SetFont(2, 1, 11);
  s.DrawString(8, 15, caption.c_str(), kWhite);
  s.SetFont(2, 0, 11);
}

// The sunken white well a path field sits in.
inline void PaintWell(Surface& s, const Rect& frame) {
  Bevel(s, frame, true);
  s.FillRect(Inset(frame, 2), kWhite);
}

}  // namespace dialog
