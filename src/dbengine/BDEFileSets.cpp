#include "dbengine/BDEFileSets.h"

#include "base/WindowsApi.h"

#include "archive/VersionResource.h"
#include "base/FileStream.h"
#include "base/Strings.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/EngineRegistry.h"
#include "dbengine/InstallBDE.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/RegistryKeys.h"
#include "platform/SystemFolders.h"
#include "platform/VornRegistry.h"

namespace dbengine {

void TBDE30FileSet::AddCoreFiles() {
  TBDEFileSet::AddCoreFiles();
  AddEngineFiles({"BDECFG32.EXE", "BDECFG32.HLP", "BDECFG32.CNT"});
}

// The configuration tool goes with the core only: a group that still installs the engine keeps
// the tool that configures it.
void TBDE30FileSet::RemoveUnusedCore() {
  if (!CoreUnused()) return;
  RemoveCommonCore();
  RemoveFiles({"BDECFG32.EXE", "BDECFG32.HLP", "BDECFG32.CNT"});
}

void TBDE40FileSet::AddCoreFiles() {
  TBDEFileSet::AddCoreFiles();
  AddEngineFiles({"BDEADMIN.EXE", "BDEADMIN.HLP", "BDEADMIN.CNT"});
  model::TCustomPathSpecifier* system = model::StandardPathSpecifiers().FindSpecifier<model::TpsSystem>();
  const std::string applet = base::JoinPath(BDEDLLPath(), "BDEADMIN.CPL");
  try {
    AddFile(base::FileExists(applet) ? applet : base::JoinPath(platform::SystemFolder(), "BDEADMIN.CPL"),
            system);
  } catch (const base::Exception&) {
    // The applet is a convenience: an engine without one still installs.
  }
}

void TBDE40FileSet::RemoveAdministrator() {
  RemoveFiles({"BDEADMIN.EXE", "BDEADMIN.HLP", "BDEADMIN.CNT", "BDEADMIN.CPL"});
}

// As for the configuration tool of 3.0: the administrator goes with the core only.
void TBDE40FileSet::RemoveUnusedCore() {
  if (!CoreUnused()) return;
  RemoveCommonCore();
  RemoveAdministrator();
}

void TBDE40FileSet::AddODBC() {
  TBDEFileSet::AddODBC();
  AddEngineFiles({"IDDAO32.DLL"});
}

bool TBDE40FileSet::HasODBC() const {
  return TBDEFileSet::HasODBC() && HasFile("IDDAO32.DLL");
}

void TBDE40FileSet::RemoveODBC() {
  RemoveFiles({"IDODBC32.DLL", "IDDAO32.DLL"});
  RemoveUnusedCore();
}

void TBDE45FileSet::AddAll() {
  try {
    AddAccess();
  } catch (const base::Exception&) {
    // As every step of the full set: what cannot be added is left out.
  }
  TBDE40FileSet::AddAll();
}

bool TBDE45FileSet::HasFull() const {
  return TBDE40FileSet::HasFull() && HasAccess();
}

void TBDE45FileSet::RemoveUnusedCore() {
  // Access keeps the core and the administrator.
  if (HasAccess()) return;
  TBDE40FileSet::RemoveUnusedCore();
}

void TBDE50FileSet::AddLanguageDrivers() {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  std::string directory;
  if (platform::OpenKeyRestricted(registry, kLanguageDriverKey, false)) {
    directory = base::RemoveBackslash(base::Trim(registry.ReadString("BLAPIPATH").value_or(std::string())));
  }
  if (directory.empty() || !base::DirectoryExists(directory)) {
    throw IEInstallBDE(
        "There is no \\Software\\Borland\\BLW32 key in the registry, no entries in this key, or the "
        "BLAPIPATH "
        "entry does not point to a valid directory. Therefore the .BLL files could not be added");
  }
  for (const char* name : {"ceeurope.btl", "europe.btl", "fareast.btl", "japan.btl", "other.btl", "usa.btl",
                           "charset.cvb", "bantam.dll"}) {
    try {
      AddFile(base::JoinPath(directory, name));
    } catch (const base::Exception&) {
      // A driver that cannot be added is left out; the others still go in.
    }
  }
}

void TBDE50FileSet::RemoveLanguageDrivers() {
  RemoveFilesWithExtension(".BTL");
  // "bantam.dll" stays: other programs of the engine use it too.
  RemoveFile("CHARSET.CVB");
}

TBDEVersion EngineVersion() {
  archive::TVersionResource resource(nullptr);
  resource.SetFileName(base::JoinPath(BDEDLLPath(), "idapi32.dll"));
  const std::string version = resource.VersionInfo().FileVersion();
  if (version.size() < 3) {
    throw IEBDEVersionInvalid(
        "The BDE DLL idapi32.dll has an invalid version. Cannot determine the version of the BDE that is on "
        "your computer");
  }
  const std::string prefix = version.substr(0, 3);
  if (prefix == "3.0") return TBDEVersion::bv30;
  if (prefix == "3.5") return TBDEVersion::bv35;
  if (prefix == "4.0") return TBDEVersion::bv40;
  if (prefix == "4.5") return TBDEVersion::bv45;
  return TBDEVersion::bv50;
}

std::unique_ptr<TBDEFileSet> CreateFileSet(TBDEVersion version, TInstallBDE* installBDE) {
  switch (version) {
    case TBDEVersion::bv30:
      return std::make_unique<TBDE30FileSet>(installBDE);
    case TBDEVersion::bv35:
      return std::make_unique<TBDE35FileSet>(installBDE);
    case TBDEVersion::bv40:
      return std::make_unique<TBDE40FileSet>(installBDE);
    case TBDEVersion::bv45:
      return std::make_unique<TBDE45FileSet>(installBDE);
    case TBDEVersion::bv50:
      break;
  }
  return std::make_unique<TBDE50FileSet>(installBDE);
}

std::unique_ptr<TBDEFileSet> CreateFileSetForEngine(TInstallBDE* installBDE) {
  TBDEVersion version = TBDEVersion::bv40;
  try {
    version = EngineVersion();
  } catch (const base::Exception&) {
    // No engine, or one whose version cannot be read: the 4.0 set is the safe middle.
  }
  return CreateFileSet(version, installBDE);
}

}  // namespace dbengine
