#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace base {

// One argument of Format: an integer, a floating-point number or a text.
class TFormatArg {
 public:
  template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
  TFormatArg(T value) : value_(static_cast<int64_t>(value)) {}  // NOLINT(google-explicit-constructor)
  TFormatArg(double value) : value_(value) {}                   // NOLINT(google-explicit-constructor)
  TFormatArg(std::string value) : value_(std::move(value)) {}   // NOLINT(google-explicit-constructor)
  TFormatArg(std::string_view value) : value_(std::string(value)) {}  // NOLINT(google-explicit-constructor)
  TFormatArg(const char* value) : value_(std::string(value)) {}       // NOLINT(google-explicit-constructor)

  const std::variant<int64_t, double, std::string>& Value() const { return value_; }

 private:
  std::variant<int64_t, double, std::string> value_;
};

}  // namespace base
