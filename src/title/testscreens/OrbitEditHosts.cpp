// 31850: the orbit editor view over the active mission's current leg, set up as the navigation room's
// modify orbit leaves the view, with the inclination chosen for dragging.
// 31851: the same with the periapsis height chosen.
#include <algorithm>

#include "engine/mission/Mission.h"
#include "engine/views/OrbitEditSkyView.h"
#include "graphics/Surface.h"
#include "planets/planets.h"
#include "sky/sky.h"
#include "title/TestScreens.h"
#include "title/testscreens/TestHosts.h"
#include "view/GroupView.h"

namespace {

constexpr double kThirtyDegrees = 0.5235987755982988;

template <int16_t Element>
class OrbitEditHost : public Screen {
 public:
  OrbitEditHost() : Screen(0, nullptr, nullptr, 0, 0, 640, 480, -1) {}
  ~OrbitEditHost() override {
    if (view_) view_->OnCommand(engine::SkyView::kCmdStopTicks, 0);
  }
  int16_t CreateChildren() override {
    view_ = new engine::OrbitEditSkyView(12, Window(), this, 220, 17, 400, 300, 1);
    AddChild(view_);
    return 1;
  }
  int16_t Reset() override {
    for (int32_t p = 1; p <= ChildCount(); ++p) {
      ChildAt(p)->Show(1, kRedrawNone);
      ChildAt(p)->Enable(1, kRedrawNone);
    }
    return GroupView::Reset();
  }
  int16_t Start() override {
    LegRecord leg{};
    int16_t restart = 0;
    if (engine::Legs()) engine::CopyCurrentLeg(&leg, &restart);
    const int16_t centre = leg.centre >= 1 && leg.centre <= 46 && leg.centre != 11 ? leg.centre : 3;
    const double q = leg.q, e = leg.e;
    DrawSkySetMotionCenter(centre);
    DrawSkySetLongitude(0);
    DrawSkySetLatitude(kThirtyDegrees);
    DrawSkySetOffset(std::max((1 + e) * q * 747989353.3, 10 * GetPlanetRadius(centre - 1)));
    view_->ApplyBodyPreset(7, static_cast<int16_t>(centre - 1));
    DrawSkySetJD(1, engine::ClockJD());
    view_->SetLeg(leg);
    view_->Open();
    view_->Overlay().SelectElement(Element);
    view_->OnCommand(engine::SkyView::kCmdStartTicks, 0);
    return Screen::Start();
  }
  void PaintBackground(Surface& s, const Rect& clip) override {
    s.FillRect(rect_, RgbColor::From8(20, 20, 30));
    s.SetFont(4, 1, 14);
    s.DrawString(20, 460, "Orbit editor: drag in the view", kWhite);
  }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    if (command == engine::OrbitEditSkyView::kCmdDragChanged) {
      ++drags_;
      return 1;
    }
    return Screen::OnCommand(command, argument);
  }

 private:
  engine::OrbitEditSkyView* view_ = nullptr;
  int32_t drags_ = 0;
};

}  // namespace

void RegisterOrbitEditTestScreens() {
  ScreenRegistry::Register(31850, &MakeScreen<OrbitEditHost<engine::kElementInclination>>);
  ScreenRegistry::Register(31851, &MakeScreen<OrbitEditHost<engine::kElementPeriapsis>>);
}
