#include "view/ViewWindow.h"

#include <algorithm>
#include <cstring>

#include "app/FwApp.h"
#include "app/ProcessState.h"
#include "content/Charset.h"
#include "graphics/Palette.h"
#include "platform/Host.h"
#include "view/ViewSystem.h"

namespace {
MouseState g_mouse;

uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}
}  // namespace

MouseState& Mouse() { return g_mouse; }

ViewWindow* ViewWindow::FromNative(app::NativeWindow* w) {
  if (!w || w->class_name() != kViewWindowClass) return nullptr;
  return static_cast<ViewWindow*>(w->object);
}

ViewWindow::ViewWindow() = default;

ViewWindow::~ViewWindow() {
  auto& stack = app::WindowStack::Get();
  if (native_ && stack.Exists(native_)) {
    if (app::NativeWindow* top = native_->TopLevel(); top && top->focus_window == native_) top->focus_window = nullptr;
    native_->object = nullptr;
  }
  if (g_mouse.capture == this) ReleaseMouse();
  while (NestingCount() > 0) End();
  offscreen_.reset();
  // The root's destructor looks at this window (focus view, stale area).
  root_.reset();
  if (native_ && stack.Exists(native_)) stack.Destroy(native_);
  native_ = nullptr;
  if (g_mouse.sticker_window == this) g_mouse.sticker_window = nullptr;
}

int32_t ViewWindow::Begin() {
  if (NestingCount() == 0) {
    if (!native_ || !app::WindowStack::Get().Exists(native_) || !native_->surface().Buffer().IsValid()) return 0;
    AttachTarget(native_->surface().Buffer());
  }
  return Surface::Begin();
}

int32_t ViewWindow::End() {
  int32_t left = Surface::End();
  if (left == 0 && HasTarget()) {
    DetachTarget();
    // What was drawn straight to the window shows at the next present.
    app::WindowStack::Get().MarkChanged();
  }
  return left;
}

void ViewWindow::SetPalette(ColorPalette* palette) {
  Surface::SetPalette(palette);
  if (native_) native_->surface().SetPalette(palette);
}

bool ViewWindow::Create(const char* class_name, const char* title, int32_t x, int32_t y, int32_t width, int32_t height,
                        app::NativeWindow* parent, int32_t child_id) {
  Rect r = Rect::FromSize(x, y, width, height);
  if (parent) r = r.Offset(parent->rect().left, parent->rect().top);
  native_ = app::WindowStack::Get().Create(class_name, title, r, parent, child_id, this);
  if (!native_) return false;
  native_->object = this;
  SetPalette(&ScreenPalette);
  return true;
}

bool ViewWindow::CreateOffscreen() {
  Point size = ClientSize();
  if (size.x <= 0 || size.y <= 0) return false;
  auto bmp = std::make_unique<OffscreenBitmap>();
  if (!bmp->Create(size.x, size.y)) return false;
  if (bmp->Begin()) {
    bmp->FillBlack(bmp->GetBounds());
    bmp->End();
  }
  offscreen_ = std::move(bmp);
  return true;
}

void ViewWindow::SetRoot(std::unique_ptr<View> view) {
  DeleteRoot();
  root_ = std::move(view);
  if (root_) {
    AddStale(nullptr);
    Invalidate(nullptr);
    UpdateNow();
  }
}

void ViewWindow::DeleteRoot() { root_.reset(); }

std::unique_ptr<View> ViewWindow::ReleaseRoot() { return std::move(root_); }

void ViewWindow::SetFocusView(View* view) {
  if (focus_view_ && focus_view_ != view) focus_view_->OnFocus(0);
  focus_view_ = view;
}

void ViewWindow::AddStale(const Rect* rect) {
  Rect whole{0, 0, ClientSize().x, ClientSize().y};
  if (offscreen_) whole = offscreen_->GetBounds();
  Rect r = rect ? rect->Intersect(whole) : whole;
  if (r.IsEmpty()) return;
  stale_area_ = stale_ ? stale_area_.Union(r) : r;
  stale_ = 1;
}

void ViewWindow::FlushStale() {
  if (!stale_ || !offscreen_ || !root_) return;
  Rect clip = stale_area_.Offset(-root_->GetRect().left, -root_->GetRect().top);
  stale_ = 0;
  root_->PaintOn(*offscreen_, clip);
}

void ViewWindow::Invalidate(const Rect* rect) {
  if (native_ && app::WindowStack::Get().Exists(native_)) native_->Invalidate(rect);
}

void ViewWindow::MakeFocusWindow() {
  if (!native_) return;
  if (app::NativeWindow* top = native_->TopLevel()) top->focus_window = native_;
}

void ViewWindow::ShowNative(bool show) {
  if (native_) app::WindowStack::Get().Show(native_, show);
}

void ViewWindow::UpdateNow() {
  Rect area;
  if (native_ && native_->TakeInvalid(area)) OnPaint(*native_, area);
}

Point ViewWindow::ClientSize() const {
  if (!native_) return {0, 0};
  return {native_->rect().Width(), native_->rect().Height()};
}

Rect ViewWindow::ClientRect() const { return native_ ? native_->ClientRect() : Rect{}; }

Point ViewWindow::ScreenToClient(Point p) const {
  if (!native_) return p;
  return {p.x - native_->rect().left, p.y - native_->rect().top};
}

void ViewWindow::SetParentTitle(const std::string& text) {
  if (native_ && native_->parent()) native_->parent()->set_title(text);
  if (auto* v = host::Current().video) v->SetTitle(text);
}

void ViewWindow::FillBlackAll() {
  if (!Begin()) return;
  FillBlack(ClientRect());
  End();
}

void ViewWindow::OnPaint(app::NativeWindow& window, const Rect& invalid) {
  if (!Begin()) return;
  if (offscreen_ && offscreen_->Begin()) {
    FlushStale();
    if (transition_effect_ != 0) {
      int32_t effect = transition_effect_, length = transition_length_;
      transition_effect_ = transition_length_ = 0;
      offscreen_->TransitionTo(*this, invalid.left, invalid.top, invalid.Width(), invalid.Height(), invalid.left,
                               invalid.top, effect, length);
    } else {
      offscreen_->CopyTo(*this, invalid.left, invalid.top, invalid.Width(), invalid.Height(), invalid.left,
                         invalid.top);
    }
    offscreen_->End();
  } else if (root_) {
    root_->PaintOn(*this, invalid.Offset(-root_->GetRect().left, -root_->GetRect().top));
  }
  End();
}

void ViewWindow::OnCloseRequest(app::NativeWindow&) {
  if (root_) root_->EndModal(0);
}

void ViewWindow::CopyText(const char* text, int32_t length) {
  auto* cb = host::Current().clipboard;
  if (!cb || !text || length < 0) return;
  std::string s(text, static_cast<size_t>(length));
  s.resize(std::min(s.size(), s.find('\0')));
  cb->SetText(content::AnsiToUtf8(s));
}

bool ViewWindow::HasText() const {
  auto* cb = host::Current().clipboard;
  return cb && cb->HasText();
}

int32_t ViewWindow::PasteLine(char* buffer, int32_t size) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  auto* cb = host::Current().clipboard;
  if (!cb || !cb->HasText()) return 0;
  // Cut at the line end first: the conversion may not keep the count of bytes.
  std::string u = cb->GetText();
  u.resize(std::min(u.size(), u.find_first_of("\r\n")));
  std::string s = content::Utf8ToAnsi(u);
  size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return static_cast<int32_t>(n);
}

// ---------------------------------------------------------------------------------------------------------
// Mouse routing

namespace {
void ShowArrow() {
  if (auto* a = app::TheApp()) a->ShowCursor(-1);
}

MouseEvent Relative(const MouseEvent& e, ViewWindow* w, const View* v) {
  MouseEvent r = e;
  Point c = w ? w->ScreenToClient({e.screen_x, e.screen_y}) : Point{e.screen_x, e.screen_y};
  r.x = c.x - v->GetRect().left;
  r.y = c.y - v->GetRect().top;
  return r;
}
}  // namespace

void ViewWindow::HandleMouseMove(MouseEvent& e) {
  if (g_mouse.left_down && !e.button) {
    // The button went up where no window of ours saw it.
    e.x = e.y = -1;
    HandleLeftUp(e);
    return;
  }
  if (g_mouse.hold && g_mouse.hot) {
    View* hot = g_mouse.hot;
    MouseEvent r = Relative(e, hot->Window(), hot);
    hot->OnMouseMove(r);
    if (g_mouse.hot == hot) hot->UpdateCursor(r);
    return;
  }
  if (!root_) return;
  MouseEvent client = e;
  Point c = ScreenToClient({e.screen_x, e.screen_y});
  client.x = c.x;
  client.y = c.y;
  View* hit = root_->FindViewAt(client);
  if (hit != g_mouse.hot) {
    g_mouse.changed_views = true;
    View* old = g_mouse.hot;
    g_mouse.hot = hit;
    if (old && old->IsEnabled()) old->OnMouseLeave();
    if (hit && g_mouse.hot == hit && hit->IsEnabled()) {
      MouseEvent r = Relative(e, this, hit);
      hit->UpdateCursor(r);
      hit->OnMouseEnter(r);
      g_mouse.sticker_armed = true;
      g_mouse.hover_time = Now();
    } else {
      ShowArrow();
      g_mouse.sticker_armed = false;
    }
    return;
  }
  if (hit && hit->IsEnabled()) {
    MouseEvent r = Relative(e, this, hit);
    hit->OnMouseMove(r);
    if (g_mouse.hot == hit) hit->UpdateCursor(r);
    if (g_mouse.sticker_armed) g_mouse.hover_time = Now();
  } else {
    ShowArrow();
    g_mouse.sticker_armed = false;
  }
}

void ViewWindow::HandleLeftDown(MouseEvent& e) {
  g_mouse.changed_views = true;
  g_mouse.sticker_armed = false;
  HandleMouseMove(e);
  if (View* hot = g_mouse.hot; hot && hot->IsEnabled()) {
    if (hot->TakesFocus() && hot->Window()) hot->Window()->SetFocusView(hot);
    MouseEvent r = Relative(e, hot->Window(), hot);
    hot->OnMouseDown(r);
  }
  g_mouse.left_down = true;
}

void ViewWindow::HandleLeftUp(MouseEvent& e) {
  g_mouse.changed_views = true;
  g_mouse.sticker_armed = false;
  g_mouse.left_down = false;
  bool outside = e.x == -1 && e.y == -1 && !e.button;
  if (!outside) HandleMouseMove(e);
  if (View* hot = g_mouse.hot; hot && hot->IsEnabled()) {
    MouseEvent r = outside ? e : Relative(e, hot->Window(), hot);
    hot->OnMouseUp(r);
  }
}

void ViewWindow::HandleRightDown(MouseEvent& e) {
  if (View* hot = g_mouse.hot; hot && hot->IsEnabled()) {
    MouseEvent r = Relative(e, hot->Window(), hot);
    hot->OnRightDown(r);
  }
}

void ViewWindow::HandleRightUp(MouseEvent& e) {
  HandleMouseMove(e);
  if (View* hot = g_mouse.hot; hot && hot->IsEnabled()) {
    MouseEvent r = Relative(e, hot->Window(), hot);
    hot->OnRightUp(r);
  }
}

void ViewWindow::HandleCaptureLost() {
  g_mouse.changed_views = true;
  g_mouse.sticker_armed = false;
  if (root_) root_->CancelModal();
}

void CaptureMouse(ViewWindow* w) {
  g_mouse.capture = w;
  app::WindowStack::Get().SetCapture(w ? w->Native() : nullptr);
  g_mouse.hit_test_again = true;
}

void ReleaseMouse() {
  g_mouse.capture = nullptr;
  app::WindowStack::Get().SetCapture(nullptr);
}

void HoldMouse(View* v) {
  if (!v || !v->IsVisible() || !v->IsEnabled()) return;
  ViewSystemImpl::Get().RemoveSticker();
  g_mouse.hot = v;
  g_mouse.hold = true;
  g_mouse.hit_test_again = true;
}

void ReleaseHold() { g_mouse.hold = false; }

void RequestHitTest() { g_mouse.hit_test_again = true; }

ViewWindow* FindViewWindowAt(Point p) { return ViewWindow::FromNative(app::WindowStack::Get().WindowAt(p.x, p.y)); }

void SynthesizeMouseMove() {
  auto* in = host::Current().input;
  if (!in) return;
  MouseEvent e;
  in->PointerPosition(e.screen_x, e.screen_y);
  uint32_t m = in->ModifierState();
  e.modifiers = m & 7u;
  // The host's button, not our flag: a release we never saw must end a hold.
  e.button = (in->ButtonState() & 1u) ? 1 : 0;
  ViewWindow* target = g_mouse.capture;
  if (!target && g_mouse.hold && g_mouse.hot) target = g_mouse.hot->Window();
  if (!target) target = FindViewWindowAt({e.screen_x, e.screen_y});
  if (target) target->HandleMouseMove(e);
}

void DiscardInput() {
  if (auto* in = host::Current().input) in->DiscardInput();
}

void ForgetView(View* v) {
  if (g_mouse.hot == v) {
    g_mouse.hot = nullptr;
    g_mouse.hold = false;
    g_mouse.changed_views = true;
  }
}
