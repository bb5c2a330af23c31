// The engine group's file sets against a stand-in engine on the test prefix: which set the
// engine's version selects, what each option adds and removes (with the shared files and the
// link help), the files' settings and names, and the errors of a machine without what a set needs.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "EngineMachine.h"
#include "base/ClassBuilder.h"
#include "base/ProjectReader.h"
#include "dbengine/BDEFileSets.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/DbEngineRegistration.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/ModelRegistration.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/RegistryRoutines.h"
#include "platform/SystemFolders.h"
#include "support/TempDirectory.h"

namespace {

using dbengine::TInstallBDE;
using dbengine_test::EngineMachineTest;
using dbengine_test::SetRegistryString;
using dbengine_test::StandinSet;

// What the 5.11 set gives with all fifteen options on: 38 names, in upper case because FileNames
// returns them so. The digits in IDR20009.DLL match the language code 0009 that
// PrepareAuthorMachine registers.
const std::set<std::string> kShippedFiles = {
    "IDAPI32.DLL",  "BLW32.DLL",    "IDDR32.DLL",   "IDBAT32.DLL",  "IDAPI32.CNF",  "CEEUROPE.BTL",
    "EUROPE.BTL",   "FAREAST.BTL",  "JAPAN.BTL",    "OTHER.BTL",    "USA.BTL",      "CHARSET.CVB",
    "BANTAM.DLL",   "IDR20009.DLL", "BDEADMIN.EXE", "BDEADMIN.HLP", "BDEADMIN.CNT", "BDEADMIN.CPL",
    "IDDA3532.DLL", "IDDAO32.DLL",  "IDASCI32.DLL", "IDDBAS32.DLL", "IDODBC32.DLL", "IDPDX32.DLL",
    "IDSQL32.DLL",  "IDQBE32.DLL",  "SQLLNK32.HLP", "SQLLNK32.CNT", "SQLMSS32.DLL", "SQLSYB32.DLL",
    "SQLINT32.DLL", "GDS32.DLL",    "SQL_LIC.DAT",  "INTERBAS.MSG", "SQLDB232.DLL", "SQLINF32.DLL",
    "SQLORA32.DLL", "SQLSSC32.DLL"};

// Adds class registration and a lookup by file name to the prepared machine. Tests change a group
// through its options or directly through its file set, then compare the names it holds.
class FileSetTest : public EngineMachineTest {
 protected:
  // Runs once, before the first test of the suite. The project reader needs the registration to
  // turn the class name TInstallBDE in a project text into an object.
  static void SetUpTestSuite() {
    model::RegisterModelClasses();
    dbengine::RegisterDbEngineClasses();
  }

  // Finds a file by name and returns a pointer the caller must not delete, or nullptr when the
  // group has no such file. Just the group's side is upper-cased, so pass the name in upper case.
  model::TCustomInstallFile* File(const TInstallBDE& group, const std::string& name) {
    for (int i = 0; i < group.FileCount(); ++i) {
      if (model::UpperCaseText(group.Files(i)->FileName()) == name) return group.Files(i);
    }
    return nullptr;
  }
};

struct VersionCase {
  const char* engine;  // the stand-in set whose idapi32.dll is installed, or nullptr for none
  // Keeping a reference is fine here, as type_info objects live until the program ends.
  const std::type_info& fileSet;
};

// Versions 5.11 and 5.0 share one file set and 4.51 has its own. With no engine registered the
// group still gets a set, the 4.0 one, rather than an error.
TEST_F(FileSetTest, TheEngineVersionChoosesTheFileSet) {
  const VersionCase cases[] = {
      {"5.11", typeid(dbengine::TBDE50FileSet)},
      {"5.0", typeid(dbengine::TBDE50FileSet)},
      {"4.51", typeid(dbengine::TBDE45FileSet)},
      {nullptr, typeid(dbengine::TBDE40FileSet)},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.engine != nullptr ? c.engine : "no engine");
    // PrepareAuthorMachine adds values but removes none, so without this the last case would still
    // find the 4.51 engine of the case before it.
    ClearEngineRegistry();
    if (c.engine != nullptr) PrepareAuthorMachine(c.engine);
    TInstallBDE* group = NewGroup();
    // typeid of a polymorphic reference gives the dynamic type, which is the class the group chose
    // and not the declared return type.
    EXPECT_EQ(typeid(group->FileSet()), c.fileSet);
    delete group;
  }
}

TEST_F(FileSetTest, TheVersionOfTheEngineLibraryIsRead) {
  PrepareAuthorMachine("4.51");
  EXPECT_EQ(dbengine::EngineVersion(), dbengine::TBDEVersion::bv45);
  // Redirects the engine directory and leaves the rest of the prepared machine alone, so the
  // lookup reaches the file check.
  SetRegistryString("\\Software\\Borland\\Database Engine", "DLLPATH", temp_.Path());
  try {
    dbengine::EngineVersion();
    FAIL() << "an engine directory without idapi32.dll was accepted";
  } catch (const dbengine::IEBDEDLLMissing& e) {
    EXPECT_EQ(e.Message(), "The BDE DLL file idapi32.dll cannot be found in the BDE DLL dir " + temp_.Path());
  }
  // The file now exists, so the error has to change from a missing library to an invalid version.
  testsupport::WriteTextFile(temp_ / "idapi32.dll", "not a library");
  try {
    dbengine::EngineVersion();
    FAIL() << "a library without a version was accepted";
  } catch (const dbengine::IEBDEVersionInvalid& e) {
    EXPECT_EQ(
        e.Message(),
        "The BDE DLL idapi32.dll has an invalid version. Cannot determine the version of the BDE that is on "
        "your computer");
  }
}

// The driver files come from the values under the BLW32 key. Of the four values set here, two name
// files that exist and give USA.BLL and EUROPE.BLL; the other two name files that were never
// written and are passed over without an error.
TEST_F(FileSetTest, BeforeFiveTheLanguageDriversAreTheRegisteredBllFiles) {
  PrepareAuthorMachine("4.51");
  testsupport::WriteTextFile(temp_ / "usa.bll", "driver");
  testsupport::WriteTextFile(temp_ / "europe.bll", "driver");
  SetRegistryString("\\Software\\Borland\\BLW32", "LOCALE_LIB1", temp_ / "usa.bll");
  // Covers a gap in the series: the third driver must still be found after a second one whose file
  // is absent.
  SetRegistryString("\\Software\\Borland\\BLW32", "locale_lib2", temp_ / "missing.bll");
  SetRegistryString("\\Software\\Borland\\BLW32", "LOCALE_LIB3", temp_ / "europe.bll");
  SetRegistryString("\\Software\\Borland\\BLW32", "OTHER", temp_ / "other.bll");
  TInstallBDE* group = NewGroup();
  // Calling the file set directly keeps core files out of the group, so the expected names are the
  // drivers alone.
  group->FileSet().AddLanguageDrivers();
  EXPECT_EQ(FileNames(*group), (std::set<std::string>{"USA.BLL", "EUROPE.BLL"}));
  // The drivers were all the group held, so taking them out has to leave it empty.
  group->FileSet().RemoveLanguageDrivers();
  EXPECT_EQ(group->FileCount(), 0);
}

TEST_F(FileSetTest, AllOptionsGiveTheShippedFilesWithTheirSettings) {
  PrepareAuthorMachine("5.11");
  TInstallBDE* group = NewGroup();
  // The order of the setters decides which file gets which number in its component name. The
  // checks on names below cover the whole range and not single files, so reordering the options
  // does not upset them.
  for (void (TInstallBDE::*set)(bool) :
       {&TInstallBDE::SetbdAccess, &TInstallBDE::SetbdAscii, &TInstallBDE::SetbdDBase,
        &TInstallBDE::SetbdFull, &TInstallBDE::SetbdODBC, &TInstallBDE::SetbdParadox,
        &TInstallBDE::SetbdSQLEngine, &TInstallBDE::SetbdQBEEngine, &TInstallBDE::SetslMSSQLServer,
        &TInstallBDE::SetslSybaseDB, &TInstallBDE::SetslIntrBase, &TInstallBDE::SetslOracle,
        &TInstallBDE::SetslInformix, &TInstallBDE::SetslDB2, &TInstallBDE::SetslSybaseCT}) {
    (group->*set)(true);
  }
  // Files that several options share, such as IDDAO32.DLL for Access and ODBC, must not appear
  // twice; the count of 38 names further down relies on that.
  EXPECT_EQ(FileNames(*group), kShippedFiles);
  // Read back after all the setters have run, to show that turning on a later option does not turn
  // off an earlier one.
  for (bool (TInstallBDE::*get)() const :
       {&TInstallBDE::bdAccess, &TInstallBDE::bdAscii, &TInstallBDE::bdDBase, &TInstallBDE::bdFull,
        &TInstallBDE::bdODBC, &TInstallBDE::bdParadox, &TInstallBDE::bdSQLEngine, &TInstallBDE::bdQBEEngine,
        &TInstallBDE::slMSSQLServer, &TInstallBDE::slSybaseDB, &TInstallBDE::slIntrBase,
        &TInstallBDE::slOracle, &TInstallBDE::slInformix, &TInstallBDE::slDB2, &TInstallBDE::slSybaseCT}) {
    EXPECT_TRUE((group->*get)());
  }

  const std::string engine = StandinSet("5.11") + "\\bde";
  // The configuration file differs from the libraries: it comes from the toolkit directory,
  // replaces an existing copy whatever its version, and stays out of the shared DLL counter.
  model::TCustomInstallFile* config = File(*group, "IDAPI32.CNF");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Name(), "BDEConfigFile");
  EXPECT_EQ(config->IncludeFromDir(), StandinSet("5.11") + "\\toolkit");
  EXPECT_EQ(config->OverwriteMode(), model::TOverwriteType::owAlways);
  EXPECT_FALSE(config->UpdateDLLCounter());
  // Stands for the ordinary engine libraries, which come from the engine directory, are counted as
  // shared and replace an existing copy by version and date.
  model::TCustomInstallFile* library = File(*group, "IDAPI32.DLL");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->Name(), "BDEFile");
  EXPECT_EQ(library->IncludeFromDir(), engine);
  EXPECT_TRUE(library->Net());
  EXPECT_TRUE(library->UpdateDLLCounter());
  EXPECT_EQ(library->OverwriteMode(), model::TOverwriteType::owVersionDate);
  EXPECT_EQ(library->FileType(), model::TInstallFileType::iftJustADLL);
  EXPECT_EQ(library->DestDirType(),
            model::StandardPathSpecifiers().FindSpecifier<model::TpsContainerDestDir>());
  // Control Panel looks for its applets in the system directory, so this file does not go to the
  // container's destination as the library above does.
  EXPECT_EQ(File(*group, "BDEADMIN.CPL")->DestDirType(),
            model::StandardPathSpecifiers().FindSpecifier<model::TpsSystem>());
  // Two files come from outside the engine directory: the client library from the system
  // directory, where PrepareAuthorMachine copied it, and the message file from the registered
  // InterBase root.
  EXPECT_EQ(File(*group, "GDS32.DLL")->IncludeFromDir(), platform::SystemFolder());
  EXPECT_EQ(File(*group, "INTERBAS.MSG")->IncludeFromDir(), StandinSet("5.11") + "\\interbase");
  // The files are named in the order they were added: BDEFile, BDEFile1 ... BDEFile36.
  std::set<std::string> names;
  for (int i = 0; i < group->FileCount(); ++i) names.insert(group->Files(i)->Name());
  // A set drops duplicates, so 38 also proves that the names are unique: BDEConfigFile, BDEFile,
  // and BDEFile1 to BDEFile36 make 1 + 1 + 36.
  EXPECT_EQ(names.size(), 38u);
  EXPECT_EQ(names.count("BDEFile36"), 1u);
  EXPECT_EQ(names.count("BDEFile37"), 0u);
}

// One option change on a group that holds some options already: which files come and go.
struct OptionCase {
  const char* name;
  std::vector<void (TInstallBDE::*)(bool)> before;  // set True first
  void (TInstallBDE::*change)(bool);
  bool value;
  std::set<std::string> added;
  std::set<std::string> removed;  // "*" alone: everything but what is listed in added
};

// Runs each change on a fresh group and compares the file names before and after it, so a case
// lists what moves and not the whole content.
TEST_F(FileSetTest, OptionChangesAddAndRemoveTheirFiles) {
  const std::set<std::string> core = {
      "IDAPI32.DLL", "BLW32.DLL",    "IDDR32.DLL",   "IDBAT32.DLL",  "IDAPI32.CNF",  "CEEUROPE.BTL",
      "EUROPE.BTL",  "FAREAST.BTL",  "JAPAN.BTL",    "OTHER.BTL",    "USA.BTL",      "CHARSET.CVB",
      "BANTAM.DLL",  "IDR20009.DLL", "BDEADMIN.EXE", "BDEADMIN.HLP", "BDEADMIN.CNT", "BDEADMIN.CPL"};
  // BANTAM.DLL arrives with the core but stays when the core leaves, so the removal case needs the
  // core without it.
  std::set<std::string> coreWithoutBantam = core;
  coreWithoutBantam.erase("BANTAM.DLL");
  std::set<std::string> coreAndAscii = core;
  coreAndAscii.insert("IDASCI32.DLL");
  // The cases pin the sharing rules. IDPDX32.DLL serves Paradox and the SQL engine and stays while
  // either is on; IDDAO32.DLL does the same for Access and ODBC. The link help is not shared in
  // this way: clearing Oracle takes it away although DB2 is still installed. A link on its own
  // brings no core files.
  const OptionCase cases[] = {
      {"the first local driver brings the core", {}, &TInstallBDE::SetbdAscii, true, coreAndAscii, {}},
      {"a driver beside the core adds one file",
       {&TInstallBDE::SetbdAscii},
       &TInstallBDE::SetbdParadox,
       true,
       {"IDPDX32.DLL"},
       {}},
      {"the Paradox library stays for the SQL engine",
       {&TInstallBDE::SetbdParadox, &TInstallBDE::SetbdSQLEngine},
       &TInstallBDE::SetbdParadox,
       false,
       {},
       {}},
      {"the SQL engine leaves the Paradox library to Paradox",
       {&TInstallBDE::SetbdParadox, &TInstallBDE::SetbdSQLEngine},
       &TInstallBDE::SetbdSQLEngine,
       false,
       {},
       {"IDSQL32.DLL"}},
      {"the last local driver takes the core with it (the bantam library stays)",
       {&TInstallBDE::SetbdDBase},
       &TInstallBDE::SetbdDBase,
       false,
       {},
       [&] {
         // The group held the 18 core files and IDDBAS32.DLL. All but BANTAM.DLL go, so 17 core
         // names and the driver make 18 removed.
         auto removed = coreWithoutBantam;
         removed.insert("IDDBAS32.DLL");
         return removed;
       }()},
      {"Access keeps the DAO library that ODBC also needs",
       {&TInstallBDE::SetbdAccess, &TInstallBDE::SetbdODBC},
       &TInstallBDE::SetbdAccess,
       false,
       {},
       {"IDDA3532.DLL"}},
      {"ODBC needs the DAO library from 4.0 on",
       {&TInstallBDE::SetbdAscii},
       &TInstallBDE::SetbdODBC,
       true,
       {"IDODBC32.DLL", "IDDAO32.DLL"},
       {}},
      {"clearing the full set keeps the drivers",
       {&TInstallBDE::SetbdFull},
       &TInstallBDE::SetbdFull,
       false,
       {},
       {}},
      {"an SQL Link brings the link help",
       {},
       &TInstallBDE::SetslOracle,
       true,
       {"SQLORA32.DLL", "SQLLNK32.HLP", "SQLLNK32.CNT"},
       {}},
      {"clearing an SQL Link takes the link help",
       {&TInstallBDE::SetslOracle, &TInstallBDE::SetslDB2},
       &TInstallBDE::SetslOracle,
       false,
       {},
       {"SQLORA32.DLL", "SQLLNK32.HLP", "SQLLNK32.CNT"}},
      {"InterBase brings its client, licence and messages",
       {},
       &TInstallBDE::SetslIntrBase,
       true,
       {"SQLINT32.DLL", "SQLLNK32.HLP", "SQLLNK32.CNT", "GDS32.DLL", "SQL_LIC.DAT", "INTERBAS.MSG"},
       {}},
  };
  PrepareAuthorMachine("5.11");
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TInstallBDE* group = NewGroup();
    for (auto set : c.before) (group->*set)(true);
    // Taken after the preparing options, so the files they brought do not count as added by the
    // change.
    const std::set<std::string> before = FileNames(*group);
    (group->*c.change)(c.value);
    const std::set<std::string> after = FileNames(*group);
    std::set<std::string> added;
    std::set<std::string> removed;
    // Two one-way differences: names just in the later set were added, names just in the earlier
    // set were removed. A file present both times appears in neither, which is how the cases with
    // two empty sets show that nothing moved.
    for (const std::string& name : after) {
      if (before.count(name) == 0) added.insert(name);
    }
    for (const std::string& name : before) {
      if (after.count(name) == 0) removed.insert(name);
    }
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(removed, c.removed);
    delete group;
    // Install files that remain in the owner after the group is gone are deleted here, so the next
    // case starts without them. Counting down keeps the remaining indexes valid while each
    // deletion shortens the list.
    for (int i = Owner().ComponentCount() - 1; i >= 0; --i) {
      if (dynamic_cast<model::TInstallFile*>(Owner().Components(i)) != nullptr) delete Owner().Components(i);
    }
  }
}

// A link's flag and its library can part: after Oracle is cleared, DB2 reads false while
// SQLDB232.DLL is still in the group. Code that needs to know whether the file is there has to ask
// HasFile.
TEST_F(FileSetTest, ClearingAnSQLLinkMakesTheOtherLinksReadFalse) {
  PrepareAuthorMachine("5.11");
  TInstallBDE* group = NewGroup();
  group->SetslOracle(true);
  group->SetslDB2(true);
  EXPECT_TRUE(group->slDB2());
  group->SetslOracle(false);
  EXPECT_FALSE(group->slDB2());
  EXPECT_TRUE(group->HasFile("SQLDB232.DLL"));
  // The settings read after the change are those of the links the group still reports.
  EXPECT_EQ(group->SQLLinkEntries().Count(), 0);
  // Setting the link again brings its settings back, with its section heading as the first entry,
  // though its library never left.
  group->SetslDB2(true);
  EXPECT_EQ(group->SQLLinkEntries()[0], "[DB OPEN-DB2]");
}

// A group holds one file per name, compared without regard to case or directory. The first one
// added wins, and later ones are dropped without an error.
TEST_F(FileSetTest, AddFileIsSilentForANameTheGroupHas) {
  PrepareAuthorMachine("5.11");
  TInstallBDE* group = NewGroup();
  const std::string library = StandinSet("5.11") + "\\bde\\IDPDX32.DLL";
  group->FileSet().AddFile(library);
  group->FileSet().AddFile(library);
  // Another file of the same name from another directory is not added either.
  group->FileSet().AddFile(StandinSet("5.0") + "\\bde\\idpdx32.dll");
  EXPECT_EQ(FileNames(*group), (std::set<std::string>{"IDPDX32.DLL"}));
  // Still the directory of the first call; the 5.0 file neither replaced the entry nor changed its
  // source.
  EXPECT_EQ(group->Files(0)->IncludeFromDir(), StandinSet("5.11") + "\\bde");

  try {
    // Silence is for duplicates alone. A path with no file behind it raises an error that names
    // the full path.
    group->FileSet().AddFile(temp_ / "MISSING.DLL");
    FAIL() << "a missing file was added";
  } catch (const dbengine::IEBDEFileDoesNotExist& e) {
    EXPECT_EQ(e.Message(),
              "Cannot find the file " + (temp_ / "MISSING.DLL") + " to add to the TInstallBDE component.");
  }
  // Removal takes a bare file name, ignores case and trims surrounding spaces.
  group->FileSet().RemoveFile("  idpdx32.dll ");
  EXPECT_EQ(group->FileCount(), 0);
  group->FileSet().RemoveFile("IDPDX32.DLL");  // nothing left to remove: nothing happens
}

TEST_F(FileSetTest, OptionsInAStoredProjectChangeNoFiles) {
  PrepareAuthorMachine("5.11");
  const std::string text =
      "object Form1: TComponent\n"
      "  object InstallBDE: TInstallBDE\n"
      "    bdParadox = True\n"
      "    slOracle = True\n"
      "    LanguageDLL = '0007'\n"
      "  end\n"
      "end\n";
  // A root of its own, apart from the fixture's owner, so the component count at the end covers
  // just what the text created.
  base::TComponent form(nullptr);
  base::ReadRootComponent(text, form);
  auto* group = dynamic_cast<TInstallBDE*>(form.FindComponent("InstallBDE"));
  ASSERT_NE(group, nullptr);
  // A stored option neither adds files nor reads back as set, even on a machine that has
  // everything the option needs. A plain property such as LanguageDLL is taken over as written.
  EXPECT_EQ(group->FileCount(), 0);
  EXPECT_FALSE(group->bdParadox());
  EXPECT_EQ(group->LanguageDLL(), "0007");
  // The one component is the group itself, so no install file was created beside it.
  EXPECT_EQ(form.ComponentCount(), 1);
}

struct ErrorCase {
  const char* name;
  // Takes one thing away from a machine that is otherwise complete, so the message can be tied to
  // that one loss.
  std::function<void()> breakMachine;
  void (TInstallBDE::*set)(bool);
  std::string message;
};

TEST_F(FileSetTest, AMachineWithoutWhatTheSetNeedsGivesItsError) {
  // Shared by two cases, because a missing key and a path to a directory that does not exist are
  // reported in the same words.
  const std::string blw32 =
      "There is no \\Software\\Borland\\BLW32 key in the registry, no entries in this key, or the BLAPIPATH "
      "entry "
      "does not point to a valid directory. Therefore the .BLL files could not be added";
  // Root 4 is the local machine and 2 the current user, as in the fixture's own registry calls.
  // The InterBase case sets a link because that option reads the root directory; the others go
  // through Paradox, which brings in the core files.
  const ErrorCase cases[] = {
      {"no engine directory", [] { platform::DeleteRegKey(4, "\\Software\\Borland\\Database Engine"); },
       &TInstallBDE::SetbdParadox,
       "Cannot find the \\Software\\Borland\\Database Engine | DLLPath registry entry in your registry under "
       "the "
       "HKEY_LOCAL_MACHINE root key"},
      {"no language drivers", [] { platform::DeleteRegKey(4, "\\Software\\Borland\\BLW32"); },
       &TInstallBDE::SetbdParadox, blw32},
      {"language drivers in a missing directory",
       [] { SetRegistryString("\\Software\\Borland\\BLW32", "BLAPIPATH", "C:\\no such directory"); },
       &TInstallBDE::SetbdParadox, blw32},
      {"no InterBase root", [] { platform::DeleteRegKey(4, "\\SOFTWARE\\BORLAND\\INTERBASE"); },
       &TInstallBDE::SetslIntrBase,
       "Cannot find the \\SOFTWARE\\BORLAND\\INTERBASE\\CURRENTVERSION | RootDirectory registry entry in "
       "your "
       "registry under the HKEY_LOCAL_MACHINE root key"},
      {"no toolkit directory", [] { platform::DeleteRegKey(2, "\\Software\\Tarvenic\\Library"); },
       &TInstallBDE::SetbdParadox, "Cannot find the the Tarvenic directory on the VCL library search path"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Prepared anew for each case, which also restores what the case before it deleted.
    PrepareAuthorMachine("5.11");
    TInstallBDE* group = NewGroup();
    // The machine is broken once the group exists, so the error has to come from setting the
    // option and not from creating the group.
    c.breakMachine();
    try {
      (group->*c.set)(true);
      // Unlike FAIL, this does not leave the function, so the group is still deleted and the
      // remaining cases run.
      ADD_FAILURE() << "no error";
    } catch (const base::IException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    delete group;
  }
}

}  // namespace
