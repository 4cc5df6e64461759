// The headless backend: a virtual clock that moves only when the program waits, an input queue fed by a
// driver, frames kept in memory, and recorders for every outside effect (error boxes, launches, sound).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Host.h"

namespace host::headless {

struct Options {
  int32_t display_depth = 32;
  std::filesystem::path config_dir;   // empty: a fresh directory under the system's temporary directory
  std::filesystem::path data_dir;     // empty: the same
  std::filesystem::path program_dir;  // empty: beside the executable
  uint32_t quantum_ms = 1;            // what an empty poll or a yield lets pass
  bool audio_device = true;
  uint32_t audio_rate = 22050;
  uint32_t seed = 1;
  // Launches start real processes (xdg-open and lp found on the PATH); else they are only recorded.
  bool real_processes = false;
  // Clock reads without time passing before the watchdog aborts the run.
  uint64_t watchdog_reads = 20'000'000;
};

// Everything the program did that a person would have seen or heard.
struct Record {
  std::vector<std::string> error_boxes;  // "caption: text"
  std::vector<std::vector<std::string>> spawned;
  std::vector<int16_t> audio;         // interleaved stereo, in step with the clock
  uint64_t audio_frames_dropped = 0;  // beyond the capture limit
};

class HeadlessHost {
 public:
  explicit HeadlessHost(const Options& options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Host Services();
  const Options& options() const { return options_; }

  // --- state a driver or test reads (only while the program waits) ---
  uint32_t Now() const { return now_; }
  const std::vector<uint32_t>& Frame() const { return frame_; }
  uint64_t FramesPresented() const { return presented_; }
  bool FullScreen() const { return full_screen_; }
  bool Minimized() const { return minimized_; }
  const std::string& Title() const { return title_; }
  const CursorImage* Cursor() const { return cursor_set_ ? &cursor_ : nullptr; }
  StockCursor Stock() const { return stock_; }
  std::string& ClipboardText() { return clipboard_; }
  Record& record() { return record_; }
  void SetDisplayDepth(int32_t depth) { options_.display_depth = depth; }

  // --- input, enqueued by the driver ---
  void Enqueue(const Event& e) { queue_.push_back(e); }
  size_t QueueSize() const { return queue_.size(); }
  uint32_t Buttons() const { return buttons_; }
  void SetButtons(uint32_t b) { buttons_ = b; }

  // --- lockstep with a driver thread ---
  // Called by the program whenever it finds the queue empty; hands control to the driver when the
  // driver's target time has come. Returns once the program may go on.
  void Checkpoint();
  void Advance(uint32_t ms);

  // Driver side of the handshake.
  void SetTarget(uint32_t t) { target_ = t; }
  bool DriverAttached() const { return attached_; }
  void Attach() { attached_ = true; }
  void ResumeProgramAndWait();  // driver thread: run the program until it hands control back
  void ProgramFinished();       // program thread: last call
  void WaitForProgram();        // driver thread: wait for the first hand-over
  bool Finished() const { return finished_; }

 private:
  class ClockImpl;
  class InputImpl;
  class VideoImpl;
  class AudioImpl;
  class ClipboardImpl;
  class DialogsImpl;
  class FilesImpl;
  class LauncherImpl;
  class RandomImpl;
  friend class ClockImpl;
  friend class InputImpl;
  friend class VideoImpl;
  friend class AudioImpl;
  friend class ClipboardImpl;
  friend class DialogsImpl;
  friend class FilesImpl;
  friend class LauncherImpl;
  friend class RandomImpl;

  void ReadClock();
  void PullAudio(uint32_t ms);

  Options options_;
  uint32_t now_ = 0;
  uint64_t reads_since_advance_ = 0;
  std::deque<Event> queue_;
  int32_t pointer_x_ = 0, pointer_y_ = 0;
  uint32_t modifiers_ = 0;
  uint32_t buttons_ = 0;
  std::vector<uint32_t> frame_;
  uint64_t presented_ = 0;
  bool full_screen_ = true;
  bool minimized_ = false;
  std::string title_;
  CursorImage cursor_{};
  bool cursor_set_ = false;
  StockCursor stock_ = StockCursor::Arrow;
  std::string clipboard_;
  Record record_;
  AudioSource* audio_source_ = nullptr;
  bool audio_paused_ = false;
  uint64_t audio_frames_ = 0;
  double audio_carry_ = 0;
  uint64_t rng_;
  std::filesystem::path temp_dir_;

  // Handshake.
  bool attached_ = false;
  bool just_resumed_ = false;
  uint32_t target_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  enum class Turn { Program, Driver } turn_ = Turn::Program;
  bool finished_ = false;

  std::unique_ptr<ClockImpl> clock_;
  std::unique_ptr<InputImpl> input_;
  std::unique_ptr<VideoImpl> video_;
  std::unique_ptr<AudioImpl> audio_;
  std::unique_ptr<ClipboardImpl> clipboard_impl_;
  std::unique_ptr<DialogsImpl> dialogs_;
  std::unique_ptr<FilesImpl> files_;
  std::unique_ptr<LauncherImpl> launcher_;
  std::unique_ptr<RandomImpl> random_;
};

// Runs the program on its own thread in lockstep with the caller: exactly one of the two runs at a time,
// so tests read the program's state safely whenever a driver call has returned.
class Driver {
 public:
  explicit Driver(const Options& options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  HeadlessHost& host() { return host_; }

  // Installs the headless services and runs `program` (which returns the exit code) until it first waits
  // for input. The services stay installed until the driver is destroyed.
  void Launch(std::function<int()> program);

  void Move(int32_t x, int32_t y);
  void Down(int32_t x, int32_t y, uint8_t button = kButtonLeft);
  void Up(int32_t x, int32_t y, uint8_t button = kButtonLeft);
  void Click(int32_t x, int32_t y);
  void RightClick(int32_t x, int32_t y);
  // The button goes up where the program cannot see it (outside every window of the program).
  void ReleaseUnseen(uint8_t button = kButtonLeft);
  void Key(int32_t key, uint32_t modifiers = 0);  // down and up
  void KeyDown(int32_t key, uint32_t modifiers = 0);
  void KeyUp(int32_t key, uint32_t modifiers = 0);
  void Type(const std::string& windows1252);
  void Post(const Event& e) { host_.Enqueue(e); }
  void SetActive(bool active);

  // Lets the program run until `ms` virtual milliseconds have passed (at least one pass of its loop).
  void Advance(uint32_t ms);
  // Advances in steps of `step_ms` until `done()` holds or `max_ms` have passed; returns done().
  bool RunUntil(const std::function<bool()>& done, uint32_t max_ms, uint32_t step_ms = 10);

  const std::vector<uint32_t>& Frame() const { return host_.Frame(); }
  uint32_t Pixel(int32_t x, int32_t y) const;
  bool SaveFrame(const std::filesystem::path& png) const;

  // Asks the program to quit and runs it to its end; returns its exit code.
  int Quit(uint32_t max_ms = 60000);
  bool Finished() const { return host_.Finished(); }
  int ExitCode() const { return exit_code_; }

 private:
  HeadlessHost host_;
  Host previous_;
  std::thread thread_;
  int exit_code_ = 0;
  int32_t x_ = 0, y_ = 0;
};

// Display size the program and the driver agree on.
inline constexpr int32_t kDisplayWidth = 640;
inline constexpr int32_t kDisplayHeight = 480;

}  // namespace host::headless
