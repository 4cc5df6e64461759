// The sample-return game (screen 30011): the lander on the mission's target body is loaded with soil
// and fuel, and its return vehicle is launched on a simple staged ascent; the flight is drawn over the
// body and the result goes back to the probe room.
#pragma once

#include <cstdint>
#include <vector>

#include "planets/records.h"
#include "rooms/layout/Layout.h"
#include "view/GroupView.h"

class PushButton;
class StripView;
class TextLabel;

namespace content {
class MediaItem;
class PictureItem;
class CachedPictureItem;
}  // namespace content
namespace media {
class SoundItem;
class MovieItem;
}  // namespace media

namespace rooms {

// The body row the game plays on for a target planet number: 1-10, else the Moon's.
int32_t GameBody(int32_t planet);

struct AscentPoint {
  float x = 0, y = 0;  // km from the body's centre, the launch point on +x
  int32_t stage = 0;
};

struct Ascent {
  float radius = 0;              // R_B, km
  double mu = 0;                 // mu_B, km^3/s^2
  float total = 0;               // T_total, s
  std::vector<float> stage_end;  // time each stage ends
  std::vector<AscentPoint> points;
  std::vector<ElementBlock> stages;  // elements at each stage's end, epoch the sky's date
  ElementBlock orbit{};              // the payload's, from the final state
  bool on_orbit = false;
};

// The ascent of `stages` stages from body row `body` (1-10) with payload p and fuel f, engine constant c.
Ascent ComputeAscent(int32_t body, int32_t payload, int32_t fuel);
bool SuccessTest(const ElementBlock& orbit, float radius);

// Draws the body picture and, every 50 ms while flying, the next piece of the flight.
class TrajectoryView : public View {
 public:
  static constexpr uint32_t kStepMs = 50;
  static constexpr int32_t kMaxRedraws = 400;
  static constexpr int32_t kCmdResult = 10003;

  TrajectoryView(int32_t id, ViewWindow* window, app::CommandTarget* owner, int32_t left, int32_t top, int32_t width,
                 int32_t height);
  void SetBody(content::MediaItem* picture, int32_t body) {
    body_picture_ = picture;
    body_ = body;
  }
  void SetSounds(media::SoundItem* start, media::SoundItem* fly, media::SoundItem* crash) {
    start_ = start, fly_ = fly, crash_ = crash;
  }
  void SetAscent(const Ascent& ascent);
  int16_t Play() override;
  void Stop() override;
  int16_t IsPlaying() override { return flying_ ? 1 : 0; }
  int16_t Poll() override;
  void Paint(Surface& surface, const Rect& clip) override;

  // One 50 ms step, whatever the clock says (the benchmark and the tests drive it); false once ended.
  bool Step();
  bool Flying() const { return flying_; }
  bool Ended() const { return ended_; }
  int32_t Redraws() const { return redraws_; }
  int32_t Result() const { return result_; }
  const char* ResultText() const { return result_text_; }
  // View pixel of a point in km.
  Point ToView(float x, float y) const;
  size_t SegmentCount() const { return segments_.size(); }

 private:
  struct Track {
    ElementBlock el{};
    float tau = 0;
    bool done = false;
    double angle = 0;  // unwrapped angle from the launch point
    float x = 0, y = 0;
  };
  struct Segment {
    Point a, b;
    int32_t stage;
  };
  void AddSegment(float x0, float y0, float x1, float y1, int32_t stage, Rect& changed, bool& any);
  void EndFlight();
  void DrawTexts(Surface& s);

  content::MediaItem* body_picture_ = nullptr;
  int32_t body_ = 10;
  media::SoundItem* start_ = nullptr;
  media::SoundItem* fly_ = nullptr;
  media::SoundItem* crash_ = nullptr;
  Ascent ascent_;
  std::vector<Track> tracks_;
  std::vector<Segment> segments_;
  size_t next_point_ = 0;
  int32_t redraws_ = 0;
  int32_t track_redraws_ = 0;
  bool flying_ = false;
  bool ended_ = false;
  uint32_t last_ = 0;
  int32_t result_ = 1;
  const char* result_text_ = "";
  char altitude_[32] = "", distance_[32] = "", speed_[32] = "", time_[32] = "", stage_[32] = "";
};

class SampleReturn : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 25500,
    kHub = 25502,
    kBack = 25503,
    kMenu = 25504,
    kQuit = 25505,
    kSofter = 25506,
    kLouder = 25507,
    kLabel = 25508,
    kPayloadUp = 25509,
    kPayloadDown = 25510,
    kFuelUp = 25511,
    kFuelDown = 25512,
    kLaunch = 25513,
    kPanel = 25514,
    kPayloadNumber = 25515,
    kFuelNumber = 25517,
    kTrajectory = 25519,
    kFrame = 25520,
    kLander = 25521,
    kLanderMovie = 25522,
    kFuelGauge = 25523,
    kPayloadGauge = 25524,
  };
  enum Item : int32_t {
    kItemWindow = 1,
    kItemControls,
    kItemConsole,
    kItemFrame,
    kItemLander,
    kItemMovie,
    kItemPanel,
    kItemFuel,
    kItemPayload,
    kItemGround,
    kItemOil,
    kItemStart,
    kItemFly,
    kItemCrash,
    kItemBody = 5002,  // + the body row
  };
  enum Command : int32_t {
    kCmdEntry = 10001,
    kCmdProbe = 10000,
    kCmdProbeMenu = 10002,
    kCmdResult = 10003,
    kCmdPayloadUp = 10010,
    kCmdPayloadDown,
    kCmdFuelUp,
    kCmdFuelDown,
  };
  static constexpr uint32_t kOfferAgainMs = 5000;

  SampleReturn();
  ~SampleReturn() override;

  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t BindMedia() override;
  int16_t Start() override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;

  int32_t Body() const { return body_; }
  int32_t Payload() const { return payload_; }
  int32_t Fuel() const { return fuel_; }
  int32_t Result() const { return result_; }
  bool Ready() const { return ready_; }
  bool Launched() const { return launched_; }
  // Sets the values as the buttons would leave them (tests), then rebuilds numbers and gauges.
  void SetValues(int32_t payload, int32_t fuel);
  void Launch();
  TrajectoryView* Trajectory() const { return trajectory_; }
  View* Child(int32_t id) const { return FindChild(id); }
  const char* PayloadText() const;
  const char* FuelText() const;

 private:
  void BecomeReady();
  void UpdateValues(int32_t redraw);
  void StopFlight();
  void SetControls(bool enabled);
  void PlayLoading(media::SoundItem* sound);
  void Leave(int32_t screen, int16_t has_result);
  PushButton* MakeButton(int32_t id, const ::layout::Place& p, int32_t help_id, int32_t look_layout);

  int32_t body_ = 10;
  int32_t payload_ = 5;
  int32_t fuel_ = 1;
  int32_t result_ = 1;
  bool ready_ = false;
  bool launched_ = false;
  uint32_t ended_at_ = 0;
  bool offer_pending_ = false;
  TrajectoryView* trajectory_ = nullptr;
  TextLabel* payload_number_ = nullptr;
  TextLabel* fuel_number_ = nullptr;
  content::MediaItem* body_picture_ = nullptr;
  media::SoundItem* ground_ = nullptr;
  media::SoundItem* oil_ = nullptr;
  media::SoundItem* start_ = nullptr;
  media::SoundItem* fly_ = nullptr;
  media::SoundItem* crash_ = nullptr;
  media::MovieItem* movie_ = nullptr;
};

}  // namespace rooms
