// The probe room (screen 30010): the current mission's probe in a presentation of movies, pictures and
// narrated pictures, a wide picture of the site, a panorama of the landing site with its own buttons,
// and the way into the sample-return game, whose result picks the closing presentation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/ScriptFile.h"
#include "view/GroupView.h"
#include "view/PanoramaView.h"

class MediaPairView;
class MovieBar;
class PushButton;
class StripView;

namespace rooms {

class ProbeRoom;

// The room's panorama: every change of its view, by a drag too, is reported to the room.
class ProbePanorama : public PanoramaView {
 public:
  ProbePanorama(int32_t id, ViewWindow* window, ProbeRoom* room, int32_t left, int32_t top, int32_t width,
                int32_t height);
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;

 private:
  ProbeRoom* room_;
};

class ProbeRoom : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 0,
    kLabel = 1,
    kHub = 2,
    kBack = 3,
    kMenu = 4,
    kQuit = 5,
    kSofter = 6,
    kLouder = 7,
    kPresentation = 8,
    kGame = 9,
    kPictureStrip = 10,
    kPanoramaStrip = 11,
    kReturnStrip = 12,
    kFrame = 13,
    kMedia = 16,
    kPanorama = 17,
    kWide = 18,
    kMovieBar = 19,
    kPanel = 20,
    kTurnLeft = 21,
    kTurnRight = 22,
    kLookUp = 23,
    kLookDown = 24,
    kZoomIn = 25,
    kZoomOut = 26,
  };
  enum Item : int32_t {
    kItemStep = 4,
    kItemStepSound = 5,
    kItemBackground = 100,
    kItemWindow,
    kItemControls,
    kItemConsole,
    kItemMovieBar,
    kItemFrame,
    kItemWide,
    kItemPanel,
    kItemPad,
  };
  enum Command : int32_t {
    kCmdGame = 9,
    kCmdHub = 10000,
    kCmdBack = 10001,
    kCmdMenu = 10002,
    kCmdPresentation = 10003,
    kCmdTurnLeft = 10005,
    kCmdTurnRight = 10006,
    kCmdLookUp = 10007,
    kCmdLookDown = 10008,
    kCmdZoomIn = 10009,
    kCmdZoomOut = 10010,
  };
  static constexpr int32_t kNoRecord = -10;
  static constexpr int32_t kMissingSoundMs = 5000;

  ProbeRoom();
  ~ProbeRoom() override;

  void ApplyArgument(app::ArgumentBlock* block) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t BindMedia() override;
  int16_t Start() override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;

  void ShowMode(int32_t mode);
  // Buttons 21-26 as the panorama's limits allow.
  void PanoramaChanged();
  // The idle call after the room became the root (the empty room's About page).
  void FirstIdle();

  int32_t Mode() const { return mode_; }
  int32_t MissionNumber() const { return mission_; }
  int32_t Record() const { return record_; }
  bool HasMedia() const { return has_media_; }
  bool Choice() const { return choice_; }
  int32_t Step() const { return step_; }
  int32_t StepCount() const { return step_count_; }
  bool PresentationFinished() const { return finished_; }
  const std::string& SceneCode() const { return scene_code_; }
  // The keyword of the step shown now ("" before any), and its picture's display time.
  const std::string& StepKind() const { return step_kind_; }
  int32_t StepDuration() const { return step_duration_; }
  const content::ScriptFile* Script(int32_t mode) const;
  PanoramaView* Panorama() const;
  View* Child(int32_t id) const { return FindChild(id); }

 private:
  const content::ScriptFile* CurrentScript() const;
  void PlayStep(int32_t r);
  void StopStep();
  void ClosePanorama();
  bool OpenPanorama();
  void ShowPanoramaControls(bool shown);
  void SelectStrip(int32_t id);
  void UpdateVolumeButtons(int32_t redraw);
  void ShowChild(int32_t id, bool shown, bool enabled);
  void Leave(int32_t screen, std::unique_ptr<app::ArgumentBlock> block);

  int32_t mission_ = 0;
  int32_t record_ = kNoRecord;
  content::ScriptFile index_;
  content::ScriptFile script_a_, script_b_, script_c_;
  bool loaded_b_c_ = false;
  int32_t mode_ = 0;
  int32_t step_ = 0;
  int32_t step_count_ = 0;
  bool finished_ = false;
  bool has_media_ = false;
  bool choice_ = false;
  bool direct_return_ = false;
  bool panorama_failed_ = false;
  bool panel_loaded_ = false;
  bool first_idle_done_ = false;
  std::string scene_code_;
  std::string wide_path_;
  std::string step_kind_;
  int32_t step_duration_ = 0;
  MediaPairView* media_view_ = nullptr;
  MovieBar* bar_ = nullptr;
  ProbePanorama* panorama_ = nullptr;
  View* idle_hook_ = nullptr;
};

}  // namespace rooms
