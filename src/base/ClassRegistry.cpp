/*
 * Keeps a list of pointers to registered class infos, which must stay alive while registered, and
 * finds them by name with a linear search.
 */
#include "base/ClassRegistry.h"

#include <vector>

#include "base/Exceptions.h"
#include "base/TextCompare.h"

namespace base {

namespace {
std::vector<const TClassInfo*>& Classes() {
  // Created on first use, so registration also works during the static initialization of other
  // source files.
  static std::vector<const TClassInfo*> classes;
  return classes;
}
}  // namespace

void RegisterComponentClass(const TClassInfo& info) {
  const TClassInfo* existing = FindClass(info.Name());
  if (existing == &info) return;
  if (existing != nullptr) throw EComponentError("A class named %s is already registered", {info.Name()});
  Classes().push_back(&info);
}

const TClassInfo* FindClass(std::string_view name) {
  for (const TClassInfo* info : Classes()) {
    if (SameTextAscii(info->Name(), name)) return info;
  }
  return nullptr;
}

}  // namespace base
