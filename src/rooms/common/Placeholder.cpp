#include "title/Placeholders.h"

#include <string>

#include "app/FwApp.h"
#include "graphics/Surface.h"
#include "platform/Host.h"
#include "view/GroupView.h"
#include "view/ViewWindow.h"

namespace {

struct RoomName {
  int32_t id;
  const char* name;
};
constexpr RoomName kRooms[] = {
    {30000, "Start sequence"}, {30001, "Library lectures"}, {30002, "Bridge"},
    {30003, "Planet maps room"}, {30004, "Navigation room"}, {30005, "Entry room"},
    {30006, "Museum"}, {30007, "Library main room"}, {30008, "Observe"},
    {30009, "Data"}, {30010, "Probe room"}, {30011, "Sample-return game"},
    {30012, "Modify orbit"}, {30013, "Compare"}, {30014, "Craft film"},
};

const char* NameOf(int32_t id) {
  for (const auto& r : kRooms)
    if (r.id == id) return r.name;
  return "Screen";
}

// A black screen naming the room; a click goes on to the entry room, Escape quits.
class PlaceholderScreen : public Screen {
 public:
  PlaceholderScreen() : Screen(0, nullptr, nullptr, 0, 0, 640, 480, -1) {
    SetEventMask(0x008);
    SetTakesFocus(true);
  }
  int16_t Start() override {
    if (Window()) Window()->SetFocusView(this);
    return Screen::Start();
  }
  void PaintBackground(Surface& s, const Rect& clip) override {
    s.FillRect(rect_, kBlack);
    s.SetFont(4, 1, 20);
    std::string title = std::string(NameOf(screen_id_)) + " (screen " + std::to_string(screen_id_) + ")";
    s.DrawString(40, 200, title.c_str(), kWhite);
    s.SetFont(4, 0, 14);
    s.DrawString(40, 240, "This room is not built yet.", RgbColor::From8(200, 200, 200));
    const char* hint = screen_id_ == 30005 ? "Press Escape to quit." : "Click to go to the entry room; press Escape to quit.";
    s.DrawString(40, 265, hint, RgbColor::From8(200, 200, 200));
  }
  void OnMouseUp(const MouseEvent& e) override {
    if (screen_id_ != 30005 && ContainsLocal(e)) OnCommand(app::kCmdGotoScreen, 30005);
  }
  void OnKeyDown(int32_t key, uint32_t modifiers) override {
    if (key == host::kKeyEscape) OnCommand(app::kCmdQuit, 0);
  }
};

}  // namespace

void RegisterPlaceholderScreens() {
  // The registration order the title uses.
  for (int32_t id : {30000, 30001, 30003, 30005, 30006, 30007, 30009, 30010, 30013, 30014, 30008, 30011, 30002,
                     30004, 30012})
    ScreenRegistry::Register(id, &MakeScreen<PlaceholderScreen>);
}
