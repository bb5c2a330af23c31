/*
 * Ties the current installer and the default net location to the test installer's lifetime: the
 * constructor registers the object, SetNetLocation passes its location on and the destructor
 * withdraws both.
 */
#include "TestInstaller.h"

#include "net/NetLocations.h"

namespace model_test {

TTestInstaller::TTestInstaller(base::TComponent* owner) : model::TFileContainer(owner) {
  model::SetCurrentInstall(this);
}

TTestInstaller::~TTestInstaller() {
  // Both are cleared only while they are still this object's, so an installer registered later
  // keeps its place.
  if (model::CurrentInstall() == this) model::SetCurrentInstall(nullptr);
  if (net::InstallerNetLocation() == NetLocation()) net::SetInstallerNetLocation(nullptr);
}

void TTestInstaller::SetNetLocation(net::TCustomNetInstallLocation* location) {
  model::TFileContainer::SetNetLocation(location);
  net::SetInstallerNetLocation(location);
}

}  // namespace model_test
