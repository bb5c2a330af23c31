#pragma once

namespace forms {
class TPicture;
}
namespace model {
class TInstallContainer;
}

namespace ui {

// What the dialogs ask of the process's installer (model::CurrentInstall), each with the answer
// for a process without one.

// The installer as the root of the install tree; nullptr without an installer.
model::TInstallContainer* CurrentInstallContainer();
// The user pressed Cancel: the installer's OnUserAbort decides; true (end the installation)
// without an installer.
bool AskUserAbort();
// The installer's request for a restart of Windows; false without an installer.
bool InstallerReboot();
// Nothing without an installer.
void SetInstallerReboot(bool reboot);
// Copies the installer's side picture of the install dialogs into picture; nothing without an
// installer.
void CopyInstallerThemeBitmap(forms::TPicture& picture);

}  // namespace ui
