#include "rooms/common/Console.h"

#include <utility>

#include "app/FwApp.h"
#include "rooms/common/Volume.h"
#include "rooms/layout/SharedSheets.h"
#include "view/GroupView.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace mc = layout::shared::maincntr;

PushButton* AddButton(GroupView& room, int32_t id, const layout::Place& p, int32_t help_id, int32_t look_layout) {
  auto* b = new PushButton(id, room.Window(), &room, p.x, p.y, p.w, p.h, 1, look_layout);
  b->SetHelpId(help_id);
  room.AddChild(b);
  return b;
}

}  // namespace

ConsoleButtons AddConsole(GroupView& room, const ConsoleIds& ids, const ConsoleCommands& commands) {
  constexpr int32_t kStrip = StripView::kVertical;
  constexpr int32_t kDisabling = StripView::kVertical | StripView::kDisabledLook;
  ConsoleButtons b{};
  b.hub = AddButton(room, ids.hub, mc::kHubPlace, commands.hub_help, kStrip);
  b.hub->SetClickCommand(commands.hub, 0);
  b.back = AddButton(room, ids.back, mc::kBackPlace, 2002, kStrip);
  b.back->SetClickCommand(commands.back, 0);
  b.menu = AddButton(room, ids.menu, mc::kMenuPlace, 2001, kStrip);
  b.menu->SetClickCommand(commands.menu, 0);
  b.quit = AddButton(room, ids.quit, mc::kQuitPlace, 1000, kStrip);
  b.quit->SetClickCommand(app::kCmdQuit, 0);
  b.volume_down = AddButton(room, ids.volume_down, mc::kSofterPlace, 1002, kDisabling);
  b.volume_down->SetRepeatCommand(app::kCmdVolumeDown, 0);
  b.volume_down->SetRepeatInterval(kVolumeRepeatMs);
  b.volume_up = AddButton(room, ids.volume_up, mc::kLouderPlace, 1001, kDisabling);
  b.volume_up->SetRepeatCommand(app::kCmdVolumeUp, 0);
  b.volume_up->SetRepeatInterval(kVolumeRepeatMs);
  return b;
}

void BindConsole(const GroupView& room, content::MediaItem* sheet, const ConsoleIds& ids) {
  const std::pair<int32_t, layout::Looks> looks[] = {
      {ids.hub, mc::kHub},   {ids.back, mc::kBack},          {ids.menu, mc::kMenu},
      {ids.quit, mc::kQuit}, {ids.volume_down, mc::kSofter}, {ids.volume_up, mc::kLouder}};
  for (const auto& [id, l] : looks) {
    View* v = room.FindChild(id);
    if (!v) continue;
    v->SetPicture(sheet, l.x, l.y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  }
}

void UpdateVolumeButtons(View* volume_down, View* volume_up, int32_t redraw) {
  const uint16_t volume = WaveVolume();
  const std::pair<View*, bool> states[] = {{volume_up, volume < kTopVolume}, {volume_down, volume > 0}};
  for (auto [button, enabled] : states) {
    if (!button) continue;
    // Only a change redraws: a repeating button keeps its pressed look while it stays enabled.
    if (redraw != kRedrawNone && enabled == button->IsEnabled()) continue;
    button->Enable(enabled ? 1 : 0, redraw);
    // A button disabled by its own press (the last step) must not keep the mouse.
    if (!enabled && Mouse().hot == button) ReleaseHold();
  }
}

int16_t StepVolume(app::CommandTarget* owner, int32_t command, intptr_t argument, View* volume_down, View* volume_up) {
  const int16_t result = owner ? owner->OnCommand(command, argument) : 0;
  UpdateVolumeButtons(volume_down, volume_up, kRedrawComposed);
  return result;
}

}  // namespace rooms
