/*
 * Reads and writes single INI values through the system's profile functions, converting between
 * the program's narrow strings and UTF-16 on the way.
 */
#include "base/WindowsApi.h"

#include "platform/IniFiles.h"

#include "base/Format.h"
#include "base/Unicode.h"
#include "platform/Win32Error.h"

namespace platform {

std::string ReadIniString(const std::string& fileName, const std::string& section, const std::string& ident,
                          const std::string& defaultValue) {
  wchar_t buffer[1024];
  // The returned length leaves out the terminating null, so "abc" gives 3 and the view below
  // covers just the value.
  const DWORD length = GetPrivateProfileStringW(base::Widen(section).c_str(), base::Widen(ident).c_str(),
                                                base::Widen(defaultValue).c_str(), buffer, 1024,
                                                base::Widen(fileName).c_str());
  return base::Narrow(std::wstring_view(buffer, length));
}

void WriteIniString(const std::string& fileName, const std::string& section, const std::string& ident,
                    const std::string& value) {
  // An empty value is passed as an empty string, not as a null pointer, which would make Windows
  // delete the entry.
  if (!WritePrivateProfileStringW(base::Widen(section).c_str(), base::Widen(ident).c_str(),
                                  base::Widen(value).c_str(), base::Widen(fileName).c_str())) {
    RaiseLastWin32Error(
        base::Format("Cannot write \"%s\" in section [%s] of \"%s\"", {ident, section, fileName}));
  }
}

}  // namespace platform
