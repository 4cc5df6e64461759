#include "rooms/museum/MuseumScript.h"

#include <cstring>

#include "content/ScriptFile.h"

namespace rooms::museum {
namespace {

bool Is(const content::ScriptFile& s, int32_t record, const char* keyword) { return s.GetField(record, 0) == keyword; }

layout::Place PlaceAt(const content::ScriptFile& s, int32_t record, int32_t first) {
  return {s.GetInt(record, first), s.GetInt(record, first + 1), s.GetInt(record, first + 2),
          s.GetInt(record, first + 3)};
}

TitleRecord ReadTitle(const content::ScriptFile& s, int32_t r) {
  TitleRecord t;
  t.present = true;
  t.path = s.GetField(r, 1);
  t.place = PlaceAt(s, r, 2);
  t.source_x = s.GetInt(r, 6);
  t.source_y = s.GetInt(r, 7);
  return t;
}

PopupRecord ReadPopup(const content::ScriptFile& s, int32_t r) {
  PopupRecord p;
  p.present = true;
  p.path = s.GetField(r, 1);
  p.x = s.GetInt(r, 2);
  p.y = s.GetInt(r, 3);
  p.row_w = s.GetInt(r, 4);
  p.row_h = s.GetInt(r, 5);
  return p;
}

Step PlacedStep(const content::ScriptFile& s, int32_t r, Step::Kind kind) {
  Step step;
  step.kind = kind;
  step.path = s.GetField(r, 1);
  step.place = PlaceAt(s, r, 2);
  return step;
}

}  // namespace

std::string FindExhibitScript(const content::ScriptFile& index, int32_t exhibit) {
  for (int32_t r = 0; r < index.RecordCount(); ++r) {
    if (index.GetField(r, 0).empty()) continue;
    if (index.GetInt(r, 0) == exhibit) return index.GetField(r, 2);
  }
  return {};
}

ExhibitPlan ReadExhibit(const content::ScriptFile& s) {
  ExhibitPlan plan;
  size_t views = 0;
  for (int32_t r = 0; r < s.RecordCount(); ++r) {
    if (Is(s, r, "TITLE")) {
      plan.title = ReadTitle(s, r);
    } else if (Is(s, r, "ITEM")) {
      plan.parts.push_back({s.GetField(r, 1), s.GetField(r, 2)});
    } else if (Is(s, r, "CLOSE_VIEW")) {
      if (views < plan.close_views.size()) {
        std::string path = s.GetField(r, 1);
        if (path.size() > kMaxCloseViewChars) path.resize(kMaxCloseViewChars);
        plan.close_views[views++] = std::move(path);
      }
    } else if (Is(s, r, "POPUP")) {
      if (!plan.popup.present) plan.popup = ReadPopup(s, r);
    }
  }
  return plan;
}

PartPlan ReadPart(const content::ScriptFile& s) {
  PartPlan plan;
  for (int32_t r = 0; r < s.RecordCount(); ++r) {
    if (Is(s, r, "TITLE")) plan.title = ReadTitle(s, r);
    else if (Is(s, r, "ITEM")) plan.pages.push_back(s.GetField(r, 2));
    else if (Is(s, r, "POPUP") && !plan.popup.present) plan.popup = ReadPopup(s, r);
  }
  return plan;
}

HotEntry ReadHot(int32_t area, const std::string& kind, int32_t target) {
  HotEntry e;
  if (area < 0 || area >= kHotAreas) return e;
  const bool in_range = target >= 1 && target <= 999;
  if (kind == "MAIN") e.value = in_range ? target : 0;
  else if (kind == "SUBP") e.value = in_range ? target + kPageTargetBase : 0;
  else return e;
  e.area = area;
  return e;
}

HotPlan ReadHotSpots(const content::ScriptFile& s) {
  HotPlan plan;
  for (int32_t r = 0; r < s.RecordCount(); ++r) {
    if (Is(s, r, "PICT")) {
      plan.steps.push_back(PlacedStep(s, r, Step::kPicture));
    } else if (Is(s, r, "MASK")) {
      Step step;
      step.kind = Step::kMask;
      step.path = s.GetField(r, 1);
      plan.steps.push_back(std::move(step));
    } else if (Is(s, r, "HOT")) {
      const HotEntry e = ReadHot(s.GetInt(r, 1), s.GetField(r, 2), s.GetInt(r, 3));
      if (e.area < 0) continue;
      Step step;
      step.kind = Step::kHot;
      step.area = e.area;
      step.target = e.value;
      plan.steps.push_back(std::move(step));
    }
  }
  return plan;
}

PagePlan ReadPage(const content::ScriptFile& s) {
  struct Keyword {
    const char* word;
    Step::Kind kind;
  };
  static constexpr Keyword kWords[] = {{"PICT", Step::kPicture},
                                       {"MOOV", Step::kMovie},
                                       {"TLAYER", Step::kTextLayer},
                                       {"TEXT", Step::kText},
                                       {"PTEXT", Step::kCaption}};
  PagePlan plan;
  for (int32_t r = 0; r < s.RecordCount(); ++r) {
    const std::string word = s.GetField(r, 0);
    for (const Keyword& k : kWords)
      if (word == k.word) {
        plan.steps.push_back(PlacedStep(s, r, k.kind));
        break;
      }
  }
  return plan;
}

std::array<int32_t, kHotAreas> HotTable(const HotPlan& plan) {
  std::array<int32_t, kHotAreas> table{};
  for (const Step& step : plan.steps)
    if (step.kind == Step::kHot && step.area >= 0 && step.area < kHotAreas) table[step.area] = step.target;
  return table;
}

}  // namespace rooms::museum
