/*
 * Sorts a command's arguments into flags, valued options and positional arguments, then answers
 * queries about them. Sorting happens once, in the constructor, and mistakes surface as EUsage.
 */
#include "CommandLine.h"

#include <charconv>

namespace setuparc {

TArguments::TArguments(const std::vector<std::string>& arguments, const std::set<std::string>& flags,
                       const std::set<std::string>& valued) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      positional_.push_back(argument);
    } else if (flags.count(argument) != 0) {
      flags_.insert(argument);
    } else if (valued.count(argument) != 0) {
      // The next argument is taken as the value whatever it looks like, even if it begins with
      // "--"; a repeated option keeps its last value.
      if (i + 1 >= arguments.size()) throw EUsage("Option " + argument + " needs a value");
      values_[argument] = arguments[++i];
    } else {
      throw EUsage("Unknown option " + argument);
    }
  }
}

std::string TArguments::Value(const std::string& name, const std::string& fallback) const {
  const auto found = values_.find(name);
  return found == values_.end() ? fallback : found->second;
}

int64_t TArguments::Number(const std::string& name, int64_t fallback, int64_t min, int64_t max) const {
  const auto found = values_.find(name);
  // The fallback is returned without a range check, so a caller can pass one outside min..max to
  // detect a missing option, as SplitCommand does with -1 and a minimum of 1.
  if (found == values_.end()) return fallback;
  const std::string& text = found->second;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must also use up the whole text: "12x" yields 12 but stops before the x, so it is
  // refused.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    throw EUsage("Option " + name + " needs a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", not \"" + text + "\"");
  }
  return value;
}

void TArguments::ExpectPositional(size_t min, size_t max) const {
  if (positional_.size() < min) throw EUsage("Too few arguments");
  if (positional_.size() > max) throw EUsage("Too many arguments");
}

}  // namespace setuparc
