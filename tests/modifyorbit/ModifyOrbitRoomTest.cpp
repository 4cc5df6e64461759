// The modify-orbit room in the running title on the generated tree, opened from the navigation room's
// modify orbit (43) and from the bridge's (1020): drags and typed values at their limits, refused text,
// reset, leaving with and without the question, and apply flying the new orbit.
#include <fstream>
#include <iterator>

#include "ModifyOrbitHarness.h"
#include "engine/mission/PlanModel.h"
#include "engine/mission/ReadyMissions.h"
#include "rooms/layout/Missions.h"

namespace modify_orbit_test {
namespace {

TEST(ModifyOrbitRoom, OpensFromBothCallersWithFieldZeroChosen) {
  for (Caller c : kCallers) {
    Harness h;
    NEED_TREE(h);
    ModifyOrbitRoom* room = h.Open(c);
    ASSERT_NE(room, nullptr) << Name(c);
    EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
    EXPECT_TRUE(room->Valid());
    EXPECT_EQ(room->Code(), c == Caller::kNavigation ? 3 : 2);
    EXPECT_EQ(room->SelectedField(), 0);
    EXPECT_EQ(room->Sky()->Overlay().GetSelectedElement(), engine::kElementPeriapsis);
    EXPECT_EQ(engine::NavigationEditFlag(), 1);
    // The read-out is the leg's orbit.
    const LegRecord leg = room->EntryLeg();
    const double a = leg.q * engine::kAuKm, e = leg.e;
    EXPECT_NEAR(room->Readout()[2], a, 1e-3);
    EXPECT_NEAR(room->Readout()[0], a * (1 - e) - RadiusKm(room), 1e-3);
    EXPECT_EQ(room->FieldText(2), [&] {
      char b[64];
      std::snprintf(b, sizeof b, "%.4f", room->Readout()[2]);
      return std::string(b);
    }());
    for (int32_t id : {8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30})
      EXPECT_TRUE(room->FindChild(id) && room->FindChild(id)->IsVisible()) << id;
  }
}

TEST(ModifyOrbitRoom, ABlockWithoutAClosedOrbitAboutAPlanetSendsTheUserBack) {
  struct Case {
    const char* what;
    int16_t code;
    void (*spoil)(LegRecord&);
    int32_t back;
  } cases[] = {
      {"open orbit", 3, [](LegRecord& l) { l.e = 1.5; }, screens::kNavigation},
      {"about the Sun", 2, [](LegRecord& l) { l.centre = 11; }, screens::kBridge},
      {"no centre", 3, [](LegRecord& l) { l.centre = 0; }, screens::kNavigation},
      {"not finite", 2, [](LegRecord& l) { l.q = std::nan(""); }, screens::kBridge},
      {"no periapsis", 3, [](LegRecord& l) { l.q = 0; }, screens::kNavigation},
  };
  for (const Case& c : cases) {
    Harness h;
    NEED_TREE(h);
    h.Start();
    h.driver.RunUntil([&] { return h.app().modal_depth() == 0 && h.Screen() > 0; }, 20000);
    const LegRecord before = engine::Legs()[0];
    LegRecord leg = before;
    c.spoil(leg);
    auto block = app::ArgumentBlock::Allocate(368);
    block->Write(0, c.code);
    block->Write(2, int16_t{0});
    block->Write(4, leg);
    h.app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
    h.app().OnCommand(app::kCmdGotoScreen, screens::kModifyOrbit);
    h.driver.RunUntil([&] { return h.Screen() == c.back; }, 20000);
    EXPECT_EQ(h.Screen(), c.back) << c.what;
    EXPECT_EQ(std::memcmp(&engine::Legs()[0], &before, sizeof before), 0) << c.what;
  }
  // Too short a block is no block.
  EXPECT_FALSE(ModifyOrbitRoom::CheckBlock(nullptr, 368, nullptr, nullptr, nullptr));
  const engine::OrbitHandOver hand(3, 0, engine::DefaultLeg());
  EXPECT_TRUE(ModifyOrbitRoom::CheckBlock(hand.data(), hand.size(), nullptr, nullptr, nullptr));
  EXPECT_FALSE(ModifyOrbitRoom::CheckBlock(hand.data(), hand.size() - 1, nullptr, nullptr, nullptr));
}

TEST(ModifyOrbitRoom, EveryControlHasAStickerText) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kNavigation);
  ASSERT_NE(room, nullptr);
  std::ifstream in(h.media.dir / "MEDIA/STICKERS.TXT", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto has = [&](int32_t help) { return all.find("\n" + std::to_string(help) + "\t") != std::string::npos; };
  for (int32_t id :
       {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30}) {
    View* v = room->FindChild(id);
    ASSERT_NE(v, nullptr) << id;
    EXPECT_TRUE(has(v->GetHelpId())) << id << " " << v->GetHelpId();
  }
  // The editor view's sticker follows the element chosen on the picture.
  for (int32_t area = 1; area <= 6; ++area) {
    room->OnCommand(ModifyOrbitRoom::kCmdChoose, area);
    EXPECT_EQ(room->Sky()->GetHelpId(), 6031 + area);
    EXPECT_EQ(room->SelectedField(), mo::kAreaFields[area - 1]);
    EXPECT_EQ(room->Window()->FocusView(), room->FindChild(mo::kAreaFields[area - 1])) << "typing goes there";
    EXPECT_TRUE(has(6031 + area));
  }
  EXPECT_TRUE(has(6111));
  // Toggle 10 steps through the fields, 7 back to 0.
  room->OnCommand(ModifyOrbitRoom::kCmdChoose, 1);
  for (int32_t k = 1; k <= 8; ++k) {
    h.ClickChild(ModifyOrbitRoom::kToggle);
    EXPECT_EQ(room->SelectedField(), k % 8);
    EXPECT_EQ(room->FindChild(ModifyOrbitRoom::kToggle)->Value(), k % 8);
  }
}

TEST(ModifyOrbitRoom, ThePadMovesTheViewpointAndTheOrbitStaysPut) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kNavigation);
  ASSERT_NE(room, nullptr);
  double before[8];
  std::memcpy(before, room->Readout(), sizeof before);
  const double R = RadiusKm(room);
  const double floor = std::max(240.0, 0.05 * R);
  for (int k = 0; k < 80; ++k) room->OnCommand(ModifyOrbitRoom::kCmdReduce, 0);
  EXPECT_DOUBLE_EQ(DrawSkyGetOffset(), floor);
  EXPECT_FALSE(room->FindChild(ModifyOrbitRoom::kPadFirst + 5)->IsEnabled());
  const engine::OrbitModel& m = room->Sky()->Overlay().Committed();
  EXPECT_NEAR(m.F.z * engine::kAuKm, R + floor, 1e-6);
  // The radial drag's bounds stay apart.
  engine::DragFrame f;
  double vs, lo, hi;
  ASSERT_TRUE(m.Frame(engine::kElementPeriapsis, &f, &vs, &lo, &hi));
  EXPECT_LT(lo, hi);
  room->OnCommand(ModifyOrbitRoom::kCmdEnlarge, 0);
  EXPECT_TRUE(room->FindChild(ModifyOrbitRoom::kPadFirst + 5)->IsEnabled());
  EXPECT_NEAR(DrawSkyGetOffset(), floor * 1.1, 1e-9);
  for (int k = 0; k < 12; ++k) room->OnCommand(ModifyOrbitRoom::kCmdLatitudeUp, 0);
  EXPECT_FALSE(room->FindChild(ModifyOrbitRoom::kPadFirst + 2)->IsEnabled());
  room->OnCommand(ModifyOrbitRoom::kCmdLatitudeDown, 0);
  EXPECT_TRUE(room->FindChild(ModifyOrbitRoom::kPadFirst + 2)->IsEnabled());
  for (int k = 0; k < 7; ++k) room->OnCommand(ModifyOrbitRoom::kCmdLongitudeUp, 0);
  room->OnCommand(ModifyOrbitRoom::kCmdLongitudeDown, 0);
  room->OnCommand(ModifyOrbitRoom::kCmdRefresh, 0);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(room->Readout()[k], before[k], 1e-6 * (1 + std::fabs(before[k]))) << k;
  // The overlay's frame is the engine's after the turns.
  double rows[9];
  engine::OrbitEditSkyView::ReferenceRows(DrawSkyGetMotionCenter(), rows);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(m.reference[k], rows[k], 1e-12) << k;
}

TEST(ModifyOrbitRoom, TheBridgesButtonIsThereOnlyInAClosedOrbitAboutAPlanet) {
  Harness h;
  NEED_TREE(h);
  h.Start();
  const engine::ReadyMission* row = nullptr;
  for (const engine::ReadyMission& r : layout::missions::kMissions)
    if (std::strcmp(r.name, "MARINER 9") == 0) row = &r;
  ASSERT_NE(row, nullptr);
  engine::Plan plan;
  ASSERT_TRUE(engine::BuildReadyMission(*row, 1, plan));
  ASSERT_TRUE(engine::LoadMission(plan.legs));
  // On the way to Mars: a leg about the Sun.
  int transfer = -1;
  for (int k = 0; k <= plan.lastLeg; ++k)
    if (plan.legs[k].centre == 11 || plan.legs[k].centre == 0) transfer = k;
  ASSERT_GE(transfer, 0);
  const double start = plan.legs[transfer].startJD, end = plan.legs[transfer].endJD;
  engine::SetClockJD(0.5 * (start + end));
  h.app().OnCommand(app::kCmdClockRun, 1);
  h.driver.Advance(1500);
  h.Goto(screens::kBridge, 1005);
  auto* bridge = dynamic_cast<rooms::BridgeRoom*>(Root());
  ASSERT_NE(bridge, nullptr);
  ASSERT_EQ(engine::TheMission().currentLeg, transfer);
  View* button = bridge->FindChild(rooms::BridgeRoom::kModifyOrbit);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsVisible());
  EXPECT_FALSE(button->IsEnabled());
  bridge->OnCommand(rooms::BridgeRoom::kCmdModifyOrbit, 0);
  h.driver.Advance(300);
  EXPECT_EQ(h.Screen(), screens::kBridge);
  // In orbit about Mars it comes back.
  const double orbit = plan.legs[plan.lastLeg].startJD;
  engine::SetClockJD(orbit + 1);
  h.driver.Advance(2500);
  EXPECT_EQ(engine::TheMission().currentLeg, plan.lastLeg);
  EXPECT_TRUE(button->IsEnabled());
}

// The test registry's host of the editor view alone: a drag of the inclination changes the overlay and
// only the overlay.
TEST(OrbitEditHost, ADragOfTheInclinationReshapesTheOverlay) {
  Harness h;
  NEED_TREE(h);
  h.Launch(true);
  h.app().OnCommand(app::kCmdGotoScreen, 31850);
  h.driver.RunUntil([&] { return h.Screen() == 31850; }, 20000);
  h.driver.Advance(200);
  auto* screen = dynamic_cast<GroupView*>(Root());
  ASSERT_NE(screen, nullptr);
  auto* view = dynamic_cast<engine::OrbitEditSkyView*>(screen->FindChild(12));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Overlay().Created());
  EXPECT_EQ(view->Overlay().GetSelectedElement(), engine::kElementInclination);
  const engine::OrbitElements before = view->Overlay().GetElements();
  const double lon = DrawSkyGetLongitude(), lat = DrawSkyGetLatitude(), azimuth = DrawSkyGetAzm();
  const Rect& r = view->GetRect();
  h.driver.Down(r.left + 250, r.top + 100);
  h.driver.Advance(20);
  EXPECT_TRUE(view->DraggingOrbit());
  for (int k = 1; k <= 5; ++k) {
    h.driver.Move(r.left + 250 - 6 * k, r.top + 100 - 8 * k);
    h.driver.Advance(20);
  }
  h.driver.Up(r.left + 220, r.top + 60);
  h.driver.Advance(50);
  EXPECT_FALSE(view->DraggingOrbit());
  const engine::OrbitElements after = view->Overlay().GetElements();
  EXPECT_GT(std::fabs(after.inclination - before.inclination), 1e-3);
  EXPECT_NEAR(after.a, before.a, 1e-15);
  // The engine saw no mouse: its view is where it was.
  EXPECT_EQ(DrawSkyGetLongitude(), lon);
  EXPECT_EQ(DrawSkyGetLatitude(), lat);
  EXPECT_EQ(DrawSkyGetAzm(), azimuth);
}

TEST(ModifyOrbitRoom, ADraggedPeriapsisStopsAtTwoHundredthsOfARadiusATypedOneAtTwoHundredKm) {
  for (Caller c : kCallers) {
    Harness h;
    NEED_TREE(h);
    ModifyOrbitRoom* room = h.Open(c);
    ASSERT_NE(room, nullptr) << Name(c);
    const engine::OrbitModel& m = room->Sky()->Overlay().Working();
    double x, y;
    engine::ProjectPoint(m.scale, m.centreX, m.centreY, m.F + m.PointTowards(m.P), &x, &y);
    h.DragInView(static_cast<int32_t>(x), static_cast<int32_t>(y), m.centreX, m.centreY);
    const double R = RadiusKm(room);
    EXPECT_NEAR(room->Readout()[0], 0.02 * R, 1e-3) << Name(c);
    EXPECT_FALSE(room->Sky()->DraggingOrbit());
    const int32_t beeps = room->Beeps();
    h.TypeInto(0, "100");
    EXPECT_NEAR(room->Readout()[0], 200.0, 1e-6) << Name(c);
    EXPECT_GT(room->Beeps(), beeps);
    EXPECT_EQ(room->FieldText(0), "200.0000");
    // An apoapsis beyond a billion km is cut there.
    h.TypeInto(1, "5000000000");
    EXPECT_LE(room->Readout()[1] + R, 1e9 + 1e-3) << Name(c);
    EXPECT_GT(room->Readout()[1] + R, 1e9 - 1.0) << Name(c);
    EXPECT_FALSE(room->Pending());
  }
}

TEST(ModifyOrbitRoom, APressWithTheAxisTheEccentricityOrNothingChosenStartsNoDrag) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kNavigation);
  ASSERT_NE(room, nullptr);
  const double before[8] = {room->Readout()[0], room->Readout()[1], room->Readout()[4], room->Readout()[7]};
  for (int32_t field : {2, 3, -1}) {
    if (field >= 0) h.ClickChild(field);
    else room->Sky()->Overlay().SelectElement(-1);
    if (field >= 0) {
      EXPECT_EQ(room->SelectedField(), field);
    }
    h.DragInView(150, 100, 250, 200);
    EXPECT_FALSE(room->Sky()->DraggingOrbit()) << field;
    EXPECT_FALSE(Mouse().hold) << field;
    EXPECT_DOUBLE_EQ(room->Readout()[0], before[0]) << field;
    EXPECT_DOUBLE_EQ(room->Readout()[1], before[1]) << field;
  }
}

TEST(ModifyOrbitRoom, LettersNanAndInfAreUndoneWithABeep) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kNavigation);
  ASSERT_NE(room, nullptr);
  for (const char* text : {"abc", "nan", "inf", "0x1p3", "1,5"}) {
    const int32_t beeps = room->Beeps();
    h.TypeInto(4, text, false);
    const std::string now = room->FieldText(4);
    EXPECT_GT(room->Beeps(), beeps) << text;
    EXPECT_TRUE(ModifyOrbitRoom::ParseNumber(now, nullptr) || now.empty()) << text << " left " << now;
    for (char ch : now) EXPECT_TRUE(ch != 'a' && ch != 'n' && ch != 'i' && ch != 'x' && ch != 'p' && ch != ',') << now;
    h.driver.Key(host::kKeyReturn);
    h.driver.Advance(300);
    EXPECT_TRUE(std::isfinite(room->Readout()[4]));
  }
  EXPECT_TRUE(ModifyOrbitRoom::ParseNumber("12.5", nullptr));
  EXPECT_TRUE(ModifyOrbitRoom::ParseNumber("-1e3", nullptr));
  for (const char* bad : {"nan", "inf", "-inf", "0x10", "1e999", "", "1.2.3", "12 5"})
    EXPECT_FALSE(ModifyOrbitRoom::ParseNumber(bad, nullptr)) << bad;
}

TEST(ModifyOrbitRoom, ResetBringsBackTheEnginesOrbit) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kBridge);
  ASSERT_NE(room, nullptr);
  double before[8];
  std::memcpy(before, room->Readout(), sizeof before);
  h.TypeInto(4, "75");
  h.TypeInto(1, "20000");
  EXPECT_NEAR(room->Readout()[4], 75.0, 1e-9);
  h.ClickChild(ModifyOrbitRoom::kReset, 300);
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(room->Readout()[k], before[k], 1e-6 * (1 + std::fabs(before[k]))) << k;
  EXPECT_EQ(room->SelectedField(), 0);
}

TEST(ModifyOrbitRoom, LeavingWithoutApplyLeavesTheMissionAlone) {
  struct Case {
    Caller caller;
    int32_t child;
    int32_t screen;
  } cases[] = {{Caller::kNavigation, ModifyOrbitRoom::kBack, screens::kNavigation},
               {Caller::kNavigation, ModifyOrbitRoom::kEntry, screens::kEntryRoom},
               {Caller::kNavigation, ModifyOrbitRoom::kMain, screens::kNavigation},
               {Caller::kBridge, ModifyOrbitRoom::kBack, screens::kBridge},
               {Caller::kBridge, ModifyOrbitRoom::kEntry, screens::kEntryRoom},
               {Caller::kBridge, ModifyOrbitRoom::kMain, screens::kBridge}};
  for (const Case& c : cases) {
    Harness h;
    NEED_TREE(h);
    ModifyOrbitRoom* room = h.Open(c.caller);
    ASSERT_NE(room, nullptr);
    const int16_t index = room->LegIndex();
    const LegRecord before = engine::Legs()[index];
    h.TypeInto(4, "80");
    h.ClickChild(c.child, 100);
    h.driver.RunUntil([&] { return h.Screen() == c.screen; }, 20000);
    h.driver.Advance(200);
    EXPECT_EQ(h.Screen(), c.screen) << Name(c.caller) << " " << c.child;
    EXPECT_EQ(std::memcmp(&engine::Legs()[index], &before, sizeof before), 0) << Name(c.caller) << " " << c.child;
    EXPECT_EQ(g_pages, std::vector<int32_t>{1});
    EXPECT_EQ(engine::NavigationEditFlag(), 0);
    if (c.child == ModifyOrbitRoom::kBack && c.caller == Caller::kNavigation) {
      auto* nav = dynamic_cast<rooms::NavigationRoom*>(Root());
      ASSERT_NE(nav, nullptr);
      EXPECT_EQ(nav->OpeningCommand(), 38);
    }
    if (c.child == ModifyOrbitRoom::kBack && c.caller == Caller::kBridge) {
      auto* bridge = dynamic_cast<rooms::BridgeRoom*>(Root());
      ASSERT_NE(bridge, nullptr);
      EXPECT_EQ(bridge->MenuState(), 12);
    }
  }
}

TEST(ModifyOrbitRoom, PageOneAnsweredNoKeepsTheRoom) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kNavigation);
  ASSERT_NE(room, nullptr);
  g_answer = 0;
  for (int32_t id : {ModifyOrbitRoom::kBack, ModifyOrbitRoom::kEntry, ModifyOrbitRoom::kMain, ModifyOrbitRoom::kQuit})
    h.ClickChild(id, 300);
  EXPECT_EQ(h.Screen(), screens::kModifyOrbit);
  EXPECT_EQ(Room(), room);
  EXPECT_EQ(g_pages, (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(engine::NavigationEditFlag(), 1);
}

TEST(ModifyOrbitRoom, ApplyReplacesTheLegAndTheClockFliesTheNewOrbit) {
  for (Caller c : kCallers) {
    Harness h;
    NEED_TREE(h);
    ModifyOrbitRoom* room = h.Open(c);
    ASSERT_NE(room, nullptr) << Name(c);
    const int16_t index = room->LegIndex();
    const double R = RadiusKm(room);
    h.TypeInto(1, "9000");
    h.TypeInto(0, "700");
    h.TypeInto(4, "63.4");
    ASSERT_NEAR(room->Readout()[0], 700.0, 1e-6);
    ASSERT_NEAR(room->Readout()[1], 9000.0, 1e-6);
    h.ClickChild(ModifyOrbitRoom::kApply, 100);
    const int32_t caller = c == Caller::kNavigation ? screens::kNavigation : screens::kBridge;
    h.driver.RunUntil([&] { return h.Screen() == caller && h.app().modal_depth() == 0; }, 20000);
    h.driver.Advance(300);
    ASSERT_EQ(h.Screen(), caller) << Name(c);
    EXPECT_TRUE(g_pages.empty()) << "apply does not ask";
    EXPECT_EQ(engine::NavigationEditFlag(), 0);
    const LegRecord leg = engine::Legs()[index];
    const double a = leg.q * engine::kAuKm, e = leg.e, i = leg.i;
    EXPECT_NEAR(a * (1 - e) - R, 700.0, 1e-4) << Name(c);
    EXPECT_NEAR(a * (1 + e) - R, 9000.0, 1e-4) << Name(c);
    EXPECT_NEAR(i * engine::kRadToDeg, 63.4, 1e-9);
    if (c == Caller::kNavigation) {
      auto* nav = dynamic_cast<rooms::NavigationRoom*>(Root());
      ASSERT_NE(nav, nullptr);
      EXPECT_EQ(nav->OpeningCommand(), 38);
      EXPECT_EQ(nav->ColumnShown(), rooms::NavigationRoom::kColumnPilot);
    } else {
      auto* bridge = dynamic_cast<rooms::BridgeRoom*>(Root());
      ASSERT_NE(bridge, nullptr);
      EXPECT_EQ(bridge->MenuState(), 12);
    }
    // The clock flies the spacecraft on the new orbit: its distance from the planet stays between the
    // new periapsis and apoapsis.
    h.app().OnCommand(app::kCmdClockRun, 1);
    const int16_t special = leg.specialObject;
    for (int step = 0; step < 6; ++step) {
      h.driver.Advance(1100);
      SkyPlanetCoords s{};
      ASSERT_NE(GetSpecialObjectData(static_cast<int16_t>(special - 1), &s), 0) << step;
      const double r =
          std::sqrt(s.relPos[0] * s.relPos[0] + s.relPos[1] * s.relPos[1] + s.relPos[2] * s.relPos[2]) * engine::kAuKm;
      EXPECT_GE(r, R + 700.0 - 1.0) << step;
      EXPECT_LE(r, R + 9000.0 + 1.0) << step;
    }
  }
}

}  // namespace
}  // namespace modify_orbit_test
