#include "rooms/library/LecturesRoom.h"

#include <memory>
#include <string>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "media/MovieItem.h"
#include "media/SoundItem.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/Lectures.h"
#include "rooms/library/LibraryScreens.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace ll = layout::lectures;

constexpr ConsoleIds kConsoleIds{LecturesRoom::kHub,  LecturesRoom::kBack,       LecturesRoom::kMenu,
                                 LecturesRoom::kQuit, LecturesRoom::kVolumeDown, LecturesRoom::kVolumeUp};
constexpr int32_t kOptionHelpId = 2202;

}  // namespace

// ---- The option buttons --------------------------------------------------------------------------------

LectureOptions::LectureOptions(int32_t id, ViewWindow* window, app::CommandTarget* owner)
    : GroupView(id, window, owner, 0, 0, 0, 0, 1) {}

void LectureOptions::Highlight(int32_t number, int32_t redraw) {
  for (int32_t i = 1; i <= ChildCount(); ++i) {
    View* v = ChildAt(i);
    v->SetValue(v->Id() == number ? 1 : 0);
    v->Enable(1, kRedrawNone);
  }
  if (redraw != kRedrawNone && Window()) DrawComposed();
}

void LectureOptions::OnNotify(int32_t code, View* sender) {
  if (!sender || sender == this) return;
  if (code == kNotifyEnter && !clicked_) {
    Highlight(sender->Id(), kRedrawComposed);
    if (owner_) owner_->OnCommand(LecturesRoom::kCmdPreview, sender->Id());
  } else if (code == kNotifyPress) {
    Highlight(sender->Id(), kRedrawComposed);
    clicked_ = true;
    if (owner_) owner_->OnCommand(LecturesRoom::kCmdPlay, sender->Id());
  }
}

// ---- The room ------------------------------------------------------------------------------------------

LecturesRoom::LecturesRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

LecturesRoom::~LecturesRoom() {
  if (player_) player_->Stop();
}

void LecturesRoom::ApplyArgument(app::ArgumentBlock* block) {
  int32_t value = 0;
  if (block && block->Read(0, value)) body_ = value;
}

void LecturesRoom::WriteArgument(app::ArgumentBlock* block) {
  if (!block) return;
  block->Write(0, body_);
  block->Write(4, option_);
  block->Write(8, slide_);
}

int16_t LecturesRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, 1);
    AddChild(v);
    return v;
  };
  // No picture: a strip view without one paints black over whatever the last room left.
  AddChild(new StripView(kBackground, w, this, 0, 0, app::kScreenWidth, app::kScreenHeight, 1, StripView::kVertical));
  AddConsole(*this, kConsoleIds, {kCmdHub, kCmdBack, kCmdMenu});
  const layout::Place n = ll::kBodyName, e = ll::kEpigraph, pb = ll::kPlayButton, s = ll::kSlider, p = ll::kPlayer;
  AddChild(new StripView(kBodyName, w, this, n.x, n.y, n.w, n.h, 1, StripView::kVertical));
  AddChild(new StripView(kEpigraph, w, this, e.x, e.y, e.w, e.h, 1, StripView::kVertical));
  plain(kPlayerFrame, ll::kPlayerFrame);
  play_ = new StripView(kPlayButton, w, this, pb.x, pb.y, pb.w, pb.h, 1, StripView::kVertical);
  play_->SetEventMask(1u << kNotifyPress);
  AddChild(play_);
  slider_ = new Slider(kSlider, w, this, s.x, s.y, s.w, s.h, 1);
  slider_->SetCommand(kCmdSlider);
  AddChild(slider_);
  player_ = new MediaPairView(kPlayer, w, this, p.x, p.y, p.w, p.h, 1);
  player_->SetEventMask(1u << kNotifyFinished);
  AddChild(player_);
  return 1;
}

int16_t LecturesRoom::CreateMediaItems() {
  AddPictureItem(kConsole, ll::kConsolePath);
  auto* frame = new content::PictureFileItem(kFrame);
  frame->SetName(ll::kPlayerFramePath);
  AddMediaItem(frame);
  AddCachedPictureItem(kBodyNames, ll::kBodyNamesPath);
  AddCachedPictureItem(kPlayerControls, ll::kPlayerControlsPath);
  AddCachedPictureItem(kEpigraphs, ll::kEpigraphsPath);
  return 1;
}

int16_t LecturesRoom::LoadMedia() {
  if (!Screen::LoadMedia()) return 0;
  index_.SetName(ll::kIndexPath);
  if (!index_.Load()) return 0;
  record_ = lectures::FindBodyRecord(index_, body_);
  if (record_ >= 0 && index_.GetInt(record_, 0) != body_) body_ = index_.GetInt(record_, 0);
  return 1;
}

int16_t LecturesRoom::BindMedia() {
  struct Bind {
    int32_t view, item, x, y;
  };
  const Bind binds[] = {
      {kBackground, -1, 0, 0},
      {kBodyName, kBodyNames, 0, ll::kBodyNameSourceY},
      {kEpigraph, kEpigraphs, 0, 0},
      {kPlayerFrame, kFrame, 0, 0},
      {kPlayButton, kPlayerControls, ll::kPlayLooks.x, ll::kPlayLooks.y},
      {kSlider, kPlayerControls, ll::kSliderLooks.x, ll::kSliderLooks.y},
      {kPlayer, -1, 0, 0},
  };
  for (const Bind& bd : binds) {
    View* v = FindChild(bd.view);
    if (!v) continue;
    if (bd.item >= 0) v->SetPicture(FindMediaItem(bd.item), bd.x, bd.y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
  }
  play_->Enable(0, kRedrawNone);
  slider_->Enable(0, kRedrawNone);
  BindConsole(*this, FindMediaItem(kConsole), kConsoleIds);
  UpdateVolumeButtons(kRedrawNone);
  return GroupView::BindMedia();
}

LectureOptions* LecturesRoom::Options() const { return dynamic_cast<LectureOptions*>(FindChild(kOptions)); }

void LecturesRoom::ClearPlayer() {
  player_->Stop();
  player_->ClearPicture();
  DeleteMediaItem(kSlideMedia);
  DeleteMediaItem(kSlideSound);
  shown_ = {};
}

void LecturesRoom::BuildOptions(const lectures::OptionsPlan& plan) {
  if (View* old = FindChild(kOptions)) {
    if (Window()) old->DrawComposed();
    RemoveChild(old);
    delete old;
  }
  DeleteMediaItem(kOptionsPicture);
  plan_ = plan;
  if (plan_.options.empty()) return;
  auto* picture = new content::CachedPictureItem(kOptionsPicture);
  picture->SetName(plan_.picture.c_str());
  AddMediaItem(picture);
  if (!picture->Load()) {
    DeleteMediaItem(picture);
    picture = nullptr;
  }
  auto* group = new LectureOptions(kOptions, Window(), this);
  AddChild(group);
  Rect area{};
  bool any = false;
  for (const lectures::Option& o : plan_.options) {
    const layout::Place& p = o.place;
    auto* v = new StripView(o.number, Window(), group, p.x, p.y, p.w, p.h, 1, StripView::kVertical);
    v->SetHelpId(kOptionHelpId);
    v->SetEventMask(1u << kNotifyPress | 1u << kNotifyEnter);
    group->AddChild(v);
    if (picture) v->SetPicture(picture, o.source_x, o.source_y);
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
    area = any ? area.Union(v->GetRect()) : v->GetRect();
    any = true;
  }
  // The group's own rectangle is the union; its children keep their window places.
  group->View::SetRect(area.left, area.top, area.right, area.bottom);
  group->Show(1, kRedrawNone);
  group->Enable(1, kRedrawNone);
}

int16_t LecturesRoom::Start() {
  const int16_t ok = GroupView::Start();
  if (body_ >= 13 && body_ <= 16) body_ -= 3;
  if (View* v = FindChild(kBodyName)) v->SetValue(body_);
  if (View* v = FindChild(kEpigraph)) v->SetValue(ll::EpigraphRow(body_));
  ClearPlayer();
  option_ = 1;
  lectures::OptionsPlan plan;
  if (record_ >= 0) {
    lecture_.SetName(index_.GetField(record_, 2).c_str());
    if (lecture_.Load()) plan = lectures::ReadOptions(lecture_);
  }
  BuildOptions(plan);
  LoadOption(1);
  DrawComposed();
  return ok;
}

void LecturesRoom::SetPlayLook(int32_t value) {
  play_->SetValue(value);
  if (Window()) play_->DrawComposed();
}

void LecturesRoom::SetSlider(int32_t value) {
  slider_->SetValue(value);
  if (Window()) slider_->DrawComposed();
}

void LecturesRoom::ResetPlayer(int32_t number) {
  player_->Stop();
  play_->Enable(0, kRedrawNone);
  SetPlayLook(0);
  slider_->Enable(0, kRedrawNone);
  SetSlider(0);
  playing_ = rewind_ = 0;
  slide_ = count_ = 0;
  option_ = number;
  if (LectureOptions* group = Options()) {
    group->SetClicked(false);
    group->Highlight(number, kRedrawComposed);
  }
}

void LecturesRoom::SlidesLoaded() {
  count_ = slides_.RecordCount();
  ShowSlide(0);
  // No slides: nothing to play and nothing to seek.
  if (count_ > 0) {
    play_->Enable(1, kRedrawNone);
    slider_->Enable(1, kRedrawNone);
  }
}

void LecturesRoom::LoadOption(int32_t number) {
  ResetPlayer(number);
  const lectures::Option* option = number == -1 ? nullptr : lectures::FindOption(plan_, number);
  if (!option) {
    slides_.Unload();
    ClearPlayer();
    if (Window()) player_->DrawComposed();
    return;
  }
  slides_.SetName(option->slides.c_str());
  if (!slides_.Load()) slides_.Unload();
  SlidesLoaded();
}

void LecturesRoom::LoadOptionBytes(int32_t number, std::span<const uint8_t> bytes) {
  ResetPlayer(number);
  slides_.SetName("");
  if (!slides_.LoadBytes(bytes)) slides_.Unload();
  SlidesLoaded();
}

void LecturesRoom::ShowSlide(int32_t slide) {
  ClearPlayer();
  slide_ = slide;
  const lectures::Slide s = lectures::ReadSlide(slides_, slide);
  content::MediaItem* main = nullptr;
  content::MediaItem* sound = nullptr;
  switch (s.kind) {
    case lectures::Slide::kMovie:
    case lectures::Slide::kMovieSound:
      main = new media::MovieItem(kSlideMedia);
      break;
    case lectures::Slide::kPicture:
    case lectures::Slide::kPictureSound:
      main = new content::CachedPictureItem(kSlideMedia);
      break;
    case lectures::Slide::kNone:
      break;
  }
  if (main) {
    main->SetName(s.media.c_str());
    AddMediaItem(main);
    if (!main->Load()) {
      DeleteMediaItem(main);
      main = nullptr;
    }
  }
  if (main && !s.sound.empty()) {
    sound = new media::SoundItem(kSlideSound);
    sound->SetName(s.sound.c_str());
    AddMediaItem(sound);
    if (!sound->Load()) {
      DeleteMediaItem(sound);
      sound = nullptr;
    }
  }
  if (main) {
    if (s.kind == lectures::Slide::kPicture) main->SetDuration(s.time_ms);
    if (s.kind == lectures::Slide::kPictureSound && !sound) main->SetDuration(lectures::kSilentPictureMs);
    player_->SetPicture(main, 0, 0);
    player_->SetSecondItem(sound);
    shown_ = s;
  }
  if (Window()) player_->DrawComposed();
}

void LecturesRoom::PlayPause() {
  if (playing_) {
    playing_ = 0;
    SetPlayLook(0);
    player_->Stop();
  } else {
    if (rewind_) {
      ShowSlide(0);
      rewind_ = 0;
      SetSlider(0);
    }
    playing_ = 1;
    SetPlayLook(1);
    if (player_->Media()) player_->Play();
  }
  if (LectureOptions* group = Options()) group->SetClicked(playing_ != 0);
}

void LecturesRoom::PlayOption(int32_t number) {
  if (playing_) {
    playing_ = 0;
    player_->Stop();
  }
  LoadOption(number);
  if (count_ > 0) {
    playing_ = 1;
    SetPlayLook(1);
    if (player_->Media()) player_->Play();
  }
  if (LectureOptions* group = Options()) group->SetClicked(playing_ != 0);
}

void LecturesRoom::SlideFinished() {
  if (!playing_ || count_ <= 0) return;
  SetSlider(lectures::SliderAfterSlide(slide_, count_));
  if (slide_ + 1 < count_) {
    ShowSlide(slide_ + 1);
    // A slide that did not load stays: the player does not move on by itself.
    if (player_->Media()) player_->Play();
    return;
  }
  playing_ = 0;
  SetPlayLook(0);
  if (LectureOptions* group = Options()) group->SetClicked(false);
  rewind_ = 1;
}

void LecturesRoom::SliderMoved(int32_t value) {
  const int32_t s = lectures::SlideForSlider(value, count_);
  if (s < 0 || s == slide_) return;
  if (playing_) player_->Stop();
  ShowSlide(s);
  rewind_ = 0;
  if (playing_ && player_->Media()) player_->Play();
}

void LecturesRoom::OnNotify(int32_t code, View* sender) {
  if (sender == play_ && code == kNotifyPress) {
    if (play_->IsEnabled()) PlayPause();
    return;
  }
  if (sender == player_ && code == kNotifyFinished) {
    SlideFinished();
    return;
  }
  Screen::OnNotify(code, sender);
}

void LecturesRoom::UpdateVolumeButtons(int32_t redraw) {
  rooms::UpdateVolumeButtons(FindChild(kVolumeDown), FindChild(kVolumeUp), redraw);
}

void LecturesRoom::Leave(int32_t screen_id, int32_t value) {
  GoToScreen(owner_, screen_id, IntBlock(sizeof(int32_t), {value}));
}

int16_t LecturesRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, FindChild(kVolumeDown), FindChild(kVolumeUp));
    case kCmdBack:
      Leave(screens::kLibrary, body_);
      return 1;
    case kCmdMenu:
      Leave(screens::kLibrary, -1);
      return 1;
    case kCmdHub:
      Leave(screens::kEntryRoom, 0);
      return 1;
    case kCmdPreview:
      if (!playing_) LoadOption(static_cast<int32_t>(argument));
      return 1;
    case kCmdSlider:
      SliderMoved(static_cast<int32_t>(argument));
      return 1;
    case kCmdPlay:
      PlayOption(static_cast<int32_t>(argument));
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

Screen* MakeLecturesRoom(app::ArgumentBlock* argument) { return MakeScreen<LecturesRoom>(argument); }

}  // namespace rooms
