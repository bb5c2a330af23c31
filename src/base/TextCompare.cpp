/*
 * Both comparisons fold A to Z into lower case byte by byte, so SameTextAscii holds exactly when
 * TLessTextAscii puts neither text before the other.
 */
#include "base/TextCompare.h"

#include <algorithm>

namespace base {

namespace {
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Folding keeps the length, so texts of different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool TLessTextAscii::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

}  // namespace base
