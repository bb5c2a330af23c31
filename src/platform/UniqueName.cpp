#include "platform/UniqueName.h"

#include "base/Exceptions.h"

namespace platform {

namespace {
bool IsTakenBySibling(const base::TComponent& component, const std::string& name) {
  const base::TComponent* owner = component.Owner();
  if (owner == nullptr) return false;
  const base::TComponent* holder = owner->FindComponent(name);
  return holder != nullptr && holder != &component;
}
}  // namespace

void SetUniqueName(base::TComponent& component, const std::string& name) {
  std::string candidate = name;
  for (int number = 1;; ++number) {
    try {
      component.SetName(candidate);
      return;
    } catch (const base::EComponentError&) {
      // Only a clash is worth another number; retrying any other refusal would never end.
      if (!IsTakenBySibling(component, candidate)) throw;
    }
    candidate = name + std::to_string(number);
  }
}

}  // namespace platform
