// What the program reads at start-up: the marker, briefings, sticker texts, warm-up media, the
// internet page.
#include <string>

#include "Generator.h"
#include "Stickers.h"
#include "art/Widgets.h"
#include "rooms/layout/Missions.h"
#include "writers/Script.h"

namespace mkmedia {
namespace {

// The internet page: the rooms, the CD's missions with their dates, and where the agencies keep their own
// pages about them. Windows-1252, as its meta says, and nothing it needs from elsewhere but the links.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Date(const engine::ReadyTime& t) {
  if (t.month < 1 || t.month > 12) return std::to_string(t.year);
  return std::to_string(t.day) + " " + kMonths[t.month - 1] + " " + std::to_string(t.year);
}

struct AgencyPage {
  const char* mission;
  const char* agency;
  const char* url;
};

const AgencyPage kAgencyPages[] = {
    {"MARINER 4", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1964-077A"},
    {"MARINER 9", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1971-051A"},
    {"VENERA 7", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1970-060A"},
    {"VIKING 1", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1975-075A"},
    {"SPIRIT", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=2003-027A"},
    {"APOLLO 11", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1969-059A"},
    {"MARINER 10", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1973-085A"},
    {"PIONEER 10", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1972-012A"},
    {"PIONEER VENUS 1", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1978-051A"},
    {"VOYAGER 2", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1977-076A"},
    {"VOYAGER 1", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1977-084A"},
    {"APOLLO 17", "NASA NSSDCA", "https://nssdc.gsfc.nasa.gov/nmc/spacecraft/display.action?id=1972-096A"},
};

std::string StartPage() {
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"windows-1252\">\n"
      "<title>Astravel \x96 start page</title>\n"
      "<style>\n"
      "body{background:#000033;color:#CCFFFF;font-family:sans-serif;margin:2em auto;max-width:46em;line-height:1.4}\n"
      "h1,h2{color:#FFCC33} a{color:#99CCFF} table{border-collapse:collapse;width:100%}\n"
      "th,td{border-bottom:1px solid #335;padding:.3em .5em;text-align:left;vertical-align:top}\n"
      "th{color:#FFCC33}\n"
      "</style></head>\n<body>\n"
      "<h1>Astravel</h1>\n"
      "<p>Welcome aboard. This page comes with the program: it needs no connection to be read, and its links "
      "lead to the space agencies\x92 own pages about the missions you can fly.</p>\n"
      "<h2>The rooms</h2>\n<ul>\n"
      "<li><b>Entry room</b> \x96 the hall where every voyage starts; its doors lead to the other rooms.</li>\n"
      "<li><b>Library</b> \x96 the planets and moons: lectures, maps, data, and the sky as seen from them.</li>\n"
      "<li><b>Navigation room</b> \x96 plan a mission leg by leg and set the mission clock.</li>\n"
      "<li><b>Bridge</b> \x96 the sky outside the spacecraft on the mission\x92s date; find any object by "
      "name.</li>\n"
      "<li><b>Probe room</b> \x96 land a probe and bring its samples home.</li>\n"
      "<li><b>Museum</b> \x96 spacecraft that really flew, with films of their voyages.</li>\n"
      "</ul>\n"
      "<h2>The missions on the CD</h2>\n"
      "<p>Load them in the navigation room. The dates are those of the real flights (UTC).</p>\n"
      "<table>\n<tr><th>Mission</th><th>Leaves</th><th>Last event</th><th>Agency page</th></tr>\n";
  for (const auto& m : layout::missions::kMissions) {
    const engine::ReadyStep& first = m.steps[0];
    const engine::ReadyStep& last = m.steps[m.count - 1];
    const AgencyPage* page = nullptr;
    for (const auto& p : kAgencyPages)
      if (std::string(p.mission) == m.name) page = &p;
    h += "<tr><td>" + std::string(m.name) + "</td><td>" + Date(first.at) + "</td><td>" + Date(last.at) + "</td><td>";
    if (page) h += "<a href=\"" + std::string(page->url) + "\">" + page->agency + "</a>";
    h += "</td></tr>\n";
  }
  h += "</table>\n"
       "<h2>More from the agencies</h2>\n<ul>\n"
       "<li><a href=\"https://science.nasa.gov/solar-system/\">NASA \x96 the Solar System</a></li>\n"
       "<li><a href=\"https://nssdc.gsfc.nasa.gov/planetary/\">NASA NSSDCA \x96 lunar and planetary "
       "science</a></li>\n"
       "<li><a href=\"https://www.esa.int/Science_Exploration/Space_Science\">ESA \x96 space science</a></li>\n"
       "<li><a href=\"https://www.isas.jaxa.jp/en/\">JAXA ISAS \x96 missions</a></li>\n"
       "</ul>\n</body></html>\n";
  return h;
}

// Hub controls have their own texts; the other rooms' ranges get their room's wording.
const Sticker kStickers[] = {
    {1000, 1000, "Quit Astravel and return to your desktop."},
    {1001, 1001, "Louder: raises the volume of sounds and movies."},
    {1002, 1002, "Softer: lowers the volume of sounds and movies."},
    {1003, 1003, "Help: options, briefings and the credits of Astravel."},
    {1004, 1004, "The room you are in. Click to pick another room from the menu."},
    {1005, 1005, "Mission clock: starts or stops the simulated time."},
    {1006, 1006, "Stickers: turns these little yellow notes on or off."},
    {1007, 1007, "Room briefings: whether the crew briefs you as you enter a room."},
    {1008, 1008, "About Astravel: the people and the pictures behind the voyage."},
    {1009, 1009, "OK: keeps your choices."},
    {1010, 1010, "Cancel: leaves everything as it was."},
    {1011, 1011, "Next page."},
    {1012, 1012, "Close the pages."},
    {1013, 1013, "Print this screen."},
    {1201, 1201, "Library: lectures, planet maps, data and the sky observatory."},
    {1202, 1202, "Probe room: land on other worlds and bring samples home."},
    {1203, 1203, "Bridge: fly your mission and watch the sky from the spacecraft."},
    {1204, 1204, "Navigation room: plan transfers, orbits and flybys."},
    {1205, 1205, "Museum: the spacecraft that really flew, part by part."},
    {2000, 2008, "Library: choose where to study the selected body (%d)."},
    {2014, 2019, "Observatory: sky display setting %d."},
    {2020, 2023, "Data: topic %d about the selected body."},
    {2024, 2030, "Planet maps: turn, zoom and look around the globe (%d)."},
    {2031, 2034, "Compare: choose the topic to compare (%d)."},
    {2101, 2112, "Compare tile %d: click to see it in detail."},
    {2121, 2130, "Compare tile %d of the second topic."},
    {2131, 2140, "Compare tile %d of the third topic."},
    {2141, 2150, "Compare tile %d of the fourth topic."},
    {2151, 2160, "Compare tile %d of the fifth topic."},
    {2201, 2208, "Lecture: slide control %d."},
    {3000, 3010, "Bridge control %d: steer the view from the spacecraft."},
    {3201, 3206, "Bridge report page %d."},
    {4000, 4003, "Navigation control %d."},
    {4068, 4070, "Navigation: mission file control %d."},
    {4201, 4205, "Navigation: stage list control %d."},
    {5033, 5038, "Modify orbit: orbital element %d."},
    {5229, 5232, "Time warp control %d."},
    {6000, 6004, "Museum control %d."},
    {6025, 6025, "Museum: the close-up film of this spacecraft."},
    {6032, 6037, "Museum: page control %d."},
    {6101, 6101, "Save: stores the plan under the name typed below."},
    {6102, 6102, "Load: opens the chosen mission in the navigation room."},
    {6103, 6103, "Cancel: closes the dialog and keeps the plan as it is."},
    {6104, 6104, "Delete: removes the chosen mission from your own list."},
    {6105, 6105, "Your saved missions. Click one to take its name."},
    {6106, 6106, "The missions you can load. Click one to choose it."},
    {6107, 6107, "CD missions: the ready-made missions of real spacecraft."},
    {6108, 6108, "My missions: the missions you have saved yourself."},
    {6109, 6109, "The name to save the mission under, up to 16 letters. Enter saves."},
    {6110, 6110, "The name of the chosen mission. Enter loads it."},
    {6207, 6219, "Probe room control %d."},
    {6301, 6308, "Sample return: control %d."},
    {6500, 6500, "Find an object of the sky by its name."},
    {7001, 7001, "Save the mission under a new name."},
    {7003, 7003, "Load a mission from the list."},
};

}  // namespace

void BuildStartup(Context& c) {
  c.Bytes(":QOR32.EXE", {'A', 'S', 'T', 'R', 'A', 'V', 'E', 'L', ' ', 'M', 'E', 'D', 'I', 'A', '\n'});

  std::string html = StartPage();
  c.Bytes(":MEDIA:QORSTART.HTM", {html.begin(), html.end()});

  // Briefings: one per room that has one; a different voice for each crew member.
  struct Brief {
    const char* text;
    const char* voice;
  };
  const Brief briefs[5] = {
      {"Welcome to the library. Choose a planet, then a lecture, a map or its data.", "en+f3"},
      {"Probe room. Pick a mission, watch the landing, and bring the samples home.", "en+m3"},
      {"This is the bridge. The sky outside is the sky of your mission date.", "en+m7"},
      {"Navigation. Plan your transfers here, then launch the mission.", "en+f4"},
      {"The museum. Every spacecraft here really flew. Click a part to learn more.", "en+m1"},
  };
  Script b;
  b.Comment("Room briefings: number, sound, what is said.");
  b.Blank();
  for (int i = 0; i < 5; ++i) {
    std::string wav = ":MEDIA:VOICE:BRIEF_" + std::to_string(i) + ".WAV";
    b.Row({std::to_string(i), wav, briefs[i].text});
    c.Voice(wav, briefs[i].text, briefs[i].voice);
  }
  c.Bytes(":MEDIA:BRIEFING.TXT", b.Bytes(LineEnd::kCrLf));

  Script st;
  st.Comment("Sticker texts: help id, text.");
  st.Raw("   # a comment after leading spaces");
  st.Blank("    ");
  // A wing's own texts take the place of the generic rows for their ids.
  auto own = [](int id) -> const char* {
    for (auto table : WingStickers())
      for (const Sticker& s : table)
        if (id >= s.first && id <= s.last) return s.text;
    return nullptr;
  };
  for (const Sticker& s : kStickers)
    for (int id = s.first; id <= s.last; ++id) {
      if (const char* text = own(id)) {
        st.Row({std::to_string(id), text});
        continue;
      }
      std::string text = s.text;
      size_t at = text.find("%d");
      if (at != std::string::npos) text.replace(at, 2, std::to_string(id - s.first + 1));
      if (id == 1008) text = "About Astravel: the people and the pictures behind the voyage — café included.";
      st.Row({std::to_string(id), text});
    }
  auto generic = [](int id) {
    for (const Sticker& s : kStickers)
      if (id >= s.first && id <= s.last) return true;
    return false;
  };
  for (auto table : WingStickers())
    for (const Sticker& s : table)
      for (int id = s.first; id <= s.last; ++id)
        if (!generic(id)) st.Row({std::to_string(id), s.text});
  c.Bytes(":MEDIA:STICKERS.TXT", st.Bytes(LineEnd::kLf));

  // Warm-up media: the smallest valid picture and a tiny movie.
  Canvas dot(1, 1, art::kNavy);
  c.Pict(":MEDIA:DUMMY.PIC", dot);
  MovieParams params;
  params.width = 32, params.height = 24, params.fps = 4, params.frames = 4;
  params.codec = VideoCodec::kVideo;
  c.Movie(":MEDIA:DUMMY.MOV", params, [](int i, std::vector<uint32_t>& px) {
    for (size_t k = 0; k < px.size(); ++k) px[k] = (k % 32 < size_t(8 * (i + 1))) ? 0x336699 : 0x000033;
  });
}

}  // namespace mkmedia
