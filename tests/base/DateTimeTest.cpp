/*
 * Pins down how date-time values, stored as a double counting days, convert to and from calendar
 * fields, DOS file dates, Windows file times and text. Most tests run a table of cases through a
 * conversion, often back again, and compare the fields as text so that a failure is readable. The
 * recurring difficulty is the sign: before day 0 the whole part is negative while the time of day
 * still counts forward. Rejected input is checked by error type and exact message. Tests that
 * involve local time either hold in any zone or set the zone themselves.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#ifndef _WIN32
#include <time.h>
#endif

#include "base/Exceptions.h"

namespace {

using base::TDateTime;

// Turns a time in milliseconds into a fraction of a day: 3,723,004 ms is 1 h 2 min 3 s 4 ms, which
// the case table expects as 01:02:03.004.
constexpr double kMsPerDay = 86'400'000.0;

struct TFields {
  int year, month, day, hour, minute, second, millisecond;
  bool operator==(const TFields&) const = default;
};

// Splits one value through both decoders. Each has to apply the same rounding, or a value just
// short of midnight would get the old date with the time 00:00.
TFields Decode(TDateTime value) {
  TFields f{};
  base::DecodeDate(value, f.year, f.month, f.day);
  base::DecodeTime(value, f.hour, f.minute, f.second, f.millisecond);
  return f;
}

// Fields are not padded, so this text serves comparison and failure messages only; DateTimeToText
// is tested separately.
std::string Text(const TFields& f) {
  return std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day) + " " +
         std::to_string(f.hour) + ":" + std::to_string(f.minute) + ":" + std::to_string(f.second) + "." +
         std::to_string(f.millisecond);
}

// E is named by the caller and F deduced from the lambda. An exception of another type is not
// caught here and makes the calling test fail.
template <class E, class F>
void ExpectError(F action, const std::string& message) {
  try {
    action();
    // Non-fatal, so the remaining cases of a table still run.
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const E& error) {
    EXPECT_EQ(error.Message(), message);
  }
}

TEST(DateTimeTest, DaysCountFrom30December1899AndEarlierDaysAreNegativeWithAPositiveFraction) {
  struct TCase {
    TDateTime value;
    TFields fields;
  };
  // The sign belongs to the day and the fraction is added as a positive time: -1.25 is day -1, 29
  // December, plus a quarter day, so 06:00. Likewise -0.5 is day 0 at noon, not noon of the day
  // before.
  const TCase cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0, 0}},
      {1.0, {1899, 12, 31, 0, 0, 0, 0}},
      {2.0, {1900, 1, 1, 0, 0, 0, 0}},
      {-1.0, {1899, 12, 29, 0, 0, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0, 0}},
      {-0.5, {1899, 12, 30, 12, 0, 0, 0}},
      {35065.5, {1996, 1, 1, 12, 0, 0, 0}},
      {36526.75, {2000, 1, 1, 18, 0, 0, 0}},
      {36585.0, {2000, 2, 29, 0, 0, 0, 0}},
      {-693593.0, {1, 1, 1, 0, 0, 0, 0}},
      {2958465.0, {9999, 12, 31, 0, 0, 0, 0}},
      {-36522.0, {1800, 1, 1, 0, 0, 0, 0}},
      {-109205.0, {1601, 1, 1, 0, 0, 0, 0}},
      // A time that rounds up to midnight carries into the next day, before and after day 0.
      {45000.0 + 0.9999999999, {2023, 3, 16, 0, 0, 0, 0}},
      {-1.9999999999, {1899, 12, 30, 0, 0, 0, 0}},
      {1.0 + (3'723'004.0 / kMsPerDay), {1899, 12, 31, 1, 2, 3, 4}},
  };
  // The raw value is printed on failure, because the fields alone do not show which double was
  // decoded.
  for (const auto& c : cases) EXPECT_EQ(Text(Decode(c.value)), Text(c.fields)) << c.value;
}

TEST(DateTimeTest, EncodingAndDecodingRoundTrip) {
  // Covers both ends of the supported years, the last millisecond of a day, leap days, and dates
  // on either side of day 0.
  const TFields cases[] = {
      {1899, 12, 29, 6, 0, 0, 0},      {1899, 12, 30, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0, 0},
      {9999, 12, 31, 23, 59, 59, 999}, {1980, 1, 1, 0, 0, 0, 0},   {2107, 12, 31, 23, 59, 58, 0},
      {2000, 2, 29, 13, 14, 15, 16},   {1700, 3, 1, 1, 0, 0, 500}, {1600, 2, 29, 12, 0, 0, 0},
      {2024, 7, 15, 23, 59, 59, 999},
  };
  for (const auto& f : cases) {
    // ComposeDateTime is needed instead of a plain sum, since for days before 1899-12-30 the time
    // must be subtracted from the day number.
    const TDateTime value =
        base::ComposeDateTime(base::EncodeDate(f.year, f.month, f.day),
                              base::EncodeTime(f.hour, f.minute, f.second, f.millisecond));
    EXPECT_EQ(Text(Decode(value)), Text(f)) << value;
  }
  // The same rule written out: 29 December is -1, and 06:00 is 0.25, giving -1 - 0.25 = -1.25. A
  // sum would give -0.75, which decodes as 18:00 on... day 0 instead.
  EXPECT_EQ(base::EncodeDate(1899, 12, 29) - base::EncodeTime(6, 0, 0, 0), -1.25);
  EXPECT_EQ(base::ComposeDateTime(-1, 0.25), -1.25);
  EXPECT_EQ(base::ComposeDateTime(2, 0.25), 2.25);
  // Exact comparison is fine here, as whole days and 0.75 have exact representations in a double.
  EXPECT_EQ(base::EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(base::EncodeTime(18, 0, 0, 0), 0.75);
}

TEST(DateTimeTest, InvalidFieldsAndValuesRaiseConvertErrors) {
  struct TDateCase {
    int year, month, day;
  };
  // 1900 is divisible by 100 but not by 400 and so has no 29 February, whereas 2000 has one. The
  // other entries step just outside the limits of year, month and day.
  const TDateCase dates[] = {{2023, 2, 29}, {1900, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {2000, 4, 31},
                             {0, 1, 1},     {10000, 1, 1}, {2000, 1, 0},  {2000, 1, 32}};
  for (const auto& d : dates) {
    ExpectError<base::EConvertError>([&] { base::EncodeDate(d.year, d.month, d.day); },
                                     "Invalid date: year " + std::to_string(d.year) + ", month " +
                                         std::to_string(d.month) + ", day " + std::to_string(d.day));
  }
  // Hours end at 23, so midnight at the end of a day has to be written as 0:00 of the next day.
  ExpectError<base::EConvertError>([] { base::EncodeTime(24, 0, 0, 0); },
                                   "Invalid time: hour 24, minute 0, second 0, millisecond 0");
  ExpectError<base::EConvertError>([] { base::EncodeTime(1, 60, 0, 0); },
                                   "Invalid time: hour 1, minute 60, second 0, millisecond 0");
  ExpectError<base::EConvertError>([] { base::EncodeTime(1, 2, -1, 0); },
                                   "Invalid time: hour 1, minute 2, second -1, millisecond 0");
  ExpectError<base::EConvertError>([] { base::EncodeTime(1, 2, 3, 1000); },
                                   "Invalid time: hour 1, minute 2, second 3, millisecond 1000");

  int a = 0, b = 0, c = 0, d = 0;
  // 2958465 is 9999-12-31, the last valid day, so the value one higher is refused.
  ExpectError<base::EConvertError>([&] { base::DecodeDate(2958466.0, a, b, c); },
                                   "Invalid date-time value 2958466");
  ExpectError<base::EConvertError>([&] { base::DecodeDate(2958465.9999999999, a, b, c); },
                                   "Invalid date-time value 2958466");
  // One day before 0001-01-01, which is -693593. Decoding only the time checks the range of the
  // day too.
  ExpectError<base::EConvertError>([&] { base::DecodeTime(-693594.0, a, b, c, d); },
                                   "Invalid date-time value -693594");
  // Every ordered comparison with NaN is false, so a check that merely asks whether a value is too
  // small or too large would let it pass.
  ExpectError<base::EConvertError>(
      [&] { base::DecodeDate(std::numeric_limits<double>::quiet_NaN(), a, b, c); },
      "Invalid date-time value nan");
  ExpectError<base::EConvertError>(
      [&] { base::DecodeDate(std::numeric_limits<double>::infinity(), a, b, c); },
      "Invalid date-time value inf");
}

TEST(DateTimeTest, DosFileDatesHaveTwoSecondResolution) {
  struct TCase {
    TFields fields;
    uint32_t fileDate;
    TFields back;  // what the DOS date gives back
  };
  // The high 16 bits hold year - 1980, month and day in 7, 4 and 5 bits; the low 16 hold hour,
  // minute and seconds / 2 in 5, 6 and 5 bits. For 1999-12-31 that is 19 * 512 + 12 * 32 + 31 =
  // 0x279F, and for 13:45:31 it is 13 * 2048 + 45 * 32 + 15 = 0x6DAF.
  const TCase cases[] = {
      {{1980, 1, 1, 0, 0, 0, 0}, 0x00210000, {1980, 1, 1, 0, 0, 0, 0}},
      {{2107, 12, 31, 23, 59, 58, 0}, 0xFF9FBF7D, {2107, 12, 31, 23, 59, 58, 0}},
      {{2107, 12, 31, 23, 59, 59, 999}, 0xFF9FBF7D, {2107, 12, 31, 23, 59, 58, 0}},
      {{1999, 12, 31, 13, 45, 31, 600}, 0x279F6DAF, {1999, 12, 31, 13, 45, 30, 0}},
      {{2024, 2, 29, 8, 5, 2, 0}, 0x585D40A1, {2024, 2, 29, 8, 5, 2, 0}},
  };
  for (const auto& c : cases) {
    const auto& f = c.fields;
    // A plain sum works because DOS dates start in 1980, where day numbers are positive.
    const TDateTime value = base::EncodeDate(f.year, f.month, f.day) +
                            base::EncodeTime(f.hour, f.minute, f.second, f.millisecond);
    // Seconds are cut down to an even number, not rounded: 31.6 becomes 15 units of two seconds
    // and comes back as 30, and 59.999 comes back as 58.
    EXPECT_EQ(base::DateTimeToFileDate(value), c.fileDate) << Text(f);
    EXPECT_EQ(Text(Decode(base::FileDateToDateTime(c.fileDate))), Text(c.back));
  }

  // The first day too early and, below, the first day too late. The year offset has 7 bits, so
  // 1980 + 127 = 2107 is the last year it can hold.
  ExpectError<base::EConvertError>(
      [] { base::DateTimeToFileDate(base::EncodeDate(1979, 12, 31)); },
      "The date 1979-12-31 00:00:00 is outside the range of DOS file dates (1980 to 2107)");
  ExpectError<base::EConvertError>(
      [] { base::DateTimeToFileDate(base::EncodeDate(2108, 1, 1)); },
      "The date 2108-01-01 00:00:00 is outside the range of DOS file dates (1980 to 2107)");
}

TEST(DateTimeTest, InvalidDosFileDatesRaiseConvertErrorsNamingTheValue) {
  struct TCase {
    uint32_t fileDate;
    std::string message;
  };
  // The bit fields can hold values no calendar has. In 0x0021C000 the hour bits are 0xC000 / 2048
  // = 24, and in 0x0021001E the 30 two-second units make 60 seconds. The message shows the raw
  // fields as decoded.
  const TCase cases[] = {
      {0x00000000, "Invalid DOS file date 0x00000000 (1980-00-00 00:00:00)"},
      {0xFFFFFFFF, "Invalid DOS file date 0xFFFFFFFF (2107-15-31 31:63:62)"},
      {0x00200000, "Invalid DOS file date 0x00200000 (1980-01-00 00:00:00)"},
      {0x265D0000, "Invalid DOS file date 0x265D0000 (1999-02-29 00:00:00)"},
      {0x0021C000, "Invalid DOS file date 0x0021C000 (1980-01-01 24:00:00)"},
      {0x00210780, "Invalid DOS file date 0x00210780 (1980-01-01 00:60:00)"},
      {0x0021001E, "Invalid DOS file date 0x0021001E (1980-01-01 00:00:60)"},
  };
  for (const auto& c : cases) {
    ExpectError<base::EConvertError>([&] { base::FileDateToDateTime(c.fileDate); }, c.message);
  }
}

// 2000-01-01 00:00:00 UTC as a Windows file time.
constexpr uint64_t kMillennium = 125'911'584'000'000'000;
// File times count in units of 100 nanoseconds.
constexpr uint64_t kTicksPerMs = 10'000;

TEST(DateTimeTest, FileTimesConvertToLocalTimeAndBack) {
  const TDateTime local = base::FileTimeToDateTime(kMillennium);
  // Whatever the zone, the shift is a whole number of quarter hours of at most 14 hours.
  const double shiftMinutes = (local - base::EncodeDate(2000, 1, 1)) * 24 * 60;
  // Measures the distance to the nearest quarter hour; the tolerance absorbs the rounding of the
  // day fraction.
  EXPECT_NEAR(shiftMinutes, std::round(shiftMinutes / 15) * 15, 1e-3);
  EXPECT_LE(std::fabs(shiftMinutes), 14 * 60);

  const uint64_t times[] = {kMillennium, kMillennium + 1234 * kTicksPerMs, 130'604'389'193'740'000,
                            116'444'736'000'000'000, 150'000'000'000'000'000};
  for (uint64_t fileTime : times) {
    // The times in the table are whole milliseconds. For dates of this size neighbouring doubles
    // lie less than a microsecond apart, so the millisecond can be recovered exactly.
    EXPECT_EQ(base::DateTimeToFileTime(base::FileTimeToDateTime(fileTime)), fileTime) << fileTime;
  }
  // Parts of a millisecond are dropped.
  EXPECT_EQ(base::DateTimeToFileTime(base::FileTimeToDateTime(kMillennium + 9'999)), kMillennium);
}

// Whatever the zone: the date-time in UTC is not shifted.
TEST(DateTimeTest, FileTimesConvertToUtcUnshifted) {
  EXPECT_EQ(Text(Decode(base::FileTimeToUtcDateTime(kMillennium + 500 * kTicksPerMs))),
            Text({2000, 1, 1, 0, 0, 0, 500}));
  EXPECT_EQ(Text(Decode(base::FileTimeToUtcDateTime(0))), Text({1601, 1, 1, 0, 0, 0, 0}));
  // 9,999 ticks are one short of a millisecond and vanish, leaving exactly midnight.
  EXPECT_EQ(base::FileTimeToUtcDateTime(kMillennium + 9'999), base::EncodeDate(2000, 1, 1));
  ExpectError<base::EConvertError>([] { base::FileTimeToUtcDateTime(0x7FFF000000000000); },
                                   "The file time 9223090561878065152 is beyond the year 9999");
}

TEST(DateTimeTest, DatesOutsideTheFileTimeRangeRaiseConvertErrors) {
  ExpectError<base::EConvertError>([] { base::DateTimeToFileTime(base::EncodeDate(1600, 12, 31)); },
                                   "The date 1600-12-31 00:00:00 is before the first file time (1601-01-01)");
  ExpectError<base::EConvertError>([] { base::FileTimeToDateTime(0x7FFF000000000000); },
                                   "The file time 9223090561878065152 is beyond the year 9999");
}

#ifndef _WIN32
// The native build takes the zone from TZ; a zone without daylight saving gives exact results.
TEST(DateTimeTest, FileTimesFollowTheLocalZone) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string savedZone = saved == nullptr ? "" : saved;
  // POSIX counts offsets westwards, so "XYZ-3" lies three hours east of UTC and midnight UTC reads
  // as 03:00 there.
  setenv("TZ", "XYZ-3", 1);
  // Makes the C library take up the changed variable; the same is needed after restoring it.
  tzset();
  const TDateTime local = base::FileTimeToDateTime(kMillennium + 500 * kTicksPerMs);
  EXPECT_EQ(Text(Decode(local)), Text({2000, 1, 1, 3, 0, 0, 500}));
  EXPECT_EQ(Text(Decode(base::FileTimeToUtcDateTime(kMillennium + 500 * kTicksPerMs))),
            Text({2000, 1, 1, 0, 0, 0, 500}));
  EXPECT_EQ(base::DateTimeToFileTime(base::EncodeDate(2000, 1, 1) + base::EncodeTime(3, 0, 0, 0)),
            kMillennium);
  // An unset TZ and an empty one are different settings, so the variable is removed again if it
  // was not there.
  if (saved == nullptr) {
    unsetenv("TZ");
  } else {
    setenv("TZ", savedZone.c_str(), 1);
  }
  tzset();
}
#endif

TEST(DateTimeTest, NowReadsTheSystemClockInLocalTime) {
  const auto sinceUnixEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Milliseconds since 1970 become ticks, and the constant moves the origin from 1970 back to
  // 1601, where file times start.
  const uint64_t fileTime =
      static_cast<uint64_t>(sinceUnixEpoch.count()) * kTicksPerMs + 116'444'736'000'000'000;
  const TDateTime expected = base::FileTimeToDateTime(fileTime);
  // Both sides are local time, so the zone cancels out. The tolerance is five seconds, expressed
  // in days, for the time that passes between the two clock readings.
  EXPECT_NEAR(base::Now(), expected, 5.0 / 86400);
}

TEST(DateTimeTest, DateTimeToTextShowsSecondsAndPadsFields) {
  // The 999 milliseconds are dropped, not rounded up to second 3. The year 987 lies before day 0,
  // hence ComposeDateTime.
  EXPECT_EQ(base::DateTimeToText(
                base::ComposeDateTime(base::EncodeDate(987, 6, 5), base::EncodeTime(4, 3, 2, 999))),
            "0987-06-05 04:03:02");
  EXPECT_EQ(base::DateTimeToText(-1.25), "1899-12-29 06:00:00");
}

}  // namespace
