#pragma once

#include <functional>
#include <string>

namespace engine {

// Whether this process may write what an installation writes: the machine's registry
// (HKEY_LOCAL_MACHINE), the program files and the system directory. True when its token holds the
// Administrators group as an enabled group, so false for an administrator's unelevated token.
bool ProcessHasAdministratorRights();

// What the installer asks before it writes anything. ProcessHasAdministratorRights unless a test
// has put another probe in its place: Wine's user always has the rights. Setting returns the
// probe that was in place.
using TRightsProbe = std::function<bool()>;
TRightsProbe SetInstallRightsProbe(TRightsProbe probe);

// Raises IEInstall with a message that names the rights and what needs them, unless the probe says
// the process has them. Called by the installing run modes before they write.
void RequireInstallRights();
// The same for the uninstaller of the product shown as displayName.
void RequireUninstallRights(const std::string& displayName);

}  // namespace engine
