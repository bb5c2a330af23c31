/*
 * Supplies the class record, built on first use, and an Assign that always throws, so copyable
 * classes must override it.
 */
#include "base/Persistent.h"

#include "base/Exceptions.h"

namespace base {

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info("TPersistent", nullptr, {}, nullptr);
  return info;
}

void TPersistent::Assign(const TPersistent& source) {
  throw EConvertError("Cannot assign a %s to a %s", {source.ClassName(), ClassName()});
}

}  // namespace base
