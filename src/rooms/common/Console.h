// The console every wing's rooms share: the hall, back, menu and quit buttons and the two volume buttons,
// at the same places and with the same looks in ":MEDIA:MAINCNTR.PIC" wherever they stand.
#pragma once

#include <cstdint>

class GroupView;
class PushButton;
class View;
namespace app {
class CommandTarget;
}
namespace content {
class MediaItem;
}

namespace rooms {

// A room's view ids for the six buttons.
struct ConsoleIds {
  int32_t hub, back, menu, quit, volume_down, volume_up;
};

// What the hall, back and menu buttons send (quit sends the application's quit); the museum wing words
// its hall button's sticker its own way.
struct ConsoleCommands {
  int32_t hub, back, menu;
  int32_t hub_help = 2000;
};

struct ConsoleButtons {
  PushButton *hub, *back, *menu, *quit, *volume_down, *volume_up;
};

// Adds the six buttons to `room`, in that order; the volume buttons repeat while held.
ConsoleButtons AddConsole(GroupView& room, const ConsoleIds& ids, const ConsoleCommands& commands);

// Gives the six buttons their looks in `sheet`, shown and enabled.
void BindConsole(const GroupView& room, content::MediaItem* sheet, const ConsoleIds& ids);

// Enables each volume button while the volume can still move its way.
void UpdateVolumeButtons(View* volume_down, View* volume_up, int32_t redraw);

// Hands a volume step to `owner` (the title keeps the volume), then sets the buttons to the new volume.
int16_t StepVolume(app::CommandTarget* owner, int32_t command, intptr_t argument, View* volume_down, View* volume_up);

}  // namespace rooms
