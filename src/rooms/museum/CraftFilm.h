// The craft film (screen 30014): a close-view movie of one museum exhibit used as a set of stills, one a
// second. Stills 0-5 are a cycle that two buttons step round; from 6 on a second series is entered with a
// third button and stepped through with a fourth. Exhibit 2 has two movies and a toggle between them. The
// movie never plays: every step seeks it.
#pragma once

#include <cstdint>
#include <memory>

#include "view/GroupView.h"

class PushButton;
class StripView;

namespace app {
class ArgumentBlock;
}
namespace media {
class MovieItem;
}

namespace rooms {

// The argument the museum hands over and gets back: two close-view paths, the exhibit, the part, a spare.
inline constexpr size_t kCraftFilmArgumentSize = 524;
inline constexpr size_t kCloseViewPathSize = 256;

class CraftFilm : public Screen {
 public:
  enum Child : int32_t {
    kFilm = 0,
    kHub = 1,
    kBack = 2,
    kMenu = 3,
    kQuit = 4,
    kVolumeDown = 5,
    kVolumeUp = 6,
    kCycleForward = 7,
    kCycleBack = 8,
    kSeries = 9,
    kNextStep = 10,
    kPadBase = 11,
    kMovieToggle = 12,
    kCraftName = 13,
  };
  enum Item : int32_t { kPad = 0, kConsole = 1, kMovie = 2, kControls = 3 };
  enum Command : int32_t {
    kCmdBack = 10000,
    kCmdHub = 10001,
    kCmdMenu = 10002,
    kCmdCycleForward = 10003,
    kCmdCycleBack = 10004,
    kCmdSeries = 10005,
    kCmdNextStep = 10006,
  };
  static constexpr int32_t kLookNormal = 0, kLookDisabled = 2;

  CraftFilm();
  ~CraftFilm() override;

  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;
  int16_t Reset() override;
  int16_t BindMedia() override;
  int16_t Start() override;
  int16_t LoadMedia() override;
  void PaintBackground(Surface& surface, const Rect& clip) override;
  void WriteArgument(app::ArgumentBlock* block) override;
  void ApplyArgument(app::ArgumentBlock* block) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;

  // Moves to still p (Algorithms of the film: the look rules, the seek, the redraw).
  void MoveTo(int32_t p, int32_t command);
  // Exhibit 2: the other close-view movie, from its first still.
  void SwitchMovie();

  int32_t Position() const { return position_; }
  int32_t SeriesLength() const { return series_length_; }
  int32_t Exhibit() const { return exhibit_; }
  int32_t Part() const { return part_; }
  bool ToggleOn() const { return toggle_on_; }
  bool MovieLoaded() const { return movie_loaded_; }
  const char* Path(int32_t k) const { return k == 0 ? path1_ : path2_; }
  media::MovieItem* Movie() const { return movie_; }

 private:
  PushButton* MakeButton(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t help_id, int32_t layout);
  void UpdateVolumeButtons(int32_t redraw);
  void SetButtonLook(PushButton* b, int32_t look, int32_t redraw);
  void Leave(int32_t screen_id, std::unique_ptr<app::ArgumentBlock> block);
  // The whole screen composed and shown now.
  void Present();

  char path1_[kCloseViewPathSize] = {};
  char path2_[kCloseViewPathSize] = {};
  int32_t exhibit_ = 4;
  int32_t part_ = 0;
  int32_t spare_ = 0;
  int32_t series_length_ = 6;
  int32_t position_ = 0;
  bool toggle_on_ = false;
  bool movie_loaded_ = false;

  media::MovieItem* movie_ = nullptr;
  View* film_ = nullptr;
  PushButton* buttons_[12] = {};
  StripView* toggle_ = nullptr;
  StripView* name_ = nullptr;
};

}  // namespace rooms
