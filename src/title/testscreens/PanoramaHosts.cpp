// 31800, 31801: the panorama viewer as the probe room places it (id 17 at 220, 17, 400 x 300, limits:
// tilt 0.745, zoom 161 to 1000) over scene A100 (31800) or B100 (31801) of ":MEDIA:PROBE:VR.RIF". The
// host logs what the room never hears: "3180N clicked NUMBER" and "3180N event CODE".
#include <string>

#include "graphics/Surface.h"
#include "title/TestScreens.h"
#include "title/testscreens/TestHosts.h"
#include "view/GroupView.h"
#include "view/PanoramaView.h"

namespace {

constexpr int32_t kMarsHost = 31800, kMoonHost = 31801;
constexpr int32_t kViewId = 17;

class LoggingPanorama : public PanoramaView {
 public:
  LoggingPanorama(int32_t host, ViewWindow* window, app::CommandTarget* owner)
      : PanoramaView(kViewId, window, owner, 220, 17, 400, 300, -1), host_(host) {}
  void HotSpotClicked(int32_t number) override {
    TestLog().push_back(std::to_string(host_) + " clicked " + std::to_string(number));
  }
  void AnimationEvent(int32_t code) override {
    TestLog().push_back(std::to_string(host_) + " event " + std::to_string(code));
  }

 private:
  int32_t host_;
};

PanoramaView* g_view = nullptr;

template <int32_t kHost>
class PanoramaHost : public Screen {
 public:
  PanoramaHost() : Screen(0, nullptr, nullptr, 0, 0, 640, 480, -1) {}
  ~PanoramaHost() override {
    if (g_view == view_) g_view = nullptr;
  }
  int16_t CreateChildren() override {
    view_ = new LoggingPanorama(kHost, Window(), this);
    view_->SetSceneFile(":MEDIA:PROBE:VR.RIF");
    view_->SetSceneCode(kHost == kMarsHost ? "A100" : "B100");
    view_->SetView(kHost == kMarsHost ? 4.9 : 3.8, 0, 400);
    view_->SetLimits(0, 0.745, 161, 1000);
    opened_ = view_->Open();
    AddChild(view_);
    g_view = view_;
    TestLog().push_back(std::to_string(kHost) + (opened_ ? " opened" : " failed"));
    return 1;
  }
  int16_t Reset() override {
    view_->SetOwner(this);
    view_->Show(1, kRedrawNone);
    view_->Enable(1, kRedrawNone);
    return GroupView::Reset();
  }
  void PaintBackground(Surface& s, const Rect&) override {
    s.FillRect(rect_, RgbColor::From8(24, 24, 34));
    s.SetFont(4, 1, 12);
    s.DrawString(20, 350, kHost == kMarsHost ? "Scene A100: Husband Hill, Gusev crater" : "Scene B100: Taurus-Littrow",
                 kWhite);
    if (!opened_) s.DrawString(20, 370, "The panorama did not open.", kWhite);
  }

 private:
  PanoramaView* view_ = nullptr;
  int16_t opened_ = 0;
};

}  // namespace

// The open host's panorama view, for the tests; null when no host is open.
PanoramaView* PanoramaHostView() { return g_view; }

void RegisterPanoramaTestScreens() {
  ScreenRegistry::Register(kMarsHost, &MakeScreen<PanoramaHost<kMarsHost>>);
  ScreenRegistry::Register(kMoonHost, &MakeScreen<PanoramaHost<kMoonHost>>);
}
