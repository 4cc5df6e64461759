// Named surface features of the Moon and planets (the IAU gazetteer as stellarium ships it), with
// their names in Windows-1252 for the program's files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mkmedia {

struct Feature {
  std::string name;  // Windows-1252
  std::string code;  // feature type: "AA" crater, "MO" mons, "PL" planitia, "SF" satellite crater, ...
  double lat = 0;    // degrees north
  double lon = 0;    // degrees east, 0..360
  double size = 0;   // km
};

// The body's features from data/nomenclature.txt in file order; empty without the data.
std::vector<Feature> LoadFeatures(const std::filesystem::path& data, std::string_view body);

// UTF-8 to Windows-1252; letters it lacks lose their accents (u with macron -> u), other characters
// are dropped, so no name carries a '?'.
std::string ToWindows1252(std::string_view utf8);

}  // namespace mkmedia
