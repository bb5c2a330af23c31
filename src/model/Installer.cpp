/*
 * Holds the one installer pointer of the process and answers questions about it, with a fixed
 * answer while the pointer is null.
 */
#include "model/Installer.h"

namespace model {

namespace {
IInstaller* gCurrentInstall = nullptr;
}  // namespace

IInstaller* CurrentInstall() {
  return gCurrentInstall;
}

void SetCurrentInstall(IInstaller* installer) {
  // The pointer is only stored, never deleted here; whoever registers an installer must reset it
  // before that object dies.
  gCurrentInstall = installer;
}

TDistributeType CurrentDistributeType() {
  return gCurrentInstall != nullptr ? gCurrentInstall->DistributeType() : TDistributeType::dtTraditionalNet;
}

bool InstallerBusy() {
  return gCurrentInstall != nullptr && gCurrentInstall->InRun();
}

bool InstallerUnattended() {
  return gCurrentInstall != nullptr && gCurrentInstall->Unattended();
}

}  // namespace model
