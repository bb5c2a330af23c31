/*
 * Makes random file names in the temporary directory and recognises names of that same form later.
 * Both functions build on TemporaryDirectory, kPrefix and kDigits, so a change to the form changes
 * what is recognised: files named under the old form would no longer match.
 */
#include "base/WindowsApi.h"

#include "platform/TempFiles.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"

// advapi32's generator, exported as SystemFunction036; declared here rather than through
// ntsecapi.h, which needs a different set of Windows headers before it.
extern "C" BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

namespace platform {

namespace {

constexpr const char* kPrefix = "TVS";
constexpr size_t kDigits = 16;
// Collisions of 64-bit random names do not happen; the bound only keeps a broken generator from
// looping forever.
constexpr int kAttempts = 16;

std::string TemporaryDirectory() {
  wchar_t directory[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, directory);
  // A result above MAX_PATH is the size needed, not a length, and the buffer then holds no path.
  if (length == 0 || length > MAX_PATH) throw base::EAPIRoutines("Cannot create a temporary file");
  const std::string path = base::Narrow(std::wstring_view(directory, length));
  // GetTempPathW does not check that the directory exists.
  if (!base::DirectoryExists(path)) throw base::EAPIRoutines("Cannot create a temporary file");
  return base::AddBackslash(path);
}

std::string RandomDigits() {
  uint64_t number = 0;
  if (!SystemFunction036(&number, sizeof number)) throw base::EAPIRoutines("Cannot create a temporary file");
  char digits[kDigits + 1] = {};
  // Zero padding keeps the count at kDigits: the number 0x1F becomes 000000000000001F.
  std::snprintf(digits, sizeof digits, "%016" PRIX64, number);
  return digits;
}

bool IsHexDigit(char c) {
  // The cast matters for bytes above 127: where char is signed they would be negative, which
  // isxdigit does not accept.
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string UnusedTemporaryName(const std::string& extension) {
  const std::string directory = TemporaryDirectory();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string path = directory + kPrefix + RandomDigits() + extension;
    if (GetFileAttributesW(base::Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) return path;
  }
  throw base::EAPIRoutines("Cannot create a temporary file");
}

bool IsInstallerTemporaryName(const std::string& path, const std::string& extension) {
  std::string directory;
  try {
    directory = TemporaryDirectory();
  } catch (const base::Exception&) {
    // Without a temporary directory no path can lie in it, so the answer is no instead of an
    // exception.
    return false;
  }
  if (!base::SameTextAscii(base::ExtractFilePath(path), directory)) return false;
  const std::string name = base::ExtractFileName(path);
  const std::string prefix = kPrefix;
  // For ".bat" the name must have 3 + 16 + 4 = 23 characters. Testing the size first keeps both
  // substr calls and the digit range below inside the name.
  if (name.size() != prefix.size() + kDigits + extension.size() ||
      !base::SameTextAscii(name.substr(0, prefix.size()), prefix) ||
      !base::SameTextAscii(name.substr(prefix.size() + kDigits), extension)) {
    return false;
  }
  const auto digits = name.begin() + static_cast<std::ptrdiff_t>(prefix.size());
  return std::all_of(digits, digits + static_cast<std::ptrdiff_t>(kDigits), IsHexDigit);
}

}  // namespace platform
