#pragma once

#include <string>
#include <vector>

#include "base/ProjectTextPosition.h"
#include "base/PropertyValue.h"

namespace base {

// One "Name = value" line of project text, as written. The value is an integer (int64_t), a
// number with a fraction (double), a string, an identifier (TIdentValue: True, False, nil, an
// enumeration value or a component name), a set, a string list or binary data; the reader
// converts it to the kind of the property it names.
struct TPropertyNode {
  std::string name;  // dotted where the text reaches into a sub-object: "Font.Name"
  TTextPosition position;
  TPropertyValue value;
  TTextPosition valuePosition;
};

// One "object Name: TClass ... end" block of project text: its properties, then the objects
// nested in it.
struct TObjectNode {
  std::string name;  // empty for "object TClass"
  std::string className;
  TTextPosition position;  // of the word "object"
  TTextPosition namePosition;
  TTextPosition classPosition;
  std::vector<TPropertyNode> properties;
  std::vector<TObjectNode> children;
};

}  // namespace base
