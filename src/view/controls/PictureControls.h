// Controls drawn from picture strips: every look of a control lies in one picture, one pixel apart,
// and the control picks its look by its source offset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "view/View.h"

namespace content {
class RegionMapItem;
}

// A command id and its argument; a pair with id 0 is never sent.
struct CommandPair {
  int32_t command = 0;
  intptr_t argument = 0;
};

// Draws the window's pending paints and shows the display now (for feedback inside a handler).
void UpdateAndPresent(ViewWindow* window);

class StripView : public View {
 public:
  enum Layout : int32_t { kHorizontal = 0, kVertical = 1, kDisabledLook = 4 };
  StripView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
            int32_t height, int32_t cursor, int32_t layout);
  int16_t OnCommand(int32_t command, intptr_t argument) override { return 0; }
  void Paint(Surface& surface, const Rect& clip) override;
  int32_t Layout() const { return layout_; }

 protected:
  int32_t layout_;
};

class PushButton : public StripView {
 public:
  PushButton(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
             int32_t height, int32_t cursor, int32_t layout);
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void Enable(int16_t enabled, int32_t redraw) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;

  void SetClickCommand(int32_t command, intptr_t argument) { click_ = {command, argument}; }
  void SetRepeatCommand(int32_t command, intptr_t argument) { repeat_ = {command, argument}; }
  void SetRepeatInterval(int32_t ms) { interval_ = ms < 0 ? 0 : ms; }
  bool Tracking() const { return tracking_; }

 private:
  void Look(int32_t look);
  void Send(const CommandPair& p);
  int32_t interval_ = 100;
  bool tracking_ = false;
  bool shown_pressed_ = false;
  int16_t feedback_ = 1;
  uint32_t last_ = 0;
  uint32_t delay_ = 500;
  CommandPair click_, repeat_;
};

class MediaPairView : public View {
 public:
  MediaPairView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                int32_t height, int32_t cursor)
      : View(id, window, owner, left, top, width, height, cursor) {}
  void SetSecondItem(content::MediaItem* item) { second_ = item; }
  void ClearPicture() override;
  int16_t Play() override;
  void Stop() override;
  void Seek(int32_t position) override;
  int32_t GetLength() override;
  int16_t IsPlaying() override;
  int16_t Poll() override;
  void SetLooping(int16_t flag) override;

 private:
  content::MediaItem* second_ = nullptr;
};

class TextLabel : public View {
 public:
  enum Alignment : int32_t { kLeft = 0, kRight = 1, kCentre = 2 };
  TextLabel(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
            int32_t height, int32_t alignment, int32_t cursor);
  int16_t OnCommand(int32_t command, intptr_t argument) override { return 0; }
  void Paint(Surface& surface, const Rect& clip) override;

  void SetText(const char* text);
  const std::string& Text() const { return text_; }
  bool HasText() const { return has_text_; }
  void SetColors(RgbColor text, RgbColor background) {
    text_colour_ = text;
    background_ = background;
  }
  void SetFont(int32_t number, int32_t style, int32_t size) {
    font_ = number;
    style_ = style;
    size_ = size;
  }

 protected:
  std::string text_;
  bool has_text_ = false;
  int32_t alignment_;
  RgbColor text_colour_ = kBlack;
  RgbColor background_ = kWhite;
  int32_t font_ = 0, style_ = 0, size_ = 8;
};

class StickerLabel : public TextLabel {
 public:
  StickerLabel(int32_t id, ViewWindow* window);
  void OnKeyDown(int32_t key, uint32_t modifiers) override { EndModal(-1); }
  void Paint(Surface& surface, const Rect& clip) override;
  // Sizes the label to its text; the view's rectangle becomes (0, 0, width, height).
  Point Measure(Surface& surface);

 private:
  RgbColor light_{57311, 57311, 57311};
  RgbColor dark_ = kBlack;
};

class Slider : public View {
 public:
  Slider(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
         int32_t height, int32_t cursor)
      : View(id, window, owner, left, top, width, height, cursor) {}
  void SetCommand(int32_t command) { command_ = command; }
  void OnMouseDown(const MouseEvent& e) override;
  void Paint(Surface& surface, const Rect& clip) override;

 private:
  int32_t command_ = 0;
};

class RegionMapView : public View {
 public:
  RegionMapView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                int32_t height, int32_t cursor, int16_t no_highlight);
  ~RegionMapView() override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseLeave() override;
  void UpdateCursor(const MouseEvent& e) override;
  int16_t IsPlaying() override { return 1; }
  int16_t Poll() override;
  virtual void Highlight(int16_t on);

  // Takes ownership of the item (the previous one is deleted).
  void SetRegionMap(std::unique_ptr<content::RegionMapItem> item);
  void SetHoverCommand(int32_t command) { hover_ = command; }
  void SetClickCommand(int32_t command) { click_ = command; }
  void Select(int32_t region, int16_t blink);
  int32_t CurrentRegion() const { return current_; }
  bool HighlightShown() const { return shown_; }
  const Rect& RegionRect() const { return region_rect_; }

 private:
  int32_t RegionAt(int32_t x, int32_t y) const;
  void MakeCurrent(int32_t region);
  std::unique_ptr<content::RegionMapItem> map_;
  int32_t current_ = 0;
  std::unique_ptr<BitMask> region_mask_;
  Rect region_rect_{};
  uint32_t last_blink_ = 0;
  uint32_t blink_ms_ = 500;
  bool shown_ = false;
  int16_t no_highlight_ = 0;
  int32_t hover_ = 0, click_ = 0;
};

class MovieBar : public View {
 public:
  static constexpr int32_t kHeight = 16;
  MovieBar(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
           int32_t cursor);
  int16_t Reset() override;
  int16_t Play() override;
  void Stop() override;
  int16_t IsPlaying() override { return playing_ ? 1 : 0; }
  int16_t Poll() override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void Paint(Surface& surface, const Rect& clip) override;

  void SetMovieView(View* view);
  int32_t ThumbPosition() const { return thumb_; }
  bool Playing() const { return playing_; }

 private:
  enum Part { kNone, kPlay, kBack, kForward, kThumb, kTrack };
  int32_t TrackLength() const { return Width() - 57; }
  int32_t ThumbForMovie() const;
  void SeekToThumb();
  void DrawPiece(Surface& s, int32_t x, int32_t strip_x, int32_t width, const Rect& clip, const BitMask* mask);
  bool tracking_ = false;
  Part pressed_ = kNone;
  uint32_t last_step_ = 0;
  uint32_t step_delay_ = 500;
  int32_t drawn_ = 0;
  int32_t thumb_ = 0;
  int32_t drag_offset_ = 0;
  int32_t drag_start_ = 0;
  std::unique_ptr<BitMask> thumb_mask_;
  bool playing_ = false;
  bool was_playing_ = false;
  View* movie() const { return movie_.get(); }
  ViewLink movie_;
};
