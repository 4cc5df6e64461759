// Movie items: one movie and the controller that plays it in a room's window. While it plays the
// controller draws into the window itself; standing still, the item draws the frame at the current
// time like a picture. The movie's sound goes to a movie voice of the mixer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "content/MediaItem.h"
#include "movie/movie.h"

namespace media {

// What a movie needs from the window it plays in; the window layer installs these. Without them the
// controller still runs (frames are decoded, sound is heard) but nothing reaches a window.
struct MovieWindowHooks {
  // A frame the controller shows while playing, straight to the window.
  std::function<void(content::NativeWindowHandle, const movie::VideoFrame&)> draw_frame;
  // Asks the window to repaint a rectangle (client coordinates).
  std::function<void(content::NativeWindowHandle, const Rect&)> invalidate;
  // The window's pending repaint area, if any (not erased), and clearing it.
  std::function<bool(content::NativeWindowHandle, Rect&)> get_update_rect;
  std::function<void(content::NativeWindowHandle)> validate;
};
void SetMovieWindowHooks(MovieWindowHooks hooks);

// What the volume commands call: sounds and movies together (the active-controller table and the
// movie volume mapping are QuickTime.h's).
void SetSharedVolume(uint16_t volume);

class MovieItem : public content::MediaItem {
 public:
  explicit MovieItem(int32_t id = 0) : MediaItem(id) {}
  ~MovieItem() override;

  bool Load() override;
  void Unload() override;
  int16_t Draw(Surface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x, int32_t source_y,
               const BitMask* mask) override;
  void Attach(content::NativeWindowHandle window, const Rect& rect) override;
  int16_t Start() override;
  void Stop() override;
  void SetPosition(int32_t ms) override;
  int32_t GetPosition() override;
  int32_t GetDuration() override;
  int16_t IsRunning() override;
  int16_t Idle() override;
  void StepForward() override;
  void StepBackward() override;
  void SetLooping(int16_t flag) override;

  movie::Movie* GetMovie() { return movie_.get(); }
  movie::Controller* GetController() { return controller_.get(); }
  int32_t MovieWidth() const { return width_; }
  int32_t MovieHeight() const { return height_; }
  bool Active() const { return active_ != 0; }

 private:
  bool CreateController();
  void Deactivate();
  int32_t ToMs(movie::TimeValue t) const;

  std::unique_ptr<movie::Movie> movie_;
  std::unique_ptr<movie::Controller> controller_;
  int16_t active_ = 0;
  int32_t width_ = 0, height_ = 0;
  content::NativeWindowHandle window_ = nullptr;
  Rect rect_{};
  int voice_ = -1;  // the mixer's movie voice while the controller exists
};

}  // namespace media
