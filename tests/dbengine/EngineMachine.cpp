#include "EngineMachine.h"

#include "base/WindowsApi.h"

#include "ShippedSQLLinkEntries.h"
#include "base/FileStream.h"
#include "base/Strings.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/IniFiles.h"
#include "platform/RegistryRoutines.h"
#include "platform/SystemFolders.h"

namespace dbengine_test {

namespace {

// Root keys in the numbering the platform registry routines take, not the Windows HKEY values.
constexpr int kLocalMachine = 4;
constexpr int kCurrentUser = 2;

std::string SystemGds32() {
  return base::JoinPath(platform::SystemFolder(), "GDS32.DLL");
}

void ClearWinIni() {
  for (const char* section : {"IDAPI", "ODAPI"}) WriteProfileStringA(section, nullptr, nullptr);
}

}  // namespace

std::string StandinSet(const std::string& set) {
  // The build tree is a Unix path; Wine shows the whole file system as drive Z:.
  std::string path = std::string("Z:") + STANDIN_ENGINE_ROOT + "/" + set;
  // With a root of /build/sets, set 5.11 becomes Z:\build\sets\5.11.
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string RegistryString(const std::string& key, const std::string& name) {
  return platform::ReadRegString(kLocalMachine, key, name, "<missing>");
}

void SetRegistryString(const std::string& key, const std::string& name, const std::string& value) {
  platform::WriteRegString(kLocalMachine, key, name, value);
}

void EngineMachineTest::ClearEngineRegistry() {
  // Registry key names ignore case, so this also covers the InterBase key that
  // PrepareAuthorMachine writes under BORLAND.
  platform::DeleteRegKey(kLocalMachine, "\\Software\\Borland");
  platform::DeleteRegKey(kLocalMachine, "\\SOFTWARE\\INTERBASE CORP");
  platform::DeleteRegKey(kCurrentUser, "\\Software\\Tarvenic\\Library");
  platform::DeleteRegKey(kLocalMachine, "\\SOFTWARE\\Tarvenic\\Install\\InstallDbEngineTest");
}

EngineMachineTest::EngineMachineTest() : owner_(std::make_unique<base::TComponent>(nullptr)) {
  ClearEngineRegistry();
  ClearWinIni();
  base::DeleteFile(SystemGds32());
  model::CreateStandardSpecifiers(nullptr, owner_.get(), true);
  installer_ = new model_test::TTestInstaller(owner_.get());
  installer_->SetName("Install1");
}

EngineMachineTest::~EngineMachineTest() {
  owner_.reset();
  ClearEngineRegistry();
  ClearWinIni();
  base::DeleteFile(SystemGds32());
}

void EngineMachineTest::PrepareAuthorMachine(const std::string& set) {
  const std::string root = StandinSet(set);
  const std::string engine = root + "\\bde";
  SetRegistryString("\\Software\\Borland\\Database Engine", "DLLPATH", engine);
  SetRegistryString("\\Software\\Borland\\Database Engine", "RESOURCE", "0009");
  SetRegistryString("\\Software\\Borland\\BLW32", "BLAPIPATH", engine);
  SetRegistryString("\\SOFTWARE\\BORLAND\\INTERBASE\\CURRENTVERSION", "RootDirectory", root + "\\interbase");
  // The toolkit directory stands second, so the lookup has to go past an entry that is of no use.
  platform::WriteRegString(kCurrentUser, "\\Software\\Tarvenic\\Library", "SearchPath",
                           "C:\\nowhere;" + root + "\\toolkit");
  // FALSE lets the copy replace an earlier one, as a test may prepare the machine several times.
  CopyFileA((root + "\\system\\GDS32.DLL").c_str(), SystemGds32().c_str(), FALSE);
  // The author's SQL Link settings are the ones the shipped project carries.
  auto* writer = NewGroup();
  // A temporary group carries the entries to the machine. Deleting it afterwards frees the name
  // InstallBDE for the test's own group.
  writer->SetSQLLinkEntriesItems(ShippedSQLLinkEntries());
  writer->WriteSQLLinkEntries();
  delete writer;
}

dbengine::TInstallBDE* EngineMachineTest::NewGroup() {
  auto* group = new dbengine::TInstallBDE(owner_.get());
  // Provides distinct names for two groups alive at once; delete one before asking for a third.
  group->SetName(owner_->FindComponent("InstallBDE") == nullptr ? "InstallBDE" : "InstallBDE2");
  return group;
}

std::set<std::string> EngineMachineTest::FileNames(const dbengine::TInstallBDE& group) {
  std::set<std::string> names;
  for (int i = 0; i < group.FileCount(); ++i) names.insert(model::UpperCaseText(group.Files(i)->FileName()));
  return names;
}

}  // namespace dbengine_test
