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

// The uninstall list key written last, kept open: a list grows by a value for every installed
// file, and opening its key each time cost more round trips to the registry than the values.
struct TOpenList {
  platform::TvornRegistry registry{HKEY_LOCAL_MACHINE};
  std::string path;
};

TOpenList& OpenList() {
  static TOpenList list;
  return list;
}

bool OpenListKey(const std::string& listKey) {
  TOpenList& list = OpenList();
  if (list.registry.CurrentKey() != nullptr && list.path == listKey) return true;
  list.registry.CloseKey();
  list.path.clear();
  if (!platform::OpenKeyRestricted(list.registry, listKey, true)) return false;
  list.path = listKey;
  return true;
}

// Appends value to the uninstall list key as its next "File<n>" and counts it in "Entries".
// EConvertError for an "Entries" that is not a number; EIRCannotWriteValue naming the key, the
// value's name and its data when the key cannot be opened or a value written.
void AppendThroughOpenList(const std::string& listKey, const std::string& value) {
  const bool open = OpenListKey(listKey);
  platform::TvornRegistry& list = OpenList().registry;
  const std::string text(base::Trim(open ? list.ReadString("Entries").value_or("0") : "0"));
  int32_t entries = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), entries);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw base::EConvertError("'%s' is not a valid integer value (\"Entries\" of %s)", {text, listKey});
  }
  const std::string entry = std::to_string(int64_t{entries} + 1);
  const auto write = [&](const std::string& name, const std::string& data) {
    try {
      if (open) {
        list.WriteString(name, data);
        return;
      }
    } catch (const base::Exception&) {
      // Told below, as a key that cannot be opened is.
    }
    throw base::EIRCannotWriteValue("Cannot install into registry. Key: %s Ident: %s Value %s",
                                    {listKey, name, data});
  };
  write("File" + entry, value);
  write("Entries", entry);
}

// As AppendThroughOpenList; a key deleted while it was kept open (an uninstallation in between)
// takes no values, so a failed write opens the key anew once.
void AppendToUninstallList(const std::string& listKey, const std::string& value) {
  try {
    AppendThroughOpenList(listKey, value);
  } catch (const base::EIRCannotWriteValue&) {
    OpenList().registry.CloseKey();
    AppendThroughOpenList(listKey, value);
  }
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
  AppendToUninstallList(key + "\\ActiveX", InstalledFile() + ";" + (IsExeServer(fileName_) ? "1" : "0"));
}

// A list key that cannot be read or written is passed over for the next one.
void TCustomInstallFile::WriteFileUninstallEntry(const std::string& key) {
  for (int number = 0;; ++number) {
    try {
      AppendToUninstallList(key + "\\Files" + (number == 0 ? std::string() : std::to_string(number)),
                            InstalledFile());
      return;
    } catch (const base::Exception&) {
      if (number + 1 >= kFileListKeys) throw;
    }
  }
}

}  // namespace model
