// Script and text files as the media authors wrote them: Mac Roman, tab-separated records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mkmedia {

// UTF-8 source text to Mac Roman; characters Mac Roman lacks become '?'.
std::string Utf8ToMacRoman(std::string_view utf8);

enum class LineEnd { kCr, kLf, kCrLf };

class Script {
 public:
  Script& Comment(std::string_view text);
  Script& Blank(std::string_view spaces = "");
  // Fields joined by single tabs.
  Script& Row(const std::vector<std::string>& fields);
  // A line exactly as given (leading spaces, trailing tabs...).
  Script& Raw(std::string_view line);
  // Mac Roman bytes with the chosen line ends; finalEnd false leaves the last line open.
  std::vector<uint8_t> Bytes(LineEnd end = LineEnd::kCr, bool finalEnd = true) const;

 private:
  std::vector<std::string> lines_;
};

// A plain text file (shown in text views): lines end with CR.
std::vector<uint8_t> TextBytes(std::string_view utf8);

}  // namespace mkmedia
