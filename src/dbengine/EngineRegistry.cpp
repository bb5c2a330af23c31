/*
 * Finds the directories and the language code of the installed engine, mostly from the registry.
 * Values are read afresh on each call and trimmed, and an empty result raises an error of its own
 * kind, so callers never receive an empty registry value.
 */
#include "dbengine/EngineRegistry.h"

#include "base/FileStream.h"
#include "base/Strings.h"
#include "dbengine/DbEngineErrors.h"
#include "model/InstallContainer.h"
#include "platform/RegistryRoutines.h"

namespace dbengine {

std::string BDEDLLPath() {
  const std::string dllPath = platform::ReadRegString(kLocalMachine, kEngineKey, "DLLPATH", std::string());
  // DLLPATH may list several directories: "C:\BDE\;D:\OLD" gives "C:\BDE".
  const std::string directory = base::RemoveBackslash(base::Trim(base::Field(dllPath, 1, ';')));
  if (directory.empty()) {
    throw IEBDENoDLLEntry(
        "Cannot find the \\Software\\Borland\\Database Engine | DLLPath registry entry in your registry "
        "under "
        "the HKEY_LOCAL_MACHINE root key");
  }
  // The registry entry can outlive the engine, so the directory counts only if the DLL is really
  // there.
  if (!base::FileExists(base::JoinPath(directory, "idapi32.dll"))) {
    throw IEBDEDLLMissing("The BDE DLL file %s cannot be found in the BDE DLL dir %s",
                          {"idapi32.dll", directory});
  }
  return directory;
}

std::string InterBaseRoot() {
  // The keys are tried in this order and the first non-empty root wins; whether that directory
  // exists is not checked.
  for (const char* key : {"\\SOFTWARE\\INTERBASE CORP\\INTERBASE\\CURRENTVERSION",
                          "\\SOFTWARE\\BORLAND\\INTERBASE\\CURRENTVERSION"}) {
    const std::string root =
        base::RemoveBackslash(base::Trim(platform::ReadRegString(kLocalMachine, key, "RootDirectory", "")));
    if (!root.empty()) return root;
  }
  throw IEBDENoIntrbaseEntry(
      "Cannot find the \\SOFTWARE\\BORLAND\\INTERBASE\\CURRENTVERSION | RootDirectory registry entry in your "
      "registry under the HKEY_LOCAL_MACHINE root key");
}

std::string ReadResourceCode() {
  // Registry key names ignore case, so this is the same key as kEngineKey.
  const std::string code(base::Trim(platform::ReadRegString(
      kLocalMachine, "\\SOFTWARE\\BORLAND\\DATABASE ENGINE", "RESOURCE", std::string())));
  if (code.empty()) {
    throw IEBDENoResourceDLLEntry(
        "The \\SOFTWARE\\BORLAND\\DATABASE ENGINE | RESOURCE key could not be found in your registry");
  }
  return code;
}

std::string ToolkitDirectory() {
  return model::FindToolkitDirectory(true);
}

}  // namespace dbengine
