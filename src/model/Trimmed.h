#pragma once

#include <string>
#include <string_view>

namespace model {

// text without the blanks and control characters at both ends, as names and paths read from
// properties and the registry are compared.
inline std::string Trimmed(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace model
