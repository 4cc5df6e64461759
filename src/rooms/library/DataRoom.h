// The data room (screen 30009): one body's facts. A main picture or movie on the left; on the right one
// of up to four topics (rotation axis, atmosphere, interior, rings) as a framed picture, with a looping
// movie in it for some. The index names each body's data script.
#pragma once

#include <cstdint>
#include <memory>

#include "content/ScriptFile.h"
#include "view/GroupView.h"

class PushButton;
class StripView;

namespace content {
class PictureItem;
}

namespace rooms {

// The optional topic toggles by body number: the atmosphere for 1-7, the rings for all but 0, 1, 9 and 13-16.
bool HasAtmosphereTopic(int32_t body);
bool HasRingsTopic(int32_t body);

class DataRoom : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 0,
    kTopicPicture = 1,
    kHub = 2,
    kBack = 3,
    kMenu = 4,
    kQuit = 5,
    kVolumeDown = 6,
    kVolumeUp = 7,
    kBodyName = 8,
    kAxis = 9,
    kAtmosphere = 10,
    kInterior = 11,
    kRings = 12,
    kMain = 13,
    kTopicMovie = 14,
  };
  enum Item : int32_t { kConsole = 1, kToggles = 2, kTopicItem = 3, kMainItem = 4, kMovieItem = 5, kNames = 6 };
  enum Command : int32_t { kCmdLibrary = 10000, kCmdEntryRoom = 10001, kCmdLibraryNoBody = 10002 };
  enum Mode : int32_t { kModeNone = -1, kModePicture = 0, kModeMovie = 1 };

  DataRoom();
  ~DataRoom() override;

  void ApplyArgument(app::ArgumentBlock* block) override;
  void WriteArgument(app::ArgumentBlock* block) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t LoadMedia() override;
  int16_t BindMedia() override;
  int16_t Start() override;
  void OnNotify(int32_t code, View* sender) override;
  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void PaintBackground(Surface& surface, const Rect& clip) override;

  // The body: a body number until BindMedia, its body-list row from then on.
  int32_t Body() const { return body_; }
  int32_t Topic() const { return topic_; }
  int32_t TopicMode() const { return mode_; }
  // The topic toggle `id` (9-12) made current and shown; any other id shows no topic.
  void ChooseTopic(int32_t id, bool redraw);
  // What view 1 shows now: the topic picture's media path ("" before the first topic).
  const std::string& TopicPicturePath() const;

 private:
  void LoadMainMedia();
  void ShowTopic(bool redraw);
  void UpdateVolumeButtons(int32_t redraw);
  void Leave(int32_t screen, int32_t value);
  int32_t BodyNumber() const;

  int32_t body_ = -1;
  int32_t topic_ = -1;
  int32_t mode_ = kModeNone;
  bool bound_ = false;  // the body is held as its row
  content::ScriptFile index_;
  content::ScriptFile script_;
  content::PictureItem* topic_item_ = nullptr;
  View* topic_view_ = nullptr;
  View* movie_view_ = nullptr;
  View* main_view_ = nullptr;
  PushButton* volume_down_ = nullptr;
  PushButton* volume_up_ = nullptr;
  StripView* toggles_[4] = {};
};

}  // namespace rooms
