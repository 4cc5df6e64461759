// How site names are ordered: accents folded away, then upper case, then byte order. The generator
// sorts its lists with the same functions, so a search lands where the file put the name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace maps {

// Names compare on their first 49 characters only.
inline constexpr size_t kCompareLength = 49;

// One Windows-1252 character with its accent dropped (224 -> 'a'); others unchanged.
uint8_t FoldAccent(uint8_t c);
// Upper case as the program knows it: a-z, and the two letters the accent table leaves alone that have
// an upper form (158 -> 142, 254 -> 222).
uint8_t UpperCase(uint8_t c);
// The first 49 characters, folded and upper-cased.
std::string CompareKey(std::string_view name);
// Below 0, 0 or above 0 as a is below, equal to or above b.
int CompareNames(std::string_view a, std::string_view b);
// Leading characters equal after folding and upper-casing.
int32_t CommonPrefix(std::string_view a, std::string_view b);

}  // namespace maps
