#include "media/QuickTime.h"

#include <array>

#include "movie/engine.h"
#include "movie/movie.h"

namespace media {
namespace {
std::array<movie::Controller*, 10> g_active{};
bool g_entered = false;

}  // namespace

int32_t LoadQuickTime() { return movie::LoadEngine(); }
void ReleaseQuickTime() { movie::ReleaseEngine(); }

int32_t StartMovieSystem() {
  int32_t r = LoadQuickTime();
  // The loader's result picks the box.
  if (r != 0) return r == 1 ? 3000 : r == 2 ? 3001 : r == 3 ? 3002 : r == 4 ? 3003 : 3004;
  if (movie::EnterMovies() != 0) {
    ReleaseQuickTime();
    return 3005;
  }
  g_entered = true;
  return 0;
}

void StopMovieSystem() {
  ClearActiveControllers();
  if (g_entered) movie::ExitMovies();
  g_entered = false;
  ReleaseQuickTime();
}

bool ActivateController(movie::Controller* c) {
  if (!c) return false;
  for (auto* e : g_active)
    if (e == c) return true;
  for (auto& e : g_active)
    if (!e) {
      e = c;
      return true;
    }
  return false;
}

void DeactivateController(movie::Controller* c) {
  for (auto& e : g_active)
    if (e == c) e = nullptr;
}

bool IsControllerActive(const movie::Controller* c) {
  for (auto* e : g_active)
    if (e == c) return true;
  return false;
}

void ClearActiveControllers() { g_active.fill(nullptr); }

uint8_t MapMovieVolume(uint16_t v) { return static_cast<uint8_t>((static_cast<uint32_t>(v) * 255 + 32767) / 65535); }

void SetMovieVolume(uint16_t v) {
  for (auto* e : g_active)
    if (e) e->SetVolume(MapMovieVolume(v));
}

}  // namespace media
