// The base of everything on screen: a rectangle in one view window, with an id, a parent group, an owner
// that hears its notifications and commands, a cursor, a sticker text id and optionally one media item.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/Seam.h"
#include "graphics/Bitmap.h"
#include "graphics/Geometry.h"

namespace content {
class MediaItem;
}
class GroupView;
class ViewWindow;
class Surface;

struct MouseEvent {
  int32_t screen_x = 0, screen_y = 0;
  // Window client coordinates for FindViewAt, relative to the receiving view for everything else.
  int32_t x = 0, y = 0;
  uint32_t unused = 0;
  uint32_t modifiers = 0;  // bit 0 Shift, bit 1 Ctrl, bit 2 Alt
  uint16_t button = 0;     // 1 while the message's button is held
};

enum NotifyCode : int32_t {
  kNotifyPress = 0,
  kNotifyRightPress = 1,
  kNotifyCode2 = 2,
  kNotifyRelease = 3,
  kNotifyRightRelease = 4,
  kNotifyEnter = 5,
  kNotifyMove = 6,
  kNotifyLeave = 7,
  kNotifyFinished = 8,
};

enum RedrawMode : int32_t { kRedrawNone = 0, kRedrawDirect = 1, kRedrawComposed = 2 };

class View : public app::CommandTarget {
 public:
  View(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
       int32_t height, int32_t cursor);
  // 0
  ~View() override;
  // 1-2
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;
  // 3-5
  virtual int16_t Reset() { return 1; }
  virtual int16_t BindMedia() { return 1; }
  virtual int16_t Start() { return 1; }
  // 6-10
  virtual void BuildMask(RgbColor key);
  virtual void SetWindow(ViewWindow* window) { window_ = window; }
  virtual void SetPicture(content::MediaItem* item, int32_t source_x, int32_t source_y);
  virtual void ClearPicture() { media_ = nullptr; }
  virtual void CancelModal();
  // 11-19
  virtual void OnMouseDown(const MouseEvent& e) { Notify(kNotifyPress); }
  virtual void OnRightDown(const MouseEvent& e) { Notify(kNotifyRightPress); }
  virtual void OnEvent2(const MouseEvent& e) { Notify(kNotifyCode2); }
  virtual void OnMouseUp(const MouseEvent& e) { Notify(kNotifyRelease); }
  virtual void OnRightUp(const MouseEvent& e) { Notify(kNotifyRightRelease); }
  virtual void OnMouseEnter(const MouseEvent& e) { Notify(kNotifyEnter); }
  virtual void OnMouseMove(const MouseEvent& e) { Notify(kNotifyMove); }
  virtual void OnMouseLeave() { Notify(kNotifyLeave); }
  virtual void OnFinished() { Notify(kNotifyFinished); }
  // 20-21
  virtual View* FindViewAt(const MouseEvent& e);
  virtual void UpdateCursor(const MouseEvent& e);
  // 22-25
  virtual void OnFocus(int16_t gained);
  virtual void OnKeyDown(int32_t key, uint32_t modifiers) {}
  virtual void OnKeyUp(int32_t key, uint32_t modifiers) {}
  virtual void OnChar(int32_t character, int32_t repeat) {}
  // 26-28
  virtual void Show(int16_t visible, int32_t redraw);
  virtual void Enable(int16_t enabled, int32_t redraw);
  virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // 29-38
  virtual int16_t Play();
  virtual void Stop();
  virtual void Seek(int32_t position);
  virtual int32_t GetPosition();
  virtual int32_t GetLength();
  virtual int16_t IsPlaying();
  virtual int16_t Poll();
  virtual void StepForward();
  virtual void StepBackward();
  virtual void SetLooping(int16_t flag);
  // 39-42
  virtual void SetValue(int32_t value) { value_ = value; }
  virtual int16_t HitTest(int32_t x, int32_t y);
  virtual int16_t HitMask(int32_t x, int32_t y);
  virtual void Paint(Surface& surface, const Rect& clip);

  // Redraw paths.
  void DrawComposed(const Rect* clip = nullptr);
  void DrawDirect(const Rect* clip = nullptr);
  void MarkDirty();
  void PaintOn(Surface& surface, const Rect& clip);

  // Modal loop (popups and modal screens).
  int32_t RunModal();
  void EndModal(int32_t result);
  void SetModal(int16_t flag) { modal_ = flag; }
  int16_t IsModal() const { return modal_; }
  bool ModalRunning() const { return modal_done_ == 0; }
  int32_t ModalResult() const { return modal_result_; }

  void SetHelpId(int32_t id) { help_id_ = id; }
  int32_t GetHelpId() const { return help_id_; }
  void SetParent(GroupView* group);
  GroupView* Parent() const { return parent_; }
  bool ContainsLocal(const MouseEvent& e) const {
    return e.x >= 0 && e.x < rect_.Width() && e.y >= 0 && e.y < rect_.Height();
  }

  int32_t Id() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  uint32_t EventMask() const { return event_mask_; }
  void SetEventMask(uint32_t m) { event_mask_ = m; }
  bool IsVisible() const { return visible_ != 0; }
  bool IsEnabled() const { return enabled_ != 0; }
  int32_t Value() const { return value_; }
  bool HasFocus() const { return has_focus_ != 0; }
  bool TakesFocus() const { return takes_focus_ != 0; }
  void SetTakesFocus(bool f) { takes_focus_ = f ? 1 : 0; }
  app::CommandTarget* Owner() const { return owner_; }
  void SetOwner(app::CommandTarget* owner) { owner_ = owner; }
  ViewWindow* Window() const { return window_; }
  int32_t Cursor() const { return cursor_; }
  void SetCursor(int32_t c) { cursor_ = c; }
  content::MediaItem* Media() const { return media_; }
  int32_t SourceX() const { return source_x_; }
  int32_t SourceY() const { return source_y_; }
  const BitMask* Mask() const { return mask_.get(); }
  void SetMask(std::unique_ptr<BitMask> mask) { mask_ = std::move(mask); }
  const Rect& GetRect() const { return rect_; }
  int32_t Width() const { return rect_.Width(); }
  int32_t Height() const { return rect_.Height(); }
  // The cell a ViewLink reads; emptied when the view is deleted.
  std::shared_ptr<View*> LinkCell();

 protected:
  // Sends `code` to the owner when its event mask bit is set.
  void Notify(int32_t code);
  // Clip in view coordinates: the view's own rectangle, intersected with `clip` (window coordinates).
  bool ViewClip(const Rect* clip, Rect& out) const;

  GroupView* parent_ = nullptr;
  uint32_t event_mask_ = 0;
  int32_t id_ = 0;
  int16_t visible_ = 0;
  int16_t enabled_ = 0;
  int16_t modal_ = 0;
  int32_t value_ = 0;
  int16_t has_focus_ = 0;
  int16_t takes_focus_ = 0;
  app::CommandTarget* owner_ = nullptr;
  ViewWindow* window_ = nullptr;
  int32_t cursor_ = -1;
  content::MediaItem* media_ = nullptr;
  int32_t source_x_ = 0, source_y_ = 0;
  std::unique_ptr<BitMask> mask_;
  Rect rect_{};
  int16_t modal_done_ = 1;
  int32_t modal_result_ = 0;
  int32_t help_id_ = -1;
  std::shared_ptr<View*> link_cell_;
};

// A link to a view that another view does not own (a control bar and the movie it drives): it reads null
// once that view has been deleted, whichever goes first.
class ViewLink {
 public:
  ViewLink() = default;
  explicit ViewLink(View* view) : cell_(view ? view->LinkCell() : nullptr) {}
  View* get() const { return cell_ ? *cell_ : nullptr; }

 private:
  std::shared_ptr<View*> cell_;
};

// The ten views whose Poll runs at every idle call.
class PlayingViews {
 public:
  static constexpr size_t kSize = 10;
  static bool Add(View* v);  // a view already in it is not added again; false when full
  static void Remove(View* v);
  static bool Contains(const View* v);
  // Poll on each entry in order; true at the first that returns 1.
  static bool PollAll();
  static void Clear();
};
