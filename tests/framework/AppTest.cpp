#include <gtest/gtest.h>

#include "app/FwApp.h"
#include "platform/Wake.h"

TEST(Volume, StepsThroughTheTable) {
  struct Case {
    uint16_t now, up, down;
  } cases[] = {{65535, 65535, 56173}, {0, 9362, 0}, {10000, 18724, 9362}, {9362, 18724, 0}, {65000, 65535, 56173}};
  for (auto c : cases) {
    EXPECT_EQ(app::NextVolumeUp(c.now), c.up) << c.now;
    EXPECT_EQ(app::NextVolumeDown(c.now), c.down) << c.now;
  }
}

// The loop rests until the earliest tick asked for, never past the longest rest, not at all once one is
// due, and the clock's wrap does not turn a near tick into a far one.
TEST(Wake, RestUntilTheEarliestRequest) {
  EXPECT_EQ(host::TakeRest(1000, 500), 500u) << "nothing asked: the longest rest";
  host::WakeAt(1300);
  host::WakeAt(1100);
  host::WakeAt(1200);
  EXPECT_EQ(host::TakeRest(1000, 500), 100u);
  EXPECT_EQ(host::TakeRest(1000, 500), 500u) << "requests are forgotten once taken";
  host::WakeAt(990);
  EXPECT_EQ(host::TakeRest(1000, 500), 0u) << "already due";
  host::WakeAt(5);
  EXPECT_EQ(host::TakeRest(0xFFFFFFF0u, 500), 21u) << "across the wrap";
  host::WakeAt(900000);
  EXPECT_EQ(host::TakeRest(1000, 500), 500u);
}
