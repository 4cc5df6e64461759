// The museum's four script kinds read into plain plans: what to load, where, and the hot table. Nothing
// here loads a picture or touches a view; the room carries the plans out in their order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rooms/layout/Layout.h"

namespace content {
class ScriptFile;
}

namespace rooms::museum {

inline constexpr int32_t kHotAreas = 20;
inline constexpr int32_t kPageTargetBase = 1000;
inline constexpr size_t kMaxCloseViewChars = 255;

// "TITLE": a title strip's picture, its place and the source point of frame 0.
struct TitleRecord {
  bool present = false;
  std::string path;
  layout::Place place;
  int32_t source_x = 0, source_y = 0;
};

// "POPUP": the list picture, where it opens and one row's size.
struct PopupRecord {
  bool present = false;
  std::string path;
  int32_t x = 0, y = 0;
  int32_t row_w = 0, row_h = 0;
};

struct PartRef {
  std::string part_script;
  std::string hot_script;
};

struct ExhibitPlan {
  TitleRecord title;  // the last "TITLE" (each one replaces the one before)
  std::vector<PartRef> parts;
  std::array<std::string, 2> close_views;  // the first two "CLOSE_VIEW" records, cut at 255 characters
  PopupRecord popup;                       // the first "POPUP"
};

struct PartPlan {
  TitleRecord title;
  std::vector<std::string> pages;  // page script paths, in order
  PopupRecord popup;
};

// One step of a hot-spot or page script, in the script's order.
struct Step {
  enum Kind : int32_t { kPicture, kMask, kHot, kMovie, kTextLayer, kText, kCaption };
  Kind kind = kPicture;
  std::string path;
  layout::Place place;
  int32_t area = 0;    // kHot
  int32_t target = 0;  // kHot: 1..999 a part, 1001..1999 a page, 0 nothing
};

struct HotPlan {
  std::vector<Step> steps;  // kPicture, kMask and kHot
};

struct PagePlan {
  std::vector<Step> steps;  // kPicture, kMovie, kTextLayer, kText, kCaption
};

// The exhibit script path of the index record whose field 0 is `exhibit`; empty when none.
std::string FindExhibitScript(const content::ScriptFile& index, int32_t exhibit);
ExhibitPlan ReadExhibit(const content::ScriptFile& script);
PartPlan ReadPart(const content::ScriptFile& script);
HotPlan ReadHotSpots(const content::ScriptFile& script);
PagePlan ReadPage(const content::ScriptFile& script);

// What a "HOT" record stores: -1 for an area outside 0..19 or an unknown kind (the record is ignored),
// else the table value (0 for a target outside 1..999).
struct HotEntry {
  int32_t area = -1;
  int32_t value = 0;
};
HotEntry ReadHot(int32_t area, const std::string& kind, int32_t target);

// The hot table a plan's "HOT" steps fill, when every step before them succeeds.
std::array<int32_t, kHotAreas> HotTable(const HotPlan& plan);

}  // namespace rooms::museum
