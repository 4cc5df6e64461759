// String conversions, byte order, a clamped linear mapping and a plain wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace content {

// In place. capacity is the size of the buffer in bytes; lengths are bounded by it and by 255.
void LengthPrefixedToC(char* buffer, size_t capacity);
void CToLengthPrefixed(char* buffer, size_t capacity);

// Upper-casing of the Windows-1252 set (letters with accents included; nothing for count 0).
void UpperCase(char* buffer, size_t count);
uint8_t UpperChar(uint8_t c);
// Equal when upper-cased (names of settings, sections and files, which the title compares so).
bool SameNameNoCase(std::string_view a, std::string_view b);
// Without leading and trailing blanks, tabs and line ends.
std::string_view TrimBlanks(std::string_view text);

// Compares at most n characters (upper-cased first when ignore_case); stops at the first zero or the
// first difference and returns the difference of the last two characters compared (0 = equal).
int32_t CompareN(const char* a, const char* b, size_t n, bool ignore_case);

// The C library's decimal conversions (leading blanks, sign, digits up to the first other character;
// 0 without digits) on at most the first 255 characters. Integers saturate at the 32-bit limits.
int32_t ParseInt(std::string_view text);
double ParseReal(std::string_view text);

// In place, big-endian to host order.
void Swap16(uint16_t& value);
void Swap16(int16_t& value);
void Swap32(uint32_t& value);
void Swap32(int32_t& value);

// y0 when x <= x0, y1 when x >= x1, else the rounded linear mapping held within y0..y1.
int32_t MapRange(int32_t x, int32_t x0, int32_t x1, int32_t y0, int32_t y1);

// Waits, without processing messages, until the host tick has advanced by ms.
void Wait(uint32_t ms);

}  // namespace content
