/*
 * Converts text between UTF-8 and the system's ANSI code page by way of UTF-16, running each
 * Windows conversion twice: once to measure, once to fill a string of that size.
 */
#include "base/WindowsApi.h"

#include "base/AnsiText.h"
#include "base/Unicode.h"

namespace base {

namespace {

std::string WideToAnsi(std::wstring_view wide) {
  // The API rejects a zero input length, so empty text has to return before the call.
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, "?", nullptr);
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), result.data(), length, "?",
                      nullptr);
  return result;
}

bool IsHighSurrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length);
  return Narrow(wide);
}

std::string Utf8ToAnsi(std::string_view text, size_t maxBytes) {
  const std::wstring wide = Widen(text);
  std::string result = WideToAnsi(wide);
  if (result.size() <= maxBytes) return result;
  // Too long: add one character (a surrogate pair counts as one) at a time, so that a double-byte
  // character is never split.
  result.clear();
  for (size_t i = 0; i < wide.size();) {
    // A high surrogate at the very end has no partner to take along and is converted alone.
    const size_t units = IsHighSurrogate(wide[i]) && i + 1 < wide.size() ? 2 : 1;
    const std::string piece = WideToAnsi(std::wstring_view(wide).substr(i, units));
    // Stopping here, not skipping ahead, keeps the result a prefix: two double-byte characters
    // with maxBytes 3 give 2 bytes, since 2 + 2 > 3.
    if (result.size() + piece.size() > maxBytes) break;
    result += piece;
    i += units;
  }
  return result;
}

}  // namespace base
