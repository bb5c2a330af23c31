/*
 * Asks Windows for the short form of a path, enlarging the buffer when the answer does not fit.
 */
#include "base/WindowsApi.h"

#include "platform/ShortPath.h"

#include "base/Unicode.h"

namespace platform {

std::string ShortPathName(const std::string& path) {
  const std::wstring longPath = base::Widen(path);
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD length =
        GetShortPathNameW(longPath.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A length below the buffer size is a finished answer, counted without its NUL.
    if (length < buffer.size()) return base::Narrow(std::wstring_view(buffer.data(), length));
    buffer.resize(length);  // the size needed, with its NUL
  }
  return {};
}

}  // namespace platform
