#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One entry of a record's unfinished business as it is read back, "name;kind": the value's name
// and its data. Fields after a second ';' are ignored.
struct TUnfinishedEntry {
  std::string name;
  int32_t kind = 0;
};
// Nothing when the kind is not a whole number (an optional '+', digits, nothing else).
std::optional<TUnfinishedEntry> ParseUnfinishedEntry(std::string_view line);

}  // namespace engine
