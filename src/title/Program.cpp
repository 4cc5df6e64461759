#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/NativeWindow.h"
#include "app/ProcessState.h"
#include "app/config/MediaPaths.h"
#include "content/MediaItem.h"
#include "graphics/Palette.h"
#include "platform/Host.h"
#include "platform/headless/Headless.h"
#include "platform/headless/Scenario.h"
#include "platform/sdl/SdlHost.h"
#include "title/Program.h"
#include "title/TitleApp.h"
#include "view/ViewSystem.h"

#ifndef ASTRAVEL_VERSION
#define ASTRAVEL_VERSION "1.1"
#endif

namespace {

const char kUsage[] =
    "Usage: astravel [options]\n"
    "  --media DIR       use the media tree in DIR for this run (the directory holding QOR32.EXE)\n"
    "  --windowed        start in a window instead of full screen (this run only)\n"
    "  --fullscreen      start full screen (this run only)\n"
    "  --depth 8|32      the emulated display's colours: 8 (256-colour palette) or 32 (this run only)\n"
    "  --captions        show the room briefings' text while they play\n"
    "  --headless        run without a display on a virtual clock (needs --script)\n"
    "  --script FILE     with --headless: run the scenario in FILE (see README) and exit\n"
    "  --shots DIR       where the scenario's shots go (default: the current directory)\n"
    "  --test-screens    run the framework's test screens instead of the title's rooms\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

struct CommandLine {
  RunSettings run;
  bool headless = false;
  std::string script;
  std::string shots;
};

// Returns -1 to go on, else the exit code.
int Parse(int argc, char** argv, CommandLine& c) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        fprintf(stderr, "astravel: %s needs a value\n%s", a.c_str(), kUsage);
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      printf("Astravel %s\n", ASTRAVEL_VERSION);
      return 0;
    } else if (a == "--media") {
      if (!value(c.run.media)) return 2;
    } else if (a == "--script") {
      if (!value(c.script)) return 2;
    } else if (a == "--shots") {
      if (!value(c.shots)) return 2;
    } else if (a == "--windowed") {
      c.run.windowed = true;
      c.run.fullscreen = false;
    } else if (a == "--fullscreen") {
      c.run.fullscreen = true;
      c.run.windowed = false;
    } else if (a == "--captions") {
      c.run.captions = true;
    } else if (a == "--depth") {
      std::string d;
      if (!value(d)) return 2;
      if (d != "8" && d != "32") {
        fprintf(stderr, "astravel: --depth takes 8 or 32, not %s\n", d.c_str());
        return 2;
      }
      c.run.depth = d == "8" ? 8 : 32;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--test-screens") {
      c.run.test_screens = true;
    } else {
      fprintf(stderr, "astravel: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (c.headless && c.script.empty()) {
    fprintf(stderr, "astravel: --headless needs --script FILE\n");
    return 2;
  }
  // A scenario runs on the virtual clock; in a real window its timing would not hold.
  if (!c.headless && !c.script.empty()) {
    fprintf(stderr, "astravel: --script runs only with --headless\n");
    return 2;
  }
  return -1;
}

// Process-wide tables start empty for every run (tests run the program many times in one process).
void ResetProcessState() {
  app::SetQuitting(false);
  app::SetInactive(false);
  ViewSystemImpl::Get().Reset();
  app::WindowStack::Get().Reset();
  ScreenRegistry::Clear();
  PlayingViews::Clear();
  content::MediaIdleTable::Clear();
  Mouse() = MouseState{};
  app::ResetConfiguration();
  SetDisplayDepth(32);
}

}  // namespace

namespace {
// "0"/"1" style values: the digits alone, nothing else on the line.
std::optional<int64_t> StrictInt(const std::string& v) {
  if (v.empty() || v.size() > 9) return std::nullopt;
  int64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

LastingSettings ReadLastingSettings() {
  LastingSettings l;
  auto full = StrictInt(app::ReadIniString("FullScreen", ""));
  if (full && *full <= 1) l.full_screen = *full == 1;
  auto volume = StrictInt(app::ReadIniString("Volume", ""));
  if (volume && *volume <= 65535) {
    // Down to the table level at or below it.
    uint16_t level = 0;
    for (uint16_t t : app::kVolumeTable)
      if (t <= *volume) level = t;
    l.volume = level;
  }
  auto depth = StrictInt(app::ReadIniString("DisplayDepth", ""));
  l.depth = depth && *depth == 8 ? 8 : 32;
  auto captions = StrictInt(app::ReadIniString("Captions", ""));
  l.captions = captions && *captions == 1;
  return l;
}

// One run of the application object on the installed host.
int RunApp(const RunSettings& settings) {
  ResetProcessState();
  if (!settings.media.empty()) app::SetMediaRootOverride(settings.media);
  // Before Init: the depth comes before palettes and bitmaps, the frame mode before the first switch.
  const LastingSettings lasting = ReadLastingSettings();
  SetDisplayDepth(settings.depth != 0 ? settings.depth : lasting.depth);
  const bool test_screens = settings.test_screens;
  int code;
  {
    TitleApp title;
    title.set_start_framed(settings.windowed || (!settings.fullscreen && !lasting.full_screen));
    title.SetCaptions(settings.captions || lasting.captions);
    if (lasting.volume) title.set_start_volume(*lasting.volume);
    if (test_screens) title.SetScreens(TitleApp::Screens::Test);
    auto& vs = ViewSystemImpl::Get();
    // The frame window: the whole display.
    app::NativeWindow* frame = app::WindowStack::Get().Create(
        app::kFrameWindowClass, "", {0, 0, app::kScreenWidth, app::kScreenHeight}, nullptr, 0, nullptr);
    if (frame) {
      app::WindowStack::Get().Show(frame, true);
      vs.SetFrame(frame);
    }
    if (test_screens) title.set_start_screen_id(31000);
    app::StartRecord start;
    code = title.Main(start);
    // What the user changed in the run lasts, whichever way it ended.
    if (title.frame_changed_by_user()) app::WriteIniString("FullScreen", title.full_screen() ? "1" : "0");
    if (title.volume_changed_by_user()) app::WriteIniString("Volume", std::to_string(title.last_volume()));
    if (title.media_missing()) {
      fprintf(stderr,
              "astravel: no media tree was found; start with --media DIR, DIR being the directory that holds "
              "QOR32.EXE\n");
      code = 1;
    }
  }
  ResetProcessState();
  return code;
}

int RunApp(const std::string& media, bool test_screens) {
  RunSettings s;
  s.media = media;
  s.test_screens = test_screens;
  return RunApp(s);
}

int RunProgram(int argc, char** argv) {
  CommandLine c;
  int early = Parse(argc, argv, c);
  if (early >= 0) return early;

  if (c.headless) {
    std::ifstream in(c.script, std::ios::binary);
    if (!in) {
      fprintf(stderr, "astravel: cannot read the scenario %s\n", c.script.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<host::headless::ScenarioStep> steps;
    std::string error;
    if (!host::headless::ParseScenario(text.str(), steps, error)) {
      fprintf(stderr, "astravel: %s: %s\n", c.script.c_str(), error.c_str());
      return 2;
    }
    host::headless::Driver driver;
    driver.Launch([&] { return RunApp(c.run); });
    if (!host::headless::RunScenario(driver, steps, c.shots, error)) {
      fprintf(stderr, "astravel: %s: %s\n", c.script.c_str(), error.c_str());
      driver.Quit();
      return 1;
    }
    return driver.ExitCode();
  }

  host::sdl::SdlHost sdl;
  host::sdl::Options o;
  {
    // The window opens in the mode the run starts in.
    LastingSettings lasting = ReadLastingSettings();
    o.windowed = c.run.windowed || (!c.run.fullscreen && !lasting.full_screen);
  }
  if (!sdl.Open(o)) return 1;
  host::Install(sdl.Services());
  return RunApp(c.run);
}
