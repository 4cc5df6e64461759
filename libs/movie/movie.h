// Movie engine over libavformat/libavcodec: movies, their frames, and controllers that play them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "movie/image.h"
#include "movie/pict.h"

namespace movie {

using TimeValue = int64_t;

// A time in some time scale (units per second).
struct TimeRecord {
  TimeValue value = 0;
  int32_t scale = 1000;
};
// Converts to another scale, rounding to the nearest unit.
TimeValue ConvertTime(const TimeRecord& t, int32_t new_scale);

// Milliseconds from the program's clock.
using ClockFn = std::function<uint32_t()>;

// A frame ready to draw at the controller's rectangle (already scaled to its size).
struct VideoFrame {
  Rect rect;  // where it belongs in the controller's window
  int width = 0, height = 0;
  const Xrgb* pixels = nullptr;      // width x height, stride width
  const uint8_t* indices = nullptr;  // with a display palette set: matched, ordered dither
  TimeValue time = 0;                // movie time of the frame
};
using FrameSink = std::function<void(const VideoFrame&)>;

// Interleaved signed 16-bit PCM at the movie's own rate.
struct AudioBlock {
  const int16_t* samples = nullptr;
  int frames = 0;
  int channels = 0;
  int rate = 0;
  int volume = 255;  // 0-255, applied by the mixer
};
using AudioSink = std::function<void(const AudioBlock&)>;

struct TrackInfo {
  bool video = false;
  std::string codec;    // libavcodec's name
  uint32_t fourcc = 0;  // the sample description's type
  int width = 0, height = 0, depth = 0;
  int sample_rate = 0, channels = 0;
  int64_t frames = 0;
  double seconds = 0;
};

namespace detail {
struct Source;
}

class MovieFile {
 public:
  // Null when the file cannot be opened or is not a QuickTime movie.
  static std::unique_ptr<MovieFile> Open(const std::string& path);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class Movie {
 public:
  static std::unique_ptr<Movie> FromFile(const MovieFile& file);
  static std::unique_ptr<Movie> Open(const std::string& path);
  // A whole movie file held in memory (at most kMaxMemoryMovie bytes); the movie keeps the bytes.
  static std::unique_ptr<Movie> OpenMemory(std::vector<uint8_t> bytes);
  static constexpr size_t kMaxMemoryMovie = size_t{256} << 20;
  ~Movie();
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  Rect Box() const { return box_; }
  TimeValue Duration() const { return duration_; }
  int32_t TimeScale() const { return scale_; }
  int32_t PreferredRate() const { return rate_; }  // 16.16 fixed, 0x10000 normal speed
  void SetActive(bool active) { active_ = active; }
  bool Active() const { return active_; }
  TimeValue CurrentTime() const { return time_; }
  void SetTime(TimeValue t);
  const std::vector<TrackInfo>& Tracks() const { return tracks_; }

  // The frame shown at a time, as a picture; null when there is no video or decoding fails.
  std::unique_ptr<Picture> PictureAt(TimeValue t);
  // Frame by number (0-based) or at a time, native size.
  int64_t FrameCount() const;
  bool FrameByIndex(int64_t n, Image& out);
  bool FrameAt(TimeValue t, Image& out);
  // Index of the frame shown at time t, -1 before the first.
  int64_t FrameIndexAt(TimeValue t) const;
  TimeValue FrameTime(int64_t n) const;

 private:
  Movie();
  struct Impl;
  static std::unique_ptr<Movie> OpenSource(const char* path, std::vector<uint8_t>* bytes, detail::Source& src);
  std::unique_ptr<Impl> impl_;
  Rect box_;
  TimeValue duration_ = 0;
  int32_t scale_ = 600;
  int32_t rate_ = 0x10000;
  bool active_ = false;
  TimeValue time_ = 0;
  std::vector<TrackInfo> tracks_;
  friend class Controller;
};

class Controller {
 public:
  // The numbered actions the program sends.
  enum Action : int {
    kIdle = 1,
    kPlay = 8,         // param: rate, 16.16 fixed; 0 stops
    kGoToTime = 12,    // param: const TimeRecord*
    kSetVolume = 14,   // param: 0-255
    kStep = 18,        // param: +1 or -1
    kSetLooping = 21,  // param: flag
    kGetPlaying = 42,  // param: int32_t* that receives non-zero while playing
  };

  // The clock may be empty only if the controller is never played. window is the program's own handle.
  static std::unique_ptr<Controller> Create(Movie& movie, const Rect& rect, int flags, intptr_t window, ClockFn clock);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Status 0 on success, -50 for an unknown action or bad parameter.
  int DoAction(int action, intptr_t param);

  void Idle();
  void Play(int32_t rate);
  void GoToTime(TimeValue t);
  void SetVolume(int volume);
  int Volume() const { return volume_; }
  void Step(int direction);
  void SetLooping(bool looping) { looping_ = looping; }
  bool Looping() const { return looping_; }
  bool IsPlaying() const { return rate_ != 0; }
  TimeValue CurrentTime() const { return movie_.CurrentTime(); }
  void MoveTo(const Rect& rect);
  Rect GetRect() const { return rect_; }
  intptr_t Window() const { return window_; }
  Movie& GetMovie() { return movie_; }

  void SetFrameSink(FrameSink sink) { frame_sink_ = std::move(sink); }
  void SetAudioSink(AudioSink sink) { audio_sink_ = std::move(sink); }
  // The 8-bit display's palette; null for the true-colour display.
  void SetDisplayPalette(std::shared_ptr<const PaletteMap> palette) { palette_ = std::move(palette); }
  // Hands the frame at the current time to the frame sink again (after the window was repainted).
  void Redraw();

 private:
  Controller(Movie& movie, const Rect& rect, intptr_t window, ClockFn clock);
  void Show(int64_t index);
  void Restart(uint32_t now);
  Movie& movie_;
  Rect rect_;
  intptr_t window_;
  ClockFn clock_;
  FrameSink frame_sink_;
  AudioSink audio_sink_;
  std::shared_ptr<const PaletteMap> palette_;
  int32_t rate_ = 0;
  bool looping_ = false;
  int volume_ = 255;
  uint32_t start_ms_ = 0;
  TimeValue start_time_ = 0;
  int64_t shown_ = -2;
  std::vector<Xrgb> scaled_;
  std::vector<uint8_t> indices_;
};

}  // namespace movie
