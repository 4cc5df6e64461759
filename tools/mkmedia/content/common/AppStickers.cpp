#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
};
}  // namespace

// The program's own screens.
std::span<const Sticker> AppStickers() { return kOwn; }

}  // namespace mkmedia
