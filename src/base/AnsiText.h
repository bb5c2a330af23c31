#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Texts stored in 8-bit fields on disk (archive member names and versions) are in the Windows
// ANSI code page: the system's on Windows, Windows-1252 in the native build. Inside the program
// they are UTF-8.

std::string AnsiToUtf8(std::string_view ansi);
// The text in the ANSI code page, at most maxBytes bytes long: a character that does not fit
// whole is left out with everything after it. Characters the code page lacks become "?".
std::string Utf8ToAnsi(std::string_view text, size_t maxBytes = SIZE_MAX);

}  // namespace base
