/*
 * Turns one parsed property line into a setter call in three separate steps. The dotted name is
 * walked from the component to the object that holds the property, the parsed value is fitted to
 * that property's kind, and the setter runs with its errors tied to a place in the text. The
 * project reader calls the steps one by one, so it can hold back a component reference after
 * conversion and run its setter later.
 */
#include "base/ProjectPropertyAssignment.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/Component.h"
#include "base/TextCompare.h"

namespace base {

namespace {
// Starts with one empty part, so the result always has at least one element: "Font.Name" gives
// "Font" and "Name", and an empty name gives a single empty part.
std::vector<std::string> SplitDotted(const std::string& name) {
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '.') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string Needed(const TPropertyInfo& info) {
  // Read for every kind, so the pointer is tested first; only the Enumeration and Set texts use
  // the name.
  const std::string typeName = info.enumInfo != nullptr ? info.enumInfo->typeName : std::string();
  switch (info.kind) {
    case TPropertyKind::Integer:
      return "an integer";
    case TPropertyKind::Float:
      return "a number";
    case TPropertyKind::String:
      return "a string";
    case TPropertyKind::Boolean:
      return "True or False";
    case TPropertyKind::Enumeration:
      return "a value of " + typeName;
    case TPropertyKind::Set:
      return "a set of " + typeName;
    case TPropertyKind::Component:
      return "a component name";
    case TPropertyKind::StringList:
      return "a list of strings";
    case TPropertyKind::Binary:
      return "binary data";
    case TPropertyKind::Object:
      break;
  }
  return "sub-properties";
}

std::string Found(const TPropertyValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int64_t>) {
          return "an integer";
        } else if constexpr (std::is_same_v<T, double>) {
          return "a floating-point number";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "a string";
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, TIdentValue>) {
          return "the identifier " + v.name;
        } else if constexpr (std::is_same_v<T, TSetValue>) {
          return "a set";
        } else if constexpr (std::is_same_v<T, TBinaryValue>) {
          return "binary data";
        } else if constexpr (std::is_same_v<T, TStringListValue>) {
          return "a list of strings";
        } else {
          // TComponentRef is the one alternative left for this branch.
          return "a component";
        }
      },
      value);
}

// The value in the property's kind, or nothing when it does not fit.
std::optional<TPropertyValue> Convert(TPropertyKind kind, const TPropertyValue& value) {
  // Null when the value is not an identifier, so the cases below test it before use.
  const auto* ident = std::get_if<TIdentValue>(&value);
  switch (kind) {
    case TPropertyKind::Integer:
      if (std::holds_alternative<int64_t>(value)) return value;
      break;
    case TPropertyKind::Float:
      if (std::holds_alternative<double>(value)) return value;
      // Widening goes one way only: 3 becomes 3.0 for a Float property, but 3.0 is refused for an
      // Integer one. Integers beyond 2^53 in magnitude may lose their low digits.
      if (const auto* integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
      break;
    case TPropertyKind::String:
      if (std::holds_alternative<std::string>(value)) return value;
      break;
    case TPropertyKind::Boolean:
      // Booleans are recognised by identifier, so a value already held as bool does not fit here.
      if (ident != nullptr && SameTextAscii(ident->name, "True")) return true;
      if (ident != nullptr && SameTextAscii(ident->name, "False")) return false;
      break;
    case TPropertyKind::Enumeration:
    case TPropertyKind::Component:
      // Any identifier passes; the name is not compared with the enumeration's values or the
      // existing components at this point.
      if (ident != nullptr) return value;
      break;
    case TPropertyKind::Set:
      if (std::holds_alternative<TSetValue>(value)) return value;
      break;
    case TPropertyKind::StringList:
      if (std::holds_alternative<TStringListValue>(value)) return value;
      break;
    case TPropertyKind::Binary:
      if (std::holds_alternative<TBinaryValue>(value)) return value;
      break;
    case TPropertyKind::Object:
      break;
  }
  return std::nullopt;
}
}  // namespace

// For "Font.Name" the first pass finds the Object-kind Font and moves to its sub-object; the
// second finds Name there and returns that sub-object with Name's info. Every break ends in the
// unknown-property error after the loop, which quotes the full dotted name.
TPropertyTarget FindPropertyTarget(TComponent& component, const TPropertyNode& property) {
  const std::vector<std::string> parts = SplitDotted(property.name);
  TPersistent* object = &component;
  for (size_t i = 0; i < parts.size(); ++i) {
    const TPropertyInfo* info = object->ClassInfo().FindProperty(parts[i]);
    if (info == nullptr) break;
    const bool last = i + 1 == parts.size();
    // The size test comes before parts[i + 1] is read and keeps that index in range. In
    // "Lines.Strings" the match is made at "Lines", so "Strings" is never looked up as a property.
    const bool stringsOfList = info->kind == TPropertyKind::StringList && i + 2 == parts.size() &&
                               SameTextAscii(parts[i + 1], "Strings");
    if (last || stringsOfList) {
      if (info->kind == TPropertyKind::Object || !info->set) {
        throw ReadErrorAt(property.position, "Property '%s' of class %s cannot be assigned",
                          {property.name, component.ClassName()});
      }
      return TPropertyTarget{object, info};
    }
    // Only an Object-kind property can have further parts, so a name such as "Left.Foo" stops here
    // when Left is an integer.
    if (info->kind != TPropertyKind::Object) break;
    object = info->object(*object);
    if (object == nullptr) break;
  }
  throw ReadErrorAt(property.position, "Unknown property '%s' of class %s",
                    {property.name, component.ClassName()});
}

TPropertyValue ConvertToPropertyKind(const TPropertyTarget& target, const TPropertyNode& property,
                                     const std::string& className) {
  std::optional<TPropertyValue> converted = Convert(target.info->kind, property.value);
  if (!converted) {
    throw ReadErrorAt(property.valuePosition, "Property '%s' of class %s needs %s, not %s",
                      {property.name, className, Needed(*target.info), Found(property.value)});
  }
  // The expression names the optional's content rather than a local variable, so without the move
  // the value would be copied.
  return std::move(*converted);
}

void AssignPropertyValue(const TPropertyTarget& target, const TPropertyValue& value, TTextPosition where) {
  try {
    // The target holds raw pointers, so its object must still be alive here, also when the call
    // was put off.
    target.info->set(*target.object, value);
  } catch (const std::exception& error) {
    throw ReadErrorAt(where, error.what());
  }
}

}  // namespace base
