// The probe room in the running title on the generated tree: Spirit's presentation step by step, its
// wide picture, its panorama and the buttons that follow the limits, the closing presentation the
// choice picks; a mission without a row; Apollo 17's PN panorama; the game's result and the closing
// presentation it selects.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProbeHarness.h"
#include "media/PanoramaArchive.h"
#include "rooms/layout/Missions.h"
#include "rooms/layout/SampleReturn.h"

namespace {

using namespace probe_test;
using rooms::ProbeRoom;
namespace sr = layout::sample_return;

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the probe room's scripts is missing"

TEST(ProbeRoomApp, SpiritPlaysEveryStepKindOnceAndStops) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(4);
  h.Goto(screens::kProbeRoom);
  ASSERT_NE(Room(), nullptr);
  EXPECT_EQ(Room()->MissionNumber(), 4);
  EXPECT_GE(Room()->Record(), 0);
  EXPECT_EQ(Room()->Mode(), 1);
  EXPECT_EQ(Room()->SceneCode(), "A100");
  EXPECT_TRUE(Room()->Child(ProbeRoom::kPresentation)->IsVisible());
  EXPECT_TRUE(Room()->Child(ProbeRoom::kGame)->IsVisible());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPictureStrip)->IsVisible());
  h.Press(ProbeRoom::kPresentation);
  ASSERT_EQ(Room()->Mode(), 2);
  EXPECT_EQ(Room()->Child(ProbeRoom::kLabel)->Value(), 1);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPresentation)->IsVisible());
  EXPECT_TRUE(Room()->Child(ProbeRoom::kMedia)->IsVisible());
  EXPECT_TRUE(Room()->Child(ProbeRoom::kPictureStrip)->IsEnabled());
  EXPECT_EQ(Room()->StepCount(), 5);
  // Each step as it comes: its keyword and a picture's display time.
  std::vector<std::pair<std::string, int32_t>> seen;
  seen.push_back({Room()->StepKind(), Room()->StepDuration()});
  int32_t step = Room()->Step();
  while (!Room()->PresentationFinished()) {
    ASSERT_TRUE(h.driver.RunUntil([&] { return Room()->Step() != step || Room()->PresentationFinished(); }, 60000, 20));
    if (Room()->Step() != step) {
      step = Room()->Step();
      seen.push_back({Room()->StepKind(), Room()->StepDuration()});
    }
  }
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"MOOV", 0}, {"PICT", 4000}, {"PSND", 0}, {"PSND", ProbeRoom::kMissingSoundMs}, {"MSND", 0}};
  EXPECT_EQ(seen, expected);
  // No loop: the last step stays the last.
  h.driver.Advance(8000);
  EXPECT_TRUE(Room()->PresentationFinished());
  EXPECT_EQ(Room()->Step(), 4);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kMedia)->IsPlaying());
  h.Press(ProbeRoom::kBack);
  EXPECT_EQ(Room()->Mode(), 1);
  EXPECT_EQ(Room()->Child(ProbeRoom::kLabel)->Value(), 0);
}

TEST(ProbeRoomApp, TheMissingSoundShowsItsPictureForFiveSeconds) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(4);
  h.Goto(screens::kProbeRoom);
  h.Press(ProbeRoom::kPresentation);
  ASSERT_TRUE(h.driver.RunUntil([&] { return Room()->Step() == 3; }, 60000, 10));
  h.driver.Advance(4800);
  EXPECT_EQ(Room()->Step(), 3);
  h.driver.Advance(400);
  EXPECT_EQ(Room()->Step(), 4);
}

TEST(ProbeRoomApp, SpiritsWidePictureAndPanoramaWithButtonsThatFollowTheLimits) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(4);
  h.Goto(screens::kProbeRoom);
  h.Press(ProbeRoom::kPresentation);
  h.Press(ProbeRoom::kPictureStrip);
  ASSERT_EQ(Room()->Mode(), 3);
  EXPECT_TRUE(Room()->Child(ProbeRoom::kWide)->IsVisible());
  EXPECT_NE(Room()->Child(ProbeRoom::kWide)->Media(), nullptr);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPictureStrip)->IsEnabled());
  EXPECT_EQ(Room()->Child(ProbeRoom::kPictureStrip)->Value(), 1);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kMedia)->IsVisible());
  EXPECT_EQ(Room()->Child(ProbeRoom::kBackground)->Media(), Room()->FindMediaItem(ProbeRoom::kItemWindow));

  h.Press(ProbeRoom::kPanoramaStrip);
  ASSERT_EQ(Room()->Mode(), 4);
  PanoramaView* p = Room()->Panorama();
  ASSERT_TRUE(p->IsOpen());
  EXPECT_NEAR(p->Pan(), 4.9, 1e-9);
  EXPECT_NEAR(p->Zoom(), 400, 1e-9);
  {
    // The site is on the screen, not a black window.
    h.driver.Advance(100);
    const Rect v = p->GetRect();
    int lit = 0;
    for (int32_t y = v.top + 10; y < v.bottom; y += 20)
      for (int32_t x = v.left + 10; x < v.right; x += 20) lit += (h.driver.Pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 100);
  }
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsEnabled());
  EXPECT_TRUE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsVisible());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kWide)->IsVisible());
  EXPECT_TRUE(Room()->Child(ProbeRoom::kPanel)->IsVisible());
  for (int32_t id = ProbeRoom::kTurnLeft; id <= ProbeRoom::kZoomOut; ++id)
    EXPECT_TRUE(Room()->Child(id)->IsVisible()) << id;
  // Turning.
  h.Press(ProbeRoom::kTurnLeft);
  EXPECT_GT(p->Pan(), 4.9);
  const double left = p->Pan();
  h.Press(ProbeRoom::kTurnRight);
  EXPECT_NEAR(p->Pan(), 4.9, 1e-9);
  EXPECT_NE(left, p->Pan());
  // Zoom in to the limit, and one step back.
  for (int i = 0; i < 60 && Room()->Child(ProbeRoom::kZoomIn)->IsEnabled(); ++i)
    Room()->OnCommand(ProbeRoom::kCmdZoomIn, 0);
  EXPECT_NEAR(p->Zoom(), 1000, 1e-9);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kZoomIn)->IsEnabled());
  h.Press(ProbeRoom::kZoomOut);
  EXPECT_LT(p->Zoom(), 1000);
  EXPECT_TRUE(Room()->Child(ProbeRoom::kZoomIn)->IsEnabled());
  // Up and down to the tilt limit.
  const double half = std::atan(p->Height() / p->Zoom() / 2);
  for (int i = 0; i < 100 && Room()->Child(ProbeRoom::kLookUp)->IsEnabled(); ++i)
    Room()->OnCommand(ProbeRoom::kCmdLookUp, 0);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kLookUp)->IsEnabled());
  EXPECT_NEAR(p->Tilt() + half, 0.745, 1e-6);
  EXPECT_TRUE(Room()->Child(ProbeRoom::kLookDown)->IsEnabled());
  for (int i = 0; i < 100 && Room()->Child(ProbeRoom::kLookDown)->IsEnabled(); ++i)
    Room()->OnCommand(ProbeRoom::kCmdLookDown, 0);
  EXPECT_FALSE(Room()->Child(ProbeRoom::kLookDown)->IsEnabled());
  EXPECT_NEAR(p->Tilt() - half, -0.745, 1e-6);
  EXPECT_TRUE(Room()->Child(ProbeRoom::kLookUp)->IsEnabled());
  EXPECT_TRUE(Room()->Child(ProbeRoom::kTurnLeft)->IsEnabled());
  // A drag is heard too: dragging up from the bottom limit enables nothing new but follows it.
  const Rect r = p->GetRect();
  h.driver.Down(r.left + 200, r.top + 150);
  h.driver.Move(r.left + 200, r.top + 250);
  h.driver.Up(r.left + 200, r.top + 250);
  h.driver.Advance(30);
  EXPECT_EQ(Room()->Child(ProbeRoom::kLookUp)->IsEnabled(), p->Tilt() + half < 0.745 - 1e-9);
  EXPECT_EQ(Room()->Child(ProbeRoom::kLookDown)->IsEnabled(), p->Tilt() - half > -0.745 + 1e-9);
  // The hand over a hot spot.
  // The camera mast stands below the horizon at this pan.
  p->SetView(4.9, -0.6, 400);
  p->RenderAll();
  int32_t hx = -1, hy = -1;
  for (int32_t y = 0; y < p->Height() && hx < 0; y += 4)
    for (int32_t x = 0; x < p->Width(); x += 4)
      if (p->HotSpotAt(x, y) >= 0) {
        hx = x, hy = y;
        break;
      }
  ASSERT_GE(hx, 0) << "Spirit's panorama shows a hot spot at pan 4.9";
  h.driver.Move(r.left + hx, r.top + hy);
  h.driver.Advance(30);
  EXPECT_GE(p->HotSpotUnderMouse(), 0);
  EXPECT_EQ(p->Cursor(), PanoramaView::kHandCursor);
  // Out of the panorama: the panel goes.
  h.Press(ProbeRoom::kBack);
  EXPECT_EQ(Room()->Mode(), 1);
  EXPECT_FALSE(p->IsOpen());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPanel)->IsVisible());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kZoomIn)->IsVisible());
  EXPECT_TRUE(h.Boxes().empty());
}

TEST(ProbeRoomApp, ModeFivePlaysTheScriptTheChoicePicks) {
  std::set<bool> choices;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
    Title h(seed);
    NEED_MEDIA(h);
    h.Start();
    h.Mission(4);
    h.Goto(screens::kProbeRoom);
    h.Press(ProbeRoom::kPresentation);
    h.Press(ProbeRoom::kReturnStrip);
    ASSERT_EQ(Room()->Mode(), 5);
    EXPECT_FALSE(Room()->Child(ProbeRoom::kReturnStrip)->IsEnabled());
    const content::ScriptFile* s = Room()->Script(5);
    ASSERT_NE(s, nullptr);
    const std::string name = s->Name();
    EXPECT_NE(name.find(Room()->Choice() ? "_B.TXT" : "_C.TXT"), std::string::npos) << name;
    choices.insert(Room()->Choice());
    EXPECT_EQ(Room()->StepKind(), "PICT");
    ASSERT_TRUE(h.driver.RunUntil([&] { return Room()->PresentationFinished(); }, 30000, 20));
    EXPECT_TRUE(Room()->Child(ProbeRoom::kReturnStrip)->IsEnabled());
  }
  EXPECT_EQ(choices.size(), 2u) << "the seeds give both closings";
}

TEST(ProbeRoomApp, AMissionWithoutARowOpensEmptyWithPageTwelve) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  engine::TheMission().legs[0].missionId = 77;
  h.app().OnCommand(app::kCmdGotoScreen, screens::kProbeRoom);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.app().modal_depth() > 0; }, 5000));
  ASSERT_NE(Room(), nullptr);
  EXPECT_EQ(Room()->Record(), ProbeRoom::kNoRecord);
  EXPECT_EQ(Room()->Mode(), 0);
  EXPECT_FALSE(Room()->HasMedia());
  for (int32_t id = ProbeRoom::kPresentation; id <= ProbeRoom::kFrame; ++id)
    EXPECT_FALSE(Room()->Child(id)->IsVisible()) << id;
  rooms::MessageScreen* m = Message();
  ASSERT_NE(m, nullptr) << "the box opens at 298, 17";
  EXPECT_EQ(m->Page(), 12);
  m->EndModal(1);
  h.driver.Advance(50);
  EXPECT_EQ(h.app().modal_depth(), 0);
  h.driver.Advance(500);
  EXPECT_EQ(h.app().modal_depth(), 0) << "once a visit";
}

TEST(ProbeRoomApp, ApolloSeventeenShowsThePnPanoramaAndHasNoClosing) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(layout::missions::kApollo17);
  h.Goto(screens::kProbeRoom);
  ASSERT_EQ(Room()->Mode(), 1);
  EXPECT_EQ(Room()->SceneCode(), "B100");
  EXPECT_EQ(Room()->Script(5), nullptr) << "no B or C from mission 10 on";
  h.Press(ProbeRoom::kPresentation);
  h.Press(ProbeRoom::kPanoramaStrip);
  ASSERT_EQ(Room()->Mode(), 4);
  ASSERT_TRUE(Room()->Panorama()->IsOpen());
  ASSERT_NE(Room()->Panorama()->Archive(), nullptr);
  EXPECT_EQ(Room()->Panorama()->Archive()->GetKind(), media::PanoramaArchive::Kind::kPn);
  h.Press(ProbeRoom::kReturnStrip);
  EXPECT_EQ(Room()->Mode(), 5);
  EXPECT_TRUE(Room()->PresentationFinished()) << "nothing to play";
  EXPECT_TRUE(Room()->Child(ProbeRoom::kReturnStrip)->IsEnabled());
}

TEST(ProbeRoomApp, MissionsWithoutAPanoramaOfferNone) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(1);
  h.Goto(screens::kProbeRoom);
  h.Press(ProbeRoom::kPresentation);
  EXPECT_TRUE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsVisible());
  EXPECT_FALSE(Room()->Child(ProbeRoom::kPanoramaStrip)->IsEnabled());
  Room()->OnNotify(kNotifyPress, Room()->Child(ProbeRoom::kPanoramaStrip));
  EXPECT_EQ(Room()->Mode(), 2);
}

TEST(ProbeRoomApp, TheGamesResultPicksTheClosingOnMars) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(4);
  // At the arrival: the game plays on the stage's target.
  const engine::StageEntry arrival = engine::TheMission().stages[engine::TheMission().lastStage];
  ASSERT_EQ(arrival.target, 4);
  engine::SetClockJD(arrival.startDay + arrival.startFraction + 0.5);
  h.driver.Advance(1200);
  const int32_t s = sr::kBodies[4].fuel_step;
  int32_t good = -1;
  for (int32_t f = 47 * s; f >= s && good < 0; f -= s)
    if (rooms::ComputeAscent(4, 1, f).on_orbit) good = f;
  ASSERT_GT(good, 0);
  struct Case {
    int32_t payload, fuel, result;
    const char* script;
  };
  const Case cases[] = {{5, s, 0, "_C.TXT"}, {1, good, 1, "_B.TXT"}};
  for (const Case& c : cases) {
    h.Goto(screens::kProbeRoom);
    ASSERT_EQ(Room()->Mode(), 1);
    h.Press(ProbeRoom::kGame);
    ASSERT_TRUE(h.driver.RunUntil([&] { return Game() && Game()->Ready(); }, 10000));
    EXPECT_EQ(Game()->Body(), 4);
    Game()->SetValues(c.payload, c.fuel);
    h.Press(rooms::SampleReturn::kLaunch);
    ASSERT_TRUE(h.driver.RunUntil([&] { return Game()->Trajectory()->Ended(); }, 60000, 50));
    EXPECT_EQ(Game()->Result(), c.result);
    h.Press(rooms::SampleReturn::kBack);
    ASSERT_TRUE(h.driver.RunUntil([&] { return Room() != nullptr; }, 5000));
    h.driver.Advance(50);
    EXPECT_EQ(Room()->Mode(), 5);
    EXPECT_EQ(Room()->Choice(), c.result == 1);
    ASSERT_NE(Room()->Script(5), nullptr);
    EXPECT_NE(Room()->Script(5)->Name().find(c.script), std::string::npos);
    EXPECT_EQ(Room()->StepKind(), "PICT");
    h.Goto(screens::kEntryRoom);
  }
}

}  // namespace

namespace {

// Every help id of the room's and the game's views has its sticker text in the generated tree.
TEST(ProbeRoomApp, EveryHelpIdHasItsStickerText) {
  Title h;
  NEED_MEDIA(h);
  h.Start();
  h.Mission(4);
  std::map<int32_t, std::string> texts;
  std::ifstream in(GeneratedMedia() / "MEDIA/STICKERS.TXT", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char& c : all)
    if (c == '\r') c = '\n';
  std::istringstream lines(all);
  for (std::string line; std::getline(lines, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos && tab > 0) texts[std::atoi(line.substr(0, tab).c_str())] = line.substr(tab + 1);
  }
  std::set<int32_t> ids;
  for (int32_t screen : {screens::kProbeRoom, screens::kSampleReturn}) {
    h.Goto(screen);
    Screen* s = dynamic_cast<Screen*>(Root());
    ASSERT_NE(s, nullptr);
    for (int32_t k = 1; k <= s->ChildCount(); ++k)
      if (s->ChildAt(k)->GetHelpId() >= 0 && s->ChildAt(k)->GetHelpId() != 5000) ids.insert(s->ChildAt(k)->GetHelpId());
  }
  for (int32_t id : ids) EXPECT_TRUE(texts.count(id)) << "no sticker text for " << id;
  for (int32_t id = 3000; id <= 3010; ++id) EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_NE(texts[3201].find("Zoom in"), std::string::npos) << texts[3201];
  EXPECT_NE(texts[3005].find("Launch"), std::string::npos) << texts[3005];
}

}  // namespace
