// The sample-return game in the running title on the generated tree: the landing movie before the
// controls, the payload and fuel limits, a flight drawn to its end with the result it shows, and the
// ways out with the block each room is handed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../framework/AppHarness.h"
#include "engine/mission/Mission.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/common/Placeholder.h"
#include "rooms/layout/SampleReturn.h"
#include "rooms/probes/SampleReturn.h"

namespace {

namespace sr = layout::sample_return;
using rooms::SampleReturn;

std::filesystem::path GeneratedMedia() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !*m) return {};
  std::filesystem::path p = m;
  return std::filesystem::exists(p / "MEDIA" / "PROBE" / "RETURN" / "LANDER.PIC") ? p : std::filesystem::path();
}

View* Root() { return ViewSystemImpl::Get().MainView() ? ViewSystemImpl::Get().MainView()->Root() : nullptr; }
SampleReturn* Game() { return dynamic_cast<SampleReturn*>(Root()); }

struct Received {
  int32_t screen;
  std::vector<uint8_t> bytes;
};
std::vector<Received> g_received;

template <int32_t Id>
Screen* Recording(app::ArgumentBlock* block) {
  Received r{Id, {}};
  if (block) r.bytes.assign(block->data(), block->data() + block->size());
  g_received.push_back(r);
  return MakeScreen<rooms::PlaceholderScreen>(block);
}

struct Title : AppHarness {
  bool ready = true;
  Title() {
    auto g = GeneratedMedia();
    if (g.empty()) {
      ready = false;
      return;
    }
    media.Borrow(g);
  }
  void Start() {
    Launch(false);
    g_received.clear();
    ScreenRegistry::Clear();
    ScreenRegistry::Register(screens::kProbeRoom, &Recording<screens::kProbeRoom>);
    ScreenRegistry::Register(screens::kEntryRoom, &Recording<screens::kEntryRoom>);
    rooms::RegisterRooms();
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
  }
  // The game on the current stage's target planet, played once its landing movie has run.
  void Open(int16_t planet) {
    engine::ActiveMission& m = engine::TheMission();
    m.stages[m.currentStage].target = planet;
    app().OnCommand(app::kCmdGotoScreen, screens::kSampleReturn);
    ASSERT_TRUE(driver.RunUntil([&] { return Game() != nullptr; }, 5000));
    ASSERT_TRUE(driver.RunUntil([&] { return Game() && Game()->Ready(); }, 10000));
    driver.Advance(50);
  }
  void Press(int32_t id) {
    View* v = Game() ? Game()->Child(id) : nullptr;
    if (!v) {
      ADD_FAILURE() << "no view " << id << " on screen " << Screen();
      return;
    }
    const Rect r = v->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(30);
  }
  bool Enabled(int32_t id) { return Game()->Child(id)->IsEnabled(); }
  // Flies the current settings to the end.
  void Fly() {
    Press(SampleReturn::kLaunch);
    ASSERT_TRUE(Game()->Trajectory()->Flying());
    ASSERT_TRUE(driver.RunUntil([&] { return Game()->Trajectory()->Ended(); }, 60000, 50));
  }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the game's pictures is missing"

TEST(SampleReturnApp, TheLandingMovieRunsBeforeTheControlsAreOffered) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  engine::ActiveMission& m = engine::TheMission();
  m.stages[m.currentStage].target = 4;
  h.app().OnCommand(app::kCmdGotoScreen, screens::kSampleReturn);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Game() != nullptr; }, 5000));
  h.driver.Advance(100);
  EXPECT_FALSE(Game()->Ready());
  EXPECT_TRUE(Game()->Child(SampleReturn::kLanderMovie)->IsVisible());
  EXPECT_FALSE(Game()->Child(SampleReturn::kLander)->IsVisible());
  EXPECT_FALSE(h.Enabled(SampleReturn::kPayloadUp));
  ASSERT_TRUE(h.driver.RunUntil([&] { return Game()->Ready(); }, 10000));
  EXPECT_TRUE(Game()->Child(SampleReturn::kLander)->IsVisible());
  EXPECT_FALSE(Game()->Child(SampleReturn::kLanderMovie)->IsVisible());
  EXPECT_TRUE(Game()->Child(SampleReturn::kLaunch)->IsVisible());
  EXPECT_TRUE(Game()->Child(SampleReturn::kFuelGauge)->IsVisible());
  EXPECT_EQ(Game()->Body(), 4);
  EXPECT_EQ(Game()->Payload(), 5);
  EXPECT_GE(Game()->Fuel(), 1);
  EXPECT_LE(Game()->Fuel(), sr::kBodies[4].fuel_range - 1);
  EXPECT_STREQ(Game()->PayloadText(), "    0005 ");
  // The gauges stand on their bottom rows, as tall as the values.
  const Rect payload = Game()->Child(SampleReturn::kPayloadGauge)->GetRect();
  EXPECT_EQ(payload.bottom, sr::kPayloadBottom);
  EXPECT_EQ(payload.Height(), 5 * 500 / 71);
  EXPECT_EQ(Game()->Child(SampleReturn::kPayloadGauge)->SourceY(), 72 - 5 * 500 / 71);
  EXPECT_TRUE(h.Boxes().empty());
}

TEST(SampleReturnApp, OnPlutoAndTheMoonFuelStepsByOneInOneStage) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  for (int16_t planet : {9, 10}) {
    h.Open(planet);
    ASSERT_EQ(Game()->Body(), planet);
    const int32_t before = Game()->Fuel();
    if (h.Enabled(SampleReturn::kFuelUp)) {
      h.Press(SampleReturn::kFuelUp);
      EXPECT_EQ(Game()->Fuel(), before + 1);
    }
    char text[16];
    std::snprintf(text, sizeof text, "    %5.5d ", Game()->Fuel());
    EXPECT_STREQ(Game()->FuelText(), text);
    h.Fly();
    EXPECT_EQ(rooms::ComputeAscent(planet, Game()->Payload(), Game()->Fuel()).stages.size(), 1u);
    h.app().OnCommand(app::kCmdGotoScreen, screens::kEntryRoom);
    h.driver.Advance(100);
  }
}

TEST(SampleReturnApp, PayloadStopsAtTenAndOneAndFuelAtFortySevenSteps) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Open(4);
  h.Press(SampleReturn::kPayloadUp);
  EXPECT_EQ(Game()->Payload(), 6);
  for (int i = 0; i < 12; ++i) h.Press(SampleReturn::kPayloadUp);
  EXPECT_EQ(Game()->Payload(), 10);
  EXPECT_FALSE(h.Enabled(SampleReturn::kPayloadUp));
  EXPECT_EQ(Game()->Child(SampleReturn::kPayloadGauge)->GetRect().Height(), 70);
  for (int i = 0; i < 12; ++i) h.Press(SampleReturn::kPayloadDown);
  EXPECT_EQ(Game()->Payload(), 1);
  EXPECT_FALSE(h.Enabled(SampleReturn::kPayloadDown));
  EXPECT_TRUE(h.Enabled(SampleReturn::kPayloadUp));
  const int32_t s = sr::kBodies[4].fuel_step;
  for (int i = 0; i < 60; ++i) h.Press(SampleReturn::kFuelUp);
  EXPECT_EQ(Game()->Fuel() / s, 47);
  EXPECT_FALSE(h.Enabled(SampleReturn::kFuelUp));
  EXPECT_EQ(Game()->Child(SampleReturn::kFuelGauge)->GetRect().Height(), 47);
  for (int i = 0; i < 60; ++i) h.Press(SampleReturn::kFuelDown);
  EXPECT_EQ(Game()->Fuel() / s, 1);
  EXPECT_FALSE(h.Enabled(SampleReturn::kFuelDown));
}

TEST(SampleReturnApp, LowPeriapsisCrashesAndFullTanksReachOrbitOnMars) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Open(4);
  const int32_t s = sr::kBodies[4].fuel_step;
  int32_t good = -1;
  for (int32_t f = 47 * s; f >= s && good < 0; f -= s)
    if (rooms::ComputeAscent(4, 1, f).on_orbit) good = f;
  ASSERT_GT(good, 0);
  struct Case {
    int32_t payload, fuel;
    int32_t result;
    const char* text;
  };
  const Case cases[] = {{5, s, 0, "Payload crashed "}, {1, good, 1, "Payload on orbit "}};
  for (const Case& c : cases) {
    Game()->SetValues(c.payload, c.fuel);
    h.Fly();
    EXPECT_EQ(Game()->Trajectory()->Result(), c.result);
    EXPECT_EQ(Game()->Result(), c.result);
    EXPECT_STREQ(Game()->Trajectory()->ResultText(), c.text);
    EXPECT_LE(Game()->Trajectory()->Redraws(), 100 + rooms::TrajectoryView::kMaxRedraws);
    // The buttons wait, then the launch strip is offered again.
    EXPECT_FALSE(Game()->Child(SampleReturn::kLaunch)->IsVisible());
    ASSERT_TRUE(h.driver.RunUntil([&] { return Game()->Child(SampleReturn::kLaunch)->IsVisible(); }, 7000, 100));
    EXPECT_TRUE(h.Enabled(SampleReturn::kFuelDown) || h.Enabled(SampleReturn::kFuelUp));
  }
}

TEST(SampleReturnApp, AClickWhileFlyingStopsTheFlight) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Open(10);
  h.Press(SampleReturn::kLaunch);
  ASSERT_TRUE(Game()->Trajectory()->Flying());
  EXPECT_FALSE(h.Enabled(SampleReturn::kPayloadUp) && h.Enabled(SampleReturn::kPayloadDown));
  h.driver.Advance(300);
  EXPECT_GT(Game()->Trajectory()->SegmentCount(), 2u);
  h.Press(SampleReturn::kLaunch);
  EXPECT_FALSE(Game()->Trajectory()->Flying());
  EXPECT_FALSE(Game()->Trajectory()->IsVisible());
  EXPECT_TRUE(Game()->Child(SampleReturn::kLander)->IsVisible());
  EXPECT_TRUE(h.Enabled(SampleReturn::kPayloadDown));
}

TEST(SampleReturnApp, LeavingHandsTheResultOrTheEntryRoomItsArgument) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  struct Case {
    int32_t button;
    int32_t screen;
    bool launch;
  };
  const Case cases[] = {{SampleReturn::kBack, screens::kProbeRoom, false},
                        {SampleReturn::kMenu, screens::kProbeRoom, false},
                        {SampleReturn::kBack, screens::kProbeRoom, true},
                        {SampleReturn::kHub, screens::kEntryRoom, false}};
  for (const Case& c : cases) {
    h.Open(4);
    Game()->SetValues(3, 20 * sr::kBodies[4].fuel_step);
    int32_t expected = rooms::ComputeAscent(4, 3, Game()->Fuel()).on_orbit ? 1 : 0;
    if (c.launch) {
      Game()->SetValues(5, sr::kBodies[4].fuel_step);
      h.Fly();
      expected = 0;
    }
    g_received.clear();
    h.Press(c.button);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == c.screen; }, 3000));
    ASSERT_EQ(g_received.size(), 1u);
    const std::vector<uint8_t>& b = g_received[0].bytes;
    if (c.screen == screens::kProbeRoom) {
      ASSERT_EQ(b.size(), 2u);
      int16_t v;
      std::memcpy(&v, b.data(), 2);
      EXPECT_EQ(v, expected);
    } else {
      ASSERT_EQ(b.size(), 4u);
      int32_t v;
      std::memcpy(&v, b.data(), 4);
      EXPECT_EQ(v, 1);
    }
  }
}

}  // namespace
