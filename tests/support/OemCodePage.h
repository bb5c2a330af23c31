#pragma once

#include "base/WindowsApi.h"

#include <string>

#include "base/Unicode.h"

namespace testsupport {

// A letter that the OEM code page (the console's) lacks, in UTF-8: "ł" where that page is a
// western one, which best fit would turn into "l"; failing that, a katakana letter.
inline std::string LetterOutsideOemCodePage() {
  for (const wchar_t* letter : {L"\u0142", L"\u30A2"}) {
    char bytes[8] = {};
    const int size = WideCharToMultiByte(CP_OEMCP, 0, letter, 1, bytes, sizeof bytes, nullptr, nullptr);
    wchar_t back[4] = {};
    if (size <= 0 || MultiByteToWideChar(CP_OEMCP, 0, bytes, size, back, 4) != 1 || back[0] != letter[0]) {
      return base::Narrow(letter);
    }
  }
  return {};
}

}  // namespace testsupport
