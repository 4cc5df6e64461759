// The frames of docs/probe (room-*.png, game-*.png), saved when ASTRAVEL_PROBE_SHOTS names a folder;
// the state of each frame is checked as it is taken, with or without the folder. The way there is a
// new user's: the entry room's probe tab and door, the presentation, the picture and the panorama, the
// game through a whole flight, and back for the closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ProbeHarness.h"
#include "rooms/layout/EntryRoom.h"
#include "rooms/layout/SampleReturn.h"

namespace {

using namespace probe_test;
using rooms::ProbeRoom;
using rooms::SampleReturn;
namespace sr = layout::sample_return;

struct Shots {
  std::filesystem::path dir;
  Shots() {
    if (const char* s = std::getenv("ASTRAVEL_PROBE_SHOTS"); s && *s) dir = s;
  }
  void Take(Title& h, const char* name) {
    h.driver.Advance(50);
    if (dir.empty()) return;
    EXPECT_TRUE(h.driver.SaveFrame(dir / name)) << name;
  }
};

TEST(ProbePictures, ANewUserThroughTheRoomTheGameAndBack) {
  Title h;
  if (!h.ready) GTEST_SKIP() << "the generated media tree is missing";
  Shots shots;
  h.Start();
  h.Mission(4);
  const engine::StageEntry arrival = engine::TheMission().stages[engine::TheMission().lastStage];
  engine::SetClockJD(arrival.startDay + arrival.startFraction + 0.5);
  // The start sequence skipped: the entry room is where the user begins.
  h.Goto(screens::kEntryRoom);
  h.driver.Advance(1000);
  // The probe room's tab, then its door.
  namespace er = layout::entry_room;
  const layout::Place tab = er::Tab(1).place;
  h.driver.Click(tab.x + tab.w / 2, tab.y + tab.h / 2);
  h.driver.Advance(8500);
  // The lower half brings the overview; a click on it walks in.
  h.driver.Click(320, 300);
  h.driver.Advance(5500);
  h.driver.Click(320, 240);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Room() != nullptr; }, 20000, 50));
  h.driver.Advance(300);
  EXPECT_EQ(Room()->Mode(), 1);
  shots.Take(h, "room-menu.png");
  h.Press(ProbeRoom::kPresentation);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Room()->Step() == 1; }, 30000, 20));
  h.driver.Advance(500);
  EXPECT_EQ(Room()->StepKind(), "PICT");
  shots.Take(h, "room-slide.png");
  h.Press(ProbeRoom::kPictureStrip);
  EXPECT_EQ(Room()->Mode(), 3);
  shots.Take(h, "room-picture.png");
  h.Press(ProbeRoom::kPanoramaStrip);
  EXPECT_EQ(Room()->Mode(), 4);
  for (int i = 0; i < 4; ++i) h.Press(ProbeRoom::kLookDown);
  shots.Take(h, "room-panorama.png");
  h.Press(ProbeRoom::kBack);
  EXPECT_EQ(Room()->Mode(), 1);
  h.Press(ProbeRoom::kGame);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Game() != nullptr; }, 5000));
  h.driver.Advance(1000);
  shots.Take(h, "game-landing.png");
  ASSERT_TRUE(h.driver.RunUntil([&] { return Game()->Ready(); }, 10000));
  const int32_t s = sr::kBodies[4].fuel_step;
  Game()->SetValues(2, 40 * s);
  for (int i = 0; i < 2; ++i) h.Press(SampleReturn::kFuelUp);
  shots.Take(h, "game-before.png");
  h.Press(SampleReturn::kLaunch);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Game()->Trajectory()->Redraws() >= 70; }, 10000, 10));
  shots.Take(h, "game-during.png");
  ASSERT_TRUE(h.driver.RunUntil([&] { return Game()->Trajectory()->Ended(); }, 60000, 50));
  shots.Take(h, "game-after.png");
  const int32_t result = Game()->Result();
  h.Press(SampleReturn::kBack);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Room() != nullptr; }, 5000));
  h.driver.Advance(800);
  EXPECT_EQ(Room()->Mode(), 5);
  EXPECT_EQ(Room()->Choice(), result == 1);
  shots.Take(h, "room-closing.png");
  // A mission the room has nothing for.
  h.Goto(screens::kEntryRoom);
  engine::TheMission().legs[0].missionId = 77;
  h.app().OnCommand(app::kCmdGotoScreen, screens::kProbeRoom);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.app().modal_depth() > 0; }, 5000));
  shots.Take(h, "room-empty.png");
  if (Message()) Message()->EndModal(1);
  h.driver.Advance(50);
}

}  // namespace
