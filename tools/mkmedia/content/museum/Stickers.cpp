#include "Stickers.h"

namespace mkmedia {
namespace {
// Rows in id order; each replaces the generic text of its ids.
constexpr Sticker kOwn[] = {
    {0, -1, ""},
};
}  // namespace

// The museum and the craft film.
std::span<const Sticker> MuseumStickers() { return kOwn; }

}  // namespace mkmedia
