#include "title/TestScreens.h"

#include <cstdio>

#include "app/FwApp.h"
#include "engine/mission/Mission.h"
#include "planets/planets.h"
#include "graphics/Surface.h"
#include "rooms/Screens.h"
#include "title/testscreens/FindHosts.h"
#include "title/testscreens/SiteHosts.h"
#include "title/testscreens/TestHosts.h"
#include "view/GroupView.h"
#include "view/ViewSystem.h"

namespace {

std::vector<std::string> g_log;
void Log(const std::string& s) { g_log.push_back(s); }

// A coloured box that tells its owner when it is pressed and released, and sends its command on release.
class TestBox : public View {
 public:
  TestBox(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, RgbColor colour, int32_t command, intptr_t arg)
      : View(id, nullptr, nullptr, x, y, w, h, 1), colour_(colour), command_(command), arg_(arg) {
    SetEventMask(0x009);
  }
  void OnMouseUp(const MouseEvent& e) override {
    View::OnMouseUp(e);
    Log("up " + std::to_string(id_) + " " + std::to_string(e.x) + " " + std::to_string(e.y));
    if (command_ && ContainsLocal(e)) OnCommand(command_, arg_);
  }
  void Paint(Surface& s, const Rect& clip) override { s.FillRect({0, 0, Width(), Height()}, colour_); }

 private:
  RgbColor colour_;
  int32_t command_;
  intptr_t arg_;
};

class TestScreen : public Screen {
 public:
  TestScreen(RgbColor background, const char* title)
      : Screen(0, nullptr, nullptr, 0, 0, 640, 480, -1), bg_(background), title_(title) {}
  void PaintBackground(Surface& s, const Rect& clip) override {
    s.FillRect(rect_, bg_);
    s.SetFont(4, 1, 16);
    s.DrawString(rect_.left + 20, rect_.top + 40, title_, kWhite);
  }
  int16_t Start() override {
    Log("start " + std::to_string(screen_id_));
    return Screen::Start();
  }
  void OnNotify(int32_t code, View* sender) override {
    Log(std::to_string(screen_id_) + " notify " + std::to_string(code) + " " + std::to_string(sender->Id()));
  }

 protected:
  RgbColor bg_;
  const char* title_;
};

constexpr int32_t kCmdOpenModal = 31100;
constexpr int32_t kCmdOpenPopup = 31101;
constexpr int32_t kCmdCloseModal = 31102;

// 31000: blue; boxes go to 31001, open a modal screen, open a popup.
class FirstScreen : public TestScreen {
 public:
  FirstScreen() : TestScreen(RgbColor::From8(0, 0, 160), "First") {}
  int16_t CreateChildren() override {
    AddChild(new TestBox(1, 40, 100, 100, 60, RgbColor::From8(255, 200, 0), app::kCmdGotoScreen, 31001));
    AddChild(new TestBox(2, 180, 100, 100, 60, RgbColor::From8(0, 200, 0), kCmdOpenModal, 0));
    AddChild(new TestBox(3, 320, 100, 100, 60, RgbColor::From8(200, 0, 200), kCmdOpenPopup, 0));
    AddChild(new TestBox(4, 460, 100, 100, 60, RgbColor::From8(200, 200, 200), 0, 0));
    ChildAt(4)->SetHelpId(7);
    for (int32_t p = 1; p <= ChildCount(); ++p) ChildAt(p)->SetOwner(this);
    return 1;
  }
  int16_t Reset() override {
    for (int32_t p = 1; p <= ChildCount(); ++p) {
      ChildAt(p)->Show(1, kRedrawNone);
      ChildAt(p)->Enable(1, kRedrawNone);
    }
    return GroupView::Reset();
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override;
};

// 31001: green; one box back to 31000.
class SecondScreen : public TestScreen {
 public:
  SecondScreen() : TestScreen(RgbColor::From8(0, 120, 0), "Second") {}
  int16_t CreateChildren() override {
    AddChild(new TestBox(1, 40, 100, 100, 60, RgbColor::From8(255, 255, 255), app::kCmdGotoScreen, 31000));
    ChildAt(1)->SetOwner(this);
    ChildAt(1)->Show(1, kRedrawNone);
    ChildAt(1)->Enable(1, kRedrawNone);
    return 1;
  }
};

// 31500: a 300 x 200 modal screen; box 1 closes it with 7, box 2 opens another modal screen inside.
class ModalTestScreen : public TestScreen {
 public:
  ModalTestScreen() : TestScreen(RgbColor::From8(120, 0, 0), "Modal") { rect_ = {0, 0, 300, 200}; }
  int16_t CreateChildren() override {
    AddChild(new TestBox(1, 20, 100, 80, 50, RgbColor::From8(255, 255, 0), kCmdCloseModal, 7));
    AddChild(new TestBox(2, 150, 100, 80, 50, RgbColor::From8(0, 255, 255), kCmdOpenModal, 0));
    for (int32_t p = 1; p <= ChildCount(); ++p) {
      ChildAt(p)->SetOwner(this);
      ChildAt(p)->Show(1, kRedrawNone);
      ChildAt(p)->Enable(1, kRedrawNone);
    }
    return 1;
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    if (command == kCmdCloseModal) {
      EndModal(static_cast<int32_t>(argument));
      return 1;
    }
    if (command == kCmdOpenModal) {
      int32_t r = RunModalScreen(31500, this, Window(), 40, 40);
      Log("inner modal " + std::to_string(r));
      return 1;
    }
    return Screen::OnCommand(command, argument);
  }
};

// A popup list of three 100 x 20 rows; a click on a row ends it with the row's index.
class TestPopup : public View {
 public:
  TestPopup() : View(77, nullptr, nullptr, 0, 0, 100, 60, -1) {}
  void OnMouseUp(const MouseEvent& e) override {
    if (ContainsLocal(e)) EndModal(e.y / 20);
  }
  void Paint(Surface& s, const Rect& clip) override {
    for (int i = 0; i < 3; ++i) s.FillRect({0, i * 20, 100, i * 20 + 20}, RgbColor::From8(80 * i + 60, 60, 60));
  }
};

int16_t FirstScreen::OnCommand(int32_t command, intptr_t argument) {
  if (command == kCmdOpenModal) {
    int32_t r = RunModalScreen(31500, this, Window(), 170, 160);
    Log("modal " + std::to_string(r));
    return 1;
  }
  if (command == kCmdOpenPopup) {
    TestPopup popup;
    int32_t r = RunPopupView(Window(), this, &popup, 320, 160);
    Log("popup " + std::to_string(r));
    return 1;
  }
  return Screen::OnCommand(command, argument);
}

class TestPanel : public GroupView {
 public:
  TestPanel() : GroupView(views::kControlPanel, nullptr, nullptr, 0, 0, 640, 15, -1) {}
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    if (command == commands::kPanelRoomButton) {
      Log("panel 5104 " + std::to_string(argument));
      return 1;
    }
    // What the mission tells the panel: the plan changed, the leg changed.
    if (command == app::kCmdMissionChanged || command == commands::kPanelStageVoice) {
      Log("panel " + std::to_string(command));
      return 1;
    }
    return GroupView::OnCommand(command, argument);
  }
  void Paint(Surface& s, const Rect& clip) override { s.FillRect({0, 0, 640, 15}, RgbColor::From8(90, 90, 90)); }
};

}  // namespace

std::vector<std::string>& TestLog() { return g_log; }

int32_t MakeTestPlan(LegRecord* legs) {
  const LegRecord base = [] {
    LegRecord l = engine::DefaultLeg();
    std::snprintf(l.name, sizeof l.name, "%s", "Test plan");
    l.motionMode = 8;
    l.continuation = 1;
    return l;
  }();
  auto orbit = [&](int16_t planet, double start, double days) {
    LegRecord l = base;
    l.centre = planet;
    l.q = GetPlanetRadius(planet - 1) * 1.1 / kKmPerAU;
    l.e = 0.0;
    l.startJD = start;
    l.endJD = start + days;
    l.epochDay = static_cast<int32_t>(start);
    l.epochFraction = start - l.epochDay;
    return l;
  };
  auto transfer = [&](LegRecord* out, int16_t from, int16_t to, double start, double days) {
    for (int i = 0; i < 3; ++i) out[i] = base;
    engine::StageEntry s;
    s.kind = engine::kStageTransfer;
    s.departure = from;
    s.target = to;
    s.startDay = static_cast<int32_t>(start);
    s.startFraction = start - s.startDay;
    s.duration = days;
    return engine::DesignTransfer(out, s) != 0;
  };
  const double t0 = 2461300.5, depart = t0 + 60.0, atMars = depart + 260.0, atJupiter = atMars + 1000.0;
  legs[0] = orbit(3, t0, 60.0);
  if (!transfer(legs + 1, 3, 4, depart, atMars - depart)) return 0;
  if (!transfer(legs + 4, 4, 5, atMars, atJupiter - atMars)) return 0;
  legs[7] = orbit(5, atJupiter, 200.0);
  legs[7].continuation = 0;
  return 8;
}

View* MakeTestControlPanel() { return new TestPanel(); }

void RegisterTestScreens() {
  g_log.clear();
  ScreenRegistry::Register(31000, &MakeScreen<FirstScreen>);
  ScreenRegistry::Register(31001, &MakeScreen<SecondScreen>);
  ScreenRegistry::Register(31500, &MakeScreen<ModalTestScreen>);
  // Rooms with a briefing, for the briefing rules: plain screens under the rooms' ids.
  for (int32_t id : {screens::kBridge, screens::kNavigation, screens::kEntryRoom, screens::kMuseum, screens::kLibrary,
                     screens::kProbeRoom})
    ScreenRegistry::Register(id, &MakeScreen<SecondScreen>);
  RegisterHelpTestScreens();
  RegisterMissionDialogTestScreens();
  RegisterSkyViewTestScreens();
  RegisterNavigationPanelTestScreens();
  RegisterChartTestScreens();
  RegisterSiteTestScreens();
  RegisterFindTestScreens();
  RegisterPanoramaTestScreens();
  RegisterOrbitEditTestScreens();
}
