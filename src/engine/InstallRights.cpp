/*
 * Answers whether this process may write what an installation writes, and stops a run that may
 * not. Both Require functions ask one replaceable probe and throw base::IEInstall when it says no,
 * so they belong before the first write.
 */
#include "base/WindowsApi.h"

#include "engine/InstallRights.h"

#include <utility>

#include "base/Exceptions.h"

namespace engine {

namespace {

// Returned by reference, so SetInstallRightsProbe replaces the probe that later checks ask.
TRightsProbe& RightsProbe() {
  static TRightsProbe probe = ProcessHasAdministratorRights;
  return probe;
}

}  // namespace

bool ProcessHasAdministratorRights() {
  SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                0, 0, 0, &administrators)) {
    // Without a SID to compare, the answer is no rights.
    return false;
  }
  // In an unelevated token the group is there for denying only, and the check says no.
  BOOL member = FALSE;
  // A null token means the calling thread's own effective token.
  const bool checked = CheckTokenMembership(nullptr, administrators, &member) != FALSE;
  FreeSid(administrators);
  return checked && member != FALSE;
}

TRightsProbe SetInstallRightsProbe(TRightsProbe probe) {
  return std::exchange(RightsProbe(), std::move(probe));
}

void RequireInstallRights() {
  // An empty probe counts as no rights; it is tested first because calling an empty std::function
  // throws.
  if (RightsProbe() && RightsProbe()()) return;
  throw base::IEInstall(
      "This setup needs administrator rights: it writes to the machine's registry (HKEY_LOCAL_MACHINE), the "
      "program files and the system directory. Nothing has been installed. Start the setup again as an "
      "administrator (Run as administrator).");
}

void RequireUninstallRights(const std::string& displayName) {
  if (RightsProbe() && RightsProbe()()) return;
  throw base::IEInstall(
      "Removing %s needs administrator rights: it changes the machine's registry (HKEY_LOCAL_MACHINE), the "
      "program files and the system directory. Nothing has been removed. Start the uninstaller again as an "
      "administrator (Run as administrator).",
      {displayName});
}

}  // namespace engine
