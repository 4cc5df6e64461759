// How a room hands the next screen its argument and goes there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "app/ArgumentBlock.h"

namespace app {
class CommandTarget;
}

namespace rooms {

// A block of `size` bytes whose first int32 fields hold `values`.
std::unique_ptr<app::ArgumentBlock> IntBlock(size_t size, std::initializer_list<int32_t> values);

// Hands `block` (when there is one) to the next screen, then goes to `screen`; nothing without an owner.
void GoToScreen(app::CommandTarget* owner, int32_t screen, std::unique_ptr<app::ArgumentBlock> block);

}  // namespace rooms
