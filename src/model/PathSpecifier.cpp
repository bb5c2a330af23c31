/*
 * Gives path specifiers their common behaviour: each one enters itself in the list of all
 * specifiers when constructed and leaves it when destroyed, so the list holds no dead pointers.
 * Descriptions and expansion are defaults for derived classes to override.
 */
#include "model/PathSpecifier.h"

#include "base/ClassBuilder.h"
#include "model/PathSpecifierList.h"

namespace model {

TCustomPathSpecifier::TCustomPathSpecifier(base::TComponent* owner) : base::TComponent(owner) {
  AllPathSpecifiers().Add(this);
}

TCustomPathSpecifier::~TCustomPathSpecifier() {
  AllPathSpecifiers().Remove(this);
}

const base::TClassInfo& TCustomPathSpecifier::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TCustomPathSpecifier>("TCustomPathSpecifier", &base::TComponent::StaticClassInfo())
          .Build();
  return info;
}

void TCustomPathSpecifier::Validate(base::TComponent* /*component*/) {}

std::string TCustomPathSpecifier::GetDescription() {
  return "Unspecified";
}

std::string TCustomPathSpecifier::GetDescriptionFor(base::TComponent* /*component*/) {
  return GetDescription();
}

std::string TCustomPathSpecifier::Expand(base::TComponent* component) {
  std::string path;
  // An unset OnResolve would throw when called, so it is tested first and the path stays empty.
  if (OnResolve) OnResolve(component, path);
  return path;
}

}  // namespace model
