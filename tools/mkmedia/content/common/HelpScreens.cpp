// The help screen, the message box with all its texts, and the fourteen about pages.
#include <cstdio>
#include <string>

#include "Generator.h"
#include "art/Widgets.h"
#include "rooms/layout/HelpScreens.h"

namespace mkmedia {
namespace {

using art::State;

const char* const kMessages[layout::help_screens::message::kLookCount] = {
    "A transfer after a flyby keeps the start of the flyby. The departure date has been set to it.",
    "This plan has changes that are not saved. Leave the plan anyway?",
    "The spacecraft is already at this planet. Choose another target for the transfer.",
    "The transfer cannot start before the orbit before it. Its start has been moved to the start of that orbit.",
    "This plan has no room for more legs. Delete a stage before adding another.",
    "A transfer lasts at least 10 days. The duration has been raised to 10 days.",
    "Your mission files cannot be opened. Check that the folder can be read.",
    "Your mission files cannot be created. Check that the folder can be written.",
    "A new mission is waiting to be launched. Leave without launching it?",
    "A mission of this name exists already. Replace it with this one?",
    "Delete this mission from your list? This cannot be undone.",
    "This transfer cannot be designed",
    "The pictures and films of the probe room are not available for this mission.",
    "Do you want to go on?",
    "(This message is not used.)",
    "(Page 32 is not used.)",
    "(Page 33 is not used.)",
    "(Page 34 is not used.)",
};

struct AboutPage {
  const char* title;
  const char* text;
};

const AboutPage kAbout[layout::help_screens::about::kPageCount] = {
    {"Astravel",
     "A voyage through the Solar System in your own spacecraft. Plan missions in the navigation room, "
     "fly them from the bridge, study the worlds in the library, land probes and visit the museum of "
     "real spacecraft."},
    {"The Entry Hall",
     "The five rooms of the ship open from the entry hall. Click a tab to turn to a room, the "
     "lower half of the picture for an overview, the upper half to walk in."},
    {"The Library",
     "Lectures with pictures and films, globes of the planets and moons with their craters and "
     "cities, tables of data, and an observatory that shows the sky from any body."},
    {"The Navigation Room",
     "Build a mission leg by leg: transfers between planets, orbits and flybys. The "
     "transfer chart shows when the planets line up."},
    {"The Bridge",
     "Fly the mission. The viewport shows the real sky for the mission date; the time warp "
     "runs the clock fast or slow."},
    {"The Probe Room",
     "Each mission brings a probe. Watch its landing, look around the landing site and "
     "bring a sample home."},
    {"The Museum", "Seventeen spacecraft that really flew, part by part, with films of every craft."},
    {"The Sky", "The stars are the 9,000 of the Bright Star Catalogue, as seen by eye on a dark night."},
    {"The Planets",
     "Planet and moon surfaces come from maps made by spacecraft, shaded for the sunlight of "
     "the day."},
    {"Sounds and Voices", "The crew's voices and the ship's sounds are made for this voyage."},
    {"Controls", "Every control explains itself: rest the pointer on it and its sticker appears."},
    {"Options", "Help turns the stickers and the room briefings on or off, and prints the screen."},
    {"Credits",
     "Design, pictures and programming: Velko. Star data: Bright Star Catalogue. "
     "Planet maps: public archives of the space agencies. Panoramas: Spirit on Husband Hill, "
     "NASA/JPL-Caltech/Cornell and Michael Smith; Apollo 17 at Taurus-Littrow, NASA; both as "
     "Stellarium's landscapes."},
    {"Bon voyage!",
     "The Solar System is large and mostly empty. Take your time — and enjoy the café on deck "
     "three."},
};

void Frame3d(Canvas& c, int x, int y, int w, int h) {
  art::Panel(c, x, y, w, h, art::kSteel);
  c.Fill(x + 6, y + 6, w - 12, h - 12, art::kNavy);
  c.Bevel(x + 6, y + 6, w - 12, h - 12, art::kNavy, art::kSteelLight, 1);
}

}  // namespace

void BuildHelpScreens(Context& ctx) {
  namespace hs = layout::help_screens;
  ctx.Later([&ctx] {
    namespace h = hs::help;
    Canvas c(h::kSheet.w, h::kSheet.h, art::kBlack);
    Frame3d(c, 0, 0, h::kScreen.w, h::kScreen.h);
    c.VGradient(7, 7, h::kScreen.w - 14, 40, art::kDeep, art::kNavy);
    TextStyle title;
    title.size = 16, title.style = 1, title.color = art::kGold, title.align = Align::kCenter, title.shadow = 1;
    c.Text(h::kScreen.w / 2, 14, "Help and Options", title);
    TextStyle small;
    small.size = 10, small.color = art::kSky;
    c.Text(23, 114, "Rest the pointer on any control to see its sticker.", small);
    for (const layout::Control* b : {&h::kAbout, &h::kOk, &h::kCancel, &h::kPrint})
      c.Fill(b->place.x - 2, b->place.y - 2, b->place.w + 4, b->place.h + 4, art::kBlack);
    const char* stickers[2] = {"Stickers off", "Stickers on"};
    for (int k = 0; k < 2; ++k)
      art::Option(c, h::kStickers.looks.LookX(k), h::kStickers.looks.LookY(k), h::kStickers.looks.w,
                  h::kStickers.looks.h, stickers[k], k == 1);
    const char* briefs[3] = {"Room briefings off", "Room briefings every time", "Room briefings once per room"};
    for (int k = 0; k < 3; ++k)
      art::Option(c, h::kBriefing.looks.LookX(k), h::kBriefing.looks.LookY(k), h::kBriefing.looks.w,
                  h::kBriefing.looks.h, briefs[k], k != 0);
    // The options' normal looks also sit in the background, so the screen reads well before binding.
    c.Blit(c, h::kStickers.looks.x, h::kStickers.looks.y, h::kStickers.looks.w, h::kStickers.looks.h,
           h::kStickers.place.x, h::kStickers.place.y);
    c.Blit(c, h::kBriefing.looks.x, h::kBriefing.looks.y, h::kBriefing.looks.w, h::kBriefing.looks.h,
           h::kBriefing.place.x, h::kBriefing.place.y);
    struct B {
      const layout::Control* ctl;
      const char* label;
    };
    for (B b : {B{&h::kAbout, "ABOUT"}, B{&h::kOk, "OK"}, B{&h::kCancel, "CANCEL"}, B{&h::kPrint, "PRINT"}}) {
      for (int k = 0; k < 2; ++k)
        art::Button(c, b.ctl->looks.LookX(k), b.ctl->looks.LookY(k), b.ctl->looks.w, b.ctl->looks.h, b.label,
                    k ? State::kPressed : State::kNormal);
      c.Blit(c, b.ctl->looks.x, b.ctl->looks.y, b.ctl->looks.w, b.ctl->looks.h, b.ctl->place.x, b.ctl->place.y);
    }
    ctx.Pict(":MEDIA:EROOM:HELP.PIC", c);
  });
  ctx.Later([&ctx] {
    namespace m = hs::message;
    Canvas c(m::kSheet.w, m::kSheet.h, art::kBlack);
    Frame3d(c, 0, 0, m::kScreen.w, m::kScreen.h);
    c.Fill(m::kText.place.x - 1, m::kText.place.y - 1, m::kText.place.w + 2, m::kText.place.h + 2, art::kSteelLight);
    c.Fill(m::kText.place.x, m::kText.place.y, m::kText.place.w, m::kText.place.h, art::kNavy);
    for (int k = 0; k < m::kLookCount; ++k) {
      int x = m::kText.looks.LookX(k), y = m::kText.looks.LookY(k), w = m::kText.looks.w, h = m::kText.looks.h;
      c.VGradient(x, y, w, h, art::kNavy, art::kDeep);
      bool question = m::IsQuestion(k);
      // Icon: an amber "?" for questions, a cyan "i" for notices.
      c.Ellipse(x + 8, y + 14, 34, 34, question ? art::kAmber : art::kSteelLight);
      c.Ellipse(x + 10, y + 16, 30, 30, question ? Rgb{0x99, 0x66, 0x00} : art::kDeep);
      TextStyle icon;
      icon.size = 22, icon.style = 1, icon.color = question ? art::kGold : art::kIce, icon.align = Align::kCenter;
      c.TextBox(x + 8, y + 14, 34, 34, question ? "?" : "i", icon);
      TextStyle st;
      st.size = 12, st.style = 1, st.color = art::kIce;
      int lines = 0;
      {
        // Centre the paragraph vertically: measure first with a throwaway canvas.
        Canvas probe(w, 200);
        lines = (probe.Paragraph(0, 0, w - 60, kMessages[k], st) + 0) / 16;
      }
      int top = y + (h - lines * 16) / 2;
      c.Paragraph(x + 52, top, w - 60, kMessages[k], st);
    }
    for (int k = 0; k < 2; ++k) {
      art::Button(c, m::kYes.looks.LookX(k), m::kYes.looks.LookY(k), m::kYes.looks.w, m::kYes.looks.h, "OK",
                  k ? State::kPressed : State::kNormal, 11);
      art::ButtonFace(c, m::kNo.looks.LookX(k), m::kNo.looks.LookY(k), m::kNo.looks.w, m::kNo.looks.h,
                      k ? State::kPressed : State::kNormal, art::kRed);
      TextStyle st;
      st.size = 8, st.style = 1, st.color = art::kWhite, st.align = Align::kCenter;
      c.TextBox(m::kNo.looks.LookX(k) + k, m::kNo.looks.LookY(k) + k, m::kNo.looks.w, m::kNo.looks.h, "NO", st);
    }
    ctx.Pict(":MEDIA:DIALANNO.PIC", c);
  });
  namespace a = hs::about;
  for (int p = 0; p < a::kPageCount; ++p)
    ctx.Later([&ctx, p] {
      Canvas c(a::kSheet.w, a::kSheet.h, art::kBlack);
      DrawSpaceBackground(c, art::kBlack, Rgb{0x00, 0x00, 0x33});
      DrawStars(c, ctx.planetsAndStars().Stars(), 1.2 + p * 0.45, 0.3 - 0.05 * p, 520, 6.0, 0.8);
      c.Fill(0, a::kScreen.h, a::kSheet.w, a::kSheet.h - a::kScreen.h, art::kBlack);
      art::Panel(c, 0, 0, a::kScreen.w, 46, art::kDeep);
      TextStyle title;
      title.size = 24, title.style = 1, title.color = art::kGold, title.shadow = 2;
      c.Text(20, 9, kAbout[p].title, title);
      TextStyle num;
      num.size = 10, num.color = art::kSky, num.align = Align::kRight;
      char pn[32];
      std::snprintf(pn, sizeof pn, "%d / %d", p + 1, a::kPageCount);
      c.Text(480, 20, pn, num);
      // A planet for each page, from the real maps.
      static const char* kBodies[a::kPageCount] = {"earth",  "moon",     "mars",     "jupiter", "saturn",
                                                   "venus",  "mercury",  "neptune",  "uranus",  "io",
                                                   "europa", "ganymede", "callisto", "pluto"};
      PlanetView v;
      v.cx = 500, v.cy = 190, v.radius = 95, v.centreLon = 0.7 * p, v.tilt = 0.35;
      if (std::string(kBodies[p]) == "saturn") v.rings = 2.2, v.radius = 55;
      if (std::string(kBodies[p]) == "earth") v.atmosphere = 0.9;
      DrawPlanet(c, ctx.planetsAndStars().Planet(kBodies[p]), v);
      TextStyle body;
      body.size = 15, body.color = art::kIce, body.shadow = 1;
      c.Paragraph(24, 80, 360, kAbout[p].text, body, 5);
      for (int k = 0; k < 2; ++k) {
        art::Button(c, a::kClose.looks.LookX(k), a::kClose.looks.LookY(k), a::kClose.looks.w, a::kClose.looks.h,
                    "CLOSE", k ? State::kPressed : State::kNormal, 10);
        art::Button(c, a::kNext.looks.LookX(k), a::kNext.looks.LookY(k), a::kNext.looks.w, a::kNext.looks.h, "NEXT",
                    k ? State::kPressed : State::kNormal, 10);
      }
      // The buttons' normal looks in place on the page too.
      c.Blit(c, a::kClose.looks.x, a::kClose.looks.y, a::kClose.looks.w, a::kClose.looks.h, a::kClose.place.x,
             a::kClose.place.y);
      c.Blit(c, a::kNext.looks.x, a::kNext.looks.y, a::kNext.looks.w, a::kNext.looks.h, a::kNext.place.x,
             a::kNext.place.y);
      char path[64];
      std::snprintf(path, sizeof path, ":MEDIA:EROOM:ABOUT_%02d.PIC", p + 1);
      ctx.Pict(path, c);
    });
}

}  // namespace mkmedia
