#include "platform/headless/Headless.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Launcher.h"
#include "platform/Png.h"

namespace host::headless {

class HeadlessHost::ClockImpl : public Clock {
 public:
  explicit ClockImpl(HeadlessHost& h) : h_(h) {}
  uint32_t Ticks() override {
    h_.ReadClock();
    return h_.now_;
  }
  void Sleep(uint32_t ms) override { h_.Advance(ms); }
  void Yield() override { h_.Advance(h_.options_.quantum_ms); }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::InputImpl : public Input {
 public:
  explicit InputImpl(HeadlessHost& h) : h_(h) {}
  bool Poll(Event& out) override {
    if (h_.queue_.empty()) {
      h_.Checkpoint();
      if (h_.queue_.empty()) {
        h_.Advance(h_.options_.quantum_ms);
        return false;
      }
    }
    out = h_.queue_.front();
    h_.queue_.pop_front();
    switch (out.type) {
      case EventType::MouseMove:
        h_.pointer_x_ = out.x;
        h_.pointer_y_ = out.y;
        break;
      case EventType::MouseDown:
      case EventType::MouseUp: {
        h_.pointer_x_ = out.x;
        h_.pointer_y_ = out.y;
        uint32_t bit = out.button == kButtonRight ? 2u : 1u;
        h_.buttons_ = out.type == EventType::MouseDown ? (h_.buttons_ | bit) : (h_.buttons_ & ~bit);
        break;
      }
      case EventType::KeyDown:
      case EventType::KeyUp:
        h_.modifiers_ = out.modifiers & (kModShift | kModCtrl | kModAlt);
        break;
      default:
        break;
    }
    return true;
  }
  void Wait(uint32_t timeout_ms) override {
    if (!h_.queue_.empty()) return;
    h_.Checkpoint();
    if (!h_.queue_.empty()) return;
    uint32_t step = std::max<uint32_t>(1, timeout_ms);
    if (h_.attached_ && h_.target_ > h_.now_) step = std::min(step, h_.target_ - h_.now_);
    h_.Advance(step);
  }
  void DiscardInput() override {
    std::erase_if(h_.queue_, [](const Event& e) {
      return e.type == EventType::MouseMove || e.type == EventType::MouseDown || e.type == EventType::MouseUp ||
             e.type == EventType::KeyDown || e.type == EventType::KeyUp || e.type == EventType::Text;
    });
  }
  void PointerPosition(int32_t& x, int32_t& y) override {
    x = h_.pointer_x_;
    y = h_.pointer_y_;
  }
  uint32_t ModifierState() override { return h_.modifiers_; }
  uint32_t ButtonState() override { return h_.buttons_; }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::VideoImpl : public Video {
 public:
  explicit VideoImpl(HeadlessHost& h) : h_(h) {}
  void Present(const uint32_t* pixels, int32_t width, int32_t height, int32_t stride) override {
    if (!pixels || width <= 0 || height <= 0) return;
    h_.frame_.assign(static_cast<size_t>(kDisplayWidth) * kDisplayHeight, 0);
    int32_t w = std::min(width, kDisplayWidth), hh = std::min(height, kDisplayHeight);
    for (int32_t y = 0; y < hh; ++y)
      std::memcpy(&h_.frame_[static_cast<size_t>(y) * kDisplayWidth], pixels + static_cast<size_t>(y) * stride,
                  static_cast<size_t>(w) * 4);
    ++h_.presented_;
  }
  void SetCursor(const CursorImage* image) override {
    h_.cursor_set_ = image != nullptr;
    if (image) h_.cursor_ = *image;
    h_.stock_ = StockCursor::Arrow;
  }
  void SetStockCursor(StockCursor c) override {
    h_.cursor_set_ = false;
    h_.stock_ = c;
  }
  void SetFullScreen(bool full) override {
    h_.full_screen_ = full;
    h_.minimized_ = false;
  }
  bool IsFullScreen() override { return h_.full_screen_; }
  void Minimize() override { h_.minimized_ = true; }
  void SetTitle(const std::string& t) override { h_.title_ = t; }
  int32_t DisplayDepth() override { return h_.options_.display_depth; }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::AudioImpl : public AudioOut {
 public:
  explicit AudioImpl(HeadlessHost& h) : h_(h) {}
  bool HasDevice() override { return h_.options_.audio_device; }
  uint32_t SampleRate() override { return h_.options_.audio_rate; }
  void SetSource(AudioSource* s) override { h_.audio_source_ = s; }
  void Pause(bool paused) override { h_.audio_paused_ = paused; }
  uint64_t FramesPlayed() override { return h_.audio_frames_; }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::ClipboardImpl : public Clipboard {
 public:
  explicit ClipboardImpl(HeadlessHost& h) : h_(h) {}
  void SetText(const std::string& t) override { h_.clipboard_ = t; }
  bool HasText() override { return !h_.clipboard_.empty(); }
  std::string GetText() override { return h_.clipboard_; }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::DialogsImpl : public Dialogs {
 public:
  explicit DialogsImpl(HeadlessHost& h) : h_(h) {}
  void ErrorBox(const std::string& caption, const std::string& text) override {
    h_.record_.error_boxes.push_back(caption + ": " + text);
    fprintf(stderr, "astravel: error box: %s: %s\n", caption.c_str(), text.c_str());
  }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::FilesImpl : public FileSystem {
 public:
  explicit FilesImpl(HeadlessHost& h) : h_(h) {}
  std::filesystem::path ConfigDir() override { return h_.options_.config_dir; }
  std::filesystem::path DataDir() override { return h_.options_.data_dir; }
  std::filesystem::path ProgramDir() override { return h_.options_.program_dir; }

 private:
  HeadlessHost& h_;
};

class HeadlessHost::LauncherImpl : public Launcher {
 public:
  explicit LauncherImpl(HeadlessHost& h) : h_(h) {}
  bool Spawn(const std::vector<std::string>& argv, std::function<void(int32_t)> on_exit) override {
    h_.record_.spawned.push_back(argv);
    if (h_.options_.real_processes) return ProcessLauncher::Get().Start(argv, std::move(on_exit)) > 0;
    // Without real processes only an absolute path counts, and it "ends" with 0 at the next pass.
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/') return false;
    if (on_exit) pending_.push_back(std::move(on_exit));
    return true;
  }
  void Reap() override {
    if (h_.options_.real_processes) ProcessLauncher::Get().Reap();
    auto done = std::move(pending_);
    pending_.clear();
    for (auto& f : done) f(0);
  }
  std::filesystem::path FindProgram(const std::string& name) override {
    return h_.options_.real_processes ? FindOnPath(name) : std::filesystem::path();
  }

 private:
  HeadlessHost& h_;
  std::vector<std::function<void(int32_t)>> pending_;
};

class HeadlessHost::RandomImpl : public Random {
 public:
  explicit RandomImpl(HeadlessHost& h) : h_(h) {}
  uint32_t Next() override {
    // xorshift64*: reproducible across runs and platforms.
    h_.rng_ ^= h_.rng_ >> 12;
    h_.rng_ ^= h_.rng_ << 25;
    h_.rng_ ^= h_.rng_ >> 27;
    return static_cast<uint32_t>((h_.rng_ * 2685821657736338717ull) >> 32);
  }

 private:
  HeadlessHost& h_;
};

namespace {
std::filesystem::path ExecutableDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::filesystem::current_path();
  buf[n] = 0;
  return std::filesystem::path(buf).parent_path();
}
}  // namespace

HeadlessHost::HeadlessHost(const Options& options) : options_(options), rng_(options.seed * 0x9E3779B97F4A7C15ull + 1) {
  if (options_.config_dir.empty() || options_.data_dir.empty()) {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string tmpl = (base / "astravel-headless-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    if (mkdtemp(buf.data())) temp_dir_ = buf.data();
    if (options_.config_dir.empty()) options_.config_dir = temp_dir_ / "config";
    if (options_.data_dir.empty()) options_.data_dir = temp_dir_ / "data";
  }
  if (options_.program_dir.empty()) options_.program_dir = ExecutableDir();
  std::error_code ec;
  std::filesystem::create_directories(options_.config_dir, ec);
  std::filesystem::create_directories(options_.data_dir, ec);
  clock_ = std::make_unique<ClockImpl>(*this);
  input_ = std::make_unique<InputImpl>(*this);
  video_ = std::make_unique<VideoImpl>(*this);
  audio_ = std::make_unique<AudioImpl>(*this);
  clipboard_impl_ = std::make_unique<ClipboardImpl>(*this);
  dialogs_ = std::make_unique<DialogsImpl>(*this);
  files_ = std::make_unique<FilesImpl>(*this);
  launcher_ = std::make_unique<LauncherImpl>(*this);
  random_ = std::make_unique<RandomImpl>(*this);
}

HeadlessHost::~HeadlessHost() {
  if (!temp_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_dir_, ec);
  }
}

Host HeadlessHost::Services() {
  Host h;
  h.clock = clock_.get();
  h.input = input_.get();
  h.video = video_.get();
  h.audio = audio_.get();
  h.clipboard = clipboard_impl_.get();
  h.dialogs = dialogs_.get();
  h.files = files_.get();
  h.launcher = launcher_.get();
  h.random = random_.get();
  return h;
}

void HeadlessHost::ReadClock() {
  if (++reads_since_advance_ > options_.watchdog_reads) {
    fprintf(stderr,
            "astravel: headless watchdog: the clock was read %llu times while time stood still; some loop waits "
            "for time to pass without calling Yield or Sleep or polling its input\n",
            static_cast<unsigned long long>(reads_since_advance_));
    abort();
  }
}

void HeadlessHost::PullAudio(uint32_t ms) {
  if (!options_.audio_device || audio_paused_) return;
  audio_carry_ += static_cast<double>(ms) * options_.audio_rate / 1000.0;
  auto frames = static_cast<uint32_t>(audio_carry_);
  audio_carry_ -= frames;
  if (frames == 0) return;
  audio_frames_ += frames;
  if (!audio_source_) return;
  std::vector<int16_t> buf(static_cast<size_t>(frames) * 2);
  audio_source_->Mix(buf.data(), frames);
  // Keeps at most ten minutes of captured sound.
  const size_t limit = static_cast<size_t>(options_.audio_rate) * 2 * 600;
  size_t room = record_.audio.size() < limit ? limit - record_.audio.size() : 0;
  size_t take = std::min(room, buf.size());
  record_.audio.insert(record_.audio.end(), buf.begin(), buf.begin() + static_cast<ptrdiff_t>(take));
  record_.audio_frames_dropped += (buf.size() - take) / 2;
}

void HeadlessHost::Advance(uint32_t ms) {
  if (ms == 0) return;
  now_ += ms;
  reads_since_advance_ = 0;
  PullAudio(ms);
}

void HeadlessHost::Checkpoint() {
  if (!attached_) return;
  if (just_resumed_) {
    // The program gets at least one full pass of its loop after every resume.
    just_resumed_ = false;
    return;
  }
  if (static_cast<int32_t>(now_ - target_) < 0) return;
  std::unique_lock lock(mutex_);
  turn_ = Turn::Driver;
  cv_.notify_all();
  cv_.wait(lock, [&] { return turn_ == Turn::Program; });
  just_resumed_ = true;
  reads_since_advance_ = 0;
}

void HeadlessHost::ResumeProgramAndWait() {
  std::unique_lock lock(mutex_);
  if (finished_) return;
  turn_ = Turn::Program;
  cv_.notify_all();
  cv_.wait(lock, [&] { return turn_ == Turn::Driver; });
}

void HeadlessHost::WaitForProgram() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] { return turn_ == Turn::Driver; });
}

void HeadlessHost::ProgramFinished() {
  std::unique_lock lock(mutex_);
  finished_ = true;
  turn_ = Turn::Driver;
  cv_.notify_all();
}

// ---------------------------------------------------------------------------------------------------------

Driver::Driver(const Options& options) : host_(options) {}

Driver::~Driver() {
  if (thread_.joinable()) {
    if (!host_.Finished()) Quit();
    if (!host_.Finished()) {
      fprintf(stderr, "astravel: headless driver: the program did not end after quit\n");
      abort();
    }
    if (thread_.joinable()) thread_.join();
  }
  if (host_.DriverAttached()) Install(previous_);
}

void Driver::Launch(std::function<int()> program) {
  previous_ = Current();
  Install(host_.Services());
  host_.Attach();
  host_.SetTarget(0);
  thread_ = std::thread([this, program = std::move(program)] {
    int code = program();
    exit_code_ = code;
    host_.ProgramFinished();
  });
  host_.WaitForProgram();
}

void Driver::Move(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  Event e;
  e.type = EventType::MouseMove;
  e.x = x;
  e.y = y;
  host_.Enqueue(e);
}

void Driver::Down(int32_t x, int32_t y, uint8_t button) {
  if (x != x_ || y != y_) Move(x, y);
  Event e;
  e.type = EventType::MouseDown;
  e.x = x;
  e.y = y;
  e.button = button;
  host_.Enqueue(e);
}

void Driver::Up(int32_t x, int32_t y, uint8_t button) {
  if (x != x_ || y != y_) Move(x, y);
  Event e;
  e.type = EventType::MouseUp;
  e.x = x;
  e.y = y;
  e.button = button;
  host_.Enqueue(e);
}

void Driver::ReleaseUnseen(uint8_t button) { host_.SetButtons(host_.Buttons() & ~(button == kButtonRight ? 2u : 1u)); }

void Driver::Click(int32_t x, int32_t y) {
  Down(x, y);
  Up(x, y);
}

void Driver::RightClick(int32_t x, int32_t y) {
  Down(x, y, kButtonRight);
  Up(x, y, kButtonRight);
}

void Driver::KeyDown(int32_t key, uint32_t modifiers) {
  Event e;
  e.type = EventType::KeyDown;
  e.key = key;
  e.modifiers = modifiers;
  host_.Enqueue(e);
}

void Driver::KeyUp(int32_t key, uint32_t modifiers) {
  Event e;
  e.type = EventType::KeyUp;
  e.key = key;
  e.modifiers = modifiers;
  host_.Enqueue(e);
}

void Driver::Key(int32_t key, uint32_t modifiers) {
  KeyDown(key, modifiers);
  KeyUp(key, modifiers);
}

void Driver::Type(const std::string& text) {
  Event e;
  e.type = EventType::Text;
  e.text = text;
  host_.Enqueue(e);
}

void Driver::SetActive(bool active) {
  Event e;
  e.type = active ? EventType::Activate : EventType::Deactivate;
  host_.Enqueue(e);
}

void Driver::Advance(uint32_t ms) {
  if (host_.Finished()) return;
  host_.SetTarget(host_.Now() + ms);
  host_.ResumeProgramAndWait();
}

bool Driver::RunUntil(const std::function<bool()>& done, uint32_t max_ms, uint32_t step_ms) {
  uint32_t start = host_.Now();
  while (!done()) {
    if (host_.Finished() || host_.Now() - start >= max_ms) return done();
    Advance(step_ms);
  }
  return true;
}

uint32_t Driver::Pixel(int32_t x, int32_t y) const {
  const auto& f = host_.Frame();
  if (x < 0 || y < 0 || x >= kDisplayWidth || y >= kDisplayHeight || f.empty()) return 0;
  return f[static_cast<size_t>(y) * kDisplayWidth + x];
}

bool Driver::SaveFrame(const std::filesystem::path& png) const {
  const auto& f = host_.Frame();
  if (f.empty()) return false;
  return WritePng(png, f.data(), kDisplayWidth, kDisplayHeight, kDisplayWidth);
}

int Driver::Quit(uint32_t max_ms) {
  if (!host_.Finished()) {
    Event e;
    e.type = EventType::Quit;
    host_.Enqueue(e);
    uint32_t start = host_.Now();
    while (!host_.Finished() && host_.Now() - start < max_ms) Advance(10);
  }
  if (host_.Finished() && thread_.joinable()) thread_.join();
  return exit_code_;
}

}  // namespace host::headless
