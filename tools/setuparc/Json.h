#pragma once

#include <string>
#include <string_view>

namespace setuparc {

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);
// A JSON number: the shortest text that reads back as the same double (the same on every
// platform), or null for values JSON cannot hold.
std::string JsonNumber(double value);

}  // namespace setuparc
