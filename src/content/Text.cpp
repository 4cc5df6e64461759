#include "content/Text.h"

#include <locale.h>
#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Host.h"

namespace content {

void LengthPrefixedToC(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  size_t n = static_cast<uint8_t>(buffer[0]);
  n = std::min(n, capacity - 1);
  std::memmove(buffer, buffer + 1, n);
  buffer[n] = '\0';
}

void CToLengthPrefixed(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  size_t n = 0;
  while (n < capacity && buffer[n] != '\0') ++n;
  n = std::min({n, capacity - 1, size_t{255}});
  std::memmove(buffer + 1, buffer, n);
  buffer[0] = static_cast<char>(n);
}

uint8_t UpperChar(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 32);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(static_cast<uint8_t>(a[i])) != UpperChar(static_cast<uint8_t>(b[i]))) return false;
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

void UpperCase(char* buffer, size_t count) {
  if (buffer == nullptr) return;
  for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<char>(UpperChar(static_cast<uint8_t>(buffer[i])));
}

int32_t CompareN(const char* a, const char* b, size_t n, bool ignore_case) {
  if (a == nullptr || b == nullptr || n == 0) return 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t ca = static_cast<uint8_t>(a[i]);
    uint8_t cb = static_cast<uint8_t>(b[i]);
    if (ignore_case) {
      ca = UpperChar(ca);
      cb = UpperChar(cb);
    }
    if (ca != cb || ca == 0) return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
  }
  return 0;
}

namespace {

constexpr size_t kParseLimit = 255;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Limited(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kParseLimit));
  size_t z = text.find('\0');
  return z == std::string_view::npos ? text : text.substr(0, z);
}

locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

}  // namespace

int32_t ParseInt(std::string_view text) {
  text = Limited(text);
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t v = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > int64_t{INT32_MAX} + 1) v = int64_t{INT32_MAX} + 1;
  }
  if (negative) v = -v;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

double ParseReal(std::string_view text) {
  text = Limited(text);
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Take the longest decimal form [sign] digits [. digits] [e [sign] digits]; hexadecimal and
  // infinity forms are not numbers here.
  size_t begin = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  std::string copy(text.substr(begin, i - begin));
  locale_t loc = CLocale();
  if (loc == static_cast<locale_t>(0)) return std::strtod(copy.c_str(), nullptr);
  return strtod_l(copy.c_str(), nullptr, loc);
}

void Swap16(uint16_t& value) {
  if constexpr (std::endian::native == std::endian::little) value = static_cast<uint16_t>((value >> 8) | (value << 8));
}
void Swap16(int16_t& value) {
  auto u = static_cast<uint16_t>(value);
  Swap16(u);
  value = static_cast<int16_t>(u);
}
void Swap32(uint32_t& value) {
  if constexpr (std::endian::native == std::endian::little)
    value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}
void Swap32(int32_t& value) {
  auto u = static_cast<uint32_t>(value);
  Swap32(u);
  value = static_cast<int32_t>(u);
}

int32_t MapRange(int32_t x, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  if (x <= x0) return y0;
  if (x >= x1) return y1;
  double y = y0 +
             static_cast<double>(x - static_cast<int64_t>(x0)) * (static_cast<double>(y1) - y0) /
                 (static_cast<double>(x1) - x0) +
             0.5;
  double lo = std::min(y0, y1), hi = std::max(y0, y1);
  return static_cast<int32_t>(std::clamp(y, lo, hi));
}

void Wait(uint32_t ms) {
  host::Clock* clock = host::Current().clock;
  if (clock == nullptr || ms == 0) return;
  const uint32_t start = clock->Ticks();
  for (;;) {
    uint32_t elapsed = clock->Ticks() - start;
    if (elapsed >= ms) break;
    clock->Sleep(ms - elapsed);
  }
}

}  // namespace content
