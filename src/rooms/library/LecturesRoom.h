// The lectures room (screen 30001): a short illustrated lecture about one body. The body's lecture
// script offers option buttons; each option is a slide show (movies, timed pictures, pictures with a
// spoken sound, movies with a sound) played in a player with play/pause and a progress slider.
#pragma once

#include <cstdint>
#include <span>

#include "content/ScriptFile.h"
#include "rooms/library/LectureScript.h"
#include "view/GroupView.h"

class MediaPairView;
class Slider;
class StripView;

namespace rooms {

// The option buttons: entry previews an option unless one was clicked (a lecture plays), a press plays it.
class LectureOptions : public GroupView {
 public:
  LectureOptions(int32_t id, ViewWindow* window, app::CommandTarget* owner);
  void OnNotify(int32_t code, View* sender) override;
  // Only `number` shows 1; all enabled.
  void Highlight(int32_t number, int32_t redraw);
  void SetClicked(bool clicked) { clicked_ = clicked; }
  bool Clicked() const { return clicked_; }

 private:
  bool clicked_ = false;
};

class LecturesRoom : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 0,
    kPlayerFrame = 1,
    kOptions = 2,
    kPlayer = 3,
    kPlayButton = 4,
    kSlider = 5,
    kHub = 7,
    kBack = 8,
    kMenu = 9,
    kQuit = 10,
    kVolumeDown = 11,
    kVolumeUp = 12,
    kBodyName = 13,
    kEpigraph = 14,
  };
  enum Item : int32_t {
    kPlayerControls = 1,
    kFrame = 2,
    kEpigraphs = 3,
    kOptionsPicture = 4,
    kSlideMedia = 5,
    kSlideSound = 6,
    kConsole = 7,
    kBodyNames = 8,
  };
  enum Command : int32_t {
    kCmdBack = 10000,
    kCmdMenu = 10001,
    kCmdHub = 10002,
    kCmdPreview = 10003,
    kCmdSlider = 10004,
    kCmdPlay = 10005,
  };
  static constexpr size_t kArgumentSize = 12;

  LecturesRoom();
  ~LecturesRoom() override;

  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;
  int16_t LoadMedia() override;
  int16_t BindMedia() override;
  int16_t Start() override;
  void ApplyArgument(app::ArgumentBlock* block) override;
  void WriteArgument(app::ArgumentBlock* block) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;

  // Replaces the option buttons (Start builds them from the body's lecture script).
  void BuildOptions(const lectures::OptionsPlan& plan);
  void LoadOption(int32_t number);
  // Loads option `number` with its slides given in memory (tools and tests).
  void LoadOptionBytes(int32_t number, std::span<const uint8_t> bytes);
  void ShowSlide(int32_t slide);
  void PlayPause();
  void PlayOption(int32_t number);
  void SlideFinished();
  void SliderMoved(int32_t value);

  int32_t Body() const { return body_; }
  int32_t Option() const { return option_; }
  int32_t CurrentSlide() const { return slide_; }
  int32_t SlideCount() const { return count_; }
  bool Playing() const { return playing_ != 0; }
  bool RewindPending() const { return rewind_ != 0; }
  LectureOptions* Options() const;
  MediaPairView* Player() const { return player_; }
  const lectures::Slide& ShownSlide() const { return shown_; }

 private:
  void Leave(int32_t screen_id, int32_t value);
  void UpdateVolumeButtons(int32_t redraw);
  void SetPlayLook(int32_t value);
  void SetSlider(int32_t value);
  void ClearPlayer();
  void ResetPlayer(int32_t number);
  void SlidesLoaded();

  int32_t body_ = 3;
  int32_t record_ = 0;
  int32_t count_ = 0;
  int32_t slide_ = 0;
  content::ScriptFile index_, lecture_, slides_;
  lectures::OptionsPlan plan_;
  int32_t option_ = 1;
  int16_t playing_ = 0;
  int16_t rewind_ = 0;
  MediaPairView* player_ = nullptr;
  StripView* play_ = nullptr;
  Slider* slider_ = nullptr;
  lectures::Slide shown_;
};

}  // namespace rooms
