#pragma once

#include <string>

#include "base/Component.h"

namespace platform {

// Names component name, or, when a sibling already has that name, the first of name1, name2 ...
// that none has. Any other refusal (a name that is no identifier) raises as SetName does.
void SetUniqueName(base::TComponent& component, const std::string& name);

}  // namespace platform
