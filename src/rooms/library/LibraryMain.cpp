#include "rooms/library/LibraryMain.h"

#include <initializer_list>
#include <utility>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/LibraryMain.h"
#include "rooms/library/LibraryScreens.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"
#include "view/controls/PopupList.h"

namespace rooms {
namespace {

namespace lm = layout::library_main;
constexpr ConsoleIds kConsoleIds{LibraryMain::kHub,  LibraryMain::kBack,       LibraryMain::kMenu,
                                 LibraryMain::kQuit, LibraryMain::kVolumeDown, LibraryMain::kVolumeUp};

constexpr const char* kHallPath = ":MEDIA:LIBRARY:SCR_BKGR.PIC";
constexpr const char* kNamesPath = ":MEDIA:LIBRARY:SCR_CTLS.PIC";
constexpr const char* kControlsPath = ":MEDIA:LIBRARY:MAIN:SCR_CTLS.PIC";
constexpr const char* kConsolePath = ":MEDIA:MAINCNTR.PIC";
constexpr int32_t kListRows = 14;
// The observe room opens on this view of the body.
constexpr int32_t kObserveView = 14;

struct StartingViewRow {
  int32_t body;
  MapsStartingView view;
};
constexpr StartingViewRow kStartingViews[] = {
    {0, {1000, -2.251475, 0.715585}},     {1, {1300, 2.460914245, 1.83259571}},  {3, {750, 0, 1.57}},
    {9, {1300, 1.65806279, 1.6231562}},   {13, {1000, 0.82030475, 1.97222205}},  {14, {450, 2.96705973, 1.81514242}},
    {15, {600, 0.645771823, 1.13446401}}, {16, {750, -2.47836754, 1.029744259}},
};

// The right column's buttons: id, where (slot), help id, command, look in the sheet.
struct BodyButton {
  int32_t id;
  int32_t slot;
  int32_t help_id;
  int32_t command;
  int32_t look;
};
constexpr BodyButton kBodyButtons[] = {
    {LibraryMain::kChooseBody, 0, 2003, LibraryMain::kCmdChooseBody, 0},
    {LibraryMain::kCompare, 1, 2004, LibraryMain::kCmdCompare, 1},
    {LibraryMain::kInternet, 4, 2201, app::kCmdInternetDocument, 6},
    {LibraryMain::kLectures, 0, 2005, LibraryMain::kCmdLectures, 2},
    {LibraryMain::kPlanetMaps, 3, 2006, LibraryMain::kCmdPlanetMaps, 5},
    {LibraryMain::kObserve, 1, 2007, LibraryMain::kCmdObserve, 3},
    {LibraryMain::kData, 2, 2008, LibraryMain::kCmdData, 4},
};

}  // namespace

int32_t BodyOfRow(int32_t row) {
  if (row < 0 || row >= kListRows) return -1;
  return row <= 9 ? row : row + 3;
}

int32_t RowOfBody(int32_t body) {
  if (body >= 0 && body <= 9) return body;
  if (body >= 13 && body <= 16) return body - 3;
  return -1;
}

int32_t BodyOfArgument(int32_t value) {
  if (value < -1 || value > 13) return -1;
  return value > 9 ? value + 3 : value;
}

int32_t BodyNameLook(int32_t body) {
  if (body >= 13 && body <= 16) return body - 2;
  if (body >= 0 && body <= 9) return body + 1;
  return 0;
}

bool HasLectures(int32_t body) { return RowOfBody(body) >= 0 && body != 2; }

bool HasPlanetMaps(int32_t body) { return (body >= 0 && body <= 3) || body == 9 || (body >= 13 && body <= 16); }

MapsStartingView StartingViewFor(int32_t body) {
  for (const StartingViewRow& r : kStartingViews)
    if (r.body == body) return r.view;
  return {};
}

LibraryMain::LibraryMain() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

LibraryMain::~LibraryMain() = default;

void LibraryMain::ApplyArgument(app::ArgumentBlock* block) {
  int32_t value = -1;
  if (block && block->Read(0, value)) body_ = BodyOfArgument(value);
  else body_ = -1;
}

PushButton* LibraryMain::MakeButton(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t help_id,
                                    int32_t layout) {
  auto* b = new PushButton(id, Window(), this, x, y, w, h, 1, layout);
  b->SetHelpId(help_id);
  AddChild(b);
  buttons_[id] = b;
  return b;
}

int16_t LibraryMain::CreateChildren() {
  background_ = new View(kBackground, Window(), this, 0, 0, app::kScreenWidth, app::kScreenHeight, 1);
  AddChild(background_);
  const ConsoleButtons console = AddConsole(*this, kConsoleIds, {kCmdHub, kCmdBack, kCmdMenu});
  buttons_[kVolumeDown] = console.volume_down;
  buttons_[kVolumeUp] = console.volume_up;
  const layout::Place n = lm::kBodyName;
  name_strip_ = new StripView(kBodyName, Window(), this, n.x, n.y, n.w, n.h, 1, StripView::kVertical);
  AddChild(name_strip_);
  for (const BodyButton& r : kBodyButtons)
    MakeButton(r.id, lm::kColumnX, lm::kRowTop(r.slot), lm::kButton.w, lm::kButton.h, r.help_id, StripView::kVertical)
        ->SetClickCommand(r.command, 0);
  return 1;
}

int16_t LibraryMain::CreateMediaItems() {
  hall_ = new content::PictureItem(kHallPicture);
  hall_->SetName(kHallPath);
  names_ = new content::CachedPictureItem(kBodyNames);
  names_->SetName(kNamesPath);
  controls_ = new content::CachedPictureItem(kControls);
  controls_->SetName(kControlsPath);
  console_ = new content::CachedPictureItem(kConsole);
  console_->SetName(kConsolePath);
  for (content::MediaItem* item : std::initializer_list<content::MediaItem*>{hall_, names_, controls_, console_})
    AddMediaItem(item);
  return 1;
}

int16_t LibraryMain::BindMedia() {
  background_->SetPicture(hall_, 0, 0);
  background_->Show(1, kRedrawNone);
  background_->Enable(1, kRedrawNone);
  BindConsole(*this, console_, kConsoleIds);
  UpdateVolumeButtons(kRedrawNone);
  name_strip_->SetPicture(names_, 0, 0);
  name_strip_->Show(1, kRedrawNone);
  name_strip_->Enable(1, kRedrawNone);
  for (const BodyButton& r : kBodyButtons) {
    const layout::Looks looks = lm::ButtonLooks(r.look);
    buttons_[r.id]->SetPicture(controls_, looks.x, looks.y);
    buttons_[r.id]->Enable(1, kRedrawNone);
  }
  UpdateButtons(kRedrawNone);
  return GroupView::BindMedia();
}

void LibraryMain::UpdateButtons(int32_t redraw) {
  const bool none = body_ == -1;
  const std::pair<int32_t, bool> shown[] = {{kChooseBody, none},
                                            {kCompare, none},
                                            {kInternet, none},
                                            {kLectures, HasLectures(body_)},
                                            {kPlanetMaps, HasPlanetMaps(body_)},
                                            {kObserve, !none},
                                            {kData, !none}};
  Rect changed{};
  bool any = false;
  auto add = [&](const Rect& r) {
    changed = any ? changed.Union(r) : r;
    any = true;
  };
  for (const auto& [id, show] : shown) {
    PushButton* b = buttons_[id];
    if (!b || b->IsVisible() == show) continue;
    b->Show(show ? 1 : 0, kRedrawNone);
    add(b->GetRect());
  }
  const int32_t look = BodyNameLook(body_);
  if (name_strip_ && name_strip_->Value() != look) {
    name_strip_->SetValue(look);
    add(name_strip_->GetRect());
  }
  if (redraw == kRedrawNone || !any) return;
  if (redraw == kRedrawDirect) DrawDirect(&changed);
  else DrawComposed(&changed);
}

void LibraryMain::UpdateVolumeButtons(int32_t redraw) {
  rooms::UpdateVolumeButtons(buttons_[kVolumeDown], buttons_[kVolumeUp], redraw);
}

void LibraryMain::ChooseBody() {
  if (!Window() || !controls_) return;
  if (auto* a = app::TheApp()) a->ShowCursor(0);
  const bool loaded = controls_->Load();
  RequestHitTest();
  if (!loaded) return;
  PopupList list(0, nullptr, this, 0, 0, lm::kRow.w, lm::kRow.h, kListRows, 1);
  list.SetPicture(controls_, lm::kRowX, 0);
  list.SetHighlight(RowOfBody(body_));
  last_list_highlight_ = list.Highlight();
  const int32_t row = RunPopupView(Window(), this, &list, lm::kPopupX, lm::kPopupY);
  if (row >= 0 && row < kListRows) body_ = BodyOfRow(row);
  UpdateButtons(kRedrawComposed);
}

void LibraryMain::HideBodyButtons() {
  Rect area{};
  bool any = false;
  for (int32_t id : {kLectures, kPlanetMaps, kObserve, kData}) {
    PushButton* b = buttons_[id];
    if (!b || !b->IsVisible()) continue;
    b->Show(0, kRedrawNone);
    area = any ? area.Union(b->GetRect()) : b->GetRect();
    any = true;
  }
  if (any) DrawComposed(&area);
}

void LibraryMain::Leave(int32_t screen_id, std::unique_ptr<app::ArgumentBlock> block) {
  GoToScreen(owner_, screen_id, std::move(block));
}

int16_t LibraryMain::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, buttons_[kVolumeDown], buttons_[kVolumeUp]);
    case kCmdChooseBody:
      ChooseBody();
      return 1;
    case kCmdBack:
    case kCmdMenu:
      if (body_ != -1) {
        body_ = -1;
        UpdateButtons(kRedrawComposed);
      }
      return 1;
    case kCmdHub: {
      // The entry room faces the library's door.
      Leave(screens::kEntryRoom, IntBlock(sizeof(int32_t), {0}));
      return 1;
    }
    case kCmdLectures: {
      HideBodyButtons();
      Leave(screens::kLectures, IntBlock(12, {body_, -1, 0}));
      return 1;
    }
    case kCmdPlanetMaps: {
      HideBodyButtons();
      const MapsStartingView v = StartingViewFor(body_);
      auto block = IntBlock(24, {body_});
      if (block) {
        block->Write(4, v.longitude);
        block->Write(12, v.colatitude);
        block->Write(20, v.radius);
      }
      Leave(screens::kPlanetMaps, std::move(block));
      return 1;
    }
    case kCmdObserve: {
      HideBodyButtons();
      Leave(screens::kObserve, IntBlock(24, {body_, kObserveView}));
      return 1;
    }
    case kCmdData: {
      HideBodyButtons();
      Leave(screens::kData, IntBlock(24, {body_, -1}));
      return 1;
    }
    case kCmdCompare:
      HideBodyButtons();
      Leave(screens::kCompare, nullptr);
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

Screen* MakeLibraryMain(app::ArgumentBlock* argument) { return MakeScreen<LibraryMain>(argument); }

}  // namespace rooms
