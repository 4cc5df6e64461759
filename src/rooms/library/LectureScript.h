// What the lectures room reads from its scripts: the body's index record, the option buttons of a
// lecture script and the slides of an option, and the slider's arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/layout/Layout.h"

namespace content {
class ScriptFile;
}

namespace rooms::lectures {

// The record whose field 0 is the body, else record 0 (-1 for an empty index).
int32_t FindBodyRecord(const content::ScriptFile& index, int32_t body);

struct Option {
  int32_t number = 0;
  std::string slides;
  layout::Place place;
  int32_t source_x = 0, source_y = 0;
};

struct OptionsPlan {
  std::string picture;          // "OPTIONS_MEDIA"
  std::vector<Option> options;  // a repeated number keeps its first record
};
OptionsPlan ReadOptions(const content::ScriptFile& lecture);
// The option's record, or null.
const Option* FindOption(const OptionsPlan& plan, int32_t number);

struct Slide {
  enum Kind { kNone, kMovie, kPicture, kPictureSound, kMovieSound };
  Kind kind = kNone;
  std::string media;
  std::string sound;
  int32_t time_ms = 0;  // pictures: below 0 counts as 0
};
Slide ReadSlide(const content::ScriptFile& slides, int32_t record);

// What a "PSND" slide whose sound is missing lasts.
inline constexpr int32_t kSilentPictureMs = 5000;
// Slider value at the end of slide `slide` of `count`.
int32_t SliderAfterSlide(int32_t slide, int32_t count);
// Slide for a slider value; -1 when there is nothing to seek (fewer than two slides).
int32_t SlideForSlider(int32_t value, int32_t count);

}  // namespace rooms::lectures
