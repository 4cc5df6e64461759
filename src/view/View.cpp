#include "view/View.h"

#include "app/FwApp.h"
#include "base/SlotTable.h"
#include "content/MediaItem.h"
#include "view/GroupView.h"
#include "view/ViewWindow.h"

namespace {
base::SlotTable<View, PlayingViews::kSize> g_playing;
}

bool PlayingViews::Add(View* v) { return g_playing.Add(v); }
void PlayingViews::Remove(View* v) { g_playing.Remove(v); }
bool PlayingViews::Contains(const View* v) { return g_playing.Contains(v); }
bool PlayingViews::PollAll() {
  return g_playing.AnyOf([](View* e) { return e->Poll() != 0; });
}
void PlayingViews::Clear() { g_playing.Clear(); }

View::View(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
           int32_t height, int32_t cursor)
    : id_(id), owner_(owner), window_(window), cursor_(cursor), rect_{left, top, left + width, top + height} {}

View::~View() {
  if (link_cell_) *link_cell_ = nullptr;
  if (window_ && window_->FocusView() == this) window_->ClearFocusView();
  View::Stop();
  if (parent_) parent_->RemoveChild(this);
  parent_ = nullptr;
  visible_ = 0;
  ForgetView(this);
  RequestHitTest();
}

int16_t View::OnCommand(int32_t command, intptr_t argument) {
  return owner_ ? owner_->OnCommand(command, argument) : 0;
}

void View::OnNotify(int32_t code, View* sender) {
  if (owner_) owner_->OnNotify(code, sender);
}

void View::Notify(int32_t code) {
  if (owner_ && (event_mask_ & (1u << code))) owner_->OnNotify(code, this);
}

void View::BuildMask(RgbColor key) {
  mask_.reset();
  if (media_) mask_ = media_->CaptureMask(source_x_, source_y_, Width(), Height(), key);
}

void View::SetPicture(content::MediaItem* item, int32_t sx, int32_t sy) {
  media_ = item;
  source_x_ = sx;
  source_y_ = sy;
  if (item) item->Attach(window_ ? window_->Native() : nullptr, rect_);
}

void View::CancelModal() {
  if (modal_ && ModalRunning()) EndModal(-1);
}

View* View::FindViewAt(const MouseEvent& e) { return visible_ && HitTest(e.x, e.y) ? this : nullptr; }

void View::UpdateCursor(const MouseEvent& e) {
  if (auto* a = app::TheApp()) a->ShowCursor(cursor_);
}

void View::OnFocus(int16_t gained) {
  has_focus_ = gained ? 1 : 0;
  if (modal_ && ModalRunning() && !gained) EndModal(-1);
}

void View::Show(int16_t visible, int32_t redraw) {
  visible_ = visible ? 1 : 0;
  RequestHitTest();
  if (redraw == kRedrawDirect) DrawDirect();
  else if (redraw == kRedrawComposed) DrawComposed();
}

void View::Enable(int16_t enabled, int32_t redraw) {
  enabled_ = enabled ? 1 : 0;
  RequestHitTest();
  if (!enabled && window_ && window_->FocusView() == this) window_->ClearFocusView();
  if (redraw == kRedrawDirect) DrawDirect();
  else if (redraw == kRedrawComposed) DrawComposed();
}

void View::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect_ = {left, top, right, bottom};
  if (media_) media_->Attach(window_ ? window_->Native() : nullptr, rect_);
}

int16_t View::Play() {
  if (!PlayingViews::Add(this)) return 0;
  return media_ ? media_->Start() : 1;
}

void View::Stop() {
  PlayingViews::Remove(this);
  if (media_) media_->Stop();
}

void View::Seek(int32_t p) {
  if (media_) media_->SetPosition(p);
}
int32_t View::GetPosition() { return media_ ? media_->GetPosition() : 0; }
int32_t View::GetLength() { return media_ ? media_->GetDuration() : 0; }
int16_t View::IsPlaying() { return media_ ? media_->IsRunning() : 0; }

int16_t View::Poll() {
  if (IsPlaying()) return 0;
  Stop();
  OnFinished();
  return 1;
}

void View::StepForward() {
  if (media_) media_->StepForward();
}
void View::StepBackward() {
  if (media_) media_->StepBackward();
}
void View::SetLooping(int16_t flag) {
  if (media_) media_->SetLooping(flag);
}

int16_t View::HitTest(int32_t x, int32_t y) {
  if (!rect_.Contains(x, y)) return 0;
  return mask_ ? HitMask(x, y) : 1;
}

int16_t View::HitMask(int32_t x, int32_t y) {
  if (!mask_) return 1;
  x -= rect_.left;
  y -= rect_.top;
  return mask_->IsOpaque(x, y) ? 1 : 0;
}

void View::Paint(Surface& surface, const Rect& clip) {
  if (media_)
    media_->Draw(surface, clip.left, clip.top, clip.Width(), clip.Height(), clip.left + source_x_, clip.top + source_y_,
                 mask_.get());
}

std::shared_ptr<View*> View::LinkCell() {
  if (!link_cell_) link_cell_ = std::make_shared<View*>(this);
  return link_cell_;
}

bool View::ViewClip(const Rect* clip, Rect& out) const {
  Rect own{0, 0, rect_.Width(), rect_.Height()};
  if (!clip) {
    out = own;
    return !own.IsEmpty();
  }
  out = own.Intersect(clip->Offset(-rect_.left, -rect_.top));
  return !out.IsEmpty();
}

void View::PaintOn(Surface& surface, const Rect& clip) {
  if (!surface.Begin()) return;
  surface.SetOrigin(rect_);
  Paint(surface, clip);
  surface.ResetOrigin();
  surface.End();
}

void View::DrawComposed(const Rect* clip) {
  Rect c;
  if (!window_ || !ViewClip(clip, c)) return;
  if (auto* off = window_->Offscreen()) {
    PaintOn(*off, c);
    Rect w = c.Offset(rect_.left, rect_.top);
    window_->Invalidate(&w);
  } else {
    PaintOn(*window_, c);
  }
}

void View::DrawDirect(const Rect* clip) {
  Rect c;
  if (!window_ || !ViewClip(clip, c)) return;
  PaintOn(*window_, c);
  Rect w = c.Offset(rect_.left, rect_.top);
  window_->AddStale(&w);
}

void View::MarkDirty() {
  if (!window_) return;
  window_->AddStale(&rect_);
  window_->Invalidate(&rect_);
}

int32_t View::RunModal() {
  modal_done_ = 0;
  if (auto* a = app::TheApp()) a->RunModalLoop(&modal_done_);
  modal_done_ = 1;
  return modal_result_;
}

void View::EndModal(int32_t result) {
  modal_result_ = result;
  modal_done_ = 1;
}

void View::SetParent(GroupView* group) {
  if (parent_ && parent_ != group) parent_->RemoveChild(this);
  parent_ = group;
}
