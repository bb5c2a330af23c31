#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/LoggedInstallation.h"

namespace engine {

// What the removal of a product did that its user must know.
struct TUninstallReport {
  bool restartNeeded = false;
  // Files that stay: changed after the installation, or still used by other products.
  std::vector<std::string> keptFiles;
  // What could not be done, each naming the file or key.
  std::vector<std::string> failures;
};

// Progress: the step done, the number of steps, the file or key being handled.
using TUninstallProgress = std::function<void(int done, int total, const std::string& item)>;

// Undoes what the installations of a product did, as the installation log and the product's
// uninstall lists tell it: servers unregistered, use counts lowered, the product's files removed
// in the reverse order of their installation, then its settings, the keys and directories it
// created, and the product's uninstall key. Removes nothing that was on the machine before unless
// its use count says nobody uses it any more, nothing the user changed after the installation, and
// the engine's files and settings only when the engine's use count reaches 0. A file in use goes
// at the next restart. Raises nothing: what fails is in the report.
TUninstallReport Uninstall(const TLoggedInstallation& installation, const std::string& uninstallKey,
                           const TUninstallProgress& progress);

// The files of the product's uninstall lists ("Files", "Files1" ... and "ActiveX" under the
// uninstall key, a key path below HKEY_LOCAL_MACHINE) that the log does not name, added to
// installation as files of unknown origin.
void AddUninstallListFiles(const std::string& uninstallKey, TLoggedInstallation& installation);

}  // namespace engine
