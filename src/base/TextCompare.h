#pragma once

#include <string_view>

namespace base {

// Identifiers (class, property, component and enumeration names) compare without regard to the
// case of ASCII letters, as the project text language does.
bool SameTextAscii(std::string_view a, std::string_view b);

// The order of texts without regard to the case of ASCII letters, for maps keyed by names that
// compare that way (file paths among them).
struct TLessTextAscii {
  bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace base
