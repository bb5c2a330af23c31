/*
 * Answers questions about a class from its property table and creates instances through its
 * factory. A property lookup starts at the class itself and follows the parent pointers to the
 * root, so a descendant's entry hides a base entry of the same name. The property pointers handed
 * out point into the class infos and stay valid only as long as those live.
 */
#include "base/ClassInfo.h"

#include "base/Exceptions.h"
#include "base/TextCompare.h"

namespace base {

int TEnumInfo::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameTextAscii(names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent,
                       std::vector<TPropertyInfo> properties, TFactory factory)
    : name_(std::move(name)),
      parent_(parent),
      properties_(std::move(properties)),
      factory_(std::move(factory)) {}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* info = this; info != nullptr; info = info->parent_) {
    // Classes are compared by address, not by name, so each class needs a single TClassInfo
    // object.
    if (info == &other) return true;
  }
  return false;
}

const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TClassInfo* info = this; info != nullptr; info = info->parent_) {
    for (const auto& property : info->properties_) {
      if (SameTextAscii(property.name, name)) return &property;
    }
  }
  return nullptr;
}

std::vector<const TPropertyInfo*> TClassInfo::AllProperties() const {
  std::vector<const TClassInfo*> chain;
  for (const TClassInfo* info = this; info != nullptr; info = info->parent_) chain.push_back(info);
  std::vector<const TPropertyInfo*> result;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const auto& property : (*it)->properties_) {
      // A descendant that publishes a property again with another default replaces the base's.
      bool redeclared = false;
      for (auto& existing : result) {
        if (SameTextAscii(existing->name, property.name)) {
          // The new entry takes the old one's place: if the base has Name and Tag and the
          // descendant Tag and Left, the result is Name, the descendant's Tag, Left.
          existing = &property;
          redeclared = true;
        }
      }
      if (!redeclared) result.push_back(&property);
    }
  }
  return result;
}

TComponent* TClassInfo::Create(TComponent* owner) const {
  if (!factory_) throw EComponentError("Cannot create an instance of the abstract class %s", {name_});
  return factory_(owner);
}

}  // namespace base
