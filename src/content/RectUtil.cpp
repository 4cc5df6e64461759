#include "content/RectUtil.h"

#include <algorithm>

namespace content {

namespace {
bool Empty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }
bool Degenerate(const Rect& r) { return r.left == r.right && r.top == r.bottom; }
}  // namespace

void RectSet(Rect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect = Rect{left, top, right, bottom};
}

void RectOffset(Rect& rect, int32_t dx, int32_t dy) {
  // Wrapping arithmetic, as the 32-bit original; avoids signed overflow.
  auto add = [](int32_t a, int32_t d) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(d));
  };
  rect = Rect{add(rect.left, dx), add(rect.top, dy), add(rect.right, dx), add(rect.bottom, dy)};
}

bool RectContains(const Rect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

bool RectIntersect(const Rect& a, const Rect& b, Rect& out) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (Empty(r)) {
    out = Rect{};
    return false;
  }
  out = r;
  return true;
}

bool RectUnion(const Rect& a, const Rect& b, Rect& out) {
  Rect r;
  if (Degenerate(a)) {
    r = b;
  } else if (Degenerate(b)) {
    r = a;
  } else {
    r = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom)};
  }
  if (Empty(r)) {
    out = Rect{};
    return false;
  }
  out = r;
  return true;
}

}  // namespace content
