// What the maps room writes over and beside its globes: label files for the Moon, Venus, Mars and the
// Earth, and the site popup's name lists and info files (craters; the Earth's cities).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Generator.h"
#include "content/library/Features.h"
#include "writers/Labels.h"
#include "writers/Sites.h"

namespace mkmedia {

namespace {

struct Body {
  const char* body;  // as the gazetteer names it
  const char* labels;
  const char* list;
  const char* info;
  int n;  // the maps room's map
  int entrySize;
};

constexpr Body kBodies[] = {
    {"Venus", ":MEDIA:RMAPS:VENUS.LAB", ":MEDIA:RMAPS:VNCRLIST.DAT", ":MEDIA:RMAPS:VNCRINFO.DAT", 4, 6},
    {"Mars", ":MEDIA:RMAPS:MARS.LAB", ":MEDIA:RMAPS:MSCRLIST.DAT", ":MEDIA:RMAPS:MSCRINFO.DAT", 2, 2},
    {"Moon", ":MEDIA:RMAPS:MOON.LAB", ":MEDIA:RMAPS:MNCRLIST.DAT", ":MEDIA:RMAPS:MNCRINFO.DAT", 4, 2},
};
constexpr int kEarthN = 4;

bool Large(const std::string& code) {
  return code == "ME" || code == "MO" || code == "PL" || code == "TE" || code == "VA";
}

// Without the gazetteer: a few made-up craters on a spiral, enough to exercise the files.
std::vector<Feature> StandInFeatures(const std::string& body) {
  std::vector<Feature> out;
  for (int i = 0; i < 60; ++i) {
    Feature f;
    f.name = body + " " + char('A' + i % 26) + std::to_string(i / 26 + 1);
    f.code = i % 10 == 0 ? "MO" : "AA";
    f.lat = std::asin(1 - 2 * (i + 0.5) / 60) * 180 / 3.14159265358979323846;
    f.lon = std::fmod(i * 137.508, 360);
    f.size = 5 + (i * 37 % 200);
    out.push_back(std::move(f));
  }
  return out;
}

// Larger features first within a tile: the overlay places labels in file order.
void ByKindThenSize(std::vector<GlobeLabel>& labels, std::vector<double>& sizes) {
  std::vector<size_t> order(labels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto rank = [](uint8_t kind) { return kind == 5 ? 0 : kind == 1 ? 1 : 2; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rank(labels[a].kind) != rank(labels[b].kind)) return rank(labels[a].kind) < rank(labels[b].kind);
    return sizes[a] > sizes[b];
  });
  std::vector<GlobeLabel> sorted;
  for (size_t i : order) sorted.push_back(labels[i]);
  labels.swap(sorted);
}

// Names per page near 400; for lists that allow it a divisor of N, so the last page is full.
int NamesPerPage(size_t count, bool exact) {
  if (exact)
    for (int per = 400; per >= 100; --per)
      if (count % size_t(per) == 0) return per;
  return 400;
}

// Sorts names with their records; value of a 6-byte entry = the record's place in the info file.
template <typename Record>
void SortedList(std::vector<std::string> names, const std::vector<Record>& records, std::vector<SiteName>& list,
                std::vector<Record>& sortedRecords) {
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::string> keys(names.size());
  for (size_t i = 0; i < names.size(); ++i) keys[i] = SiteSortKey(names[i]);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const std::string &x = keys[a], &y = keys[b];
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [](char p, char q) { return uint8_t(p) < uint8_t(q); });
  });
  for (size_t k = 0; k < order.size(); ++k) {
    list.push_back({names[order[k]], uint32_t(k)});
    sortedRecords.push_back(records[order[k]]);
  }
}

void BuildBody(Context& c, const Body& b, const std::filesystem::path& data) {
  std::vector<Feature> features = LoadFeatures(data, b.body);
  if (features.empty()) features = StandInFeatures(b.body);
  bool moon = std::string(b.body) == "Moon";
  std::vector<GlobeLabel> labels;
  std::vector<double> sizes;
  std::vector<std::string> names;
  std::vector<CraterRecord> craters;
  for (const Feature& f : features) {
    uint8_t kind = f.code == "AA" ? 1 : Large(f.code) ? 5 : moon && f.code == "SF" ? 2 : 0;
    if (kind == 0) continue;
    labels.push_back({kind, f.lon, f.lat, f.name});
    sizes.push_back(f.size);
    if (kind != 5) {
      names.push_back(f.name);
      craters.push_back({f.lon, f.lat, f.size});
    }
  }
  ByKindThenSize(labels, sizes);
  c.Bytes(b.labels, WriteLabels(b.n, labels));
  std::vector<SiteName> list;
  std::vector<CraterRecord> sorted;
  SortedList(names, craters, list, sorted);
  // Mars' list ends on a full page.
  bool exact = std::string(b.body) == "Mars";
  c.Bytes(b.list, WriteSiteNameList(list, NamesPerPage(list.size(), exact), b.entrySize));
  c.Bytes(b.info, WriteCraterInfo(sorted));
}

// " 52° 31' 00\"" (the degree sign in UTF-8) to degrees; the sign from a leading '-'.
double Dms(const std::string& s) {
  bool negative = s.find('-') != std::string::npos;
  double parts[3] = {0, 0, 0};
  int k = 0;
  for (size_t i = 0; i < s.size() && k < 3;) {
    if (std::isdigit(uint8_t(s[i]))) {
      size_t j = i;
      while (j < s.size() && (std::isdigit(uint8_t(s[j])) || s[j] == '.')) ++j;
      parts[k++] = std::strtod(s.substr(i, j - i).c_str(), nullptr);
      i = j;
    } else {
      ++i;
    }
  }
  double v = parts[0] + parts[1] / 60 + parts[2] / 3600;
  return negative ? -v : v;
}

struct City {
  std::string name, state, country;  // Windows-1252
  double lat = 0, lon = 0;
  bool world = false;  // among xplanet's world cities
};

std::vector<City> LoadCities(const std::filesystem::path& data) {
  std::vector<City> cities;
  if (data.empty()) return cities;
  std::ifstream in(data / "cities.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ls(line);
    std::string part;
    while (std::getline(ls, part, '\t')) f.push_back(part);
    if (f.size() < 5 || f[0].empty()) continue;
    cities.push_back({ToWindows1252(f[0]), ToWindows1252(f[1]), ToWindows1252(f[2]), Dms(f[3]), Dms(f[4]), false});
  }
  // xplanet's markers: lat lon "name [time codes]" timezone=... # country
  std::ifstream mk(data / "earth-markers");
  while (std::getline(mk, line)) {
    size_t q0 = line.find('"'), q1 = q0 == std::string::npos ? q0 : line.find('"', q0 + 1);
    if (line.empty() || line[0] == '#' || q1 == std::string::npos) continue;
    std::stringstream ls(line.substr(0, q0));
    double lat, lon;
    if (!(ls >> lat >> lon)) continue;
    std::string name = line.substr(q0 + 1, q1 - q0 - 1);
    size_t pct = name.find('%');
    if (pct != std::string::npos) name = name.substr(0, pct);
    while (!name.empty() && (name.back() == ' ' || name.back() == '(')) name.pop_back();
    name = ToWindows1252(name);
    size_t hash = line.find('#', q1);
    std::string country = hash == std::string::npos ? "" : line.substr(hash + 1);
    while (!country.empty() && country.front() == ' ') country.erase(country.begin());
    while (!country.empty() && (country.back() == ' ' || country.back() == '\r')) country.pop_back();
    bool found = false;
    for (City& c : cities)
      if (SiteSortKey(c.name) == SiteSortKey(name) && std::abs(c.lat - lat) < 1.5 && std::abs(c.lon - lon) < 1.5) {
        c.name = name, c.world = found = true;  // xplanet's spelling keeps its accents
        break;
      }
    if (!found) cities.push_back({name, "", ToWindows1252(country), lat, lon, true});
  }
  return cities;
}

void BuildEarth(Context& c, const std::filesystem::path& data) {
  std::vector<City> cities = LoadCities(data);
  if (cities.empty()) {
    // Stand-ins: a handful of places the tests can find.
    cities = {{"Greenwich", "England", "United Kingdom", 51.48, 0.0, true},
              {"Quito", "", "Ecuador", -0.22, -78.5, true},
              {"Honolulu", "Hawaii", "USA", 21.3, -157.85, true},
              {"Cape Town", "", "South Africa", -33.93, 18.47, true},
              {"Tokyo", "", "Japan", 35.68, 139.73, true}};
  }
  std::vector<GlobeLabel> labels;
  std::vector<double> sizes;
  std::vector<std::string> names;
  std::vector<CityRecord> records;
  for (const City& city : cities) {
    labels.push_back({uint8_t(city.world ? 5 : 2), city.lon, city.lat, city.name});
    sizes.push_back(0);
    names.push_back(city.name);
    records.push_back({city.lon, city.lat, city.country, city.state});
  }
  ByKindThenSize(labels, sizes);
  c.Bytes(":MEDIA:RMAPS:EARTH.LAB", WriteLabels(kEarthN, labels));
  std::vector<SiteName> list;
  std::vector<CityRecord> sorted;
  SortedList(names, records, list, sorted);
  c.Bytes(":MEDIA:RMAPS:CITYLIST.DAT", WriteSiteNameList(list, NamesPerPage(list.size(), false), 2));
  c.Bytes(":MEDIA:RMAPS:CITYINFO.DAT", WriteCityInfo(sorted));
}

}  // namespace

void BuildMapSites(Context& c, const std::filesystem::path& data) {
  for (const Body& b : kBodies) c.Later([&c, b, data] { BuildBody(c, b, data); });
  c.Later([&c, data] { BuildEarth(c, data); });
}

}  // namespace mkmedia
