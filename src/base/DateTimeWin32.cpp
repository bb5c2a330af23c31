/*
 * Gets the clock and the shifts between UTC and local time from the system, packing each 64-bit
 * file time into a FILETIME for the call and unpacking the answer.
 */
#include "base/WindowsApi.h"

#include <string>

#include "base/DateTimePlatform.h"
#include "base/Exceptions.h"

namespace base::detail {

namespace {

FILETIME ToFileTime(uint64_t value) {
  FILETIME result;
  result.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFU);
  result.dwHighDateTime = static_cast<DWORD>(value >> 32);
  return result;
}

uint64_t FromFileTime(const FILETIME& value) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  return (static_cast<uint64_t>(value.dwHighDateTime) << 32) | value.dwLowDateTime;
}

}  // namespace

uint64_t CurrentUtcFileTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return FromFileTime(now);
}

uint64_t UtcToLocalFileTime(uint64_t utc) {
  const FILETIME in = ToFileTime(utc);
  FILETIME out;
  // The system refuses values it cannot represent, and that refusal becomes the EConvertError.
  if (!FileTimeToLocalFileTime(&in, &out)) {
    throw EConvertError("Cannot convert the file time %s to local time", {std::to_string(utc)});
  }
  return FromFileTime(out);
}

uint64_t LocalToUtcFileTime(uint64_t local) {
  const FILETIME in = ToFileTime(local);
  FILETIME out;
  if (!LocalFileTimeToFileTime(&in, &out)) {
    throw EConvertError("Cannot convert the local file time %s to UTC", {std::to_string(local)});
  }
  return FromFileTime(out);
}

}  // namespace base::detail
