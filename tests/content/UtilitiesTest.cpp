#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/Files.h"
#include "base/Memory.h"
#include "content/Charset.h"
#include "content/RectUtil.h"
#include "content/Text.h"
#include "platform/Host.h"

using namespace content;
namespace fs = std::filesystem;

namespace {

fs::path TempDir(const char* tag) {
  fs::path d = fs::temp_directory_path() / ("astravel_" + std::string(tag) + "_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

}  // namespace

TEST(Rect, IntersectAndUnion) {
  struct Case {
    Rect a, b;
    bool intersects;
    Rect intersection;
    bool unites;
    Rect united;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}, true, {0, 0, 20, 10}},  // touching edges
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}, true, {0, 0, 20, 20}},
      {{3, 3, 3, 3}, {10, 10, 20, 20}, false, {}, true, {10, 10, 20, 20}},  // empty input
      {{10, 10, 20, 20}, {0, 0, 0, 0}, false, {}, true, {10, 10, 20, 20}},
      {{0, 0, 0, 0}, {4, 4, 4, 4}, false, {}, false, {}},           // both empty
      {{0, 0, 0, 5}, {1, 1, 1, 9}, false, {}, true, {0, 0, 1, 9}},  // zero width is not degenerate
  };
  for (const Case& c : cases) {
    Rect out{1, 2, 3, 4};
    EXPECT_EQ(RectIntersect(c.a, c.b, out), c.intersects);
    EXPECT_EQ(out, c.intersection);
    out = Rect{1, 2, 3, 4};
    EXPECT_EQ(RectUnion(c.a, c.b, out), c.unites);
    EXPECT_EQ(out, c.united);
  }
  Rect r;
  RectSet(r, 1, 2, 5, 6);
  RectOffset(r, 10, -2);
  EXPECT_EQ(r, (Rect{11, 0, 15, 4}));
  EXPECT_TRUE(RectContains(r, 11, 0));
  EXPECT_FALSE(RectContains(r, 15, 0));
  EXPECT_FALSE(RectContains(r, 11, 4));
}

TEST(Text, MapRange) {
  struct Case {
    int32_t x, x0, x1, y0, y1, want;
  } cases[] = {
      {32768, 0, 65535, 0, 255, 128},
      {0, 0, 65535, 0, 255, 0},
      {65535, 0, 65535, 0, 255, 255},
      {-5, 0, 10, 3, 7, 3},
      {99, 0, 10, 3, 7, 7},
      {5, 0, 10, 0, 100, 50},
      {5, 5, 5, 1, 2, 1},
      {INT32_MIN + 1, INT32_MIN, INT32_MAX, 0, 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MapRange(c.x, c.x0, c.x1, c.y0, c.y1), c.want) << c.x;
}

TEST(Text, CompareN) {
  EXPECT_EQ(CompareN("APOLLO 11", "apollo", 6, true), 0);
  EXPECT_NE(CompareN("APOLLO 11", "apollo", 6, false), 0);
  EXPECT_EQ(CompareN("abc", "abd", 2, false), 0);
  EXPECT_LT(CompareN("abc", "abd", 3, false), 0);
  EXPECT_GT(CompareN("abd", "ab", 5, false), 0);
  EXPECT_EQ(CompareN("ab", "ab", 9, false), 0);  // stops at the zero
  EXPECT_EQ(CompareN("\xE9t\xE9", "\xC9T\xC9", 3, true), 0);
}

TEST(Text, Parse) {
  struct IntCase {
    const char* text;
    int32_t want;
  } ints[] = {
      {"42", 42},
      {"  -17xyz", -17},
      {"+8", 8},
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {"\t 7", 7},
  };
  for (const IntCase& c : ints) EXPECT_EQ(ParseInt(c.text), c.want) << c.text;
  struct RealCase {
    const char* text;
    double want;
  } reals[] = {
      {"1.5", 1.5}, {" -2.25e2x", -225.0}, {".5", 0.5},   {"3.", 3.0},  {"", 0.0},
      {"e5", 0.0},  {"1e", 1.0},           {"0x10", 0.0}, {"inf", 0.0}, {"7e-1", 0.7},
  };
  for (const RealCase& c : reals) EXPECT_DOUBLE_EQ(ParseReal(c.text), c.want) << c.text;
  EXPECT_TRUE(std::isinf(ParseReal("1e999")));
  // Only the first 255 characters count.
  EXPECT_EQ(ParseInt(std::string(254, ' ') + "56"), 5);
  EXPECT_EQ(ParseInt(std::string(255, ' ') + "5"), 0);
}

TEST(Text, CaseAndPrefixes) {
  char buf[16] = "abc\xE9\xFF\xF7\xB5";
  UpperCase(buf, std::strlen(buf));
  EXPECT_STREQ(buf, "ABC\xC9\x9F\xF7\xB5");
  EXPECT_EQ(UpperChar('z'), 'Z');
  EXPECT_EQ(UpperChar(0x9A), 0x8A);

  char p[8] = {3, 'a', 'b', 'c', 0, 0, 0, 0};
  LengthPrefixedToC(p, sizeof p);
  EXPECT_STREQ(p, "abc");
  CToLengthPrefixed(p, sizeof p);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(std::string(p + 1, 3), "abc");
  char small[4] = {100, 'x', 'y', 'z'};  // claims more than the buffer holds
  LengthPrefixedToC(small, sizeof small);
  EXPECT_STREQ(small, "xyz");
}

TEST(Text, Swap) {
  uint16_t a = 0x1234;
  Swap16(a);
  EXPECT_EQ(a, 0x3412);
  uint32_t b = 0x11223344;
  Swap32(b);
  EXPECT_EQ(b, 0x44332211u);
  int32_t c = 0x000000FF;
  Swap32(c);
  EXPECT_EQ(static_cast<uint32_t>(c), 0xFF000000u);
}

TEST(Charset, MacRomanAndUtf8) {
  EXPECT_EQ(MacToAnsi(0x8E), 0xE9);
  EXPECT_EQ(MacToAnsi(0xB0), 0x20);
  EXPECT_EQ(MacToAnsi(0x41), 0x41);
  EXPECT_EQ(MacToAnsi(0xD5), 0x92);
  EXPECT_EQ(MacToAnsi(0xFF), 0x20);
  EXPECT_EQ(AnsiToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(Utf8ToAnsi("Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "Caf\xE9 \x80 ?");
  for (int c = 0; c < 256; ++c) {
    std::string one(1, static_cast<char>(c));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one) << c;
  }
}

TEST(Memory, ZeroFilledBlocks) {
  base::MemBlock b = base::MemBlock::Alloc(64);
  ASSERT_TRUE(b);
  EXPECT_EQ(b.Size(), 64u);
  auto* p = static_cast<uint8_t*>(b.Lock());
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
  base::MemFill(p, 0xAB, 64);
  EXPECT_FALSE(b.Resize(128));  // locked blocks keep their place
  b.Unlock();
  ASSERT_TRUE(b.Resize(128));
  p = static_cast<uint8_t*>(b.Lock());
  EXPECT_EQ(p[63], 0xAB);
  for (int i = 64; i < 128; ++i) ASSERT_EQ(p[i], 0);
  b.Unlock();
  MemMakeDiscardable(b.Get());
  EXPECT_NE(b.Lock(), nullptr);
  b.Unlock();

  void* q = base::MemAllocLocked(10);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(base::MemEqual(q, "\0\0\0\0\0\0\0\0\0\0", 10));
  base::MemFreeLocked(q);
  base::MemFreeLocked(nullptr);
  base::MemFree(nullptr);
  EXPECT_EQ(base::MemLock(nullptr), nullptr);
  EXPECT_EQ(base::MemAlloc(base::kMemLimit + 1), nullptr);
  EXPECT_FALSE(base::MemEqual("ab", "ac", 2));
}

TEST(Files, HandlesAndSizes) {
  fs::path d = TempDir("files");
  EXPECT_EQ(FileOpen(d / "missing", base::kFileRead), base::kNoFile);
  EXPECT_EQ(FileOpen(d, base::kFileRead), base::kNoFile);  // a directory is no file
  base::FileClose(base::kNoFile);
  EXPECT_EQ(base::FileRead(base::kNoFile, 4, nullptr), 0);
  EXPECT_EQ(base::FileSize(base::kNoFile), -1);

  base::FileHandle h = base::FileCreate(d / "a.bin");
  ASSERT_NE(h, base::kNoFile);
  EXPECT_EQ(base::FileWrite(h, 5, "hello"), 5);
  EXPECT_EQ(FileSeek(h, base::kSeekStart, 1), 1);
  EXPECT_EQ(base::FileSize(h), 5);
  EXPECT_EQ(base::FileTell(h), 1);  // size leaves the position where it was
  char buf[8] = {};
  EXPECT_EQ(base::FileRead(h, 8, buf), 4);
  EXPECT_STREQ(buf, "ello");
  EXPECT_EQ(FileSeek(h, base::kSeekEnd, -2), 3);
  EXPECT_EQ(base::FileSeek(h, 7, 0), -1);
  base::FileClose(h);

  h = base::FileCreate(d / "a.bin");  // truncates
  EXPECT_EQ(base::FileSize(h), 0);
  base::FileClose(h);
  {
    base::ScopedFile f(base::FileOpen(d / "a.bin", base::kFileRead | base::kFileDenyWrite));
    EXPECT_TRUE(f.IsOpen());
  }
  EXPECT_EQ(base::FileDelete(d / "a.bin"), 0);
  EXPECT_EQ(base::FileDelete(d / "a.bin"), -1);
  fs::remove_all(d);
}

namespace {

class FakeClock : public host::Clock {
 public:
  uint32_t now = 0xFFFFFF00u;  // wraps during the wait
  uint32_t Ticks() override { return now; }
  void Sleep(uint32_t ms) override { now += ms > 7 ? 7 : ms; }
  void Yield() override { now += 1; }
};

}  // namespace

TEST(Text, WaitLetsTheClockAdvance) {
  FakeClock clock;
  host::Host h;
  h.clock = &clock;
  host::Install(h);
  const uint32_t start = clock.now;
  Wait(500);
  EXPECT_EQ(clock.now - start, 500u);
  host::Install(host::Host{});
}
