#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
};
}  // namespace

// The data and observe rooms.
std::span<const Sticker> DataObserveStickers() { return kOwn; }

}  // namespace mkmedia
