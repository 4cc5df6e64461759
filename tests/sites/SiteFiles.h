// Writes small name lists and info files for the tests, with hooks to damage them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sites_test {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v >> 16);
  Put16(b, at + 2, v & 0xFFFF);
}
inline void Add16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
inline void Add32(std::vector<uint8_t>& b, uint32_t v) {
  Add16(b, v >> 16);
  Add16(b, v & 0xFFFF);
}
inline void AddCounted(std::vector<uint8_t>& b, const std::string& s) {
  b.push_back(static_cast<uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// A name list of `names` (already in order), `per_page` a page, index entries of `entry` bytes.
struct NameListImage {
  std::vector<uint8_t> bytes;
  size_t page_ends = 20;  // where the page end table starts
  size_t pages = 0;
  size_t header = 0;
};

inline NameListImage WriteNameList(const std::vector<std::string>& names, uint32_t per_page, uint32_t entry = 2) {
  size_t pages = (names.size() + per_page - 1) / per_page;
  std::vector<std::vector<uint8_t>> bodies;
  for (size_t p = 0; p < pages; ++p) {
    size_t first = p * per_page, n = std::min<size_t>(per_page, names.size() - first);
    std::vector<uint8_t> page(n * entry, 0);
    for (size_t i = 0; i < n; ++i) {
      Put16(page, i * entry, static_cast<uint32_t>(page.size()));
      if (entry == 6) Put32(page, i * entry + 2, static_cast<uint32_t>(first + i));
      AddCounted(page, names[first + i]);
    }
    bodies.push_back(page);
  }
  std::vector<uint8_t> h = {'L', 'S', 'T', 'S', 'T', 'R'};
  Add32(h, static_cast<uint32_t>(names.size()));
  Add16(h, static_cast<uint32_t>(pages));
  Add16(h, per_page);
  Add16(h, entry);
  size_t largest = 0;
  for (auto& b : bodies) largest = std::max(largest, b.size());
  Add16(h, static_cast<uint32_t>(largest));
  Add16(h, 0);  // H, below
  for (size_t p = 0; p < pages; ++p) Add32(h, 0);
  for (size_t p = 0; p < pages; ++p) AddCounted(h, names[std::min(names.size(), (p + 1) * per_page) - 1]);
  Put16(h, 18, static_cast<uint32_t>(h.size()));
  NameListImage image;
  image.header = h.size();
  image.pages = pages;
  uint32_t end = static_cast<uint32_t>(h.size());
  for (size_t p = 0; p < pages; ++p) {
    end += static_cast<uint32_t>(bodies[p].size());
    Put32(h, 20 + 4 * p, end);
  }
  for (auto& b : bodies) h.insert(h.end(), b.begin(), b.end());
  image.bytes = std::move(h);
  return image;
}

struct Crater {
  uint32_t longitude, colatitude, diameter;
};
inline std::vector<uint8_t> WriteCraterInfo(const std::vector<Crater>& records, uint32_t count) {
  std::vector<uint8_t> b = {'C', 'R', 'A', 'T', 'E', 'R'};
  Add32(b, count);
  for (const Crater& r : records) {
    Add16(b, r.longitude);
    Add16(b, r.colatitude);
    Add16(b, r.diameter);
  }
  return b;
}

struct City {
  uint32_t country, state, longitude, colatitude;
};
inline std::vector<uint8_t> WriteCityInfo(const std::vector<std::string>& strings, const std::vector<City>& records,
                                          uint32_t count) {
  std::vector<uint8_t> b = {'C', 'I', 'T', 'Y', 'M', 'M'};
  Add32(b, count);
  Add16(b, 0);
  for (const std::string& s : strings) AddCounted(b, s);
  Put16(b, 10, static_cast<uint32_t>(b.size()));
  for (const City& r : records) {
    Add16(b, r.country);
    Add16(b, r.state);
    Add16(b, r.longitude);
    Add16(b, r.colatitude);
  }
  return b;
}

}  // namespace sites_test
