// The compare room (screen 30013): five topics, each a picture with a tree of option tiles; a complete
// choice shows its detail, a movie with its bar and a scrolled text. Topic 0 is a simpler grouped choice.
#pragma once

#include <cstdint>
#include <vector>

#include "content/ScriptFile.h"
#include "rooms/library/CompareTopic.h"
#include "view/GroupView.h"

class MovieBar;
class PushButton;
class ScrolledTextView;
class StripView;

namespace rooms {

class CompareRoom : public Screen {
 public:
  enum Child : int32_t {
    kBackground = 100,
    kPlayerFrame = 101,
    kPanel = 102,
    kTopicPicture = 103,
    kMovieBar = 104,
    kText = 106,
    kMovie = 107,
    kHub = 108,
    kBack = 109,
    kMenu = 110,
    kQuit = 111,
    kVolumeDown = 112,
    kVolumeUp = 113,
    kTopicName = 114,
    kFirstTile = 1000,
  };
  enum Item : int32_t {
    kConsole = 1,
    kTopicButtons = 2,
    kTopicNames = 3,
    kFrame = 4,
    kPanelPicture = 5,
    kTopicPictureItem = 6,
    kTileSheet = 7,
    kMovieBarSheet = 8,
    kTextScroll = 9,
    kDetailText = 10,
    kDetailMovie = 11,
  };
  enum Command : int32_t { kCmdHub = 10000, kCmdMenu = 10001, kCmdBack = 10002, kCmdTopic = 10003 };

  CompareRoom();
  ~CompareRoom() override;

  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;
  int16_t LoadMedia() override;
  int16_t BindMedia() override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;

  void ChooseTopic(int32_t topic);
  void PressTile(int32_t n);

  int32_t Topic() const { return topic_; }
  int32_t TileCount() const { return static_cast<int32_t>(tiles_.size()); }
  int64_t SelectedKey() const { return key_; }
  int32_t Deepest() const { return deepest_; }
  const std::vector<compare::Tile>& Tiles() const { return tiles_; }
  bool DetailShown() const { return detail_shown_; }
  ScrolledTextView* TextView() const { return text_; }
  MovieBar* Bar() const { return bar_; }
  View* MovieView() const { return movie_view_; }

 private:
  void LoadTopic();
  void ShowDetail();
  void CloseDetail();
  void CloseTopic();
  void PressTopicZero(int32_t n);
  void UpdateVolumeButtons(int32_t redraw);
  void Leave(int32_t screen_id, bool hub);
  View* Tile(int32_t n) const;
  void Dirty(const Rect& r);
  void Flush();

  content::ScriptFile index_, topic_script_, detail_script_;
  int32_t topic_ = -1;
  int64_t key_ = 0;
  int32_t first_item_ = -1;
  std::vector<compare::Tile> tiles_;
  int32_t deepest_ = 0;
  bool detail_shown_ = false;
  ScrolledTextView* text_ = nullptr;
  View* movie_view_ = nullptr;
  MovieBar* bar_ = nullptr;
  Rect dirty_{};
  bool has_dirty_ = false;
};

}  // namespace rooms
