// A room that is not built yet: a black screen that names the room it stands for. A click leads to the
// entry room (the door that exists); Escape quits.
#pragma once

#include <cstdint>

#include "view/GroupView.h"

namespace rooms {

class PlaceholderScreen : public Screen {
 public:
  PlaceholderScreen();
  int16_t Start() override;
  void PaintBackground(Surface& surface, const Rect& clip) override;
  void OnMouseUp(const MouseEvent& event) override;
  void OnKeyDown(int32_t key, uint32_t modifiers) override;
};

// What a full-window screen is called, for the placeholder's title.
const char* RoomName(int32_t screen_id);

}  // namespace rooms
