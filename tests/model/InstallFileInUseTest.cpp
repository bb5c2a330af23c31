// A destination held open by another process: the new file is written beside it as NAME.1
// (NAME.2 when that exists) and moved over it at the next restart, through the pending renames
// on NT and through WININIT.INI on Windows 95 (checked in a process of its own that Wine tells
// so); its registrations wait for the restart and name the file as it will be then.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FileFixture.h"
#include "archive/VornCompress.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "platform/IniFiles.h"
#include "platform/ShortPath.h"
#include "platform/SystemFolders.h"

namespace filetest {
namespace {

constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

class InstallFileInUseTest : public FileTest {
 protected:
  std::string UninstallKey(const std::string& list) const {
    return std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kProductName + "\\" +
           list;
  }
};

bool HasPair(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& source,
             const std::string& target) {
  for (const auto& pair : pairs) {
    if (pair.first == source && pair.second == target) return true;
  }
  return false;
}

TEST_F(InstallFileInUseTest, OnNtTheNewFileWaitsBesideTheOldOneForTheRestart) {
  model::TInstallFile* first = AddFile("First", Source("inuse.dll", "new library"));
  model::TInstallFile* second = AddFile("Second", Source("second.dll", "new second"));
  first->SetUpdateDLLCounter(true);
  MakeArchive(ArchivePath(), {first, second});
  base::ForceDirectories(DestDir());
  const std::string firstPath = DestDir() + "\\inuse.dll";
  const std::string secondPath = DestDir() + "\\second.dll";
  testsupport::WriteTextFile(firstPath, "old library");
  testsupport::WriteTextFile(secondPath, "old second");
  testsupport::WriteTextFile(DestDir() + "\\second.1", "left over");
  {
    TFileHolder firstHolder(firstPath);
    TFileHolder secondHolder(secondPath);
    ASSERT_TRUE(firstHolder.Holding()) << firstHolder.Failure();
    ASSERT_TRUE(secondHolder.Holding()) << secondHolder.Failure();

    Installer().Process();
  }

  EXPECT_TRUE(first->ReplacedInUse());
  EXPECT_TRUE(first->DoInstall());
  EXPECT_EQ(first->DestName(), "inuse.1");
  EXPECT_EQ(second->DestName(), "second.2");
  EXPECT_TRUE(Installer().Reboot());
  EXPECT_EQ(testsupport::ReadTextFile(firstPath), "old library");
  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\inuse.1"), "new library");
  EXPECT_EQ(testsupport::ReadTextFile(secondPath), "old second");
  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\second.1"), "left over");
  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\second.2"), "new second");

  // "!" marks a move that replaces its target.
  const auto renames = PendingRenames();
  EXPECT_TRUE(HasPair(renames, "\\??\\" + DestDir() + "\\inuse.1", "!\\??\\" + firstPath));
  EXPECT_TRUE(HasPair(renames, "\\??\\" + DestDir() + "\\second.2", "!\\??\\" + secondPath));

  // Counted and listed under the name the file has after the restart.
  EXPECT_EQ(RegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, firstPath), 1U);
  EXPECT_EQ(RegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, DestDir() + "\\inuse.1"), std::nullopt);
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, UninstallKey("Files"), "File1"), firstPath);
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, UninstallKey("Files"), "File2"), secondPath);
  // Both are components to continue after the restart.
  EXPECT_EQ(Installer().UnfinishedBusiness(),
            (std::vector<std::pair<std::string, int32_t>>{{"First", 0}, {"Second", 0}}));
}

TEST_F(InstallFileInUseTest, AServerInUseIsRegisteredOnlyAfterTheRestart) {
  model::TInstallFile* server = AddFile("Server", SourceCopy("model_test_server.dll", "server.dll"));
  ASSERT_TRUE(server->ActiveX());
  // A system-wide DLL goes to the system directory; this one goes where the test looks.
  server->SetFileType(model::TInstallFileType::iftNormal);
  server->SetDestDirType(nullptr);
  server->SetDestDir(DestDir());
  MakeArchive(ArchivePath(), {server});
  base::ForceDirectories(DestDir());
  const std::string path = DestDir() + "\\server.dll";
  testsupport::WriteTextFile(path, "old server");
  {
    TFileHolder holder(path);
    ASSERT_TRUE(holder.Holding()) << holder.Failure();
    Installer().Process();
  }

  EXPECT_TRUE(server->ReplacedInUse());
  EXPECT_EQ(Installer().UnfinishedBusiness(), (std::vector<std::pair<std::string, int32_t>>{{"Server", 0}}));
  EXPECT_TRUE(RegistryValueNames(HKEY_LOCAL_MACHINE, kServersKey).empty());
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, UninstallKey("ActiveX"), "File1"), path + ";0");
}

// WININIT.INI's entry of the test, and the file itself when the test made it, go at the end.
class TWininitEntry {
 public:
  explicit TWininitEntry(std::string key)
      : key_(std::move(key)),
        file_(platform::WindowsFolder() + "\\wininit.ini"),
        existed_(base::FileExists(file_)) {}
  ~TWininitEntry() {
    WritePrivateProfileStringW(L"Rename", base::Widen(key_).c_str(), nullptr, L"WININIT.INI");
    if (!existed_) base::DeleteFile(file_);
  }
  TWininitEntry(const TWininitEntry&) = delete;
  TWininitEntry& operator=(const TWininitEntry&) = delete;

 private:
  std::string key_;
  std::string file_;
  bool existed_;
};

// Wine reports the version to programs of that name; the setting goes again when the object does.
class TWindowsVersionSetting {
 public:
  TWindowsVersionSetting(const std::string& program, const std::string& version)
      : key_(base::Widen("Software\\Wine\\AppDefaults\\" + program)) {
    SetRegistryString(HKEY_CURRENT_USER, base::Narrow(key_), "Version", version);
  }
  ~TWindowsVersionSetting() {
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str());
  }
  TWindowsVersionSetting(const TWindowsVersionSetting&) = delete;
  TWindowsVersionSetting& operator=(const TWindowsVersionSetting&) = delete;

 private:
  std::wstring key_;
};

TEST_F(InstallFileInUseTest, OnWindows95TheRenameGoesIntoWininit) {
  const std::string source = Source("lib.dll", "new library");
  {
    archive::TVornCompress compressor(nullptr);
    compressor.SetCompressedFile(ArchivePath());
    compressor.SetFilesToProcess({source});
    compressor.Compress(archive::TlzhCommand::lzcOverwrite, 0);
  }
  base::ForceDirectories(DestDir());
  const std::string path = DestDir() + "\\lib.dll";
  testsupport::WriteTextFile(path, "old library");
  const std::string oldPath = platform::ShortPathName(path);
  ASSERT_FALSE(oldPath.empty());
  const std::string newPath = base::ExtractFilePath(oldPath) + "lib.1";
  TWininitEntry entry(oldPath);

  std::string output;
  DWORD exitCode = 0;
  {
    TFileHolder holder(path);
    ASSERT_TRUE(holder.Holding()) << holder.Failure();
    TWindowsVersionSetting windows95("model_win95_probe.exe", "win95");
    output = RunProgram(BesideTestProgram("model_win95_probe.exe"),
                        "\"" + ArchivePath() + "\" \"" + source + "\" \"" + DestDir() + "\" 0", exitCode);
  }

  EXPECT_EQ(exitCode, 0U) << output;
  EXPECT_EQ(output, "lib.1|1|1\r\n");
  EXPECT_EQ(platform::ReadIniString("WININIT.INI", "Rename", oldPath), newPath);
  EXPECT_EQ(testsupport::ReadTextFile(path), "old library");
  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\lib.1"), "new library");
  for (const auto& [from, to] : PendingRenames()) EXPECT_EQ(from.find(DestDir()), std::string::npos) << from;
}

}  // namespace
}  // namespace filetest
