#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
};
}  // namespace

// The probe room and the sample-return game.
std::span<const Sticker> ProbeStickers() { return kOwn; }

}  // namespace mkmedia
