// The headless title the room benchmarks run in: started on the generated tree at one display depth and
// sent into a room, where it rests until the benchmarks are done with it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/FwApp.h"
#include "platform/headless/Headless.h"
#include "title/Program.h"
#include "title/TitleApp.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"

namespace bench {

// ASTRAVEL_MEDIA_DIR when it holds `marker` (so it is the generated tree), else empty.
inline std::string GeneratedMedia(const char* marker) {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !std::filesystem::exists(std::filesystem::path(m) / marker)) return {};
  return m;
}

// The screen at the main window's root when it is a `T`, else null.
template <typename T>
T* RootScreen() {
  ViewWindow* w = ViewSystemImpl::Get().MainView();
  return w ? dynamic_cast<T*>(w->Root()) : nullptr;
}

// The title at one display depth, gone to `screen` once started; `before` runs just ahead of that
// command (a room that takes an argument gets it there).
struct HeadlessTitle {
  int32_t depth;
  std::unique_ptr<host::headless::Driver> driver;
  HeadlessTitle(int32_t d, const std::string& media, int32_t screen, const std::function<void()>& before = {})
      : depth(d) {
    host::headless::Options o;
    o.display_depth = d;
    o.watchdog_reads = ~uint64_t{0};
    driver = std::make_unique<host::headless::Driver>(o);
    driver->Launch([media, d] {
      RunSettings s;
      s.media = media;
      s.depth = d;
      return RunApp(s);
    });
    driver->Advance(50);
    if (before) before();
    TheTitleApp()->OnCommand(app::kCmdGotoScreen, screen);
    driver->Advance(500);
  }
  ~HeadlessTitle() {
    driver->Quit();
    driver.reset();
  }
};

// A benchmark program's main: runs the benchmarks, then ends the title kept in `title` before the process
// does. Left to static destruction, its teardown would meet the view system's tables already gone.
template <typename T>
int RunThenEndTitle(int argc, char** argv, std::unique_ptr<T>& title) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  title.reset();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
