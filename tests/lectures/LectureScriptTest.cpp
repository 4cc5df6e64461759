// The lectures room's scripts in memory: the body's index record and its fallback, the option records
// (a repeated number keeps its first), the four slide kinds with their times, and the slider's sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ScriptFile.h"
#include "rooms/library/LectureScript.h"

namespace {

using namespace rooms::lectures;

struct Script {
  content::ScriptFile file;
  explicit Script(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_TRUE(file.LoadBytes(bytes));
  }
};

TEST(LectureScript, TheBodysRecordOrTheFirst) {
  Script index("0\tMercury\t:M.TXT\r4\tJupiter\t:J.TXT\r13\tIo\t:I.TXT\r");
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {4, 1}, {13, 2}, {2, 0}, {-1, 0}, {99, 0}};
  for (auto [body, record] : cases) EXPECT_EQ(FindBodyRecord(index.file, body), record) << body;
  content::ScriptFile nothing_loaded;
  EXPECT_EQ(FindBodyRecord(nothing_loaded, 4), -1);
}

TEST(LectureScript, OptionsWithTheirPlacesAndARepeatedNumberIgnored) {
  Script s(
      "options_media\t:O.PIC\r"
      "OPTION\t1\t:S1.TXT\t9\t124\t198\t24\t0\t0\r"
      "option\t2\t:S2.TXT\t9\t154\t198\t24\t0\t50\r"
      "OPTION\t1\t:AGAIN.TXT\t9\t184\t198\t24\t0\t100\r");
  const OptionsPlan p = ReadOptions(s.file);
  EXPECT_EQ(p.picture, ":O.PIC");
  ASSERT_EQ(p.options.size(), 2u);
  EXPECT_EQ(FindOption(p, 1)->slides, ":S1.TXT");
  EXPECT_EQ(FindOption(p, 2)->place.y, 154);
  EXPECT_EQ(FindOption(p, 2)->source_y, 50);
  EXPECT_EQ(FindOption(p, 3), nullptr);
}

TEST(LectureScript, ALectureWithoutOptionOneHasNothingToLoadFirst) {
  Script s("OPTIONS_MEDIA\t:O.PIC\rOPTION\t2\t:S2.TXT\t9\t124\t198\t24\t0\t0\r");
  const OptionsPlan p = ReadOptions(s.file);
  EXPECT_EQ(FindOption(p, 1), nullptr);
  EXPECT_NE(FindOption(p, 2), nullptr);
}

TEST(LectureScript, SlideKinds) {
  Script s(
      "MOOV\t:A.MOV\rpict\t:B.PIC\t2500\rPSND\t:C.PIC\t:C.WAV\rMSND\t:D.MOV\t:D.WAV\rPICT\t:E.PIC\t-40\r"
      "WAIT\t:F.PIC\r");
  struct Case {
    int32_t record;
    Slide::Kind kind;
    std::string media, sound;
    int32_t time;
  };
  const Case cases[] = {{0, Slide::kMovie, ":A.MOV", "", 0},
                        {1, Slide::kPicture, ":B.PIC", "", 2500},
                        {2, Slide::kPictureSound, ":C.PIC", ":C.WAV", 0},
                        {3, Slide::kMovieSound, ":D.MOV", ":D.WAV", 0},
                        {4, Slide::kPicture, ":E.PIC", "", 0},
                        {5, Slide::kNone, ":F.PIC", "", 0},
                        {6, Slide::kNone, "", "", 0},
                        {-1, Slide::kNone, "", "", 0}};
  for (const Case& c : cases) {
    const Slide sl = ReadSlide(s.file, c.record);
    EXPECT_EQ(sl.kind, c.kind) << c.record;
    EXPECT_EQ(sl.media, c.media) << c.record;
    EXPECT_EQ(sl.sound, c.sound) << c.record;
    EXPECT_EQ(sl.time_ms, c.time) << c.record;
  }
}

TEST(LectureScript, SliderSums) {
  const std::tuple<int32_t, int32_t, int32_t> after[] = {{0, 1, 1000}, {0, 3, 333},  {1, 3, 666},
                                                         {2, 3, 1000}, {0, 0, 1000}, {0, 2, 500}};
  for (auto [slide, count, value] : after) EXPECT_EQ(SliderAfterSlide(slide, count), value) << slide << "/" << count;
  const std::tuple<int32_t, int32_t, int32_t> seek[] = {{0, 3, 0},    {249, 3, 0},  {250, 3, 1},  {750, 3, 2},
                                                        {1000, 3, 2}, {500, 1, -1}, {500, 0, -1}, {2000, 3, 2}};
  for (auto [value, count, slide] : seek) EXPECT_EQ(SlideForSlider(value, count), slide) << value << "/" << count;
}

}  // namespace
