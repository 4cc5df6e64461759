// The view layer's side of the framework: the frame's view windows, screen building, input routing,
// the cursor table, stickers and the modal machinery.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/FwApp.h"
#include "app/Seam.h"
#include "platform/Host.h"
#include "view/GroupView.h"
#include "view/ViewWindow.h"

class ViewSystemImpl : public app::ViewSystem {
 public:
  static ViewSystemImpl& Get();

  bool CreateMainView() override;
  bool HasMainView() override { return main_ != nullptr; }
  void ShowMainView() override;
  void DeleteMainView() override;
  void CloseCurrentScreen(app::FwApp& app) override;
  bool BuildScreen(int32_t id, app::ArgumentBlock* argument, app::FwApp& app) override;
  void DispatchInput(const host::Event& event) override;
  void OnActivate(bool active) override;
  void PaintAndPresent() override;
  bool MouseHeld() override;
  void SynthesizeMouseMove() override;
  void StickerIdle() override;
  bool TakeHitTestAgain() override;
  bool PollPlayingViews() override;
  void ShowCursor(int32_t index) override;
  bool SetMenuVisible(bool visible) override;
  ViewWindow* MenuBarWindow() const { return menu_.get(); }

  ViewWindow* MainView() const { return main_.get(); }
  app::NativeWindow* Frame() const { return frame_; }
  void SetFrame(app::NativeWindow* frame) { frame_ = frame; }
  // The dialog window of the modal screen running now, or null.
  app::NativeWindow* InnermostDialog() const { return innermost_dialog_; }
  void SetInnermostDialog(app::NativeWindow* w) { innermost_dialog_ = w; }

  // Cursor table entries 1-9 (0 is the wait cursor); null leaves the entry empty.
  void SetCursorImage(int32_t index, const host::CursorImage* image);
  bool HasCursorImage(int32_t index) const;
  int32_t CurrentCursor() const { return current_cursor_; }

  // Sticker texts by help id (Windows-1252), and whether stickers show at all.
  void SetStickerTexts(std::vector<std::pair<int32_t, std::string>> texts) { stickers_ = std::move(texts); }
  void SetStickersEnabled(bool on) { stickers_enabled_ = on; }
  bool StickersEnabled() const { return stickers_enabled_; }
  bool StickerShown() const { return sticker_ != nullptr; }
  Rect StickerRect() const;
  void RemoveSticker();

  // Focus: the top-level window whose focus window gets the keys.
  app::NativeWindow* ActiveTopLevel() const;
  void FocusChanged(app::NativeWindow* old_top, app::NativeWindow* new_top);

  // The active movie controllers' turn at every window message.

  void Reset();

 private:
  std::unique_ptr<ViewWindow> main_;
  app::NativeWindow* frame_ = nullptr;
  app::NativeWindow* innermost_dialog_ = nullptr;
  std::array<std::unique_ptr<host::CursorImage>, 10> cursors_{};
  int32_t current_cursor_ = -2;
  std::vector<std::pair<int32_t, std::string>> stickers_;
  bool stickers_enabled_ = true;
  std::unique_ptr<ViewWindow> sticker_;
  std::unique_ptr<ViewWindow> menu_;
};

// Modal screens and popup views (they run the application's modal loop).
int32_t RunModalScreen(int32_t screen_id, app::CommandTarget* owner, ViewWindow* parent, int32_t x, int32_t y);
// The same for a screen already made (x = -1: centred on the display).
int32_t RunModalScreen(std::unique_ptr<Screen> screen, app::CommandTarget* owner, ViewWindow* parent, int32_t x,
                       int32_t y);
// Runs `view` (still owned by the caller) as a popup at the anchor's client point (x, y); -1 when it cannot
// open (quitting, no anchor window, no view).
int32_t RunPopupView(ViewWindow* anchor, app::CommandTarget* owner, View* view, int32_t x, int32_t y);
