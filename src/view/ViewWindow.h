// A view window: a surface over one native window, with its off-screen bitmap, root view, focus view,
// stale area and pending transition; and the process-wide mouse state that routes input to views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/NativeWindow.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "view/View.h"

using app::kDialogWindowClass;
using app::kFrameWindowClass;
using app::kHideWindowClass;
using app::kPopupWindowClass;
using app::kViewWindowClass;

class ViewWindow : public Surface, public app::WindowProc {
 public:
  ViewWindow();
  // 0
  ~ViewWindow() override;
  // 1-3
  int32_t Begin() override;
  int32_t End() override;
  void SetPalette(ColorPalette* palette) override;
  // 4-9
  virtual void HandleLeftDown(MouseEvent& e);
  virtual void HandleLeftUp(MouseEvent& e);
  virtual void HandleRightDown(MouseEvent& e);
  virtual void HandleRightUp(MouseEvent& e);
  virtual void HandleMouseMove(MouseEvent& e);
  virtual void HandleCaptureLost();

  // Creates the native window (x, y in the parent's client coordinates) and sets the screen palette.
  bool Create(const char* class_name, const char* title, int32_t x, int32_t y, int32_t width, int32_t height,
              app::NativeWindow* parent, int32_t child_id);
  bool CreateOffscreen();
  void SetRoot(std::unique_ptr<View> view);
  void SetRoot(View* view) { SetRoot(std::unique_ptr<View>(view)); }
  void DeleteRoot();
  // Takes the root out without deleting it.
  std::unique_ptr<View> ReleaseRoot();
  View* Root() const { return root_.get(); }
  void SetFocusView(View* view);
  void ClearFocusView() { focus_view_ = nullptr; }
  View* FocusView() const { return focus_view_; }
  void AddStale(const Rect* rect);
  void FlushStale();
  bool HasStale() const { return stale_ != 0; }
  const Rect& StaleArea() const { return stale_area_; }
  void SetTransition(int32_t effect, int32_t length) {
    transition_effect_ = effect;
    transition_length_ = length;
  }
  void Invalidate(const Rect* rect = nullptr);
  void MakeFocusWindow();
  void ShowNative(bool show);
  void UpdateNow();
  Point ClientSize() const;
  Rect ClientRect() const;
  Point ScreenToClient(Point p) const;
  void SetParentTitle(const std::string& text);
  void FillBlackAll();

  // Clipboard, one line of Windows-1252 text.
  void CopyText(const char* text, int32_t length);
  bool HasText() const;
  int32_t PasteLine(char* buffer, int32_t size) const;

  app::NativeWindow* Native() const { return native_; }
  OffscreenBitmap* Offscreen() const { return offscreen_.get(); }
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t t) { tag_ = t; }

  // WindowProc: the paint procedure.
  void OnPaint(app::NativeWindow& window, const Rect& invalid) override;
  void OnCloseRequest(app::NativeWindow& window) override;

  static ViewWindow* FromNative(app::NativeWindow* w);

 private:
  app::NativeWindow* native_ = nullptr;
  int32_t tag_ = 0;
  std::unique_ptr<OffscreenBitmap> offscreen_;
  Rect stale_area_{};
  int16_t stale_ = 0;
  int32_t transition_effect_ = 0;
  int32_t transition_length_ = 0;
  View* focus_view_ = nullptr;
  std::unique_ptr<View> root_;
};

// Process-wide mouse state.
struct MouseState {
  ViewWindow* capture = nullptr;
  View* hot = nullptr;
  bool hold = false;
  bool left_down = false;
  bool hit_test_again = false;
  // A press that cancelled a popup belongs to nobody, and so does its release.
  bool swallow_release = false;
  // Stickers.
  bool sticker_armed = false;
  uint32_t hover_time = 0;
  bool changed_views = false;
  uint32_t sticker_shown_at = 0;
  ViewWindow* sticker_window = nullptr;
};

MouseState& Mouse();
void CaptureMouse(ViewWindow* window);
void ReleaseMouse();
void HoldMouse(View* view);
void ReleaseHold();
void RequestHitTest();
void SynthesizeMouseMove();
void DiscardInput();
ViewWindow* FindViewWindowAt(Point screen);
// Forgets every pointer to `view` held by the mouse state (a view being destroyed).
void ForgetView(View* view);
