// The compare room's topic scripts and tile tree, on scripts in memory: levels from codes, the 20-tile
// cap, the deepest level given, clamped or taken from the tiles, a tile without a level, the tree's
// values and enabled flags after each press, keys summed in 64 bits, and the detail lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ScriptFile.h"
#include "rooms/library/CompareTopic.h"

namespace {

using namespace rooms::compare;

struct Script {
  content::ScriptFile file;
  explicit Script(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_TRUE(file.LoadBytes(bytes));
  }
};

std::string Item(int32_t code, const std::string& key = "", const std::string& detail = "") {
  std::string r = "ITEM\t:T.PIC\t0\t0\t10\t10\t0\t0\t" + std::to_string(code);
  if (!key.empty()) r += "\t" + key + "\t" + detail;
  return r + "\r";
}

// The tree of the generated topics: heads 1-3, "all" sub-choices c0, bodies c1, c2.
std::string Tree(const std::string& power = "POWER\t1\r") {
  std::string s = power + "PICT\t:P.PIC\t9\t15\t198\t210\t0\t0\r";
  for (int32_t c : {1, 2, 3}) s += Item(c, std::to_string(10 * c), ":D.TXT");
  for (int32_t c : {10, 11, 12, 20, 21, 30, 31}) s += Item(c, c % 10 ? std::to_string(c) : "", ":D.TXT");
  return s;
}

int32_t IndexOf(const TopicPlan& p, int32_t code) {
  for (size_t i = 0; i < p.tiles.size(); ++i)
    if (p.tiles[i].code == code) return static_cast<int32_t>(i);
  return -1;
}

TEST(CompareTopic, LevelsComeFromTheDigits) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 0},  {9, 0},   {10, 1},    {99, 1},        {100, 2},
                                               {0, -1}, {-5, -1}, {12345, 4}, {2147483647, 9}};
  for (auto [code, level] : cases) EXPECT_EQ(LevelOfCode(code), level) << code;
}

TEST(CompareTopic, ReadsPictureTilesAndTheFirstItem) {
  Script s("# a comment line\r" + Tree());
  const TopicPlan p = ReadTopic(s.file);
  EXPECT_TRUE(p.has_picture);
  EXPECT_EQ(p.picture, ":P.PIC");
  EXPECT_EQ(p.picture_place.x, 9);
  EXPECT_EQ(p.picture_place.h, 210);
  EXPECT_EQ(p.tile_sheet, ":T.PIC");
  EXPECT_EQ(p.first_item, 2) << "comment lines are no records";
  ASSERT_EQ(p.tiles.size(), 10u);
  EXPECT_EQ(p.deepest, 1);
  EXPECT_EQ(p.tiles[3].code, 10);
  EXPECT_EQ(p.tiles[3].level, 1);
}

TEST(CompareTopic, TwentyFiveTilesStopAtTwentyAndPowerTwelveIsClampedToNine) {
  std::string s = "POWER\t12\r";
  for (int32_t i = 1; i <= 25; ++i) s += Item(i);
  Script script(s);
  const TopicPlan p = ReadTopic(script.file);
  EXPECT_EQ(p.tiles.size(), static_cast<size_t>(kMaxTiles));
  EXPECT_EQ(p.tiles.back().code, 20);
  EXPECT_EQ(p.deepest, 9);
  // Level 0 with L = 9: the digit counts 10^9, a key beyond 32 bits for 3 and above.
  std::vector<TileState> states(p.tiles.size());
  const int64_t key = PressTile(p.tiles, p.deepest, 4, states);
  EXPECT_EQ(key, 5'000'000'000LL);
  Script details("ITEM\t:T.PIC\t0\t0\t1\t1\t0\t0\t5\t705032704\t:D.TXT\r");
  // The key truncated to 32 bits would match this record; the 64-bit key matches nothing.
  EXPECT_EQ(FindDetailRecord(details.file, 0, key), -1);
  EXPECT_EQ(FindDetailRecord(details.file, 0, 705032704), 0);
}

TEST(CompareTopic, DeepestLevelWithoutPowerOrWithMinusOne) {
  struct Case {
    std::string power;
    int32_t deepest;
    int32_t first_level;
  };
  const Case cases[] = {{"", 1, 0}, {"POWER\t-1\r", 1, 0}, {"POWER\t-7\r", 0, 0}, {"POWER\t3\r", 3, 0}};
  for (const Case& c : cases) {
    Script s(c.power + Item(100) + Item(10) + Item(1000));
    const TopicPlan p = ReadTopic(s.file);
    if (c.power.empty()) {
      EXPECT_EQ(p.deepest, 3) << "no POWER: the deepest tile's level";
    } else {
      EXPECT_EQ(p.deepest, c.deepest) << c.power;
    }
    if (c.power == "POWER\t-1\r") {
      EXPECT_EQ(p.tiles[0].level, c.first_level);
    } else {
      EXPECT_EQ(p.tiles[0].level, 2);
    }
  }
}

TEST(CompareTopic, ACodeZeroTileHasNoLevelAndIsNeverChanged) {
  Script s("POWER\t1\r" + Item(1) + Item(0) + Item(10) + Item(11));
  const TopicPlan p = ReadTopic(s.file);
  ASSERT_EQ(p.tiles.size(), 4u);
  EXPECT_EQ(p.tiles[1].level, kNoLevel);
  std::vector<TileState> states(p.tiles.size());
  states[1] = {true, false};
  // A press on it does nothing at all.
  std::vector<TileState> before = states;
  PressTile(p.tiles, p.deepest, 1, states);
  for (size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ(states[i].value, before[i].value) << i;
    EXPECT_EQ(states[i].enabled, before[i].enabled) << i;
  }
  // Presses elsewhere leave it as it was, and it adds nothing to the key.
  EXPECT_EQ(PressTile(p.tiles, p.deepest, 0, states), 10);
  EXPECT_TRUE(states[1].value);
  EXPECT_FALSE(states[1].enabled);
}

TEST(CompareTopic, ALevelZeroPressSelectsItsZeroBranchAndEnablesOnlyItsOwnSubTiles) {
  Script s(Tree());
  const TopicPlan p = ReadTopic(s.file);
  std::vector<TileState> states(p.tiles.size());
  const int64_t key = PressTile(p.tiles, p.deepest, IndexOf(p, 2), states);
  EXPECT_EQ(key, 20);
  struct Expect {
    int32_t code;
    bool value, enabled;
  };
  const Expect expect[] = {{1, false, true},   {2, true, true},    {3, false, true}, {10, false, false},
                           {11, false, false}, {12, false, false}, {20, true, true}, {21, false, true},
                           {30, false, false}, {31, false, false}};
  for (const Expect& e : expect) {
    const TileState& st = states[IndexOf(p, e.code)];
    EXPECT_EQ(st.value, e.value) << e.code;
    EXPECT_EQ(st.enabled, e.enabled) << e.code;
  }
}

TEST(CompareTopic, ADeepestTilePressedTwiceTurnsOffAndTheKeyLosesItsLastDigit) {
  Script s(Tree());
  const TopicPlan p = ReadTopic(s.file);
  std::vector<TileState> states(p.tiles.size());
  EXPECT_EQ(PressTile(p.tiles, p.deepest, IndexOf(p, 1), states), 10);
  EXPECT_EQ(PressTile(p.tiles, p.deepest, IndexOf(p, 12), states), 12);
  EXPECT_TRUE(states[IndexOf(p, 12)].value);
  // Deepest-level tiles add up: both bodies give 13.
  EXPECT_EQ(PressTile(p.tiles, p.deepest, IndexOf(p, 11), states), 13);
  EXPECT_EQ(PressTile(p.tiles, p.deepest, IndexOf(p, 11), states), 12);
  EXPECT_EQ(PressTile(p.tiles, p.deepest, IndexOf(p, 12), states), 10);
  EXPECT_FALSE(states[IndexOf(p, 12)].value);
  // Another head switches the branch: the old one's deep tiles are off and disabled.
  EXPECT_EQ(PressTile(p.tiles, p.deepest, IndexOf(p, 3), states), 30);
  EXPECT_FALSE(states[IndexOf(p, 10)].value);
  EXPECT_FALSE(states[IndexOf(p, 11)].enabled);
  EXPECT_TRUE(states[IndexOf(p, 31)].enabled);
}

TEST(CompareTopic, PressesOutsideTheTableChangeNothing) {
  Script s(Tree());
  const TopicPlan p = ReadTopic(s.file);
  std::vector<TileState> states(p.tiles.size());
  for (int32_t k : {-1, 10, 99}) EXPECT_EQ(PressTile(p.tiles, p.deepest, k, states), 0) << k;
}

TEST(CompareTopic, DetailLookupStartsAtTheFirstItemAndNeedsTheKeyField) {
  Script s("KEY\t\t\t\t\t\t\t\t\t10\t:EARLY.TXT\r" + Tree() + "KEY\t\t\t\t\t\t\t\t\t13\t:PAIR.TXT\r");
  const TopicPlan p = ReadTopic(s.file);
  EXPECT_EQ(FindDetailRecord(s.file, p.first_item, 10), p.first_item);
  EXPECT_EQ(s.file.GetField(FindDetailRecord(s.file, p.first_item, 13), 10), ":PAIR.TXT");
  EXPECT_EQ(FindDetailRecord(s.file, p.first_item, 21), p.first_item + 7);
  EXPECT_EQ(FindDetailRecord(s.file, p.first_item, 22), -1);
  EXPECT_EQ(FindDetailRecord(s.file, p.first_item, 0), -1) << "the \"all\" tiles carry no key";
  EXPECT_EQ(FindDetailRecord(s.file, -1, 10), -1);
}

TEST(CompareTopic, TopicZeroGroups) {
  const std::pair<int32_t, int32_t> cases[] = {{999, 0},  {1000, 1}, {1002, 1}, {1003, 2}, {1005, 2},
                                               {1006, 3}, {1008, 3}, {1009, 4}, {1011, 4}, {1012, 0}};
  for (auto [view, group] : cases) EXPECT_EQ(GroupOfView(view), group) << view;
}

}  // namespace
