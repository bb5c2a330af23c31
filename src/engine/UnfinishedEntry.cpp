/*
 * Splits a "name;kind" line into its parts and refuses it when the kind is no integer.
 */
#include "engine/UnfinishedEntry.h"

#include <charconv>

namespace engine {

namespace {

std::optional<int32_t> ToInteger(std::string_view text) {
  // from_chars does not accept a leading '+', so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12x"; a number beyond 32 bits sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TUnfinishedEntry> ParseUnfinishedEntry(std::string_view line) {
  const size_t first = line.find(';');
  std::string_view kindText;
  if (first != std::string_view::npos) {
    kindText = line.substr(first + 1);
    // "a;3;x" leaves "3"; without any ';' the text stays empty and is refused.
    kindText = kindText.substr(0, kindText.find(';'));
  }
  const std::optional<int32_t> kind = ToInteger(kindText);
  if (!kind) return std::nullopt;
  return TUnfinishedEntry{std::string(line.substr(0, first)), *kind};
}

}  // namespace engine
