// The program as a process: its command line, and one run of the title on the installed host.
#pragma once

#include <cstdint>
#include <string>

struct RunSettings {
  std::string media;          // the media tree for this run; empty: the configuration's
  bool test_screens = false;  // the framework's test screens instead of the rooms
  bool windowed = false;      // start framed instead of full screen
  int32_t depth = 32;         // the emulated display's depth: 8 or 32
};

int RunApp(const RunSettings& settings);
int RunApp(const std::string& media, bool test_screens);
int RunProgram(int argc, char** argv);
