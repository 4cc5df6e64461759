#include "engine/SkyAdapter.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "base/Files.h"
#include "content/MediaHooks.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Surface.h"
#include "platform/Host.h"

namespace engine {

SkyAdapter::SkyAdapter(Surface& surface) : surface_(surface), target_{this, &SkyAdapter::Present} {}

void SkyAdapter::Present(void* self, const SkyRasterData* raster, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!raster) return;
  ShowSkyRaster(*raster, static_cast<SkyAdapter*>(self)->surface_, Rect{x, y, x + width, y + height});
}

int32_t ShowSkyRaster(const SkyRasterData& raster, Surface& target, const Rect& where) {
  if (!raster.pixels || raster.width <= 0 || raster.height <= 0 || raster.depth != 16 || raster.stride < raster.width)
    return 0;
  const Rect part = where.Intersect(Rect{0, 0, raster.width, raster.height});
  if (part.IsEmpty()) return 0;
  // Bottom-up rows: the top row is the last in memory, and rows step backwards. The surface's own copy
  // converts, so the sky's colours match the screen palette exactly as every picture's do.
  const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(raster.stride) * 2;
  const PixelBuffer buffer{raster.pixels + rowBytes * (raster.height - 1), raster.width, raster.height, -rowBytes,
                           PixelFormat::kRgb565};
  PixelSurface source;
  if (!source.Wrap(buffer) || !source.Begin()) return 0;
  const bool begun = target.Begin() != 0;
  const int32_t copied =
      begun ? source.CopyTo(target, part.left, part.top, part.Width(), part.Height(), part.left, part.top) : 0;
  if (begun) target.End();
  source.End();
  return copied;
}

void DrawSkyView(void* window, Surface& surface, const Rect& clip) {
  SkyAdapter adapter(surface);
  const SkyRect r = ToSkyRect(clip);
  if (DrawSkyGetUpdateStatus()) DrawSky(window, adapter.Target(), &r);
  else DrawSkyUpdate(window, adapter.Target(), &r);
}

int SkyOpenMedia(const char* mediaName, int mode) {
  if (!mediaName) return -1;
  std::filesystem::path p;
  if (!content::ResolveMedia(mediaName, p)) return -1;
  return base::FileOpen(p, mode == 0 ? base::kFileRead : base::kFileReadWrite);
}

int SkyResolveMedia(const char* mediaName, char* out256) {
  if (!mediaName || !out256) return 0;
  std::filesystem::path p;
  if (!content::ResolveMedia(mediaName, p)) return 0;
  const std::string s = p.string();
  if (s.size() >= 256) return 0;
  std::memcpy(out256, s.c_str(), s.size() + 1);
  return 1;
}

void SkyReportError(int code) { content::ReportError(code, ""); }

namespace {
uint32_t SkyTicks() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}
}  // namespace

void InstallSkyCallbacks() {
  SetCheckOnHDOpenDrawProc(SkyOpenMedia);
  SetCheckOnHDDrawProc(SkyResolveMedia);
  SetErrorHandlerDrawProc(SkyReportError);
  // The engine's time tracking reads the program's clock between the one-second ticks.
  DrawSkySetTickProc(&SkyTicks);
}

}  // namespace engine
