/*
 * Registers the classes of the shared layers, then the installer and the main window;
 * RunSetupProgram calls it before reading the project text, whose class names are looked up among
 * these.
 */
#include "engine/ProjectClasses.h"

#include "base/ClassRegistry.h"
#include "dbengine/DbEngineRegistration.h"
#include "engine/Install.h"
#include "engine/MainForm.h"
#include "forms/Registration.h"
#include "model/ModelRegistration.h"
#include "ui/Registration.h"

namespace engine {

void RegisterProjectClasses() {
  forms::RegisterFormsClasses();
  model::RegisterModelClasses();
  ui::RegisterUiClasses();
  dbengine::RegisterDbEngineClasses();
  base::RegisterComponentClass(TInstall::StaticClassInfo());
  base::RegisterComponentClass(TForm1::StaticClassInfo());
}

}  // namespace engine
