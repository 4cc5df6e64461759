#include "rooms/library/maps/NameCompare.h"

#include <algorithm>
#include <array>

namespace maps {
namespace {

constexpr std::array<uint8_t, 256> MakeFoldTable() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
  auto set = [&t](int from, int to, char letter) {
    for (int i = from; i <= to; ++i) t[i] = static_cast<uint8_t>(letter);
  };
  set(131, 131, 'f');
  set(138, 138, 'S');
  set(140, 140, 'O');
  set(210, 214, 'O');
  set(216, 216, 'O');
  set(154, 154, 's');
  set(156, 156, 'o');
  set(242, 246, 'o');
  set(248, 248, 'o');
  set(159, 159, 'Y');
  set(165, 165, 'Y');
  set(162, 162, 'c');
  set(169, 169, 'c');
  set(231, 231, 'c');
  set(174, 174, 'r');
  set(181, 181, 'm');
  set(192, 197, 'A');
  set(198, 198, 'E');
  set(200, 203, 'E');
  set(199, 199, 'C');
  set(204, 207, 'I');
  set(208, 208, 'D');
  set(209, 209, 'N');
  set(217, 220, 'U');
  set(224, 229, 'a');
  set(230, 230, 'e');
  set(232, 235, 'e');
  set(236, 239, 'i');
  set(240, 240, 'd');
  set(241, 241, 'n');
  set(249, 252, 'u');
  set(253, 253, 'y');
  set(255, 255, 'y');
  return t;
}

constexpr std::array<uint8_t, 256> kFold = MakeFoldTable();

}  // namespace

uint8_t FoldAccent(uint8_t c) { return kFold[c]; }

uint8_t UpperCase(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  if (c == 158) return 142;
  if (c == 254) return 222;
  return c;
}

std::string CompareKey(std::string_view name) {
  std::string key(name.substr(0, kCompareLength));
  for (char& ch : key) ch = static_cast<char>(UpperCase(FoldAccent(static_cast<uint8_t>(ch))));
  return key;
}

int CompareNames(std::string_view a, std::string_view b) {
  std::string ka = CompareKey(a), kb = CompareKey(b);
  size_t n = std::min(ka.size(), kb.size());
  for (size_t i = 0; i < n; ++i) {
    uint8_t x = static_cast<uint8_t>(ka[i]), y = static_cast<uint8_t>(kb[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (ka.size() == kb.size()) return 0;
  return ka.size() < kb.size() ? -1 : 1;
}

int32_t CommonPrefix(std::string_view a, std::string_view b) {
  std::string ka = CompareKey(a), kb = CompareKey(b);
  size_t n = std::min(ka.size(), kb.size());
  size_t i = 0;
  while (i < n && ka[i] == kb[i]) ++i;
  return static_cast<int32_t>(i);
}

}  // namespace maps
