/*
 * Reads the clock and shifts file times between UTC and local time through the C library's time
 * zone rules. Both shifts pass through whole Unix seconds, the unit of localtime_r and mktime, and
 * the 100-nanosecond remainder is carried around them.
 */
#include <time.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <string>

#include "base/DateTimePlatform.h"
#include "base/Exceptions.h"

namespace base::detail {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochSeconds = 11'644'473'600;

}  // namespace

uint64_t CurrentUtcFileTime() {
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
          sinceUnixEpoch);
  return static_cast<uint64_t>(ticks.count() + kUnixEpochSeconds * kTicksPerSecond);
}

uint64_t UtcToLocalFileTime(uint64_t utc) {
  const time_t seconds = static_cast<time_t>(utc / kTicksPerSecond) - kUnixEpochSeconds;
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    throw EConvertError("Cannot convert the file time %s to local time", {std::to_string(utc)});
  }
  // The offset in force at that moment, daylight saving included, is added to the full tick count:
  // one hour east adds 36'000'000'000.
  const int64_t shifted = static_cast<int64_t>(utc) + local.tm_gmtoff * kTicksPerSecond;
  if (shifted < 0)
    throw EConvertError("Cannot convert the file time %s to local time", {std::to_string(utc)});
  return static_cast<uint64_t>(shifted);
}

uint64_t LocalToUtcFileTime(uint64_t local) {
  // The local time's fields, read as if they were UTC, are what mktime takes.
  const time_t asIfUtc = static_cast<time_t>(local / kTicksPerSecond) - kUnixEpochSeconds;
  tm fields{};
  if (gmtime_r(&asIfUtc, &fields) == nullptr) {
    throw EConvertError("Cannot convert the local file time %s to UTC", {std::to_string(local)});
  }
  // gmtime_r leaves 0 here, which would make mktime read a summer time as standard time; -1 lets
  // it decide from the date.
  fields.tm_isdst = -1;
  // -1 is also a valid result, the second before 1970, so only a changed errno marks a failure.
  errno = 0;
  const time_t utcSeconds = mktime(&fields);
  const int64_t sinceFileEpoch = static_cast<int64_t>(utcSeconds) + kUnixEpochSeconds;
  if ((utcSeconds == -1 && errno != 0) || sinceFileEpoch < 0 ||
      sinceFileEpoch > std::numeric_limits<int64_t>::max() / kTicksPerSecond) {
    throw EConvertError("Cannot convert the local file time %s to UTC", {std::to_string(local)});
  }
  return static_cast<uint64_t>(sinceFileEpoch * kTicksPerSecond) + local % kTicksPerSecond;
}

}  // namespace base::detail
