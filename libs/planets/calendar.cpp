#include <cmath>
#include <cstdint>

#include "planets/internal.h"
#include "planets/planets.h"

using namespace planets::detail;

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kGregorianStartJDN = 2299161;  // 1582-10-15

// Calendar date of a Julian day number (the day whose noon is JDN).
void DateOfJDN(int64_t z, int* year, int* month, int* dayOfMonth) {
  int64_t a = z;
  if (z >= kGregorianStartJDN) {
    const int64_t alpha = static_cast<int64_t>(std::floor((static_cast<double>(z) - 1867216.25) / 36524.25));
    a = z + 1 + alpha - static_cast<int64_t>(std::floor(alpha / 4.0));
  }
  const int64_t b = a + 1524;
  const int64_t c = static_cast<int64_t>(std::floor((static_cast<double>(b) - 122.1) / 365.25));
  const int64_t d = static_cast<int64_t>(std::floor(365.25 * static_cast<double>(c)));
  const int64_t e = static_cast<int64_t>(std::floor(static_cast<double>(b - d) / 30.6001));
  const int64_t dom = b - d - static_cast<int64_t>(std::floor(30.6001 * static_cast<double>(e)));
  const int64_t m = e < 14 ? e - 1 : e - 13;
  const int64_t y = m > 2 ? c - 4716 : c - 4715;
  if (year) *year = static_cast<int>(y);
  if (month) *month = static_cast<int>(m);
  if (dayOfMonth) *dayOfMonth = static_cast<int>(dom);
}

// Julian day number of a calendar date.
int64_t JDNOfDate(int64_t y, int64_t m, int64_t d, bool julian) {
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  int64_t b = 0;
  if (!julian) {
    const int64_t a = static_cast<int64_t>(std::floor(static_cast<double>(y) / 100.0));
    b = 2 - a + static_cast<int64_t>(std::floor(static_cast<double>(a) / 4.0));
  }
  return static_cast<int64_t>(std::floor(365.25 * static_cast<double>(y + 4716))) +
         static_cast<int64_t>(std::floor(30.6001 * static_cast<double>(m + 1))) + d + b - 1524;
}

}  // namespace

extern "C" {

int adjust_JD(int32_t* day, double* fraction) {
  if (!day || !fraction || !std::isfinite(*fraction) || std::fabs(*fraction) > 1e9) {
    Report(kPlanetsErrBadArgument);
    return 0;
  }
  double w = std::floor(*fraction);
  double f = *fraction - w;
  if (f >= 1.0) {
    f -= 1.0;
    w += 1.0;
  }
  const int64_t d = static_cast<int64_t>(*day) + static_cast<int64_t>(w);
  if (d > INT32_MAX || d < INT32_MIN) {
    Report(kPlanetsErrTimeRange);
    return 0;
  }
  *day = static_cast<int32_t>(d);
  *fraction = f;
  return 1;
}

int jd(int32_t day, double fraction, int* year, int* month, int* dayOfMonth, int* hour, int* minute, double* second) {
  if (!std::isfinite(fraction) || std::fabs(fraction) > 1e9 || day < 0) {
    Report(kPlanetsErrBadArgument);
    return 0;
  }
  const double w = std::floor(fraction);
  int64_t d = static_cast<int64_t>(day) + static_cast<int64_t>(w);
  // Round to the millisecond first so 05:07:09 never shows as 05:07:08.999.
  int64_t ms = std::llround((fraction - w) * static_cast<double>(kMsPerDay)) + kMsPerDay / 2;
  while (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    ++d;
  }
  DateOfJDN(d, year, month, dayOfMonth);
  if (hour) *hour = static_cast<int>(ms / 3600000);
  if (minute) *minute = static_cast<int>((ms / 60000) % 60);
  if (second) *second = static_cast<double>(ms % 60000) / 1000.0;
  return 1;
}

int dj(int32_t* day, double* fraction, int year, int month, int dayOfMonth, int hour, int minute, double second,
       int calendar) {
  if (!day || !fraction || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31 || year < -4712 ||
      year > 1000000 || !std::isfinite(second) || std::fabs(second) > 1e9 || (calendar != 0 && calendar != 1)) {
    Report(kPlanetsErrBadArgument);
    return 0;
  }
  bool julian = calendar == 1;
  if (!julian) {
    // Dates before the Gregorian reform are Julian-calendar dates.
    julian = year < 1582 || (year == 1582 && (month < 10 || (month == 10 && dayOfMonth < 15)));
  }
  const int64_t jdn = JDNOfDate(year, month, dayOfMonth, julian);
  // Midnight belongs to the whole day that began at the previous noon.
  int32_t d = static_cast<int32_t>(jdn - 1);
  double f = 0.5 + (static_cast<double>(hour) * 3600.0 + static_cast<double>(minute) * 60.0 + second) / 86400.0;
  if (!adjust_JD(&d, &f)) return 0;
  *day = d;
  *fraction = f;
  return 1;
}

}  // extern "C"
