// The run of the database engine group: finding the configuration already on the machine, the
// install step and the configuration of the engine afterwards.
#include "base/WindowsApi.h"

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/EngineRegistry.h"
#include "dbengine/IdapiInstLibrary.h"
#include "dbengine/InstallBDE.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/InstallRecord.h"
#include "model/InstallationLog.h"
#include "model/LoggedRegistry.h"
#include "platform/FileIdentity.h"
#include "platform/IniFiles.h"
#include "platform/PrivateDirectory.h"
#include "platform/RegistryRoutines.h"
#include "platform/Sha256.h"
#include "platform/SystemFolders.h"

namespace dbengine {

namespace {

constexpr const char* kConfigValue = "CONFIGFILE01";
constexpr const char* kFallbackConfigName = "IDAPINEW.CFG";

bool CanOpenForReading(const std::string& path) {
  if (base::Trim(path).empty()) return false;
  try {
    base::TFileStream stream(path, base::TFileOpenMode::fmOpenRead);
    return true;
  } catch (const base::Exception&) {
    return false;
  }
}

std::string CurrentDirectory() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return std::string();
  return base::RemoveBackslash(base::Narrow(std::wstring(buffer, length)));
}

// The current directory when nobody but this user, the system and the administrators can put a
// file there. The loader makes its own private directory the installer's current one; any other
// (a temporary or a download folder) could hold a configuration planted by another user of the
// machine, which would become the machine's.
std::string PrivateCurrentDirectory() {
  const std::string directory = CurrentDirectory();
  return directory.empty() || platform::OthersMayWriteInto(directory) ? std::string() : directory;
}

// The configuration of that name on the search list of the 16-bit engine: the current directory
// (when private), the Windows directory, the system directory.
std::string FindOnPathList(const std::string& name) {
  for (const std::string& directory :
       {PrivateCurrentDirectory(), platform::WindowsFolder(), platform::SystemFolder()}) {
    if (directory.empty()) continue;
    const std::string path = base::JoinPath(directory, name);
    if (CanOpenForReading(path)) return path;
  }
  return std::string();
}

// The configuration named in section of WIN.INI when it opens, else name on the path list.
std::string Find16BitConfig(const char* section, const char* name) {
  const std::string named(base::Trim(platform::ReadIniString("WIN.INI", section, kConfigValue)));
  if (CanOpenForReading(named)) return named;
  return FindOnPathList(name);
}

void WriteEngineValue(const char* key, const std::string& name, const std::string& value) {
  model::WriteLoggedRegString(model::kEngineScope, key, name, value);
}

// The use count the engine library keeps, as the log records it after the library raised it.
void LogEngineUseCount() {
  const int32_t count = platform::ReadRegInteger(kLocalMachine, kEngineKey, "UseCount", 0);
  model::InstallationLog().Write(
      {"counter", "engine", model::LoggedKeyName(kEngineKey), "UseCount", std::to_string(count)});
}

}  // namespace

std::string ReorderDLLPath(const std::string& oldValue, const std::string& engineDirectory) {
  if (base::Trim(oldValue).empty()) return engineDirectory;
  std::vector<std::string> before;
  std::vector<std::string> after;
  bool seen = false;
  for (const std::string& entry : base::SplitFields(oldValue, ';')) {
    const std::string upper = model::UpperCaseText(entry);
    if (upper == engineDirectory) {
      seen = true;
      continue;
    }
    (seen ? after : before).push_back(upper);
  }
  std::string value = engineDirectory;
  for (const auto* list : {&before, &after}) {
    for (const std::string& entry : *list) value += ";" + entry;
  }
  return value;
}

void TInstallBDE::FindExistingConfig() {
  std::string found32(
      base::Trim(platform::ReadRegString(kLocalMachine, kEngineKey, kConfigValue, std::string())));
  if (!CanOpenForReading(found32)) found32.clear();
  std::string found16;
  if (found32.empty()) {
    found16 = Find16BitConfig("IDAPI", "idapi.cfg");
    if (found16.empty()) found16 = Find16BitConfig("ODAPI", "odapi.cfg");
  }
  if (!found32.empty()) {
    existingConfig_ = found32;
    configDirectory_ = base::RemoveBackslash(base::ExtractFileDir(found32));
    configName_ = base::ExtractFileName(found32);
  } else {
    existingConfig_ = found16.empty() ? "***" : found16;
    configDirectory_ = ConfigFile()->GetDestinationPath();
    configName_ = "idapi32.cfg";
  }
}

void TInstallBDE::SetDestinations() {
  const std::string dllPath = platform::ReadRegString(kLocalMachine, kEngineKey, "DLLPATH", std::string());
  if (!dllPath.empty()) {
    SetDestDir(base::Field(dllPath, 1, ';'));
    SetDestDirType(nullptr);
  }
  model::TCustomInstallFile* config = ConfigFile();
  config->SetDestDirType(nullptr);
  config->SetDestDir(configDirectory_);
}

void TInstallBDE::CheckLanguage() {
  std::string installed;
  try {
    installed = ReadResourceCode();
  } catch (const IEBDENoResourceDLLEntry&) {
    return;  // no engine, or one that does not say its language: nothing to compare
  }
  if (base::SameTextAscii(base::Trim(installed), base::Trim(languageDLL_))) return;
  bool overwrite = true;
  if (OnLanguageDifferent) OnLanguageDifferent(this, installed, languageDLL_, overwrite);
  if (!overwrite) {
    throw IEBDELanguageDifferent(
        "The Borland Database Engine installed on this machine is a different language from the Borland "
        "Database Engine being installed");
  }
}

void TInstallBDE::InstallObjects() {
  CheckLanguage();
  // Loaded before any file is copied, so that a missing library stops the group early; it is
  // freed when the step ends, also on failure.
  TIdapiInstLibrary library;
  model::TInstallFileGroup::InstallObjects();
  ConfigureEngine(ConfigFile()->DestinationFile(), languageDLL_);
  library.IncrementIDAPIUseCount();
  LogEngineUseCount();
  LogConfiguration();
}

// The configuration as the installation leaves it: the user's aliases go into it later, and the
// uninstaller removes it only while it is still this.
void TInstallBDE::LogConfiguration() const {
  model::TInstallationLog& log = model::InstallationLog();
  if (!log.IsOpen() || !base::FileExists(newConfigName_)) return;
  const platform::TFileDigest content = platform::FileSha256(newConfigName_);
  log.Write({"config", newConfigName_, std::to_string(content.size), platform::DigestHex(content.digest)});
}

const char* TInstallBDE::LogScope() const {
  return model::kEngineScope;
}

void TInstallBDE::WriteDLLPath(const std::string& engineDirectory) {
  const std::string old = platform::ReadRegString(kLocalMachine, kEngineKey, "DLLPATH", std::string());
  WriteEngineValue(kEngineKey, "DLLPATH", ReorderDLLPath(old, engineDirectory));
}

void TInstallBDE::WriteLanguageDriverPaths() {
  int number = 0;
  for (int i = 0; i < FileCount(); ++i) {
    model::TCustomInstallFile* file = Files(i);
    if (model::UpperCaseText(file->DestName()).find(".BLL") == std::string::npos) continue;
    WriteEngineValue(kLanguageDriverKey, "LOCALE_LIB" + std::to_string(++number), file->DestinationFile());
  }
}

std::string TInstallBDE::FallbackConfigPath(const std::string& configDirectory) const {
  const std::string standard = base::JoinPath(configDirectory, kFallbackConfigName);
  if (!platform::IsSameExistingFile(standard, existingConfig_)) return standard;
  // The machine's configuration is an earlier fallback: it holds the user's aliases and stays.
  // The shipped one takes the first free name of the same stem, short enough for 8.3.
  const std::string stem = base::ChangeFileExt(kFallbackConfigName, "");
  for (int number = 1; number < 1000; ++number) {
    const std::string digits = std::to_string(number);
    const std::string name = stem.substr(0, 8 - digits.size()) + digits + ".CFG";
    const std::string path = base::JoinPath(configDirectory, name);
    if (!base::FileExists(path)) return path;
  }
  throw IEInstallBDE("There is no free name for the configuration file beside %s", {standard});
}

void TInstallBDE::KeepAsNewConfig(const std::string& configPath, const std::string& configDirectory) {
  const std::string fallback = FallbackConfigPath(configDirectory);
  if (!base::SameTextAscii(configPath, fallback)) {
    // An older fallback the machine no longer uses makes way: the configuration just installed
    // is the one to keep.
    base::DeleteFile(fallback);
    if (!base::RenameFile(configPath, fallback)) {
      throw IEInstallBDE("Cannot rename the configuration file %s to %s", {configPath, fallback});
    }
  }
  newConfigName_ = fallback;
}

void TInstallBDE::FixNetDir() {
  const auto systemNetDir = platform::TryReadRegString(kLocalMachine, kSystemInitKey, "NET DIR");
  if (systemNetDir && platform::TryReadRegString(kLocalMachine, kParadoxInitKey, "NET DIR")) {
    WriteEngineValue(kParadoxInitKey, "NET DIR", *systemNetDir);
  }
  platform::DeleteRegKey(kLocalMachine, std::string(kSystemInitKey) + "\\NET DIR");
}

void TInstallBDE::RegisterSQLServers() {
  for (int i = 0; i < FileCount(); ++i) {
    model::TCustomInstallFile* file = Files(i);
    if (!base::SameTextAscii(base::Trim(file->FileName()), "IDSQL32.DLL")) continue;
    try {
      file->RegisterServer();
    } catch (const base::Exception&) {
      // The engine works without the server registration; the install goes on.
    }
  }
}

void TInstallBDE::ConfigureEngine(const std::string& configPath, const std::string& languageCode) {
  const std::string engineDirectory = model::UpperCaseText(base::RemoveBackslash(GetDestinationPath()));
  const std::string configDirectory = base::RemoveBackslash(ConfigFile()->GetDestinationPath());

  WriteDLLPath(engineDirectory);
  WriteEngineValue(kEngineKey, kConfigValue, configPath);
  WriteEngineValue(kLanguageDriverKey, "BLAPIPATH", engineDirectory);
  WriteLanguageDriverPaths();
  WriteEngineValue(kEngineKey, "RESOURCE", languageDLL_);

  {
    const TIdapiInstLibrary library;
    library.IntlConfig(configPath, saveFor16Bit_, languageCode);
  }
  newConfigName_ = base::JoinPath(configDirectory, configName_);
  int32_t merged = 0;
  {
    const TIdapiInstLibrary library;
    merged = library.MergeCfg(configPath, existingConfig_, newConfigName_, 1, saveFor16Bit_, languageDLL_);
  }
  if (merged != 0) {
    if (OnMergeFailed) OnMergeFailed(this);
    KeepAsNewConfig(configPath, configDirectory);
  } else {
    FixNetDir();
    if (saveFor16Bit_) {
      const std::string named16 = platform::ReadIniString("WIN.INI", "ODAPI", kConfigValue, "*ERROR*");
      const bool differs = model::UpperCaseText(named16) != model::UpperCaseText(newConfigName_);
      int32_t fixed = 0;
      {
        const TIdapiInstLibrary library;
        fixed = library.FixMerge(newConfigName_, differs, saveFor16Bit_, languageDLL_);
      }
      if (fixed != 0) {
        if (OnFixFailed) OnFixFailed(this);
        KeepAsNewConfig(configPath, configDirectory);
      } else if (!base::SameTextAscii(configPath, newConfigName_)) {
        base::DeleteFile(configPath);
      }
    } else if (!base::SameTextAscii(configPath, newConfigName_)) {
      base::DeleteFile(configPath);
    }
  }
  WriteEngineValue(kEngineKey, kConfigValue, newConfigName_);
  WriteEngineValue(kEngineKey, "SAVECONFIG", saveFor16Bit_ ? "WIN31" : "WIN32");
  WriteSQLLinkEntries();
  RegisterSQLServers();
}

void TInstallBDE::WriteUninstallInfo(const std::string& key) {
  model::TInstallFileGroup::WriteUninstallInfo(key);
  const std::string& record = model::InstallRecordKey();
  if (record.empty()) return;
  const std::string bdeKey = record + "\\BDE";
  const std::string text(base::Trim(platform::ReadRegString(kLocalMachine, bdeKey, "Entries", "0")));
  int entries = 0;
  try {
    entries = std::stoi(text);
  } catch (const std::exception&) {
    entries = 0;  // an unreadable count starts again
  }
  platform::WriteRegString(kLocalMachine, bdeKey, "Entries", std::to_string(entries + 1));
}

}  // namespace dbengine
