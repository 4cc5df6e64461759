// The observe room in the running title on the generated tree, through the headless driver: the six
// positions, the room's own time a degree of rotation a second, Io's fixed step, the way back to the
// library with the row, and the mission clock held still while the room is open and given back after.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../framework/GeneratedTitle.h"
#include "engine/mission/Mission.h"
#include "engine/views/SkyView.h"
#include "planets/planets.h"
#include "platform/Wake.h"
#include "rooms/Screens.h"
#include "rooms/hub/ControlPanel.h"
#include "rooms/layout/LibraryMain.h"
#include "rooms/layout/Observe.h"
#include "rooms/library/DataRoom.h"
#include "rooms/library/LibraryMain.h"
#include "rooms/library/ObserveRoom.h"
#include "sky/sky.h"

namespace {

using rooms::ObserveRoom;
namespace ob = layout::observe;

constexpr double kDegree = 0.017453292519943278;

constexpr const char* kMarker = "MEDIA/LIBRARY/OBSERVE/POSLAY.PIC";

ObserveRoom* Room() { return dynamic_cast<ObserveRoom*>(Root()); }
rooms::LibraryMain* Library() { return dynamic_cast<rooms::LibraryMain*>(Root()); }
rooms::ControlPanel* Panel() {
  return TheTitleApp() ? dynamic_cast<rooms::ControlPanel*>(TheTitleApp()->control_panel()) : nullptr;
}

struct Title : GeneratedTitle {
  Title() : GeneratedTitle(kMarker) {
    settle_ms = 50;
    if (ready) Launch(false);
  }
  void Observe(int32_t body, int32_t position = ob::kDefaultPosition) { Open(screens::kObserve, {body, position}); }
  void Press(int32_t child) {
    ASSERT_NE(Room(), nullptr);
    const Rect r = Room()->FindChild(child)->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(50);
  }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the observe room is missing"

}  // namespace

TEST(ObserveRoom, EachToggleAppliesItsMotionModeAndOffset) {
  Title h;
  NEED_MEDIA(h);
  h.Observe(3);
  ASSERT_NE(Room(), nullptr);
  EXPECT_EQ(Room()->Position(), 14);
  EXPECT_EQ(DrawSkyGetMotionMode(), 4);
  const double offset = GetPlanetRadius(3) * 6.0;
  for (int32_t id : {11, 12, 13, 15, 16, 14}) {
    h.Press(id);
    EXPECT_EQ(Room()->Position(), id);
    EXPECT_EQ(DrawSkyGetMotionMode(), id - 10) << id;
    EXPECT_DOUBLE_EQ(DrawSkyGetOffset(), offset) << "six radii of Mars";
    EXPECT_EQ(DrawSkyGetObjectCenteredTo(), 3);
    for (int32_t other = ob::kFirstPosition; other <= ob::kLastPosition; ++other) {
      View* t = Room()->FindChild(other);
      EXPECT_EQ(t->Value(), other == id ? 1 : 0) << id << " " << other;
      EXPECT_EQ(t->IsEnabled(), other != id) << id << " " << other;
    }
  }
  // The chosen toggle is disabled: pressing it changes nothing.
  DrawSkySetMotionMode(0);
  h.Press(14);
  EXPECT_EQ(DrawSkyGetMotionMode(), 0) << "nothing applied again";
  EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
}

TEST(ObserveRoom, TheBodyTurnsOneDegreeASecondOfVirtualTime) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t body;
    int32_t row;
  } cases[] = {{2, 2}, {5, 5}, {9, 9}, {13, 10}, {16, 13}};
  for (const Case& c : cases) {
    h.Observe(c.body);
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->Body(), c.row);
    const double step = Room()->DayStep();
    if (c.row >= 10) {
      EXPECT_DOUBLE_EQ(step, 16.6890184 * 0.002777777777777778) << "the moons' fixed step, body " << c.body;
    } else {
      EXPECT_NEAR(step * GetPlanetAngularVelocity(c.row), kDegree, 1e-15) << "one degree, body " << c.body;
    }
    const double start = Room()->RoomTime();
    EXPECT_DOUBLE_EQ(start, engine::ClockJD());
    // Seen turning: each step draws the body anew.
    const uint64_t before = h.Area(ob::kSky);
    h.driver.Advance(1050);
    EXPECT_NE(h.Area(ob::kSky), before) << c.body;
    h.driver.Advance(9000);
    // Whole steps only (a Julian day near 2.45e6 keeps about 1e-10 days of a sum).
    const double steps = (Room()->RoomTime() - start) / step;
    const double whole = std::round(steps);
    EXPECT_NEAR(steps, whole, 1e-3);
    EXPECT_GE(whole, 9) << c.body;
    EXPECT_LE(whole, 10) << c.body;
    EXPECT_DOUBLE_EQ(DrawSkyGetJD(1), Room()->RoomTime()) << "the engine shows the room's time";
  }
}

TEST(ObserveRoom, BackHandsTheRowAndTheLibraryShowsIo) {
  Title h;
  NEED_MEDIA(h);
  h.Observe(13);
  h.Press(ObserveRoom::kBack);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 5000));
  h.driver.Advance(50);
  ASSERT_NE(Library(), nullptr);
  EXPECT_EQ(Library()->Body(), 13) << "row 10 is Io again";
  EXPECT_EQ(Library()->FindChild(rooms::LibraryMain::kBodyName)->Value(), rooms::BodyNameLook(13));
  // The library's observe button opens the room on Io at position 14.
  const Rect r = Library()->FindChild(rooms::LibraryMain::kObserve)->GetRect();
  h.driver.Click(r.left + 5, r.top + 5);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kObserve; }, 5000));
  h.driver.Advance(50);
  ASSERT_NE(Room(), nullptr);
  EXPECT_EQ(Room()->Body(), 10);
  EXPECT_EQ(Room()->Position(), 14);
  EXPECT_EQ(Room()->FindChild(ObserveRoom::kBodyName)->Value(), 10);
  EXPECT_EQ(DrawSkyGetObjectCenteredTo(), 13);
  // Menu and hub.
  h.Press(ObserveRoom::kMenu);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 5000));
  EXPECT_EQ(Library()->Body(), -1);
  h.Observe(4);
  h.Press(ObserveRoom::kHub);
  EXPECT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kEntryRoom; }, 5000));
}

TEST(ObserveRoom, TheClockStandsStillAndGetsItsStateBack) {
  Title h;
  NEED_MEDIA(h);
  for (int16_t before : {engine::kClockRunning, engine::kClockStopped}) {
    h.Open(screens::kLibrary, {2});
    h.app().OnCommand(app::kCmdClockRun, before);
    h.driver.Advance(50);
    const double jd = engine::ClockJD();
    h.Observe(2);
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->SavedClockState(), before);
    EXPECT_EQ(engine::TheClock().running, engine::kClockUnavailable);
    h.driver.Advance(4000);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->ClockStateSeen(), engine::kClockUnavailable) << "the panel shows the clock as not available";
    EXPECT_DOUBLE_EQ(engine::ClockJD(), jd) << "the clock's day stands still";
    EXPECT_GT(Room()->RoomTime(), jd);
    h.Press(ObserveRoom::kBack);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 5000));
    EXPECT_EQ(engine::TheClock().running, before);
    EXPECT_NEAR(engine::ClockJD(), jd, 1.0 / 1440 * 2) << "the room's time is not written back";
  }
}

TEST(ObserveRoom, ABodyOutsideTheListIsRowZeroAndAPositionOutside11To16Is14) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t body, position;
    int32_t row, kept;
  } cases[] = {{-1, 14, 0, 14}, {10, 11, 0, 11}, {11, 20, 0, 14}, {40, 10, 0, 14}, {9, 17, 9, 14}, {14, 16, 11, 16}};
  for (const Case& c : cases) {
    h.Observe(c.body, c.position);
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->Body(), c.row) << c.body;
    EXPECT_EQ(Room()->Position(), c.kept) << c.position;
    EXPECT_EQ(Room()->FindChild(ObserveRoom::kBodyName)->Value(), c.row);
    EXPECT_EQ(DrawSkyGetObjectCenteredTo(), rooms::BodyOfRow(c.row)) << "never -1";
    EXPECT_EQ(DrawSkyGetMotionMode(), c.kept - 10);
  }
}

// Without the title: the day step's rules, and the clock left alone by a room that never reached Reset.
TEST(ObserveRoomRules, DayStepByRow) {
  for (int32_t row = 0; row <= 9; ++row) {
    const double rate = GetPlanetAngularVelocity(row);
    EXPECT_DOUBLE_EQ(rooms::ObserveDayStep(row), kDegree / rate) << row;
  }
  for (int32_t row = 10; row <= 13; ++row) EXPECT_DOUBLE_EQ(rooms::ObserveDayStep(row), 16.6890184 / 360) << row;
  for (int32_t row : {-1, 14, 100}) EXPECT_EQ(rooms::ObserveDayStep(row), 0) << row;
  // A rate the engine cannot give gives no step, never an infinite one.
  for (double rate : {0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e-320})
    EXPECT_EQ(rooms::DayStepOfRate(rate), 0) << rate;
  EXPECT_NEAR(rooms::DayStepOfRate(2 * 3.14159265358979323846), 1.0 / 360, 1e-15) << "a turn a day";
  EXPECT_LT(rooms::DayStepOfRate(-1.0), 0) << "a backward turn steps backwards";
  struct Case {
    int32_t body, row;
  } rows[] = {{0, 0}, {9, 9}, {10, 0}, {12, 0}, {13, 10}, {16, 13}, {17, 0}, {-1, 0}};
  for (const Case& c : rows) EXPECT_EQ(rooms::ObserveRow(c.body), c.row) << c.body;
}

namespace {
struct Recorder : app::CommandTarget {
  std::vector<std::pair<int32_t, intptr_t>> heard;
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    heard.emplace_back(command, argument);
    return 1;
  }
  void OnNotify(int32_t, View*) override {}
};
}  // namespace

TEST(ObserveRoomRules, TheClockIsGivenBackOnlyWhenResetSavedIt) {
  Recorder owner;
  {
    ObserveRoom room;
    room.SetOwner(&owner);
  }
  EXPECT_TRUE(owner.heard.empty()) << "a room that was never reset sends nothing";
  engine::TheClock().running = engine::kClockStopped;
  {
    ObserveRoom room;
    room.SetOwner(&owner);
    room.Reset();
    EXPECT_TRUE(PlayingViews::Contains(&room));
    // Its poll never reports work done, so the loop may rest, and asks for the loop only at the next step.
    (void)host::TakeRest(0, 5000);
    EXPECT_EQ(room.Poll(), 0);
    const uint32_t rest = host::TakeRest(0, 5000);
    EXPECT_GT(rest, 900u) << "no busy loop between the once-a-second steps";
    EXPECT_LE(rest, ObserveRoom::kStepMs + 1);
  }
  ASSERT_EQ(owner.heard.size(), 2u);
  EXPECT_EQ(owner.heard[0], (std::pair<int32_t, intptr_t>{app::kCmdClockRun, engine::kClockUnavailable}));
  EXPECT_EQ(owner.heard[1], (std::pair<int32_t, intptr_t>{app::kCmdClockRun, engine::kClockStopped}));
  engine::TheClock().running = engine::kClockRunning;
}

// The frames of docs/observe, every position for one body: run with ASTRAVEL_OBSERVE_SHOTS naming the folder
// (docs/observe/make-pictures.sh).
TEST(ObserveRoomPictures, EveryPositionForSaturn) {
  const char* out = std::getenv("ASTRAVEL_OBSERVE_SHOTS");
  if (!out || !*out) GTEST_SKIP() << "ASTRAVEL_OBSERVE_SHOTS names no folder";
  Title h;
  NEED_MEDIA(h);
  const std::filesystem::path dir = out;
  h.Observe(5);
  for (const ob::Position& p : ob::kPositions) {
    h.Press(p.id);
    h.driver.Move(100, 200);
    h.driver.Advance(1100);
    std::string name = p.label;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(h.driver.SaveFrame(dir / ("saturn-" + std::to_string(p.id) + "-" + name + ".png"))) << p.id;
  }
  h.Observe(2, 11);
  h.driver.Move(100, 200);
  h.driver.Advance(1100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "earth-11-day.png"));
}

// As a new user would: the library without a body, Jupiter chosen from the list, its data room with every
// topic, back, its observe room with every position, back; the library shows Jupiter throughout.
TEST(ObserveRoom, ANewUserWalksFromTheLibraryThroughDataAndObserveAndBack) {
  Title h;
  NEED_MEDIA(h);
  namespace lm = layout::library_main;
  h.Open(screens::kLibrary, {-1});
  auto click = [&](View* v) {
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->IsVisible());
    const Rect r = v->GetRect();
    h.driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    h.driver.Advance(100);
  };
  click(Library()->FindChild(rooms::LibraryMain::kChooseBody));
  ASSERT_GT(h.app().modal_depth(), 0) << "the list is open";
  h.driver.Click(lm::kPopupX + lm::kRow.w / 2, lm::kPopupY + 4 * lm::kRow.h + lm::kRow.h / 2);
  h.driver.Advance(100);
  ASSERT_EQ(Library()->Body(), 4);
  click(Library()->FindChild(rooms::LibraryMain::kData));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kData; }, 5000));
  h.driver.Advance(100);
  auto* data = dynamic_cast<rooms::DataRoom*>(Root());
  ASSERT_NE(data, nullptr);
  for (int32_t id = rooms::DataRoom::kAxis; id <= rooms::DataRoom::kRings; ++id) {
    click(data->FindChild(id));
    EXPECT_EQ(data->Topic(), id);
    EXPECT_NE(data->TopicMode(), rooms::DataRoom::kModeNone) << "Jupiter has every topic";
  }
  click(data->FindChild(rooms::DataRoom::kBack));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 5000));
  h.driver.Advance(100);
  ASSERT_EQ(Library()->Body(), 4);
  click(Library()->FindChild(rooms::LibraryMain::kObserve));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kObserve; }, 5000));
  h.driver.Advance(100);
  ASSERT_NE(Room(), nullptr);
  for (const ob::Position& p : ob::kPositions) {
    if (p.id == Room()->Position()) continue;
    click(Room()->FindChild(p.id));
    EXPECT_EQ(DrawSkyGetMotionMode(), p.id - 10);
  }
  EXPECT_EQ(DrawSkyGetObjectCenteredTo(), 4);
  click(Room()->FindChild(ObserveRoom::kBack));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 5000));
  EXPECT_EQ(Library()->Body(), 4);
  EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
}
