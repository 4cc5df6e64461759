/*
 * Builds Mac Roman text files. A Script gathers lines as UTF-8 through chained calls; conversion
 * and line ends are applied only when Bytes runs, which leaves the lines untouched, so one script
 * can be written out in several forms.
 */
#include "writers/Script.h"

#include <array>

#include "content/Charset.h"

namespace mkmedia {
namespace {

// Windows-1252 to Mac Roman, the reverse of the reader's table; the first Mac code wins.
const std::array<uint8_t, 256>& AnsiToMac() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 128; ++i) t[i] = static_cast<uint8_t>(i);
    for (int i = 128; i < 256; ++i) t[i] = '?';
    // Counts down so that the lowest Mac code is written last and stays when several map to one
    // character. Results below 0x80 are skipped to keep the ASCII half as filled above.
    for (int mac = 0xFF; mac >= 0x80; --mac) {
      uint8_t ansi = content::MacToAnsi(static_cast<uint8_t>(mac));
      if (ansi >= 0x80) t[ansi] = static_cast<uint8_t>(mac);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string Utf8ToMacRoman(std::string_view utf8) {
  std::string ansi = content::Utf8ToAnsi(utf8);
  const auto& t = AnsiToMac();
  // The cast to unsigned matters: where char is signed, an accented letter would give a negative
  // index.
  for (char& c : ansi) c = static_cast<char>(t[static_cast<uint8_t>(c)]);
  return ansi;
}

Script& Script::Comment(std::string_view text) {
  lines_.push_back("# " + std::string(text));
  return *this;
}

Script& Script::Blank(std::string_view spaces) {
  lines_.emplace_back(spaces);
  return *this;
}

Script& Script::Row(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Empty fields keep their tab: "a", "", "b" gives two tabs in a row.
    if (i) line += '\t';
    line += fields[i];
  }
  lines_.push_back(std::move(line));
  return *this;
}

Script& Script::Raw(std::string_view line) {
  lines_.emplace_back(line);
  return *this;
}

std::vector<uint8_t> Script::Bytes(LineEnd end, bool finalEnd) const {
  std::string eol = end == LineEnd::kCr ? "\r" : end == LineEnd::kLf ? "\n" : "\r\n";
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += Utf8ToMacRoman(lines_[i]);
    // A script without lines gives no bytes at all, even with finalEnd set.
    if (i + 1 < lines_.size() || finalEnd) out += eol;
  }
  return {out.begin(), out.end()};
}

std::vector<uint8_t> TextBytes(std::string_view utf8) {
  std::string mac = Utf8ToMacRoman(utf8);
  for (char& c : mac)
    if (c == '\n') c = '\r';
  return {mac.begin(), mac.end()};
}

}  // namespace mkmedia
