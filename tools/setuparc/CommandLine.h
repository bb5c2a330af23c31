#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace setuparc {

// A usage error: the text goes to standard error with the usage summary, and the tool exits 2.
class EUsage : public std::exception {
 public:
  explicit EUsage(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The arguments after the command: options ("--name value", or "--name" alone for the flags a
// command declares) and the positional arguments in order.
class TArguments {
 public:
  // flags: options without a value; valued: options that take one. Anything else beginning with
  // "--" is a usage error.
  TArguments(const std::vector<std::string>& arguments, const std::set<std::string>& flags,
             const std::set<std::string>& valued);

  const std::vector<std::string>& Positional() const { return positional_; }
  bool Flag(const std::string& name) const { return flags_.count(name) != 0; }
  // The value of an option, or fallback when it was not given.
  std::string Value(const std::string& name, const std::string& fallback) const;
  // A whole number in min..max; a usage error otherwise.
  int64_t Number(const std::string& name, int64_t fallback, int64_t min, int64_t max) const;

  // Raises a usage error unless there are between min and max positional arguments.
  void ExpectPositional(size_t min, size_t max) const;

 private:
  std::vector<std::string> positional_;
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
};

}  // namespace setuparc
