#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Unicode.h"

namespace support {

// The texts of a REG_MULTI_SZ value's raw bytes (UTF-16LE, each text ended by a zero unit, an
// empty text ending the list), as UTF-8.
inline std::vector<std::string> DecodeMultiString(const std::vector<uint8_t>& data) {
  std::vector<std::string> texts;
  std::u16string text;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit != u'\0') {
      text += unit;
    } else if (!text.empty()) {
      texts.push_back(base::Utf16ToUtf8(text));
      text.clear();
    }
  }
  return texts;
}

}  // namespace support
