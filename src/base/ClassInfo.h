#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/PropertyValue.h"

namespace base {

class TPersistent;
class TComponent;

// The names of an enumeration's values, in ordinal order.
struct TEnumInfo {
  std::string typeName;
  std::vector<std::string> names;

  // The ordinal of a name (compared without case), or -1.
  int IndexOf(std::string_view name) const;
};

enum class TPropertyKind {
  Integer,
  Float,
  String,
  Boolean,
  Enumeration,  // an ordinal named through enumInfo
  Set,          // a bit set whose bit n is ordinal n of enumInfo
  Component,    // a reference to another component
  StringList,   // a list of texts
  Binary,       // bytes
  Object,       // a persistent sub-object reached with a dotted name
};

// One published property: what the project reader sets by name, what the writer writes back and
// what the translator walks.
struct TPropertyInfo {
  std::string name;
  TPropertyKind kind = TPropertyKind::Integer;
  const TEnumInfo* enumInfo = nullptr;
  // Reads the value; for kind Object it is not used.
  std::function<TPropertyValue(const TPersistent&)> get;
  // Writes the value, already of the kind's alternative; empty for read-only properties.
  std::function<void(TPersistent&, const TPropertyValue&)> set;
  // The sub-object of kind Object.
  std::function<TPersistent*(TPersistent&)> object;
  // The writer leaves out a value equal to its default.
  std::optional<TPropertyValue> defaultValue;
  bool stored = true;
};

// Run-time type information of a class: its name, its base, its published properties and, for
// components that project text may create, a factory.
class TClassInfo {
 public:
  using TFactory = std::function<TComponent*(TComponent* owner)>;

  TClassInfo(std::string name, const TClassInfo* parent, std::vector<TPropertyInfo> properties,
             TFactory factory);

  const std::string& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  // True for this class and its descendants.
  bool InheritsFrom(const TClassInfo& other) const;
  // The class's own properties, then, for a name not found there, its ancestors'. Names are
  // compared without case.
  const TPropertyInfo* FindProperty(std::string_view name) const;
  // Every published property, the most basic class's first.
  std::vector<const TPropertyInfo*> AllProperties() const;
  bool IsCreatable() const { return static_cast<bool>(factory_); }
  // Creates an instance owned by owner; raises EComponentError when the class is abstract.
  TComponent* Create(TComponent* owner) const;

 private:
  std::string name_;
  const TClassInfo* parent_;
  std::vector<TPropertyInfo> properties_;
  TFactory factory_;
};

}  // namespace base
