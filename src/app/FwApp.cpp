#include "app/FwApp.h"

#include "app/NativeWindow.h"
#include "app/ProcessState.h"
#include "content/MediaItem.h"
#include "graphics/Palette.h"
#include "platform/Wake.h"

namespace app {
namespace {
FwApp* g_app = nullptr;
// The longest rest when nothing asked for the loop: a safety net, since events end a rest at once.
constexpr uint32_t kLongestRestMs = 1000;
// While a view holds the mouse its tracking runs from synthetic moves, as often as this.
constexpr uint32_t kHeldMouseRestMs = 10;
}  // namespace

FwApp* TheApp() { return g_app; }
void SetTheApp(FwApp* a) { g_app = a; }

uint16_t NextVolumeUp(uint16_t current) {
  for (uint16_t level : kVolumeTable)
    if (level > current) return level;
  return current;
}

uint16_t NextVolumeDown(uint16_t current) {
  for (auto it = kVolumeTable.rbegin(); it != kVolumeTable.rend(); ++it)
    if (*it < current) return *it;
  return current;
}

FwApp::FwApp() = default;

FwApp::~FwApp() {
  if (g_app == this) g_app = nullptr;
}

void FwApp::ShowError(int32_t id) {
  if (IsQuitting()) return;
  if (hooks_.show_error) {
    hooks_.show_error(id);
    return;
  }
  if (auto* d = host::Current().dialogs) d->ErrorBox("Astravel", "Error " + std::to_string(id));
}

void FwApp::ShowCursor(int32_t index) {
  if (views_) views_->ShowCursor(index);
}

uint16_t FwApp::wave_volume() { return hooks_.get_wave_volume ? hooks_.get_wave_volume() : volume_; }

int16_t FwApp::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case kCmdShowError:
      ShowError(static_cast<int32_t>(argument));
      return 1;
    case kCmdQuit:
    case kCmdQuitNow:
      QuitNow();
      return 1;
    case kCmdOpenStartScreen:
      return OnCommand(kCmdGotoScreen, start_screen_id_ == -1 ? 30000 : start_screen_id_);
    case kCmdGotoScreen:
      pending_screen_id_ = static_cast<int32_t>(argument);
      return 1;
    case kCmdScreenArgument:
      screen_argument_ = ArgumentBlock::FromArgument(argument);
      return 1;
    case kCmdVolumeUp:
    case kCmdVolumeDown: {
      uint16_t now = wave_volume();
      uint16_t next = command == kCmdVolumeUp ? NextVolumeUp(now) : NextVolumeDown(now);
      if (next != now) {
        volume_changed_by_user_ = true;
        volume_ = next;
        if (hooks_.set_wave_volume) hooks_.set_wave_volume(next);
      }
      return 1;
    }
    case kCmdInternetDocument:
      if (hooks_.internet_document) hooks_.internet_document();
      return 1;
    case kCmdPrint:
      if (hooks_.print) hooks_.print(argument);
      return 1;
    case kCmdMinimize:
      if (auto* v = host::Current().video) v->Minimize();
      return 1;
    case kCmdToggleFullScreen:
      frame_changed_by_user_ = true;
      SetFullScreen(!full_screen_);
      return 1;
    case kCmdToggleMenu:
      ShowMenu(!menu_visible_);
      return 1;
    default:
      return 0;
  }
}

void FwApp::SetFullScreen(bool full) {
  auto& stack = WindowStack::Get();
  // The hide window covers the display while the frame changes its shape.
  NativeWindow* hide = stack.Create(kHideWindowClass, "", {0, 0, kScreenWidth, kScreenHeight}, nullptr, 0, nullptr);
  full_screen_ = 0;
  if (auto* v = host::Current().video) v->SetFullScreen(full);
  full_screen_ = full ? 1 : 0;
  if (hide) stack.Destroy(hide);
}

void FwApp::ShowMenu(bool show) {
  auto& stack = WindowStack::Get();
  NativeWindow* hide = stack.Create(kHideWindowClass, "", {0, 0, kScreenWidth, kScreenHeight}, nullptr, 0, nullptr);
  bool ok = views_ && views_->SetMenuVisible(show);
  if (ok) menu_visible_ = show ? 1 : 0;
  if (hide) stack.Destroy(hide);
}

void FwApp::QuitNow() {
  SetQuitting(true);
  PostCloseFrame();
}

bool FwApp::CloseActiveDialog() {
  const auto& order = WindowStack::Get().InOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    NativeWindow* w = *it;
    if (w->child_id() != 0 || !w->EffectivelyVisible() || !w->EffectivelyEnabled()) continue;
    if (w->class_name() != kDialogWindowClass) return false;
    if (w->proc()) w->proc()->OnCloseRequest(*w);
    return true;
  }
  return false;
}

void FwApp::PostQuitMessage(int32_t code) { posted_.push_back({Posted::Quit, code}); }
void FwApp::PostCloseFrame() { posted_.push_back({Posted::Close, 0}); }
void FwApp::PostCommand(int32_t command, intptr_t argument) { posted_.push_back({Posted::Command, command, argument}); }

// ---------------------------------------------------------------------------------------------------------
// Start-up chain

int16_t FwApp::Init(const StartRecord& start) {
  start_.instance = start.instance;
  start_.previous_instance = start.previous_instance;
  if (!CheckSystemVersion()) return 0;
  if (!CheckDisplay()) return 0;
  if (!ReservedStartHook1()) return 0;
  if (!RegisterWindowClasses()) return 0;
  if (!LoadResources()) return 0;
  if (!CreateFrameWindow()) return 0;
  if (!CreateMainView()) return 0;
  SetFullScreen(!start_framed_);
  if (!InitMovies()) return 0;
  if (!LoadConfiguration()) return 0;
  if (!InitSound()) return 0;
  if (!ReservedStartHook2()) return 0;
  return 1;
}

int16_t FwApp::CheckSystemVersion() {
  // Every kernel this build runs on is a 32-bit-or-better one.
  return 1;
}

int16_t FwApp::CheckDisplay() {
  auto* v = host::Current().video;
  colour_depth_ = v ? v->DisplayDepth() : 0;
  if (colour_depth_ < 8) {
    ShowError(1008);
    return 0;
  }
  return 1;
}

int16_t FwApp::InitMovies() {
  if (movies_ready_) return 1;
  // Without an installed engine the step does not claim the movie system is ready.
  if (!hooks_.init_movies) return 1;
  if (!hooks_.init_movies()) return 0;
  movies_ready_ = 1;
  return 1;
}

void FwApp::ExitMovies() {
  if (!movies_ready_) return;
  if (hooks_.exit_movies) hooks_.exit_movies();
  movies_ready_ = 0;
}

int16_t FwApp::RegisterWindowClasses() {
  classes_registered_ = true;
  InstallScreenTransitions();
  return 1;
}

void FwApp::UnregisterWindowClasses() { classes_registered_ = false; }

int16_t FwApp::LoadResources() {
  if (!LoadStandardCursors()) return 0;
  if (!LoadPalettes()) return 0;
  if (!LoadStrings()) return 0;
  // The menu and the accelerator table are compiled in.
  menu_ = this;
  accelerators_ = this;
  return 1;
}

int16_t FwApp::LoadPalettes() { return ::LoadPalettes() ? 1 : 0; }
int16_t FwApp::LoadStandardCursors() { return 1; }
int16_t FwApp::LoadStrings() { return 1; }

int16_t FwApp::LoadConfiguration() {
  if (ReadIniSettings()) return 1;
  media_missing_ = true;
  return 0;
}

int16_t FwApp::ReadIniSettings() { return hooks_.read_configuration ? (hooks_.read_configuration() ? 1 : 0) : 1; }

int16_t FwApp::InitSound() {
  auto* a = host::Current().audio;
  sound_device_ = a && a->HasDevice() ? 1 : 0;

  return 1;
}

void FwApp::ExitSound() { sound_device_ = 0; }

int16_t FwApp::CreateFrameWindow() {
  frame_created_ = true;
  return 1;
}

int16_t FwApp::CreateMainView() { return views_ && views_->CreateMainView() ? 1 : 0; }

void FwApp::Terminate() {
  UnregisterWindowClasses();
  ReservedResourceHook();
  ExitSound();
  ExitMovies();
  ReservedExitHook1();
  ReservedExitHook2();
}

int32_t FwApp::Main(const StartRecord& start) {
  int32_t result = 0;
  if (Init(start) && InitInstance()) result = Run();
  ExitInstance();
  Terminate();
  return result;
}

// ---------------------------------------------------------------------------------------------------------
// Loop

bool FwApp::TakePosted(int32_t& code, bool& quit) {
  if (posted_.empty()) return false;
  PostedMessage m = posted_.front();
  posted_.pop_front();
  if (m.kind == Posted::Command) {
    OnCommand(m.code, m.argument);
    quit = false;
    return true;
  }
  quit = m.kind == Posted::Quit;
  code = m.code;
  if (m.kind == Posted::Close && frame_created_) {
    // Closing destroys the frame, and its destruction posts the quit message.
    frame_created_ = false;
    SetQuitting(true);
    PostQuitMessage(0);
  }
  return true;
}

void FwApp::Dispatch(const host::Event& e) {
  switch (e.type) {
    case host::EventType::Quit:
      // The request goes to the active window: a modal dialog closes (its screen ends with 0), the frame
      // closes the program.
      if (CloseActiveDialog()) return;
      PostCloseFrame();
      return;
    case host::EventType::Activate:
    case host::EventType::Deactivate:
      SetInactive(e.type == host::EventType::Deactivate);
      if (hooks_.on_activate) hooks_.on_activate(e.type == host::EventType::Activate);
      if (views_) views_->OnActivate(e.type == host::EventType::Activate);
      return;
    case host::EventType::KeyDown:
      // The accelerator table: Ctrl+H, Ctrl+W, Ctrl+M.
      if ((e.modifiers & (host::kModCtrl | host::kModAlt | host::kModShift)) == host::kModCtrl &&
          !(e.modifiers & host::kModRepeat)) {
        int32_t cmd = e.key == 'H'   ? kCmdMinimize
                      : e.key == 'W' ? kCmdToggleFullScreen
                      : e.key == 'M' ? kCmdToggleMenu
                                     : 0;
        if (cmd) {
          OnCommand(cmd, 0);
          return;
        }
      }
      if ((e.modifiers & (host::kModCtrl | host::kModAlt | host::kModShift)) == host::kModAlt && e.key == 'S' &&
          !(e.modifiers & host::kModRepeat) && hooks_.screenshot) {
        hooks_.screenshot();
        return;
      }
      break;
    default:
      break;
  }
  if (views_) views_->DispatchInput(e);
}

bool FwApp::Pump(int32_t& code) {
  bool quit = false;
  if (TakePosted(code, quit)) return !quit;
  auto& h = host::Current();
  host::Event e;
  if (h.input && h.input->Poll(e)) {
    Dispatch(e);
    return true;
  }
  if (views_) views_->PaintAndPresent();
  // Children that ended are collected here, whatever else the idle pass does.
  if (h.launcher) h.launcher->Reap();
  int16_t more = OnIdle();
  // What the idle pass drew (a sticker, a blink) is shown before the loop rests.
  if (views_) views_->PaintAndPresent();
  // Nothing more to do now: rest until the next event or the next thing due, so that an idle program sleeps.
  uint32_t longest = views_ && views_->MouseHeld() ? kHeldMouseRestMs : kLongestRestMs;
  uint32_t rest = host::TakeRest(h.clock ? h.clock->Ticks() : 0, longest);
  if (posted_.empty() && (!more || IsInactive()) && h.input && rest) h.input->Wait(rest);
  return true;
}

int32_t FwApp::Run() {
  int32_t code = 0;
  while (Pump(code)) {}
  return code;
}

int32_t FwApp::RunModalLoop(int16_t* done) {
  int32_t code = 0;
  ++modal_depth_;
  while (!*done) {
    if (!Pump(code)) {
      // The outer loop must see the quit message too.
      PostQuitMessage(code);
      break;
    }
  }
  --modal_depth_;
  return 0;
}

int16_t FwApp::OnIdle() {
  if (IsInactive()) return 0;
  if (!views_) return 0;
  if (views_->MouseHeld()) {
    views_->SynthesizeMouseMove();
    return 0;
  }
  views_->StickerIdle();
  if (views_->TakeHitTestAgain()) views_->SynthesizeMouseMove();
  if (content::MediaIdleTable::IdlePass()) return 1;
  if (views_->PollPlayingViews()) return 1;
  return 0;
}

void FwApp::OpenPendingScreen() {
  if (!views_ || !views_->HasMainView()) return;
  views_->CloseCurrentScreen(*this);
  if (!views_->BuildScreen(pending_screen_id_, screen_argument_.get(), *this)) QuitNow();
  screen_argument_.reset();
}

}  // namespace app
