/*
 * Writes the binary name lists and their companion info files, and defines the order in which
 * names must be sorted. All three writers build the variable-length parts or record data in byte
 * buffers and put out big-endian fields. Offsets are worked out from string lengths before or
 * while the strings are written, so the clipping to 255 bytes has to be the same wherever a length
 * is counted and wherever the text is stored.
 */
#include "writers/Sites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "writers/Bytes.h"
#include "writers/Labels.h"

namespace mkmedia {

namespace {

// Maps accented Windows-1252 letters to a plain letter of the same case; SiteSortKey upper-cases
// afterwards, so 233 goes to 'e' and then 'E'. Codes not listed, such as 142 and 158, pass through
// unchanged.
uint8_t Fold(uint8_t c) {
  switch (c) {
    case 131:
      return 'f';
    case 138:
      return 'S';
    case 140:
    case 210:
    case 211:
    case 212:
    case 213:
    case 214:
    case 216:
      return 'O';
    case 154:
      return 's';
    case 156:
    case 242:
    case 243:
    case 244:
    case 245:
    case 246:
    case 248:
      return 'o';
    case 159:
    case 165:
      return 'Y';
    case 162:
    case 169:
    case 231:
      return 'c';
    case 174:
      return 'r';
    case 181:
      return 'm';
    case 199:
      return 'C';
    case 208:
      return 'D';
    case 209:
      return 'N';
    case 240:
      return 'd';
    case 241:
      return 'n';
    case 253:
    case 255:
      return 'y';
    default:
      break;
  }
  if (c >= 192 && c <= 197) return 'A';
  if (c == 198 || (c >= 200 && c <= 203)) return 'E';
  if (c >= 204 && c <= 207) return 'I';
  if (c >= 217 && c <= 220) return 'U';
  if (c >= 224 && c <= 229) return 'a';
  if (c == 230 || (c >= 232 && c <= 235)) return 'e';
  if (c >= 236 && c <= 239) return 'i';
  if (c >= 249 && c <= 252) return 'u';
  return c;
}

uint8_t Upper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 32);
  if (c == 158) return 142;
  if (c == 254) return 222;
  return c;
}

}  // namespace

std::string SiteSortKey(std::string_view name) {
  std::string k;
  for (size_t i = 0; i < name.size() && i < 49; ++i) k.push_back(char(Upper(Fold(uint8_t(name[i])))));
  return k;
}

bool SiteNameLess(std::string_view a, std::string_view b) {
  std::string ka = SiteSortKey(a), kb = SiteSortKey(b);
  // Compared as unsigned, so that 142 sorts after 'Z' even where char is signed. Names alike in
  // their first 49 folded characters count as equal.
  return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(),
                                      [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

// Each page holds its index entries, then its length-prefixed strings. Page offsets and the header
// length are 16-bit fields, so callers must choose namesPerPage to keep both below 65536. An empty
// list gives just the 20-byte fixed header.
std::vector<uint8_t> WriteSiteNameList(const std::vector<SiteName>& names, int namesPerPage, int entrySize) {
  size_t n = names.size(), per = size_t(std::max(1, namesPerPage));
  size_t pages = (n + per - 1) / per;
  std::vector<Bytes> page(pages);
  size_t largest = 0;
  for (size_t p = 0; p < pages; ++p) {
    size_t first = p * per, count = std::min(per, n - first);
    Bytes& b = page[p];
    // String offsets count from the page start, past the index: "Ab" and "C" with 6-byte entries
    // lie at 12 and 15.
    size_t at = count * size_t(entrySize);
    for (size_t i = 0; i < count; ++i) {
      b.Be16(uint32_t(at));
      if (entrySize == 6) b.Be32(names[first + i].value);
      at += 1 + std::min<size_t>(names[first + i].name.size(), 255);
    }
    for (size_t i = 0; i < count; ++i) {
      std::string_view s = std::string_view(names[first + i].name).substr(0, 255);
      b.U8(uint32_t(s.size()));
      b.Text(s);
    }
    largest = std::max(largest, b.Size());
  }
  size_t header = 20 + 4 * pages;
  // Adds the last name of each page, which follows the end offsets. With 5 names, 2 per page, the
  // third page is short and min picks index 4.
  for (size_t p = 0; p < pages; ++p)
    header += 1 + std::min<size_t>(names[std::min(n, (p + 1) * per) - 1].name.size(), 255);
  Bytes out;
  out.Text("LSTSTR");
  out.Be32(uint32_t(n));
  out.Be16(uint32_t(pages));
  out.Be16(uint32_t(per));
  out.Be16(uint32_t(entrySize));
  out.Be16(uint32_t(largest));
  out.Be16(uint32_t(header));
  uint32_t end = uint32_t(header);
  // File offset where each page ends; a page starts at the end of the one before, the first at
  // header.
  for (const Bytes& b : page) out.Be32(end += uint32_t(b.Size()));
  for (size_t p = 0; p < pages; ++p) {
    std::string_view s = std::string_view(names[std::min(n, (p + 1) * per) - 1].name).substr(0, 255);
    out.U8(uint32_t(s.size()));
    out.Text(s);
  }
  for (const Bytes& b : page) out.Append(b.Data());
  return std::move(out.Data());
}

std::vector<uint8_t> WriteCraterInfo(const std::vector<CraterRecord>& records) {
  Bytes out;
  out.Text("CRATER");
  out.Be32(uint32_t(records.size()));
  for (const CraterRecord& r : records) {
    out.Be16(LongitudeMinutes(r.lon));
    out.Be16(ColatitudeMinutes(r.lat));
    out.Be16(uint32_t(std::clamp(std::lround(r.diameter), 0L, 65535L)));
  }
  return std::move(out.Data());
}

std::vector<uint8_t> WriteCityInfo(const std::vector<CityRecord>& records) {
  // One copy of each string; offsets count from byte 12. The empty string comes first (no state).
  Bytes strings;
  std::map<std::string, uint32_t> at;
  // Returns the offset of a string within the pool, adding it on first use. The key is the clipped
  // text, so long names that agree in 255 bytes share one copy.
  auto add = [&](const std::string& s0) {
    std::string s = s0.substr(0, 255);
    auto it = at.find(s);
    if (it != at.end()) return it->second;
    uint32_t o = uint32_t(strings.Size());
    strings.U8(uint32_t(s.size()));
    strings.Text(s);
    at.emplace(s, o);
    return o;
  };
  add("");
  std::vector<std::pair<uint32_t, uint32_t>> refs;
  for (const CityRecord& r : records) {
    // Called in its own statement to fix the order: argument evaluation order is unspecified, and
    // both calls may append to the pool.
    uint32_t c = add(r.country);
    refs.emplace_back(c, add(r.state));
  }
  Bytes out;
  out.Text("CITYMM");
  out.Be32(uint32_t(records.size()));
  // File offset of the first record. With only "France" and no state the pool takes 1 + 7 bytes,
  // so this is 20.
  out.Be16(uint32_t(12 + strings.Size()));
  out.Append(strings.Data());
  for (size_t i = 0; i < records.size(); ++i) {
    out.Be16(refs[i].first);
    out.Be16(refs[i].second);
    out.Be16(LongitudeMinutes(records[i].lon));
    out.Be16(ColatitudeMinutes(records[i].lat));
  }
  return std::move(out.Data());
}

}  // namespace mkmedia
