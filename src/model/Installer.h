#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/StringList.h"
#include "model/InstallTypes.h"

namespace model {

class TFileContainer;

// What the install tree needs of the installer. The installer component (engine) implements it
// and registers itself with SetCurrentInstall; tests use a small installer of their own.
class IInstaller {
 public:
  virtual ~IInstaller() = default;

  // The installer as the root container of the tree.
  virtual TFileContainer& InstallerContainer() = 0;
  virtual TDistributeType DistributeType() const = 0;
  // True while the installation run is in progress.
  virtual bool InRun() const = 0;
  // The directory the setup was started from, without trailing backslash.
  virtual std::string SourceDir() const = 0;
  // The value of the -e switch when the setup runs as a self-extracting executable.
  virtual std::optional<std::string> SelfExtractorName() const = 0;
  // Information.ProductName: names the product's uninstall key.
  virtual std::string ProductName() const = 0;
  // Asks for a restart of Windows at the end of the run.
  virtual void SetReboot(bool reboot) = 0;
  // Records work to finish after a restart: kind 0 is a component whose ContinueAfterReboot
  // runs, kind 1 a file deleted after the restart.
  virtual void AddUnfinishedBusiness(const std::string& name, int32_t kind) = 0;

  // What the dialogs ask of the installer. The defaults serve an installer without dialogs.
  // Whether a restart of Windows is asked for at the end of the run.
  virtual bool Reboot() const { return false; }
  // The user pressed Cancel: true (the default, and OnUserAbort's unless it refuses) ends the
  // installation.
  virtual bool DoUserAbort() { return true; }
  // The side picture of the install dialogs as the bytes of a .bmp file; empty for none.
  virtual std::vector<uint8_t> DialogThemeBitmapData() const { return {}; }

  // An unattended installation: nothing may wait for a user, so no page, prompt or message is
  // shown, and what would have asked the user fails the run or takes the default instead.
  virtual bool Unattended() const { return false; }

  // The files the loading program unpacks beside the setup program before it starts; nullptr
  // for an installer without them.
  virtual base::TStringList* PresetupFiles() { return nullptr; }
};

// The single installer of the process, or nullptr.
IInstaller* CurrentInstall();
void SetCurrentInstall(IInstaller* installer);

// The installer's distribute type, dtTraditionalNet without one.
TDistributeType CurrentDistributeType();
// True when an installer exists and is inside its run.
bool InstallerBusy();
// True when an installer exists and installs unattended.
bool InstallerUnattended();

}  // namespace model
