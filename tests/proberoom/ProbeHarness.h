// The title on the generated tree with a ready-made mission loaded, for the probe room's tests and
// the docs frames.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "../framework/AppHarness.h"
#include "engine/mission/Mission.h"
#include "engine/missionfiles/MissionFiles.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/common/MessageScreen.h"
#include "rooms/probes/ProbeRoom.h"
#include "rooms/probes/SampleReturn.h"
#include "view/ViewWindow.h"

namespace probe_test {

inline std::filesystem::path GeneratedMedia() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m) return {};
  std::filesystem::path p = m;
  return std::filesystem::exists(p / "MEDIA" / "PROBE" / "PROB_SCR.TXT") ? p : std::filesystem::path();
}

inline View* Root() { return ViewSystemImpl::Get().MainView() ? ViewSystemImpl::Get().MainView()->Root() : nullptr; }
inline rooms::ProbeRoom* Room() { return dynamic_cast<rooms::ProbeRoom*>(Root()); }
inline rooms::SampleReturn* Game() { return dynamic_cast<rooms::SampleReturn*>(Root()); }

// The message box open at the probe room's place, if any.
inline rooms::MessageScreen* Message() {
  if (!ViewSystemImpl::Get().MainView()) return nullptr;
  const Rect m = ViewSystemImpl::Get().MainView()->Native()->rect();
  ViewWindow* w = FindViewWindowAt({m.left + 298 + 20, m.top + 17 + 20});
  return w ? dynamic_cast<rooms::MessageScreen*>(w->Root()) : nullptr;
}

struct Title : AppHarness {
  bool ready = true;
  explicit Title(uint32_t seed = 1) : AppHarness(Seeded(seed)) {
    auto g = GeneratedMedia();
    if (g.empty()) {
      ready = false;
      return;
    }
    media.Borrow(g);
  }
  static host::headless::Options Seeded(uint32_t seed) {
    host::headless::Options o;
    o.seed = seed;
    return o;
  }
  void Start() {
    Launch(false);
    driver.Advance(100);
  }
  // The ready-made mission with this identifier, made current.
  void Mission(int index) {
    LegRecord legs[engine::kMaxLegs] = {};
    ASSERT_TRUE(engine::LoadCdMission(index, legs));
    ASSERT_TRUE(engine::LoadMission(legs));
  }
  void Goto(int32_t id) {
    app().OnCommand(app::kCmdGotoScreen, id);
    ASSERT_TRUE(driver.RunUntil([&] { return Screen() == id; }, 5000));
    driver.Advance(50);
  }
  void Press(int32_t id) {
    View* v = nullptr;
    if (Room()) v = Room()->Child(id);
    else if (Game()) v = Game()->Child(id);
    if (!v) {
      ADD_FAILURE() << "no view " << id << " on screen " << Screen();
      return;
    }
    const Rect r = v->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(30);
  }
};

}  // namespace probe_test
