#include "ui/WindowsText.h"

#include "base/WindowsApi.h"

#include "base/Unicode.h"

namespace ui {

namespace {

size_t CodePageLength(std::wstring_view wide, uint32_t codePage) {
  if (wide.empty()) return 0;
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  // A code page the system does not have counts one byte per UTF-16 unit.
  return length > 0 ? static_cast<size_t>(length) : wide.size();
}

bool IsHighSurrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::string DecodeCodePage(std::string_view bytes, uint32_t codePage) {
  if (bytes.empty()) return {};
  const int length =
      MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return base::Narrow(wide);
}

std::string CutToCodePageBytes(std::string_view text, uint32_t codePage, size_t maxBytes) {
  const std::wstring wide = base::Widen(text);
  if (CodePageLength(wide, codePage) <= maxBytes) return std::string(text);
  // Too long: measure one character (a surrogate pair counts as one) at a time, so that no
  // character is split. Every character takes at least one byte, so this ends after maxBytes.
  size_t bytes = 0;
  size_t kept = 0;
  while (kept < wide.size()) {
    const size_t units = IsHighSurrogate(wide[kept]) && kept + 1 < wide.size() ? 2 : 1;
    const size_t length = CodePageLength(std::wstring_view(wide).substr(kept, units), codePage);
    if (bytes + length > maxBytes) break;
    bytes += length;
    kept += units;
  }
  return base::Narrow(std::wstring_view(wide).substr(0, kept));
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b) {
  const std::wstring wideA = base::Widen(a);
  const std::wstring wideB = base::Widen(b);
  return CompareStringW(LOCALE_NEUTRAL, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()),
                        wideB.data(), static_cast<int>(wideB.size())) == CSTR_EQUAL;
}

}  // namespace ui
