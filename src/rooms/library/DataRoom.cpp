#include "rooms/library/DataRoom.h"

#include <cstring>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "graphics/Surface.h"
#include "media/MovieItem.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/Data.h"
#include "rooms/library/LibraryMain.h"
#include "rooms/library/LibraryScreens.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace dl = layout::data;
constexpr ConsoleIds kConsoleIds{DataRoom::kHub,  DataRoom::kBack,       DataRoom::kMenu,
                                 DataRoom::kQuit, DataRoom::kVolumeDown, DataRoom::kVolumeUp};

constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";
constexpr const char* kNamesPath = ":MEDIA:LIBRARY:SCR_CTLS.PIC";

bool IsTopic(int32_t id) { return id >= DataRoom::kAxis && id <= DataRoom::kRings; }

}  // namespace

bool HasAtmosphereTopic(int32_t body) { return body >= 1 && body <= 7; }

bool HasRingsTopic(int32_t body) { return !(body == 0 || body == 1 || body == 9 || (body >= 13 && body <= 16)); }

DataRoom::DataRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

DataRoom::~DataRoom() {
  if (movie_view_) movie_view_->Stop();
}

// --- argument and build steps ------------------------------------------------------------------------------

void DataRoom::ApplyArgument(app::ArgumentBlock* block) {
  if (!block) return;
  int32_t body = -1, topic = -1;
  block->Read(0, body);
  block->Read(4, topic);
  body_ = body;
  topic_ = IsTopic(topic) ? topic : -1;
}

void DataRoom::WriteArgument(app::ArgumentBlock* block) {
  if (!block) return;
  // The body number, as the room is opened with.
  block->Write(0, BodyNumber());
  block->Write(4, topic_);
}

int32_t DataRoom::BodyNumber() const { return bound_ ? BodyOfRow(body_) : body_; }

int16_t DataRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p, int32_t cursor) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, cursor);
    AddChild(v);
    return v;
  };
  plain(kBackground, {0, 0, app::kScreenWidth, app::kScreenHeight}, 1);
  topic_view_ = plain(kTopicPicture, dl::kTopicPicture, -1);
  movie_view_ = plain(kTopicMovie, dl::kTopicMovie, -1);
  main_view_ = plain(kMain, dl::kMain, -1);
  const ConsoleButtons console = AddConsole(*this, kConsoleIds, {kCmdEntryRoom, kCmdLibrary, kCmdLibraryNoBody});
  volume_down_ = console.volume_down;
  volume_up_ = console.volume_up;
  constexpr int32_t kStrip = StripView::kVertical;
  const layout::Place& n = dl::kBodyName;
  AddChild(new StripView(kBodyName, w, this, n.x, n.y, n.w, n.h, -1, kStrip));
  for (int32_t k = 0; k < dl::kToggleCount; ++k) {
    const layout::Place p = dl::kToggle(k);
    auto* t = new StripView(kAxis + k, w, this, p.x, p.y, p.w, p.h, 1, kStrip);
    t->SetHelpId(2020 + k);
    t->SetEventMask(0x001);
    AddChild(t);
    toggles_[k] = t;
  }
  return 1;
}

int16_t DataRoom::CreateMediaItems() {
  AddCachedPictureItem(kConsole, kConsolePath);
  AddCachedPictureItem(kToggles, dl::kTogglesPath);
  AddCachedPictureItem(kNames, kNamesPath);
  // Named by the topic when one is chosen.
  topic_item_ = new content::PictureItem(kTopicItem);
  AddMediaItem(topic_item_);
  return 1;
}

int16_t DataRoom::LoadMedia() {
  if (!Screen::LoadMedia()) return 0;
  LoadMainMedia();
  return 1;
}

void DataRoom::LoadMainMedia() {
  script_.Unload();
  index_.SetName(dl::kIndexPath);
  if (index_.Load()) {
    for (int32_t r = 0; r < index_.RecordCount(); ++r) {
      if (index_.GetField(r, 0).empty() || index_.GetInt(r, 0) != body_) continue;
      script_.SetName(index_.GetField(r, 2));
      if (!script_.Load()) script_.Unload();
      break;
    }
  }
  DeleteMediaItem(kMainItem);
  for (int32_t r = 0; r < script_.RecordCount(); ++r) {
    if (script_.GetField(r, 0) != "MAIN") continue;
    const std::string kind = script_.GetField(r, 1);
    content::MediaItem* item = nullptr;
    if (kind == "PICT") item = new content::PictureItem(kMainItem);
    else if (kind == "MOOV") item = new media::MovieItem(kMainItem);
    if (!item) break;
    item->SetName(script_.GetField(r, 2));
    if (!item->Load()) {
      delete item;
      break;
    }
    AddMediaItem(item);
    main_view_->SetPicture(item, 0, 0);
    main_view_->Show(1, kRedrawNone);
    break;
  }
}

int16_t DataRoom::BindMedia() {
  auto bind = [&](int32_t id, int32_t item, int32_t x, int32_t y) {
    View* v = FindChild(id);
    if (!v) return;
    v->SetPicture(FindMediaItem(item), x, y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  };
  if (View* b = FindChild(kBackground)) {
    b->Show(1, kRedrawNone);
    b->Enable(1, kRedrawNone);
  }
  BindConsole(*this, FindMediaItem(kConsole), kConsoleIds);
  UpdateVolumeButtons(kRedrawNone);
  bind(kBodyName, kNames, 0, 13);
  const int32_t number = body_;
  const bool offered[4] = {true, HasAtmosphereTopic(number), true, HasRingsTopic(number)};
  for (int32_t k = 0; k < dl::kToggleCount; ++k) {
    const layout::Looks l = dl::ToggleLooks(k);
    toggles_[k]->SetPicture(FindMediaItem(kToggles), l.x, l.y);
    toggles_[k]->Show(offered[k] ? 1 : 0, kRedrawNone);
    toggles_[k]->Enable(offered[k] ? 1 : 0, kRedrawNone);
  }
  // From here on the body is its row of the name list.
  body_ = RowOfBody(number);
  bound_ = true;
  if (View* names = FindChild(kBodyName)) names->SetValue(body_ < 0 ? 0 : body_);
  topic_view_->SetPicture(topic_item_, 0, 0);
  topic_view_->Show(0, kRedrawNone);
  movie_view_->Show(0, kRedrawNone);
  ShowTopic(false);
  return GroupView::BindMedia();
}

int16_t DataRoom::Start() {
  if (mode_ == kModeMovie && movie_view_->Media()) movie_view_->Play();
  return GroupView::Start();
}

void DataRoom::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

const std::string& DataRoom::TopicPicturePath() const {
  static const std::string kNone;
  return topic_item_ ? topic_item_->Name() : kNone;
}

// --- topics ----------------------------------------------------------------------------------------------

void DataRoom::ChooseTopic(int32_t id, bool redraw) {
  topic_ = IsTopic(id) ? id : -1;
  ShowTopic(redraw);
}

void DataRoom::ShowTopic(bool redraw) {
  for (StripView* t : toggles_) {
    const bool current = t->Id() == topic_;
    t->SetValue(current ? 1 : 0);
    // Toggles the body is not offered stay disabled.
    if (t->IsVisible()) t->Enable(current ? 0 : 1, kRedrawNone);
    if (redraw && t->IsVisible()) t->DrawComposed();
  }
  movie_view_->Stop();
  movie_view_->ClearPicture();
  if (movie_view_->IsVisible()) movie_view_->Show(0, redraw ? kRedrawComposed : kRedrawNone);
  DeleteMediaItem(kMovieItem);
  if (!IsTopic(topic_)) {
    if (redraw) UpdateAndPresent(Window());
    return;
  }
  topic_view_->Show(1, kRedrawNone);
  const char* keyword = dl::kKeywords[topic_ - kAxis];
  int32_t record = -1;
  for (int32_t r = 0; r < script_.RecordCount() && record < 0; ++r)
    if (script_.GetField(r, 0) == keyword) record = r;
  const std::string kind = record >= 0 ? script_.GetField(record, 1) : std::string();
  mode_ = kind == "PICT" ? kModePicture : kind == "MOOV" ? kModeMovie : kModeNone;
  // A missing keyword leaves the last picture where it is.
  if (mode_ == kModeNone) {
    if (redraw) {
      topic_view_->DrawComposed();
      UpdateAndPresent(Window());
    }
    return;
  }
  topic_item_->SetName(script_.GetField(record, 2));
  if (!topic_item_->Load()) topic_item_->Unload();
  topic_view_->SetPicture(topic_item_, 0, 0);
  bool movie = false;
  if (mode_ == kModeMovie) {
    auto* item = new media::MovieItem(kMovieItem);
    item->SetName(script_.GetField(record, 3));
    if (item->Load()) {
      item->SetLooping(1);
      AddMediaItem(item);
      movie_view_->SetPicture(item, 0, 0);
      movie_view_->Show(1, kRedrawNone);
      movie = true;
    } else {
      delete item;
    }
  }
  if (!redraw) return;
  topic_view_->DrawComposed();
  if (movie) {
    movie_view_->DrawComposed();
    movie_view_->Play();
  }
  UpdateAndPresent(Window());
}

// --- commands --------------------------------------------------------------------------------------------

void DataRoom::OnNotify(int32_t code, View* sender) {
  if (code != kNotifyPress || !sender || !IsTopic(sender->Id())) return;
  // The current topic's toggle is disabled; a press reaching here anyway changes nothing.
  if (sender->Id() == topic_ || !sender->IsEnabled()) return;
  ChooseTopic(sender->Id(), true);
}

void DataRoom::UpdateVolumeButtons(int32_t redraw) { rooms::UpdateVolumeButtons(volume_down_, volume_up_, redraw); }

void DataRoom::Leave(int32_t screen, int32_t value) { GoToScreen(owner_, screen, IntBlock(sizeof(int32_t), {value})); }

int16_t DataRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, volume_down_, volume_up_);
    case kCmdLibrary:
      Leave(screens::kLibrary, bound_ ? body_ : RowOfBody(body_));
      return 1;
    case kCmdEntryRoom:
      Leave(screens::kEntryRoom, 0);
      return 1;
    case kCmdLibraryNoBody:
      Leave(screens::kLibrary, -1);
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

Screen* MakeDataRoom(app::ArgumentBlock* argument) { return MakeScreen<DataRoom>(argument); }

}  // namespace rooms
