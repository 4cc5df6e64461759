// The framework application object: start-up chain, message loop with idle processing, nested modal
// loops, screen switching and the framework commands.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ArgumentBlock.h"
#include "app/Seam.h"

namespace app {

// Command ids the framework handles.
enum Command : int32_t {
  kCmdShowError = 1,
  kCmdQuit = 2,
  kCmdOpenStartScreen = 3,
  kCmdGotoScreen = 4,
  kCmdScreenArgument = 5,
  kCmdVolumeUp = 6,
  kCmdVolumeDown = 7,
  kCmdInternetDocument = 8,
  kCmdMissionChanged = 79,
  kCmdPrint = 101,
  kCmdQuitNow = 102,
  kCmdMinimize = 201,
  kCmdToggleFullScreen = 202,
  kCmdToggleMenu = 203,
  kCmdClockRun = 5001,
  kCmdRoomBriefing = 5002,
};

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;

// Wave-out volume levels of the volume commands; both channels get the same level.
inline constexpr std::array<uint16_t, 8> kVolumeTable = {0, 9362, 18724, 28086, 37449, 46811, 56173, 65535};

// Returns the level a volume command moves to, or `current` when there is none in that direction.
uint16_t NextVolumeUp(uint16_t current);
uint16_t NextVolumeDown(uint16_t current);

struct StartRecord {
  void* instance = nullptr;
  void* previous_instance = nullptr;
  const char* command_line = nullptr;
  int32_t show_state = 0;
};

// Hooks through which later layers lend the framework what it drives but does not own.
struct FrameworkHooks {
  std::function<uint16_t()> get_wave_volume;
  std::function<void(uint16_t)> set_wave_volume;
  std::function<bool()> init_movies;  // loads the movie engine; false stops start-up
  std::function<void()> exit_movies;
  std::function<bool()> read_configuration;  // INI, media root and resolver; false when the user gave up
  std::function<void(int32_t)> show_error;   // error box by string id
  std::function<void(intptr_t)> print;       // print the main view with a title (null: the product title)
  std::function<void()> internet_document;
  std::function<void(bool)> on_activate;  // the sound playing is paused and resumed with the program
  std::function<void()> screenshot;       // Alt+S
};

class FwApp : public CommandTarget {
 public:
  FwApp();
  // 0
  ~FwApp() override;
  // 1
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  // 2
  virtual void Reserved2() {}
  // 3
  virtual void OnScreenCreated(Screen* screen) {}
  // 4
  virtual int16_t Init(const StartRecord& start);
  // 5
  virtual void Terminate();
  // 6-9
  virtual int16_t CheckSystemVersion();
  virtual int16_t CheckDisplay();
  virtual int16_t InitMovies();
  virtual void ExitMovies();
  // 10-11
  virtual int16_t ReservedStartHook1() { return 1; }
  virtual void ReservedExitHook1() {}
  // 12-13
  virtual int16_t RegisterWindowClasses();
  virtual void UnregisterWindowClasses();
  // 14-15
  virtual int16_t LoadResources();
  virtual void ReservedResourceHook() {}
  // 16-18
  virtual int16_t LoadConfiguration();
  virtual int16_t InitSound();
  virtual void ExitSound();
  // 19-20
  virtual int16_t ReservedStartHook2() { return 1; }
  virtual void ReservedExitHook2() {}
  // 21-22
  virtual int16_t InitInstance() { return 1; }
  virtual void ExitInstance() {}
  // 23-24
  virtual int16_t CreateFrameWindow();
  virtual int16_t CreateMainView();
  // 25-27
  virtual int32_t RunModalLoop(int16_t* done);
  virtual int32_t Run();
  virtual int16_t OnIdle();
  // 28
  virtual int16_t OpenPopupScreen() { return 0; }
  // 29-30
  virtual void OpenPendingScreen();
  virtual void OnScreenClosing(Screen* screen) {}
  // 31-34
  virtual int16_t LoadPalettes();
  virtual int16_t LoadStandardCursors();
  virtual int16_t LoadStrings();
  virtual int16_t ReadIniSettings();
  // 35
  virtual void GetPreferencesFileName(char* buffer, size_t size) {}

  void OnNotify(int32_t code, View* sender) override {}

  // --- state other layers read ---
  int32_t colour_depth() const { return colour_depth_; }
  bool menu_visible() const { return menu_visible_ != 0; }
  bool full_screen() const { return full_screen_ != 0; }
  bool movies_ready() const { return movies_ready_ != 0; }
  bool sound_device() const { return sound_device_ != 0; }
  int32_t current_screen_id() const { return current_screen_id_; }
  int32_t pending_screen_id() const { return pending_screen_id_; }
  int32_t start_screen_id() const { return start_screen_id_; }
  void set_start_screen_id(int32_t id) { start_screen_id_ = id; }
  // Start framed instead of full screen (the user's choice on the command line).
  void set_start_framed(bool framed) { start_framed_ = framed; }
  // Start-up stopped because no media tree could be located.
  bool media_missing() const { return media_missing_; }
  void set_media_missing() { media_missing_ = true; }
  void set_current_screen_id(int32_t id) {
    current_screen_id_ = id;
    opened_.push_back(id);
  }
  // Every full-window screen opened in this run, in order.
  const std::vector<int32_t>& screens_opened() const { return opened_; }
  ArgumentBlock* screen_argument() { return screen_argument_.get(); }
  void ClearScreenArgument() { screen_argument_.reset(); }
  ViewSystem* views() { return views_; }
  // Nested modal loops running now; screens switch only from the outermost loop.
  int32_t modal_depth() const { return modal_depth_; }
  void SetViewSystem(ViewSystem* v) { views_ = v; }
  FrameworkHooks& hooks() { return hooks_; }
  uint16_t wave_volume();
  // The user changed the frame mode (Ctrl+W or the menu) or the volume (6, 7) in this run.
  bool frame_changed_by_user() const { return frame_changed_by_user_; }
  bool volume_changed_by_user() const { return volume_changed_by_user_; }
  // The wave volume the run starts at (applied once the sound is ready); the last one it set.
  void set_start_volume(uint16_t level) {
    start_volume_ = level;
    has_start_volume_ = true;
  }
  uint16_t last_volume() const { return volume_; }

  // Posted to the loop, taken before any input.
  void PostQuitMessage(int32_t code);
  void PostCloseFrame();
  // A command taken from the loop like a menu choice (a driver's way to send one on the program's thread).
  void PostCommand(int32_t command, intptr_t argument);
  void ShowCursor(int32_t index);
  void ShowError(int32_t string_id);
  // Frame modes: full screen or a window, and the menu bar; the 640 x 480 picture keeps its place.
  void SetFullScreen(bool full);
  void ShowMenu(bool show);

  // The process entry: Init, InitInstance, Run, then ExitInstance and Terminate in every case.
  int32_t Main(const StartRecord& start);

 protected:
  bool TakePosted(int32_t& quit_code, bool& quit);
  void Dispatch(const host::Event& e);
  // Loop body shared by Run and RunModalLoop; false when a quit message was taken.
  bool Pump(int32_t& quit_code);
  void QuitNow();
  // Hands a close request to the active modal dialog; false when the frame is the active window.
  bool CloseActiveDialog();

  int32_t colour_depth_ = 8;
  void* menu_ = nullptr;
  void* accelerators_ = nullptr;
  int16_t menu_visible_ = 0;
  int16_t full_screen_ = 0;
  int16_t movies_ready_ = 0;
  int16_t sound_device_ = 0;
  ViewSystem* views_ = nullptr;  // the main view window lives in the view layer
  int32_t current_screen_id_ = -1;
  int32_t pending_screen_id_ = -1;
  int32_t start_screen_id_ = -1;
  std::unique_ptr<ArgumentBlock> screen_argument_;

  StartRecord start_{};
  int32_t modal_depth_ = 0;
  std::vector<int32_t> opened_;
  bool frame_created_ = false;
  bool start_framed_ = false;
  bool frame_changed_by_user_ = false;
  bool volume_changed_by_user_ = false;
  bool has_start_volume_ = false;
  uint16_t start_volume_ = 65535;
  bool media_missing_ = false;
  bool classes_registered_ = false;
  uint16_t volume_ = 65535;
  FrameworkHooks hooks_;

  enum class Posted { Close, Quit, Command };
  struct PostedMessage {
    Posted kind;
    int32_t code;
    intptr_t argument = 0;
  };
  std::deque<PostedMessage> posted_;
};

// The one application object of the process.
FwApp* TheApp();
void SetTheApp(FwApp* app);

}  // namespace app
