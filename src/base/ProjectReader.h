#pragma once

#include <string_view>

namespace base {

class TComponent;

// Reading project text into components.
//
// Every component of a text is created through the class registry with the root as its owner (as
// a form owns its controls), put into the loading state before any property is set, named, and
// given the enclosing object as its parent component. Properties are set through the published
// property tables. Component references are resolved once the whole text is read, among the
// root's components and the root itself; nil is no component. Then every component the text
// created runs Loaded, in creation order, the root first.
//
// Any fault is an EReadError "Line L, column C: ..." naming the place in the text: malformed
// text, an unknown class or property, a value of the wrong kind, an error raised by a setter,
// SetName or Loaded, a reference to a missing component. The components created by the failed
// read are destroyed.

// Creates the root of the text from the registry, owned by owner (which may be nullptr: then the
// caller owns the result), and reads the text into it.
TComponent* ReadComponents(std::string_view text, TComponent* owner);

// Reads the text into an existing root, whose class must be the class the text names. After a
// failure the root keeps the property values set before the fault and stays in the loading state:
// it is fit only to be destroyed.
void ReadRootComponent(std::string_view text, TComponent& root);

}  // namespace base
