/*
 * Copies a window's text into a wide buffer and converts it to UTF-8.
 */
#include "forms/WindowText.h"

#include "base/Unicode.h"

namespace forms {

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::string();
  // One place more for the terminating null; the resize below cuts the text to what was really
  // copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return base::Narrow(text);
}

}  // namespace forms
