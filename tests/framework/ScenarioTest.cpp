#include <gtest/gtest.h>

#include "platform/headless/Scenario.h"

using host::headless::ParseScenario;
using host::headless::ScenarioStep;

TEST(Scenario, ParsesEveryCommand) {
  std::vector<ScenarioStep> s;
  std::string err;
  ASSERT_TRUE(
      ParseScenario("# comment\nwait 10\nmove 1 2\ndown 3 4\nup 5 6\nclick 7 8\nrclick 9 10\n"
                    "key Ctrl+W\ntype hello world\nshot a-b_1\n\nquit\n",
                    s, err))
      << err;
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[6].key, 'W');
  EXPECT_EQ(s[6].modifiers, host::kModCtrl);
  EXPECT_EQ(s[7].text, "hello world");
}

TEST(Scenario, BadLinesSayWhere) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {{"wait\n", "line 1"},
               {"wait 1\nclick 1\n", "line 2"},
               {"jump 3\n", "unknown command"},
               {"key Hyper+Q\n", "unknown key"},
               {"shot ../x\n", "shot name"},
               {"move a b\n", "coordinates"}};
  for (auto c : cases) {
    std::vector<ScenarioStep> s;
    std::string err;
    EXPECT_FALSE(ParseScenario(c.text, s, err)) << c.text;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}
