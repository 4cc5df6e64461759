#include "graphics/Transition.h"

#include <algorithm>
#include <array>
#include <vector>

#include "graphics/Surface.h"

namespace {

// Integer fractions as the effects compute them: extent x t / T, truncated to 16 bits.
int32_t Part(int32_t extent, int32_t t, int32_t length) {
  return static_cast<int16_t>(static_cast<int64_t>(extent) * t / length);
}

constexpr std::array<uint32_t, 14> kDissolveMasks = {0,    0,    0x3,   0x6,   0xC,   0x14,  0x30,
                                                     0x60, 0xB8, 0x110, 0x240, 0x500, 0xCA0, 0x1B00};

int32_t BitLength(uint32_t n) {
  int32_t bits = 0;
  while (n) {
    ++bits;
    n >>= 1;
  }
  return bits;
}

// Logical coordinates on both sides, as a plain copy takes them: the destination's origin places the
// rectangle, and its own clip stays as it was.
void PlainCopy(Surface& src, Surface& dst, const Rect& r) {
  src.CopyTo(dst, r.left, r.top, r.Width(), r.Height(), r.left, r.top);
}

void CopyRegion(Surface& src, Surface& dst, const Region& region) {
  const auto& spans = region.spans();
  for (const Region::Band& b : region.bands())
    for (uint32_t i = b.first; i < b.first + b.count; ++i)
      PlainCopy(src, dst, {spans[i].left, b.top, spans[i].right, b.bottom});
}

// A pass is about one frame; the wait never runs past the end of the effect.
constexpr uint32_t kFrameMs = 16;

uint32_t FrameWait(int32_t t, int32_t length) {
  return std::min<uint32_t>(kFrameMs, static_cast<uint32_t>(length - t));
}

int32_t Elapsed(const TransitionPump& pump, uint32_t start, int32_t length) {
  uint32_t elapsed = pump.now(pump.context) - start;
  return elapsed >= static_cast<uint32_t>(length) ? length : static_cast<int32_t>(elapsed);
}

}  // namespace

Region TransitionRegion(int32_t effect, const Rect& r, int32_t t, int32_t length) {
  if (length <= 0) return Region::FromRect(r);
  if (t > length) t = length;
  if (t < 0) t = 0;
  const int32_t w = r.Width(), h = r.Height();
  switch (effect) {
    case 2: {
      Region out;
      int32_t band = w / 8, len = Part(h, t, length);
      if (band <= 0) return Region::FromRect({r.left, r.top, r.right, r.top + len});
      for (int32_t i = 0; i < 10; ++i) {
        int32_t x0 = r.left + i * band;
        Rect b = i % 2 == 0 ? Rect{x0, r.top, x0 + band, r.top + len} : Rect{x0, r.bottom - len, x0 + band, r.bottom};
        out.Combine(out, Region::FromRect(b.Intersect(r)), kRgnOr);
      }
      return out;
    }
    case 3: {
      int32_t dx = Part(w, t, length) / 2, dy = Part(h, t, length) / 2;
      Region out = Region::FromRect(r);
      Region inner = Region::FromRect({r.left + dx, r.top + dy, r.right - dx, r.bottom - dy});
      out.Combine(out, inner, kRgnDiff);
      return out;
    }
    case 4: {
      int32_t dx = Part(w, length - t, length) / 2, dy = Part(h, length - t, length) / 2;
      return Region::FromRect({r.left + dx, r.top + dy, r.right - dx, r.bottom - dy});
    }
    case 5:
      return Region::FromRect({r.left, r.bottom - Part(h, t, length), r.right, r.bottom});
    case 6:
      return Region::FromRect({r.left, r.bottom - Part(h, t, length), r.left + Part(w, t, length), r.bottom});
    case 7:
      return Region::FromRect({r.right - Part(w, t, length), r.bottom - Part(h, t, length), r.right, r.bottom});
    case 8:
      return Region::FromRect({r.left, r.top, r.left + Part(w, t, length), r.bottom});
    case 9:
      return Region::FromRect({r.right - Part(w, t, length), r.top, r.right, r.bottom});
    case 10:
      return Region::FromRect({r.left, r.top, r.right, r.top + Part(h, t, length)});
    case 11:
      return Region::FromRect({r.left, r.top, r.left + Part(w, t, length), r.top + Part(h, t, length)});
    case 12:
      return Region::FromRect({r.right - Part(w, t, length), r.top, r.right, r.top + Part(h, t, length)});
    default: {
      // Effect 1 and every unlisted number: ten horizontal bands from alternating sides.
      Region out;
      int32_t band = h / 8, len = Part(w, t, length);
      if (band <= 0) return Region::FromRect({r.left, r.top, r.left + len, r.bottom});
      for (int32_t i = 0; i < 10; ++i) {
        int32_t y0 = r.top + i * band;
        Rect b = i % 2 == 0 ? Rect{r.left, y0, r.left + len, y0 + band} : Rect{r.right - len, y0, r.right, y0 + band};
        out.Combine(out, Region::FromRect(b.Intersect(r)), kRgnOr);
      }
      return out;
    }
  }
}

bool ForEachDissolveBlock(const Rect& r, void (*visit)(void*, int32_t, int32_t), void* context) {
  if (r.IsEmpty()) return false;
  uint32_t columns = static_cast<uint32_t>(r.Width() + 7) / 8, rows = static_cast<uint32_t>(r.Height() + 7) / 8;
  int32_t c = BitLength(columns), bits = c + BitLength(rows);
  if (bits < 2 || bits >= static_cast<int32_t>(kDissolveMasks.size())) return false;
  const uint32_t mask = kDissolveMasks[static_cast<size_t>(bits)];
  uint32_t s = 1;
  do {
    uint32_t row = s >> c, column = s & ((1u << c) - 1);
    if (row < rows && column < columns)
      visit(context, r.left + 8 * static_cast<int32_t>(column), r.top + 8 * static_cast<int32_t>(row));
    bool out = s & 1u;
    s >>= 1;
    if (out) s ^= mask;
  } while (s != 1);
  // State 0 never comes round: its block goes last.
  visit(context, r.left, r.top);
  return true;
}

void RunTransition(Surface& src, Surface& dst, int32_t x, int32_t y, int32_t width, int32_t height, int32_t effect,
                   int32_t length, const TransitionPump& pump) {
  Rect r = Rect::FromSize(x, y, width, height);
  if (r.IsEmpty()) return;
  if (effect == 0 || length <= 0 || !pump.now) {
    PlainCopy(src, dst, r);
    return;
  }
  if (effect == 13) {
    std::vector<Point> blocks;
    bool ok = ForEachDissolveBlock(
        r,
        [](void* p, int32_t bx, int32_t by) {
          static_cast<std::vector<Point>*>(p)->push_back({bx, by});
        },
        &blocks);
    if (!ok) {
      PlainCopy(src, dst, r);
    } else {
      // The blocks are spread over the length in register order, so the picture dissolves at the
      // clock's pace rather than the machine's.
      const uint32_t start = pump.now(pump.context);
      size_t done = 0;
      for (;;) {
        int32_t t = Elapsed(pump, start, length);
        size_t due = static_cast<size_t>(static_cast<uint64_t>(blocks.size()) * static_cast<uint64_t>(t) /
                                         static_cast<uint64_t>(length));
        for (; done < due; ++done) {
          const Point b = blocks[done];
          src.CopyTo(dst, b.x, b.y, 8, 8, b.x, b.y);
        }
        if (t >= length) break;
        if (pump.frame) pump.frame(pump.context, FrameWait(t, length));
      }
    }
    if (pump.frame) pump.frame(pump.context, 0);
    return;
  }
  // Each pass copies only what the region revealed since the last one.
  const uint32_t start = pump.now(pump.context);
  Region previous;
  for (;;) {
    int32_t t = Elapsed(pump, start, length);
    Region region = TransitionRegion(effect, r, t, length);
    Region newly;
    newly.Combine(region, previous, kRgnDiff);
    CopyRegion(src, dst, newly);
    previous = region;
    if (t >= length) break;
    if (pump.frame) pump.frame(pump.context, FrameWait(t, length));
  }
  // The effects' regions cover the rectangle at the end, but integer bands may leave a sliver.
  Region rest;
  rest.Combine(Region::FromRect(r), previous, kRgnDiff);
  CopyRegion(src, dst, rest);
  if (pump.frame) pump.frame(pump.context, 0);
}
