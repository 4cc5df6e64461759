// One data file of the sky engine from arbitrary bytes: its reader, then the engine started on it
// (through the open callback, from memory) and the pilot and overview pictures drawn with it, so that
// whatever a record holds reaches the drawing code too.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/SkyPresets.h"
#include "sky/datafiles.h"
#include "sky/sky.h"

namespace skyfuzz {

inline std::string g_name;
inline std::vector<uint8_t> g_bytes;
inline std::vector<int> g_errors;

inline int Open(const char* name, int) {
  if (g_name != name) return -1;
  const int fd = memfd_create("skyfuzz", 0);
  if (fd < 0) return -1;
  size_t at = 0;
  while (at < g_bytes.size()) {
    const ssize_t n = ::write(fd, g_bytes.data() + at, g_bytes.size() - at);
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}
inline void Error(int code) { g_errors.push_back(code); }

inline void Present(void*, const SkyRasterData*, int32_t, int32_t, int32_t, int32_t) {}

// accepted: what the reader said of the bytes; the engine must agree and report a bad file.
inline void RunEngine(const std::string& mediaName, const uint8_t* data, size_t size, bool accepted) {
  g_name = mediaName;
  g_bytes.assign(data, data + size);
  g_errors.clear();
  SetCheckOnHDOpenDrawProc(Open);
  SetErrorHandlerDrawProc(Error);
  SkyRect init{0, 0, 96, 64};
  InitDrawSky(nullptr, nullptr, &init, 0);
  bool bad = false;
  for (int e : g_errors) bad |= e == kSkyErrBadData;
  if (bad == accepted) std::abort();
  SkyTarget target{nullptr, Present};
  DrawSkySetJD(1, 2451545.0 + static_cast<double>(size % 9000));
  engine::ApplySkyPreset(engine::SkyPreset::kPilot);
  DrawSkySetLabels(1, 1, 1, 1, 1);
  for (double azm : {0.0, 2.1, 4.2}) {
    DrawSkySetAzm(azm);
    DrawSkySetAlt(azm - 2.0);
    SkyRect r{0, 0, 96, 64};
    DrawSky(nullptr, &target, &r);
  }
  engine::ApplySkyPreset(engine::SkyPreset::kOverview);
  DrawSkySetLabels(1, 1, 1, 1, 1);
  SkyRect r{0, 0, 80, 60};
  DrawSky(nullptr, &target, &r);
  DisposeDrawSky();
}

}  // namespace skyfuzz
