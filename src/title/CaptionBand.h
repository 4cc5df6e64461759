// A dark band at the bottom of the room with a few word-wrapped lines: the briefing's captions, and the
// line that says where a screenshot went. It takes no clicks: what lies under it still gets them.
#pragma once

#include <string>
#include <vector>

#include "view/View.h"

class CaptionBand : public View {
 public:
  CaptionBand();
  void SetText(const std::string& windows1252);
  const std::string& Text() const { return text_; }
  int16_t HitTest(int32_t x, int32_t y) override { return 0; }
  void Paint(Surface& s, const Rect& clip) override;
  // Lines of at most `width` pixels, as the band shows them.
  static std::vector<std::string> Wrap(Surface& s, const std::string& text, int32_t width);

 private:
  std::string text_;
};
