#include "rooms/library/LectureScript.h"

#include <algorithm>
#include <cctype>

#include "content/ScriptFile.h"

namespace rooms::lectures {
namespace {

std::string Keyword(const content::ScriptFile& s, int32_t record) {
  std::string k = s.GetField(record, 0);
  for (char& ch : k) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return k;
}

}  // namespace

int32_t FindBodyRecord(const content::ScriptFile& index, int32_t body) {
  if (index.RecordCount() <= 0) return -1;
  for (int32_t r = 0; r < index.RecordCount(); ++r)
    if (!index.GetField(r, 0).empty() && index.GetInt(r, 0) == body) return r;
  return 0;
}

OptionsPlan ReadOptions(const content::ScriptFile& s) {
  OptionsPlan plan;
  for (int32_t r = 0; r < s.RecordCount(); ++r) {
    const std::string k = Keyword(s, r);
    if (k == "OPTIONS_MEDIA") {
      plan.picture = s.GetField(r, 1);
    } else if (k == "OPTION") {
      Option o;
      o.number = s.GetInt(r, 1);
      if (FindOption(plan, o.number)) continue;
      o.slides = s.GetField(r, 2);
      o.place = {s.GetInt(r, 3), s.GetInt(r, 4), s.GetInt(r, 5), s.GetInt(r, 6)};
      o.source_x = s.GetInt(r, 7);
      o.source_y = s.GetInt(r, 8);
      plan.options.push_back(o);
    }
  }
  return plan;
}

const Option* FindOption(const OptionsPlan& plan, int32_t number) {
  for (const Option& o : plan.options)
    if (o.number == number) return &o;
  return nullptr;
}

Slide ReadSlide(const content::ScriptFile& s, int32_t record) {
  Slide slide;
  if (record < 0 || record >= s.RecordCount()) return slide;
  const std::string k = Keyword(s, record);
  slide.media = s.GetField(record, 1);
  if (k == "MOOV") {
    slide.kind = Slide::kMovie;
  } else if (k == "PICT") {
    slide.kind = Slide::kPicture;
    slide.time_ms = std::max(0, s.GetInt(record, 2));
  } else if (k == "PSND") {
    slide.kind = Slide::kPictureSound;
    slide.sound = s.GetField(record, 2);
  } else if (k == "MSND") {
    slide.kind = Slide::kMovieSound;
    slide.sound = s.GetField(record, 2);
  }
  return slide;
}

int32_t SliderAfterSlide(int32_t slide, int32_t count) {
  if (count <= 1) return 1000;
  return static_cast<int32_t>((int64_t(slide) * 1000 + 1000) / count);
}

int32_t SlideForSlider(int32_t value, int32_t count) {
  if (count <= 1) return -1;
  value = std::clamp(value, 0, 1000);
  return static_cast<int32_t>((int64_t(value) * (count - 1) + 500) / 1000);
}

}  // namespace rooms::lectures
