#include "rooms/common/Leave.h"

#include <utility>

#include "app/FwApp.h"

namespace rooms {

std::unique_ptr<app::ArgumentBlock> IntBlock(size_t size, std::initializer_list<int32_t> values) {
  auto block = app::ArgumentBlock::Allocate(size);
  size_t offset = 0;
  for (int32_t v : values) {
    if (block) block->Write(offset, v);
    offset += sizeof(int32_t);
  }
  return block;
}

void GoToScreen(app::CommandTarget* owner, int32_t screen, std::unique_ptr<app::ArgumentBlock> block) {
  if (!owner) return;
  if (block) owner->OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
  owner->OnCommand(app::kCmdGotoScreen, screen);
}

}  // namespace rooms
