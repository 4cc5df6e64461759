#include "rooms/library/CompareRoom.h"

#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "media/MovieItem.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/Compare.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/library/LibraryScreens.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"
#include "view/controls/TextView.h"

namespace rooms {
namespace {

namespace cl = layout::compare;
namespace ts = layout::shared::txtscrol;

constexpr ConsoleIds kConsoleIds{CompareRoom::kHub,  CompareRoom::kBack,       CompareRoom::kMenu,
                                 CompareRoom::kQuit, CompareRoom::kVolumeDown, CompareRoom::kVolumeUp};

const RgbColor kTextColour{65535, 65535, 65535};
const RgbColor kPaperColour{0, 0, 0x1800};

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

CompareRoom::CompareRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

CompareRoom::~CompareRoom() {
  if (movie_view_) movie_view_->Stop();
}

int16_t CompareRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, 1);
    AddChild(v);
    return v;
  };
  // No picture: a strip view without one paints black over whatever the last room left.
  AddChild(new StripView(kBackground, w, this, 0, 0, app::kScreenWidth, app::kScreenHeight, 1, StripView::kVertical));
  plain(kPlayerFrame, cl::kPlayerFrame);
  auto button = [&](int32_t id, const layout::Place& p, int32_t help_id, int32_t layout) {
    auto* b = new PushButton(id, w, this, p.x, p.y, p.w, p.h, 1, layout);
    b->SetHelpId(help_id);
    AddChild(b);
    return b;
  };
  AddConsole(*this, kConsoleIds, {kCmdHub, kCmdBack, kCmdMenu});
  const layout::Place n = cl::kTopicName;
  AddChild(new StripView(kTopicName, w, this, n.x, n.y, n.w, n.h, 1, StripView::kVertical));
  for (const cl::TopicButton& t : cl::kTopicButtons)
    button(t.topic, t.place, t.help_id, StripView::kVertical)->SetClickCommand(kCmdTopic, t.topic);
  plain(kPanel, cl::kPanel);
  plain(kTopicPicture, {0, 0, 0, 0});
  bar_ = new MovieBar(kMovieBar, w, this, cl::kMovieBarX, cl::kMovieBarY, cl::kMovieBarW, 1);
  AddChild(bar_);
  movie_view_ = plain(kMovie, cl::kMovie);
  const layout::Place t = cl::kText;
  text_ = new ScrolledTextView(kText, w, this, t.x, t.y, t.w, t.h, ts::kBarWidth, ts::kArrow);
  text_->SetFont(2, 0, 12);
  text_->SetColors(kTextColour, kPaperColour);
  AddChild(text_);
  return 1;
}

int16_t CompareRoom::CreateMediaItems() {
  AddCachedPictureItem(kTopicButtons, cl::kTopicButtonsPath);
  AddCachedPictureItem(kConsole, cl::kConsolePath);
  AddCachedPictureItem(kTopicNames, cl::kTopicNamesPath);
  AddPictureItem(kFrame, cl::kPlayerFramePath);
  AddPictureItem(kPanelPicture, cl::kPanelPath);
  AddCachedPictureItem(kMovieBarSheet, cl::kMovieBarPath);
  AddCachedPictureItem(kTextScroll, cl::kTextScrollPath);
  AddCachedPictureItem(kTopicPictureItem, "");
  AddCachedPictureItem(kTileSheet, "");
  return 1;
}

int16_t CompareRoom::LoadMedia() {
  if (!Screen::LoadMedia()) return 0;
  index_.SetName(cl::kIndexPath);
  return index_.Load() && index_.RecordCount() > 0 ? 1 : 0;
}

int16_t CompareRoom::BindMedia() {
  struct Bind {
    int32_t view, item, x, y;
    bool shown;
  };
  const Bind binds[] = {
      {kBackground, -1, 0, 0, true},
      {kPlayerFrame, kFrame, 0, 0, false},
      {kTopicName, kTopicNames, 0, 0, true},
      {kPanel, kPanelPicture, 0, 0, false},
      {kTopicPicture, kTopicPictureItem, 0, 0, false},
      {kMovieBar, kMovieBarSheet, 0, 0, false},
      {kMovie, -1, 0, 0, false},
  };
  for (const Bind& bd : binds) {
    View* v = FindChild(bd.view);
    if (!v) continue;
    if (bd.item >= 0) v->SetPicture(FindMediaItem(bd.item), bd.x, bd.y);
    v->Show(bd.shown ? 1 : 0, kRedrawNone);
    v->Enable(bd.shown ? 1 : 0, kRedrawNone);
  }
  for (const cl::TopicButton& t : cl::kTopicButtons) {
    View* v = FindChild(t.topic);
    v->SetPicture(FindMediaItem(kTopicButtons), 0, t.look_y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  }
  BindConsole(*this, FindMediaItem(kConsole), kConsoleIds);
  if (text_->Bar()) text_->Bar()->SetPicture(FindMediaItem(kTextScroll), 0, 0);
  UpdateVolumeButtons(kRedrawNone);
  const int16_t ok = GroupView::BindMedia();
  // The text view's own BindMedia shows it; it waits for a detail.
  text_->Show(0, kRedrawNone);
  text_->Enable(0, kRedrawNone);
  return ok;
}

View* CompareRoom::Tile(int32_t n) const { return FindChild(kFirstTile + n); }

void CompareRoom::Dirty(const Rect& r) {
  if (r.IsEmpty()) return;
  dirty_ = has_dirty_ ? dirty_.Union(r) : r;
  has_dirty_ = true;
}

void CompareRoom::Flush() {
  if (!has_dirty_) return;
  has_dirty_ = false;
  if (Window()) DrawComposed(&dirty_);
}

void CompareRoom::ChooseTopic(int32_t topic) {
  if (auto* a = app::TheApp()) a->ShowCursor(0);
  if (auto* s = dynamic_cast<StripView*>(FindChild(kTopicName))) {
    s->SetValue(topic + 1);
    Dirty(s->GetRect());
  }
  if (topic_ == -1) {
    for (int32_t id : {kPlayerFrame, kPanel}) {
      View* v = FindChild(id);
      v->Show(1, kRedrawNone);
      v->Enable(1, kRedrawNone);
      Dirty(v->GetRect());
    }
  } else {
    CloseDetail();
    CloseTopic();
  }
  topic_ = topic;
  LoadTopic();
  if (topic != 0) {
    if (!tiles_.empty()) {
      // The first tile's press picks the topic's starting branch (topic 4 opens on it too), so a
      // body pressed next completes a path.
      std::vector<compare::TileState> states(tiles_.size());
      key_ = compare::PressTile(tiles_, deepest_, 0, states);
      for (size_t i = 0; i < tiles_.size(); ++i) {
        View* v = Tile(static_cast<int32_t>(i));
        v->SetValue(states[i].value ? 1 : 0);
        v->Enable(states[i].enabled ? 1 : 0, kRedrawNone);
      }
    } else {
      key_ = 0;
    }
  } else {
    for (int32_t id : compare::kGroupHeads)
      if (View* v = FindChild(id)) {
        v->SetValue(1);
        v->Enable(0, kRedrawNone);
      }
    key_ = compare::kTopicZeroStartKey;
  }
  ShowDetail();
  Flush();
  RequestHitTest();
}

void CompareRoom::LoadTopic() {
  tiles_.clear();
  first_item_ = -1;
  int32_t record = -1;
  for (int32_t r = 0; r < index_.RecordCount(); ++r)
    if (!index_.GetField(r, 0).empty() && index_.GetInt(r, 0) == topic_) {
      record = r;
      break;
    }
  if (record < 0) return;
  topic_script_.SetName(index_.GetField(record, 1).c_str());
  if (!topic_script_.Load()) return;
  const compare::TopicPlan plan = compare::ReadTopic(topic_script_);
  deepest_ = plan.deepest;
  View* picture_view = FindChild(kTopicPicture);
  if (plan.has_picture) {
    content::MediaItem* item = FindMediaItem(kTopicPictureItem);
    picture_view->ClearPicture();
    item->SetName(plan.picture.c_str());
    if (!item->Load()) return;
    const layout::Place& p = plan.picture_place;
    picture_view->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
    picture_view->SetPicture(item, plan.picture_x, plan.picture_y);
  }
  content::MediaItem* sheet = FindMediaItem(kTileSheet);
  const int32_t help_base = layout::compare::TileHelpBase(topic_);
  for (size_t n = 0; n < plan.tiles.size(); ++n) {
    const compare::Tile& t = plan.tiles[n];
    if (n == 0) {
      sheet->SetName(plan.tile_sheet.c_str());
      if (!sheet->Load()) break;
    }
    auto* v = new StripView(kFirstTile + static_cast<int32_t>(n), Window(), this, t.place.x, t.place.y, t.place.w,
                            t.place.h, 1, StripView::kVertical);
    v->SetHelpId(help_base + static_cast<int32_t>(n));
    v->SetEventMask(1u << kNotifyPress);
    AddChild(v);
    v->SetPicture(sheet, t.source_x, t.source_y);
    tiles_.push_back(t);
  }
  first_item_ = plan.first_item;
  if (plan.has_picture) {
    picture_view->Show(1, kRedrawNone);
    picture_view->Enable(1, kRedrawNone);
    Dirty(picture_view->GetRect());
  }
  for (size_t n = 0; n < tiles_.size(); ++n) {
    View* v = Tile(static_cast<int32_t>(n));
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
    v->SetValue(0);
    Dirty(v->GetRect());
  }
}

void CompareRoom::ShowDetail() {
  CloseDetail();
  const int32_t record = compare::FindDetailRecord(topic_script_, first_item_, key_);
  if (record < 0 || topic_ < 0) return;
  detail_script_.SetName(topic_script_.GetField(record, 10).c_str());
  if (!detail_script_.Load()) return;
  detail_shown_ = true;
  if (Upper(detail_script_.GetField(0, 0)) == "MOOV") {
    auto* movie = new media::MovieItem(kDetailMovie);
    movie->SetName(detail_script_.GetField(0, 1).c_str());
    AddMediaItem(movie);
    if (!movie->Load()) {
      DeleteMediaItem(movie);
      return;
    }
    movie_view_->SetPicture(movie, 0, 0);
    movie_view_->Show(1, kRedrawNone);
    movie_view_->Enable(1, kRedrawNone);
    Dirty(movie_view_->GetRect());
    bar_->Show(1, kRedrawNone);
    bar_->Enable(1, kRedrawNone);
    bar_->SetMovieView(movie_view_);
    movie_view_->Seek(0);
    Dirty(bar_->GetRect());
  }
  if (Upper(detail_script_.GetField(1, 0)) == "TEXT") {
    content::TextFile text;
    text.SetName(detail_script_.GetField(1, 1).c_str());
    if (text.Load()) {
      text_->SetText(std::string(text.Text()));
      text_->BindMedia();
      text_->Show(1, kRedrawNone);
      text_->Enable(1, kRedrawNone);
      Dirty(text_->GetRect());
    }
  }
}

void CompareRoom::CloseDetail() {
  if (bar_->IsVisible()) Dirty(bar_->GetRect());
  bar_->Stop();
  bar_->Show(0, kRedrawNone);
  bar_->Enable(0, kRedrawNone);
  bar_->SetMovieView(nullptr);
  if (movie_view_->IsVisible()) Dirty(movie_view_->GetRect());
  movie_view_->Stop();
  movie_view_->ClearPicture();
  movie_view_->Show(0, kRedrawNone);
  DeleteMediaItem(kDetailMovie);
  DeleteMediaItem(kDetailText);
  if (text_->IsVisible()) Dirty(text_->GetRect());
  text_->SetText(std::string());
  text_->Show(0, kRedrawNone);
  text_->Enable(0, kRedrawNone);
  detail_shown_ = false;
}

void CompareRoom::CloseTopic() {
  View* picture_view = FindChild(kTopicPicture);
  if (picture_view->IsVisible()) Dirty(picture_view->GetRect());
  picture_view->Show(0, kRedrawNone);
  for (int32_t n = 0; View* v = Tile(n); ++n) {
    Dirty(v->GetRect());
    v->Show(0, kRedrawNone);
    v->Enable(0, kRedrawNone);
    RemoveChild(v);
    delete v;
  }
  tiles_.clear();
  first_item_ = -1;
}

void CompareRoom::PressTile(int32_t n) {
  if (n < 0 || n >= TileCount()) return;
  if (topic_ == 0) {
    PressTopicZero(n);
    Flush();
    return;
  }
  if (tiles_[n].level == compare::kNoLevel) return;
  std::vector<compare::TileState> states(tiles_.size());
  for (size_t i = 0; i < tiles_.size(); ++i) {
    View* v = Tile(static_cast<int32_t>(i));
    states[i] = {v->Value() != 0, v->IsEnabled()};
  }
  key_ = compare::PressTile(tiles_, deepest_, n, states);
  for (size_t i = 0; i < tiles_.size(); ++i) {
    if (tiles_[i].level == compare::kNoLevel || tiles_[i].level < tiles_[n].level) continue;
    View* v = Tile(static_cast<int32_t>(i));
    v->SetValue(states[i].value ? 1 : 0);
    v->Enable(states[i].enabled ? 1 : 0, kRedrawNone);
    Dirty(v->GetRect());
  }
  ShowDetail();
  Flush();
}

void CompareRoom::PressTopicZero(int32_t n) {
  const int32_t view_id = kFirstTile + n;
  const int32_t group = compare::GroupOfView(view_id);
  auto set = [&](int32_t id, int32_t value, bool enabled) {
    View* v = FindChild(id);
    if (!v || id < kFirstTile) return;
    v->SetValue(value);
    v->Enable(enabled ? 1 : 0, kRedrawNone);
    Dirty(v->GetRect());
  };
  set(static_cast<int32_t>(999 + key_), 0, true);
  for (int32_t head : compare::kGroupHeads) {
    const bool heads_group = compare::GroupOfView(head) == group;
    set(head, heads_group ? 0 : 1, heads_group);
  }
  set(view_id, 1, false);
  key_ = view_id - 999;
  ShowDetail();
}

void CompareRoom::OnNotify(int32_t code, View* sender) {
  if (code == kNotifyPress && sender && topic_ >= 0) {
    const int32_t n = sender->Id() - kFirstTile;
    if (n >= 0 && n < TileCount() && sender->IsEnabled()) {
      PressTile(n);
      return;
    }
  }
  Screen::OnNotify(code, sender);
}

void CompareRoom::UpdateVolumeButtons(int32_t redraw) {
  rooms::UpdateVolumeButtons(FindChild(kVolumeDown), FindChild(kVolumeUp), redraw);
}

void CompareRoom::Leave(int32_t screen_id, bool hub) {
  GoToScreen(owner_, screen_id, hub ? IntBlock(sizeof(int32_t), {0}) : nullptr);
}

int16_t CompareRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, FindChild(kVolumeDown), FindChild(kVolumeUp));
    case kCmdHub:
      Leave(screens::kEntryRoom, true);
      return 1;
    case kCmdMenu:
    case kCmdBack:
      Leave(screens::kLibrary, false);
      return 1;
    case kCmdTopic:
      ChooseTopic(static_cast<int32_t>(argument));
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

Screen* MakeCompareRoom(app::ArgumentBlock* argument) { return MakeScreen<CompareRoom>(argument); }

}  // namespace rooms
