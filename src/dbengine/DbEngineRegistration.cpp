/*
 * Makes TInstallBDE known to the component class registry through its class info.
 */
#include "dbengine/DbEngineRegistration.h"

#include "base/ClassRegistry.h"
#include "dbengine/InstallBDE.h"

namespace dbengine {

void RegisterDbEngineClasses() {
  base::RegisterComponentClass(TInstallBDE::StaticClassInfo());
}

}  // namespace dbengine
