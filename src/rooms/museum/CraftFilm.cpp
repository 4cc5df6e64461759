#include "rooms/museum/CraftFilm.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "app/ArgumentBlock.h"
#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "graphics/Surface.h"
#include "media/MovieItem.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/CraftFilm.h"
#include "rooms/museum/MuseumScreens.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"

namespace rooms {
namespace {

namespace cf = layout::craft_film;
constexpr ConsoleIds kConsoleIds{CraftFilm::kHub,  CraftFilm::kBack,       CraftFilm::kMenu,
                                 CraftFilm::kQuit, CraftFilm::kVolumeDown, CraftFilm::kVolumeUp};

constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";
constexpr const char* kPadPath = ":MEDIA:MUSEUM:CLS_CTLS.PIC";
constexpr const char* kControlsPath = ":MEDIA:MUSEUM:SCR_CTLS.PIC";

bool KnownExhibit(int32_t exhibit) { return exhibit >= 1 && exhibit <= cf::kExhibitCount; }

// A path from the block: at most 255 characters, always terminated.
void CopyPath(char (&to)[kCloseViewPathSize], const uint8_t* from) {
  std::memcpy(to, from, kCloseViewPathSize - 1);
  to[kCloseViewPathSize - 1] = 0;
}

}  // namespace

CraftFilm::CraftFilm() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {
  std::strncpy(path1_, cf::kDefaultMovie, kCloseViewPathSize - 1);
}

CraftFilm::~CraftFilm() = default;

// --- argument and build steps -----------------------------------------------------------------------------

void CraftFilm::ApplyArgument(app::ArgumentBlock* block) {
  // A short block is no argument: the film keeps its default movie and exhibit.
  if (!block || block->size() < kCraftFilmArgumentSize) return;
  CopyPath(path1_, block->data());
  CopyPath(path2_, block->data() + kCloseViewPathSize);
  block->Read(2 * kCloseViewPathSize, exhibit_);
  block->Read(2 * kCloseViewPathSize + 4, part_);
  block->Read(2 * kCloseViewPathSize + 8, spare_);
}

void CraftFilm::WriteArgument(app::ArgumentBlock* block) {
  if (!block || block->size() < kCraftFilmArgumentSize) return;
  std::memcpy(block->data(), path1_, kCloseViewPathSize);
  std::memcpy(block->data() + kCloseViewPathSize, path2_, kCloseViewPathSize);
  block->Write(2 * kCloseViewPathSize, exhibit_);
  block->Write(2 * kCloseViewPathSize + 4, part_);
  block->Write(2 * kCloseViewPathSize + 8, spare_);
}

PushButton* CraftFilm::MakeButton(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t help_id,
                                  int32_t layout) {
  auto* b = new PushButton(id, Window(), this, x, y, w, h, 1, layout);
  if (help_id) b->SetHelpId(help_id);
  AddChild(b);
  buttons_[id] = b;
  return b;
}

int16_t CraftFilm::CreateChildren() {
  film_ = new View(kFilm, Window(), this, 0, 0, app::kScreenWidth, app::kScreenHeight, 1);
  AddChild(film_);
  const ConsoleButtons console = AddConsole(*this, kConsoleIds, {kCmdHub, kCmdBack, kCmdMenu, 4000});
  buttons_[kVolumeDown] = console.volume_down;
  buttons_[kVolumeUp] = console.volume_up;
  struct Pad {
    int32_t id;
    layout::Place place;
    int32_t help_id;
    int32_t command;
    int32_t layout;
  };
  const int32_t stepping = StripView::kVertical | StripView::kDisabledLook;
  const Pad pad[] = {{kCycleForward, cf::kCycleForward.place, 4070, kCmdCycleForward, StripView::kVertical},
                     {kCycleBack, cf::kCycleBack.place, 4204, kCmdCycleBack, StripView::kVertical},
                     {kSeries, cf::kSeries.place, 4068, kCmdSeries, stepping},
                     {kNextStep, cf::kNextStep.place, 4069, kCmdNextStep, stepping},
                     {kPadBase, cf::kPadBase.place, 0, 0, StripView::kVertical}};
  for (const Pad& p : pad) {
    PushButton* button = MakeButton(p.id, p.place.x, p.place.y, p.place.w, p.place.h, p.help_id, p.layout);
    if (p.command) button->SetClickCommand(p.command, 0);
  }
  const layout::Place n = cf::kCraftName.place;
  name_ = new StripView(kCraftName, Window(), this, n.x, n.y, n.w, n.h, -1, StripView::kVertical);
  AddChild(name_);
  if (exhibit_ == 2) {
    const layout::Place t = cf::kMovieToggle.place;
    toggle_ = new StripView(kMovieToggle, Window(), this, t.x, t.y, t.w, t.h, 1, StripView::kVertical);
    toggle_->SetHelpId(4205);
    toggle_->SetEventMask(0x001);
    AddChild(toggle_);
  }
  return 1;
}

int16_t CraftFilm::CreateMediaItems() {
  AddCachedPictureItem(kConsole, kConsolePath);
  AddCachedPictureItem(kPad, kPadPath);
  AddCachedPictureItem(kControls, kControlsPath);
  movie_ = new media::MovieItem(kMovie);
  movie_->SetName(path1_);
  AddMediaItem(movie_);
  return 1;
}

int16_t CraftFilm::LoadMedia() {
  // The pictures must load; a close view that does not leaves the film empty and the buttons working.
  for (int32_t id : {kConsole, kPad, kControls})
    if (content::MediaItem* item = FindMediaItem(id); !item || !item->Load()) {
      if (item) OnMediaLoadFailed(item);
      return 0;
    }
  movie_loaded_ = movie_ && movie_->Name()[0] != 0 && movie_->Load() && movie_->GetMovie();
  return 1;
}

int16_t CraftFilm::Reset() {
  series_length_ = KnownExhibit(exhibit_) ? cf::SeriesLength(exhibit_) : cf::SeriesLength(0);
  return Screen::Reset();
}

int16_t CraftFilm::BindMedia() {
  if (movie_loaded_) film_->SetPicture(movie_, 0, 0);
  film_->Show(1, kRedrawNone);
  film_->Enable(1, kRedrawNone);
  BindConsole(*this, FindMediaItem(kConsole), kConsoleIds);
  UpdateVolumeButtons(kRedrawNone);
  content::MediaItem* pad = FindMediaItem(kPad);
  const std::pair<int32_t, layout::Looks> pad_looks[] = {{kCycleForward, cf::kCycleForward.looks},
                                                         {kCycleBack, cf::kCycleBack.looks},
                                                         {kSeries, cf::kSeries.looks},
                                                         {kNextStep, cf::kNextStep.looks},
                                                         {kPadBase, cf::kPadBase.looks}};
  for (const auto& [id, l] : pad_looks) {
    buttons_[id]->SetPicture(pad, l.x, l.y);
    buttons_[id]->Show(1, kRedrawNone);
  }
  buttons_[kCycleForward]->Enable(1, kRedrawNone);
  buttons_[kCycleBack]->Enable(1, kRedrawNone);
  buttons_[kSeries]->Enable(cf::HasSeries(exhibit_) ? 1 : 0, kRedrawNone);
  buttons_[kNextStep]->Enable(0, kRedrawNone);
  buttons_[kPadBase]->Enable(0, kRedrawNone);
  content::MediaItem* controls = FindMediaItem(kControls);
  name_->SetPicture(controls, cf::kCraftName.looks.x, cf::kCraftName.looks.y);
  name_->SetValue(KnownExhibit(exhibit_) ? exhibit_ : 0);
  name_->Show(1, kRedrawNone);
  if (toggle_) {
    toggle_->SetPicture(controls, cf::kMovieToggle.looks.x, cf::kMovieToggle.looks.y);
    toggle_->SetValue(0);
    toggle_->SetEventMask(0x001);
    toggle_->Show(1, kRedrawNone);
    toggle_->Enable(1, kRedrawNone);
  }
  return GroupView::BindMedia();
}

// The movie stands still: nothing starts it.
int16_t CraftFilm::Start() { return GroupView::Start(); }

void CraftFilm::PaintBackground(Surface& s, const Rect& clip) { s.FillBlack(clip); }

// --- commands ---------------------------------------------------------------------------------------------

void CraftFilm::UpdateVolumeButtons(int32_t redraw) {
  rooms::UpdateVolumeButtons(buttons_[kVolumeDown], buttons_[kVolumeUp], redraw);
}

void CraftFilm::Leave(int32_t screen_id, std::unique_ptr<app::ArgumentBlock> block) {
  GoToScreen(owner_, screen_id, std::move(block));
}

int16_t CraftFilm::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, buttons_[kVolumeDown], buttons_[kVolumeUp]);
    case kCmdBack:
      Leave(screens::kMuseum, IntBlock(12, {exhibit_, part_, spare_}));
      return 1;
    case kCmdHub:
      // The entry room faces the museum's door.
      Leave(screens::kEntryRoom, IntBlock(sizeof(int32_t), {4}));
      return 1;
    case kCmdMenu:
      Leave(screens::kMuseum, IntBlock(12, {-1, 0, 0}));
      return 1;
    case kCmdCycleForward:
      MoveTo(position_ >= 0 && position_ < cf::kCycleLength - 1 ? position_ + 1 : 0, command);
      return 1;
    case kCmdCycleBack:
      MoveTo(position_ >= 1 && position_ < cf::kCycleLength ? position_ - 1
             : position_ == 0                               ? cf::kCycleLength - 1
                                                            : 0,
             command);
      return 1;
    case kCmdSeries:
      if (!cf::HasSeries(exhibit_) || !buttons_[kSeries]->IsEnabled()) return 1;
      buttons_[kSeries]->Enable(0, kRedrawDirect);
      MoveTo(cf::kCycleLength, command);
      return 1;
    case kCmdNextStep:
      if (position_ < cf::kCycleLength) return 1;
      MoveTo(position_ < series_length_ + cf::kCycleLength - 1 ? position_ + 1 : 0, command);
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

void CraftFilm::OnNotify(int32_t code, View* sender) {
  if (code == kNotifyPress && sender && sender == toggle_ && exhibit_ == 2) SwitchMovie();
}

void CraftFilm::Present() {
  DrawComposed();
  UpdateAndPresent(Window());
}

void CraftFilm::MoveTo(int32_t p, int32_t command) {
  PushButton* series = buttons_[kSeries];
  PushButton* next = buttons_[kNextStep];
  if (command != kCmdSeries && series->Value() == kLookDisabled && cf::HasSeries(exhibit_))
    series->Enable(1, kRedrawDirect);
  if (p == position_) return;
  const int32_t last = series_length_ + cf::kCycleLength - 1;
  next->Enable(p >= cf::kCycleLength && p != last ? 1 : 0, kRedrawNone);
  if (auto* a = app::TheApp()) a->ShowCursor(0);
  position_ = p;
  if (movie_loaded_) film_->Seek(p * cf::kStillMs);
  Present();
  RequestHitTest();
}

void CraftFilm::SwitchMovie() {
  if (!movie_ || !toggle_) return;
  if (auto* a = app::TheApp()) a->ShowCursor(0);
  series_length_ = toggle_on_ ? 6 : 7;
  toggle_on_ = !toggle_on_;
  toggle_->SetValue(toggle_on_ ? 1 : 0);
  toggle_->DrawComposed();
  if (buttons_[kSeries]->Value() == kLookDisabled) buttons_[kSeries]->Enable(1, kRedrawDirect);
  if (buttons_[kNextStep]->Value() != kLookDisabled) buttons_[kNextStep]->Enable(0, kRedrawDirect);
  position_ = 0;
  film_->ClearPicture();
  movie_->Unload();
  movie_->SetName(toggle_on_ ? path2_ : path1_);
  movie_loaded_ = movie_->Name()[0] != 0 && movie_->Load() && movie_->GetMovie();
  if (movie_loaded_) {
    film_->SetPicture(movie_, 0, 0);
    film_->Show(1, kRedrawNone);
  }
  // Drawn either way: a movie that failed leaves the film empty rather than the other one's still.
  Present();
  RequestHitTest();
}

// 30014, the craft film.
Screen* MakeCraftFilm(app::ArgumentBlock* argument) { return MakeScreen<CraftFilm>(argument); }

}  // namespace rooms
