#include <cstring>

#include <gtest/gtest.h>

#include "planets/records.h"

namespace {

// The record is read straight from memory by the engine: check a field through raw bytes.
TEST(Records, FieldsSitAtTheirBytes) {
  LegRecord leg{};
  leg.centre = 3;
  leg.epochDay = 2458685;
  leg.epochFraction = 0.25;
  leg.q = 4.478673373117382e-05;
  unsigned char raw[sizeof(LegRecord)];
  std::memcpy(raw, &leg, sizeof raw);
  int16_t centre;
  int32_t day;
  double fraction, q;
  std::memcpy(&centre, raw + 116, 2);
  std::memcpy(&day, raw + 202, 4);
  std::memcpy(&fraction, raw + 206, 8);
  std::memcpy(&q, raw + 154, 8);
  EXPECT_EQ(centre, 3);
  EXPECT_EQ(day, 2458685);
  EXPECT_EQ(fraction, 0.25);
  EXPECT_EQ(q, 4.478673373117382e-05);

  ElementBlock el{};
  el.epochDay = 7;
  el.epochFraction = 0.5;
  unsigned char eb[sizeof(ElementBlock)];
  std::memcpy(eb, &el, sizeof eb);
  std::memcpy(&day, eb + 56, 4);
  std::memcpy(&fraction, eb + 60, 8);
  EXPECT_EQ(day, 7);
  EXPECT_EQ(fraction, 0.5);
}

}  // namespace
