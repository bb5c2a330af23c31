#pragma once

#include <string>

namespace base {

class TComponent;

// Writes root and the components it owns as project text that ReadComponents reads back to equal
// property values:
//
//   object Form1: TForm1
//     Caption = 'Установка'
//     Font.Name = 'MS Sans Serif'
//     Lines.Strings = (
//       'first')
//     object Install1: TInstall
//     end
//   end
//
// Two spaces of indentation per level; properties in published order, leaving out values equal to
// their default, properties marked not stored and read-only ones; Object-kind properties as dotted
// sub-properties. A component nests in the object of its parent component, or directly in the
// root's when its parent component is not part of the text. Strings stay UTF-8 inside the quotes;
// only control characters become #nnn codes.
//
// Raises EComponentError for what the text cannot hold: a reference to a component that is not
// part of the text or has no name, a floating-point value that is not finite, components whose
// parent components form a cycle.
std::string WriteComponents(TComponent& root);

}  // namespace base
