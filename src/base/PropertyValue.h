#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace base {

class TComponent;

// An identifier in project text: an enumeration value or, before references are resolved, the
// name of a component.
struct TIdentValue {
  std::string name;
  bool operator==(const TIdentValue&) const = default;
};

// A set: the names of the enumeration values it holds, in the order written.
struct TSetValue {
  std::vector<std::string> elements;
  bool operator==(const TSetValue&) const = default;
};

// Binary data, written as hexadecimal digits between braces (pictures).
struct TBinaryValue {
  std::vector<uint8_t> bytes;
  bool operator==(const TBinaryValue&) const = default;
};

// A list of texts in parentheses.
struct TStringListValue {
  std::vector<std::string> items;
  bool operator==(const TStringListValue&) const = default;
};

// A resolved component reference; nullptr is written as nil.
struct TComponentRef {
  TComponent* component = nullptr;
  bool operator==(const TComponentRef&) const = default;
};

// The value of one published property as the project text holds it.
using TPropertyValue = std::variant<int64_t, double, std::string, bool, TIdentValue, TSetValue,
                                    TBinaryValue, TStringListValue, TComponentRef>;

}  // namespace base
