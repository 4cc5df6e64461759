#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
};
}  // namespace

// The modify-orbit room and the bridge's way into it.
std::span<const Sticker> ModifyOrbitStickers() { return kOwn; }

}  // namespace mkmedia
