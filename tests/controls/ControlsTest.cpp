#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../framework/AppHarness.h"
#include "content/MediaItem.h"
#include "graphics/Surface.h"
#include "view/controls/ListBox.h"
#include "view/controls/PopupList.h"
#include "view/controls/ScrollBar.h"
#include "view/controls/TextField.h"
#include "view/controls/TextView.h"

namespace {

std::vector<std::string> g_log;
int g_beeps = 0;
void CountBeep() { ++g_beeps; }

int Count(const std::string& line) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), line)); }

// A strip whose every pixel tells where it came from: red = source x, green = source y (low bytes).
class FakeStrip : public content::MediaItem {
 public:
  int16_t Draw(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
               const BitMask*) override {
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i)
        s.FillRect({x + i, y + j, x + i + 1, y + j + 1},
                   RgbColor::From8(static_cast<uint8_t>(sx + i), static_cast<uint8_t>(sy + j), 200));
    return 1;
  }
};

// Logs the presses it receives (the popup's outside click must not arrive here).
class PressLogger : public View {
 public:
  PressLogger(int32_t left, int32_t top) : View(9, nullptr, nullptr, left, top, 200, 100, -1) {}
  void OnMouseDown(const MouseEvent&) override { g_log.push_back("logger down"); }
  void Paint(Surface& s, const Rect& clip) override { s.FillRect(clip, RgbColor::From8(0, 96, 0)); }
};

constexpr int32_t kPopupX = 100, kPopupY = 300, kItemW = 80, kItemH = 15, kItems = 4;

// Opens a popup list on release and logs what it returned.
class PopupOpener : public View {
 public:
  PopupOpener(content::MediaItem* strip) : View(8, nullptr, nullptr, 20, 300, 60, 20, -1), strip_(strip) {}
  void OnMouseUp(const MouseEvent& e) override {
    if (!ContainsLocal(e)) return;
    PopupList popup(50, nullptr, nullptr, 0, 0, kItemW, kItemH, kItems, -1);
    popup.SetPicture(strip_, 0, 0);
    int32_t r = RunPopupView(Window(), Owner(), &popup, kPopupX, kPopupY);
    g_log.push_back("popup " + std::to_string(r));
  }
  void Paint(Surface& s, const Rect& clip) override { s.FillRect(clip, RgbColor::From8(128, 0, 0)); }

 private:
  content::MediaItem* strip_;
};

const char* kParagraph =
    "The probe left its parking orbit on the third day and coasted outward for eleven months, its instruments "
    "asleep, until the controllers woke it for the long approach to the ringed planet.\r\n"
    "Supercalifragilisticexpialidociouslylongwordthatcannotfitonanylinewhatsoever ends here.";

class ControlScreen : public Screen {
 public:
  ControlScreen() : Screen(0, nullptr, nullptr, 0, 0, 640, 480, -1) {}
  int16_t CreateChildren() override {
    auto* strip = new FakeStrip();
    AddMediaItem(strip);
    field = new TextField(1, Window(), this, 20, 20, 200, 20, -1);
    field->SetChangeCommand(800, 1);
    field->SetEnterCommand(801, 2);
    list = new ListBox(2, Window(), this, 20, 80, 200, 100, 16, 16);
    std::vector<std::string> rows;
    for (int i = 0; i < 30; ++i) rows.push_back("Row " + std::to_string(i));
    list->SetSource(std::make_unique<StringListSource>(rows));
    list->Select(0);
    list->SetSelectionCommand(810, 0);
    list->SetChosenCommand(811, 0);
    list->SetScrolledCommand(812, 0);
    text = new ScrolledTextView(3, Window(), this, 300, 80, 220, 120, 16, 16);
    text->SetText(kParagraph);
    auto* opener = new PopupOpener(strip);
    auto* logger = new PressLogger(300, 300);
    for (View* v : std::initializer_list<View*>{field, list, text, opener, logger}) {
      AddChild(v);
      v->SetOwner(this);
      v->Show(1, kRedrawNone);
      v->Enable(1, kRedrawNone);
    }
    return 1;
  }
  int16_t Reset() override {
    int16_t ok = Screen::Reset();
    field->SetMaxLength(8);
    return ok;
  }
  void PaintBackground(Surface& s, const Rect& clip) override { s.FillRect(clip, RgbColor::From8(192, 192, 192)); }
  int16_t OnCommand(int32_t command, intptr_t argument) override {
    g_log.push_back(std::to_string(command) + " " + std::to_string(argument));
    return 1;
  }
  TextField* field = nullptr;
  ListBox* list = nullptr;
  ScrolledTextView* text = nullptr;
};

ControlScreen* g_screen = nullptr;
Screen* MakeControlScreen(app::ArgumentBlock*) { return g_screen = new ControlScreen(); }

struct ControlHarness : AppHarness {
  ControlHarness() {
    Launch();
    SetControlBeep(&CountBeep);
    g_beeps = 0;
    ScreenRegistry::Register(31020, &MakeControlScreen);
    app().OnCommand(app::kCmdGotoScreen, 31020);
    driver.Advance(20);
    g_log.clear();
  }
  ~ControlHarness() { SetControlBeep(nullptr); }
  void Keys(std::initializer_list<std::pair<int32_t, uint32_t>> keys) {
    for (auto [k, m] : keys) driver.Key(k, m);
    driver.Advance(5);
  }
  TextField& F() { return *g_screen->field; }
};

constexpr uint32_t kShift = host::kModShift, kCtrl = host::kModCtrl;

}  // namespace

// --- TextField ---------------------------------------------------------------------------------------------

TEST(TextField, TypingDeletingAndCaretMovementWithALimit) {
  ControlHarness h;
  ASSERT_EQ(h.Screen(), 31020);
  h.driver.Click(200, 30);  // right of the (empty) text: the caret goes to the end
  h.driver.Advance(10);
  ASSERT_TRUE(h.F().HasFocus());
  h.driver.Type("abcdefghij");
  h.driver.Advance(10);
  EXPECT_EQ(h.F().Text(), "abcdefgh") << "cut at the limit of 8";
  EXPECT_EQ(g_beeps, 2) << "each refused character beeps";
  EXPECT_EQ(Count("800 1"), 8) << "the change pair after every edit";

  struct Step {
    std::vector<std::pair<int32_t, uint32_t>> keys;
    std::string text;
    int32_t anchor, caret;
  } steps[] = {
      {{{host::kKeyLeft, 0}, {host::kKeyLeft, 0}}, "abcdefgh", 6, 6},
      {{{host::kKeyBack, 0}}, "abcdegh", 5, 5},
      {{{host::kKeyDelete, 0}}, "abcdeh", 5, 5},
      {{{host::kKeyHome, 0}, {host::kKeyDelete, 0}}, "bcdeh", 0, 0},
      {{{host::kKeyBack, 0}}, "bcdeh", 0, 0},  // nothing before the caret
      {{{host::kKeyEnd, 0}, {host::kKeyDelete, 0}}, "bcdeh", 5, 5},
      {{{host::kKeyHome, 0}, {host::kKeyRight, kShift}, {host::kKeyRight, kShift}, {host::kKeyRight, kShift}},
       "bcdeh",
       0,
       3},
      {{{host::kKeyLeft, 0}}, "bcdeh", 2, 2},  // the selection collapses at the new caret
  };
  for (const auto& s : steps) {
    for (auto [k, m] : s.keys) h.driver.Key(k, m);
    h.driver.Advance(5);
    EXPECT_EQ(h.F().Text(), s.text);
    EXPECT_EQ(h.F().Anchor(), s.anchor) << s.text;
    EXPECT_EQ(h.F().Caret(), s.caret) << s.text;
  }

  // Full field: typing beeps; three selected characters and one typed leave 6.
  h.F().SetText("12345678");
  g_beeps = 0;
  h.driver.Type("x");
  h.driver.Advance(5);
  EXPECT_EQ(g_beeps, 1);
  EXPECT_EQ(h.F().Text(), "12345678");
  h.Keys({{host::kKeyHome, 0},
          {host::kKeyRight, 0},
          {host::kKeyRight, kShift},
          {host::kKeyRight, kShift},
          {host::kKeyRight, kShift}});
  h.driver.Type("x");
  h.driver.Advance(5);
  EXPECT_EQ(h.F().Text(), "1x5678");
  EXPECT_EQ(h.F().Length(), 6);
  EXPECT_EQ(g_beeps, 1);

  // Undo, and undo of the undo.
  h.Keys({{'Z', kCtrl}});
  EXPECT_EQ(h.F().Text(), "12345678");
  EXPECT_EQ(h.F().Anchor(), 1);
  EXPECT_EQ(h.F().Caret(), 4);
  h.Keys({{'Z', kCtrl}});
  EXPECT_EQ(h.F().Text(), "1x5678");

  // Ctrl+arrows go by words; Return sends the enter pair.
  h.F().SetText("one two  three");
  h.Keys({{host::kKeyRight, kCtrl}});
  EXPECT_EQ(h.F().Caret(), 4);
  h.Keys({{host::kKeyRight, kCtrl}});
  EXPECT_EQ(h.F().Caret(), 8);
  h.Keys({{host::kKeyLeft, kCtrl}, {host::kKeyLeft, kCtrl}});
  EXPECT_EQ(h.F().Caret(), 0);
  h.Keys({{host::kKeyReturn, 0}});
  EXPECT_EQ(Count("801 2"), 1);
}

TEST(TextField, ClipboardCarriesOneLineBoundedByTheLimit) {
  ControlHarness h;
  h.driver.Click(100, 30);
  h.driver.Advance(10);
  h.driver.host().ClipboardText() = "12\r\nsecond line";
  h.Keys({{'V', kCtrl}});
  EXPECT_EQ(h.F().Text(), "12") << "only the first line";
  h.driver.host().ClipboardText() = "abcdefghijkl";
  h.Keys({{host::kKeyInsert, kShift}});
  EXPECT_EQ(h.F().Text(), "12abcdef") << "bounded by the limit";
  // Copy and cut the selection.
  h.Keys({{host::kKeyHome, 0}, {host::kKeyRight, kShift}, {host::kKeyRight, kShift}, {'C', kCtrl}});
  EXPECT_EQ(h.driver.host().ClipboardText(), "12");
  h.Keys({{host::kKeyEnd, 0}, {host::kKeyLeft, kShift}, {'X', kCtrl}});
  EXPECT_EQ(h.driver.host().ClipboardText(), "f");
  EXPECT_EQ(h.F().Text(), "12abcde");
  h.Keys({{host::kKeyHome, 0}, {host::kKeyRight, kShift}, {host::kKeyDelete, kShift}});
  EXPECT_EQ(h.driver.host().ClipboardText(), "1");
  EXPECT_EQ(h.F().Text(), "2abcde");
}

TEST(TextField, MouseSelectsAndTheCaretBlinksByXor) {
  ControlHarness h;
  h.F().SetText("abcdefgh");
  h.driver.Click(20 + 1, 30);  // in the left margin: before the first character
  h.driver.Advance(10);
  EXPECT_EQ(h.F().Caret(), 0);
  h.driver.Down(20 + 1, 30);
  h.driver.Move(200, 30);  // drag to the right end
  h.driver.Up(200, 30);
  h.driver.Advance(10);
  EXPECT_EQ(h.F().Anchor(), 0);
  EXPECT_EQ(h.F().Caret(), 8);
  EXPECT_FALSE(h.F().Selecting());

  h.Keys({{host::kKeyEnd, 0}});
  Rect c = h.F().CaretRect().Offset(20, 20);
  ASSERT_GT(c.Height(), 0);
  int32_t x = c.left, y = c.top + c.Height() / 2;
  ASSERT_TRUE(h.F().CaretShown());
  h.driver.Advance(20);
  EXPECT_EQ(h.driver.Pixel(x, y), 0x000000u) << "white XOR white background shows black";
  h.driver.RunUntil([&] { return !h.F().CaretShown(); }, 1000, 10);
  h.driver.Advance(10);
  EXPECT_EQ(h.driver.Pixel(x, y), 0xFFFFFFu) << "the second draw takes it away";
  h.driver.RunUntil([&] { return h.F().CaretShown(); }, 1000, 10);
  h.driver.Advance(10);
  EXPECT_EQ(h.driver.Pixel(x, y), 0x000000u);

  h.driver.Click(400, 350);  // elsewhere: the field keeps the focus (the logger does not take it)
  h.F().Focus(false);
  h.driver.Advance(600);
  EXPECT_FALSE(h.F().IsPlaying());
  EXPECT_EQ(h.driver.Pixel(x, y), 0xFFFFFFu) << "no caret without the focus";
}

TEST(TextField, LimitsAndBuffersAtTheEdges) {
  TextField f(1, nullptr, nullptr, 0, 0, 0, 0, -1);
  EXPECT_EQ(f.MaxLength(), 256);
  f.SetText(std::string(300, 'a'));
  EXPECT_EQ(f.Length(), 256);
  f.SetMaxLength(4);
  EXPECT_EQ(f.Text(), "aaaa");
  char small[3];
  EXPECT_EQ(f.GetText(small, 3), 2);
  EXPECT_STREQ(small, "aa");
  EXPECT_EQ(f.GetText(small, 0), 0);
  f.SetMaxLength(-5);
  EXPECT_EQ(f.Length(), 0);
  f.OnChar('x', 1);
  EXPECT_EQ(f.Length(), 0) << "a field of no characters refuses all";
  f.SetMaxLength(10);
  f.OnChar('y', 50);
  EXPECT_EQ(f.Text(), "yyyyy") << "the repeat is capped at 5";
  f.OnChar(7, 1);
  f.OnChar(300, 1);
  EXPECT_EQ(f.Text(), "yyyyy");
  f.OnChar(0xE9, 1);  // Windows-1252 e-acute
  EXPECT_EQ(f.Text(), "yyyyy\xE9");
  f.SetText(nullptr);
  EXPECT_EQ(f.Length(), 0);
  // Painting a field without width or height is harmless.
  PixelSurface s;
  ASSERT_TRUE(s.Allocate(4, 4, PixelFormat::kXrgb8888));
  s.Begin();
  f.SetText("abc");
  f.Paint(s, {0, 0, 0, 0});
  s.End();
  EXPECT_EQ(f.VisibleCount(), 0);
}

TEST(TextField, ScrollsSidewaysToKeepTheCaretInView) {
  TextField f(1, nullptr, nullptr, 0, 0, 60, 20, -1);
  PixelSurface s;
  ASSERT_TRUE(s.Allocate(60, 20, PixelFormat::kXrgb8888));
  auto paint = [&] {
    s.Begin();
    f.Paint(s, {0, 0, 60, 20});
    s.End();
  };
  f.SetText("the quick brown fox jumps over the lazy dog");
  f.Select(f.Length(), f.Length());
  paint();
  EXPECT_GT(f.FirstVisible(), 0);
  EXPECT_EQ(f.FirstVisible() + f.VisibleCount(), f.Length()) << "the line ends at the caret, the text's end";
  EXPECT_LT(f.CaretRect().left, 60);
  f.OnKeyDown(host::kKeyHome, 0);
  paint();
  EXPECT_EQ(f.FirstVisible(), 0);
  EXPECT_GT(f.VisibleCount(), 0);
}

// --- ListBox and ScrollBar -----------------------------------------------------------------------------

TEST(ListBox, ScrollsWithArrowsTrackAndThumbAndKeepsTheSelection) {
  ControlHarness h;
  ListBox& box = *g_screen->list;
  ItemListView& list = *box.List();
  ScrollBar& bar = *box.Bar();
  int32_t lh = list.LineHeight(), vis = list.VisibleItems();
  ASSERT_GE(vis, 3);
  ASSERT_EQ(list.ItemCount(), 30);
  EXPECT_EQ(list.Height(), vis * lh) << "cut to whole lines";
  EXPECT_TRUE(bar.IsEnabled());
  const int32_t most = 30 - vis;

  h.driver.Click(60, 80 + 2 * lh + 1);
  h.driver.Advance(10);
  EXPECT_EQ(box.Selected(), 2);
  EXPECT_EQ(Count("810 0"), 1);

  int32_t bx = 20 + 200 - 8, by = 80;
  // One click on the down arrow: one line.
  h.driver.Click(bx, by + 100 - 4);
  h.driver.Advance(10);
  EXPECT_EQ(list.TopItem(), 1);
  // Held: again after 500 ms, then every 55 ms until the end.
  h.driver.Down(bx, by + 100 - 4);
  h.driver.Advance(5);
  EXPECT_EQ(list.TopItem(), 2) << "at the press";
  h.driver.Advance(480);
  EXPECT_EQ(list.TopItem(), 2);
  h.driver.Advance(40);
  EXPECT_EQ(list.TopItem(), 3) << "after 500 ms";
  h.driver.Advance(55 * 5 + 10);
  EXPECT_GE(list.TopItem(), 3 + 4);
  EXPECT_LE(list.TopItem(), 3 + 6) << "about every 55 ms";
  h.driver.Advance(55 * 40);
  EXPECT_EQ(list.TopItem(), most) << "until the end";
  h.driver.Up(bx, by + 100 - 4);
  h.driver.Advance(10);
  EXPECT_EQ(bar.Value(), 1000);

  // The up arrow, then the track under the thumb pages down.
  h.driver.Click(bx, by + 4);
  h.driver.Advance(10);
  EXPECT_EQ(list.TopItem(), most - 1);
  h.driver.Click(bx, by + 4);
  h.driver.Advance(10);
  for (int i = 0; i < 30; ++i) list.OnCommand(kScrollLineUp, 0);
  EXPECT_EQ(list.TopItem(), 0);
  EXPECT_EQ(bar.ThumbPosition(), 0);
  h.driver.Click(bx, by + 16 + 16 + 5);  // below the thumb
  h.driver.Advance(10);
  EXPECT_EQ(list.TopItem(), vis - 1) << "a page is the visible lines less one";

  // The thumb follows the mouse, snaps back when the mouse strays sideways, and is released at the end.
  int32_t thumb_y = by + 16 + bar.ThumbPosition() + 8;
  h.driver.Down(bx, thumb_y);
  h.driver.Advance(10);
  h.driver.Move(bx, by + 100);
  h.driver.Advance(10);
  EXPECT_EQ(list.TopItem(), most) << "dragged to the bottom";
  h.driver.Move(bx + 40, by + 100);  // more than one arrow size to the right
  h.driver.Advance(10);
  EXPECT_EQ(list.TopItem(), vis - 1) << "snapped back";
  h.driver.Move(bx, by + 16 + (bar.TrackLength() / 2) + 8);
  h.driver.Advance(10);
  h.driver.Up(bx, by + 16 + (bar.TrackLength() / 2) + 8);
  h.driver.Advance(10);
  EXPECT_NEAR(list.TopItem(), most / 2, 1);
  EXPECT_EQ(bar.Value(), list.TopItem() * 1000 / most) << "the bar follows the list";
  EXPECT_EQ(box.Selected(), 2) << "scrolling keeps the selection";
  EXPECT_GT(Count("812 0"), 5) << "scrolled pairs";
}

TEST(ListBox, FewRowsDisableTheBarNoRowsTheList) {
  struct Case {
    int rows;
    bool list_enabled, bar_enabled;
  } cases[] = {{3, true, false}, {0, false, false}, {40, true, true}};
  for (auto c : cases) {
    ListBox box(1, nullptr, nullptr, 0, 0, 100, 5 * 30, 16, 16);
    box.SetFont(0, 0, 8);
    box.SetSource(std::make_unique<StringListSource>(std::vector<std::string>(static_cast<size_t>(c.rows), "r")));
    box.BindMedia();
    box.Reset();
    EXPECT_EQ(box.List()->IsEnabled(), c.list_enabled) << c.rows;
    EXPECT_EQ(box.Bar()->IsEnabled(), c.bar_enabled) << c.rows;
    EXPECT_TRUE(box.List()->IsVisible() && box.Bar()->IsVisible());
  }
}

TEST(ListBox, DoubleClickWithinHalfASecondChooses) {
  ControlHarness h;
  int32_t lh = g_screen->list->List()->LineHeight();
  h.driver.Click(60, 80 + 3 * lh + 1);
  h.driver.Advance(100);
  h.driver.Click(60, 80 + 3 * lh + 1);
  h.driver.Advance(10);
  EXPECT_EQ(Count("811 0"), 1);
  h.driver.Advance(600);
  h.driver.Click(60, 80 + 4 * lh + 1);
  h.driver.Advance(600);
  h.driver.Click(60, 80 + 4 * lh + 1);
  h.driver.Advance(10);
  EXPECT_EQ(Count("811 0"), 1) << "slower than 500 ms: two single clicks";
  EXPECT_EQ(g_screen->list->Selected(), 4);
}

TEST(ListBox, DraggingPastTheEdgeRunsTheListOn) {
  ControlHarness h;
  ItemListView& list = *g_screen->list->List();
  h.driver.Down(60, 82);
  h.driver.Advance(10);
  h.driver.Move(60, 300);  // below the list
  h.driver.Advance(55 * 4 + 5);
  EXPECT_GE(list.TopItem(), 3);
  EXPECT_EQ(list.Selected(), list.TopItem() + list.VisibleItems() - 1) << "the row at the edge";
  h.driver.Up(60, 300);
  h.driver.Advance(10);
}

TEST(ScrollBar, ZeroSizesAreHarmless) {
  ScrollBar bar(1, nullptr, nullptr, 0, 0, 16, 20, 16, -1);  // track of 20 - 48 < 0
  bar.SetValue(700);
  EXPECT_EQ(bar.Value(), 700);
  EXPECT_EQ(bar.ThumbPosition(), 0);
  bar.SetValue(5000);
  EXPECT_EQ(bar.Value(), 1000);
  EXPECT_EQ(ScrolledTop(kScrollTo, 500, 0, 3, 5), 0);
  EXPECT_EQ(ScrolledTop(kScrollPageDown, 0, 8, 10, 5), 5);
  EXPECT_EQ(ScrolledTop(kScrollPageUp, 0, 2, 10, 5), 0);
  EXPECT_EQ(ScrolledTop(kScrollTo, 1000, 0, 10, 4), 6);
  ItemListView flat(2, nullptr, nullptr, 0, 0, 50, 0, -1);
  flat.SetSource(std::make_unique<StringListSource>(std::vector<std::string>{"a", "b"}));
  flat.Reset();
  EXPECT_EQ(flat.VisibleItems(), 0);
  MouseEvent e;
  flat.OnMouseDown(e);
  flat.OnCommand(kScrollTo, 1000);
  EXPECT_EQ(flat.TopItem(), 2) << "count - visible, with nothing visible";
  char buffer[1];
  EXPECT_EQ(flat.SelectedText(buffer, 1), 0);
}

// --- TextView ------------------------------------------------------------------------------------------

TEST(TextView, WrapsIntoLinesNoWiderThanWidthLess20AndScrollsToItsEnd) {
  ControlHarness h;
  TextView& view = *g_screen->text->Text();
  ScrollBar& bar = *g_screen->text->Bar();
  const std::string& text = view.Text();
  ASSERT_GT(view.LineCount(), view.VisibleLines());
  EXPECT_TRUE(bar.IsEnabled());
  std::shared_ptr<Font> font = ControlFont(0, 0, 9);
  std::string joined;
  for (int32_t i = 0; i < view.LineCount(); ++i) {
    std::string_view line = view.LineText(i);
    int32_t w = font->MeasureRun(line.data(), static_cast<int32_t>(line.size()));
    EXPECT_LE(w, view.Width() - 20) << line;
    EXPECT_EQ(line.find('\r'), std::string_view::npos);
    joined += line;
  }
  std::string letters;
  for (char c : text)
    if (c != ' ' && c != '\r' && c != '\n') letters += c;
  std::string joined_letters;
  for (char c : joined)
    if (c != ' ') joined_letters += c;
  EXPECT_EQ(joined_letters, letters) << "no character lost";

  // Drag the thumb to the bottom: the last line is the last one shown.
  int32_t bx = 300 + 220 - 8;
  h.driver.Down(bx, 80 + 16 + 4);
  h.driver.Move(bx, 80 + 200);
  h.driver.Up(bx, 80 + 200);
  h.driver.Advance(10);
  EXPECT_EQ(view.TopLine(), view.LineCount() - view.VisibleLines());
  EXPECT_EQ(bar.Value(), 1000);
  // The arrow cannot go further.
  h.driver.Click(bx, 80 + 120 - 4);
  h.driver.Advance(10);
  EXPECT_EQ(view.TopLine(), view.LineCount() - view.VisibleLines());

  // Lines start 10 pixels in: nothing drawn left of that.
  for (int32_t y = 80; y < 80 + 120; ++y)
    for (int32_t x = 300; x < 310; ++x) ASSERT_EQ(h.driver.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST(TextView, DegenerateSizesAndTexts) {
  TextView none(1, nullptr, nullptr, 0, 0, 0, 0, -1);
  none.SetText("some words that have nowhere to go");
  EXPECT_EQ(none.VisibleLines(), 0);
  EXPECT_GT(none.LineCount(), 0) << "each line holds at least one character";
  none.OnCommand(kScrollPageDown, 0);
  EXPECT_EQ(none.TopLine(), 0) << "a page of no lines";
  none.OnCommand(kScrollTo, 1000);
  EXPECT_EQ(none.TopLine(), none.LineCount());
  TextView v(2, nullptr, nullptr, 0, 0, 200, 100, -1);
  v.SetText(nullptr, 10);
  EXPECT_EQ(v.LineCount(), 0);
  v.SetText("one\r\n\r\ntwo\r\n");
  ASSERT_EQ(v.LineCount(), 3);
  EXPECT_EQ(v.LineText(0), "one");
  EXPECT_EQ(v.LineText(1), "");
  EXPECT_EQ(v.LineText(2), "two");
  EXPECT_EQ(v.LineText(7), "");
}

// --- PopupList -----------------------------------------------------------------------------------------

TEST(PopupList, ReturnsTheClickedRowOrMinusOne) {
  ControlHarness h;
  h.driver.Click(30, 305);  // opens the popup
  h.driver.Advance(20);
  ASSERT_TRUE(g_log.empty());
  // Moving over row 1 highlights it: its highlighted look lies at source y 3 x (height + 1).
  h.driver.Move(kPopupX + 10, kPopupY + kItemH + 5);
  h.driver.Advance(20);
  EXPECT_EQ(h.driver.Pixel(kPopupX + 10, kPopupY + kItemH + 5), (10u << 16) | ((3u * 16 + 5) << 8) | 200u);
  EXPECT_EQ(h.driver.Pixel(kPopupX + 10, kPopupY + 5), (10u << 16) | (5u << 8) | 200u) << "row 0 normal";
  h.driver.Click(kPopupX + 10, kPopupY + 2 * kItemH + 5);
  h.driver.Advance(20);
  EXPECT_EQ(g_log, (std::vector<std::string>{"popup 2"}));

  // An outside click ends it with -1 and reaches nobody.
  g_log.clear();
  h.driver.Click(30, 305);
  h.driver.Advance(20);
  h.driver.Click(400, 350);
  h.driver.Advance(20);
  EXPECT_EQ(g_log, (std::vector<std::string>{"popup -1"}));
  h.driver.Click(400, 350);
  h.driver.Advance(20);
  EXPECT_EQ(g_log.back(), "logger down") << "the next click is delivered again";

  // Keys: Escape is -1; Down from none is the first row, Up from none the last.
  struct Case {
    std::vector<int32_t> keys;
    std::string result;
  } cases[] = {
      {{host::kKeyEscape}, "popup -1"},
      {{host::kKeyDown, host::kKeyDown, host::kKeyReturn}, "popup 1"},
      {{host::kKeyUp, host::kKeyReturn}, "popup 3"},
      {{host::kKeyReturn}, "popup -1"},
  };
  for (const auto& c : cases) {
    g_log.clear();
    h.driver.Click(30, 305);
    h.driver.Advance(20);
    h.driver.Move(10, 10);  // off the list: nothing highlighted
    h.driver.Advance(10);
    for (int32_t k : c.keys) h.driver.Key(k);
    h.driver.Advance(20);
    EXPECT_EQ(g_log, (std::vector<std::string>{c.result})) << c.result;
  }
  // Losing the focus closes it too.
  g_log.clear();
  h.driver.Click(30, 305);
  h.driver.Advance(20);
  h.driver.SetActive(false);
  h.driver.Advance(20);
  h.driver.SetActive(true);
  h.driver.Advance(20);
  EXPECT_EQ(g_log, (std::vector<std::string>{"popup -1"}));
}
