#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/NotifyEvent.h"
#include "base/StringList.h"
#include "model/InstallFileGroup.h"

namespace model {
class TCustomInstallFile;
class TGrabCall;
}  // namespace model

namespace dbengine {

class TBDEFileSet;
class TIdapiInstLibrary;

// The machine's engine has another language code than the one being installed; clearing
// overwrite stops the group before any file is copied.
using TBDELanguageDifferentEvent =
    std::function<void(base::TPersistent* sender, const std::string& installedCode,
                       const std::string& installingCode, bool& overwrite)>;

// The file group that installs the database engine. Its options (bd... local drivers, sl... SQL
// Links) fill it with the engine's files through a file set; at install time it places the
// engine into the directory of an engine already on the machine, keeps that engine's
// configuration, writes the engine's registry values, merges the shipped configuration through
// the engine's installation library (IDAPINST.DLL), writes the SQL Link settings and counts
// itself in the installation record.
class TInstallBDE : public model::TInstallFileGroup {
 public:
  explicit TInstallBDE(base::TComponent* owner);
  ~TInstallBDE() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Options. The getters tell whether all the option's files are in the group; the setters add
  // or remove them, and do nothing while a project is being loaded. The sl... setters then read
  // SQLLinkEntries again from this machine.
  bool bdAccess() const;
  void SetbdAccess(bool value);
  bool bdAscii() const;
  void SetbdAscii(bool value);
  bool bdDBase() const;
  void SetbdDBase(bool value);
  bool bdFull() const;
  void SetbdFull(bool value);
  bool bdODBC() const;
  void SetbdODBC(bool value);
  bool bdParadox() const;
  void SetbdParadox(bool value);
  bool bdSQLEngine() const;
  void SetbdSQLEngine(bool value);
  bool bdQBEEngine() const;
  void SetbdQBEEngine(bool value);
  bool slDB2() const;
  void SetslDB2(bool value);
  bool slInformix() const;
  void SetslInformix(bool value);
  bool slIntrBase() const;
  void SetslIntrBase(bool value);
  bool slMSSQLServer() const;
  void SetslMSSQLServer(bool value);
  bool slOracle() const;
  void SetslOracle(bool value);
  bool slSybaseCT() const;
  void SetslSybaseCT(bool value);
  bool slSybaseDB() const;
  void SetslSybaseDB(bool value);

  const std::string& LanguageDLL() const { return languageDLL_; }
  void SetLanguageDLL(const std::string& code) { languageDLL_ = code; }
  bool SaveFor16Bit() const { return saveFor16Bit_; }
  void SetSaveFor16Bit(bool save) { saveFor16Bit_ = save; }
  base::TStringList& SQLLinkEntries() { return sqlLinkEntries_; }
  const base::TStringList& SQLLinkEntries() const { return sqlLinkEntries_; }
  std::vector<std::string> SQLLinkEntriesItems() const { return sqlLinkEntries_.Items(); }
  void SetSQLLinkEntriesItems(const std::vector<std::string>& lines) { sqlLinkEntries_.SetItems(lines); }

  TBDELanguageDifferentEvent OnLanguageDifferent;
  base::TNotifyEvent OnFixFailed;
  base::TNotifyEvent OnMergeFailed;

  TBDEFileSet& FileSet() const { return *fileSet_; }
  // Replaces the file set (the one of this machine's engine is chosen when the group is made).
  void SetFileSet(std::unique_ptr<TBDEFileSet> fileSet);

  // Some install file of the group has, trimmed, the name part of pathOrName (ignoring case).
  bool HasFile(const std::string& pathOrName) const;
  // The group's one "IDAPI32.CNF"; raises IEInstallBDE when there is none or more than one.
  model::TCustomInstallFile* ConfigFile() const;

  const std::string& ExistingConfig() const { return existingConfig_; }
  const std::string& NewConfigName() const { return newConfigName_; }
  const std::string& ConfigDirectory() const { return configDirectory_; }
  const std::string& ConfigName() const { return configName_; }

  // The run start (ccInitialized): finds the configuration already on the machine and points the
  // group and its configuration file at the existing engine.
  void PrepareForRun();
  // Writes the engine's registry values and merges the configuration installed at configPath.
  virtual void ConfigureEngine(const std::string& configPath, const std::string& languageCode);
  virtual void FindExistingConfig();
  virtual void WriteSQLLinkEntries();
  // Fills SQLLinkEntries from this machine's registry for the SQL Links the group holds.
  void ReadSQLLinkEntries();
  void SetDestinations();

  // The install step: language check, the installation library, the files, ConfigureEngine and
  // the engine's use count.
  void InstallObjects() override;
  // Counts the group in the installation record ("BDE\Entries").
  void WriteUninstallInfo(const std::string& key) override;
  // The engine's files and settings are shared by every product that installed it: the log files
  // them apart, and the uninstaller removes them only when the engine's use count reaches 0.
  const char* LogScope() const override;
  // The group always belongs to the installer, whatever is written.
  void SetContainer(model::TInstallContainer* container) override;
  void Loaded() override;

 private:
  template <void (TBDEFileSet::*Add)(), void (TBDEFileSet::*Remove)()>
  void SetOption(bool value);
  template <void (TBDEFileSet::*Add)(), void (TBDEFileSet::*Remove)()>
  void SetSQLLinkOption(bool value);
  // Hooks the installer's component calls and makes the installer the container.
  void AttachToInstaller();
  static base::TStringList* InstallerPresetupFiles();
  void HandleInstallerCall(int32_t callCode);
  void CheckLanguage();
  // Step 1 of ConfigureEngine: the engine directory first in "DLLPATH".
  void WriteDLLPath(const std::string& engineDirectory);
  void WriteLanguageDriverPaths();
  // Where the installed configuration goes when merging fails: "IDAPINEW.CFG" beside the
  // configuration, or a free name when that file is the one the machine uses.
  std::string FallbackConfigPath(const std::string& configDirectory) const;
  // Makes the installed configuration the fallback beside the configuration.
  void KeepAsNewConfig(const std::string& configPath, const std::string& configDirectory);
  void FixNetDir();
  void LogConfiguration() const;
  void RegisterSQLServers();

  std::unique_ptr<TBDEFileSet> fileSet_;
  model::TGrabCall* grabCall_ = nullptr;
  std::string languageDLL_;
  bool saveFor16Bit_ = false;
  base::TStringList sqlLinkEntries_;
  std::string existingConfig_ = "***";
  std::string newConfigName_;
  std::string configDirectory_;
  std::string configName_ = "idapi32.cfg";
};

// The "DLLPATH" value that makes engineDirectory (upper case, no trailing backslash) the first
// entry of the old value: the entries before its first occurrence, then those after it, all in
// upper case, without any copy of engineDirectory.
std::string ReorderDLLPath(const std::string& oldValue, const std::string& engineDirectory);

}  // namespace dbengine
