#include "view/MenuBar.h"

#include <memory>
#include <string>

#include "app/FwApp.h"
#include "view/ViewSystem.h"

namespace {

const MenuItem kFileItems[] = {{"&Print...", 101}, {"&Quit", 102}};
const MenuItem kViewItems[] = {
    {"&Minimize Window\tCtrl+H", 201}, {"&Full Screen/Window\tCtrl+W", 202}, {"&Show/Hide Menu\tCtrl+M", 203}};
const Menu kMenus[] = {{"&File", kFileItems, 2}, {"&View", kViewItems, 3}};

const RgbColor kFace = RgbColor::From8(192, 192, 192);
const RgbColor kShadow = RgbColor::From8(128, 128, 128);
const RgbColor kHighlight = RgbColor::From8(0, 0, 128);

void UseMenuFont(Surface& s) { s.SetFont(2, 0, 11); }

// Draws "text" with its '&' mnemonic underlined; returns the width drawn.
int32_t DrawMnemonic(Surface& s, int32_t x, int32_t baseline, const std::string& text, RgbColor colour) {
  std::string plain;
  int32_t underline_at = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      underline_at = static_cast<int32_t>(plain.size());
      continue;
    }
    plain.push_back(text[i]);
  }
  s.DrawString(x, baseline, plain.c_str(), colour);
  if (underline_at >= 0) {
    int32_t ux = x + s.MeasureChars(plain.c_str(), underline_at);
    int32_t uw = s.MeasureChars(plain.c_str() + underline_at, 1);
    s.FillRect({ux, baseline + 1, ux + uw, baseline + 2}, colour);
  }
  return s.MeasureString(plain.c_str());
}

std::string Plain(const char* text) {
  std::string p;
  for (const char* c = text; *c; ++c)
    if (*c != '&') p.push_back(*c);
  return p;
}

// The drop-down list of one menu; a click on a row ends it with the row.
class MenuList : public View {
 public:
  explicit MenuList(const Menu& m) : View(0, nullptr, nullptr, 0, 0, 0, 0, -1), menu_(m) { SetEventMask(0); }
  void Measure(Surface& s) {
    UseMenuFont(s);
    int32_t w = 0;
    for (int32_t i = 0; i < menu_.count; ++i) {
      std::string t = menu_.items[i].text;
      size_t tab = t.find('\t');
      int32_t left = s.MeasureString(Plain(t.substr(0, tab).c_str()).c_str());
      int32_t right = tab == std::string::npos ? 0 : s.MeasureString(t.substr(tab + 1).c_str()) + 24;
      w = std::max(w, left + right);
    }
    rect_ = {0, 0, w + 40, menu_.count * kRow + 4};
  }
  void Paint(Surface& s, const Rect&) override {
    Rect r{0, 0, Width(), Height()};
    s.FillRect(r, kFace);
    s.FrameRect(r, kShadow);
    UseMenuFont(s);
    for (int32_t i = 0; i < menu_.count; ++i) {
      Rect row{2, 2 + i * kRow, r.right - 2, 2 + (i + 1) * kRow};
      bool lit = i == hot_;
      if (lit) s.FillRect(row, kHighlight);
      RgbColor ink = lit ? kWhite : kBlack;
      std::string t = menu_.items[i].text;
      size_t tab = t.find('\t');
      DrawMnemonic(s, row.left + 18, row.top + 13, t.substr(0, tab), ink);
      if (tab != std::string::npos) {
        std::string acc = t.substr(tab + 1);
        s.DrawString(row.right - 8 - s.MeasureString(acc.c_str()), row.top + 13, acc.c_str(), ink);
      }
    }
  }
  void OnMouseMove(const MouseEvent& e) override { Track(e); }
  void OnMouseEnter(const MouseEvent& e) override { Track(e); }
  void OnMouseUp(const MouseEvent& e) override {
    if (ContainsLocal(e) && e.y >= 2 && (e.y - 2) / kRow < menu_.count) EndModal((e.y - 2) / kRow);
  }
  void OnKeyDown(int32_t key, uint32_t) override {
    if (key == host::kKeyEscape) EndModal(-1);
    if (key == host::kKeyReturn && hot_ >= 0) EndModal(hot_);
    if (key == host::kKeyDown || key == host::kKeyUp) {
      hot_ = (hot_ + (key == host::kKeyDown ? 1 : menu_.count - 1)) % menu_.count;
      DrawComposed();
    }
  }

 private:
  static constexpr int32_t kRow = 18;
  void Track(const MouseEvent& e) {
    int32_t h = ContainsLocal(e) && e.y >= 2 ? (e.y - 2) / kRow : -1;
    if (h >= menu_.count) h = -1;
    if (h != hot_) {
      hot_ = h;
      DrawComposed();
    }
  }
  const Menu& menu_;
  int32_t hot_ = -1;
};

class MenuBarView : public View {
 public:
  MenuBarView() : View(0, nullptr, nullptr, 0, 0, app::kScreenWidth, kMenuBarHeight, -1) {}
  void Paint(Surface& s, const Rect&) override {
    s.FillRect({0, 0, Width(), Height()}, kFace);
    s.FillRect({0, Height() - 1, Width(), Height()}, kShadow);
    UseMenuFont(s);
    int32_t x = 0;
    for (const auto& m : kMenus) {
      int32_t w = s.MeasureString(Plain(m.title).c_str()) + 16;
      titles_[&m - kMenus] = {x, 0, x + w, Height() - 1};
      DrawMnemonic(s, x + 8, 13, m.title, kBlack);
      x += w;
    }
  }
  void OnMouseDown(const MouseEvent& e) override {
    for (int32_t i = 0; i < 2; ++i)
      if (titles_[i].Contains(e.x, e.y)) Open(i);
  }

 private:
  void Open(int32_t i) {
    auto list = std::make_unique<MenuList>(kMenus[i]);
    PixelSurface scratch;
    if (scratch.Allocate(1, 1) && scratch.Begin()) {
      list->Measure(scratch);
      scratch.End();
    }
    int32_t row = RunPopupView(Window(), nullptr, list.get(), titles_[i].left, kMenuBarHeight);
    if (row >= 0 && row < kMenus[i].count)
      if (auto* a = app::TheApp()) a->OnCommand(kMenus[i].items[row].command, 0);
  }
  Rect titles_[2]{};
};

}  // namespace

const Menu* FrameMenus(int32_t& count) {
  count = 2;
  return kMenus;
}

std::unique_ptr<ViewWindow> MenuBar::Create(app::NativeWindow* frame) {
  auto w = std::make_unique<ViewWindow>();
  if (!frame || !w->Create(kViewWindowClass, "Menu", 0, 0, app::kScreenWidth, kMenuBarHeight, frame, 3)) return nullptr;
  if (!w->CreateOffscreen()) return nullptr;
  auto bar = std::make_unique<MenuBarView>();
  bar->Show(1, kRedrawNone);
  bar->Enable(1, kRedrawNone);
  bar->SetWindow(w.get());
  w->SetRoot(std::move(bar));
  w->ShowNative(true);
  return w;
}
