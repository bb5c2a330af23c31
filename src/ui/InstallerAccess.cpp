/*
 * Forwards the dialogs' questions to the process's installer. Each function looks up
 * model::CurrentInstall afresh and keeps no pointer, so the answer follows whichever installer is
 * current at the call. Without one, the null tests settle the result before the pointer is used.
 */
#include "ui/InstallerAccess.h"

#include "forms/Bitmap.h"
#include "model/FileContainer.h"
#include "model/Installer.h"

namespace ui {

model::TInstallContainer* CurrentInstallContainer() {
  model::IInstaller* installer = model::CurrentInstall();
  return installer != nullptr ? &installer->InstallerContainer() : nullptr;
}

bool AskUserAbort() {
  model::IInstaller* installer = model::CurrentInstall();
  return installer == nullptr || installer->DoUserAbort();
}

bool InstallerReboot() {
  const model::IInstaller* installer = model::CurrentInstall();
  return installer != nullptr && installer->Reboot();
}

void SetInstallerReboot(bool reboot) {
  if (model::IInstaller* installer = model::CurrentInstall()) installer->SetReboot(reboot);
}

void CopyInstallerThemeBitmap(forms::TPicture& picture) {
  if (const model::IInstaller* installer = model::CurrentInstall())
    picture.SetData(installer->DialogThemeBitmapData());
}

}  // namespace ui
