/*
 * Wraps the Windows file calls used to install a file: testing whether a destination can be
 * replaced, creating a temporary file and moving it into place, comparing names, and switching the
 * current directory for a while. Paths are widened to UTF-16 for each call. The two routines that
 * create or move a file raise IECustomInstallFile with the system's text; CanReplaceFile answers
 * false instead.
 */
#include "model/InstallFileSystem.h"

#include "base/WindowsApi.h"

#include <algorithm>
#include <vector>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "model/ModelErrors.h"

namespace model {

// The share mode of 0 makes the open fail while another handle is open. A missing file gives false
// as well, so ReplaceInUse tests for existence first.
bool CanReplaceFile(const std::string& path) {
  HANDLE handle = CreateFileW(base::Widen(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

std::string NewTemporaryFile(const std::string& directory) {
  wchar_t name[MAX_PATH + 1] = {};
  // With 0 as the unique number Windows picks the name and creates the file, which reserves it.
  if (GetTempFileNameW(base::Widen(directory).c_str(), L"vrn", 0, name) == 0) {
    // Read before anything else, since later calls may overwrite the thread's last error.
    const auto error = static_cast<int>(GetLastError());
    throw IECustomInstallFile("Cannot create a temporary file in %s. %s",
                              {directory, base::SystemErrorText(error)});
  }
  return base::Narrow(name);
}

bool IsCopyTemporaryFileName(const std::string& path) {
  const std::string name = UpperCaseText(base::ExtractFileName(path));
  constexpr size_t kPrefix = 3;  // "VRN"
  constexpr size_t kSuffix = 4;  // ".TMP"
  // Names of 8 to 11 characters pass: "vrn1A2F.tmp" has 11, while "vrn.tmp" has no digits and
  // "vrn12345.tmp" one too many. Upper-casing first lets the digit test look for A to F only.
  if (name.size() < kPrefix + 1 + kSuffix || name.size() > kPrefix + 4 + kSuffix) return false;
  if (name.compare(0, kPrefix, "VRN") != 0 || name.compare(name.size() - kSuffix, kSuffix, ".TMP") != 0) {
    return false;
  }
  return std::all_of(name.begin() + kPrefix, name.end() - kSuffix,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// Copying is not allowed as a fallback, so both paths must be on the same volume. Write-through
// makes the call return only after the move has reached the disk.
void ReplaceFileWith(const std::string& source, const std::string& destination) {
  if (MoveFileExW(base::Widen(source).c_str(), base::Widen(destination).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return;
  }
  const auto error = static_cast<int>(GetLastError());
  throw IECustomInstallFile("Cannot replace the file %s with the new file %s. %s",
                            {destination, source, base::SystemErrorText(error)});
}

std::string UpperCaseText(const std::string& text) {
  std::wstring wide = base::Widen(text);
  if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return base::Narrow(wide);
}

// Compares the text only: "C:\App" and "C:\App\" differ, as do the short and long names of one
// file.
bool SameFileName(const std::string& a, const std::string& b) {
  const std::wstring wideA = base::Widen(a);
  const std::wstring wideB = base::Widen(b);
  return CompareStringOrdinal(wideA.c_str(), -1, wideB.c_str(), -1, TRUE) == CSTR_EQUAL;
}

TCurrentDirectoryChange::TCurrentDirectoryChange(const std::string& directory) {
  // The first call asks for the size needed. If the directory has become longer by the second
  // call, previous_ stays empty and the destructor restores nothing.
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length > 0) {
    std::vector<wchar_t> buffer(length + 1);
    const DWORD written = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (written > 0 && written < buffer.size()) previous_.assign(buffer.data(), written);
  }
  SetCurrentDirectoryW(base::Widen(directory).c_str());
}

TCurrentDirectoryChange::~TCurrentDirectoryChange() {
  if (!previous_.empty()) SetCurrentDirectoryW(previous_.c_str());
}

}  // namespace model
