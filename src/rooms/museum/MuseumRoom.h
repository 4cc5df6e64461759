// The spacecraft museum (screen 30006): the user picks a craft; its exhibit is split into parts (a big
// picture whose hot areas lead on) and each part into pages (a picture or movie, a text and a caption).
// Everything below the fixed controls comes from the scripts under ":MEDIA:MUSEUM:".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "content/ScriptFile.h"
#include "rooms/museum/MuseumScript.h"
#include "view/GroupView.h"

class MovieBar;
class PushButton;
class RegionMapView;
class ScrolledTextView;
class StripView;

namespace rooms {

class MuseumRoom : public Screen {
 public:
  MuseumRoom();
  ~MuseumRoom() override;

  int16_t OnCommand(int32_t command, intptr_t argument) override;
  void OnNotify(int32_t code, View* sender) override;
  int16_t CreateChildren() override;
  int16_t CreateMediaItems() override;
  int16_t BindMedia() override;
  int16_t Reset() override;
  int16_t Start() override;
  void WriteArgument(app::ArgumentBlock* block) override;
  void ApplyArgument(app::ArgumentBlock* block) override;

  int32_t Exhibit() const { return exhibit_; }
  int32_t Part() const { return part_; }
  int32_t Page() const { return page_; }
  int32_t PartCount() const { return part_count_; }
  int32_t PageCount() const { return page_count_; }
  int32_t HotTarget(int32_t area) const { return area >= 0 && area < museum::kHotAreas ? hot_[area] : 0; }
  const std::string& CloseView(int32_t i) const { return close_views_[i & 1]; }
  bool TextLayerReplaced() const { return text_layer_replaced_ != 0; }
  RegionMapView* HotView() const { return hot_view_; }
  ScrolledTextView* TextView() const { return text_view_; }
  MovieBar* Bar() const { return bar_; }
  // The rows the last list opened with, and its row count (-1 before any).
  int32_t LastListHighlight() const { return last_list_highlight_; }
  int32_t LastListRows() const { return last_list_rows_; }

  // Commands 10001-10006 and the list presses, for the tests as for the controls.
  void ChooseCraft();
  void OpenList(bool parts);
  void HoverArea(int32_t area);
  void ClickArea(int32_t area);
  void CloseExhibit();
  void FlyMission();
  // Opens an exhibit as the craft list does (closing the one shown first), and a part or page as the
  // lists and hot areas do.
  void ShowExhibit(int32_t exhibit);
  void SelectPart(int32_t part);
  void SelectPage(int32_t page);

 private:
  bool OpenExhibit();
  void OpenPart();
  void OpenHotSpots();
  void OpenPage();
  void ClosePage();
  void ClosePart();
  void CloseExhibitLevel();
  // As after closing an exhibit, for one that does not open.
  void ForgetExhibit();
  void UpdateOffers(int32_t redraw);
  void UpdateVolumeButtons(int32_t redraw);
  void NormalStrips();
  void Leave(int32_t screen_id, std::unique_ptr<app::ArgumentBlock> block);
  // Collects areas to repaint; Flush paints them composed at once.
  void Dirty(const Rect& r);
  void Dirty(View* v);
  void Flush();
  void HideText();
  void WaitCursor();
  void NormalCursor();
  content::MediaItem* ReplaceItem(int32_t id, content::MediaItem* item);
  View* Child(int32_t id) const;

  content::ScriptFile index_, exhibit_script_, part_script_, hot_script_, page_script_;
  museum::ExhibitPlan exhibit_plan_;
  museum::PartPlan part_plan_;
  std::array<std::string, 2> close_views_;
  int32_t exhibit_ = -1;
  int32_t part_count_ = 0;
  int32_t part_ = 0;
  int32_t page_count_ = 0;
  int32_t page_ = 0;
  RegionMapView* hot_view_ = nullptr;
  ScrolledTextView* text_view_ = nullptr;
  std::array<int32_t, museum::kHotAreas> hot_{};
  int16_t text_layer_replaced_ = 0;
  bool index_loaded_ = false;
  bool has_title_ = false;

  MovieBar* bar_ = nullptr;
  StripView* part_strip_ = nullptr;
  StripView* page_strip_ = nullptr;
  StripView* name_strip_ = nullptr;
  PushButton* buttons_[11] = {};
  Rect dirty_{};
  bool any_dirty_ = false;
  int32_t last_list_highlight_ = -1;
  int32_t last_list_rows_ = -1;
};

}  // namespace rooms
