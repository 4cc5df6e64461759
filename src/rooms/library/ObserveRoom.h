// The observe room (screen 30008): one body turning in the sky view, seen from one of six positions
// (the sky engine's motion modes 1-6). The room runs its own time, a degree of the body's rotation a
// second, while the mission clock stands still; the clock gets its state back when the room closes.
#pragma once

#include <cstdint>

#include "view/GroupView.h"

class PushButton;
class StripView;

namespace engine {
class SkyView;
}

namespace rooms {

// Days the body of a list row takes to turn one degree: from the engine's rotation rate for rows 0-9,
// a 16.6890184-day rotation for the four moons (rows 10-13); 0 when the rate is 0 or not finite.
double ObserveDayStep(int32_t row);
// One degree over a rate in radians per day; 0 for a rate of 0 or one not finite.
double DayStepOfRate(double rate);
// The row the room shows for a body number: bodies 13-16 are rows 10-13; anything else outside 0-9 is row 0.
int32_t ObserveRow(int32_t body);

class ObserveRoom : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 0,
    kPanel = 1,
    kFrame = 2,
    kSky = 3,
    kHub = 4,
    kBack = 5,
    kMenu = 6,
    kQuit = 7,
    kVolumeDown = 8,
    kVolumeUp = 9,
    kBodyName = 10,
  };
  enum Item : int32_t { kFrameItem = 3, kPanelItem = 2, kConsole = 4, kNames = 5 };
  enum Command : int32_t { kCmdLibrary = 10000, kCmdEntryRoom = 10001, kCmdLibraryNoBody = 10002 };
  static constexpr uint32_t kStepMs = 1000;

  ObserveRoom();
  ~ObserveRoom() override;

  void ApplyArgument(app::ArgumentBlock* block) override;
  void WriteArgument(app::ArgumentBlock* block) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t BindMedia() override;
  int16_t Reset() override;
  int16_t Poll() override;
  void OnNotify(int32_t code, View* sender) override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void PaintBackground(Surface& surface, const Rect& clip) override;

  // A body number until BindMedia, its row (0-13) from then on.
  int32_t Body() const { return body_; }
  int32_t Position() const { return position_; }
  double RoomTime() const { return room_time_; }
  double DayStep() const { return day_step_; }
  int16_t SavedClockState() const { return saved_clock_; }
  engine::SkyView* Sky() const { return sky_; }
  // The toggle `id` (11-16) made the position and applied; other ids change nothing.
  void ChoosePosition(int32_t id);

 private:
  void ApplyPosition();
  void UpdateVolumeButtons(int32_t redraw);
  void Leave(int32_t screen, int32_t value);
  int32_t EngineBody() const;

  int32_t body_ = -1;
  int32_t position_ = 14;
  uint32_t step_time_ = 0;
  double room_time_ = 0;
  double day_step_ = 0;
  int16_t saved_clock_ = 0;
  bool clock_saved_ = false;
  bool bound_ = false;
  engine::SkyView* sky_ = nullptr;
  PushButton* volume_down_ = nullptr;
  PushButton* volume_up_ = nullptr;
  StripView* toggles_[6] = {};
};

}  // namespace rooms
