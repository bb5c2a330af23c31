/*
 * Hands the class descriptions of the model's components to the class registry, which lets project
 * text create them. Each StaticClassInfo call builds its description on first use, so nothing has
 * to be set up beforehand.
 */
#include "model/ModelRegistration.h"

#include "base/ClassRegistry.h"
#include "model/GrabCall.h"
#include "model/InstallFile.h"
#include "model/InstallFileGroup.h"
#include "model/StandardPathSpecifiers.h"

namespace model {

void RegisterModelClasses() {
  base::RegisterComponentClass(TGrabCall::StaticClassInfo());
  base::RegisterComponentClass(TInstallFile::StaticClassInfo());
  base::RegisterComponentClass(TInstallFileGroup::StaticClassInfo());
  // The path specifiers are registered one by one as concrete classes. Their base
  // TCustomPathSpecifier is left out, as its description is built without Creatable. A new
  // specifier class that projects should be able to name needs its own line here.
  base::RegisterComponentClass(TpsBDEDLL::StaticClassInfo());
  base::RegisterComponentClass(TpsCommonFiles::StaticClassInfo());
  base::RegisterComponentClass(TpsContainerArchiveFile::StaticClassInfo());
  base::RegisterComponentClass(TpsContainerDestDir::StaticClassInfo());
  base::RegisterComponentClass(TpsDesktopMenu::StaticClassInfo());
  base::RegisterComponentClass(TpsInstallSource::StaticClassInfo());
  base::RegisterComponentClass(TpsMainInstall::StaticClassInfo());
  base::RegisterComponentClass(TpsProgramFiles::StaticClassInfo());
  base::RegisterComponentClass(TpsProgramMenu::StaticClassInfo());
  base::RegisterComponentClass(TpsStartMenu::StaticClassInfo());
  base::RegisterComponentClass(TpsStartupMenu::StaticClassInfo());
  base::RegisterComponentClass(TpsSystem::StaticClassInfo());
  base::RegisterComponentClass(TpsMainArchiveFile::StaticClassInfo());
  base::RegisterComponentClass(TpsWindow::StaticClassInfo());
}

}  // namespace model
