#include "content/library/Features.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mkmedia {

namespace {

// U+0100..U+024F without their marks; '_' where no plain letter fits.
constexpr std::string_view kLatinExtended =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi__JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo__RrRrRrSsSsSsSsTtTtTtUuUuUuUuUu"
    "UuWwYyYZzZzZzsb______________________I__l_____Oo_____________Uu____________________________AaIiOoUuUuUuUuUu_AaAa__"
    "__GgKkOoOo__j___Gg__NnAa____AaAaEeEeIiIiOoOoRrRrUuUuSsTt__Hh______AaEeOoOoOoOoYy____________________________";

struct Special {
  uint32_t cp;
  uint8_t b;
};
constexpr Special kCp1252[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
    {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
    {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
    {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};

}  // namespace

std::string ToWindows1252(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    uint8_t c = uint8_t(s[i]);
    uint32_t cp = c;
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    if (c >= 0x80 && c < 0xC0) {  // stray continuation byte
      ++i;
      continue;
    }
    cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
    for (int k = 1; k <= extra && i + size_t(k) < s.size(); ++k) cp = cp << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
    i += size_t(extra) + 1;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(char(cp));
      continue;
    }
    bool done = false;
    for (const Special& sp : kCp1252)
      if (sp.cp == cp) out.push_back(char(sp.b)), done = true;
    if (done) continue;
    if (cp == 0x132 || cp == 0x133) {
      out += cp == 0x132 ? "IJ" : "ij";
    } else if (cp >= 0x100 && cp < 0x100 + kLatinExtended.size() && kLatinExtended[cp - 0x100] != '_') {
      out.push_back(kLatinExtended[cp - 0x100]);
    } else if (cp == 0x2032 || cp == 0x02BB || cp == 0x02BC) {
      out.push_back('\'');
    }
  }
  return out;
}

std::vector<Feature> LoadFeatures(const std::filesystem::path& data, std::string_view body) {
  std::vector<Feature> out;
  if (data.empty()) return out;
  std::ifstream in(data / "nomenclature.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ls(line);
    std::string part;
    while (std::getline(ls, part, '\t')) f.push_back(part);
    if (f.size() < 7 || f[0] != body) continue;
    // _("name","type")
    size_t a = f[2].find("(\""), b = f[2].find("\",\"");
    if (a == std::string::npos || b == std::string::npos || b < a + 2) continue;
    Feature ft;
    ft.name = ToWindows1252(f[2].substr(a + 2, b - a - 2));
    ft.code = f[3];
    ft.lat = std::strtod(f[4].c_str(), nullptr);
    ft.lon = std::strtod(f[5].c_str(), nullptr);
    ft.size = std::strtod(f[6].c_str(), nullptr);
    if (ft.name.empty()) continue;
    out.push_back(std::move(ft));
  }
  return out;
}

}  // namespace mkmedia
