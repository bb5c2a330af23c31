#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// Text handled by Windows' own rules: the 8-bit code pages of the languages, and the comparison
// that ignores case. Texts are UTF-8 on both sides.

// The text of bytes in codePage.
std::string DecodeCodePage(std::string_view bytes, uint32_t codePage);

// The longest leading part of text, whole characters only, that takes at most maxBytes bytes in
// codePage. A character the code page lacks counts as the one byte of its replacement. The part
// keeps the original characters; only its length is measured in the code page.
std::string CutToCodePageBytes(std::string_view text, uint32_t codePage, size_t maxBytes);

// Windows' comparison with the ignore-case flag, in the neutral locale.
bool SameTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace ui
