#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include "graphics/Palette.h"

namespace mkmedia {
namespace {

const std::unordered_map<uint32_t, uint8_t>& ExactTable() {
  static const std::unordered_map<uint32_t, uint8_t> table = [] {
    std::unordered_map<uint32_t, uint8_t> t;
    const RgbColor* pal = ScreenPaletteTable();
    // The program's own entries first, then the static ones.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < 256; ++i) {
        bool own = i >= 10 && i <= 245;
        if ((pass == 0) != own) continue;
        uint32_t x = uint32_t(pal[i].R8()) << 16 | uint32_t(pal[i].G8()) << 8 | pal[i].B8();
        t.emplace(x, static_cast<uint8_t>(i));
      }
    return t;
  }();
  return table;
}

// The font engine caches faces and glyphs without locks of its own; canvases on the worker pool
// take turns at it.
std::recursive_mutex g_fonts;

// The palette's nearest-colour cache is not safe to share, so each thread matches against its own copy.
struct ThreadPalette : ColorPalette {
  ThreadPalette() { SetEntries(256, 0, ScreenPalette.EntriesPointer()); }
};
uint8_t Nearest(uint8_t r, uint8_t g, uint8_t b) {
  thread_local const ThreadPalette palette;
  return palette.NearestIndex(r, g, b);
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}
Rgb Scale(Rgb a, double f) { return {Clamp8(a.r * f), Clamp8(a.g * f), Clamp8(a.b * f)}; }

Canvas::Canvas(int width, int height, Rgb fill) : width_(width), height_(height) {
  surface_.Allocate(width, height, PixelFormat::kXrgb8888);
  surface_.Begin();
  Fill(0, 0, width, height, fill);
}

Canvas::~Canvas() { surface_.End(); }

uint32_t Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return reinterpret_cast<const uint32_t*>(surface_.Buffer().Row(y))[x];
}

void Canvas::Put(int x, int y, uint32_t xrgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  reinterpret_cast<uint32_t*>(surface_.Buffer().Row(y))[x] = xrgb & 0xFFFFFF;
}

void Canvas::Blend(int x, int y, Rgb c, double a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
  uint32_t p = Get(x, y);
  Rgb o{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
  Put(x, y, Mix(o, c, std::min(a, 1.0)).Xrgb());
}

void Canvas::Add(int x, int y, Rgb c, double amount) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
  uint32_t p = Get(x, y);
  Rgb o{Clamp8((p >> 16 & 255) + c.r * amount), Clamp8((p >> 8 & 255) + c.g * amount),
        Clamp8((p & 255) + c.b * amount)};
  Put(x, y, o.Xrgb());
}

void Canvas::Fill(int x, int y, int w, int h, Rgb c) { surface_.FillRect(Rect::FromSize(x, y, w, h), c.Color()); }

void Canvas::VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  for (int j = 0; j < h; ++j) {
    uint32_t c = Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0).Xrgb();
    for (int i = 0; i < w; ++i) Put(x + i, y + j, c);
  }
}

void Canvas::HGradient(int x, int y, int w, int h, Rgb left, Rgb right) {
  for (int i = 0; i < w; ++i) {
    uint32_t c = Mix(left, right, w > 1 ? double(i) / (w - 1) : 0).Xrgb();
    for (int j = 0; j < h; ++j) Put(x + i, y + j, c);
  }
}

void Canvas::Frame(int x, int y, int w, int h, Rgb c) { surface_.FrameRect(Rect::FromSize(x, y, w, h), c.Color()); }

void Canvas::Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int d) {
  for (int k = 0; k < d; ++k) {
    Fill(x + k, y + k, w - 2 * k, 1, light);
    Fill(x + k, y + k, 1, h - 2 * k, light);
    Fill(x + k, y + h - 1 - k, w - 2 * k, 1, dark);
    Fill(x + w - 1 - k, y + k, 1, h - 2 * k, dark);
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c) {
  surface_.SetPen(1, c.Color());
  surface_.MoveTo(x0, y0);
  surface_.LineTo(x1, y1);
  Put(x1, y1, c.Xrgb());
}

void Canvas::Ellipse(int x, int y, int w, int h, Rgb c) { surface_.FillEllipse(Rect::FromSize(x, y, w, h), c.Color()); }

void Canvas::Glow(double cx, double cy, double r, Rgb c, double strength) {
  int x0 = int(std::floor(cx - r)), x1 = int(std::ceil(cx + r));
  int y0 = int(std::floor(cy - r)), y1 = int(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d >= 1) continue;
      double f = (1 - d) * (1 - d);
      Add(x, y, c, f * strength);
    }
}

int Canvas::TextWidth(std::string_view text, const TextStyle& st) {
  std::lock_guard lock(g_fonts);
  surface_.SetFont(2, st.style, st.size);
  std::string s(text);
  return surface_.MeasureString(s.c_str());
}

void Canvas::Text(int x, int y, std::string_view text, const TextStyle& st) {
  std::lock_guard lock(g_fonts);
  surface_.SetFont(2, st.style, st.size);
  FontMetrics m;
  surface_.GetFontMetrics(m);
  std::string s(text);
  int w = surface_.MeasureString(s.c_str());
  if (st.align == Align::kCenter) x -= w / 2;
  if (st.align == Align::kRight) x -= w;
  if (st.shadow) surface_.DrawString(x + st.shadow, y + st.shadow + m.ascent, s.c_str(), st.shadowColor.Color());
  surface_.DrawString(x, y + m.ascent, s.c_str(), st.color.Color());
}

void Canvas::TextBox(int x, int y, int w, int h, std::string_view text, const TextStyle& st) {
  std::lock_guard lock(g_fonts);
  surface_.SetFont(2, st.style, st.size);
  FontMetrics m;
  surface_.GetFontMetrics(m);
  int th = m.ascent + m.descent;
  int ty = y + (h - th) / 2;
  int tx = st.align == Align::kLeft ? x : st.align == Align::kCenter ? x + w / 2 : x + w;
  Text(tx, ty, text, st);
}

int Canvas::Paragraph(int x, int y, int w, std::string_view text, const TextStyle& st, int lineGap) {
  std::lock_guard lock(g_fonts);
  surface_.SetFont(2, st.style, st.size);
  FontMetrics m;
  surface_.GetFontMetrics(m);
  int lh = m.ascent + m.descent + lineGap;
  size_t i = 0;
  std::string line;
  auto flush = [&] {
    TextStyle s = st;
    int lx = st.align == Align::kCenter ? x + w / 2 : st.align == Align::kRight ? x + w : x;
    Text(lx, y, line, s);
    y += lh;
    line.clear();
  };
  while (i < text.size()) {
    if (text[i] == '\n') {
      flush();
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    std::string word(text.substr(i, j - i));
    std::string trial = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(trial, st) > w) {
      flush();
      line = word;
    } else {
      line = trial;
    }
    i = j;
    if (i < text.size() && text[i] == ' ') ++i;
  }
  if (!line.empty()) flush();
  return y;
}

void Canvas::Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) Put(dx + i, dy + j, src.Get(sx + i, sy + j));
}

const uint32_t* Canvas::Pixels() const { return reinterpret_cast<const uint32_t*>(surface_.Buffer().top); }

std::vector<uint32_t> Canvas::CopyPixels() const {
  std::vector<uint32_t> out(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out[static_cast<size_t>(y) * width_ + x] = Get(x, y);
  return out;
}

std::vector<uint8_t> Canvas::Quantise() const {
  const auto& exact = ExactTable();
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      uint32_t p = Get(x, y);
      auto it = exact.find(p);
      uint8_t idx;
      if (it != exact.end()) {
        idx = it->second;
      } else {
        int o = (kBayer[y & 3][x & 3] * 2 - 15) * 3 / 2;  // about +-22, under half a cube step
        auto ch = [&](int v) { return static_cast<uint8_t>(std::clamp(v + o, 0, 255)); };
        idx = Nearest(ch(p >> 16 & 255), ch(p >> 8 & 255), ch(p & 255));
      }
      out[static_cast<size_t>(y) * width_ + x] = idx;
    }
  return out;
}

std::vector<uint32_t> Canvas::QuantisedXrgb() const {
  std::vector<uint8_t> q = Quantise();
  std::vector<uint32_t> out(q.size());
  const RgbColor* pal = ScreenPaletteTable();
  for (size_t i = 0; i < q.size(); ++i)
    out[i] = uint32_t(pal[q[i]].R8()) << 16 | uint32_t(pal[q[i]].G8()) << 8 | pal[q[i]].B8();
  return out;
}

}  // namespace mkmedia
