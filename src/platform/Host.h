// The host layer: the small interfaces through which the program meets the machine. Each has an SDL2
// and a headless implementation. Nothing above this layer includes SDL.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The 32-bit millisecond tick and the only ways to let time pass.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t Ticks() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  virtual void Yield() = 0;
};

enum class EventType : uint8_t {
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,
  KeyUp,
  Text,
  Quit,
  Activate,
  Deactivate,
};

enum MouseButton : uint8_t { kButtonLeft = 1, kButtonRight = 3 };

// Key modifiers as the views receive them.
enum Modifier : uint32_t { kModShift = 1, kModCtrl = 2, kModAlt = 4, kModRepeat = 8 };

// Virtual key codes (Windows values, which the title's handlers compare against).
enum Key : int32_t {
  kKeyBack = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyMenu = 0x12,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyPrior = 0x21,
  kKeyNext = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  // '0'-'9' and 'A'-'Z' are their ASCII codes.
  kKeyF1 = 0x70,
};

struct Event {
  EventType type = EventType::MouseMove;
  int32_t x = 0, y = 0;    // mouse position in display (640 x 480) coordinates
  uint8_t button = 0;      // MouseDown/MouseUp
  int32_t key = 0;         // KeyDown/KeyUp: virtual key code
  uint32_t modifiers = 0;  // Modifier bits
  std::string text;        // Text: Windows-1252 bytes
};

class Input {
 public:
  virtual ~Input() = default;
  // Non-blocking: takes the next event when there is one.
  virtual bool Poll(Event& out) = 0;
  // Waits at most timeout_ms for an event to arrive (does not take it).
  virtual void Wait(uint32_t timeout_ms) = 0;
  // Drops every queued mouse and keyboard event.
  virtual void DiscardInput() = 0;
  virtual void PointerPosition(int32_t& x, int32_t& y) = 0;
  virtual uint32_t ModifierState() = 0;
  // Bit 0: left button held, bit 1: right button held.
  virtual uint32_t ButtonState() = 0;
};

// A monochrome 32 x 32 cursor: and/xor planes as in a Windows cursor resource, one bit a pixel.
struct CursorImage {
  uint8_t and_mask[128];
  uint8_t xor_mask[128];
  int32_t hot_x = 0, hot_y = 0;
};

enum class StockCursor : uint8_t { Arrow, Wait };

class Video {
 public:
  virtual ~Video() = default;
  // A finished 640 x 480 XRGB8888 frame.
  virtual void Present(const uint32_t* pixels, int32_t width, int32_t height, int32_t stride_pixels) = 0;
  virtual void SetCursor(const CursorImage* image) = 0;  // null: the arrow
  virtual void SetStockCursor(StockCursor cursor) = 0;
  virtual void SetFullScreen(bool full) = 0;
  virtual bool IsFullScreen() = 0;
  virtual void Minimize() = 0;
  virtual void SetTitle(const std::string& utf8) = 0;
  // Colour depth of the display in bits (the program needs at least 8).
  virtual int32_t DisplayDepth() = 0;
};

// Pulls signed 16-bit interleaved stereo samples from the program's mixer.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void Mix(int16_t* out, uint32_t frames) = 0;
};

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual bool HasDevice() = 0;
  virtual uint32_t SampleRate() = 0;
  // The source is pulled from the device's callback, which touches nothing else. Null stops pulling.
  virtual void SetSource(AudioSource* source) = 0;
  virtual void Pause(bool paused) = 0;
  // Frames the device has played since it started (what was heard, not what was queued).
  virtual uint64_t FramesPlayed() = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& utf8) = 0;
  virtual bool HasText() = 0;
  virtual std::string GetText() = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal error box; returns when the user has closed it.
  virtual void ErrorBox(const std::string& caption_utf8, const std::string& text_utf8) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::filesystem::path ConfigDir() = 0;   // holds the INI file
  virtual std::filesystem::path DataDir() = 0;     // preferences and missions; empty: none
  virtual std::filesystem::path ProgramDir() = 0;  // beside the executable
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts argv[0] (an absolute path, or a bare name on the PATH) with argv, never through a shell. The
  // handler gets the exit status from a later Reap. False when the program could not be started.
  virtual bool Spawn(const std::vector<std::string>& argv, std::function<void(int32_t)> on_exit = {}) = 0;
  // From the idle pass: collects the children that have ended.
  virtual void Reap() = 0;
  // A program on the PATH; empty when there is none.
  virtual std::filesystem::path FindProgram(const std::string& name) = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  virtual uint32_t Next() = 0;
};

// The set of services the program runs on.
struct Host {
  Clock* clock = nullptr;
  Input* input = nullptr;
  Video* video = nullptr;
  AudioOut* audio = nullptr;
  Clipboard* clipboard = nullptr;
  Dialogs* dialogs = nullptr;
  FileSystem* files = nullptr;
  Launcher* launcher = nullptr;
  Random* random = nullptr;
};

// The host the process runs on; set once at start-up (tests install their own).
Host& Current();
void Install(const Host& host);

}  // namespace host
