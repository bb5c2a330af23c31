#include "base/WindowsApi.h"

#include "platform/TempFiles.h"

#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace platform {

std::string TempFileName(bool keep) {
  wchar_t directory[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, directory);
  // GetTempFileNameW takes at most MAX_PATH - 14 characters of directory.
  if (length == 0 || length > MAX_PATH - 14) throw base::EAPIRoutines("Cannot create a temporary file");
  wchar_t name[MAX_PATH];
  if (GetTempFileNameW(directory, L"bat", 0, name) == 0)
    throw base::EAPIRoutines("Cannot create a temporary file");
  if (!keep) DeleteFileW(name);
  return base::Narrow(name);
}

}  // namespace platform
