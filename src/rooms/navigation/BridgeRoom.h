// The bridge (screen 30002): the pilot's view from the spacecraft of the active mission, turned and
// zoomed with the pad, pointed along the spacecraft's axes, at the departure or target planet or at an
// object found by name, with the navigation report and the time-warp panel in the console.
#pragma once

#include <cstdint>

#include "engine/mission/Mission.h"
#include "view/GroupView.h"

class PushButton;
class StripView;
class TextLabel;

namespace engine {
class BridgeSkyView;
}

namespace rooms {

class NavigationReport;
class TimeWarpPanel;

class BridgeRoom : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 1000,
    kSky = 17,
    kEntry = 18,
    kBack = 20,
    kMain = 21,
    kQuit = 19,
    kLouder = 22,
    kSofter = 23,
    kMenuName = 1003,
    kReportMenu = 1004,
    kShipMenu = 1005,
    kViewMenu = 1006,
    kTimeWarpToggle = 1007,
    kFirstReportToggle = 1010,
    kClockToggle = 1016,
    kRestart = 1017,
    kSkip = 1018,
    kOutside = 1019,
    kFind = 1021,
    kTarget = 1022,
    kModifyOrbit = 1020,
    kDeparture = 1023,
    kEdge = 1025,
    kDirections = 1026,
    kPositionPanel = 1027,
    kFirstDirection = 1028,
    kViewDirPanel = 1034,
    kFirstPage = 1035,
    kPlate = 17501,
    kTimeWarp = 1039,
    kUp = 1042,
    kDown = 1043,
    kLeft = 1044,
    kRight = 1045,
    kZoomOut = 1046,
    kZoomIn = 1047,
    kDirectionLine = 1052,
    kCross = 1053,
  };
  enum Command : int32_t {
    kCmdEntryRoom = 18,
    kCmdBack = 20,
    kCmdMainMenu = 21,
    kCmdRestart = 1017,
    kCmdSkip = 1018,
    kCmdOutside = 1019,
    kCmdModifyOrbit = 1020,
    kCmdFind = 1021,
    kCmdTarget = 1022,
    kCmdDeparture = 1023,
    kCmdDirection = 1024,
    kCmdEdge = 1025,
    kCmdDirections = 1026,
    kCmdUp = 1042,
    kCmdDown = 1043,
    kCmdLeft = 1044,
    kCmdRight = 1045,
    kCmdZoomOut = 1046,
    kCmdZoomIn = 1047,
  };
  enum Item : int32_t {
    kBackgroundPicture = 1,
    kCrossPicture,
    kConsolePicture,
    kPadPicture,
    kMenuPicture,
    kViewDirPicture,
    kReportPicture,
    kShipPicture,
    kViewportPicture,
    kTimeWarpPicture,
    kPositionPicture,
    kReportSheet,
  };
  static constexpr int32_t kPilotCode = 1028, kFoundCode = 1048;
  static constexpr double kMinZoom = 1.0, kMaxZoom = 9999.0, kZoomCap = 9998.0;
  static constexpr const char* kPilotTitle = " Pilot's view ";

  BridgeRoom();
  ~BridgeRoom() override;

  void ApplyArgument(app::ArgumentBlock* block) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t BindMedia() override;
  int16_t Reset() override;
  int16_t Start() override;
  int16_t Poll() override;
  int16_t IsPlaying() override { return 1; }
  void OnNotify(int32_t code, View* sender) override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void PaintBackground(Surface& surface, const Rect& clip) override;

  // One redraw of the pilot's view and its cross-hair, composed and shown.
  void RedrawSky();

  // What tests look at.
  engine::BridgeSkyView* Sky() const { return sky_; }
  int32_t MenuState() const { return menu_; }
  int32_t OpeningCommand() const { return opening_; }
  const double* ViewVector() const { return vector_; }
  double Azimuth() const { return azimuth_; }
  double Altitude() const { return altitude_; }
  bool OutsideView() const { return outside_; }
  int16_t DepartureBody() const { return departure_; }
  int16_t TargetBody() const { return target_; }
  int16_t CloseOrbitPlanet() const { return close_orbit_; }
  const double* Axes() const { return axes_; }
  int16_t LegIndex() const { return leg_index_; }
  // The command the idle step ran for the last leg change (1022 or 1025, 0 none yet).
  int32_t LegChangeCommand() const { return leg_change_command_; }
  int32_t ShownPage() const;  // 1035..1037, 0 none
  bool TimeWarpShown() const;
  const char* DirectionText() const;

  // A stored found object passes this check: type 0..3, index within the engine's counts, a terminated
  // name.
  static bool FoundObjectValid();

 private:
  void ShowMenu(int32_t state);
  void ShowLeftPanel(int32_t which);  // a page id, kTimeWarp, or 0 for panel 1034
  void Turn(double da, double dh);
  void Zoom(double factor);
  void LeaveEdgeView();
  void LeaveOutsideView();
  void PilotDirection(int32_t code);
  void Edge();
  void LookAt(int16_t body);
  void Find();
  void Outside();
  void CentreOnFound();
  void UpdateCloseOrbit();
  void CopyLegAndStage();
  void UpdateTargetButton();
  // Modify orbit (1020) is there while the current leg is a closed orbit about a planet.
  bool CanModifyOrbit() const;
  void UpdateModifyOrbitButton();
  void ModifyOrbit();
  void UpdatePadButtons();
  void UpdateZoomButtons();
  void UpdateVolumeButtons(int32_t redraw);
  void UpdateClockToggle(int32_t redraw);
  void ApplyOpeningPresets();
  void SetLine(const char* text);
  void ShowChild(View* v, bool on);
  void Run(int32_t command);

  engine::BridgeSkyView* sky_ = nullptr;
  View* cross_ = nullptr;
  TextLabel* line_ = nullptr;
  StripView* menu_name_ = nullptr;
  StripView* time_warp_toggle_ = nullptr;
  StripView* report_toggles_[3] = {};
  NavigationReport* pages_[3] = {};
  TimeWarpPanel* time_warp_ = nullptr;
  StripView* clock_toggle_ = nullptr;
  PushButton* pad_[6] = {};
  PushButton* louder_ = nullptr;
  PushButton* softer_ = nullptr;

  LegRecord leg_{};
  engine::StageEntry stage_{};
  int16_t leg_index_ = -1;
  int16_t stage_index_ = -1;
  int16_t departure_ = -1;
  int16_t target_ = -1;
  int16_t close_orbit_ = 11;
  double axes_[9] = {};
  double vector_[3] = {1, 0, 0};
  double azimuth_ = 0;
  double altitude_ = 0;
  bool fresh_direction_ = false;  // the stored vector is the pilot direction's, not yet turned
  bool outside_ = false;
  bool found_now_ = false;  // a found object arrived during this run of the find dialog
  int32_t menu_ = 1;
  int32_t opening_ = 21;
  int32_t left_panel_ = 0;
  int32_t leg_change_command_ = 0;
  uint32_t last_idle_ = 0;
};

}  // namespace rooms
