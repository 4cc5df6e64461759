// Lecture and slide scripts over arbitrary bytes: the options (numbers unique), every slide (times never
// below 0) and the slider's sums for the record count, which stay in 0..1000 and seek inside the slides.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>

#include "content/ScriptFile.h"
#include "rooms/library/LectureScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rooms::lectures;
  content::ScriptFile script;
  if (!script.LoadBytes(std::span<const uint8_t>(data, size))) return 0;
  const OptionsPlan plan = ReadOptions(script);
  std::set<int32_t> numbers;
  for (const Option& o : plan.options)
    if (!numbers.insert(o.number).second) std::abort();
  const int32_t count = script.RecordCount();
  for (int32_t i = -1; i <= count; ++i) {
    const Slide s = ReadSlide(script, i);
    if (s.time_ms < 0) std::abort();
    if (i >= 0 && i < count) {
      const int32_t v = SliderAfterSlide(i, count);
      if (v < 0 || v > 1000) std::abort();
      const int32_t back = SlideForSlider(v, count);
      if (count > 1 && (back < 0 || back >= count)) std::abort();
    }
  }
  FindBodyRecord(script, count ? script.GetInt(0, 0) : 0);
  return 0;
}
