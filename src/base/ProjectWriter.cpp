/*
 * Writes a root and the components it owns as indented text, built up in one string by a
 * depth-first walk. The root's list is flat, so nesting is recovered by scanning that list for
 * each object and picking the components whose written parent it is. An object's properties come
 * before its children, with sub-objects flattened into dotted names. Components in a parent cycle
 * are never reached from the root, so the number written is compared with the list at the end.
 */
#include "base/ProjectWriter.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/Component.h"
#include "base/Exceptions.h"

namespace base {

namespace {
constexpr size_t kBytesPerLine = 32;

std::string Indent(int depth) {
  return std::string(static_cast<size_t>(depth) * 2, ' ');
}

// Switches between quoted runs and codes, closing the quote before a code and opening it again
// after: the letter a, a line feed and b's give 'a'#10'b''s'. An empty text would produce nothing
// in the loop, so it is handled first.
std::string QuoteString(std::string_view text) {
  if (text.empty()) return "''";
  std::string quoted;
  bool inside = false;
  for (char c : text) {
    // Without the cast, UTF-8 bytes from 0x80 up could be negative as char and be taken for
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      if (inside) quoted += '\'';
      inside = false;
      quoted += '#' + std::to_string(byte);
    } else {
      if (!inside) quoted += '\'';
      inside = true;
      if (c == '\'') quoted += '\'';
      quoted += c;
    }
  }
  if (inside) quoted += '\'';
  return quoted;
}

std::string Describe(const TComponent& component) {
  return component.Name().empty() ? "a component of class " + component.ClassName() : component.Name();
}

// One writing of a root and what it owns.
class TProjectTextWriter {
 public:
  // The Name property is looked up once so that WriteProperties can skip it by pointer; the name
  // already stands in the object line.
  explicit TProjectTextWriter(TComponent& root)
      : root_(root), nameProperty_(TComponent::StaticClassInfo().FindProperty("Name")) {}

  std::string Write() {
    WriteObject(root_, 0);
    // The root itself is not counted in written_, so a complete text gives equal numbers. A
    // smaller count means some component was not reached, and the loop finds one to name in the
    // error.
    if (written_ < static_cast<size_t>(root_.ComponentCount())) {
      for (int i = 0; i < root_.ComponentCount(); ++i) {
        TComponent& component = *root_.Components(i);
        if (!IsUnderRoot(component)) {
          throw EComponentError("Component %s cannot be written: its parent components form a cycle",
                                {Describe(component)});
        }
      }
    }
    // Moves the text out, so a writer serves for one call only.
    return std::move(text_);
  }

 private:
  // The object a component is written in: its parent component when that is part of the text.
  TComponent* WrittenParent(const TComponent& component) const {
    TComponent* parent = component.ParentComponent();
    // A component that is its own parent is treated like one whose parent lies outside the text:
    // both are written directly under the root.
    if (parent != nullptr && parent != &component && (parent == &root_ || parent->Owner() == &root_)) {
      return parent;
    }
    return &root_;
  }

  bool IsUnderRoot(const TComponent& component) const {
    const TComponent* current = &component;
    // A path without repeats reaches the root within ComponentCount steps, so running out of steps
    // proves a cycle. If A and B are each other's parent in a list of two, the three steps visit
    // B, A and B, and the result is false.
    for (int steps = 0; steps <= root_.ComponentCount(); ++steps) {
      current = WrittenParent(*current);
      if (current == &root_) return true;
    }
    return false;
  }

  void WriteObject(TComponent& component, int depth) {
    text_ += Indent(depth) + "object ";
    if (!component.Name().empty()) text_ += component.Name() + ": ";
    text_ += component.ClassName() + "\n";
    WriteProperties(component, component, "", depth + 1);
    // Scans the whole list for each object, so siblings keep the root's order and the work grows
    // with the square of the count. Each component has exactly one written parent, so none is
    // written twice.
    for (int i = 0; i < root_.ComponentCount(); ++i) {
      TComponent& child = *root_.Components(i);
      if (WrittenParent(child) == &component) {
        ++written_;
        WriteObject(child, depth + 1);
      }
    }
    text_ += Indent(depth) + "end\n";
  }

  // component stays the same through the recursion and serves the error messages, while object and
  // prefix move down into sub-objects: Font adds "Font." and its Name is written as "Font.Name" at
  // the same indentation.
  void WriteProperties(const TComponent& component, TPersistent& object, const std::string& prefix,
                       int depth) {
    for (const TPropertyInfo* info : object.ClassInfo().AllProperties()) {
      if (info == nameProperty_ || !info->stored) continue;
      const std::string name = prefix + info->name;
      if (info->kind == TPropertyKind::Object) {
        // A null sub-object writes nothing.
        if (TPersistent* sub = info->object(object)) WriteProperties(component, *sub, name + ".", depth);
        continue;
      }
      // The reader could not set a read-only property back.
      if (!info->set) continue;
      const TPropertyValue value = info->get(object);
      // Variants are equal only when they hold the same alternative, so an integer 0 does not
      // match a default of 0.0.
      if (info->defaultValue && value == *info->defaultValue) continue;
      text_ += Indent(depth);
      WriteValue(component, name, value, depth);
      text_ += '\n';
    }
  }

  void WriteValue(const TComponent& component, const std::string& name, const TPropertyValue& value,
                  int depth) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, TStringListValue>) {
            text_ += name + ".Strings = (";
            // The line break goes before each item, so the closing parenthesis follows the last
            // one directly and an empty list is written as ().
            for (const std::string& item : v.items) text_ += '\n' + Indent(depth + 1) + QuoteString(item);
            text_ += ')';
          } else if constexpr (std::is_same_v<T, TBinaryValue>) {
            text_ += name + " = {";
            WriteHex(v.bytes, depth + 1);
            text_ += '}';
          } else {
            text_ += name + " = " + ScalarText(component, name, v);
          }
        },
        value);
  }

  template <class T>
  std::string ScalarText(const TComponent& component, const std::string& name, const T& v) const {
    if constexpr (std::is_same_v<T, int64_t>) {
      return std::to_string(v);
    } else if constexpr (std::is_same_v<T, double>) {
      return FloatText(component, name, v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return QuoteString(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      return v ? "True" : "False";
    } else if constexpr (std::is_same_v<T, TIdentValue>) {
      return v.name;
    } else if constexpr (std::is_same_v<T, TSetValue>) {
      std::string set = "[";
      for (size_t i = 0; i < v.elements.size(); ++i) set += (i > 0 ? ", " : "") + v.elements[i];
      return set + "]";
    } else {
      // Stops compilation if TPropertyValue gains an alternative that no branch handles.
      static_assert(std::is_same_v<T, TComponentRef>);
      return ReferenceText(component, name, v.component);
    }
  }

  static std::string FloatText(const TComponent& component, const std::string& name, double value) {
    if (!std::isfinite(value)) {
      throw EComponentError("Property '%s' of %s cannot be written: its value is not a finite number",
                            {name, Describe(component)});
    }
    char buffer[64];
    // Gives the shortest digits that read back to the same double, whatever the locale. It adds no
    // terminating zero, so the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Keeps the value a floating-point number when the text is read again.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
  }

  std::string ReferenceText(const TComponent& component, const std::string& name,
                            const TComponent* referenced) const {
    if (referenced == nullptr) return "nil";
    // The same membership test as in WrittenParent: the root or something it owns directly.
    const bool partOfText = referenced == &root_ || referenced->Owner() == &root_;
    if (!partOfText || referenced->Name().empty()) {
      throw EComponentError(
          "Property '%s' of %s cannot be written: it refers to %s, which is not a named part of the text",
          {name, Describe(component), Describe(*referenced)});
    }
    return referenced->Name();
  }

  void WriteHex(const std::vector<uint8_t>& bytes, int depth) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Also true for the first byte, so the digits start on the line below the brace; with no
      // bytes the result is {}.
      if (i % kBytesPerLine == 0) text_ += '\n' + Indent(depth);
      // High half first: the byte 0x4F is written as "4F".
      text_ += kDigits[bytes[i] >> 4];
      text_ += kDigits[bytes[i] & 0x0F];
    }
  }

  TComponent& root_;
  const TPropertyInfo* nameProperty_;
  std::string text_;
  size_t written_ = 0;
};
}  // namespace

std::string WriteComponents(TComponent& root) {
  return TProjectTextWriter(root).Write();
}

}  // namespace base
