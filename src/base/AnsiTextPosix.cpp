#include "base/AnsiText.h"

#include <array>

#include "base/Unicode.h"

namespace base {

namespace {

// Windows-1252 from 0x80 to 0x9F. The five bytes the code page leaves undefined map to the C1
// control of the same value, as Windows converts them, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ToUnicode(uint8_t byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80U] : char16_t{byte};
}

char ToAnsi(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::u16string wide;
  wide.reserve(ansi.size());
  for (const char c : ansi) wide += ToUnicode(static_cast<uint8_t>(c));
  return Utf16ToUtf8(wide);
}

std::string Utf8ToAnsi(std::string_view text, size_t maxBytes) {
  const std::u16string wide = Utf8ToUtf16(text);
  std::string result;
  // Each half of a surrogate pair becomes a "?" of its own, as Windows converts them.
  for (size_t i = 0; i < wide.size() && result.size() < maxBytes; ++i) result += ToAnsi(wide[i]);
  return result;
}

}  // namespace base
