/*
 * Registers a file with the system once it has been written or kept, and enters it in the
 * product's uninstall lists. RegisterAfterInstall goes through the help entry, the shared count
 * and the server, leaving a file replaced in use to be finished after the restart. Server errors
 * are either raised at once or collected in FailedRegistrations. WriteUninstallInfo is a separate
 * entry point that adds the file to a numbered list in the registry.
 */
#include "base/WindowsApi.h"

#include <charconv>
#include <string>

#include "base/Exceptions.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/InstallationLog.h"
#include "model/Installer.h"
#include "model/LoggedRegistry.h"
#include "model/Registries.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/ShortPath.h"
#include "platform/VornRegistry.h"

namespace model {

namespace {

constexpr int kLocalMachine = 4;
constexpr const char* kHelpKey = "\\SOFTWARE\\Microsoft\\Windows\\Help";
constexpr const char* kSharedDllsKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// A product's files are listed under "Files", "Files1", "Files2" ...; a registry that refuses
// every one of them ends the search here rather than never.
constexpr int kFileListKeys = 1000;

// The "Entries" count of an uninstall list key; EConvertError for a value that is not a number.
int32_t EntriesOf(const std::string& key) {
  // A missing value reads as "0", so the first entry of a new list is "File1". Trailing text, as
  // in "12a", or a number beyond 32 bits raises.
  const std::string text(base::Trim(platform::ReadRegString(kLocalMachine, key, "Entries", "0")));
  int32_t entries = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), entries);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw base::EConvertError("'%s' is not a valid integer value (\"Entries\" of %s)", {text, key});
  }
  return entries;
}

void LogSharedCount(const std::string& valueName, int32_t count) {
  InstallationLog().Write(
      {"counter", "shared", LoggedKeyName(kSharedDllsKey), valueName, std::to_string(count)});
}

bool IsExeServer(const std::string& fileName) {
  return base::SameTextAscii(base::ExtractFileExt(fileName), ".EXE");
}

// Adds in unsigned arithmetic because signed overflow is undefined: a count of 2147483647 wraps to
// -2147483648.
int32_t Incremented(int32_t count) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) + 1U);
}

}  // namespace

// ReplaceInUse changes the destination name to a temporary one such as "CTRL.1" and keeps
// "CTRL.DLL" in nameInUse_. Registrations must carry the latter, the name the file has after the
// restart.
std::string TCustomInstallFile::InstalledFile() {
  return base::AddBackslash(GetDestinationPath()) + (replacedInUse_ ? nameInUse_ : DestinationName());
}

// After the file was written or kept: the help entry, the shared-DLL count, then the server.
void TCustomInstallFile::RegisterAfterInstall() {
  if (registerAsHelp_) {
    const std::string name = UpperCaseText(base::ExtractFileName(InstalledFile()));
    platform::WriteRegString(kLocalMachine, kHelpKey, name, base::RemoveBackslash(GetDestinationPath()));
    InstallationLog().Write({"help", InstalledFile(), LoggedKeyName(kHelpKey), name});
  }
  if (updateDLLCounter_) IncrementSharedCount();
  if (replacedInUse_ && CurrentInstall() != nullptr) {
    // The server that is there now is the old one; the new one registers after the restart.
    CurrentInstall()->AddUnfinishedBusiness(Name(), 0);
  } else if (activeX_) {
    RegisterServerOrCollect();
  }
}

// When errors are not raised at once, the failed file is noted and the installation goes on. The
// Contains test keeps a file that fails again from being listed twice.
void TCustomInstallFile::RegisterServerOrCollect() {
  try {
    RegisterServer();
  } catch (const base::Exception&) {
    if (RaiseRegistrationErrorsAtOnce()) throw;
    if (!FailedRegistrations().Contains(this)) FailedRegistrations().Add(this);
  }
}

void TCustomInstallFile::RegisterServer() {
  // Decided by the source name, which keeps its extension even when the destination name has
  // become a temporary one.
  const bool exeServer = IsExeServer(fileName_);
  if (exeServer) {
    RegisterExeServer();
  } else {
    RegisterDllServer();
  }
  InstallationLog().Write({"server", "registered", InstalledFile(), exeServer ? "exe" : "dll"});
}

// Errors go straight to the caller and are not collected. The test is needed because
// RegisterAfterInstall queues a file replaced in use whether or not it is a server.
void TCustomInstallFile::ContinueAfterReboot() {
  if (activeX_) RegisterServer();
}

bool TCustomInstallFile::IncrementSharedCount() {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, kSharedDllsKey, true)) return true;
  const std::string longName = InstalledFile();
  const std::string shortName = platform::ShortPathName(longName);
  // A count already kept under the short name is continued there, so that one file does not get
  // two counts: 2 under the short name becomes 3 and the long name is not touched. Without one,
  // the long name is used, starting at 1.
  if (!shortName.empty()) {
    if (const auto count = registry.ReadInteger(shortName)) {
      registry.WriteInteger(shortName, Incremented(*count));
      LogSharedCount(shortName, Incremented(*count));
      return true;
    }
  }
  const int32_t count = Incremented(registry.ReadInteger(longName).value_or(0));
  registry.WriteInteger(longName, count);
  LogSharedCount(longName, count);
  return true;
}

void TCustomInstallFile::WriteUninstallInfo(const std::string& key) {
  if (activeX_) {
    WriteServerUninstallEntry(key);
  } else {
    WriteFileUninstallEntry(key);
  }
}

void TCustomInstallFile::WriteServerUninstallEntry(const std::string& key) {
  const std::string listKey = key + "\\ActiveX";
  // Widened to 64 bits before adding, so that the largest 32-bit count does not overflow.
  const std::string entry = std::to_string(int64_t{EntriesOf(listKey)} + 1);
  // The entry is written before the count, so a failure in between leaves "Entries" covering only
  // entries that exist. The suffix tells an EXE server (";1") from a DLL server (";0").
  platform::WriteRegString(kLocalMachine, listKey, "File" + entry,
                           InstalledFile() + ";" + (IsExeServer(fileName_) ? "1" : "0"));
  platform::WriteRegString(kLocalMachine, listKey, "Entries", entry);
}

// A list key that cannot be read or written is passed over for the next one.
void TCustomInstallFile::WriteFileUninstallEntry(const std::string& key) {
  for (int number = 0;; ++number) {
    const std::string listKey = key + "\\Files" + (number == 0 ? std::string() : std::to_string(number));
    std::string entry;
    try {
      entry = std::to_string(int64_t{EntriesOf(listKey)} + 1);
      platform::WriteRegString(kLocalMachine, listKey, "File" + entry, InstalledFile());
    } catch (const base::Exception&) {
      // After "Files999", the thousandth list, the last error goes to the caller.
      if (number + 1 >= kFileListKeys) throw;
      continue;
    }
    // Stands outside the try: a failure here reaches the caller instead of entering the file in
    // the next list as well.
    platform::WriteRegString(kLocalMachine, listKey, "Entries", entry);
    return;
  }
}

}  // namespace model
