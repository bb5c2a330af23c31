#pragma once

#include <cstdint>
#include <string>

namespace base {

// A point in local time as the setup stores it: whole days since 1899-12-30, the fraction being
// the time of day. Before that day the whole part is negative while the fraction still counts
// forward from midnight: -1.25 is 1899-12-29 06:00. Valid values lie in the years 1 to 9999;
// decoding rounds to milliseconds.
using TDateTime = double;

// EConvertError when a field is out of range.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// The point at time of day on date, following the sign rule above.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
// EConvertError for a value outside the years 1 to 9999 (or not a number).
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// "yyyy-mm-dd hh:nn:ss", for messages.
std::string DateTimeToText(TDateTime value);

bool IsLeapYear(int year);

// The current local date and time.
TDateTime Now();

// DOS file dates, the form the file system dates of the archive and the installation records
// take: 32 bits, the date in the high word ((year - 1980) << 9 | month << 5 | day), the time in
// the low word (hour << 11 | minute << 5 | second / 2). Odd seconds and milliseconds are dropped;
// a date outside the years 1980 to 2107 raises EConvertError.
uint32_t DateTimeToFileDate(TDateTime value);
// EConvertError for fields that do not form a valid date and time.
TDateTime FileDateToDateTime(uint32_t fileDate);

// Windows file times: 100-nanosecond intervals since 1601-01-01 UTC, shifted to and from local
// time the way the system does it. Milliseconds are kept, finer parts dropped.
TDateTime FileTimeToDateTime(uint64_t fileTime);
// The same point as a date-time in UTC, not shifted: it stays when daylight saving time begins or
// ends or the time zone changes. EConvertError beyond the year 9999.
TDateTime FileTimeToUtcDateTime(uint64_t fileTime);
// EConvertError for a time before 1601 or one the system cannot convert.
uint64_t DateTimeToFileTime(TDateTime value);

}  // namespace base
