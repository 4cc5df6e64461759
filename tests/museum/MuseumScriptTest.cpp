// Reading the museum's four script kinds into plans: keywords, fields, order, and the decisions on hot
// areas, targets, repeated and missing records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScriptFile.h"
#include "rooms/layout/Museum.h"
#include "rooms/museum/MuseumScript.h"

namespace {

using namespace rooms::museum;

// Scripts live as long as the test.
const content::ScriptFile& Script(const std::string& text) {
  static std::vector<std::unique_ptr<content::ScriptFile>> kept;
  kept.push_back(std::make_unique<content::ScriptFile>());
  content::ScriptFile& s = *kept.back();
  s.SetName(":MEDIA:MUSEUM:TEST.TXT");
  EXPECT_TRUE(s.LoadBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
  return s;
}

TEST(MuseumScript, TheIndexFindsAnExhibitByItsNumber) {
  const auto& index = Script(
      "; the craft\r\n1\tMariner\t:MEDIA:MUSEUM:A:EXHIBIT.TXT\n"
      "4\tVoyager\t:MEDIA:MUSEUM:VOYAGER:EXHIBIT.TXT\r17\tx\t:P17\n");
  EXPECT_EQ(FindExhibitScript(index, 1), ":MEDIA:MUSEUM:A:EXHIBIT.TXT");
  EXPECT_EQ(FindExhibitScript(index, 4), ":MEDIA:MUSEUM:VOYAGER:EXHIBIT.TXT");
  EXPECT_EQ(FindExhibitScript(index, 17), ":P17");
  for (int32_t missing : {0, 2, -1, 18}) EXPECT_EQ(FindExhibitScript(index, missing), "") << missing;
}

TEST(MuseumScript, AnExhibitScriptGivesItsTitlePartsCloseViewsAndFirstPopup) {
  const std::string long_path(300, 'X');
  const auto& s = Script(
      "TITLE\t:T1.PIC\t19\t40\t250\t16\t0\t5\n"
      "ITEM\t:PART1.TXT\t:HOT1.TXT\n"
      "POPUP\t:LIST.PIC\t19\t57\t250\t15\n"
      "CLOSE_VIEW\t:C1.MOV\n"
      "NOTE\tskipped\n"
      "ITEM\t:PART2.TXT\t:HOT2.TXT\n"
      "POPUP\t:OTHER.PIC\t1\t2\t3\t4\n"
      "CLOSE_VIEW\t" +
      long_path +
      "\n"
      "CLOSE_VIEW\t:THIRD.MOV\n"
      "TITLE\t:T2.PIC\t1\t2\t3\t4\t6\t7\n");
  const ExhibitPlan plan = ReadExhibit(s);
  ASSERT_EQ(plan.parts.size(), 2u);
  EXPECT_EQ(plan.parts[0].part_script, ":PART1.TXT");
  EXPECT_EQ(plan.parts[1].hot_script, ":HOT2.TXT");
  EXPECT_EQ(plan.close_views[0], ":C1.MOV");
  EXPECT_EQ(plan.close_views[1].size(), kMaxCloseViewChars) << "cut at 255 characters";
  ASSERT_TRUE(plan.popup.present);
  EXPECT_EQ(plan.popup.path, ":LIST.PIC") << "the first POPUP is used";
  EXPECT_EQ(plan.popup.x, 19);
  EXPECT_EQ(plan.popup.row_h, 15);
  ASSERT_TRUE(plan.title.present);
  EXPECT_EQ(plan.title.path, ":T2.PIC") << "a later TITLE replaces the earlier one";
  EXPECT_EQ(plan.title.place.w, 3);
  EXPECT_EQ(plan.title.source_x, 6);
  EXPECT_EQ(plan.title.source_y, 7);
}

TEST(MuseumScript, APartScriptGivesItsPagesInOrder) {
  const auto& s = Script("ITEM\tnot read\t:PG1.TXT\nTITLE\t:P.PIC\t305\t40\t316\t16\t0\t0\nITEM\t\t:PG2.TXT\n");
  const PartPlan plan = ReadPart(s);
  ASSERT_EQ(plan.pages.size(), 2u);
  EXPECT_EQ(plan.pages[0], ":PG1.TXT");
  EXPECT_EQ(plan.pages[1], ":PG2.TXT");
  EXPECT_TRUE(plan.title.present);
  EXPECT_EQ(plan.title.place.x, 305);
  EXPECT_FALSE(plan.popup.present) << "no POPUP record";
  const PartPlan empty = ReadPart(Script("TITLE\t:P.PIC\t1\t1\t1\t1\n"));
  EXPECT_TRUE(empty.pages.empty());
}

TEST(MuseumScript, HotRecordsKeepAreasZeroToNineteenAndTargetsOneTo999) {
  struct Case {
    int32_t area;
    const char* kind;
    int32_t target;
    int32_t stored_area, value;
  } cases[] = {
      {1, "MAIN", 2, 1, 2},   {2, "SUBP", 3, 2, 1003}, {0, "MAIN", 1, 0, 1},    {19, "SUBP", 999, 19, 1999},
      {-1, "MAIN", 1, -1, 0}, {20, "MAIN", 1, -1, 0},  {3, "MAIN", 1001, 3, 0}, {3, "SUBP", 1000, 3, 0},
      {4, "MAIN", 0, 4, 0},   {4, "SUBP", -5, 4, 0},   {5, "OTHER", 2, -1, 0},  {5, "main", 2, -1, 0},
  };
  for (const Case& c : cases) {
    const HotEntry e = ReadHot(c.area, c.kind, c.target);
    EXPECT_EQ(e.area, c.stored_area) << c.area << " " << c.kind << " " << c.target;
    EXPECT_EQ(e.value, c.value) << c.area << " " << c.kind << " " << c.target;
  }
}

TEST(MuseumScript, AHotSpotScriptKeepsItsOrderSoThatAFailingStepStopsWhatFollows) {
  const auto& s = Script(
      "HOT\t1\tMAIN\t2\n"
      "PICT\t:PART.PIC\t19\t62\t250\t220\n"
      "HOT\t-1\tMAIN\t2\n"
      "MASK\t:PART.BMP\n"
      "HOT\t20\tSUBP\t1\n"
      "HOT\t2\tSUBP\t1\n"
      "HOT\t3\tMAIN\t1001\n");
  const HotPlan plan = ReadHotSpots(s);
  ASSERT_EQ(plan.steps.size(), 5u) << "areas -1 and 20 are dropped";
  EXPECT_EQ(plan.steps[0].kind, Step::kHot);
  EXPECT_EQ(plan.steps[1].kind, Step::kPicture);
  EXPECT_EQ(plan.steps[1].place.h, 220);
  EXPECT_EQ(plan.steps[2].kind, Step::kMask);
  EXPECT_EQ(plan.steps[2].path, ":PART.BMP");
  const auto table = HotTable(plan);
  EXPECT_EQ(table[1], 2);
  EXPECT_EQ(table[2], 1001);
  EXPECT_EQ(table[3], 0) << "MAIN 1001 must never read as a page";
  EXPECT_EQ(table[0], 0);
}

TEST(MuseumScript, APageScriptGivesEveryKeywordInOrder) {
  const auto& s = Script(
      "PICT\t:A.PIC\t1\t2\t3\t4\r\n"
      "MOOV\t:M.MOV\t5\t6\t7\t8\r\n"
      "; a comment\r\n"
      "TLAYER\t:L.PIC\t9\t292\t270\t179\r\n"
      "TEXT\t:T.TXT\t17\t308\t254\t155\r\n"
      "PTEXT\t:C.PIC\t305\t270\t316\t16\r\n"
      "PICT\t:B.PIC\t1\t1\t1\t1\r\n");
  const PagePlan plan = ReadPage(s);
  const Step::Kind kinds[] = {Step::kPicture, Step::kMovie,   Step::kTextLayer,
                              Step::kText,    Step::kCaption, Step::kPicture};
  ASSERT_EQ(plan.steps.size(), std::size(kinds));
  for (size_t i = 0; i < plan.steps.size(); ++i) EXPECT_EQ(plan.steps[i].kind, kinds[i]) << i;
  EXPECT_EQ(plan.steps[1].path, ":M.MOV");
  EXPECT_EQ(plan.steps[1].place.x, 5);
  EXPECT_EQ(plan.steps[1].place.h, 8);
  EXPECT_EQ(plan.steps[2].place.y, 292);
  EXPECT_EQ(plan.steps[5].path, ":B.PIC");
}

TEST(MuseumScript, EmptyAndShortRecordsReadAsNothingOrZeroes) {
  const PagePlan page = ReadPage(Script("PICT\n\nTEXT\t:T.TXT\n"));
  ASSERT_EQ(page.steps.size(), 2u);
  EXPECT_EQ(page.steps[0].path, "");
  EXPECT_EQ(page.steps[1].place.w, 0);
  EXPECT_TRUE(ReadExhibit(Script("NOTE\n")).parts.empty());
  EXPECT_TRUE(ReadHotSpots(Script("HOT\n\t\t\n")).steps.empty()) << "no kind: ignored";
}

}  // namespace
