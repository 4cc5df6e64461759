#include "platform/sdl/SdlHost.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/Launcher.h"
#include "platform/UserDirs.h"

namespace host::sdl {
namespace {

constexpr int kW = 640, kH = 480;

std::string Utf8ToCp1252(const char* s) {
  // Windows-1252 code points 0x80-0x9F that differ from Latin-1.
  static const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    uint32_t cp = 0;
    int n = 0;
    if (*p < 0x80) {
      cp = *p;
      n = 1;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F;
      n = 2;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F;
      n = 3;
    } else if ((*p & 0xF8) == 0xF0) {
      cp = *p & 0x07;
      n = 4;
    } else {
      ++p;
      continue;
    }
    bool ok = true;
    for (int i = 1; i < n; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        ok = false;
        n = i;
        break;
      }
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += n;
    if (!ok) continue;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] && kHigh[i] == cp) {
        out.push_back(static_cast<char>(0x80 + i));
        break;
      }
  }
  return out;
}

int32_t MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return kKeyF1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE:
      return kKeyBack;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_PAGEUP:
      return kKeyPrior;
    case SDLK_PAGEDOWN:
      return kKeyNext;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_INSERT:
      return kKeyInsert;
    case SDLK_DELETE:
      return kKeyDelete;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kKeyMenu;
    default:
      return 0;
  }
}

uint32_t Mods(uint16_t m) {
  uint32_t r = 0;
  if (m & KMOD_SHIFT) r |= kModShift;
  if (m & KMOD_CTRL) r |= kModCtrl;
  if (m & KMOD_ALT) r |= kModAlt;
  return r;
}

// The user's own directory, made private when new; empty when the user has no home.
std::filesystem::path XdgDir(const char* var, const char* fallback) {
  std::filesystem::path dir = UserDir(var, fallback);
  if (!dir.empty()) MakePrivateDirs(dir);
  return dir;
}

// The video drivers that show a window to a person, in the order worth trying, each only where its display
// exists: SDL would otherwise fall back to an off-screen driver and run invisibly.
std::vector<const char*> VisibleVideoDrivers() {
  std::vector<const char*> drivers;
  auto set = [](const char* var) {
    const char* v = getenv(var);
    return v && *v;
  };
  if (set("WAYLAND_DISPLAY") && set("XDG_RUNTIME_DIR")) drivers.push_back("wayland");
  if (set("DISPLAY")) drivers.push_back("x11");
  std::error_code ec;
  if (std::filesystem::exists("/dev/dri/card0", ec) || std::filesystem::exists("/dev/dri/card1", ec))
    drivers.push_back("KMSDRM");
  return drivers;
}

bool InitVideo() {
  // A driver the user named is taken as it is.
  if (const char* forced = getenv("SDL_VIDEODRIVER"); forced && *forced) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    fprintf(stderr, "astravel: cannot open the display with SDL_VIDEODRIVER=%s: %s\n", forced, SDL_GetError());
    return false;
  }
  std::string tried;
  for (const char* d : VisibleVideoDrivers()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, d);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    tried += std::string(tried.empty() ? "" : ", ") + d + ": " + SDL_GetError();
  }
  if (tried.empty())
    fprintf(stderr,
            "astravel: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
            "--headless --script FILE runs without one\n");
  else fprintf(stderr, "astravel: cannot open the display (%s)\n", tried.c_str());
  return false;
}

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a missing card on stderr from inside the library; without a card we play silence quietly.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD);
  if (!lib) lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
  if (set) set(&SilentAlsaError);
  // The library stays loaded: SDL opens the same one and keeps the handler.
}

// True when the renderer draws with a software rasteriser behind an accelerated interface (llvmpipe and
// the like), which costs a thread per core for nothing.
bool IsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return false;
  const auto* name = reinterpret_cast<const char*>(get(0x1F01));  // GL_RENDERER
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, soft)) return true;
  return false;
}

bool HaveRenderNode() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

struct SdlHost::Impl : Clock, Input, Video, AudioOut, Clipboard, Dialogs, FileSystem, Launcher, Random {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Cursor* cursor = nullptr;
  SDL_Cursor* stock_arrow = nullptr;
  SDL_Cursor* stock_wait = nullptr;
  SDL_AudioDeviceID audio_dev = 0;
  SDL_AudioSpec audio_spec{};
  std::mutex audio_mutex;  // guards source and frames; the callback touches nothing else
  AudioSource* source = nullptr;
  uint64_t frames_played = 0;
  bool full = true;
  bool have_frame = false;
  std::mt19937 rng{std::random_device{}()};
  bool have_pending = false;
  SDL_Event pending{};

  ~Impl() override {
    if (audio_dev) SDL_CloseAudioDevice(audio_dev);
    if (cursor) SDL_FreeCursor(cursor);
    if (stock_arrow) SDL_FreeCursor(stock_arrow);
    if (stock_wait) SDL_FreeCursor(stock_wait);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Clock
  uint32_t Ticks() override { return SDL_GetTicks(); }
  void Sleep(uint32_t ms) override { SDL_Delay(ms); }
  void Yield() override { SDL_Delay(1); }

  // Input
  bool Translate(const SDL_Event& s, Event& e) {
    switch (s.type) {
      case SDL_QUIT:
        e.type = EventType::Quit;
        return true;
      case SDL_MOUSEMOTION:
        e.type = EventType::MouseMove;
        e.x = s.motion.x;
        e.y = s.motion.y;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (s.button.button != SDL_BUTTON_LEFT && s.button.button != SDL_BUTTON_RIGHT) return false;
        e.type = s.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        e.x = s.button.x;
        e.y = s.button.y;
        e.button = static_cast<uint8_t>(s.button.button == SDL_BUTTON_LEFT ? kButtonLeft : kButtonRight);
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        e.type = s.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        e.key = MapKey(s.key.keysym.sym);
        e.modifiers = Mods(s.key.keysym.mod) | (s.key.repeat ? static_cast<uint32_t>(kModRepeat) : 0u);
        return e.key != 0;
      case SDL_TEXTINPUT:
        e.type = EventType::Text;
        e.text = Utf8ToCp1252(s.text.text);
        return !e.text.empty();
      case SDL_WINDOWEVENT:
        if (s.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          e.type = EventType::Activate;
          return true;
        }
        if (s.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.type = EventType::Deactivate;
          return true;
        }
        // The window changed its size or was uncovered: the last frame goes in again, placed anew, even
        // when the program has nothing new to draw.
        if (s.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || s.window.event == SDL_WINDOWEVENT_EXPOSED ||
            s.window.event == SDL_WINDOWEVENT_RESTORED)
          Repaint();
        return false;
      default:
        return false;
    }
  }
  bool Poll(Event& out) override {
    SDL_Event s;
    while (SDL_PollEvent(&s)) {
      out = Event{};
      if (Translate(s, out)) return true;
    }
    return false;
  }
  void Wait(uint32_t timeout_ms) override { SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms)); }
  void DiscardInput() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
  }
  void PointerPosition(int32_t& x, int32_t& y) override {
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    // Window coordinates back into the 640 x 480 display.
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
    x = static_cast<int32_t>(lx);
    y = static_cast<int32_t>(ly);
  }
  uint32_t ModifierState() override { return Mods(static_cast<uint16_t>(SDL_GetModState())); }
  uint32_t ButtonState() override {
    Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    return ((b & SDL_BUTTON_LMASK) ? 1u : 0u) | ((b & SDL_BUTTON_RMASK) ? 2u : 0u);
  }

  // Video
  void Present(const uint32_t* pixels, int32_t width, int32_t height, int32_t stride) override {
    if (!texture || width != kW || height != kH) return;
    SDL_UpdateTexture(texture, nullptr, pixels, stride * 4);
    have_frame = true;
    Repaint();
  }
  // The texture keeps the last frame; the renderer scales it to the window as it is now.
  void Repaint() {
    if (!texture || !have_frame) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  void SetCursor(const CursorImage* img) override {
    if (!img) {
      SetStockCursor(StockCursor::Arrow);
      return;
    }
    // Windows and/xor planes map onto SDL's data/mask pair: visible white = and 0 xor 1.
    uint8_t data[128], mask[128];
    for (int i = 0; i < 128; ++i) {
      uint8_t a = img->and_mask[i], x = img->xor_mask[i];
      mask[i] = static_cast<uint8_t>(~a | x);
      data[i] = static_cast<uint8_t>(~a & ~x);
    }
    SDL_Cursor* c = SDL_CreateCursor(data, mask, 32, 32, img->hot_x, img->hot_y);
    if (!c) return;
    SDL_SetCursor(c);
    if (cursor) SDL_FreeCursor(cursor);
    cursor = c;
  }
  void SetStockCursor(StockCursor c) override {
    SDL_Cursor*& slot = c == StockCursor::Wait ? stock_wait : stock_arrow;
    if (!slot) slot = SDL_CreateSystemCursor(c == StockCursor::Wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (slot) SDL_SetCursor(slot);
  }
  void SetFullScreen(bool f) override {
    full = f;
    if (!window) return;
    int idx = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds{0, 0, kW, kH};
    SDL_GetDisplayBounds(idx < 0 ? 0 : idx, &bounds);
    if (f) {
      // Borderless and display-sized as well, so full screen holds without a window manager too.
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, bounds.x, bounds.y);
      SDL_SetWindowSize(window, bounds.w, bounds.h);
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_SetWindowFullscreen(window, 0);
      SDL_SetWindowBordered(window, SDL_TRUE);
      int scale = FramedScale();
      SDL_SetWindowSize(window, kW * scale, kH * scale);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(idx < 0 ? 0 : idx),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(idx < 0 ? 0 : idx));
    }
  }
  int FramedScale() {
    SDL_Rect usable{0, 0, kW, kH};
    int idx = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetDisplayUsableBounds(idx < 0 ? 0 : idx, &usable) != 0) return 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window) SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    int s = std::min((usable.w - left - right) / kW, (usable.h - top - bottom) / kH);
    return std::max(1, s);
  }
  bool IsFullScreen() override { return full; }
  void Minimize() override {
    if (window) SDL_MinimizeWindow(window);
  }
  void SetTitle(const std::string& t) override {
    if (window) SDL_SetWindowTitle(window, t.c_str());
  }
  int32_t DisplayDepth() override {
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 32;
    return static_cast<int32_t>(SDL_BITSPERPIXEL(m.format));
  }

  // Audio
  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    std::lock_guard lock(self->audio_mutex);
    uint32_t frames = static_cast<uint32_t>(len) / 4;
    if (self->source) self->source->Mix(reinterpret_cast<int16_t*>(stream), frames);
    else std::memset(stream, 0, static_cast<size_t>(len));
    self->frames_played += frames;
  }
  bool HasDevice() override { return audio_dev != 0; }
  uint32_t SampleRate() override { return audio_dev ? static_cast<uint32_t>(audio_spec.freq) : 22050; }
  void SetSource(AudioSource* s) override {
    std::lock_guard lock(audio_mutex);
    source = s;
  }
  void Pause(bool p) override {
    if (audio_dev) SDL_PauseAudioDevice(audio_dev, p ? 1 : 0);
  }
  uint64_t FramesPlayed() override {
    std::lock_guard lock(audio_mutex);
    return frames_played;
  }

  // Clipboard
  void SetText(const std::string& t) override { SDL_SetClipboardText(t.c_str()); }
  bool HasText() override { return SDL_HasClipboardText() == SDL_TRUE; }
  std::string GetText() override {
    char* t = SDL_GetClipboardText();
    std::string r = t ? t : "";
    SDL_free(t);
    return r;
  }

  // Dialogs
  void ErrorBox(const std::string& caption, const std::string& text) override {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), window) != 0)
      fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }

  // Files
  std::filesystem::path ConfigDir() override { return XdgDir("XDG_CONFIG_HOME", ".config"); }
  std::filesystem::path DataDir() override { return XdgDir("XDG_DATA_HOME", ".local/share"); }
  std::filesystem::path ProgramDir() override {
    char* base = SDL_GetBasePath();
    std::filesystem::path p = base ? base : ".";
    SDL_free(base);
    return p;
  }

  // Launcher
  bool Spawn(const std::vector<std::string>& argv, std::function<void(int32_t)> on_exit) override {
    return ProcessLauncher::Get().Start(argv, std::move(on_exit)) > 0;
  }
  void Reap() override { ProcessLauncher::Get().Reap(); }
  std::filesystem::path FindProgram(const std::string& name) override { return FindOnPath(name); }

  // Random
  uint32_t Next() override { return static_cast<uint32_t>(rng()); }
};

SdlHost::SdlHost() : impl_(std::make_unique<Impl>()) {}
SdlHost::~SdlHost() = default;

bool SdlHost::Open(const Options& o) {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "astravel: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  if (!InitVideo()) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  impl_->window = SDL_CreateWindow("Astravel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    fprintf(stderr, "astravel: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  // Without a GPU an accelerated renderer is a software one underneath, with a thread per core: SDL's own
  // software renderer does the same scaling for far less.
  if (HaveRenderNode()) {
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (impl_->renderer && IsSoftwareGl(impl_->renderer)) {
      SDL_DestroyRenderer(impl_->renderer);
      impl_->renderer = nullptr;
    }
  }
  if (!impl_->renderer) {
    // The software renderer draws into the window's own framebuffer (shared memory on X11), not through
    // a GL texture, which would start the software rasteriser's threads after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl_->renderer) {
    fprintf(stderr, "astravel: cannot draw into the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_RenderSetLogicalSize(impl_->renderer, kW, kH);
  SDL_RenderSetIntegerScale(impl_->renderer, SDL_TRUE);
  impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  impl_->SetFullScreen(!o.windowed);
  SDL_StartTextInput();

  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = impl_.get();
    impl_->audio_dev = SDL_OpenAudioDevice(nullptr, 0, &want, &impl_->audio_spec, 0);
    if (impl_->audio_dev) {
      SDL_PauseAudioDevice(impl_->audio_dev, 0);
    } else {
      // A machine without sound plays silence; one that has a device it cannot open is worth a line.
      if (SDL_GetNumAudioDevices(0) > 0)
        fprintf(stderr, "astravel: the sound device did not open (%s); playing without sound\n", SDL_GetError());
      // Closing the subsystem also ends its hot-plug thread, which would keep trying the device.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  return true;
}

Host SdlHost::Services() {
  Host h;
  Impl* i = impl_.get();
  h.clock = i;
  h.input = i;
  h.video = i;
  h.audio = i;
  h.clipboard = i;
  h.dialogs = i;
  h.files = i;
  h.launcher = i;
  h.random = i;
  return h;
}

}  // namespace host::sdl
