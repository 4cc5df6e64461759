// The program as a process: its command line, and one run of the title on the installed host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct RunSettings {
  std::string media;          // the media tree for this run; empty: the configuration's
  bool test_screens = false;  // the framework's test screens instead of the rooms
  bool windowed = false;      // start framed instead of full screen, this run only
  bool fullscreen = false;    // start full screen, this run only
  int32_t depth = 0;          // the emulated display's depth: 8 or 32; 0: the INI's "DisplayDepth"
  bool captions = false;      // show the briefings' captions, this run only
};

// What the INI keeps beyond the preferences file; bad values read as the defaults.
struct LastingSettings {
  bool full_screen = true;
  std::optional<uint16_t> volume;  // a volume-table level; nothing: the sound layer's own
  int32_t depth = 32;
  bool captions = false;
};
LastingSettings ReadLastingSettings();

int RunApp(const RunSettings& settings);
int RunApp(const std::string& media, bool test_screens);
int RunProgram(int argc, char** argv);
