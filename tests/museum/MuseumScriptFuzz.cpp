// Any bytes as each of the museum's script kinds: reading never fails, and every plan keeps its limits
// (two close views of at most 255 characters, hot steps inside 0..19 with targets 0, 1..999 or
// 1001..1999, steps only of their script's kinds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "content/ScriptFile.h"
#include "rooms/museum/MuseumScript.h"

using namespace rooms::museum;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  content::ScriptFile s;
  s.SetName(":MEDIA:MUSEUM:FUZZ.TXT");
  if (!s.LoadBytes({data, size})) return 0;
  for (int32_t exhibit : {-1, 0, 1, 17}) (void)FindExhibitScript(s, exhibit);
  const ExhibitPlan exhibit = ReadExhibit(s);
  for (const std::string& v : exhibit.close_views)
    if (v.size() > kMaxCloseViewChars) std::abort();
  (void)ReadPart(s);
  const HotPlan hot = ReadHotSpots(s);
  for (const Step& step : hot.steps) {
    if (step.kind != Step::kPicture && step.kind != Step::kMask && step.kind != Step::kHot) std::abort();
    if (step.kind != Step::kHot) continue;
    if (step.area < 0 || step.area >= kHotAreas) std::abort();
    const bool part = step.target >= 1 && step.target <= 999;
    const bool page = step.target >= 1001 && step.target <= 1999;
    if (step.target != 0 && !part && !page) std::abort();
  }
  (void)HotTable(hot);
  const PagePlan page = ReadPage(s);
  for (const Step& step : page.steps)
    if (step.kind == Step::kMask || step.kind == Step::kHot) std::abort();
  return 0;
}
