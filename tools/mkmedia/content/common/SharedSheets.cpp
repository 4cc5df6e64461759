// The sheets many rooms share: console buttons, direction pads, the movie bar, the text scroll bar
// and the body-name strip.
#include <string>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/SharedSheets.h"

namespace mkmedia {
namespace {

using art::State;

// Looks in stacking order for a control whose looks are normal, pressed, disabled, then spares.
State LookState(int k) {
  switch (k) {
    case 0:
      return State::kNormal;
    case 1:
      return State::kPressed;
    case 2:
      return State::kDisabled;
    case 3:
      return State::kHighlighted;
    default:
      return State::kSelected;
  }
}

void Labelled(Canvas& c, const layout::Looks& l, const char* label, int size = 12) {
  for (int k = 0; k < l.count; ++k) art::Button(c, l.LookX(k), l.LookY(k), l.w, l.h, label, LookState(k), size);
}

// Symbol buttons: the face, then the symbol in the label colour.
template <typename F>
void Symbol(Canvas& c, const layout::Looks& l, F draw) {
  for (int k = 0; k < l.count; ++k) {
    State s = LookState(k);
    art::ButtonFace(c, l.LookX(k), l.LookY(k), l.w, l.h, s);
    int off = s == State::kPressed ? 1 : 0;
    draw(l.LookX(k) + l.w / 2 + off, l.LookY(k) + l.h / 2 + off, art::LabelColor(s));
  }
}

void Speaker(Canvas& c, int cx, int cy, Rgb col, bool louder) {
  c.Fill(cx - 7, cy - 2, 3, 5, col);
  for (int k = 0; k < 4; ++k) c.Fill(cx - 4 + k, cy - 2 - k, 1, 5 + 2 * k, col);
  c.Fill(cx + 3, cy, 5, 1, col);
  if (louder) c.Fill(cx + 5, cy - 2, 1, 5, col);
}

void DirectionPad(Context& ctx, const std::string& path) {
  namespace p = layout::shared::spacntr;
  Canvas c(p::kSheet.w, p::kSheet.h, art::kBlack);
  auto arrow = [&](const layout::Control& ctl, int dir) {
    Symbol(c, ctl.looks, [&](int x, int y, Rgb col) { art::Arrow(c, x, y, 12, dir, col); });
  };
  arrow(p::kLeft, 3);
  arrow(p::kRight, 1);
  arrow(p::kUp, 0);
  arrow(p::kDown, 2);
  Labelled(c, p::kZoomIn.looks, "ZOOM +", 10);
  Labelled(c, p::kZoomOut.looks, "ZOOM -", 10);
  ctx.Pict(path, c);
}

}  // namespace

void BuildSharedSheets(Context& ctx) {
  namespace sh = layout::shared;
  {
    namespace m = sh::maincntr;
    Canvas c(m::kSheet.w, m::kSheet.h, art::kBlack);
    Labelled(c, m::kHub, "HALL");
    Labelled(c, m::kBack, "BACK");
    Labelled(c, m::kMenu, "MENU");
    Labelled(c, m::kQuit, "QUIT");
    Symbol(c, m::kSofter, [&](int x, int y, Rgb col) { Speaker(c, x, y, col, false); });
    Symbol(c, m::kLouder, [&](int x, int y, Rgb col) { Speaker(c, x, y, col, true); });
    ctx.Pict(":MEDIA:MAINCNTR.PIC", c);
  }
  for (const char* p : {":MEDIA:LIBRARY:SPACNTR.PIC", ":MEDIA:PROBE:SPACNTR.PIC", ":MEDIA:NAVIGAT:SPACNTR.PIC",
                        ":MEDIA:BRIDGE:SPACNTR.PIC"})
    DirectionPad(ctx, p);
  {
    namespace m = sh::movcntr;
    Canvas c(m::kSheet.w, m::kSheet.h, art::kBlack);
    auto face = [&](int x, int w, bool pressed) {
      art::ButtonFace(c, x, 0, w, m::kHeight, pressed ? State::kPressed : State::kNormal);
    };
    auto play = [&](int x, bool pressed) {
      face(x, m::kPlayW, pressed);
      int o = pressed;
      for (int k = 0; k < 5; ++k) c.Fill(x + 5 + k + o, 3 + k + o, 1, 10 - 2 * k, art::kIce);
    };
    auto pause = [&](int x, bool pressed) {
      face(x, m::kPlayW, pressed);
      int o = pressed;
      c.Fill(x + 4 + o, 4 + o, 3, 8, art::kGold), c.Fill(x + 9 + o, 4 + o, 3, 8, art::kGold);
    };
    play(m::kPlayX, false), play(m::kPlayPressedX, true);
    pause(m::kPauseX, false), pause(m::kPausePressedX, true);
    for (bool pr : {false, true}) {
      int x = pr ? m::kBackPressedX : m::kBackX, o = pr;
      face(x, m::kBackW, pr);
      c.Fill(x + 3 + o, 4 + o, 2, 8, art::kIce);
      art::Arrow(c, x + 9 + o, 8 + o, 7, 3, art::kIce);
      x = pr ? m::kForwardPressedX : m::kForwardX;
      face(x, m::kForwardW, pr);
      art::Arrow(c, x + 7 + o, 8 + o, 7, 1, art::kIce);
      c.Fill(x + 11 + o, 4 + o, 2, 8, art::kIce);
    }
    // Thumbs on white: white is the transparent key around them.
    for (bool drag : {false, true}) {
      int x = drag ? m::kThumbDraggedX : m::kThumbX;
      c.Fill(x, 0, m::kThumbW, m::kHeight, art::kWhite);
      c.Fill(x + 1, 1, m::kThumbW - 2, m::kHeight - 2, drag ? art::kGold : art::kSteelLight);
      c.Bevel(x + 1, 1, m::kThumbW - 2, m::kHeight - 2, art::kIce, art::kDeep, 1);
    }
    auto track = [&](int x, int w) {
      c.Fill(x, 0, w, m::kHeight, art::kGrey1);
      c.Fill(x, 6, w, 4, art::kBlack);
      c.Fill(x, 7, w, 1, art::kSteel);
      c.Fill(x, 0, w, 1, art::kGrey3), c.Fill(x, m::kHeight - 1, w, 1, art::kBlack);
    };
    track(m::kTrackLeftX, m::kTrackEndW);
    c.Fill(m::kTrackLeftX, 0, 1, m::kHeight, art::kGrey3);
    track(m::kTrackRightX, m::kTrackEndW);
    c.Fill(m::kTrackRightX + m::kTrackEndW - 1, 0, 1, m::kHeight, art::kBlack);
    track(m::kTrackMiddleX, m::kTrackMiddleW);
    ctx.Pict(":MEDIA:MOV_CNTR.PIC", c);
  }
  {
    namespace t = sh::txtscrol;
    Canvas c(t::kSheet.w, t::kSheet.h, art::kBlack);
    for (int k = 0; k < 11; ++k) {
      int y = t::kLooks.LookY(k);
      int piece = k < 3 ? 0 : k < 6 ? 1 : k < 9 ? 2 : 3;
      int look = piece < 3 ? k % 3 : k - 9;
      State s = piece == 3 ? (look ? State::kHighlighted : State::kNormal) : LookState(look);
      if (piece == 2) {
        c.Fill(0, y, t::kBarWidth, t::kArrow, s == State::kPressed ? art::kGrey2 : art::kGrey1);
        c.Fill(t::kBarWidth / 2, y, 1, t::kArrow, s == State::kDisabled ? art::kGrey1 : art::kDeep);
        continue;
      }
      art::ButtonFace(c, 0, y, t::kBarWidth, t::kArrow, s);
      if (piece < 2)
        art::Arrow(c, 7 + (s == State::kPressed), y + 7 + (s == State::kPressed), 7, piece == 0 ? 0 : 2,
                   art::LabelColor(s));
      else
        for (int r = 0; r < 3; ++r) c.Fill(4, y + 5 + 2 * r, 7, 1, art::kIce);
    }
    ctx.Pict(":MEDIA:TXTSCROL.PIC", c);
  }
  {
    namespace b = sh::bodystrip;
    Canvas c(b::kSheet.w, b::kSheet.h, art::kBlack);
    TextStyle st;
    st.size = 11, st.style = 1, st.color = art::kGold, st.align = Align::kCenter;
    for (int k = 0; k < b::kNames.count; ++k) {
      int y = b::kNames.LookY(k);
      c.Fill(0, y, b::kNames.w, b::kNames.h, art::kNavy);
      if (k > 0) c.TextBox(0, y, b::kNames.w, b::kNames.h, b::kBodies[k - 1], st);
    }
    ctx.Pict(":MEDIA:LIBRARY:SCR_CTLS.PIC", c);
  }
}

}  // namespace mkmedia
