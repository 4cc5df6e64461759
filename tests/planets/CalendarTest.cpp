/*
 * Checks the conversions between a civil date and a Julian day split into an integer and a
 * fraction, in both directions and then as a round trip. The integer day begins at noon, so a
 * fraction of 0.5 is civil midnight and most expected values carry that half-day shift. jd and dj
 * are tested against fixed tables first, then against each other, and adjust_JD is held to a
 * fraction in [0, 1). A return of 1 means success and 0 a refused input.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "planets/planets.h"

namespace {

struct Civil {
  int year, month, day, hour, minute;
  double second;
};

// A failed conversion is recorded but does not stop the test, because the fatal ASSERT macros need
// a function returning void. The caller then compares whatever jd left in the zeroed struct.
Civil ToCivil(int32_t day, double fraction) {
  Civil c{};
  EXPECT_EQ(jd(day, fraction, &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second), 1);
  return c;
}

TEST(Calendar, JulianDayToDate) {
  struct Case {
    int32_t day;
    double fraction;
    Civil want;
  };
  // Day 2299160 begins at noon on 4 October 1582. Adding 0.4 day, or 9 h 36 min, gives 21:36 that
  // evening, while 0.5 reaches midnight and jumps to 15 October.
  const Case cases[] = {
      {2451545, 0.0, {2000, 1, 1, 12, 0, 0}},   {2458685, 0.0, {2019, 7, 20, 12, 0, 0}},
      {2458705, 0.0, {2019, 8, 9, 12, 0, 0}},   {2415020, 0.0, {1899, 12, 31, 12, 0, 0}},
      {2524595, 0.0, {2200, 1, 2, 12, 0, 0}},   {2453432, 0.5, {2005, 3, 3, 0, 0, 0}},
      {2299160, 0.5, {1582, 10, 15, 0, 0, 0}},   // first Gregorian day
      {2299160, 0.4, {1582, 10, 4, 21, 36, 0}},  // last Julian one
      {2451544, 1.75, {2000, 1, 2, 6, 0, 0}},    // un-normalised fraction
      {2451546, -1.25, {2000, 1, 1, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    const Civil got = ToCivil(c.day, c.fraction);
    EXPECT_EQ(got.year, c.want.year) << c.day << " " << c.fraction;
    EXPECT_EQ(got.month, c.want.month) << c.day;
    EXPECT_EQ(got.day, c.want.day) << c.day;
    EXPECT_EQ(got.hour, c.want.hour) << c.day;
    EXPECT_EQ(got.minute, c.want.minute) << c.day;
    EXPECT_NEAR(got.second, c.want.second, 1e-9) << c.day;
  }
}

TEST(Calendar, SecondsAreRoundedNotTruncated) {
  const Civil c = ToCivil(2453432, 0.5 + (5.0 * 3600 + 7 * 60 + 9) / 86400.0);
  EXPECT_EQ(c.year, 2005);
  EXPECT_EQ(c.month, 3);
  EXPECT_EQ(c.day, 3);
  EXPECT_EQ(c.hour, 5);
  EXPECT_EQ(c.minute, 7);
  // The cast drops decimals, so a result of 8.9999999 would show as 8 and fail here.
  EXPECT_EQ(static_cast<int>(c.second), 9);
  // A hair before midnight rounds up into the next day rather than showing 24:00.
  const Civil m = ToCivil(2453432, 0.5 - 1e-10);
  // 1e-10 day is 8.64 microseconds, so the unrounded time still belongs to 2 March.
  EXPECT_EQ(m.day, 3);
  EXPECT_EQ(m.hour, 0);
}

TEST(Calendar, DateToJulianDay) {
  struct Case {
    int y, m, d;
    int32_t day;
    double fraction;
  };
  const Case cases[] = {
      {2005, 3, 3, 2453432, 0.5}, {1900, 1, 1, 2415020, 0.5},   {2200, 12, 31, 2524957, 0.5},
      {2000, 1, 1, 2451544, 0.5}, {1582, 10, 15, 2299160, 0.5}, {1582, 10, 4, 2299159, 0.5},
  };
  for (const Case& c : cases) {
    int32_t day = 0;
    // Starts outside [0, 1), so an output that dj never wrote cannot pass.
    double fraction = -1;
    ASSERT_EQ(dj(&day, &fraction, c.y, c.m, c.d, 0, 0, 0, 0), 1);
    EXPECT_EQ(day, c.day) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_DOUBLE_EQ(fraction, c.fraction);
  }
  int32_t day;
  double fraction;
  ASSERT_EQ(dj(&day, &fraction, 2000, 1, 1, 12, 0, 0, 0), 1);
  EXPECT_EQ(day, 2451545);
  // Noon must carry into the next day number exactly, not come back as 2451544 with a fraction of
  // 1.
  EXPECT_EQ(fraction, 0.0);
}

TEST(Calendar, RoundTripEveryMinuteAndEveryMonth) {
  const int32_t days[] = {2415020, 2451544, 2458685, 2524956};
  for (int32_t d : days)
    for (int minute = 0; minute < 1440; ++minute) {
      const double f = minute / 1440.0;
      const Civil c = ToCivil(d, f);
      int32_t d2;
      double f2;
      ASSERT_EQ(dj(&d2, &f2, c.year, c.month, c.day, c.hour, c.minute, c.second, 0), 1);
      // Day and fraction differences are summed because a tiny error may move the pair across a
      // day boundary. The limit of 1e-9 day is about 86 microseconds.
      ASSERT_NEAR((d2 - d) + (f2 - f), 0.0, 1e-9) << d << " minute " << minute;
    }
  // Covers 1900, 2100 and 2200, which are not leap years, and 2000, which is. A midnight that came
  // out slightly low would show as hour 23 of the previous month.
  for (int y = 1900; y <= 2200; ++y)
    for (int m = 1; m <= 12; ++m) {
      int32_t d;
      double f;
      ASSERT_EQ(dj(&d, &f, y, m, 1, 0, 0, 0, 0), 1);
      const Civil c = ToCivil(d, f);
      ASSERT_EQ(c.year, y);
      ASSERT_EQ(c.month, m);
      ASSERT_EQ(c.day, 1);
      ASSERT_EQ(c.hour, 0);
    }
}

TEST(Calendar, AdjustMovesWholeDays) {
  struct Case {
    int32_t day;
    double fraction;
    int32_t wantDay;
    double wantFraction;
  };
  // With -1e-20, taking the floor gives -1 and leaves 1 - 1e-20, which a double rounds to 1.0.
  // That must carry back to the original day with fraction 0.
  const Case cases[] = {
      {2451545, 1.75, 2451546, 0.75}, {2451545, -0.25, 2451544, 0.75}, {2451545, 1.0, 2451546, 0.0},
      {2451545, 0.0, 2451545, 0.0},   {2451545, -1e-20, 2451545, 0.0}, {2451545, 1000.5, 2452545, 0.5},
  };
  for (const Case& c : cases) {
    int32_t d = c.day;
    double f = c.fraction;
    ASSERT_EQ(adjust_JD(&d, &f), 1);
    EXPECT_EQ(d, c.wantDay) << c.fraction;
    EXPECT_DOUBLE_EQ(f, c.wantFraction) << c.fraction;
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
  }
}

TEST(Calendar, AbsurdInputFails) {
  int32_t d = 2451545;
  double f = NAN;
  EXPECT_EQ(adjust_JD(&d, &f), 0);
  // Finite, but its whole days cannot fit in the 32-bit day number.
  f = 1e300;
  EXPECT_EQ(adjust_JD(&d, &f), 0);
  int y, m, dd, h, mi;
  double s;
  EXPECT_EQ(jd(2451545, NAN, &y, &m, &dd, &h, &mi, &s), 0);
  EXPECT_EQ(jd(2451545, INFINITY, &y, &m, &dd, &h, &mi, &s), 0);
  EXPECT_EQ(dj(&d, &f, 2000, 13, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(dj(&d, &f, 2000, 1, 1, 0, 0, NAN, 0), 0);
}

}  // namespace
