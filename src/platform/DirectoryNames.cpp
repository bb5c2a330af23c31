#include "base/WindowsApi.h"

#include "platform/DirectoryNames.h"

#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"

namespace platform {

bool TDirectoryNames::TFileNameOrder::operator()(const std::wstring& a, const std::wstring& b) const {
  // The ordinal comparison without case is the file system's own; it orders as it equates.
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                              TRUE) == CSTR_LESS_THAN;
}

std::optional<TDirectoryNames> TDirectoryNames::Read(const std::string& directory) {
  const std::wstring pattern = base::Widen(base::AddBackslash(directory) + "*");
  WIN32_FIND_DATAW entry{};
  // Without the short names and in large batches where the system knows how (Windows 7 on).
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER) {
    search = FindFirstFileW(pattern.c_str(), &entry);
  }
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  TDirectoryNames listing;
  do {
    listing.names_.emplace(entry.cFileName);
  } while (FindNextFileW(search, &entry) != FALSE);
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  // A listing cut short would call names missing that are there.
  if (!complete) return std::nullopt;
  return listing;
}

bool TDirectoryNames::Contains(const std::string& name) const {
  return names_.contains(base::Widen(name));
}

void TDirectoryNames::Add(const std::string& name) {
  names_.emplace(base::Widen(name));
}

}  // namespace platform
