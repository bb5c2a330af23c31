/*
 * Describes the placeholder classes of the setup project to the component system and registers
 * them, which has to happen before a project text naming them is read.
 */
#include "engine/SetupProject.h"

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"

namespace engine {

const base::TClassInfo& TSetupProject::StaticClassInfo() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for the registry.
  static const base::TClassInfo info =
      base::TClassBuilder<TSetupProject>("TSetupProject", &TComponent::StaticClassInfo())
          .String("Caption", &TSetupProject::Caption, &TSetupProject::SetCaption)
          .Creatable()
          .Build();
  return info;
}

const base::TClassInfo& TProjectItem::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TProjectItem>("TProjectItem", &TComponent::StaticClassInfo()).Creatable().Build();
  return info;
}

void RegisterSetupProjectClasses() {
  base::RegisterComponentClass(TSetupProject::StaticClassInfo());
  base::RegisterComponentClass(TProjectItem::StaticClassInfo());
}

}  // namespace engine
