// The engine group's run on a target machine: the stand-in engine is put into archives on the
// author's machine (the test prefix prepared so), then the registry is made a target's and the
// group installs from the archives. The test checks where the engine and its configuration go,
// the registry values the engine reads, the merge through IDAPINST.DLL and its fallback, the
// language check, the SQL Link settings and the installation record; and finally runs the
// installed administrator, which reports the configuration it finds.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineMachine.h"
#include "ShippedSQLLinkEntries.h"
#include "base/FileStream.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/PresetupFiles.h"
#include "model/CompressOptions.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/InstallRecord.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/IniFiles.h"
#include "platform/PrivateDirectory.h"
#include "platform/RegistryRoutines.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "support/AccessLists.h"

namespace {

using dbengine::TInstallBDE;
using dbengine_test::EngineMachineTest;
using dbengine_test::RegistryString;
using dbengine_test::SetRegistryString;
using dbengine_test::StandinSet;
using testsupport::ReadTextFile;
using testsupport::WriteTextFile;

constexpr const char* kEngineKey = "\\Software\\Borland\\Database Engine";
// Names the product for the installer and is also the last part of the uninstall key that the
// fixture's destructor deletes, so both uses have to keep the same text.
constexpr const char* kProduct = "TarvenicTest dbengine";

// What a program writes to its standard output, and its exit code.
struct TRunResult {
  std::string output;
  // Stays 0 when the program could not be started. RunProgram records a test failure in that case,
  // so a 0 here does not by itself prove a run.
  DWORD exitCode = 0;
};

// Sends both standard output and standard error of the child into one pipe, reads it to the end
// and then collects the exit code. When the start fails, the result is empty and the running test
// is marked as failed, but the caller goes on.
TRunResult RunProgram(const std::string& path) {
  // The TRUE makes the pipe handles inheritable, without which the child could not write to the
  // handle it is given in the startup structure.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  EXPECT_TRUE(CreatePipe(&read, &write, &inherit, 0));
  // The child needs the write end alone, so the read end is taken out of inheritance again.
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  PROCESS_INFORMATION process{};
  // The installed path holds blanks ("Program Files", "Common Files"). With no application name
  // given, CreateProcessA would try to split an unquoted command line at them.
  std::string command = "\"" + path + "\"";
  TRunResult result;
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  // Has to come before the reading loop: the pipe reports its end when the last write handle is
  // closed, and with this one still open ReadFile would wait forever.
  CloseHandle(write);
  if (!started) {
    CloseHandle(read);
    ADD_FAILURE() << "cannot start " << path;
    return result;
  }
  char buffer[4096];
  DWORD count = 0;
  // The output is drained before the wait below. A child that fills the pipe's buffer blocks until
  // somebody reads, so waiting for its end first could lock both sides.
  while (ReadFile(read, buffer, sizeof(buffer), &count, nullptr) && count > 0)
    result.output.append(buffer, count);
  WaitForSingleObject(process.hProcess, 60000);
  // For a process still running after the wait this gives 259 (STILL_ACTIVE), which fails a check
  // for exit code 0.
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(read);
  return result;
}

// The lines of SQLLinkEntries with the value lines of each block sorted.
std::vector<std::string> LinesSortedWithinBlocks(std::vector<std::string> lines) {
  // Marks the first value line of the current block. For "[B]", "Z=1", "A=2", "  " it moves to
  // "Z=1" after the header, the two values are sorted when the blank line is met, and the result
  // is "[B]", "A=2", "Z=1", "  ".
  auto blockStart = lines.begin();
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (it->starts_with("[") || *it == "  ") {
      // Headers and blank separators stay outside the sorted range, so a comparison still notices
      // blocks that come in a different order or values that moved to another block.
      std::sort(blockStart, it);
      blockStart = it + 1;
    }
  }
  // Sorts a last block that no separator closes. After a closing separator the range is empty and
  // nothing happens.
  std::sort(blockStart, lines.end());
  return lines;
}

// The tests follow one order: the constructor prepares the author's machine,
// BuildAndLeaveTheAuthorsMachine makes the archives and clears the engine's registry, the test
// then writes what its target machine holds, StartRun looks at that machine, and Process installs.
// Registry values written before the clearing would be lost.
class InstallBDETest : public EngineMachineTest {
 protected:
  InstallBDETest() {
    PrepareAuthorMachine("5.11");
    Installer().SetProductName(kProduct);
    Installer().SetArchiveFile(temp_ / "build\\files.1");
    base::ForceDirectories(temp_ / "build");
    // Made after the machine is prepared, because a new group takes its language from the
    // registry, as TheGroupIsMadeForTheEngineOnTheMachine checks with a second group.
    group_ = NewGroup();
  }
  // Takes away what a run leaves outside the temporary directory. The install record key is set
  // through a free function rather than on the installer, so it is reset here for the tests that
  // follow.
  ~InstallBDETest() override {
    platform::DeleteRegKey(
        4, std::string("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kProduct);
    base::DeleteFile(base::JoinPath(platform::SystemFolder(), "BDEADMIN.CPL"));
    model::SetInstallRecordKey(std::string());
  }

  // The group with the options of a small engine, compressed into the archives; then the
  // registry of a machine without an engine.
  void BuildAndLeaveTheAuthorsMachine() {
    group_->SetbdParadox(true);
    group_->SetbdDBase(true);
    group_->SetslOracle(true);
    // A block is a header, its "name=value" lines and a line of two blanks. The header names the
    // key back to front: "[INIT-ORACLE]" is written to Settings\Drivers\ORACLE\INIT, where the
    // first test looks for DLL32.
    group_->SetSQLLinkEntriesItems(
        {"[DB OPEN-ORACLE]", "SERVER NAME=ORA_SERVER", "  ", "[INIT-ORACLE]", "DLL32=SQLORA8.DLL", "  "});
    Installer().Compress({model::TCompressOption::coForceNetFilesLocal});
    // Comes after the compression, which belongs to the author's machine. From here on the
    // registry names no engine unless the test puts one there.
    ClearEngineRegistry();
  }

  // The run start, through the installer's component call as the installer sends it.
  void StartRun() { Installer().SendComponentCall(&Installer(), model::ccInitialized, nullptr); }

  // An engine installed on the target in <temp>\engine, with its configuration there.
  std::string PlaceExistingEngine(const std::string& configText, const std::string& dllPath) {
    // The text of dllPath goes to the registry as it is. Callers that want the plain engine
    // directory pass an empty text and set DLLPATH from the returned path.
    const std::string engine = temp_ / "engine";
    base::ForceDirectories(engine);
    WriteTextFile(engine + "\\IDAPI32.CFG", configText);
    SetRegistryString(kEngineKey, "DLLPATH", dllPath);
    SetRegistryString(kEngineKey, "CONFIGFILE01", engine + "\\IDAPI32.CFG");
    return engine;
  }

  // Made by NewGroup in the constructor; the fixture does not delete it.
  TInstallBDE* group_ = nullptr;
};

// With neither a DLL path nor a configuration in the registry, the group falls back to its default
// directory and name, and the shipped configuration is taken over whole instead of being merged.
TEST_F(InstallBDETest, AFreshMachineGetsTheEngineAndAConfiguredAdministrator) {
  BuildAndLeaveTheAuthorsMachine();
  StartRun();
  // Three asterisks are the answer when no configuration was found, the same as in the "nothing at
  // all" row further down.
  EXPECT_EQ(group_->ExistingConfig(), "***");
  // The lower-case name is the default for a new configuration. In the upgrade test the name keeps
  // the spelling of the file already there.
  EXPECT_EQ(group_->ConfigName(), "idapi32.cfg");
  const std::string engine =
      base::AddBackslash(platform::ProgramFilesFolder()) + "Borland\\Common Files\\BDE";
  EXPECT_EQ(group_->ConfigDirectory(), engine);

  group_->Process();

  // DLLPATH and BLAPIPATH are written in upper case while CONFIGFILE01 keeps the spelling of the
  // directory, hence the two forms in the checks below.
  const std::string upper = model::UpperCaseText(engine);
  EXPECT_EQ(RegistryString(kEngineKey, "DLLPATH"), upper);
  EXPECT_EQ(RegistryString(kEngineKey, "CONFIGFILE01"), engine + "\\idapi32.cfg");
  EXPECT_EQ(RegistryString(kEngineKey, "RESOURCE"), "0009");
  EXPECT_EQ(RegistryString(kEngineKey, "SAVECONFIG"), "WIN32");
  EXPECT_EQ(RegistryString("\\Software\\Borland\\BLW32", "BLAPIPATH"), upper);
  // The value comes from the "[INIT-ORACLE]" block that the author's side put into the group, so
  // this covers its way through to the target's registry.
  EXPECT_EQ(RegistryString(std::string(kEngineKey) + "\\Settings\\Drivers\\ORACLE\\INIT", "DLL32"),
            "SQLORA8.DLL");
  EXPECT_EQ(platform::ReadRegInteger(4, kEngineKey, "UseCount", 0), 1);
  // The shipped configuration became the machine's, in its language; the installed copy went.
  const std::string config = ReadTextFile(engine + "\\idapi32.cfg");
  EXPECT_NE(config.find("[Driver PARADOX]\r\nTYPE = FILE\r\nVERSION = 5.11\r\n"), std::string::npos)
      << config;
  EXPECT_NE(config.find("LANGUAGE = 0009"), std::string::npos) << config;
  EXPECT_FALSE(base::FileExists(engine + "\\IDAPI32.CNF"));
  EXPECT_TRUE(base::FileExists(base::JoinPath(platform::SystemFolder(), "BDEADMIN.CPL")));

  // Checks the installation from the reader's side: the program has to start from its installed
  // place and report the very file that CONFIGFILE01 names.
  const TRunResult admin = RunProgram(engine + "\\BDEADMIN.EXE");
  EXPECT_EQ(admin.exitCode, 0u) << admin.output;
  EXPECT_NE(admin.output.find("Configuration file: " + engine + "\\idapi32.cfg"), std::string::npos)
      << admin.output;
  // The group chose just Paradox and dBASE, yet four drivers are expected: the list follows the
  // shipped configuration, not the group's options.
  EXPECT_NE(admin.output.find("Drivers: PARADOX, DBASE, ASCIIDRV, MSACCESS"), std::string::npos)
      << admin.output;
  EXPECT_NE(admin.output.find("SQL Links: ORACLE, MSSQL, INTRBASE"), std::string::npos) << admin.output;
  EXPECT_NE(admin.output.find("SQL Link settings: ORACLE"), std::string::npos) << admin.output;

  // This test installs under Program Files, which the temporary directory does not cover, so it
  // deletes its own files. The checks above are EXPECTs, which let the test run on after a failed
  // one and still reach this point.
  for (int i = 0; i < group_->FileCount(); ++i) base::DeleteFile(group_->Files(i)->DestinationFile());
  // Deleted separately because the group's own file is IDAPI32.CNF; the .cfg came into being
  // during Process.
  base::DeleteFile(engine + "\\idapi32.cfg");
}

// The merge keeps what the machine has and adds what it lacks. The old file holds version 5.0, a
// network directory and a Paradox level, the shipped one is version 5.11, and the checks tell from
// these values which side won.
TEST_F(InstallBDETest, AnExistingEngineIsUpgradedInPlaceAndKeepsItsSettings) {
  BuildAndLeaveTheAuthorsMachine();
  const std::string engine = temp_ / "engine";
  // The engine's own directory first, as the engine keeps it; the other entries stay after it.
  PlaceExistingEngine("[System]\nVERSION = 5.0\nNET DIR = F:\\SHARED\n[Driver PARADOX]\nLEVEL = 4\n",
                      engine + ";d:\\x;e:\\y");
  SetRegistryString(std::string(kEngineKey) + "\\Settings\\System\\Init", "NET DIR", "F:\\SHARED");
  // Here NET DIR is a subkey, beside the value of the same name written above. Process has to
  // remove the key and leave the value.
  SetRegistryString(std::string(kEngineKey) + "\\Settings\\System\\Init\\NET DIR", "stale", "1");
  // Differs from the system's F:\SHARED on purpose, so that the check after Process shows it was
  // overwritten.
  SetRegistryString(std::string(kEngineKey) + "\\Settings\\Drivers\\Paradox\\Init", "NET DIR", "C:\\");
  StartRun();
  EXPECT_EQ(group_->ExistingConfig(), engine + "\\IDAPI32.CFG");
  EXPECT_EQ(group_->ConfigName(), "IDAPI32.CFG");
  // The found directory replaces the default one: DestDir is now a plain path, and the specifier
  // that a new group starts with is gone.
  EXPECT_EQ(group_->DestDir(), engine);
  EXPECT_EQ(group_->DestDirType(), nullptr);

  group_->Process();

  // The engine directory stays in front and the other entries keep their order; the whole value is
  // turned to upper case, so "d:\x" comes back as "D:\X".
  EXPECT_EQ(RegistryString(kEngineKey, "DLLPATH"), model::UpperCaseText(engine) + ";D:\\X;E:\\Y");
  EXPECT_EQ(RegistryString(kEngineKey, "CONFIGFILE01"), engine + "\\IDAPI32.CFG");
  EXPECT_TRUE(base::FileExists(engine + "\\IDAPI32.DLL"));
  EXPECT_FALSE(base::FileExists(engine + "\\IDAPI32.CNF"));
  const std::string config = ReadTextFile(engine + "\\IDAPI32.CFG");
  // The machine's own VERSION = 5.0 survives against the shipped 5.11. The file was written with
  // bare line feeds and comes back with CR LF.
  EXPECT_NE(config.find("VERSION = 5.0\r\nNET DIR = F:\\SHARED\r\n"), std::string::npos) << config;
  // Inside a section that both files have, the user's LEVEL stays first and the missing TYPE is
  // added after it.
  EXPECT_NE(config.find("[Driver PARADOX]\r\nLEVEL = 4\r\nTYPE = FILE\r\n"), std::string::npos) << config;
  // A section the machine lacked altogether is added.
  EXPECT_NE(config.find("[Driver MSACCESS]"), std::string::npos) << config;
  // The shared network directory of the system is Paradox's too; the stray key went.
  EXPECT_EQ(RegistryString(std::string(kEngineKey) + "\\Settings\\Drivers\\Paradox\\Init", "NET DIR"),
            "F:\\SHARED");
  EXPECT_EQ(RegistryString(std::string(kEngineKey) + "\\Settings\\System\\Init\\NET DIR", "stale"),
            "<missing>");
  EXPECT_EQ(RegistryString(std::string(kEngineKey) + "\\Settings\\System\\Init", "NET DIR"), "F:\\SHARED");
}

// A failed merge keeps the shipped configuration beside the machine's as IDAPINEW.CFG, which
// then names the configuration. An IDAPINEW.CFG that the machine itself uses (an earlier failed
// merge left it) holds the user's aliases: it stays byte for byte, and the shipped one takes a
// free name. A stale one that nothing uses makes way.
struct TFailedMergeCase {
  const char* liveConfig;                 // the configuration CONFIGFILE01 names, unmergeable
  std::vector<const char*> otherConfigs;  // other configurations lying beside it
  // A bare name in the engine directory. It may also stand in otherConfigs, which means that the
  // stale file is to be replaced.
  const char* expectedNewName;
};

// Adds the row parameter to the ordinary fixture, so every row gets its own freshly prepared
// machine and group.
class FailedMergeTest : public InstallBDETest, public ::testing::WithParamInterface<TFailedMergeCase> {};

TEST_P(FailedMergeTest, KeepsTheShippedConfigurationBesideTheMachinesOwn) {
  const TFailedMergeCase& row = GetParam();
  BuildAndLeaveTheAuthorsMachine();
  const std::string engine = temp_ / "engine";
  base::ForceDirectories(engine);
  const std::string userConfig = "this is not a configuration, but the user's own\n";
  WriteTextFile(engine + "\\" + row.liveConfig, userConfig);
  // Each file holds its own name, so a file that was overwritten or swapped with another shows up
  // in the comparison at the end.
  for (const char* other : row.otherConfigs)
    WriteTextFile(engine + "\\" + other, std::string("other ") + other);
  SetRegistryString(kEngineKey, "DLLPATH", engine);
  // Spelt in a case of its own: the file, not the spelling, is what the machine uses.
  SetRegistryString(kEngineKey, "CONFIGFILE01", model::UpperCaseText(engine) + "\\" + row.liveConfig);
  int mergeFailed = 0;
  // Counts the calls, because the merge failure has to be reported once and with the group itself
  // as the sender.
  group_->OnMergeFailed = [&](base::TPersistent* sender) {
    EXPECT_EQ(sender, group_);
    ++mergeFailed;
  };
  StartRun();
  group_->Process();

  const std::string newConfig = engine + "\\" + row.expectedNewName;
  EXPECT_EQ(mergeFailed, 1);
  // Compared without regard to case, since the directory was put into the registry in upper case
  // and may come back that way.
  EXPECT_TRUE(base::SameTextAscii(group_->NewConfigName(), newConfig)) << group_->NewConfigName();
  EXPECT_TRUE(base::SameTextAscii(RegistryString(kEngineKey, "CONFIGFILE01"), newConfig))
      << RegistryString(kEngineKey, "CONFIGFILE01");
  // Neither the user's text nor the "other" texts hold this version, so finding it proves that the
  // shipped configuration was written here.
  EXPECT_NE(ReadTextFile(newConfig).find("VERSION = 5.11"), std::string::npos);
  EXPECT_EQ(ReadTextFile(engine + "\\" + row.liveConfig), userConfig);
  for (const char* other : row.otherConfigs) {
    // Leaves out the stale file that the shipped configuration replaced, as in the second row. In
    // the last row both numbered files are checked and must be unchanged.
    if (!base::SameTextAscii(other, row.expectedNewName)) {
      EXPECT_EQ(ReadTextFile(engine + "\\" + other), std::string("other ") + other);
    }
  }
  EXPECT_FALSE(base::FileExists(engine + "\\IDAPI32.CNF"));
}

// In the second row IDAPINEW.CFG exists but CONFIGFILE01 names IDAPI32.CFG, so it is overwritten.
// In the third it is the live file, and a digit takes the place of the last letter, which keeps
// the name at eight characters: IDAPINE1. In the fourth 1 and 2 are taken, so the name ends in 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailedMergeTest,
    ::testing::Values(TFailedMergeCase{"IDAPI32.CFG", {}, "IDAPINEW.CFG"},
                      TFailedMergeCase{"IDAPI32.CFG", {"IDAPINEW.CFG"}, "IDAPINEW.CFG"},
                      TFailedMergeCase{"IDAPINEW.CFG", {}, "IDAPINE1.CFG"},
                      TFailedMergeCase{"IDAPINEW.CFG", {"IDAPINE1.CFG", "IDAPINE2.CFG"}, "IDAPINE3.CFG"}));

// Runs Process twice on one group: first with a handler that refuses, then with none. The second
// run needs no new StartRun, so a refusal must leave the group ready to install.
TEST_F(InstallBDETest, TheLanguageCheckAsksAndARefusalCopiesNothing) {
  BuildAndLeaveTheAuthorsMachine();
  const std::string engine = PlaceExistingEngine("[System]\nVERSION = 5.0\n", "");
  SetRegistryString(kEngineKey, "DLLPATH", engine);
  // The group installs "0009", so this value makes the languages differ and brings the question
  // up.
  SetRegistryString(kEngineKey, "RESOURCE", "0007");
  std::vector<std::string> asked;
  group_->OnLanguageDifferent = [&](base::TPersistent*, const std::string& installed,
                                    const std::string& installing, bool& overwrite) {
    // Records the flag before changing it. It arrives as True, so a handler that leaves it alone
    // agrees to the installation.
    asked = {installed, installing, overwrite ? "True" : "False"};
    overwrite = false;
  };
  StartRun();
  try {
    group_->Process();
    // Reached when Process returns normally; the refusal has to come out as an exception.
    FAIL() << "the refusal did not stop the group";
  } catch (const dbengine::IEBDELanguageDifferent& e) {
    EXPECT_EQ(
        e.Message(),
        "The Borland Database Engine installed on this machine is a different language from the Borland "
        "Database Engine being installed");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"0007", "0009", "True"}));
  // The question has to come before the first file is copied and before RESOURCE is written, or a
  // refused run would leave a mixed engine behind.
  EXPECT_FALSE(base::FileExists(engine + "\\IDAPI32.DLL"));
  EXPECT_EQ(RegistryString(kEngineKey, "RESOURCE"), "0007");

  // Without a handler the engine is installed over the other language.
  group_->OnLanguageDifferent = nullptr;
  group_->Process();
  EXPECT_TRUE(base::FileExists(engine + "\\IDAPI32.DLL"));
  EXPECT_EQ(RegistryString(kEngineKey, "RESOURCE"), "0009");
}

// Where the configuration already on the machine is looked for.
struct ExistingConfigCase {
  const char* name;
  // When true, CONFIGFILE01 in the registry names a file under a directory that the test does not
  // create, so the search has to go past it.
  bool registryNamesMissingFile;
  // Null removes the entry for this row; another text is written as it stands.
  const char* idapiSection;  // "CONFIGFILE01" of WIN.INI [IDAPI]: "file" names the test's file
  // Either null or the test's file: a text here is not read, just tested for being there.
  const char* odapiSection;
  const char* windowsFile;  // a file of that name in the Windows directory
  const char* expected;     // "file", a name in the Windows directory, or "***"
};

TEST_F(InstallBDETest, AMissingConfigurationFallsThroughToThe16BitNames) {
  const std::string file = temp_ / "old16.cfg";
  WriteTextFile(file, "[System]\n");
  // Each row switches on one more or one other place. In the second both the registry and WIN.INI
  // name missing files, so idapi.cfg in the Windows directory is what has to be found.
  const ExistingConfigCase cases[] = {
      {"the 16-bit configuration of WIN.INI", true, "file", nullptr, nullptr, "file"},
      {"a missing file in WIN.INI, then idapi.cfg", true, "C:\\none\\x.cfg", nullptr, "idapi.cfg",
       "idapi.cfg"},
      {"the older 16-bit section", false, nullptr, "file", nullptr, "file"},
      {"odapi.cfg on the path list", false, nullptr, nullptr, "odapi.cfg", "odapi.cfg"},
      {"nothing at all", true, nullptr, nullptr, nullptr, "***"},
  };
  // Brings the configuration file into the group. Without it the ConfigFile call in the loop would
  // throw.
  group_->SetbdParadox(true);
  // This test builds no archives, so it has to clear the author's engine entries itself.
  ClearEngineRegistry();
  for (const ExistingConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.registryNamesMissingFile)
      SetRegistryString(kEngineKey, "CONFIGFILE01", temp_ / "gone\\IDAPI32.CFG");
    const std::string idapi = c.idapiSection == nullptr               ? ""
                              : c.idapiSection == std::string("file") ? file
                                                                      : c.idapiSection;
    const std::string odapi = c.odapiSection == nullptr ? "" : file;
    // A null value deletes the entry from WIN.INI, so a row does not inherit what the one before
    // it wrote. After the last row both entries are gone.
    WriteProfileStringA("IDAPI", "CONFIGFILE01", idapi.empty() ? nullptr : idapi.c_str());
    WriteProfileStringA("ODAPI", "CONFIGFILE01", odapi.empty() ? nullptr : odapi.c_str());
    const std::string windowsFile =
        c.windowsFile == nullptr ? "" : base::JoinPath(platform::WindowsFolder(), c.windowsFile);
    if (!windowsFile.empty()) WriteTextFile(windowsFile, "[System]\n");

    // The same group is started again for each row, so the search has to begin afresh and not keep
    // the earlier answer.
    StartRun();
    const std::string expected = c.expected == std::string("file")  ? file
                                 : c.expected == std::string("***") ? "***"
                                                                    : windowsFile;
    EXPECT_EQ(model::UpperCaseText(group_->ExistingConfig()), model::UpperCaseText(expected));
    // A 16-bit configuration that was found does not lend its name or directory to the new one:
    // both stay the defaults of the 32-bit engine.
    EXPECT_EQ(group_->ConfigName(), "idapi32.cfg");
    EXPECT_EQ(group_->ConfigDirectory(), group_->ConfigFile()->GetDestinationPath());
    // A file left here would be found by the following rows, which expect another answer.
    if (!windowsFile.empty()) base::DeleteFile(windowsFile);
    ClearEngineRegistry();
  }
}

// The current directory is on the search list only while nobody else can write into it: the
// loader's own directory is private, a shared temporary or download folder is not.
TEST_F(InstallBDETest, TheCurrentDirectoryCountsOnlyWhenNobodyElseCanWriteIntoIt) {
  group_->SetbdParadox(true);
  ClearEngineRegistry();
  wchar_t previous[MAX_PATH + 1] = {};
  // Asserted before anything changes: without the old directory there would be no way back from
  // the switch below.
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH + 1, previous), 0U);
  for (bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "a directory every user may write into" : "a private directory");
    const std::string directory = temp_ / (shared ? "shared" : "private");
    // Both rounds begin with a private directory and the first then opens it to everybody, so the
    // access rights are what separates the two.
    ASSERT_TRUE(platform::CreatePrivateDirectory(directory));
    if (shared) {
      ASSERT_TRUE(testsupport::LetEverybodyWriteInto(directory));
    }
    // Checks the access test by itself, so that a wrong answer there can be told from a fault in
    // the search.
    EXPECT_EQ(platform::OthersMayWriteInto(directory), shared);
    WriteTextFile(directory + "\\idapi.cfg", "[System]\n");
    ASSERT_TRUE(SetCurrentDirectoryW(base::Widen(directory).c_str()));
    StartRun();
    // The current directory belongs to the whole process, and Windows does not remove a directory
    // that a process is standing in. It is put back right after the search, before a check can
    // fail.
    ASSERT_TRUE(SetCurrentDirectoryW(previous));
    EXPECT_EQ(model::UpperCaseText(group_->ExistingConfig()),
              shared ? "***" : model::UpperCaseText(directory + "\\idapi.cfg"));
    ClearEngineRegistry();
  }
}

struct DLLPathCase {
  const char* old;
  const char* expected;
};

// Every spelling of the engine directory is taken out and one is put in front:
// "c:\bde;d:\x;C:\BDE" becomes "C:\BDE;D:\X". A path of blanks counts as empty, and a trailing
// semicolon leaves no empty entry.
TEST(ReorderDLLPath, TheEngineDirectoryComesFirstOnce) {
  const DLLPathCase cases[] = {
      {"d:\\x;c:\\bde;e:\\y", "C:\\BDE;D:\\X;E:\\Y"},
      {"", "C:\\BDE"},
      {"   ", "C:\\BDE"},
      {"c:\\bde", "C:\\BDE"},
      {"c:\\bde;d:\\x;C:\\BDE", "C:\\BDE;D:\\X"},
      {"d:\\x;e:\\y", "C:\\BDE;D:\\X;E:\\Y"},
      {"d:\\x;c:\\bde;", "C:\\BDE;D:\\X"},
  };
  for (const DLLPathCase& c : cases) {
    EXPECT_EQ(dbengine::ReorderDLLPath(c.old, "C:\\BDE"), c.expected) << c.old;
  }
}

TEST_F(InstallBDETest, SQLLinkEntriesAreWrittenAndReadBack) {
  const std::string drivers = std::string(kEngineKey) + "\\Settings\\Drivers";
  // The shipped settings, which PrepareAuthorMachine wrote, read back for the links the group has.
  for (void (TInstallBDE::*set)(bool) :
       {&TInstallBDE::SetslMSSQLServer, &TInstallBDE::SetslSybaseDB, &TInstallBDE::SetslIntrBase,
        &TInstallBDE::SetslOracle, &TInstallBDE::SetslInformix, &TInstallBDE::SetslDB2,
        &TInstallBDE::SetslSybaseCT}) {
    (group_->*set)(true);
  }
  // The registry gives the values of a key in an order of its own (Wine's sorts them by name).
  EXPECT_EQ(LinesSortedWithinBlocks(group_->SQLLinkEntriesItems()),
            LinesSortedWithinBlocks(dbengine_test::ShippedSQLLinkEntries()));
  // Goes with the shipped list: adding or dropping a line there means changing this number.
  EXPECT_EQ(group_->SQLLinkEntries().Count(), 187);

  // Removes the shipped entries, so that whatever the checks below find was written by this group.
  platform::DeleteRegKey(4, drivers);
  // An empty list is valid and writes nothing; the driver values stay missing.
  group_->SetSQLLinkEntriesItems({});
  group_->WriteSQLLinkEntries();
  EXPECT_EQ(RegistryString(drivers, "x"), "<missing>");
  EXPECT_FALSE(platform::TryReadRegString(4, drivers + "\\ORACLE\\INIT", "DLL32"));

  // Malformed lines among good ones: a value before the first header, a value with several equals
  // signs, an empty value, a line without one, and a last block that nothing closes.
  group_->SetSQLLinkEntriesItems({"A=before any block", "[DB OPEN-ORACLE]", "SERVER NAME=host=port=x",
                                  "EMPTY=", "  ", "no equals here", "[INIT-ORACLE]", "VERSION=4.0"});
  group_->WriteSQLLinkEntries();
  // The value ends at the second equals sign: "SERVER NAME=host=port=x" gives "host".
  EXPECT_EQ(RegistryString(drivers + "\\ORACLE\\DB OPEN", "SERVER NAME"), "host");
  // An empty value is written as one; a value that was not written would read as "<missing>".
  EXPECT_EQ(RegistryString(drivers + "\\ORACLE\\DB OPEN", "EMPTY"), "");
  EXPECT_EQ(RegistryString(drivers + "\\ORACLE\\INIT", "VERSION"), "4.0");
  // The line before the first header has no key to go to and must not slip into the block that
  // follows.
  EXPECT_EQ(RegistryString(drivers + "\\ORACLE\\DB OPEN", "A"), "<missing>");

  platform::DeleteRegKey(4, drivers);
  try {
    group_->ReadSQLLinkEntries();
    FAIL() << "no error without the drivers key";
  } catch (const dbengine::IEInstallBDE& e) {
    EXPECT_EQ(e.Message(),
              "There is no " + drivers + " key in your registry. Cannot read the information for SQL Link");
  }
}

// Two calls count as two entries, so the number is added up from call to call and not set to a
// fixed value.
TEST_F(InstallBDETest, TheRecordCountsTheGroup) {
  model::SetInstallRecordKey("\\SOFTWARE\\Tarvenic\\Install\\InstallDbEngineTest");
  group_->WriteUninstallInfo("unused");
  group_->WriteUninstallInfo("unused");
  EXPECT_EQ(RegistryString("\\SOFTWARE\\Tarvenic\\Install\\InstallDbEngineTest\\BDE", "Entries"), "2");
}

// The configuration file is looked up among the group's own files, and those come with the chosen
// options: an empty group throws, and choosing Paradox is enough to supply it.
TEST_F(InstallBDETest, ConfigFileMustBeThereOnce) {
  try {
    group_->ConfigFile();
    FAIL() << "an empty group has a configuration file";
  } catch (const dbengine::IEInstallBDE& e) {
    EXPECT_EQ(e.Message(), "Could not find a IDAPI.CNF file in the TInstallBDE");
  }
  group_->SetbdParadox(true);
  EXPECT_EQ(model::UpperCaseText(group_->ConfigFile()->FileName()), "IDAPI32.CNF");
}

TEST_F(InstallBDETest, TheGroupIsMadeForTheEngineOnTheMachine) {
  EXPECT_EQ(group_->GroupName(), "Borland Database Engine");
  EXPECT_EQ(group_->DescriptionItems(),
            std::vector<std::string>{"This will install the Borland Database Engine."});
  EXPECT_EQ(group_->LanguageDLL(), "0009");
  EXPECT_EQ(group_->Container(), &Installer());
  EXPECT_EQ(group_->DestDirType(), model::StandardPathSpecifiers().FindSpecifier<model::TpsBDEDLL>());
  // A null container is ignored, and the group stays with its installer.
  group_->SetContainer(nullptr);
  EXPECT_EQ(group_->Container(), &Installer());
  // Written after the first group was made, so it shows that the language is read when a group is
  // created: the second one gets "0019".
  SetRegistryString(kEngineKey, "RESOURCE", "0019");
  TInstallBDE* other = NewGroup();
  EXPECT_EQ(other->LanguageDLL(), "0019");
}

}  // namespace

namespace {

TEST_F(InstallBDETest, SavedFor16BitTheConfigurationIsNamedInWinIni) {
  BuildAndLeaveTheAuthorsMachine();
  const std::string engine = PlaceExistingEngine("[System]\nVERSION = 5.0\n", "");
  SetRegistryString(kEngineKey, "DLLPATH", engine);
  // An old entry that has to be overwritten. Without it the check at the end could not tell a
  // replacement from a first write.
  WriteProfileStringA("ODAPI", "CONFIGFILE01", "C:\\OLD\\IDAPI.CFG");
  group_->SetSaveFor16Bit(true);
  int fixFailed = 0;
  group_->OnFixFailed = [&](base::TPersistent*) { ++fixFailed; };
  StartRun();
  group_->Process();

  EXPECT_EQ(fixFailed, 0);
  // The counterpart of "WIN32" on the fresh machine; the registry still names the configuration,
  // and WIN.INI names it as well.
  EXPECT_EQ(RegistryString(kEngineKey, "SAVECONFIG"), "WIN31");
  EXPECT_EQ(RegistryString(kEngineKey, "CONFIGFILE01"), engine + "\\IDAPI32.CFG");
  EXPECT_EQ(platform::ReadIniString("WIN.INI", "ODAPI", "CONFIGFILE01"), engine + "\\IDAPI32.CFG");
  EXPECT_FALSE(base::FileExists(engine + "\\IDAPI32.CNF"));
}

TEST_F(InstallBDETest, PresetupFilesNameTheLibraryOnce) {
  const std::string library = StandinSet("5.11") + "\\toolkit\\IDAPINST.DLL";
  base::TStringList files;
  files.Add("C:\\other\\helper.dll");
  dbengine::AddIdapiInstToPresetupFiles(files);
  // The second call must find the library already listed and add nothing.
  dbengine::AddIdapiInstToPresetupFiles(files);
  EXPECT_EQ(files.Items(), (std::vector<std::string>{"C:\\other\\helper.dll", library}));
  // Another directory and another case: removal goes by the file name alone, so this entry and the
  // one added above both go, while helper.dll stays.
  files.Add("D:\\old\\idapinst.dll");
  dbengine::RemoveIdapiInstFromPresetupFiles(files);
  EXPECT_EQ(files.Items(), std::vector<std::string>{"C:\\other\\helper.dll"});

  // The toolkit directory is found through this key. The list no longer holds the library at this
  // point, so adding it needs the lookup, which now fails.
  platform::DeleteRegKey(2, "\\Software\\Tarvenic\\Library");
  try {
    dbengine::AddIdapiInstToPresetupFiles(files);
    FAIL() << "added without a toolkit directory";
  } catch (const dbengine::IEInstallBDE& e) {
    EXPECT_EQ(
        e.Message(),
        "Cannot find the Tarvenic directory on the VCL search path. This directory contains the IDAPINST.DLL "
        "file. Add this file to the PresetupFiles property manually");
  }
}

}  // namespace
