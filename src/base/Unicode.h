#pragma once

#include <string>
#include <string_view>

namespace base {

// Text is UTF-8 inside the program and UTF-16 at the Win32 boundary. Invalid UTF-8 sequences
// become U+FFFD; unpaired surrogates likewise.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

#ifdef _WIN32
// The same for the Win32 W functions, whose wchar_t is 16 bits wide.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);
#endif

}  // namespace base
