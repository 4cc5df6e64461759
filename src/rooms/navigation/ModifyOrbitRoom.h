// The modify-orbit room (screen 30012): the spacecraft's orbit about a planet reshaped by dragging in the
// editor view or by typing its elements, then applied to the mission's leg. The navigation room (code 3)
// and the bridge (code 2) open it with a 368-byte block: the code, the leg index and the leg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/orbit/OrbitModel.h"
#include "planets/records.h"
#include "view/GroupView.h"

class PushButton;
class StripView;
class TextField;
class TextLabel;

namespace engine {
class OrbitEditSkyView;
}

namespace rooms {

class ElementMap;

class ModifyOrbitRoom : public Screen {
 public:
  enum Child : int32_t {
    kFirstField = 0,  // 0..7
    kPanel = 8,
    kEnter = 9,
    kToggle = 10,
    kBackground = 11,
    kSky = 12,
    kEntry = 14,
    kBack = 15,
    kMain = 16,
    kQuit = 17,
    kSofter = 18,
    kLouder = 19,
    kTitle = 20,
    kApply = 21,
    kReset = 22,
    kPadFirst = 23,  // 23..28
    kElements = 30,
    kLabels = 31,
  };
  enum Command : int32_t {
    kCmdBack = 10000,
    kCmdEntry = 10001,
    kCmdMain = 10002,
    kCmdChoose = 10004,
    kCmdRefresh = 10005,
    kCmdApply = 10006,
    kCmdReset = 10007,
    kCmdTyped = 10008,  // 10008..10015
    kCmdEnterValue = 10016,
    kCmdFieldEnter = 10017,  // 10017..10024
    kCmdLongitudeUp = 23,
    kCmdLongitudeDown = 24,
    kCmdLatitudeUp = 25,
    kCmdLatitudeDown = 26,
    kCmdEnlarge = 27,
    kCmdReduce = 28,
  };
  enum Item : int32_t {
    kBackgroundPicture = 1,
    kPanelPicture,
    kPadPicture,
    kConsolePicture,
    kTextsPicture,
    kElementPicture,
  };
  static constexpr int16_t kNavigationCode = 3, kBridgeCode = 2;
  static constexpr double kMinPeriapsisHeightKm = 200.0;
  static constexpr double kMaxDistanceKm = 1e9;

  // A block the room accepts: long enough, a closed orbit about a planet with finite elements.
  static bool CheckBlock(const void* bytes, size_t size, int16_t* code, int16_t* legIndex, LegRecord* leg);
  // The leg with the orbit of `el` (GM of its centre, epoch jd); false, and `out` untouched, when the
  // elements are not finite or a is not positive.
  static bool LegFromElements(const LegRecord& leg, const engine::OrbitElements& el, double jd, LegRecord* out);
  // A typed number: the whole text, no locale, finite; "nan", "inf" and hexadecimal refused.
  static bool ParseNumber(const std::string& text, double* out);

  ModifyOrbitRoom();
  ~ModifyOrbitRoom() override;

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

  // What tests look at.
  engine::OrbitEditSkyView* Sky() const { return sky_; }
  int16_t Code() const { return code_; }
  int16_t LegIndex() const { return leg_index_; }
  const LegRecord& EntryLeg() const { return leg_; }
  bool Valid() const { return valid_; }
  int16_t SelectedField() const { return selected_; }
  bool Pending() const { return pending_; }
  const double* Readout() const { return readout_; }
  std::string FieldText(int32_t k) const;
  int32_t Beeps() const { return beeps_; }
  // The element a field edits.
  static int16_t FieldElement(int32_t field);

 private:
  int32_t CallerScreen() const;
  int32_t OpeningCommand() const;
  void Leave(int32_t screen, int32_t argument, bool withArgument);
  bool Confirm();
  void SelectField(int32_t field, bool redraw);
  void MarkSelection(bool redraw);
  void WriteReadout();
  void Typed(int32_t field);
  void ApplyTyped();
  void ApplyToLeg();
  void ResetOrbit();
  void Nudge(int32_t command);
  void Distance(bool enlarge);
  void UpdateVolumeButtons(int32_t redraw);
  void Redraw();
  void Beep();
  double RadiusAu() const;

  engine::OrbitEditSkyView* sky_ = nullptr;
  TextField* fields_[8] = {};
  StripView* toggle_ = nullptr;
  ElementMap* elements_ = nullptr;
  PushButton* enter_ = nullptr;
  PushButton* louder_ = nullptr;
  PushButton* softer_ = nullptr;
  PushButton* pad_[6] = {};

  int16_t code_ = kNavigationCode;
  int16_t leg_index_ = 0;
  LegRecord leg_{};
  bool valid_ = false;
  bool leaving_ = false;
  bool started_ = false;
  double readout_[8] = {};
  int16_t selected_ = -1;
  bool pending_ = false;
  bool undoing_ = false;
  int32_t beeps_ = 0;
};

}  // namespace rooms
