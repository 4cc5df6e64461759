#include "art/Widgets.h"

#include <cmath>

namespace mkmedia::art {

void Panel(Canvas& c, int x, int y, int w, int h, Rgb base, bool sunken) {
  for (int j = 0; j < h; ++j) {
    double t = h > 1 ? double(j) / (h - 1) : 0;
    Rgb row = Mix(Scale(base, 1.25), Scale(base, 0.75), t);
    for (int i = 0; i < w; ++i) {
      // Fine horizontal brushing.
      uint32_t hsh = static_cast<uint32_t>((j * 7919) ^ (i / 9 * 104729)) * 2654435761u;
      double n = ((hsh >> 24) & 15) / 15.0 - 0.5;
      c.Put(x + i, y + j, Mix(row, n > 0 ? kWhite : kBlack, std::abs(n) * 0.12).Xrgb());
    }
  }
  Rgb light = Mix(base, kWhite, 0.55), dark = Scale(base, 0.35);
  if (sunken) std::swap(light, dark);
  c.Bevel(x, y, w, h, light, dark, w > 20 && h > 20 ? 2 : 1);
}

Rgb LabelColor(State s) {
  switch (s) {
    case State::kDisabled:
      return kGrey3;
    case State::kHighlighted:
      return kGold;
    case State::kSelected:
      return kGold;
    case State::kPressed:
      return kIce;
    default:
      return kWhite;
  }
}

void ButtonFace(Canvas& c, int x, int y, int w, int h, State s, Rgb base) {
  c.Fill(x, y, w, h, kBlack);
  Rgb face = base;
  if (s == State::kPressed) face = Scale(base, 0.7);
  if (s == State::kDisabled) face = Mix(base, kGrey2, 0.7);
  if (s == State::kHighlighted || s == State::kSelected) face = Mix(base, kSky, 0.35);
  bool down = s == State::kPressed || s == State::kSelected;
  if (w > 2 && h > 2) {
    for (int j = 1; j < h - 1; ++j) {
      double t = double(j) / (h - 1);
      Rgb row = down ? Mix(Scale(face, 0.8), Scale(face, 1.15), t) : Mix(Scale(face, 1.3), Scale(face, 0.8), t);
      c.HGradient(x + 1, y + j, w - 2, 1, row, row);
    }
  }
  Rgb light = Mix(face, kWhite, 0.6), dark = Scale(face, 0.3);
  if (down) std::swap(light, dark);
  c.Frame(x, y, w, h, kBlack);
  if (w > 4 && h > 4) c.Bevel(x + 1, y + 1, w - 2, h - 2, light, dark, 1);
}

void Button(Canvas& c, int x, int y, int w, int h, std::string_view label, State s, int size) {
  ButtonFace(c, x, y, w, h, s);
  TextStyle st;
  st.size = size;
  st.style = 1;
  st.align = Align::kCenter;
  st.color = LabelColor(s);
  st.shadow = s == State::kDisabled ? 0 : 1;
  int off = s == State::kPressed ? 1 : 0;
  c.TextBox(x + off, y + off, w, h, label, st);
}

void Arrow(Canvas& c, int cx, int cy, int size, int dir, Rgb col) {
  for (int k = 0; k < size; ++k) {
    int half = k;
    for (int t = -half; t <= half; ++t) {
      int x = 0, y = 0;
      switch (dir) {
        case 0:
          x = cx + t, y = cy - size / 2 + k;
          break;
        case 2:
          x = cx + t, y = cy + size / 2 - k;
          break;
        case 1:
          x = cx + size / 2 - k, y = cy + t;
          break;
        default:
          x = cx - size / 2 + k, y = cy + t;
          break;
      }
      c.Put(x, y, col.Xrgb());
    }
  }
}

void Option(Canvas& c, int x, int y, int w, int h, std::string_view label, bool on) {
  c.Fill(x, y, w, h, kDeep);
  c.Bevel(x, y, w, h, kSteelLight, kNavy, 1);
  int lamp = h - 6;
  c.Fill(x + 4, y + 3, lamp, lamp, kBlack);
  c.Fill(x + 5, y + 4, lamp - 2, lamp - 2, on ? kGreen : Rgb{0x00, 0x33, 0x00});
  if (on) c.Put(x + 6, y + 5, kIce.Xrgb());
  TextStyle st;
  st.size = 11;
  st.style = 1;
  st.color = on ? kIce : kSky;
  c.TextBox(x + lamp + 10, y, w - lamp - 12, h, label, st);
}

void Display(Canvas& c, int x, int y, int w, int h) {
  c.Fill(x, y, w, h, kBlack);
  c.Bevel(x, y, w, h, kGrey1, kGrey3, 1);
}

void Rivets(Canvas& c, int x, int y, int w, int h, int step) {
  auto rivet = [&](int rx, int ry) {
    c.Put(rx, ry, kGrey5.Xrgb());
    c.Put(rx + 1, ry, kGrey4.Xrgb());
    c.Put(rx, ry + 1, kGrey4.Xrgb());
    c.Put(rx + 1, ry + 1, kGrey1.Xrgb());
  };
  for (int i = x + step / 2; i < x + w - 2; i += step) rivet(i, y + 3), rivet(i, y + h - 5);
  for (int j = y + step / 2; j < y + h - 2; j += step) rivet(x + 3, j), rivet(x + w - 5, j);
}

}  // namespace mkmedia::art
