/*
 * Converts between calendar fields, DOS file dates, file times and a floating-point date-time that
 * counts days from 1899-12-30, with the time of day as its fraction. Decoding goes through
 * SplitDateTime, which validates the value and rounds it to whole milliseconds; ComposeDateTime
 * joins a day and a time again. On negative days the fraction still counts forward from midnight,
 * so -1.25 is 06:00 on day -1. The calendar arithmetic counts from 1970 instead, so its callers
 * shift by kUnixEpochDays. Input out of range raises EConvertError.
 */
#include "base/DateTime.h"

#include <cmath>
#include <cstdio>

#include "base/DateTimePlatform.h"
#include "base/Exceptions.h"
#include "base/Rounding.h"

namespace base {

namespace {

constexpr int64_t kMsPerDay = 86'400'000;
constexpr int64_t kTicksPerMs = 10'000;
constexpr int64_t kTicksPerDay = kMsPerDay * kTicksPerMs;
// Day numbers (days since 1899-12-30) of 0001-01-01 and 9999-12-31.
constexpr int64_t kFirstDay = -693'593;
constexpr int64_t kLastDay = 2'958'465;
// Days from 1601-01-01, where file times start, to 1899-12-30.
constexpr int64_t kFileTimeEpochDays = 109'205;
// Days from 1899-12-30 to 1970-01-01, the epoch of the calendar arithmetic below.
constexpr int64_t kUnixEpochDays = 25'569;

// A valid date-time split into its day number and the milliseconds since that day's midnight.
struct TDayAndTime {
  int64_t day;
  // From 0 to 86,399,999, on days before 1899-12-30 too.
  int64_t msOfDay;
};

struct TCivilDate {
  int year;
  int month;
  int day;
};

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12, as it indexes the table.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  // The month test has to precede DaysInMonth, which would otherwise read outside its table.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (years counted from March,
// so that the leap day comes last).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February belong to the year before. 1970-01-01 becomes year 1969, that is era 4,
  // year 369 of the era and day 306 of the year, or day 135,080 of the era; 4 * 146,097 + 135,080
  // - 719,468 = 0.
  year -= month <= 2 ? 1 : 0;
  // Integer division truncates toward zero, so negative years are moved by 399 to round down.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Counted from March, (153 * m + 2) / 5 gives the days before month m: 0, 31, 61, 92 and so on.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468;
}

// The inverse of DaysFromCivil, with the same eras of 146,097 days and years that start in March.
TCivilDate CivilFromDays(int64_t days) {
  days += 719'468;
  const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const int64_t dayOfEra = days - era * 146'097;
  // Takes the leap days out before dividing by 365. 2000-02-29 is day 146,096 of its era: (146,096
  // - 100 + 4 - 1) / 365 gives 399, while without the last term it would be 400, a year too many.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::string NumberText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Both halves of decoding go through here, so that a time that rounds up to midnight moves the
// date on as well.
TDayAndTime SplitDateTime(TDateTime value) {
  // Truncation goes toward zero, so the first day reaches down to just above kFirstDay - 1:
  // -693,593.75 is 18:00 on 0001-01-01. NaN and infinity are refused before the cast to an
  // integer.
  if (!std::isfinite(value) || value <= static_cast<double>(kFirstDay - 1) ||
      value >= static_cast<double>(kLastDay + 1)) {
    throw EConvertError("Invalid date-time value %s", {NumberText(value)});
  }
  const double whole = std::trunc(value);
  // fabs makes the time positive on negative days: -2.5 gives day -2 and 43,200,000 ms.
  TDayAndTime result{static_cast<int64_t>(whole), RoundToInt64(std::fabs(value - whole) * kMsPerDay)};
  if (result.msOfDay >= kMsPerDay) {
    result.msOfDay -= kMsPerDay;
    ++result.day;
  }
  // Rounding can carry the last instant of 9999-12-31 into the next day, which the first check let
  // through.
  if (result.day > kLastDay) throw EConvertError("Invalid date-time value %s", {NumberText(value)});
  return result;
}

TDateTime JoinDateTime(int64_t day, int64_t msOfDay) {
  return ComposeDateTime(static_cast<double>(day), static_cast<double>(msOfDay) / kMsPerDay);
}

// Ticks counted from 1601-01-01 as a date-time; fileTime, the time they came from, is for the
// message.
TDateTime TicksToDateTime(uint64_t ticks, uint64_t fileTime) {
  // ticks is unsigned, so the day is at least -109,205 and just the upper limit needs a test.
  const auto day = static_cast<int64_t>(ticks / kTicksPerDay) - kFileTimeEpochDays;
  if (day > kLastDay)
    throw EConvertError("The file time %s is beyond the year 9999", {std::to_string(fileTime)});
  // The division by kTicksPerMs drops whatever is finer than a millisecond.
  return JoinDateTime(day, static_cast<int64_t>(ticks % kTicksPerDay) / kTicksPerMs);
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

std::string FieldsText(int year, int month, int day, int hour, int minute, int second) {
  std::string year4 = std::to_string(year);
  if (year4.size() < 4) year4.insert(0, 4 - year4.size(), '0');
  return year4 + "-" + TwoDigits(month) + "-" + TwoDigits(day) + " " + TwoDigits(hour) + ":" +
         TwoDigits(minute) + ":" + TwoDigits(second);
}

}  // namespace

bool IsLeapYear(int year) {
  // Century years count only when divisible by 400: 1900 is no leap year, 2000 is one.
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

TDateTime EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) {
    throw EConvertError("Invalid date: year %d, month %d, day %d", {year, month, day});
  }
  return static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDays);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw EConvertError("Invalid time: hour %d, minute %d, second %d, millisecond %d",
                        {hour, minute, second, millisecond});
  }
  // 18:00 gives 64,800,000 ms, which divided by 86,400,000 is 0.75; the result stays below 1.
  const int64_t ms = ((int64_t{hour} * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(ms) / kMsPerDay;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
  // Moves the time away from zero: date -2 and time 0.25 give -2.25, which SplitDateTime reads as
  // day -2, 06:00. Plain addition would give -1.75, which is day -1 at 18:00.
  return date < 0 ? date - std::fabs(time) : date + std::fabs(time);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  const TCivilDate date = CivilFromDays(SplitDateTime(value).day - kUnixEpochDays);
  year = date.year;
  month = date.month;
  day = date.day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  const int64_t ms = SplitDateTime(value).msOfDay;
  hour = static_cast<int>(ms / 3'600'000);
  minute = static_cast<int>(ms / 60'000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
}

std::string DateTimeToText(TDateTime value) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
  // Milliseconds are cut off, not rounded, so 23:59:59.999 is shown as 23:59:59.
  return FieldsText(year, month, day, hour, minute, second);
}

TDateTime Now() {
  // The clock supplies UTC; FileTimeToDateTime makes it local time.
  return FileTimeToDateTime(detail::CurrentUtcFileTime());
}

uint32_t DateTimeToFileDate(TDateTime value) {
  const TDayAndTime split = SplitDateTime(value);
  const TCivilDate date = CivilFromDays(split.day - kUnixEpochDays);
  // The year has seven bits counted from 1980, so 1980 + 127 = 2107 is the last that fits.
  if (date.year < 1980 || date.year > 2107) {
    throw EConvertError("The date %s is outside the range of DOS file dates (1980 to 2107)",
                        {DateTimeToText(value)});
  }
  const auto seconds = static_cast<uint32_t>(split.msOfDay / 1000);
  // Hour, minute and second take 5, 6 and 5 bits, and seconds are halved to fit. 13:45:59 gives 13
  // << 11 | 45 << 5 | 29 = 0x6DBD, which reads back as 13:45:58.
  const uint32_t time = (seconds / 3600) << 11 | (seconds / 60 % 60) << 5 | (seconds % 60) / 2;
  const uint32_t dateWord = static_cast<uint32_t>(date.year - 1980) << 9 |
                            static_cast<uint32_t>(date.month) << 5 | static_cast<uint32_t>(date.day);
  return dateWord << 16 | time;
}

TDateTime FileDateToDateTime(uint32_t fileDate) {
  const int year = static_cast<int>(fileDate >> 25) + 1980;
  const int month = static_cast<int>(fileDate >> 21 & 0x0F);
  const int day = static_cast<int>(fileDate >> 16 & 0x1F);
  const int hour = static_cast<int>(fileDate >> 11 & 0x1F);
  const int minute = static_cast<int>(fileDate >> 5 & 0x3F);
  const int second = static_cast<int>(fileDate & 0x1F) * 2;
  // The bit fields can hold impossible values: a fileDate of 0 has month 0 and day 0, and a
  // seconds field of 30 means 60.
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", fileDate);
    throw EConvertError("Invalid DOS file date 0x%s (%s)",
                        {std::string(hex), FieldsText(year, month, day, hour, minute, second)});
  }
  return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, 0));
}

TDateTime FileTimeToDateTime(uint64_t fileTime) {
  return TicksToDateTime(detail::UtcToLocalFileTime(fileTime), fileTime);
}

TDateTime FileTimeToUtcDateTime(uint64_t fileTime) {
  return TicksToDateTime(fileTime, fileTime);
}

uint64_t DateTimeToFileTime(TDateTime value) {
  const TDayAndTime split = SplitDateTime(value);
  // An earlier day would make the sum below negative, and the cast to uint64_t would turn it into
  // a huge time.
  if (split.day < -kFileTimeEpochDays) {
    throw EConvertError("The date %s is before the first file time (1601-01-01)", {DateTimeToText(value)});
  }
  // value is taken as local time. Even for the last day the sum is about 2.65e18 ticks, which fits
  // int64_t.
  const auto local =
      static_cast<uint64_t>((split.day + kFileTimeEpochDays) * kTicksPerDay + split.msOfDay * kTicksPerMs);
  return detail::LocalToUtcFileTime(local);
}

}  // namespace base
