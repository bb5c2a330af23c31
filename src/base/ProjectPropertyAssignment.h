#pragma once

#include <string>

#include "base/ClassInfo.h"
#include "base/ProjectNode.h"
#include "base/PropertyValue.h"

namespace base {

class TPersistent;
class TComponent;

// Where a property line of project text leads: the object that holds the property (the component
// itself, or a sub-object reached through a dotted name) and the property.
struct TPropertyTarget {
  TPersistent* object = nullptr;
  const TPropertyInfo* info = nullptr;
};

// Follows a dotted name from component through its Object-kind properties. A string list property
// "Lines" is also reached as "Lines.Strings", the form the writer uses. Raises EReadError at the
// name for an unknown property ("Unknown property 'Font.Foo' of class TForm1") and for one that
// cannot be assigned (read-only, or a sub-object itself).
TPropertyTarget FindPropertyTarget(TComponent& component, const TPropertyNode& property);

// The written value in the kind of the property: an integer becomes a number for a Float
// property, the identifiers True and False a Boolean. A component reference stays the identifier
// that names it. Raises EReadError at the value when the kinds do not fit
// ("Property 'Left' of class TForm1 needs an integer, not a string").
TPropertyValue ConvertToPropertyKind(const TPropertyTarget& target, const TPropertyNode& property,
                                     const std::string& className);

// Calls the property's setter; an error it raises becomes an EReadError at where.
void AssignPropertyValue(const TPropertyTarget& target, const TPropertyValue& value, TTextPosition where);

}  // namespace base
