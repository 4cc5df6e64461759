#include "title/CaptionBand.h"

#include "app/FwApp.h"
#include "graphics/Surface.h"

namespace {
constexpr int32_t kLineHeight = 15;
constexpr int32_t kMargin = 10;
constexpr int32_t kMaxLines = 4;
const RgbColor kBand = RgbColor::From8(16, 16, 24);
const RgbColor kInk = RgbColor::From8(255, 255, 255);
}  // namespace

CaptionBand::CaptionBand()
    : View(0, nullptr, nullptr, 0, app::kScreenHeight - (kMaxLines * kLineHeight + 8), app::kScreenWidth,
           kMaxLines * kLineHeight + 8, -1) {}

void CaptionBand::SetText(const std::string& t) { text_ = t; }

std::vector<std::string> CaptionBand::Wrap(Surface& s, const std::string& text, int32_t width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flush_word = [&] {
    if (word.empty()) return;
    std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && s.MeasureString(tried.c_str()) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') flush_word();
    else word.push_back(c);
  }
  flush_word();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void CaptionBand::Paint(Surface& s, const Rect&) {
  if (text_.empty()) return;
  s.SetFont(2, 0, 12);
  std::vector<std::string> lines = Wrap(s, text_, Width() - 2 * kMargin);
  if (lines.size() > static_cast<size_t>(kMaxLines)) lines.erase(lines.begin(), lines.end() - kMaxLines);
  // The band is as tall as its lines, at the bottom of the room.
  int32_t h = static_cast<int32_t>(lines.size()) * kLineHeight + 8;
  int32_t top = Height() - h;
  s.FillRect({0, top, Width(), Height()}, kBand);
  int32_t y = top + 4 + kLineHeight - 3;
  for (const auto& l : lines) {
    int32_t w = s.MeasureString(l.c_str());
    s.DrawString((Width() - w) / 2, y, l.c_str(), kInk);
    y += kLineHeight;
  }
}
