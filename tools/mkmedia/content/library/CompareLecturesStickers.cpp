#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
};
}  // namespace

// The compare and lectures rooms.
std::span<const Sticker> CompareLecturesStickers() { return kOwn; }

}  // namespace mkmedia
