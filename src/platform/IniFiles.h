#pragma once

#include <string>

namespace platform {

// Private-profile (INI) files. A file name without a directory means the file of that name in
// the Windows directory, as the system reads it ("WININIT.INI", "WIN.INI").

// The value of ident in section, defaultValue when absent; at most 1023 characters.
std::string ReadIniString(const std::string& fileName, const std::string& section, const std::string& ident,
                          const std::string& defaultValue = std::string());

// Sets ident in section to value, creating the file and the section when missing. Raises
// EWin32Error naming the file, section and ident on failure.
void WriteIniString(const std::string& fileName, const std::string& section, const std::string& ident,
                    const std::string& value);

}  // namespace platform
