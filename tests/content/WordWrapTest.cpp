#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/WordWrap.h"

using namespace content;

namespace {

// Every character 1 wide, except 'W' (3).
std::array<int32_t, 256> Widths() {
  std::array<int32_t, 256> w;
  w.fill(1);
  w['W'] = 3;
  return w;
}

std::vector<std::string> Wrap(std::string_view text, int32_t width) {
  auto w = Widths();
  std::vector<std::string> lines;
  int32_t start = 0;
  const auto last = static_cast<int32_t>(text.size());
  for (int guard = 0; guard < 1000; ++guard) {
    WrappedLine l = NextLine(text, start, last, w, width);
    lines.emplace_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(l.end - start)));
    if (l.result == kBreakFits) break;
    EXPECT_GT(l.next, start);
    start = l.next;
  }
  return lines;
}

}  // namespace

TEST(BreakLine, Results) {
  auto w = Widths();
  struct Case {
    const char* text;
    int32_t width;
    int32_t result, pos, left;
  } cases[] = {
      {"abc", 10, kBreakFits, 3, 7},
      {"abc def", 5, kBreakAtBlank, 3, 2},    // width runs out in "def": break at the blank run
      {"abcdefgh", 5, kBreakInWord, 5, 0},    // no blank: before the character that did not fit
      {"ab\rcd", 10, kBreakAtBlank, 2, 8},    // carriage return ends the line
      {"ab\r\ncd", 10, kBreakAtBlank, 3, 8},  // ... the break is the line feed after it
      {"ab\r", 10, kBreakFits, 2, 8},         // a final carriage return
      {"ab\r\n", 10, kBreakFits, 3, 8},
      {"  abcdef", 4, kBreakInWord, 4, 0},  // leading blanks are no break point
      {"abcd ", 4, kBreakAtBlank, 4, 0},    // the blank that overflows is the run start
      {"WW", 2, kBreakInWord, 1, -1},       // one character always goes on the line
      {"", 5, kBreakFits, 0, 5},
  };
  for (const Case& c : cases) {
    int32_t avail = c.width, pos = -7;
    std::string_view t(c.text);
    EXPECT_EQ(BreakLine(t, 0, static_cast<int32_t>(t.size()), w, avail, pos), c.result) << c.text;
    EXPECT_EQ(pos, c.pos) << c.text;
    EXPECT_EQ(avail, c.left) << c.text;
  }
}

TEST(BreakLine, Lines) {
  struct Case {
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},  // a long word is split, no character lost
      {"one\r\ntwo\r\n", 20, {"one", "two"}},         // no line-end characters in the last line
      {"one\ntwo", 20, {"one", "two"}},
      {"a\r\rb", 20, {"a", "", "b"}},
      {"word   \r\nnext", 5, {"word", "next"}},
      {"tab\tsep", 4, {"tab", "sep"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text;
}

TEST(BreakLine, RangeIsClamped) {
  auto w = Widths();
  int32_t avail = 10, pos = 0;
  EXPECT_EQ(BreakLine("abc", -4, 99, w, avail, pos), kBreakFits);
  EXPECT_EQ(pos, 3);
  avail = 10;
  EXPECT_EQ(BreakLine("abc def", 4, 7, w, avail, pos), kBreakFits);
  EXPECT_EQ(avail, 7);
}
