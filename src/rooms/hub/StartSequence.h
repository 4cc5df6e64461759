// The opening of the title (screen 30000): the logo script, then the start script, step by step, and
// then the entry room.
#pragma once

#include <cstdint>

#include "content/ScriptFile.h"
#include "view/GroupView.h"

namespace content {
class CachedPictureItem;
}
namespace media {
class MovieItem;
class SoundItem;
}  // namespace media

class StartSequence : public Screen {
 public:
  StartSequence();

  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t LoadMedia() override;
  int16_t BindMedia() override;
  int16_t Start() override;
  void OnNotify(int32_t code, View* sender) override;
  void OnKeyDown(int32_t key, uint32_t modifiers) override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  int16_t IsPlaying() override { return 1; }
  int16_t Poll() override;
  void PaintBackground(Surface& surface, const Rect& clip) override;

  // Whether the step had a picture, a movie or a sound.
  bool RunStep();
  void EndStep();
  void Finish();
  // A click or a key: the next step of the logo script, or the end of the start script.
  void Skip();

  int32_t CurrentStep() const { return step_; }
  bool LogoRunning() const { return logo_running_; }
  View* PictureView() const { return picture_view_; }
  View* MovieView() const { return movie_view_; }

 private:
  bool ReadScript(const char* media_path);

  int32_t step_ = 1;
  int32_t picture_end_ = 1, movie_end_ = 1, sound_end_ = 1;
  content::ScriptFile script_;
  bool logo_running_ = true;
  content::CachedPictureItem* picture_ = nullptr;
  media::MovieItem* movie_ = nullptr;
  media::SoundItem* sound_ = nullptr;
  View* picture_view_ = nullptr;
  View* movie_view_ = nullptr;
};
