#include "media/QuickTime.h"

#include "base/SlotTable.h"
#include "movie/engine.h"
#include "movie/movie.h"

namespace media {
namespace {
base::SlotTable<movie::Controller, 10> g_active;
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

bool ActivateController(movie::Controller* c) { return c && g_active.Add(c); }
void DeactivateController(movie::Controller* c) { g_active.Remove(c); }
bool IsControllerActive(const movie::Controller* c) { return g_active.Contains(c); }
void ClearActiveControllers() { g_active.Clear(); }

uint8_t MapMovieVolume(uint16_t v) { return static_cast<uint8_t>((static_cast<uint32_t>(v) * 255 + 32767) / 65535); }

void SetMovieVolume(uint16_t v) {
  g_active.AnyOf([v](movie::Controller* e) {
    e->SetVolume(MapMovieVolume(v));
    return false;
  });
}

}  // namespace media
