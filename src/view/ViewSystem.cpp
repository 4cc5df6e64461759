#include "view/ViewSystem.h"

#include <cstring>

#include "app/ProcessState.h"
#include "graphics/Palette.h"
#include "platform/Wake.h"
#include "view/MenuBar.h"
#include "view/controls/PictureControls.h"

namespace {
constexpr uint32_t kStickerDelayMs = 500;
constexpr uint32_t kStickerLifeMs = 60000;

uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}

}  // namespace

ViewSystemImpl& ViewSystemImpl::Get() {
  static ViewSystemImpl v;
  return v;
}

bool ViewSystemImpl::CreateMainView() {
  auto* a = app::TheApp();
  auto w = std::make_unique<ViewWindow>();
  if (!w->Create(kViewWindowClass, "Main", 0, 0, app::kScreenWidth, app::kScreenHeight, frame_, 1)) {
    if (a) a->ShowError(1003);
    return false;
  }
  if (!w->CreateOffscreen()) {
    if (a) a->ShowError(1005);
    return false;
  }
  w->Offscreen()->SetPalette(&ScreenPalette);
  w->SetTag(-1);
  main_ = std::move(w);
  return true;
}

void ViewSystemImpl::ShowMainView() {
  if (main_) main_->ShowNative(true);
}

void ViewSystemImpl::DeleteMainView() {
  RemoveSticker();
  menu_.reset();
  main_.reset();
}

void ViewSystemImpl::CloseCurrentScreen(app::FwApp& app) {
  if (!main_ || !main_->Root()) return;
  app.OnScreenClosing(static_cast<Screen*>(main_->Root()));
  main_->DeleteRoot();
}

bool ViewSystemImpl::BuildScreen(int32_t id, app::ArgumentBlock* argument, app::FwApp& app) {
  if (!main_) return false;
  Screen* raw = ScreenRegistry::Create(id, argument);
  if (!raw) return false;
  std::unique_ptr<Screen> s(raw);
  s->SetScreenId(id);
  s->SetWindow(main_.get());
  s->SetOwner(&app);
  s->SetRect(0, 0, app::kScreenWidth, app::kScreenHeight);
  ShowCursor(0);
  s->CreateChildren();
  s->CreateMediaItems();
  s->LoadMedia();
  app.OnScreenCreated(s.get());
  s->BindMedia();
  s->Reset();
  s->Show(1, kRedrawNone);
  s->Enable(1, kRedrawNone);
  Screen* screen = s.get();
  main_->SetRoot(std::move(s));
  app.set_current_screen_id(id);
  screen->Start();
  DiscardInput();
  main_->MakeFocusWindow();
  return true;
}

app::NativeWindow* ViewSystemImpl::ActiveTopLevel() const {
  auto& stack = app::WindowStack::Get();
  const auto& order = stack.InOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    app::NativeWindow* w = *it;
    if (w->child_id() == 0 && w->EffectivelyVisible() && w->EffectivelyEnabled() &&
        (w->class_name() == kFrameWindowClass || w->class_name() == kDialogWindowClass))
      return w;
  }
  return frame_;
}

void ViewSystemImpl::FocusChanged(app::NativeWindow* old_top, app::NativeWindow* new_top) {
  if (old_top == new_top) return;
  if (old_top && app::WindowStack::Get().Exists(old_top))
    if (ViewWindow* w = ViewWindow::FromNative(old_top->focus_window); w && w->FocusView()) w->FocusView()->OnFocus(0);
  if (new_top && app::WindowStack::Get().Exists(new_top))
    if (ViewWindow* w = ViewWindow::FromNative(new_top->focus_window); w && w->FocusView()) w->FocusView()->OnFocus(1);
}

void ViewSystemImpl::DispatchInput(const host::Event& e) {
  auto& stack = app::WindowStack::Get();
  auto* in = host::Current().input;
  switch (e.type) {
    case host::EventType::MouseMove:
    case host::EventType::MouseDown:
    case host::EventType::MouseUp: {
      if (e.type == host::EventType::MouseMove && app::IsInactive()) return;
      MouseEvent me;
      me.screen_x = e.x;
      me.screen_y = e.y;
      me.modifiers = in ? (in->ModifierState() & 7u) : 0;
      uint32_t buttons = in ? in->ButtonState() : 0;
      bool right = e.button == host::kButtonRight;
      me.button =
          e.type == host::EventType::MouseMove ? ((buttons & 1u) ? 1 : 0) : ((buttons & (right ? 2u : 1u)) ? 1 : 0);
      if (e.type == host::EventType::MouseUp && !right && Mouse().swallow_release) {
        Mouse().swallow_release = false;
        Mouse().left_down = false;
        return;
      }
      ViewWindow* target = Mouse().capture;
      if (!target) {
        app::NativeWindow* under = stack.WindowAt(e.x, e.y);
        target = ViewWindow::FromNative(under);
        // Disabled windows (those under a modal screen) receive nothing.
        if (target && !under->EffectivelyEnabled()) target = nullptr;
      }
      if (!target) return;
      Point c = target->ScreenToClient({e.x, e.y});
      me.x = c.x;
      me.y = c.y;
      if (e.type == host::EventType::MouseMove) {
        target->HandleMouseMove(me);
      } else if (e.type == host::EventType::MouseDown) {
        if (!right) {
          if (target == Mouse().capture && target->Native() && !target->Native()->rect().Contains(e.x, e.y)) {
            target->HandleCaptureLost();
            target->HandleLeftDown(me);
            Mouse().swallow_release = true;
            Mouse().left_down = false;
            return;
          }
          target->HandleLeftDown(me);
        } else {
          target->HandleRightDown(me);
        }
      } else {
        if (!right) target->HandleLeftUp(me);
        else target->HandleRightUp(me);
      }
      return;
    }
    case host::EventType::KeyDown:
    case host::EventType::KeyUp:
    case host::EventType::Text: {
      app::NativeWindow* top = ActiveTopLevel();
      ViewWindow* w = top ? ViewWindow::FromNative(top->focus_window) : nullptr;
      View* v = w ? w->FocusView() : nullptr;
      if (!v) return;
      if (e.type == host::EventType::KeyDown) v->OnKeyDown(e.key, e.modifiers);
      else if (e.type == host::EventType::KeyUp) v->OnKeyUp(e.key, e.modifiers);
      else
        for (unsigned char c : e.text) {
          v->OnChar(c, 1);
          // The character may have closed the view's window.
          if (!top || !stack.Exists(top) || ViewWindow::FromNative(top->focus_window) != w || w->FocusView() != v)
            break;
        }
      return;
    }
    default:
      return;
  }
}

void ViewSystemImpl::OnActivate(bool active) {
  app::NativeWindow* top = ActiveTopLevel();
  if (active) FocusChanged(nullptr, top);
  else FocusChanged(top, nullptr);
}

void ViewSystemImpl::PaintAndPresent() { app::WindowStack::Get().PaintAndPresent(); }

bool ViewSystemImpl::MouseHeld() { return Mouse().hold; }
void ViewSystemImpl::SynthesizeMouseMove() { ::SynthesizeMouseMove(); }

bool ViewSystemImpl::TakeHitTestAgain() {
  bool again = Mouse().hit_test_again;
  Mouse().hit_test_again = false;
  return again;
}

bool ViewSystemImpl::PollPlayingViews() { return PlayingViews::PollAll(); }

void ViewSystemImpl::SetCursorImage(int32_t index, const host::CursorImage* image) {
  if (index < 1 || index > 9) return;
  cursors_[static_cast<size_t>(index)] = image ? std::make_unique<host::CursorImage>(*image) : nullptr;
  if (current_cursor_ == index) current_cursor_ = -2;
}

bool ViewSystemImpl::HasCursorImage(int32_t index) const {
  return index >= 1 && index <= 9 && cursors_[static_cast<size_t>(index)] != nullptr;
}

void ViewSystemImpl::ShowCursor(int32_t index) {
  if (index < 0 || index > 9) index = -1;
  if (index == current_cursor_) return;
  current_cursor_ = index;
  auto* v = host::Current().video;
  if (!v) return;
  if (index == 0) v->SetStockCursor(host::StockCursor::Wait);
  else if (index > 0 && cursors_[static_cast<size_t>(index)]) v->SetCursor(cursors_[static_cast<size_t>(index)].get());
  else v->SetStockCursor(host::StockCursor::Arrow);
}

bool ViewSystemImpl::SetMenuVisible(bool visible) {
  if (!visible) {
    menu_.reset();
    RequestHitTest();
    return true;
  }
  if (!menu_) menu_ = MenuBar::Create(frame_);
  RequestHitTest();
  return menu_ != nullptr;
}

Rect ViewSystemImpl::StickerRect() const {
  if (!sticker_ || !sticker_->Native()) return {};
  return sticker_->Native()->rect();
}

void ViewSystemImpl::RemoveSticker() {
  sticker_.reset();
  Mouse().sticker_window = nullptr;
}

void ViewSystemImpl::StickerIdle() {
  MouseState& m = Mouse();
  uint32_t now = Now();
  if (sticker_) {
    if (m.changed_views || now - m.sticker_shown_at >= kStickerLifeMs) RemoveSticker();
    else host::WakeAt(m.sticker_shown_at + kStickerLifeMs);
    return;
  }
  if (!m.sticker_armed || !m.hot || !m.hot->IsEnabled()) return;
  if (now - m.hover_time < kStickerDelayMs) {
    host::WakeAt(m.hover_time + kStickerDelayMs);
    return;
  }
  m.sticker_armed = false;
  View* v = m.hot;
  if (v->GetHelpId() == -1 || !stickers_enabled_) return;
  const std::string* text = nullptr;
  for (const auto& [id, t] : stickers_)
    if (id == v->GetHelpId()) {
      text = &t;
      break;
    }
  if (!text) return;
  std::string label = " " + text->substr(0, 254) + " ";
  ViewWindow* w = v->Window();
  if (!w || !w->Native() || !frame_) return;

  // Measure with a scratch surface of the display's format.
  PixelSurface scratch;
  if (!scratch.Allocate(1, 1)) return;
  auto view = std::make_unique<StickerLabel>(0, nullptr);
  view->SetText(label.c_str());
  if (!scratch.Begin()) return;
  Point size = view->Measure(scratch);
  scratch.End();

  Rect client = w->Native()->rect();  // display coordinates
  Rect vr = v->GetRect().Offset(client.left, client.top);
  int32_t y;
  if (vr.top - client.top >= size.y) y = vr.top - size.y;
  else if (client.bottom - vr.bottom >= size.y) y = vr.bottom;
  else return;
  int32_t x = 0, py = 0;
  if (auto* in = host::Current().input) in->PointerPosition(x, py);
  if (x + size.x > client.right) x = client.right - size.x;
  if (x < client.left) return;

  auto sw = std::make_unique<ViewWindow>();
  Rect fr = frame_->rect();
  if (!sw->Create(kViewWindowClass, "Modal View", x - fr.left, y - fr.top, size.x, size.y, frame_, 2)) return;
  sw->SetTag(-3);
  sw->SetRoot(std::move(view));
  sw->ShowNative(true);
  sticker_ = std::move(sw);
  m.sticker_window = sticker_.get();
  m.sticker_shown_at = now;
  m.changed_views = false;
}

void ViewSystemImpl::Reset() {
  RemoveSticker();
  menu_.reset();
  main_.reset();
  frame_ = nullptr;
  innermost_dialog_ = nullptr;
  for (auto& c : cursors_) c.reset();
  current_cursor_ = -2;
  stickers_.clear();
  stickers_enabled_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Modal machinery

int32_t RunModalScreen(int32_t id, app::CommandTarget* owner, ViewWindow* parent_view, int32_t x, int32_t y) {
  if (app::IsQuitting()) return -1;
  app::FwApp* a = app::TheApp();
  Screen* raw = ScreenRegistry::Create(id, a ? a->screen_argument() : nullptr);
  if (!raw) {
    if (a) a->ClearScreenArgument();
    return 0;
  }
  std::unique_ptr<Screen> screen(raw);
  screen->SetScreenId(id);
  return RunModalScreen(std::move(screen), owner, parent_view, x, y);
}

int32_t RunModalScreen(std::unique_ptr<Screen> screen, app::CommandTarget* owner, ViewWindow* parent_view, int32_t x,
                       int32_t y) {
  if (app::IsQuitting() || !screen) return -1;
  app::FwApp* a = app::TheApp();
  auto& vs = ViewSystemImpl::Get();
  auto& stack = app::WindowStack::Get();
  app::NativeWindow* outer = vs.InnermostDialog();
  app::NativeWindow* parent = outer ? outer : vs.Frame();
  app::NativeWindow* old_top = vs.ActiveTopLevel();

  auto free_argument = [&] {
    if (a) a->ClearScreenArgument();
  };
  app::NativeWindow* dialog = stack.Create(kDialogWindowClass, "", Rect{0, 0, 0, 0}, parent, 0, nullptr);
  if (!dialog) {
    free_argument();
    return 0;
  }
  screen->SetOwner(owner);
  int32_t w = std::max(1, screen->Width()), h = std::max(1, screen->Height());
  Rect dr;
  if (parent_view && parent_view->Native() && x != -1) {
    Rect pr = parent_view->Native()->rect();
    dr = Rect::FromSize(pr.left + x, pr.top + y, w, h);
  } else {
    dr = Rect::FromSize((app::kScreenWidth - w) / 2, (app::kScreenHeight - h) / 2, w, h);
  }
  stack.Move(dialog, dr);
  auto vw = std::make_unique<ViewWindow>();
  if (!vw->Create(kViewWindowClass, "Screen", 0, 0, w, h, dialog, 1) || !vw->CreateOffscreen()) {
    screen.reset();
    vw.reset();
    stack.Destroy(dialog);
    free_argument();
    return 0;
  }
  dialog->SetProc(vw.get());
  vw->Offscreen()->SetPalette(&ScreenPalette);
  screen->SetWindow(vw.get());
  screen->SetRect(0, 0, w, h);
  vs.ShowCursor(0);
  screen->CreateChildren();
  screen->CreateMediaItems();
  screen->LoadMedia();
  screen->BindMedia();
  screen->Reset();
  screen->Show(1, kRedrawNone);
  screen->Enable(1, kRedrawNone);
  Screen* s = screen.get();
  vw->SetRoot(std::move(screen));
  stack.Show(dialog, true);
  stack.Enable(parent, false);
  vw->ShowNative(true);
  s->Start();
  DiscardInput();
  vw->MakeFocusWindow();
  vs.FocusChanged(old_top, dialog);
  vs.SetInnermostDialog(dialog);

  int32_t result = s->RunModal();

  vs.SetInnermostDialog(outer);
  stack.Enable(parent, true);
  vw.reset();
  stack.Destroy(dialog);
  vs.FocusChanged(nullptr, vs.ActiveTopLevel());
  free_argument();
  RequestHitTest();
  return result;
}

int32_t RunPopupView(ViewWindow* anchor, app::CommandTarget* owner, View* view, int32_t x, int32_t y) {
  // The caller owns the view; the popup window only lends it its surface for the loop.
  if (app::IsQuitting() || !view || !anchor || !anchor->Native()) return -1;
  auto& vs = ViewSystemImpl::Get();
  app::NativeWindow* parent = anchor->Native()->parent() ? anchor->Native()->parent() : vs.Frame();
  int32_t w = std::max(1, view->Width()), h = std::max(1, view->Height());
  Rect ar = anchor->Native()->rect();
  auto pw = std::make_unique<ViewWindow>();
  Rect pr = parent ? parent->rect() : Rect{};
  if (!pw->Create(kViewWindowClass, "Modal View", ar.left + x - pr.left, ar.top + y - pr.top, w, h, parent, 2))
    return -1;
  view->SetWindow(pw.get());
  view->SetOwner(owner);
  view->SetRect(0, 0, w, h);
  pw->CreateOffscreen();
  if (pw->Offscreen()) pw->Offscreen()->SetPalette(&ScreenPalette);
  vs.ShowCursor(0);
  view->Show(1, kRedrawNone);
  view->Enable(1, kRedrawNone);
  view->BindMedia();
  view->Reset();
  pw->SetRoot(std::unique_ptr<View>(view));
  app::WindowStack::Get().BringToTop(pw->Native());
  pw->ShowNative(true);
  view->Start();
  DiscardInput();
  app::NativeWindow* top = pw->Native()->TopLevel();
  app::NativeWindow* previous_focus = top ? top->focus_window : nullptr;
  pw->SetFocusView(view);
  pw->MakeFocusWindow();
  CaptureMouse(pw.get());
  view->SetModal(1);
  int32_t result = view->RunModal();
  ReleaseMouse();
  if (top && app::WindowStack::Get().Exists(top))
    top->focus_window =
        previous_focus && app::WindowStack::Get().Exists(previous_focus) ? previous_focus : anchor->Native();
  // Hand the view back before the window goes, so that deleting the window leaves it alone.
  (void)pw->ReleaseRoot().release();
  view->SetWindow(nullptr);
  pw.reset();
  RequestHitTest();
  return result;
}
