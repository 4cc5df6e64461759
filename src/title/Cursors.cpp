#include "title/Cursors.h"

#include <cstring>

namespace {
void Clear(host::CursorImage& c) {
  // and = 1 (transparent), xor = 0 everywhere to start with.
  std::memset(c.and_mask, 0xFF, sizeof c.and_mask);
  std::memset(c.xor_mask, 0x00, sizeof c.xor_mask);
}
void Set(host::CursorImage& c, int x, int y, bool white) {
  if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
  int byte = y * 4 + x / 8, bit = 7 - x % 8;
  c.and_mask[byte] &= static_cast<uint8_t>(~(1 << bit));
  if (white) c.xor_mask[byte] |= static_cast<uint8_t>(1 << bit);
  else c.xor_mask[byte] &= static_cast<uint8_t>(~(1 << bit));
}
bool IsSet(const bool (&w)[32][32], int x, int y) { return x >= 0 && y >= 0 && x < 32 && y < 32 && w[y][x]; }
// Paints the white shape and a one-pixel black outline around it.
void Finish(host::CursorImage& c, const bool (&w)[32][32]) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (w[y][x]) {
        Set(c, x, y, true);
        continue;
      }
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (IsSet(w, x + dx, y + dy)) near = true;
      if (near) Set(c, x, y, false);
    }
}
}  // namespace

bool MakeCursor(int index, host::CursorImage& out) {
  Clear(out);
  bool w[32][32] = {};
  auto fill = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x >= 0 && y >= 0 && x < 32 && y < 32) w[y][x] = true;
  };
  switch (index) {
    case 1: {               // pointing hand, finger tip at (6, 0)
      fill(5, 1, 8, 12);    // index finger
      fill(8, 7, 11, 13);   // middle
      fill(11, 8, 14, 13);  // ring
      fill(14, 9, 16, 14);  // little
      fill(2, 11, 5, 15);   // thumb
      fill(4, 12, 16, 19);  // palm
      fill(6, 19, 15, 22);  // wrist
      fill(6, 0, 7, 1);
      out.hot_x = 6;
      out.hot_y = 0;
      break;
    }
    case 2: {  // 15 x 15 viewfinder around (8, 8) with a tick at the middle of each side
      for (int i = 1; i <= 15; ++i) {
        w[1][i] = w[15][i] = w[i][1] = w[i][15] = true;
      }
      fill(8, 0, 9, 4);
      fill(8, 13, 9, 17);
      fill(0, 8, 4, 9);
      fill(13, 8, 17, 9);
      out.hot_x = 8;
      out.hot_y = 8;
      break;
    }
    case 3: {  // arrow up, tip at (16, 10)
      for (int r = 0; r < 8; ++r) fill(16 - r, 10 + r, 17 + r, 11 + r);
      fill(14, 18, 19, 28);
      out.hot_x = 16;
      out.hot_y = 10;
      break;
    }
    case 4: {  // arrow down over a wide chevron, tip at (16, 23)
      fill(14, 4, 19, 15);
      for (int r = 0; r < 8; ++r) fill(16 - (7 - r), 15 + r, 17 + (7 - r), 16 + r);
      for (int x = 0; x < 12; ++x) {
        fill(4 + x, 24 + x / 3, 5 + x, 26 + x / 3);
        fill(28 - x, 24 + x / 3, 29 - x, 26 + x / 3);
      }
      out.hot_x = 16;
      out.hot_y = 23;
      break;
    }
    default:
      return false;
  }
  Finish(out, w);
  return true;
}
