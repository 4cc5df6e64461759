// The modify-orbit room in the running title on the generated tree: opening it from either caller,
// reaching its children, typing into its fields and dragging in its view.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../framework/AppHarness.h"
#include "engine/mission/Mission.h"
#include "engine/views/OrbitEditSkyView.h"
#include "planets/planets.h"
#include "platform/Host.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/layout/ModifyOrbit.h"
#include "rooms/navigation/BridgeRoom.h"
#include "rooms/navigation/ModifyOrbitRoom.h"
#include "rooms/navigation/NavigationRoom.h"
#include "sky/sky.h"
#include "view/ViewWindow.h"
#include "view/controls/TextField.h"

namespace modify_orbit_test {

using rooms::ModifyOrbitRoom;
namespace mo = layout::modify_orbit;

inline std::vector<int32_t> g_pages;
inline int32_t g_answer = 1;

// Screen 30507 here: records the page and answers at once with g_answer.
class Answering : public Screen {
 public:
  Answering() : Screen(0, nullptr, nullptr, 0, 0, 200, 100, -1) {}
  void ApplyArgument(app::ArgumentBlock* block) override {
    int32_t page = -1;
    if (block) block->Read(0, page);
    g_pages.push_back(page);
  }
  int16_t Start() override {
    PlayingViews::Add(this);
    return Screen::Start();
  }
  int16_t Poll() override {
    PlayingViews::Remove(this);
    EndModal(g_answer);
    return 0;
  }
};

inline std::filesystem::path Tree() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m) return {};
  std::filesystem::path p = m;
  return std::filesystem::exists(p / "QOR32.EXE") && std::filesystem::exists(p / "MEDIA/NAVIGAT/ORB_ELEM.PIC")
             ? p
             : std::filesystem::path();
}

inline View* Root() { return ViewSystemImpl::Get().MainView() ? ViewSystemImpl::Get().MainView()->Root() : nullptr; }
inline ModifyOrbitRoom* Room() { return dynamic_cast<ModifyOrbitRoom*>(Root()); }

enum class Caller { kNavigation, kBridge };

struct Harness : AppHarness {
  bool ready = true;
  Harness() {
    auto t = Tree();
    if (t.empty()) ready = false;
    else media.Borrow(t);
    g_pages.clear();
    g_answer = 1;
  }
  void Start() {
    Launch(false);
    ScreenRegistry::Clear();
    ScreenRegistry::Register(screens::kMessages, &MakeScreen<Answering>);
    rooms::RegisterRooms();
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
  }
  void Goto(int32_t screen, int32_t command) {
    auto b = app::ArgumentBlock::Allocate(4);
    b->Write(0, command);
    app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    app().OnCommand(app::kCmdGotoScreen, screen);
    driver.RunUntil([&] { return Screen() == screen && app().modal_depth() == 0; }, 20000);
    driver.Advance(100);
  }
  ModifyOrbitRoom* Open(Caller c) {
    Start();
    if (c == Caller::kNavigation) {
      Goto(screens::kNavigation, 38);
      auto* nav = dynamic_cast<rooms::NavigationRoom*>(Root());
      if (!nav) return nullptr;
      nav->OnCommand(43, 0);
    } else {
      Goto(screens::kBridge, 1005);
      auto* bridge = dynamic_cast<rooms::BridgeRoom*>(Root());
      if (!bridge || !bridge->FindChild(1020) || !bridge->FindChild(1020)->IsEnabled()) return nullptr;
      Click(bridge->FindChild(1020)->GetRect());
    }
    driver.RunUntil([&] { return Screen() == screens::kModifyOrbit && Room(); }, 20000);
    driver.Advance(200);
    return Room();
  }
  void Click(const Rect& r, uint32_t wait = 60) {
    driver.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    driver.Advance(wait);
  }
  void ClickChild(int32_t id, uint32_t wait = 60) { Click(Room()->FindChild(id)->GetRect(), wait); }
  // Replaces field k's text by typing, then Enter.
  void TypeInto(int32_t k, const std::string& text, bool enter = true) {
    ClickChild(k);
    driver.Key(host::kKeyEnd);
    driver.Key(host::kKeyHome, host::kModShift);
    driver.Type(text);
    driver.Advance(30);
    if (enter) {
      driver.Key(host::kKeyReturn);
      driver.Advance(300);
    }
  }
  // A press, moves and a release in the view, at view points.
  void DragInView(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const Rect& r = Room()->Sky()->GetRect();
    driver.Down(r.left + x0, r.top + y0);
    driver.Advance(20);
    for (int k = 1; k <= 8; ++k) {
      driver.Move(r.left + x0 + (x1 - x0) * k / 8, r.top + y0 + (y1 - y0) * k / 8);
      driver.Advance(20);
    }
    driver.Up(r.left + x1, r.top + y1);
    driver.Advance(50);
  }
};

#define NEED_TREE(h) \
  if (!(h).ready) GTEST_SKIP() << "no sample media tree with the modify-orbit pictures"

inline constexpr Caller kCallers[] = {Caller::kNavigation, Caller::kBridge};
inline const char* Name(Caller c) { return c == Caller::kNavigation ? "navigation" : "bridge"; }

inline double RadiusKm(const ModifyOrbitRoom* room) { return room->Sky()->Overlay().Working().radius * engine::kAuKm; }

}  // namespace modify_orbit_test
