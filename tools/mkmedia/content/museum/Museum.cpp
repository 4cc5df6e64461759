// The museum: the hall and its panels, the controls sheet, the craft list, the film's pad, and for each of
// the seventeen exhibits its scripts, title strips, lists, part pictures with their area maps, pages and
// close-view movies. Every picture of a craft is a render of its model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Model3d.h"
#include "art/Widgets.h"
#include "content/museum/Craft.h"
#include "content/museum/MuseumMedia.h"
#include "rooms/layout/CraftFilm.h"
#include "rooms/layout/Museum.h"
#include "writers/Bmp.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

namespace mu = layout::museum;
using art::State;
using museum::Craft;

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kHall{0x00, 0x00, 0x33};

std::string Folder(const Craft& c) { return std::string(":MEDIA:MUSEUM:") + c.folder + ":"; }

std::string Num(int v) { return std::to_string(v); }

// A picture-sheet row of text: normal, lit (a hot area points at it) or held (its list is open).
void Strip(Canvas& c, int x, int y, int w, int h, const std::string& text, int look) {
  const Rgb face = look == 1 ? art::kGold : look == 0 ? art::kDeep : art::kNavy;
  c.Fill(x, y, w, h, face);
  c.Frame(x, y, w, h, look == 0 ? art::kSky : art::kSteelLight);
  TextStyle st;
  st.size = 11, st.style = 1, st.align = Align::kLeft;
  st.color = look == 1 ? art::kNavy : look == 0 ? art::kIce : art::kGold;
  c.TextBox(x + 6, y, w - 20, h, text, st);
  // The strip opens a list: a small arrow at its right end.
  art::Arrow(c, x + w - 9, y + h / 2, 3, 2, st.color);
}

// A title strip: entry i at frames 3i (list open), 3i + 1 (lit), 3i + 2 (normal).
void TitleSheet(Context& ctx, const std::string& path, const std::vector<std::string>& names, layout::Size size) {
  Canvas c(size.w, mu::TitleSheetHeight(int32_t(names.size()), size.h), art::kBlack);
  for (size_t i = 0; i < names.size(); ++i) {
    const int base = 3 * int(i);
    Strip(c, 0, (base + 0) * (size.h + 1), size.w, size.h, names[i], 0);
    Strip(c, 0, (base + 1) * (size.h + 1), size.w, size.h, names[i], 1);
    Strip(c, 0, (base + 2) * (size.h + 1), size.w, size.h, names[i], 2);
  }
  ctx.Pict(path, c);
}

// A list picture: row i normal at look 2i, lit at 2i + 1.
void ListSheet(Context& ctx, const std::string& path, const std::vector<std::string>& names, layout::Size row) {
  Canvas c(row.w, mu::ListSheetHeight(int32_t(names.size()), row.h), art::kBlack);
  TextStyle st;
  st.size = 11, st.style = 1, st.align = Align::kCenter;
  for (size_t i = 0; i < names.size(); ++i)
    for (int lit = 0; lit < 2; ++lit) {
      const int y = (2 * int(i) + lit) * (row.h + 1);
      c.Fill(0, y, row.w, row.h, lit ? art::kGold : art::kNavy);
      c.Fill(0, y, 1, row.h, art::kSteelLight), c.Fill(row.w - 1, y, 1, row.h, art::kSteelLight);
      if (i == 0) c.Fill(0, y, row.w, 1, art::kSteelLight);
      if (i + 1 == names.size()) c.Fill(0, y + row.h - 1, row.w, 1, art::kSteelLight);
      st.color = lit ? art::kNavy : art::kGold;
      c.TextBox(0, y, row.w, row.h, names[i], st);
    }
  ctx.Pict(path, c);
}

// A caption picture: the page's title on the panel's dark band.
void Caption(Context& ctx, const std::string& path, const std::string& text, layout::Size size) {
  Canvas c(size.w, size.h, art::kNavy);
  TextStyle st;
  st.size = 11, st.style = 2, st.color = art::kSky, st.align = Align::kCenter;
  c.TextBox(0, 0, size.w, size.h, text, st);
  ctx.Pict(path, c);
}

// The camera fitted to the craft's main body: long booms may run out of the picture.
model3d::Camera Fit(const model3d::Model& m, double azimuth, double elevation, double fill = 1.0) {
  model3d::Camera cam;
  cam.azimuth = azimuth, cam.elevation = elevation, cam.fov = 0.55;
  const double r = std::min(m.Extent(0.97), 3.2) / fill;
  cam.distance = r / std::sin(cam.fov / 2) * 1.02;
  return cam;
}

model3d::RenderOptions Look(uint32_t seed, uint8_t lit = 0) {
  model3d::RenderOptions o;
  o.starSeed = seed;
  o.lit = lit;
  return o;
}

// --- the fixed pictures -------------------------------------------------------------------------------------

void DrawHall(Canvas& c, PlanetsAndStars& sky) {
  DrawSpaceBackground(c, art::kBlack, kHall);
  DrawStars(c, sky.Stars(), 4.2, 0.2, 700, 5.5, 0.8);
  // What the room shows before an exhibit opens: Voyager 2 large on the left, four craft on the right and
  // a plaque below; the panels of an open exhibit cover them.
  const layout::Place left = mu::kMainPanel, right = mu::kPartPanel, plaque = mu::kTextLayer;
  for (const layout::Place p : {left, right, plaque})
    c.Bevel(p.x - 3, p.y - 3, p.w + 6, p.h + 6, art::kSteelLight, art::kNavy, 2);
  const model3d::Model voyager = museum::ModelOf(4);
  model3d::RenderOptions o;
  o.stars = false, o.background = kHall;
  model3d::Render big = model3d::Draw(voyager, Fit(voyager, 0.9, 0.3, 1.25), left.w, left.h, o);
  for (int j = 0; j < big.h; ++j)
    for (int i = 0; i < big.w; ++i)
      if (big.parts[size_t(j) * big.w + i]) c.Put(left.x + i, left.y + j, big.pixels[size_t(j) * big.w + i]);
  const int small[4] = {1, 9, 5, 17};
  TextStyle label;
  label.size = 10, label.style = 1, label.color = art::kSky, label.align = Align::kCenter;
  for (int k = 0; k < 4; ++k) {
    const int w = right.w / 2, h = right.h / 2, x = right.x + (k % 2) * w, y = right.y + (k / 2) * h;
    const model3d::Model m = museum::ModelOf(small[k]);
    model3d::Render r = model3d::Draw(m, Fit(m, 0.6 + k, 0.35, 1.1), w, h - 14, o);
    for (int j = 0; j < r.h; ++j)
      for (int i = 0; i < r.w; ++i)
        if (r.parts[size_t(j) * r.w + i]) c.Put(x + i, y + j, r.pixels[size_t(j) * r.w + i]);
    c.TextBox(x, y + h - 16, w, 14, mu::kCraftNames[small[k] - 1], label);
  }
  TextStyle sign;
  sign.size = 16, sign.style = 1, sign.color = art::kGold, sign.align = Align::kCenter, sign.shadow = 1;
  c.TextBox(plaque.x, plaque.y + 18, plaque.w, 24, "THE SPACECRAFT MUSEUM", sign);
  TextStyle body;
  body.size = 11, body.color = art::kIce, body.align = Align::kCenter;
  c.Paragraph(plaque.x + 16, plaque.y + 56, plaque.w - 32,
              "Seventeen spacecraft that went to the Moon, the planets and the comets. Choose one from the list "
              "to see its parts and pages, watch it turn in its close view, or fly its mission.",
              body);
  const layout::Place k = mu::kConsole;
  art::Panel(c, k.x, k.y, k.w, k.h, art::kSteel);
  art::Rivets(c, k.x, k.y, k.w, k.h, 16);
  const layout::Place n = mu::kCraftName;
  art::Display(c, n.x - 3, n.y - 2, n.w + 6, n.h + 4);
  // The right column's well, under the craft buttons.
  c.Fill(mu::kChooseCraft.x - 3, mu::kChooseCraft.y - 3, mu::kChooseCraft.w + 6, c.H() - mu::kChooseCraft.y + 3,
         art::kNavy);
  c.Fill(mu::kHub.x - 3, mu::kHub.y - 3, mu::kHub.w + 6, c.H() - mu::kHub.y + 3, art::kDeep);
}

void DrawLayer(Canvas& c, const char* title) {
  art::Panel(c, 0, 0, c.W(), c.H(), art::kDeep);
  c.Fill(6, 6, c.W() - 12, c.H() - 12, art::kNavy);
  c.Frame(6, 6, c.W() - 12, c.H() - 12, art::kSteelLight);
  if (title && *title) {
    TextStyle st;
    st.size = 9, st.color = art::kSteelLight, st.align = Align::kRight;
    c.TextBox(8, c.H() - 18, c.W() - 20, 12, title, st);
  }
}

void DrawControls(Canvas& c) {
  namespace sc = mu::scr_ctls;
  const layout::Looks buttons[4] = {sc::kChooseCraft, sc::kCraftFilm, sc::kFlyMission, sc::kInternet};
  for (int k = 0; k < 4; ++k)
    for (int look = 0; look < buttons[k].count; ++look)
      art::Button(c, buttons[k].LookX(look), buttons[k].LookY(look), buttons[k].w, buttons[k].h, sc::kButtonTexts[k],
                  look ? State::kPressed : State::kNormal, 12);
  TextStyle st;
  st.size = 10, st.style = 1, st.color = art::kGreen, st.align = Align::kCenter;
  for (int look = 0; look < sc::kNames.count; ++look) {
    const int x = sc::kNames.LookX(look), y = sc::kNames.LookY(look);
    c.Fill(x, y, sc::kNames.w, sc::kNames.h, art::kBlack);
    if (look > 0) c.TextBox(x, y, sc::kNames.w, sc::kNames.h, mu::kCraftNames[look - 1], st);
  }
  for (int look = 0; look < sc::kMovieToggle.count; ++look)
    art::Button(c, sc::kMovieToggle.LookX(look), sc::kMovieToggle.LookY(look), sc::kMovieToggle.w, sc::kMovieToggle.h,
                sc::kToggleTexts[look], look ? State::kSelected : State::kNormal, 12);
}

void DrawCraftList(Canvas& c) {
  namespace cm = mu::craftm;
  TextStyle st;
  st.size = 10, st.style = 1, st.align = Align::kCenter;
  for (int i = 0; i < cm::kRows; ++i)
    for (int lit = 0; lit < 2; ++lit) {
      const int y = (2 * i + lit) * (cm::kRow.h + 1), w = cm::kRow.w, h = cm::kRow.h;
      c.Fill(0, y, w, h, lit ? art::kGold : art::kNavy);
      c.Fill(0, y, 1, h, art::kSteelLight), c.Fill(w - 1, y, 1, h, art::kSteelLight);
      if (i == 0) c.Fill(0, y, w, 1, art::kSteelLight);
      if (i == cm::kRows - 1) c.Fill(0, y + h - 1, w, 1, art::kSteelLight);
      st.color = lit ? art::kNavy : art::kGold;
      c.TextBox(0, y, w, h, mu::kCraftNames[i], st);
    }
}

// The pad: turn forward and back (curved arrows), the series' start and next step, and the idle base.
void DrawPad(Canvas& c) {
  namespace cf = layout::craft_film;
  const State states[3] = {State::kNormal, State::kPressed, State::kDisabled};
  for (int look = 0; look < 3; ++look) {
    const State s = states[look];
    const Rgb ink = art::LabelColor(s);
    for (const layout::Looks& l : {cf::kCycleForward.looks, cf::kCycleBack.looks}) {
      const int x = l.LookX(look), y = l.LookY(look);
      art::ButtonFace(c, x, y, l.w, l.h, s);
      const bool forward = l.x == cf::kCycleForward.looks.x;
      // An arc with its head: the craft turns by one view.
      for (int t = 0; t <= 24; ++t) {
        const double a = kPi * (0.15 + 0.7 * t / 24.0);
        c.Put(x + l.w / 2 + int(9 * std::cos(a)), y + l.h / 2 + 4 - int(9 * std::sin(a)), ink.Xrgb());
        c.Put(x + l.w / 2 + int(8 * std::cos(a)), y + l.h / 2 + 4 - int(8 * std::sin(a)), ink.Xrgb());
      }
      art::Arrow(c, forward ? x + l.w / 2 - 8 : x + l.w / 2 + 8, y + l.h / 2 + 7, 4, 2, ink);
    }
    const layout::Looks series = cf::kSeries.looks, next = cf::kNextStep.looks;
    art::Button(c, series.LookX(look), series.LookY(look), series.w, series.h, "STEPS", s, 9);
    art::Button(c, next.LookX(look), next.LookY(look), next.w, next.h, "NEXT", s, 9);
    const layout::Looks base = cf::kPadBase.looks;
    art::ButtonFace(c, base.LookX(look), base.LookY(look), base.w, base.h, State::kDisabled);
    art::Rivets(c, base.LookX(look), base.LookY(look), base.w, base.h, 12);
  }
}

// --- the exhibits -------------------------------------------------------------------------------------------

struct Page {
  std::string title;
  std::string text;
  uint8_t lit = 0;  // the model part lit in its picture
};

std::string Joined(const std::vector<museum::Fact>& facts) {
  std::string s;
  for (const museum::Fact& f : facts) s += std::string(f.text) + " ";
  return s;
}

std::string Sources(std::vector<museum::Fact> facts) {
  std::vector<std::string> seen;
  for (const museum::Fact& f : facts) {
    bool dup = false;
    for (const std::string& s : seen) dup = dup || s == f.source;
    if (!dup) seen.push_back(f.source);
  }
  std::string s = "\r\rSources: ";
  for (size_t i = 0; i < seen.size(); ++i) s += (i ? "; " : "") + seen[i];
  return s + ".";
}

// Parts and pages of an exhibit, from the craft table.
std::vector<std::vector<Page>> PlanPages(const Craft& c) {
  std::vector<std::vector<Page>> parts(3);
  std::vector<museum::Fact> launch = {c.launch};
  launch.insert(launch.end(), c.figures.begin(), c.figures.end());
  parts[0].push_back({"LAUNCH",
                      Joined(launch) +
                          "The spacecraft on this panel is drawn from its published dimensions where "
                          "they are given; point at its parts to find their pages." +
                          Sources(launch),
                      museum::kBodyPart});
  if (!c.encounters.empty())
    parts[0].push_back({"ENCOUNTERS",
                        Joined(c.encounters) +
                            "The close view shows the spacecraft from six sides; "
                            "fly the mission to follow it from launch to arrival." +
                            Sources(c.encounters),
                        0});
  if (!c.results.empty())
    parts[0].push_back({"RESULTS",
                        Joined(c.results) +
                            "What it found is still used by the missions that followed "
                            "it to the same places." +
                            Sources(c.results),
                        0});
  for (size_t i = 0; i < c.instruments.size() && i < 3; ++i) {
    const museum::Instrument& in = c.instruments[i];
    std::string text = "The " + std::string(in.name) + " of " + c.title + " measured " + in.purpose +
                       "\r\rEach instrument has its place on the spacecraft, chosen so that it can see its target "
                       "and keep away from what would disturb it. Point at the others on the picture to read "
                       "their pages, or choose one from the list above.";
    parts[1].push_back({in.name, text, uint8_t(museum::kFirstInstrument + i)});
  }
  parts[2].push_back({c.parts[2],
                      std::string(c.thirdPartText) +
                          "\r\rThe part is lit on the picture; the other parts lead back to the "
                          "spacecraft and its instruments.",
                      museum::kThirdPart});
  std::vector<museum::Fact> all = launch;
  all.insert(all.end(), c.encounters.begin(), c.encounters.end());
  all.insert(all.end(), c.results.begin(), c.results.end());
  parts[2].push_back({"SOURCES",
                      "Every figure on these pages comes from a published mission summary." + Sources(all) +
                          "\r\rWhere no summary at hand gave a figure, the pages leave it out.",
                      0});
  // Every page ends with a word on finding one's way and the exhibit's launch, so that each text is long
  // enough to scroll.
  for (auto& list : parts)
    for (Page& pg : list)
      pg.text += std::string("\r\rAbout this exhibit: ") + c.launch.text +
                 " The strip above the picture names the part you are looking at and opens the list of all "
                 "parts; the strip above this page does the same for the part's pages. Point at the picture to "
                 "see where each area leads, and click to go there. The close view shows the spacecraft turning; "
                 "the flight takes it along its mission on the bridge." +
                 Sources({c.launch});
  return parts;
}

// Hot-spot targets for one part's picture: the part's own areas lead to its pages, the others' to their parts.
std::vector<std::vector<std::string>> HotRecords(int exhibit, int part, int pageCount) {
  std::vector<std::vector<std::string>> rows;
  auto add = [&](int area, const char* kind, int target) { rows.push_back({"HOT", Num(area), kind, Num(target)}); };
  for (int area = 1; area <= 6; ++area) {
    const int owner = area >= museum::kFirstInstrument ? 2 : area;
    if (owner == part + 1) {
      const int page = area >= museum::kFirstInstrument ? area - museum::kFirstInstrument + 1 : 1;
      // Voyager 2's body points at its own part: a click there changes nothing.
      if (exhibit == 4 && part == 0 && area == 1) add(area, "MAIN", 1);
      else if (page <= pageCount) add(area, "SUBP", page);
    } else {
      add(area, "MAIN", owner);
    }
  }
  // Galileo's first part holds the targets that lead nowhere: 0, and a page beyond the count.
  if (exhibit == 5 && part == 0) {
    rows[2] = {"HOT", "3", "MAIN", "0"};
    rows[1] = {"HOT", "2", "SUBP", "9"};
  }
  // Magellan's: areas outside the table, and a word other than MAIN or SUBP.
  if (exhibit == 6 && part == 0) {
    rows.push_back({"HOT", "-1", "MAIN", "2"});
    rows.push_back({"HOT", "20", "SUBP", "1"});
    rows.push_back({"HOT", "5", "PAGE", "1"});
  }
  return rows;
}

void BuildExhibit(Context& ctx, const Craft& craft) {
  const std::string f = Folder(craft);
  const int e = craft.exhibit;
  const auto pages = PlanPages(craft);
  const int partCount = 3;
  std::vector<std::string> partNames(craft.parts, craft.parts + 3);
  TitleSheet(ctx, f + "PARTS.PIC", partNames, {mu::kPartStrip.w, mu::kPartStrip.h});
  ListSheet(ctx, f + "PARTLIST.PIC", partNames, mu::kPartRow);

  Script ex;
  ex.Comment(std::string("Exhibit ") + Num(e) + ": " + craft.title);
  ex.Row({"TITLE", f + "PARTS.PIC", Num(mu::kPartStrip.x), Num(mu::kPartStrip.y), Num(mu::kPartStrip.w),
          Num(mu::kPartStrip.h), "0", "0"});
  ex.Row({"POPUP", f + "PARTLIST.PIC", Num(mu::kPartListX), Num(mu::kPartListY), Num(mu::kPartRow.w),
          Num(mu::kPartRow.h)});
  for (int p = 1; p <= partCount; ++p) ex.Row({"ITEM", f + "PART" + Num(p) + ".TXT", f + "HOT" + Num(p) + ".TXT"});
  const std::string movie = e == 4 ? f + "VOYAGER.MOV" : f + mu::kCloseViewName;
  if (e != 11) ex.Row({"CLOSE_VIEW", movie});
  if (e == 2) {
    ex.Row({"CLOSE_VIEW", f + mu::kSecondCloseViewName});
    ex.Comment("Only the first two close views are kept.");
    ex.Row({"CLOSE_VIEW", f + "CLOSE3.MOV"});
  }
  const LineEnd ends[3] = {LineEnd::kCr, LineEnd::kLf, LineEnd::kCrLf};
  ctx.Bytes(f + mu::kExhibitScriptName, ex.Bytes(ends[e % 3]));

  const model3d::Model model = museum::ModelOf(e);
  for (int p = 0; p < partCount; ++p) {
    const std::vector<Page>& list = pages[size_t(p)];
    std::vector<std::string> names;
    for (const Page& pg : list) names.push_back(pg.title);
    TitleSheet(ctx, f + "PAGES" + Num(p + 1) + ".PIC", names, {mu::kPageStrip.w, mu::kPageStrip.h});
    ListSheet(ctx, f + "PAGELST" + Num(p + 1) + ".PIC", names, mu::kPageRow);
    Script part;
    part.Comment(std::string(craft.parts[p]) + ": its pages");
    part.Row({"TITLE", f + "PAGES" + Num(p + 1) + ".PIC", Num(mu::kPageStrip.x), Num(mu::kPageStrip.y),
              Num(mu::kPageStrip.w), Num(mu::kPageStrip.h), "0", "0"});
    for (size_t m = 0; m < list.size(); ++m)
      part.Row({"ITEM", list[m].title, f + "PG" + Num(p + 1) + "_" + Num(int(m) + 1) + ".TXT"});
    part.Row({"POPUP", f + "PAGELST" + Num(p + 1) + ".PIC", Num(mu::kPageListX), Num(mu::kPageListY),
              Num(mu::kPageRow.w), Num(mu::kPageRow.h)});
    ctx.Bytes(f + "PART" + Num(p + 1) + ".TXT", part.Bytes(ends[(e + p) % 3]));

    // The part picture (normal over lit) and its area map, the id buffer of the same render.
    const layout::Place pp = mu::kPartPicture;
    const std::string pict = f + "PART" + Num(p + 1) + ".PIC", mask = f + "MASK" + Num(p + 1) + ".BMP";
    ctx.Later([&ctx, model, pp, pict, mask, e, p] {
      const model3d::Camera cam = Fit(model, 0.7 + 0.9 * p, 0.35);
      const uint8_t lit = p == 1 ? 255 : uint8_t(p + 1);
      model3d::Render normal = model3d::Draw(model, cam, pp.w, pp.h, Look(uint32_t(e * 10 + p)));
      model3d::Render bright = model3d::Draw(model, cam, pp.w, pp.h, Look(uint32_t(e * 10 + p), 255));
      (void)lit;
      Canvas c(pp.w, 2 * pp.h);
      model3d::Put(c, normal, 0, 0);
      model3d::Put(c, bright, 0, pp.h);
      ctx.Pict(pict, c);
      BmpOptions o;
      // One map without the file header, one with the small core header: readers take both.
      if (e == 1 && p == 0) o.fileHeader = false;
      if (e == 3 && p == 0) o.coreHeader = true;
      ctx.Bytes(mask, Bmp8(normal.parts.data(), pp.w, pp.h, o));
    });
    Script hot;
    hot.Comment("The part picture, its area map and where each area leads.");
    hot.Row({"PICT", pict, Num(pp.x), Num(pp.y), Num(pp.w), Num(pp.h)});
    hot.Row({"MASK", mask});
    for (const auto& row : HotRecords(e, p, int(list.size()))) hot.Row(row);
    ctx.Bytes(f + "HOT" + Num(p + 1) + ".TXT", hot.Bytes(ends[(e + p + 1) % 3]));

    for (size_t m = 0; m < list.size(); ++m) {
      const Page& pg = list[m];
      const std::string id = Num(p + 1) + "_" + Num(int(m) + 1);
      const layout::Place pic = mu::kPagePicture, cap = mu::kCaption;
      Script page;
      page.Comment(pg.title);
      const bool turning = e == 4 && p == 1 && m == 0, flyby = e == 4 && p == 0 && m == 1;
      const bool tall = e == 4 && p == 0 && m == 0;
      if (turning || flyby) {
        const std::string mov = f + (turning ? "TURN.MOV" : "FLYBY.MOV");
        page.Row({"MOOV", mov, Num(pic.x), Num(pic.y), Num(pic.w), Num(pic.h - 18)});
        museum::PageMovie(ctx, mov, turning ? museum::PageMovieKind::kTurning : museum::PageMovieKind::kFlyby, pic.w,
                          pic.h - 18);
      } else {
        const std::string p2 = f + "P" + id + ".PIC";
        page.Row({"PICT", p2, Num(pic.x), Num(pic.y), Num(pic.w), Num(pic.h)});
        ctx.Later([&ctx, model, pic, p2, pg, e, p, m] {
          const model3d::Camera cam = Fit(model, 2.1 + 1.3 * p + 0.8 * double(m), 0.25 + 0.1 * double(m), 1.1);
          model3d::Render r = model3d::Draw(model, cam, pic.w, pic.h, Look(uint32_t(e * 100 + p * 10 + m), pg.lit));
          Canvas c(pic.w, pic.h);
          model3d::Put(c, r, 0, 0);
          ctx.Pict(p2, c);
        });
      }
      const std::string text = f + "TX" + id + ".TXT";
      if (tall) {
        const layout::Place tl = mu::kTallTextLayer, tt = mu::kTallText;
        page.Row({"TLAYER", ":MEDIA:MUSEUM:TALLAYR.PIC", Num(tl.x), Num(tl.y), Num(tl.w), Num(tl.h)});
        page.Row({"TEXT", text, Num(tt.x), Num(tt.y), Num(tt.w), Num(tt.h)});
      } else {
        const layout::Place tx = mu::kText;
        page.Row({"TEXT", text, Num(tx.x), Num(tx.y), Num(tx.w), Num(tx.h)});
      }
      ctx.Bytes(text, TextBytes(pg.text));
      const std::string capPath = f + "C" + id + ".PIC";
      page.Row({"PTEXT", capPath, Num(cap.x), Num(cap.y), Num(cap.w), Num(cap.h)});
      Caption(ctx, capPath, std::string(craft.title) + ": " + pg.title, {cap.w, cap.h});
      ctx.Bytes(f + "PG" + id + ".TXT", page.Bytes(ends[(e + p + int(m)) % 3]));
    }
  }
}

// The exhibit's close views (none for exhibit 11, two for exhibit 2).
void BuildCloseViews(Context& ctx, const Craft& craft) {
  const std::string f = Folder(craft);
  if (craft.exhibit == 11) return;
  museum::CloseViewMovie(ctx, craft.exhibit == 4 ? f + "VOYAGER.MOV" : f + mu::kCloseViewName, craft, false);
  if (craft.exhibit == 2) museum::CloseViewMovie(ctx, f + mu::kSecondCloseViewName, museum::Multiprobe(), true);
}

}  // namespace

void BuildMuseum(Context& ctx, const std::filesystem::path& /*data*/) {
  // The close views first: their encoders are the longest jobs of the wing.
  for (const Craft& craft : museum::Crafts()) BuildCloseViews(ctx, craft);
  for (const Craft& craft : museum::Crafts()) BuildExhibit(ctx, craft);
  ctx.Later([&ctx] {
    Canvas c(layout::kScreen.w, layout::kScreen.h);
    DrawHall(c, ctx.planetsAndStars());
    ctx.Pict(mu::kBackgroundPath, c);
  });
  ctx.Later([&ctx] {
    struct Layer {
      const char* path;
      layout::Place place;
      const char* title;
    };
    const Layer layers[] = {{mu::kMainLayerPath, mu::kMainPanel, "PARTS"},
                            {mu::kSubLayerPath, mu::kPartPanel, "PAGES"},
                            {mu::kTextLayerPath, mu::kTextLayer, ""},
                            {":MEDIA:MUSEUM:TALLAYR.PIC", mu::kTallTextLayer, ""}};
    for (const Layer& l : layers) {
      Canvas c(l.place.w, l.place.h);
      DrawLayer(c, l.title);
      ctx.Pict(l.path, c);
    }
    Canvas controls(mu::scr_ctls::kSheet.w, mu::scr_ctls::kSheet.h, art::kBlack);
    DrawControls(controls);
    ctx.Pict(mu::kControlsPath, controls);
    Canvas list(mu::craftm::kSheet.w, mu::craftm::kSheet.h, art::kBlack);
    DrawCraftList(list);
    ctx.Pict(mu::kCraftListPath, list);
    Canvas pad(layout::craft_film::kPadSheet.w, layout::craft_film::kPadSheet.h, art::kBlack);
    DrawPad(pad);
    ctx.Pict(mu::kFilmControlsPath, pad);
  });
  // The index: one record an exhibit, with comments, and two kinds of line end in the one file.
  Script first, second;
  first.Comment("The museum's exhibits: number, name, exhibit script.");
  for (const Craft& craft : museum::Crafts()) {
    Script& s = craft.exhibit <= 8 ? first : second;
    s.Row({Num(craft.exhibit), craft.title, Folder(craft) + mu::kExhibitScriptName});
  }
  second.Comment("End of the index.");
  std::vector<uint8_t> index = first.Bytes(LineEnd::kCr);
  const std::vector<uint8_t> rest = second.Bytes(LineEnd::kCrLf);
  index.insert(index.end(), rest.begin(), rest.end());
  ctx.Bytes(mu::kIndexPath, index);
}

}  // namespace mkmedia
