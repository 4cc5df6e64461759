// The site popup's files: sorted name lists ("LSTSTR", paged) and the info files that go with them,
// one record per name in the same order (craters' plain layout, or "CITYMM" for the Earth's cities).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mkmedia {

// The order the program searches in: the first 49 characters with accents folded (Windows-1252),
// upper-cased (a-z, 158 and 254), then byte order.
std::string SiteSortKey(std::string_view name);
bool SiteNameLess(std::string_view a, std::string_view b);

struct SiteName {
  std::string name;    // Windows-1252, at most 255 characters
  uint32_t value = 0;  // kept in 6-byte index entries
};

// names must be sorted by SiteNameLess; entrySize 2 or 6.
std::vector<uint8_t> WriteSiteNameList(const std::vector<SiteName>& names, int namesPerPage, int entrySize);

struct CraterRecord {
  double lon = 0, lat = 0;  // degrees east, north
  double diameter = 0;      // km; stored rounded, under half a km as 0 (none given)
};
std::vector<uint8_t> WriteCraterInfo(const std::vector<CraterRecord>& records);

struct CityRecord {
  double lon = 0, lat = 0;
  std::string country, state;  // Windows-1252; empty state: none
};
std::vector<uint8_t> WriteCityInfo(const std::vector<CityRecord>& records);

}  // namespace mkmedia
