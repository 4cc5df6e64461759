#include <gtest/gtest.h>

#include "../framework/AppHarness.h"
#include "rooms/Screens.h"
#include "rooms/common/Placeholder.h"
#include "view/ViewWindow.h"

namespace {
int32_t MainLeft() { return ViewSystemImpl::Get().MainView()->Native()->rect().left; }
int32_t MainTop() { return ViewSystemImpl::Get().MainView()->Native()->rect().top; }
}  // namespace

// Every full-window room opens, a built one or a placeholder that names it; a click in a placeholder
// leads back to the entry room: no door of the title is a dead end.
TEST(Rooms, EveryRoomOpensAndNoneIsADeadEnd) {
  AppHarness h;
  h.Launch(false);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kEntryRoom; }, 5000))
      << "without an opening the title goes on to the entry room";
  for (int32_t id = screens::kFirstRoom + 1; id <= screens::kLastRoom; ++id) {
    if (id == screens::kEntryRoom) continue;
    h.app().OnCommand(app::kCmdGotoScreen, id);
    h.driver.Advance(20);
    // The modify-orbit room needs its caller's block: without one it goes back to the navigation room.
    if (id == screens::kModifyOrbit) {
      EXPECT_EQ(h.Screen(), screens::kNavigation);
      h.app().OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
      h.driver.Advance(20);
      continue;
    }
    ASSERT_EQ(h.Screen(), id) << "every door opens its room or its placeholder";
    // A room that is built is its own test's business.
    if (!dynamic_cast<rooms::PlaceholderScreen*>(ViewSystemImpl::Get().MainView()->Root())) {
      // A built room may greet with a message box (the probe room, with nothing for the mission): closed first.
      h.driver.Advance(20);
      if (ViewWindow* w = FindViewWindowAt({MainLeft() + 318, MainTop() + 37}); w && h.app().modal_depth() > 0)
        w->Root()->EndModal(1);
      h.driver.Advance(20);
      h.app().OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
      h.driver.Advance(20);
      continue;
    }
    EXPECT_STRNE(rooms::RoomName(id), "Screen") << id;
    h.driver.Click(320, 240);
    h.driver.Advance(20);
    EXPECT_EQ(h.Screen(), screens::kEntryRoom) << "a click in " << rooms::RoomName(id);
  }
  // The entry room's quit button ends the program.
  h.driver.Click(331, 460);
  h.driver.RunUntil([&] { return h.driver.Finished(); }, 5000);
  EXPECT_TRUE(h.driver.Finished()) << "the entry room's quit button quits";
}
