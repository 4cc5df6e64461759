#include "rooms/museum/MuseumRoom.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/FwApp.h"
#include "content/PictureItems.h"
#include "engine/mission/Mission.h"
#include "engine/missionfiles/MissionFiles.h"
#include "media/MovieItem.h"
#include "rooms/Screens.h"
#include "rooms/common/Console.h"
#include "rooms/common/Leave.h"
#include "rooms/layout/Museum.h"
#include "rooms/layout/SharedSheets.h"
#include "rooms/museum/MuseumScreens.h"
#include "view/ViewSystem.h"
#include "view/ViewWindow.h"
#include "view/controls/PictureControls.h"
#include "view/controls/PopupList.h"
#include "view/controls/TextView.h"

namespace rooms {
namespace {

namespace lm = layout::museum;
namespace vw = layout::museum::view;
namespace it = layout::museum::item;
using museum::Step;

constexpr ConsoleIds kConsoleIds{vw::kHub, vw::kBack, vw::kMenu, vw::kQuit, vw::kVolumeDown, vw::kVolumeUp};

constexpr RgbColor kTextColour{0x1800, 0x1800, 0x2000};
constexpr RgbColor kPaperColour{0xE800, 0xE400, 0xD800};

Rect RectOf(const layout::Place& p) { return {p.x, p.y, p.x + p.w, p.y + p.h}; }

}  // namespace

MuseumRoom::MuseumRoom() : Screen(0, nullptr, nullptr, 0, 0, app::kScreenWidth, app::kScreenHeight, -1) {}

MuseumRoom::~MuseumRoom() = default;

View* MuseumRoom::Child(int32_t id) const { return FindChild(id); }

void MuseumRoom::ApplyArgument(app::ArgumentBlock* block) {
  exhibit_ = -1;
  part_ = page_ = 0;
  if (!block || block->size() < static_cast<size_t>(lm::kRoomArgumentSize)) return;
  int32_t e = -1, p = 0, g = 0;
  block->Read(0, e);
  block->Read(4, p);
  block->Read(8, g);
  exhibit_ = e;
  part_ = p;
  page_ = g;
}

void MuseumRoom::WriteArgument(app::ArgumentBlock* block) {
  if (!block) return;
  block->Write(0, exhibit_);
  block->Write(4, part_);
  block->Write(8, page_);
}

int16_t MuseumRoom::CreateChildren() {
  ViewWindow* w = Window();
  auto plain = [&](int32_t id, const layout::Place& p) {
    auto* v = new View(id, w, this, p.x, p.y, p.w, p.h, 1);
    AddChild(v);
    return v;
  };
  auto button = [&](int32_t id, const layout::Place& p, int32_t help, int32_t layout_flags) {
    auto* b = new PushButton(id, w, this, p.x, p.y, p.w, p.h, 1, layout_flags);
    b->SetHelpId(help);
    AddChild(b);
    buttons_[id] = b;
    return b;
  };
  plain(vw::kBackground, {0, 0, app::kScreenWidth, app::kScreenHeight});
  const ConsoleButtons console =
      AddConsole(*this, kConsoleIds, {lm::cmd::kHub, lm::cmd::kCloseExhibit, lm::cmd::kCloseExhibit, lm::help::kHub});
  buttons_[vw::kVolumeDown] = console.volume_down;
  buttons_[vw::kVolumeUp] = console.volume_up;
  button(vw::kChooseCraft, lm::kChooseCraft, lm::help::kChooseCraft, StripView::kVertical)
      ->SetClickCommand(lm::cmd::kChooseCraft, 0);
  button(vw::kCraftFilm, lm::kCraftFilm, lm::help::kCraftFilm, StripView::kVertical)
      ->SetClickCommand(lm::cmd::kCraftFilm, 0);
  button(vw::kFlyMission, lm::kFlyMission, lm::help::kFlyMission, StripView::kVertical)
      ->SetClickCommand(lm::cmd::kFlyMission, 0);
  button(vw::kInternet, lm::kInternet, lm::help::kInternet, StripView::kVertical)
      ->SetClickCommand(app::kCmdInternetDocument, 0);
  const layout::Place n = lm::kCraftName;
  name_strip_ = new StripView(vw::kCraftName, w, this, n.x, n.y, n.w, n.h, 1, StripView::kVertical);
  AddChild(name_strip_);
  plain(vw::kMainPanel, lm::kMainPanel);
  plain(vw::kPartPanel, lm::kPartPanel);
  part_strip_ = new StripView(vw::kPartStrip, w, this, 0, 0, 0, 0, 1, StripView::kVertical);
  part_strip_->SetHelpId(lm::help::kPartStrip);
  part_strip_->SetEventMask(1u << kNotifyPress);
  AddChild(part_strip_);
  page_strip_ = new StripView(vw::kPageStrip, w, this, 0, 0, 0, 0, 1, StripView::kVertical);
  page_strip_->SetHelpId(lm::help::kPageStrip);
  page_strip_->SetEventMask(1u << kNotifyPress);
  AddChild(page_strip_);
  hot_view_ = new RegionMapView(vw::kHotView, w, this, 0, 0, 0, 0, 1, 0);
  hot_view_->SetHoverCommand(lm::cmd::kHover);
  hot_view_->SetClickCommand(lm::cmd::kClick);
  AddChild(hot_view_);
  plain(vw::kPageView, {0, 0, 0, 0});
  bar_ = new MovieBar(vw::kMovieBar, w, this, lm::kMovieBarX, lm::kMovieBarY, lm::kMovieBarW, 1);
  AddChild(bar_);
  plain(vw::kTextLayer, lm::kTextLayer);
  plain(vw::kCaption, {0, 0, 0, 0});
  namespace ts = layout::shared::txtscrol;
  const layout::Place t = lm::kText;
  text_view_ = new ScrolledTextView(vw::kText, w, this, t.x, t.y, t.w, t.h, ts::kBarWidth, ts::kArrow);
  text_view_->SetFont(2, 0, 12);
  text_view_->SetColors(kTextColour, kPaperColour);
  AddChild(text_view_);
  return 1;
}

int16_t MuseumRoom::CreateMediaItems() {
  AddPictureItem(it::kBackground, lm::kBackgroundPath);
  AddCachedPictureItem(it::kControls, lm::kControlsPath);
  AddCachedPictureItem(it::kConsole, lm::kConsolePath);
  AddCachedPictureItem(it::kMovieBar, lm::kMovieBarPath);
  AddCachedPictureItem(it::kTextScroll, lm::kTextScrollPath);
  AddPictureItem(it::kMainLayer, lm::kMainLayerPath);
  AddPictureItem(it::kSubLayer, lm::kSubLayerPath);
  AddPictureItem(it::kTextLayer, lm::kTextLayerPath);
  AddCachedPictureItem(it::kPartTitle, "");
  AddCachedPictureItem(it::kPageTitle, "");
  return 1;
}

int16_t MuseumRoom::BindMedia() {
  struct Bind {
    int32_t view, item, x, y;
    bool shown;
  };
  namespace sc = lm::scr_ctls;
  const Bind binds[] = {
      {vw::kBackground, it::kBackground, 0, 0, true},
      {vw::kChooseCraft, it::kControls, sc::kChooseCraft.x, sc::kChooseCraft.y, true},
      {vw::kCraftFilm, it::kControls, sc::kCraftFilm.x, sc::kCraftFilm.y, false},
      {vw::kFlyMission, it::kControls, sc::kFlyMission.x, sc::kFlyMission.y, false},
      {vw::kInternet, it::kControls, sc::kInternet.x, sc::kInternet.y, true},
      {vw::kCraftName, it::kControls, sc::kNames.x, sc::kNames.y, true},
      {vw::kMainPanel, it::kMainLayer, 0, 0, false},
      {vw::kPartPanel, it::kSubLayer, 0, 0, false},
      {vw::kPartStrip, it::kPartTitle, 0, 0, false},
      {vw::kPageStrip, it::kPageTitle, 0, 0, false},
      {vw::kMovieBar, it::kMovieBar, 0, 0, false},
      {vw::kTextLayer, it::kTextLayer, 0, 0, false},
  };
  for (const Bind& b : binds) {
    View* v = Child(b.view);
    if (!v) continue;
    v->SetPicture(FindMediaItem(b.item), b.x, b.y);
    v->Show(b.shown ? 1 : 0, kRedrawNone);
    v->Enable(b.shown ? 1 : 0, kRedrawNone);
  }
  for (int32_t id : {vw::kHotView, vw::kPageView, vw::kCaption, vw::kText}) {
    View* v = Child(id);
    v->Show(0, kRedrawNone);
    v->Enable(0, kRedrawNone);
  }
  BindConsole(*this, FindMediaItem(it::kConsole), kConsoleIds);
  if (text_view_->Bar()) text_view_->Bar()->SetPicture(FindMediaItem(it::kTextScroll), 0, 0);
  name_strip_->SetValue(exhibit_ < 0 ? 0 : exhibit_);
  UpdateVolumeButtons(kRedrawNone);
  int16_t ok = GroupView::BindMedia();
  // The text view's own BindMedia shows it; it waits for a "TEXT" record.
  HideText();
  return ok;
}

int16_t MuseumRoom::Reset() {
  text_layer_replaced_ = 0;
  return Screen::Reset();
}

int16_t MuseumRoom::Start() {
  int16_t ok = Screen::Start();
  index_.SetName(lm::kIndexPath);
  index_loaded_ = index_.Load();
  if (index_loaded_ && exhibit_ >= 0) {
    if (OpenExhibit()) {
      OpenPart();
      OpenHotSpots();
      OpenPage();
    } else {
      ForgetExhibit();
    }
  } else {
    ForgetExhibit();
  }
  UpdateOffers(kRedrawNone);
  Flush();
  return ok;
}

// ---- Opening --------------------------------------------------------------------------------------------

bool MuseumRoom::OpenExhibit() {
  auto* title = static_cast<content::CachedPictureItem*>(FindMediaItem(it::kPartTitle));
  if (title) {
    title->Unload();
    title->SetName("");
  }
  has_title_ = false;
  if (exhibit_ < 0) return false;
  const std::string path = museum::FindExhibitScript(index_, exhibit_);
  if (path.empty()) return false;
  exhibit_script_.SetName(path.c_str());
  if (!exhibit_script_.Load()) return false;
  exhibit_plan_ = museum::ReadExhibit(exhibit_script_);
  part_count_ = 0;
  close_views_ = {};
  if (exhibit_plan_.title.present) {
    if (!title) return false;
    title->SetName(exhibit_plan_.title.path.c_str());
    if (!title->Load()) return false;
    const layout::Place& p = exhibit_plan_.title.place;
    part_strip_->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
    part_strip_->SetPicture(title, exhibit_plan_.title.source_x, exhibit_plan_.title.source_y);
    has_title_ = true;
  }
  part_count_ = static_cast<int32_t>(exhibit_plan_.parts.size());
  close_views_ = exhibit_plan_.close_views;
  if (part_ < 0 || part_ >= part_count_) part_ = 0;
  if (name_strip_->Value() != exhibit_) {
    name_strip_->SetValue(exhibit_);
    Dirty(name_strip_);
  }
  if (has_title_) {
    part_strip_->SetValue(lm::NormalFrame(part_));
    part_strip_->Show(1, kRedrawNone);
    part_strip_->Enable(1, kRedrawNone);
    Dirty(part_strip_);
  }
  for (int32_t id : {vw::kMainPanel, vw::kPartPanel}) {
    View* v = Child(id);
    if (v->IsVisible()) continue;
    v->Show(1, kRedrawNone);
    v->Enable(1, kRedrawNone);
    Dirty(v);
  }
  return true;
}

void MuseumRoom::OpenPart() {
  auto* title = static_cast<content::CachedPictureItem*>(FindMediaItem(it::kPageTitle));
  if (title) {
    title->Unload();
    title->SetName("");
  }
  page_count_ = 0;
  part_plan_ = {};
  if (exhibit_ < 0 || part_ < 0 || part_ >= part_count_) return;
  part_script_.SetName(exhibit_plan_.parts[part_].part_script.c_str());
  if (!part_script_.Load()) return;
  part_plan_ = museum::ReadPart(part_script_);
  page_count_ = static_cast<int32_t>(part_plan_.pages.size());
  if (page_ < 0 || page_ >= page_count_) page_ = 0;
  if (!part_plan_.title.present || !title) return;
  title->SetName(part_plan_.title.path.c_str());
  if (!title->Load()) return;
  const layout::Place& p = part_plan_.title.place;
  page_strip_->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
  page_strip_->SetPicture(title, part_plan_.title.source_x, part_plan_.title.source_y);
  page_strip_->SetValue(lm::NormalFrame(page_));
  page_strip_->Show(1, kRedrawNone);
  page_strip_->Enable(1, kRedrawNone);
  Dirty(page_strip_);
}

void MuseumRoom::OpenHotSpots() {
  if (exhibit_ < 0 || part_ < 0 || part_ >= part_count_) return;
  hot_script_.SetName(exhibit_plan_.parts[part_].hot_script.c_str());
  if (!hot_script_.Load()) return;
  const museum::HotPlan plan = museum::ReadHotSpots(hot_script_);
  for (const Step& step : plan.steps) {
    if (step.kind == Step::kPicture) {
      hot_view_->Select(0, 0);
      hot_view_->ClearPicture();
      auto* picture = new content::CachedPictureItem(it::kPartPicture);
      picture->SetName(step.path.c_str());
      ReplaceItem(it::kPartPicture, picture);
      if (!picture->Load()) {
        DeleteMediaItem(picture);
        return;
      }
      const layout::Place& p = step.place;
      Dirty(hot_view_);
      hot_view_->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
      hot_view_->SetPicture(picture, 0, 0);
      hot_view_->Show(1, kRedrawNone);
      hot_view_->Enable(1, kRedrawNone);
      Dirty(hot_view_);
    } else if (step.kind == Step::kMask) {
      hot_view_->Select(0, 0);
      auto map = std::make_unique<content::RegionMapItem>();
      map->SetName(step.path.c_str());
      if (!map->Load()) {
        hot_view_->SetRegionMap(nullptr);
        return;
      }
      hot_view_->SetRegionMap(std::move(map));
    } else if (step.kind == Step::kHot) {
      hot_[step.area] = step.target;
    }
  }
}

void MuseumRoom::OpenPage() {
  if (exhibit_ < 0 || page_ < 0 || page_ >= page_count_) return;
  page_script_.SetName(part_plan_.pages[page_].c_str());
  if (!page_script_.Load()) return;
  const museum::PagePlan plan = museum::ReadPage(page_script_);
  View* page_view = Child(vw::kPageView);
  View* layer = Child(vw::kTextLayer);
  View* caption = Child(vw::kCaption);
  for (const Step& step : plan.steps) {
    const layout::Place& p = step.place;
    switch (step.kind) {
      case Step::kPicture:
      case Step::kMovie: {
        // Whatever view 17 held goes first, and the bar with it.
        page_view->Stop();
        page_view->ClearPicture();
        if (bar_->IsVisible()) Dirty(bar_);
        bar_->Stop();
        bar_->SetMovieView(nullptr);
        bar_->Show(0, kRedrawNone);
        bar_->Enable(0, kRedrawNone);
        Dirty(page_view);
        content::MediaItem* item = nullptr;
        if (step.kind == Step::kMovie) item = new media::MovieItem(it::kPagePicture);
        else item = new content::CachedPictureItem(it::kPagePicture);
        item->SetName(step.path.c_str());
        ReplaceItem(it::kPagePicture, item);
        if (!item->Load()) {
          DeleteMediaItem(item);
          page_view->Show(0, kRedrawNone);
          return;
        }
        page_view->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
        page_view->SetPicture(item, 0, 0);
        page_view->Show(1, kRedrawNone);
        page_view->Enable(1, kRedrawNone);
        Dirty(page_view);
        if (step.kind == Step::kMovie) {
          bar_->SetRect(p.x, p.y + p.h, p.x + p.w, p.y + p.h + MovieBar::kHeight);
          bar_->SetMovieView(page_view);
          bar_->Show(1, kRedrawNone);
          bar_->Enable(1, kRedrawNone);
          Dirty(bar_);
        }
        break;
      }
      case Step::kTextLayer: {
        Dirty(layer);
        layer->ClearPicture();
        auto* picture = new content::PictureItem(it::kTextLayer);
        picture->SetName(step.path.c_str());
        ReplaceItem(it::kTextLayer, picture);
        text_layer_replaced_ = 1;
        layer->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
        if (!picture->Load()) return;
        layer->SetPicture(picture, 0, 0);
        Dirty(layer);
        break;
      }
      case Step::kText: {
        content::TextFile text;
        text.SetName(step.path.c_str());
        if (!text.Load()) break;
        namespace ts = layout::shared::txtscrol;
        Dirty(text_view_);
        text_view_->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
        const int32_t bar = std::min(ts::kBarWidth, std::max(0, p.w));
        if (text_view_->Text()) text_view_->Text()->SetRect(p.x, p.y, p.x + p.w - bar, p.y + p.h);
        if (text_view_->Bar()) text_view_->Bar()->SetRect(p.x + p.w - bar, p.y, p.x + p.w, p.y + p.h);
        text_view_->SetText(std::string(text.Text()));
        text_view_->BindMedia();
        text_view_->Show(1, kRedrawNone);
        text_view_->Enable(1, kRedrawNone);
        Dirty(text_view_);
        if (!layer->IsVisible()) {
          layer->Show(1, kRedrawNone);
          layer->Enable(1, kRedrawNone);
          Dirty(layer);
        }
        break;
      }
      case Step::kCaption: {
        Dirty(caption);
        caption->ClearPicture();
        auto* picture = new content::CachedPictureItem(it::kCaption);
        picture->SetName(step.path.c_str());
        ReplaceItem(it::kCaption, picture);
        if (!picture->Load()) {
          DeleteMediaItem(picture);
          caption->Show(0, kRedrawNone);
          return;
        }
        caption->SetRect(p.x, p.y, p.x + p.w, p.y + p.h);
        caption->SetPicture(picture, 0, 0);
        caption->Show(1, kRedrawNone);
        Dirty(caption);
        break;
      }
      default:
        break;
    }
  }
}

content::MediaItem* MuseumRoom::ReplaceItem(int32_t id, content::MediaItem* item) {
  while (content::MediaItem* old = FindMediaItem(id)) DeleteMediaItem(old);
  AddMediaItem(item);
  return item;
}

// ---- Closing --------------------------------------------------------------------------------------------

void MuseumRoom::ClosePage() {
  View* page_view = Child(vw::kPageView);
  View* layer = Child(vw::kTextLayer);
  View* caption = Child(vw::kCaption);
  if (bar_->IsVisible()) Dirty(bar_);
  bar_->Show(0, kRedrawNone);
  bar_->Enable(0, kRedrawNone);
  bar_->Stop();
  bar_->SetMovieView(nullptr);
  if (page_view->IsVisible()) Dirty(page_view);
  page_view->Stop();
  page_view->ClearPicture();
  page_view->Show(0, kRedrawNone);
  if (text_layer_replaced_) {
    Dirty(layer);
    layer->ClearPicture();
    auto* picture = new content::PictureItem(it::kTextLayer);
    picture->SetName(lm::kTextLayerPath);
    ReplaceItem(it::kTextLayer, picture);
    picture->Load();
    const Rect r = RectOf(lm::kTextLayer);
    layer->SetRect(r.left, r.top, r.right, r.bottom);
    layer->SetPicture(picture, 0, 0);
    Dirty(layer);
    text_layer_replaced_ = 0;
  }
  if (text_view_->IsVisible()) Dirty(text_view_);
  HideText();
  text_view_->SetText(std::string());
  if (caption->IsVisible()) Dirty(caption);
  caption->Show(0, kRedrawNone);
  caption->ClearPicture();
  DeleteMediaItem(it::kPagePicture);
  DeleteMediaItem(it::kCaption);
}

void MuseumRoom::ClosePart() {
  ClosePage();
  if (page_strip_->IsVisible()) Dirty(page_strip_);
  page_strip_->Show(0, kRedrawNone);
  page_strip_->Enable(0, kRedrawNone);
  if (hot_view_->IsVisible()) Dirty(hot_view_);
  hot_view_->Select(0, 0);
  hot_view_->ClearPicture();
  hot_view_->SetRegionMap(nullptr);
  hot_view_->Show(0, kRedrawNone);
  hot_view_->Enable(0, kRedrawNone);
  DeleteMediaItem(it::kPartPicture);
  if (content::MediaItem* title = FindMediaItem(it::kPageTitle)) {
    title->Unload();
    title->SetName("");
  }
  hot_ = {};
  page_count_ = 0;
}

void MuseumRoom::CloseExhibitLevel() {
  ClosePart();
  if (part_strip_->IsVisible()) Dirty(part_strip_);
  part_strip_->Show(0, kRedrawNone);
  part_strip_->Enable(0, kRedrawNone);
  if (content::MediaItem* title = FindMediaItem(it::kPartTitle)) {
    title->Unload();
    title->SetName("");
  }
  part_count_ = 0;
  has_title_ = false;
}

void MuseumRoom::ForgetExhibit() {
  CloseExhibitLevel();
  exhibit_ = -1;
  part_ = page_ = 0;
  close_views_ = {};
  if (name_strip_->Value() != 0) {
    name_strip_->SetValue(0);
    Dirty(name_strip_);
  }
  for (int32_t id : {vw::kMainPanel, vw::kTextLayer, vw::kPartPanel, vw::kCraftFilm, vw::kFlyMission}) {
    View* v = Child(id);
    if (v->IsVisible()) Dirty(v);
    v->Show(0, kRedrawNone);
    if (id == vw::kCraftFilm || id == vw::kFlyMission) v->Enable(0, kRedrawNone);
  }
}

void MuseumRoom::CloseExhibit() {
  if (exhibit_ < 0) return;
  ForgetExhibit();
  Flush();
}

// ---- Choosing -------------------------------------------------------------------------------------------

void MuseumRoom::ShowExhibit(int32_t exhibit) {
  WaitCursor();
  CloseExhibitLevel();
  exhibit_ = exhibit;
  part_ = page_ = 0;
  if (index_loaded_ && OpenExhibit()) {
    OpenPart();
    OpenHotSpots();
    OpenPage();
  } else {
    ForgetExhibit();
  }
  UpdateOffers(kRedrawNone);
  Flush();
  NormalCursor();
}

void MuseumRoom::ChooseCraft() {
  if (!Window()) return;
  WaitCursor();
  content::CachedPictureItem list_picture(0);
  list_picture.SetName(lm::kCraftListPath);
  const bool loaded = list_picture.Load();
  NormalCursor();
  if (!loaded) return;
  namespace cm = lm::craftm;
  PopupList list(0, nullptr, this, 0, 0, cm::kRow.w, cm::kRow.h, cm::kRows, 1);
  list.SetPicture(&list_picture, 0, 0);
  list.SetHighlight(exhibit_ - 1);
  last_list_highlight_ = list.Highlight();
  last_list_rows_ = cm::kRows;
  const int32_t row = RunPopupView(Window(), this, &list, cm::kX, cm::kY);
  list.ClearPicture();
  if (row >= 0 && row < cm::kRows) ShowExhibit(row + 1);
}

void MuseumRoom::OpenList(bool parts) {
  StripView* strip = parts ? part_strip_ : page_strip_;
  const int32_t current = parts ? part_ : page_;
  const int32_t rows = parts ? part_count_ : page_count_;
  const museum::PopupRecord& popup = parts ? exhibit_plan_.popup : part_plan_.popup;
  if (!strip->IsVisible()) return;
  strip->SetValue(lm::ListFrame(current));
  strip->DrawDirect();
  auto back = [&] {
    strip->SetValue(lm::NormalFrame(current));
    strip->DrawComposed();
  };
  if (rows < 1 || !popup.present || popup.row_w < 1 || popup.row_h < 1 || !Window()) {
    back();
    return;
  }
  WaitCursor();
  content::CachedPictureItem list_picture(0);
  list_picture.SetName(popup.path.c_str());
  const bool loaded = list_picture.Load();
  NormalCursor();
  if (!loaded) {
    back();
    return;
  }
  PopupList list(0, nullptr, this, 0, 0, popup.row_w, popup.row_h, rows, 1);
  list.SetPicture(&list_picture, 0, 0);
  list.SetHighlight(current);
  last_list_highlight_ = list.Highlight();
  last_list_rows_ = rows;
  const int32_t chosen = RunPopupView(Window(), this, &list, popup.x, popup.y);
  list.ClearPicture();
  if (chosen < 0 || chosen >= rows || chosen == current) {
    back();
    return;
  }
  strip->SetValue(lm::NormalFrame(chosen));
  strip->DrawComposed();
  if (parts) SelectPart(chosen);
  else SelectPage(chosen);
}

void MuseumRoom::SelectPart(int32_t part) {
  WaitCursor();
  ClosePart();
  part_ = part;
  page_ = 0;
  if (part_strip_->IsVisible()) {
    part_strip_->SetValue(lm::NormalFrame(part_));
    Dirty(part_strip_);
  }
  OpenPart();
  OpenHotSpots();
  OpenPage();
  Flush();
  NormalCursor();
}

void MuseumRoom::SelectPage(int32_t page) {
  WaitCursor();
  ClosePage();
  page_ = page;
  if (page_strip_->IsVisible()) {
    page_strip_->SetValue(lm::NormalFrame(page_));
    Dirty(page_strip_);
  }
  OpenPage();
  Flush();
  NormalCursor();
}

void MuseumRoom::NormalStrips() {
  if (part_strip_->Value() != lm::NormalFrame(part_)) {
    part_strip_->SetValue(lm::NormalFrame(part_));
    if (part_strip_->IsVisible()) Dirty(part_strip_);
  }
  if (page_strip_->Value() != lm::NormalFrame(page_)) {
    page_strip_->SetValue(lm::NormalFrame(page_));
    if (page_strip_->IsVisible()) Dirty(page_strip_);
  }
}

void MuseumRoom::HoverArea(int32_t area) {
  NormalStrips();
  if (area > 0 && area < museum::kHotAreas) {
    const int32_t t = hot_[area];
    if (t >= 1 && t <= part_count_ && part_strip_->IsVisible()) {
      part_strip_->SetValue(lm::LitFrame(t - 1));
      Dirty(part_strip_);
    }
    const int32_t page = t - museum::kPageTargetBase;
    if (page >= 1 && page <= page_count_ && page_strip_->IsVisible()) {
      page_strip_->SetValue(lm::LitFrame(page - 1));
      Dirty(page_strip_);
    }
  }
  Flush();
}

void MuseumRoom::ClickArea(int32_t area) {
  if (area > 0 && area < museum::kHotAreas) {
    const int32_t t = hot_[area];
    const int32_t page = t - museum::kPageTargetBase;
    if (t >= 1 && t <= part_count_ && t - 1 != part_) SelectPart(t - 1);
    else if (page >= 1 && page <= page_count_ && page - 1 != page_) SelectPage(page - 1);
  }
  NormalStrips();
  Flush();
}

// ---- Offers and leaving ---------------------------------------------------------------------------------

void MuseumRoom::UpdateOffers(int32_t redraw) {
  const bool shown = exhibit_ >= 0;
  const std::pair<int32_t, bool> offers[] = {{vw::kCraftFilm, shown && exhibit_ != lm::kNoFilmExhibit},
                                             {vw::kFlyMission, shown && lm::MissionOfExhibit(exhibit_) >= 0}};
  for (const auto& [id, on] : offers) {
    View* v = Child(id);
    if (v->IsVisible() == on && v->IsEnabled() == on) continue;
    v->Show(on ? 1 : 0, kRedrawNone);
    v->Enable(on ? 1 : 0, kRedrawNone);
    Dirty(v);
  }
  if (redraw != kRedrawNone) Flush();
}

void MuseumRoom::UpdateVolumeButtons(int32_t redraw) {
  rooms::UpdateVolumeButtons(buttons_[vw::kVolumeDown], buttons_[vw::kVolumeUp], redraw);
}

void MuseumRoom::Leave(int32_t screen_id, std::unique_ptr<app::ArgumentBlock> block) {
  GoToScreen(owner_, screen_id, std::move(block));
}

void MuseumRoom::FlyMission() {
  if (owner_) owner_->OnCommand(app::kCmdClockRun, 0);
  const int32_t mission = lm::MissionOfExhibit(exhibit_);
  if (mission < 0) return;
  engine::MissionPair pair;
  engine::MissionFileResult r = engine::MissionPair::OpenCd(&pair);
  std::vector<LegRecord> legs(engine::kMaxLegs);
  int used = 0;
  if (r) r = pair.LoadByIndex(mission, legs.data(), &used);
  if (r && !engine::LoadMission(legs.data(), used)) r = {engine::MissionFileError::kChainInvalid, pair.LegsName()};
  if (!r) {
    // The room stays and the active mission is as it was.
    engine::ReportMissionFileError(r);
    return;
  }
  Leave(screens::kBridge, IntBlock(sizeof(int32_t), {21}));
}

int16_t MuseumRoom::OnCommand(int32_t command, intptr_t argument) {
  switch (command) {
    case app::kCmdVolumeUp:
    case app::kCmdVolumeDown:
      return StepVolume(owner_, command, argument, buttons_[vw::kVolumeDown], buttons_[vw::kVolumeUp]);
    case lm::cmd::kHub:
      Leave(screens::kEntryRoom, IntBlock(sizeof(int32_t), {4}));
      return 1;
    case lm::cmd::kChooseCraft:
      ChooseCraft();
      return 1;
    case lm::cmd::kHover:
      HoverArea(static_cast<int32_t>(argument));
      return 1;
    case lm::cmd::kClick:
      ClickArea(static_cast<int32_t>(argument));
      return 1;
    case lm::cmd::kCraftFilm: {
      if (close_views_[0].empty()) return 1;
      auto block = app::ArgumentBlock::Allocate(lm::kFilmArgumentSize);
      if (block) {
        for (int32_t i = 0; i < 2; ++i) {
          const std::string& path = close_views_[i];
          const size_t n = std::min(path.size(), static_cast<size_t>(lm::kPathSize - 1));
          std::memcpy(block->data() + i * lm::kPathSize, path.data(), n);
        }
        block->Write(2 * lm::kPathSize, exhibit_);
        block->Write(2 * lm::kPathSize + 4, part_);
        block->Write(2 * lm::kPathSize + 8, int32_t{0});
      }
      Leave(screens::kCraftFilm, std::move(block));
      return 1;
    }
    case lm::cmd::kFlyMission:
      FlyMission();
      return 1;
    case lm::cmd::kCloseExhibit:
      CloseExhibit();
      return 1;
    default:
      return owner_ ? owner_->OnCommand(command, argument) : 0;
  }
}

void MuseumRoom::OnNotify(int32_t code, View* sender) {
  if (code == kNotifyPress && sender == part_strip_) OpenList(true);
  else if (code == kNotifyPress && sender == page_strip_) OpenList(false);
  else Screen::OnNotify(code, sender);
}

// ---- Painting -------------------------------------------------------------------------------------------

void MuseumRoom::Dirty(const Rect& r) {
  if (r.IsEmpty()) return;
  dirty_ = any_dirty_ ? dirty_.Union(r) : r;
  any_dirty_ = true;
}

void MuseumRoom::Dirty(View* v) {
  if (v) Dirty(v->GetRect());
}

void MuseumRoom::Flush() {
  if (!any_dirty_) return;
  const Rect r = dirty_;
  any_dirty_ = false;
  dirty_ = {};
  if (Window()) DrawComposed(&r);
}

// Its text and bar too: a hidden text that changes would still paint itself.
void MuseumRoom::HideText() {
  text_view_->Show(0, kRedrawNone);
  text_view_->Enable(0, kRedrawNone);
  if (text_view_->Text()) text_view_->Text()->Show(0, kRedrawNone);
  if (text_view_->Bar()) text_view_->Bar()->Show(0, kRedrawNone);
}

void MuseumRoom::WaitCursor() {
  if (auto* a = app::TheApp()) a->ShowCursor(0);
}

void MuseumRoom::NormalCursor() { RequestHitTest(); }

Screen* MakeMuseumRoom(app::ArgumentBlock* argument) { return MakeScreen<MuseumRoom>(argument); }

}  // namespace rooms
