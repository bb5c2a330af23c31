/*
 * Fills a database engine group with the files of each engine option, takes them out again and
 * reports which options are complete. No option state is kept: the Has methods look at the group's
 * files on every call, so Add, Remove and Has agree only through the file names they share. The
 * local drivers add the core before their own files, while the SQL Links leave the core alone. New
 * files enter through AddFile, except the configuration file, which builds its own entry. Removing
 * a local driver ends with a check whether the core can go as well.
 */
#include "dbengine/BDEFileSet.h"

#include <memory>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/EngineRegistry.h"
#include "dbengine/InstallBDE.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/SystemFolders.h"
#include "platform/VornRegistry.h"

namespace dbengine {

namespace {

constexpr const char* kLinkHelp[] = {"SQLLNK32.HLP", "SQLLNK32.CNT"};

// The first free name of base, base1, base2 ... among the owner's components.
std::string FreeComponentName(const base::TComponent* owner, const std::string& base) {
  // Without an owner there is nothing to clash with, so base is returned unchanged. With BDEFile
  // and BDEFile1 taken, the loop below tries BDEFile1, then returns BDEFile2.
  if (owner == nullptr || owner->FindComponent(base) == nullptr) return base;
  for (int n = 1;; ++n) {
    const std::string name = base + std::to_string(n);
    if (owner->FindComponent(name) == nullptr) return name;
  }
}

}  // namespace

// The other methods use installBDE_ without a check, so a null group has to be refused here.
TBDEFileSet::TBDEFileSet(TInstallBDE* installBDE) : installBDE_(installBDE) {
  if (installBDE == nullptr)
    throw IEInstallBDE("Cannot create BDE file set without passing valid InstallBDE");
}

bool TBDEFileSet::HasFile(const std::string& name) const {
  return installBDE_->HasFile(name);
}

// The directory is looked up again on each call, and BDEDLLPath raises when no engine is found.
// Adding an engine file therefore fails before AddFile is reached on a machine without the engine.
std::string TBDEFileSet::EngineFile(const std::string& name) {
  return base::JoinPath(BDEDLLPath(), name);
}

// The name follows the group's current language: a code of 0009 gives IDR20009.DLL. Adding,
// checking and removing the core all ask here, so after a change of language they look for a
// different file.
std::string TBDEFileSet::ResourceDLLName() const {
  return "IDR2" + installBDE_->LanguageDLL() + ".DLL";
}

void TBDEFileSet::AddEngineFiles(std::initializer_list<const char*> names) {
  for (const char* name : names) AddFile(EngineFile(name));
}

// Works on bare names and never asks for the engine directory, so files can be taken out on a
// machine that has no engine. Names the group does not hold are passed over.
void TBDEFileSet::RemoveFiles(std::initializer_list<const char*> names) {
  for (const char* name : names) RemoveFile(name);
}

bool TBDEFileSet::HasFiles(std::initializer_list<const char*> names) const {
  for (const char* name : names) {
    if (!HasFile(name)) return false;
  }
  return true;
}

void TBDEFileSet::AddLanguageDrivers() {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  const bool opened = platform::OpenKeyRestricted(registry, kLanguageDriverKey, false);
  // A key that cannot be opened and a key without values both give an empty list and so end in the
  // same error.
  const std::vector<std::string> names = opened ? registry.GetValueNames() : std::vector<std::string>();
  if (names.empty()) {
    throw IEInstallBDE(
        "There is no \\Software\\Borland\\BLW32 key in the registry, no entries in this key, or the "
        "BLAPIPATH "
        "entry does not point to a valid directory. Therefore the .BLL files could not be added");
  }
  for (const std::string& name : names) {
    // Other values of the key, such as BLAPIPATH, are passed over: a name has to contain
    // LOCALE_LIB, in any letter case, for its data to be read as a driver path.
    if (model::UpperCaseText(name).find("LOCALE_LIB") == std::string::npos) continue;
    try {
      AddFile(registry.ReadString(name).value_or(std::string()));
    } catch (const base::Exception&) {
      // A driver that cannot be added is left out; the others still go in.
    }
  }
}

// Builds its entry itself instead of calling AddFile, because this file comes from the toolkit
// directory rather than the engine's, is always overwritten, and gets neither a destination
// specifier nor DLL counting.
void TBDEFileSet::AddConfigFile() {
  if (HasFile("IDAPI32.CNF")) return;
  const std::string toolkit = ToolkitDirectory();
  if (!base::FileExists(base::JoinPath(toolkit, "IDAPI32.CNF"))) {
    throw IEBDEFileDoesNotExist("Cannot find the %s file in the Tarvenic directory", {"IDAPI32.CNF"});
  }
  // A group without an owner becomes the owner itself, so the new component has one either way,
  // and its name is made unique among that owner's components.
  base::TComponent* owner = installBDE_->Owner() != nullptr ? installBDE_->Owner() : installBDE_;
  auto file = std::make_unique<model::TInstallFile>(owner);
  file->SetNet(true);
  file->SetIncludeFromDir(toolkit);
  file->SetFileName("IDAPI32.CNF");
  file->SetContainer(installBDE_);
  file->SetOverwriteMode(model::TOverwriteType::owAlways);
  file->SetName(FreeComponentName(owner, "BDEConfigFile"));
  // Until this point an exception from a setter destroys the half-built component; from here on it
  // stays alive as part of the group.
  file.release();
}

// The steps run in order and the first failure ends them: without IDAPI32.CNF in the toolkit
// directory, neither the language drivers nor the resource DLL are added. The calls are virtual,
// so a version with other language drivers replaces just that step, and versions with a
// configuration tool add it after this method.
void TBDEFileSet::AddCoreFiles() {
  AddEngineFiles({"IDAPI32.DLL", "BLW32.DLL", "IDDR32.DLL", "IDBAT32.DLL"});
  AddConfigFile();
  AddLanguageDrivers();
  AddResourceDLL();
}

void TBDEFileSet::AddSQLLinkHelp() {
  for (const char* name : kLinkHelp) AddFile(EngineFile(name));
}

void TBDEFileSet::AddFile(const std::string& path, model::TCustomPathSpecifier* destDirType) {
  // Asked before the disk is, so a file already in the group raises nothing even if its source has
  // since disappeared. This is also what lets every driver call AddCoreFiles again without
  // doubling the core.
  if (HasFile(path)) return;
  if (!base::FileExists(path)) {
    throw IEBDEFileDoesNotExist("Cannot find the file %s to add to the TInstallBDE component.", {path});
  }
  if (destDirType == nullptr) {
    destDirType = model::StandardPathSpecifiers().FindSpecifier<model::TpsContainerDestDir>();
  }
  base::TComponent* owner = installBDE_->Owner() != nullptr ? installBDE_->Owner() : installBDE_;
  auto file = std::make_unique<model::TInstallFile>(owner);
  file->SetNet(true);
  // Source directory and file name are set before the file joins the container, since the
  // duplicate check made on joining can only go by what is known then. For C:\BDE\IDAPI32.DLL they
  // are C:\BDE and IDAPI32.DLL.
  file->SetIncludeFromDir(base::RemoveBackslash(base::ExtractFilePath(path)));
  file->SetFileName(base::ExtractFileName(path));
  try {
    file->SetContainer(installBDE_);
  } catch (const model::IEfcDuplicateFile&) {
    // Leaving here also destroys the new component, as the unique_ptr still owns it.
    return;  // the container holds that source already: nothing to add
  }
  file->SetDestDirType(destDirType);
  file->SetDestDir(std::string());
  file->SetFileType(model::TInstallFileType::iftJustADLL);
  file->SetUpdateDLLCounter(true);
  file->SetOverwriteMode(model::TOverwriteType::owVersionDate);
  file->SetName(FreeComponentName(owner, "BDEFile"));
  file.release();
}

// Calls through these member pointers are still virtual, so the 4.0 set runs its own AddODBC. Each
// option is tried separately, but each one starts with the core: if the core cannot be added, all
// six stop before their own driver and the method still returns normally. Access and the SQL Links
// are not part of this list.
void TBDEFileSet::AddAll() {
  for (void (TBDEFileSet::*add)() :
       {&TBDEFileSet::AddAscii, &TBDEFileSet::AddDBase, &TBDEFileSet::AddODBC, &TBDEFileSet::AddParadox,
        &TBDEFileSet::AddSQLEngine, &TBDEFileSet::AddQBEEngine}) {
    try {
      (this->*add)();
    } catch (const base::Exception&) {
      // The full set adds what it can.
    }
  }
}

void TBDEFileSet::AddResourceDLL() {
  AddFile(EngineFile(ResourceDLLName()));
}

void TBDEFileSet::AddAccess() {
  AddCoreFiles();
  AddEngineFiles({"IDDA3532.DLL", "IDDAO32.DLL"});
}

void TBDEFileSet::AddAscii() {
  AddCoreFiles();
  AddEngineFiles({"IDASCI32.DLL"});
}

void TBDEFileSet::AddDBase() {
  AddCoreFiles();
  AddEngineFiles({"IDDBAS32.DLL"});
}

void TBDEFileSet::AddODBC() {
  AddCoreFiles();
  AddEngineFiles({"IDODBC32.DLL"});
}

void TBDEFileSet::AddParadox() {
  AddCoreFiles();
  AddEngineFiles({"IDPDX32.DLL"});
}

// The SQL engine and the query engine both bring IDPDX32.DLL, which is also the Paradox driver's
// one file beyond the core. After either is added, HasParadox is true too.
void TBDEFileSet::AddSQLEngine() {
  AddCoreFiles();
  AddEngineFiles({"IDSQL32.DLL", "IDPDX32.DLL"});
}

void TBDEFileSet::AddQBEEngine() {
  AddCoreFiles();
  AddEngineFiles({"IDQBE32.DLL", "IDPDX32.DLL"});
}

// The help goes first, so a missing help file raises before the library is tried.
void TBDEFileSet::AddSQLLink(const char* library) {
  AddSQLLinkHelp();
  AddFile(EngineFile(library));
}

void TBDEFileSet::AddDB2() {
  AddSQLLink("SQLDB232.DLL");
}
void TBDEFileSet::AddInformix() {
  AddSQLLink("SQLINF32.DLL");
}
void TBDEFileSet::AddMSSQLServer() {
  AddSQLLink("SQLMSS32.DLL");
}
void TBDEFileSet::AddOracle() {
  AddSQLLink("SQLORA32.DLL");
}
void TBDEFileSet::AddSybaseCT() {
  AddSQLLink("SQLSSC32.DLL");
}
void TBDEFileSet::AddSybaseDB() {
  AddSQLLink("SQLSYB32.DLL");
}

// Gathers files from four places: the engine directory, the system directory, the toolkit
// directory and the InterBase root. An error at a later place leaves the files of the earlier ones
// in the group.
void TBDEFileSet::AddInterBase() {
  AddSQLLink("SQLINT32.DLL");
  AddFile(base::JoinPath(platform::SystemFolder(), "GDS32.DLL"));
  AddFile(base::JoinPath(ToolkitDirectory(), "SQL_LIC.DAT"));
  const std::string root = InterBaseRoot();
  // The message file goes by either name; the first one found is added and the other is not looked
  // for. HasInterBase accepts both.
  for (const char* name : {"INTERBASE.MSG", "INTERBAS.MSG"}) {
    const std::string path = base::JoinPath(root, name);
    if (base::FileExists(path)) {
      AddFile(path);
      return;
    }
  }
  throw IEBDENoIntrbaseMsgFile("The Interbase MSG file could not be found");
}

// Language drivers are not checked, so a core whose drivers were left out on adding still counts
// as complete.
bool TBDEFileSet::HasCoreFiles() const {
  return HasFiles({"IDAPI32.CNF", "IDAPI32.DLL", "BLW32.DLL"}) && HasFile(ResourceDLLName()) &&
         HasFiles({"IDBAT32.DLL", "IDDR32.DLL"});
}

bool TBDEFileSet::HasFull() const {
  return HasCoreFiles() && HasAscii() && HasDBase() && HasODBC() && HasParadox() && HasSQLEngine() &&
         HasQBEEngine();
}

bool TBDEFileSet::HasAccess() const {
  return HasCoreFiles() && HasFiles({"IDDA3532.DLL", "IDDAO32.DLL"});
}
bool TBDEFileSet::HasAscii() const {
  return HasCoreFiles() && HasFile("IDASCI32.DLL");
}
bool TBDEFileSet::HasDBase() const {
  return HasCoreFiles() && HasFile("IDDBAS32.DLL");
}
bool TBDEFileSet::HasODBC() const {
  return HasCoreFiles() && HasFile("IDODBC32.DLL");
}
bool TBDEFileSet::HasParadox() const {
  return HasCoreFiles() && HasFile("IDPDX32.DLL");
}
bool TBDEFileSet::HasSQLEngine() const {
  return HasCoreFiles() && HasFiles({"IDSQL32.DLL", "IDPDX32.DLL"});
}
bool TBDEFileSet::HasQBEEngine() const {
  return HasCoreFiles() && HasFiles({"IDQBE32.DLL", "IDPDX32.DLL"});
}

bool TBDEFileSet::HasSQLLinkHelp() const {
  return HasFile(kLinkHelp[0]) && HasFile(kLinkHelp[1]);
}
bool TBDEFileSet::HasSQLLink(const char* library) const {
  return HasSQLLinkHelp() && HasFile(library);
}

bool TBDEFileSet::HasDB2() const {
  return HasSQLLink("SQLDB232.DLL");
}
bool TBDEFileSet::HasInformix() const {
  return HasSQLLink("SQLINF32.DLL");
}
bool TBDEFileSet::HasMSSQLServer() const {
  return HasSQLLink("SQLMSS32.DLL");
}
bool TBDEFileSet::HasOracle() const {
  return HasSQLLink("SQLORA32.DLL");
}
bool TBDEFileSet::HasSybaseCT() const {
  return HasSQLLink("SQLSSC32.DLL");
}
bool TBDEFileSet::HasSybaseDB() const {
  return HasSQLLink("SQLSYB32.DLL");
}
bool TBDEFileSet::HasInterBase() const {
  return HasSQLLink("SQLINT32.DLL") && HasFiles({"GDS32.DLL", "SQL_LIC.DAT"}) &&
         (HasFile("INTERBAS.MSG") || HasFile("INTERBASE.MSG"));
}

void TBDEFileSet::RemoveFilesWithExtension(const std::string& extension) {
  // Deleting a file takes it out of the group and moves the later ones down, so the walk goes from
  // the end to skip none.
  for (int i = installBDE_->FileCount() - 1; i >= 0; --i) {
    model::TCustomInstallFile* file = installBDE_->Files(i);
    if (base::SameTextAscii(base::ExtractFileExt(base::Trim(file->FileName())), extension)) delete file;
  }
}

void TBDEFileSet::RemoveLanguageDrivers() {
  RemoveFilesWithExtension(".BLL");
}

// Each of these checks also demands the complete core, so a group lacking one core file counts as
// not using it. Access is not asked here; the 4.5 set checks it in its own RemoveUnusedCore.
bool TBDEFileSet::CoreUnused() const {
  return !HasAscii() && !HasDBase() && !HasParadox() && !HasFull() && !HasSQLEngine() && !HasQBEEngine() &&
         !HasODBC();
}

void TBDEFileSet::RemoveCommonCore() {
  RemoveFile("IDAPI32.DLL");
  RemoveFile(ResourceDLLName());
  RemoveFiles({"BLW32.DLL", "IDAPI32.CNF", "IDDR32.DLL", "IDBAT32.DLL"});
  // This call is virtual: the 5.0 set takes out its .BTL files here instead of the .BLL ones.
  RemoveLanguageDrivers();
}

void TBDEFileSet::RemoveUnusedCore() {
  if (CoreUnused()) RemoveCommonCore();
}

void TBDEFileSet::RemoveSQLLinkHelp() {
  for (const char* name : kLinkHelp) RemoveFile(name);
}

void TBDEFileSet::RemoveFile(const std::string& name) {
  const std::string wanted(base::Trim(name));
  for (int i = 0; i < installBDE_->FileCount(); ++i) {
    model::TCustomInstallFile* file = installBDE_->Files(i);
    // Surrounding blanks and ASCII letter case do not matter, so idapi32.dll matches IDAPI32.DLL.
    if (base::SameTextAscii(base::Trim(file->FileName()), wanted)) {
      delete file;
      return;
    }
  }
}

void TBDEFileSet::RemoveAll() {
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveAccess() {
  RemoveFile("IDDA3532.DLL");
  // From 4.0 on ODBC needs this DLL as well, so it stays while ODBC is present.
  if (!HasODBC()) RemoveFile("IDDAO32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveAscii() {
  RemoveFile("IDASCI32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveDBase() {
  RemoveFile("IDDBAS32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveODBC() {
  RemoveFile("IDODBC32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveParadox() {
  // The SQL engine and the query engine share this DLL. While either is present it stays, and
  // HasParadox goes on returning true.
  if (!HasSQLEngine() && !HasQBEEngine()) RemoveFile("IDPDX32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveSQLEngine() {
  RemoveFile("IDSQL32.DLL");
  if (!HasParadox()) RemoveFile("IDPDX32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveQBEEngine() {
  RemoveFile("IDQBE32.DLL");
  if (!HasParadox()) RemoveFile("IDPDX32.DLL");
  RemoveUnusedCore();
}

void TBDEFileSet::RemoveSQLLink(const char* library) {
  RemoveFile(library);
  RemoveSQLLinkHelp();
}

void TBDEFileSet::RemoveDB2() {
  RemoveSQLLink("SQLDB232.DLL");
}
void TBDEFileSet::RemoveInformix() {
  RemoveSQLLink("SQLINF32.DLL");
}
void TBDEFileSet::RemoveMSSQLServer() {
  RemoveSQLLink("SQLMSS32.DLL");
}
void TBDEFileSet::RemoveOracle() {
  RemoveSQLLink("SQLORA32.DLL");
}
void TBDEFileSet::RemoveSybaseCT() {
  RemoveSQLLink("SQLSSC32.DLL");
}
void TBDEFileSet::RemoveSybaseDB() {
  RemoveSQLLink("SQLSYB32.DLL");
}

void TBDEFileSet::RemoveInterBase() {
  // Both message file names are listed because AddInterBase may have added either.
  RemoveFiles({"SQLINT32.DLL", "GDS32.DLL", "SQL_LIC.DAT", "INTERBAS.MSG", "INTERBASE.MSG"});
  RemoveSQLLinkHelp();
}

}  // namespace dbengine
