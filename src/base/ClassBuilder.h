/*
 * Builds a class's run-time property table from member function pointers. Each property method
 * wraps typed accessors in type-erased lambdas that take a TPersistent and cast it down to C, then
 * appends the entry and returns the builder for chaining. The range, name and class checks throw
 * EReadError before the component's setter runs. Build moves the collected parts into a
 * TClassInfo, so it comes last and is called once. The casts are unchecked, so a property may be
 * used only with objects of class C or its descendants.
 */
#pragma once

#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ClassInfo.h"
#include "base/Component.h"
#include "base/Exceptions.h"

namespace base {

namespace detail {
// Has no definition, so a setter that does not match the specialization below fails to compile.
template <class M>
struct SetterArg;
// Strips const and reference from the parameter, so a setter taking const int& yields int, a type
// the value can be cast to.
template <class R, class K, class A>
struct SetterArg<R (K::*)(A)> {
  using type = std::remove_cvref_t<A>;
};

// Narrows value to the setter's type T or throws. For a signed 8-bit T, 200 exceeds 127 and throws
// while -128 passes; for an unsigned T every negative value throws.
template <class T>
T CheckedInteger(int64_t value, const std::string& property) {
  if constexpr (std::is_same_v<T, int64_t>) {
    return value;
  } else {
    const bool belowMin = value < 0 && (std::is_unsigned_v<T> || value < static_cast<int64_t>(std::numeric_limits<T>::min()));
    // Compared as unsigned because the maximum of uint64_t does not fit int64_t. The test for
    // value > 0 comes first so that a negative number is not taken for a huge one.
    const bool aboveMax = value > 0 && static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (belowMin || aboveMax) {
      throw EReadError("Value %d is out of range for property %s", {value, property});
    }
    return static_cast<T>(value);
  }
}
}  // namespace detail

// Declares the published properties of class C, which derives from the class of parent:
//
//   const TClassInfo& TFoo::StaticClassInfo() {
//     static const TClassInfo info = TClassBuilder<TFoo>("TFoo", &TComponent::StaticClassInfo())
//       .Integer("Left", &TFoo::Left, &TFoo::SetLeft, 0)
//       .Creatable()
//       .Build();
//     return info;
//   }
//
// Getters are const member functions, setters take one argument; a property without a setter is
// read-only. Integer setters get range-checked values.
template <class C>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, const TClassInfo* parent) : name_(std::move(name)), parent_(parent) {}

  template <class G, class S>
  TClassBuilder& Integer(std::string name, G getter, S setter, std::optional<int64_t> def = 0) {
    using Arg = typename detail::SetterArg<S>::type;
    // name is copied, not moved, because the set lambda below still captures it for the range
    // message.
    TPropertyInfo info = NewProperty(name, TPropertyKind::Integer);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      return static_cast<int64_t>((static_cast<const C&>(p).*getter)());
    };
    info.set = [setter, name](TPersistent& p, const TPropertyValue& v) {
      (static_cast<C&>(p).*setter)(detail::CheckedInteger<Arg>(std::get<int64_t>(v), name));
    };
    // With std::nullopt the property gets no default, so there is nothing a value could equal.
    if (def) info.defaultValue = TPropertyValue(*def);
    return Add(std::move(info));
  }

  template <class G, class S>
  TClassBuilder& Float(std::string name, G getter, S setter, std::optional<double> def = 0.0) {
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::Float);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      // A float getter is widened here, because the value must hold a double, the alternative that
      // set asks for.
      return static_cast<double>((static_cast<const C&>(p).*getter)());
    };
    info.set = [setter](TPersistent& p, const TPropertyValue& v) {
      (static_cast<C&>(p).*setter)(std::get<double>(v));
    };
    if (def) info.defaultValue = TPropertyValue(*def);
    return Add(std::move(info));
  }

  template <class G, class S>
  TClassBuilder& String(std::string name, G getter, S setter, std::optional<std::string> def = std::string()) {
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::String);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      // Builds a std::string of its own, so a getter that returns a reference to a member still
      // yields an independent copy.
      return std::string((static_cast<const C&>(p).*getter)());
    };
    info.set = [setter](TPersistent& p, const TPropertyValue& v) {
      (static_cast<C&>(p).*setter)(std::get<std::string>(v));
    };
    if (def) info.defaultValue = TPropertyValue(std::move(*def));
    return Add(std::move(info));
  }

  template <class G, class S>
  TClassBuilder& Boolean(std::string name, G getter, S setter, std::optional<bool> def = false) {
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::Boolean);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      return static_cast<bool>((static_cast<const C&>(p).*getter)());
    };
    info.set = [setter](TPersistent& p, const TPropertyValue& v) {
      (static_cast<C&>(p).*setter)(std::get<bool>(v));
    };
    if (def) info.defaultValue = TPropertyValue(*def);
    return Add(std::move(info));
  }

  // An enumeration whose values are named, in ordinal order, by names.
  template <class G, class S>
  TClassBuilder& Enumeration(std::string name, const TEnumInfo& names, G getter, S setter,
                             std::optional<int> def = 0) {
    using Arg = typename detail::SetterArg<S>::type;
    // names is kept by address here and by reference in both lambdas, so the TEnumInfo must
    // outlive the finished class info.
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::Enumeration, &names);
    info.get = [getter, &names](const TPersistent& p) -> TPropertyValue {
      auto ordinal = static_cast<size_t>((static_cast<const C&>(p).*getter)());
      // An ordinal past the last name is given as its digits: with three names, 7 becomes the
      // identifier "7".
      return TIdentValue{ordinal < names.names.size() ? names.names[ordinal] : std::to_string(ordinal)};
    };
    info.set = [setter, &names](TPersistent& p, const TPropertyValue& v) {
      const auto& ident = std::get<TIdentValue>(v).name;
      int ordinal = names.IndexOf(ident);
      if (ordinal < 0) throw EReadError("Invalid property value %s for type %s", {ident, names.typeName});
      (static_cast<C&>(p).*setter)(static_cast<Arg>(ordinal));
    };
    // at() throws std::out_of_range for a default beyond the names, already while the class info
    // is being built.
    if (def) info.defaultValue = TPropertyValue(TIdentValue{names.names.at(static_cast<size_t>(*def))});
    return Add(std::move(info));
  }

  // A set over the enumeration names; getter and setter trade the bit set as an unsigned integer
  // whose bit n is ordinal n.
  template <class G, class S>
  TClassBuilder& Set(std::string name, const TEnumInfo& names, G getter, S setter,
                     std::optional<uint64_t> def = 0) {
    using Arg = typename detail::SetterArg<S>::type;
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::Set, &names);
    info.get = [getter, &names](const TPersistent& p) -> TPropertyValue {
      return SetToNames(static_cast<uint64_t>((static_cast<const C&>(p).*getter)()), names);
    };
    info.set = [setter, &names](TPersistent& p, const TPropertyValue& v) {
      // Elements may repeat or come in any order, since each just sets its bit: with names A, B, C
      // the elements C and A give 4 | 1 = 5. An empty set passes 0.
      uint64_t bits = 0;
      for (const auto& element : std::get<TSetValue>(v).elements) {
        int ordinal = names.IndexOf(element);
        // An unknown name leaves the loop before the setter is called, so the component keeps its
        // old set.
        if (ordinal < 0) throw EReadError("Invalid property value %s for type %s", {element, names.typeName});
        bits |= uint64_t{1} << ordinal;
      }
      (static_cast<C&>(p).*setter)(static_cast<Arg>(bits));
    };
    if (def) info.defaultValue = TPropertyValue(SetToNames(*def, names));
    return Add(std::move(info));
  }

  // A reference to another component; T is the class the setter takes a pointer to. A component
  // of another class raises EReadError.
  template <class T, class G, class S>
  TClassBuilder& Reference(std::string name, G getter, S setter) {
    // As in Integer, name is copied because the set lambda needs it for its message.
    TPropertyInfo info = NewProperty(name, TPropertyKind::Component);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      return TComponentRef{(static_cast<const C&>(p).*getter)()};
    };
    info.set = [setter, name](TPersistent& p, const TPropertyValue& v) {
      TComponent* target = std::get<TComponentRef>(v).component;
      T* typed = dynamic_cast<T*>(target);
      // dynamic_cast gives nullptr for a null target too, so both pointers are tested: a null
      // reference is valid and reaches the setter as nullptr, while a non-null target of the wrong
      // class throws.
      if (target != nullptr && typed == nullptr) {
        throw EReadError("Component %s cannot be assigned to property %s", {target->Name(), name});
      }
      (static_cast<C&>(p).*setter)(typed);
    };
    info.defaultValue = TPropertyValue(TComponentRef{});
    return Add(std::move(info));
  }

  // A list of texts; getter returns the items, setter takes them.
  template <class G, class S>
  TClassBuilder& StringList(std::string name, G getter, S setter) {
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::StringList);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      return TStringListValue{(static_cast<const C&>(p).*getter)()};
    };
    info.set = [setter](TPersistent& p, const TPropertyValue& v) {
      (static_cast<C&>(p).*setter)(std::get<TStringListValue>(v).items);
    };
    info.defaultValue = TPropertyValue(TStringListValue{});
    return Add(std::move(info));
  }

  template <class G, class S>
  TClassBuilder& Binary(std::string name, G getter, S setter) {
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::Binary);
    info.get = [getter](const TPersistent& p) -> TPropertyValue {
      return TBinaryValue{(static_cast<const C&>(p).*getter)()};
    };
    info.set = [setter](TPersistent& p, const TPropertyValue& v) {
      (static_cast<C&>(p).*setter)(std::get<TBinaryValue>(v).bytes);
    };
    info.defaultValue = TPropertyValue(TBinaryValue{});
    return Add(std::move(info));
  }

  // A persistent sub-object, reached in project text with a dotted name ("Font.Height").
  template <class A>
  TClassBuilder& Object(std::string name, A accessor) {
    TPropertyInfo info = NewProperty(std::move(name), TPropertyKind::Object);
    // The accessor must return a reference to an object that outlives the call, since just its
    // address is handed on. For this kind get, set and defaultValue stay empty.
    info.object = [accessor](TPersistent& p) -> TPersistent* { return &(static_cast<C&>(p).*accessor)(); };
    return Add(std::move(info));
  }

  // The last property added is not written by the project writer.
  TClassBuilder& NotStored() {
    // Needs a property added before it, as back() on an empty vector is undefined.
    properties_.back().stored = false;
    return *this;
  }

  // Project text may create instances: C is a component with a constructor taking the owner.
  TClassBuilder& Creatable() {
    // This body is compiled just for classes that call Creatable, so an abstract class or one
    // without such a constructor can still use the builder. Without the call factory_ stays empty
    // and TClassInfo::Create throws.
    factory_ = [](TComponent* owner) -> TComponent* { return new C(owner); };
    return *this;
  }

  TClassInfo Build() { return TClassInfo(std::move(name_), parent_, std::move(properties_), std::move(factory_)); }

 private:
  // Turns bits into names in ordinal order: 5 with names A, B, C gives A and C. Bits that have no
  // name are dropped.
  static TSetValue SetToNames(uint64_t bits, const TEnumInfo& names) {
    TSetValue set;
    // The limit of 64 keeps the shift below the width of uint64_t; a shift by 64 or more would be
    // undefined.
    for (size_t i = 0; i < names.names.size() && i < 64; ++i) {
      if ((bits >> i) & 1U) set.elements.push_back(names.names[i]);
    }
    return set;
  }

  static TPropertyInfo NewProperty(std::string name, TPropertyKind kind, const TEnumInfo* enumInfo = nullptr) {
    TPropertyInfo info;
    info.name = std::move(name);
    info.kind = kind;
    info.enumInfo = enumInfo;
    return info;
  }

  TClassBuilder& Add(TPropertyInfo info) {
    properties_.push_back(std::move(info));
    return *this;
  }

  std::string name_;
  // Not owned. The finished TClassInfo goes on following this pointer, so the parent must live at
  // least as long.
  const TClassInfo* parent_;
  std::vector<TPropertyInfo> properties_;
  TClassInfo::TFactory factory_;
};

}  // namespace base
