/*
 * Builds the engine's file group and keeps its options, its installer link and its run start in
 * step. An option setter passes through SetOption or SetSQLLinkOption to the file set, which adds
 * or removes files, and the matching getter asks the file set again, so the files themselves are
 * the option's state. A grab-call hook on the installer's container delivers the installer's
 * calls, and ccInitialized leads to PrepareForRun, which must have run before the install step
 * uses the configuration names it finds.
 */
#include "dbengine/InstallBDE.h"

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "dbengine/BDEFileSets.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/EngineRegistry.h"
#include "dbengine/PresetupFiles.h"
#include "model/GrabCall.h"
#include "model/InstallFile.h"
#include "model/Installer.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"

namespace dbengine {

TInstallBDE::TInstallBDE(base::TComponent* owner) : model::TInstallFileGroup(owner) {
  SetGroupName("Borland Database Engine");
  SetDescriptionItems({base::TranslateErrorText("This will install the Borland Database Engine.")});
  try {
    // An engine on this machine supplies the code its registry entry names. Without such an entry
    // "0009" stands in, so languageDLL_ is set either way and a stored project or SetLanguageDLL
    // can still replace it.
    languageDLL_ = ReadResourceCode();
  } catch (const IEBDENoResourceDLLEntry&) {
    languageDLL_ = "0009";
  }
  fileSet_ = CreateFileSetForEngine(this);
  AttachToInstaller();
  // After the container, whose writer points the destination at the container.
  SetDestDirType(model::StandardPathSpecifiers().FindSpecifier<model::TpsBDEDLL>());
  // The presetup list matters while a project is edited, so a group made at run time leaves it
  // alone. With no current installer there is no list, and nothing is added.
  if (model::IsDesigning(this)) {
    if (base::TStringList* presetupFiles = InstallerPresetupFiles())
      AddIdapiInstToPresetupFiles(*presetupFiles);
  }
}

TInstallBDE::~TInstallBDE() {
  if (model::IsDesigning(this)) {
    if (base::TStringList* presetupFiles = InstallerPresetupFiles())
      RemoveIdapiInstFromPresetupFiles(*presetupFiles);
  }
}

// Null when no installer is registered, so both callers test the result. The installer is looked
// up anew at each call because it may have appeared or gone between construction and destruction.
base::TStringList* TInstallBDE::InstallerPresetupFiles() {
  model::IInstaller* installer = model::CurrentInstall();
  return installer != nullptr ? installer->PresetupFiles() : nullptr;
}

void TInstallBDE::Loaded() {
  model::TInstallFileGroup::Loaded();
  // A project whose installer registered itself only after the group was made.
  if (grabCall_ == nullptr) AttachToInstaller();
}

void TInstallBDE::AttachToInstaller() {
  if (model::IInstaller* installer = model::CurrentInstall()) {
    // The hook lets the group hear the installer's component calls, which only go one level
    // down; it belongs to the group and goes with it.
    grabCall_ = new model::TGrabCall(this);
    grabCall_->SetContainer(&installer->InstallerContainer());
    // The container and component arguments are ignored; the call code alone decides. Capturing
    // this is sound because the hook is owned by the group and does not outlive it.
    grabCall_->OnCall = [this](model::TInstallContainer*, int32_t callCode, base::TPersistent*) {
      HandleInstallerCall(callCode);
    };
    // The base method is named directly because the installer is already known here, and the
    // override would just look it up again. While a project loads, the container is left as it is.
    if (!IsLoading()) model::TInstallFileGroup::SetContainer(&installer->InstallerContainer());
  }
}

const base::TClassInfo& TInstallBDE::StaticClassInfo() {
  using C = TInstallBDE;
  const std::optional<bool> noDefault;
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TInstallBDE", &model::TInstallFileGroup::StaticClassInfo())
          .Boolean("bdAccess", &C::bdAccess, &C::SetbdAccess, noDefault)
          .Boolean("bdAscii", &C::bdAscii, &C::SetbdAscii, noDefault)
          .Boolean("bdDBase", &C::bdDBase, &C::SetbdDBase, noDefault)
          .Boolean("bdFull", &C::bdFull, &C::SetbdFull, noDefault)
          .Boolean("bdODBC", &C::bdODBC, &C::SetbdODBC, noDefault)
          .Boolean("bdParadox", &C::bdParadox, &C::SetbdParadox, noDefault)
          .Boolean("bdQBEEngine", &C::bdQBEEngine, &C::SetbdQBEEngine, noDefault)
          .Boolean("bdSQLEngine", &C::bdSQLEngine, &C::SetbdSQLEngine, noDefault)
          .String("LanguageDLL", &C::LanguageDLL, &C::SetLanguageDLL, std::nullopt)
          .Boolean("SaveFor16Bit", &C::SaveFor16Bit, &C::SetSaveFor16Bit, false)
          .StringList("SQLLinkEntries", &C::SQLLinkEntriesItems, &C::SetSQLLinkEntriesItems)
          .Boolean("slDB2", &C::slDB2, &C::SetslDB2, noDefault)
          .Boolean("slInformix", &C::slInformix, &C::SetslInformix, noDefault)
          .Boolean("slIntrBase", &C::slIntrBase, &C::SetslIntrBase, noDefault)
          .Boolean("slMSSQLServer", &C::slMSSQLServer, &C::SetslMSSQLServer, noDefault)
          .Boolean("slOracle", &C::slOracle, &C::SetslOracle, noDefault)
          .Boolean("slSybaseCT", &C::slSybaseCT, &C::SetslSybaseCT, noDefault)
          .Boolean("slSybaseDB", &C::slSybaseDB, &C::SetslSybaseDB, noDefault)
          .Creatable()
          .Build();
  return info;
}

// Takes ownership and destroys the previous set. The new one must not be null, since the getters
// and setters use fileSet_ without a test.
void TInstallBDE::SetFileSet(std::unique_ptr<TBDEFileSet> fileSet) {
  fileSet_ = std::move(fileSet);
}

template <void (TBDEFileSet::*Add)(), void (TBDEFileSet::*Remove)()>
void TInstallBDE::SetOption(bool value) {
  // A stored project already holds the option's files.
  if (IsLoading()) return;
  if (value) {
    (fileSet_.get()->*Add)();
  } else {
    (fileSet_.get()->*Remove)();
  }
}

template <void (TBDEFileSet::*Add)(), void (TBDEFileSet::*Remove)()>
void TInstallBDE::SetSQLLinkOption(bool value) {
  // SetOption makes the same test, but its return would not stop this method: ReadSQLLinkEntries
  // would then clear the entries stored in the project and put this machine's values in their
  // place.
  if (IsLoading()) return;
  SetOption<Add, Remove>(value);
  ReadSQLLinkEntries();
}

bool TInstallBDE::bdAccess() const {
  return fileSet_->HasAccess();
}
void TInstallBDE::SetbdAccess(bool value) {
  SetOption<&TBDEFileSet::AddAccess, &TBDEFileSet::RemoveAccess>(value);
}
bool TInstallBDE::bdAscii() const {
  return fileSet_->HasAscii();
}
void TInstallBDE::SetbdAscii(bool value) {
  SetOption<&TBDEFileSet::AddAscii, &TBDEFileSet::RemoveAscii>(value);
}
bool TInstallBDE::bdDBase() const {
  return fileSet_->HasDBase();
}
void TInstallBDE::SetbdDBase(bool value) {
  SetOption<&TBDEFileSet::AddDBase, &TBDEFileSet::RemoveDBase>(value);
}
bool TInstallBDE::bdFull() const {
  return fileSet_->HasFull();
}
// Written out instead of using SetOption because adding tolerates failure and removing does not.
// After a partly failed AddAll, bdFull can still read false although true was set.
void TInstallBDE::SetbdFull(bool value) {
  if (IsLoading()) return;
  if (value) {
    // AddAll ignores the failures of its single steps, so the full set adds what it can.
    try {
      fileSet_->AddAll();
    } catch (const base::Exception&) {
    }
  } else {
    fileSet_->RemoveAll();
  }
}
bool TInstallBDE::bdODBC() const {
  return fileSet_->HasODBC();
}
void TInstallBDE::SetbdODBC(bool value) {
  SetOption<&TBDEFileSet::AddODBC, &TBDEFileSet::RemoveODBC>(value);
}
bool TInstallBDE::bdParadox() const {
  return fileSet_->HasParadox();
}
void TInstallBDE::SetbdParadox(bool value) {
  SetOption<&TBDEFileSet::AddParadox, &TBDEFileSet::RemoveParadox>(value);
}
bool TInstallBDE::bdSQLEngine() const {
  return fileSet_->HasSQLEngine();
}
void TInstallBDE::SetbdSQLEngine(bool value) {
  SetOption<&TBDEFileSet::AddSQLEngine, &TBDEFileSet::RemoveSQLEngine>(value);
}
bool TInstallBDE::bdQBEEngine() const {
  return fileSet_->HasQBEEngine();
}
void TInstallBDE::SetbdQBEEngine(bool value) {
  SetOption<&TBDEFileSet::AddQBEEngine, &TBDEFileSet::RemoveQBEEngine>(value);
}
bool TInstallBDE::slDB2() const {
  return fileSet_->HasDB2();
}
void TInstallBDE::SetslDB2(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddDB2, &TBDEFileSet::RemoveDB2>(value);
}
bool TInstallBDE::slInformix() const {
  return fileSet_->HasInformix();
}
void TInstallBDE::SetslInformix(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddInformix, &TBDEFileSet::RemoveInformix>(value);
}
bool TInstallBDE::slIntrBase() const {
  return fileSet_->HasInterBase();
}
void TInstallBDE::SetslIntrBase(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddInterBase, &TBDEFileSet::RemoveInterBase>(value);
}
bool TInstallBDE::slMSSQLServer() const {
  return fileSet_->HasMSSQLServer();
}
void TInstallBDE::SetslMSSQLServer(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddMSSQLServer, &TBDEFileSet::RemoveMSSQLServer>(value);
}
bool TInstallBDE::slOracle() const {
  return fileSet_->HasOracle();
}
// Setting true runs AddOracle, then ReadSQLLinkEntries, which finds slOracle true and copies the
// settings under the ORACLE driver key. The files must change first, or the read would go by the
// old state.
void TInstallBDE::SetslOracle(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddOracle, &TBDEFileSet::RemoveOracle>(value);
}
bool TInstallBDE::slSybaseCT() const {
  return fileSet_->HasSybaseCT();
}
void TInstallBDE::SetslSybaseCT(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddSybaseCT, &TBDEFileSet::RemoveSybaseCT>(value);
}
bool TInstallBDE::slSybaseDB() const {
  return fileSet_->HasSybaseDB();
}
void TInstallBDE::SetslSybaseDB(bool value) {
  SetSQLLinkOption<&TBDEFileSet::AddSybaseDB, &TBDEFileSet::RemoveSybaseDB>(value);
}

bool TInstallBDE::HasFile(const std::string& pathOrName) const {
  // Trimmed before the name is cut off, so " C:\BDE\IDAPI32.CNF " is looked up as "IDAPI32.CNF".
  const std::string name = base::ExtractFileName(base::Trim(pathOrName));
  for (int i = 0; i < FileCount(); ++i) {
    if (base::SameTextAscii(base::Trim(Files(i)->FileName()), name)) return true;
  }
  return false;
}

// The scan goes on after the first match so that a second one is noticed. The result is never
// null, which lets callers use it without a test.
model::TCustomInstallFile* TInstallBDE::ConfigFile() const {
  model::TCustomInstallFile* found = nullptr;
  for (int i = 0; i < FileCount(); ++i) {
    model::TCustomInstallFile* file = Files(i);
    if (!base::SameTextAscii(base::Trim(file->FileName()), "IDAPI32.CNF")) continue;
    if (found != nullptr) throw IEInstallBDE("More than one IDAPI.CNF file found for the BDE group");
    found = file;
  }
  if (found == nullptr) throw IEInstallBDE("Could not find a IDAPI.CNF file in the TInstallBDE");
  return found;
}

void TInstallBDE::SetContainer(model::TInstallContainer* container) {
  // The container passed in counts only when there is no current installer.
  if (model::IInstaller* installer = model::CurrentInstall()) container = &installer->InstallerContainer();
  model::TInstallFileGroup::SetContainer(container);
}

void TInstallBDE::HandleInstallerCall(int32_t callCode) {
  if (callCode == model::ccInitialized) PrepareForRun();
}

// The two fields are reset so that a repeated run does not keep an earlier result; "***" is what
// MergeCfg receives when no configuration is found. FindExistingConfig goes first because it sets
// the configDirectory_ that SetDestinations gives to the configuration file. With a readable
// C:\BDE\IDAPI32.CFG in the registry, that directory is C:\BDE; with none, it is the file's own
// destination, which must be read before SetDestinations replaces it.
void TInstallBDE::PrepareForRun() {
  existingConfig_ = "***";
  newConfigName_.clear();
  FindExistingConfig();
  SetDestinations();
}

}  // namespace dbengine
