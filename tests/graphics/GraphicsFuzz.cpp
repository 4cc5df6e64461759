// Fuzzes what outside data can reach in the drawing layer: mask blocks, and region and polygon
// coordinates drawn through a clipped surface.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Region.h"
#include "graphics/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool loaded = LoadPalettes() == 1;
  (void)loaded;
  if (size < 2) return 0;
  const uint8_t selector = data[0];
  ++data;
  --size;
  OffscreenBitmap target, picture;
  SetDisplayDepth((selector & 1) ? 8 : 32);
  target.Create(32, 24);
  picture.Create(16, 16);
  target.Begin();
  picture.Begin();
  if (selector & 2) {
    auto mask = BitMask::FromBlock(data, size);
    picture.MaskedCopyTo(target, mask.get(), -3, -2, 40, 40, -1, -1);
  } else {
    // 16-bit coordinates: far enough outside the target to test clipping, small enough to run fast.
    std::vector<Point> points(size / 4);
    for (size_t i = 0; i < points.size(); ++i) {
      int16_t xy[2];
      std::memcpy(xy, data + 4 * i, 4);
      points[i] = {xy[0], xy[1]};
    }
    const int32_t n = static_cast<int32_t>(points.size());
    target.SetOrigin({2, 3, 30, 20});
    target.SetDrawMode(1 + (selector >> 4));
    target.SetPen((selector >> 2) & 3, kWhite);
    target.DrawPolygon(points.data(), n);
    target.DrawPolyline(points.data(), n, kWhite);
    // Whatever is drawn below lands in the 32 x 24 target, so the regions are built only where they can
    // show, with a margin for the origin and the frame's neighbours: the same pixels, without tens of
    // thousands of rows nobody sees.
    const Rect window{-16, -16, 48, 40};
    const Rect oval = n > 1 ? Rect{points[0].x, points[0].y, points[1].x, points[1].y} : Rect{};
    Region a = Region::FromPolygon(points.data(), n, window);
    Region b = n > 1 ? Region::FromEllipse(oval, window) : Region();
    // The unlimited builders must agree with the limited ones; checked on the points scaled down so
    // that they stay cheap.
    std::vector<Point> small(points);
    for (Point& p : small) p = {p.x >> 6, p.y >> 6};
    Region cut;
    cut.Combine(Region::FromPolygon(small.data(), n), Region(window), kRgnAnd);
    if (!(cut == Region::FromPolygon(small.data(), n, window))) __builtin_trap();
    if (n > 1) {
      const Rect smallOval{small[0].x, small[0].y, small[1].x, small[1].y};
      cut.Combine(Region::FromEllipse(smallOval), Region(window), kRgnAnd);
      if (!(cut == Region::FromEllipse(smallOval, window))) __builtin_trap();
    }
    Region c;
    c.Combine(a, b, 1 + (selector >> 5) % 5);
    target.SetClipRegion(&c);
    target.FillRegion(a);
    target.FrameRegion(b, kWhite);
    if (n > 1) target.FillEllipse({points[0].x, points[0].y, points[1].x, points[1].y}, kWhite);
  }
  picture.End();
  target.End();
  SetDisplayDepth(32);
  return 0;
}
