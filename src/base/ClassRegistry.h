#pragma once

#include <string_view>

#include "base/ClassInfo.h"

namespace base {

// The classes that project text may name. Each layer registers its classes once at start.
// Registering a class again is harmless; two different classes of one name are an error.
void RegisterComponentClass(const TClassInfo& info);
// The registered class of that name (without regard to case), or nullptr.
const TClassInfo* FindClass(std::string_view name);

}  // namespace base
