// The remote file list of a net distribution: its records, matched to install files by name
// without regard to case, a list cut short, and the list fetched by the installer from the local
// HTTP server into a temporary file that does not outlive the read.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "archive/ByteWriter.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "engine/RemoteFileList.h"
#include "model/InstallFile.h"
#include "net/NetInstallLocation.h"
#include "platform/TempFiles.h"
#include "support/TempDirectory.h"

namespace {

// Checks the remote file list first from a local file and then through the installer's own
// download. Records are built in memory, written out behind a count, read back and applied to the
// install files of a loaded project. The second test puts such lists in the folder of the local
// HTTP server and lets the installer fetch them while it reads its archive information. In both
// tests a list with fewer records than its count announces must fail as a whole.
engine::TRemoteFileRecord Record(const std::string& name, int32_t size, double date,
                                 const std::string& version) {
  engine::TRemoteFileRecord record;
  record.size = size;
  record.date = date;
  // Text longer than the field is cut at its width, and text that fills it exactly gets no closing
  // zero.
  std::memcpy(record.name.data(), name.data(), std::min(name.size(), record.name.size()));
  std::memcpy(record.version.data(), version.data(), std::min(version.size(), record.version.size()));
  return record;
}

// The bytes of a list with count in its head and the given records after it.
std::vector<uint8_t> ListBytes(int32_t count, const std::vector<engine::TRemoteFileRecord>& records) {
  archive::TByteWriter writer;
  // The count is written as given, not taken from the records, so a test can announce 3 and supply
  // 2.
  writer.Field(count);
  for (engine::TRemoteFileRecord record : records) engine::RemoteFileFields(record, writer);
  return writer.Bytes();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream closes when the function returns, so the reader can open the finished file.
  base::TFileStream file(path, base::TFileOpenMode::fmCreate);
  file.Write(bytes.data(), bytes.size());
}

std::set<std::string> TempFiles() {
  std::set<std::string> names;
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  WIN32_FIND_DATAW found{};
  // The path from GetTempPathW ends in a backslash, so the wildcard can follow it directly.
  HANDLE search = FindFirstFileW((std::wstring(temp) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.insert(base::Narrow(found.cFileName));
  } while (FindNextFileW(search, &found) != FALSE);
  FindClose(search);
  return names;
}

const char* const kFiles =
    "  object Group1: TInstallFileGroup\n    Container = Install1\n  end\n"
    "  object BDEFile1: TInstallFile\n    Container = Group1\n    Include = False\n  end\n"
    "  object BDEFile2: TInstallFile\n    Container = Group1\n    Include = False\n  end\n";

// No run is started here, so unlike the installer's tests there is no termination request to take
// back.
class RemoteFileListTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }
};

TEST_F(RemoteFileListTest, RecordsGoToTheFilesOfTheirNamesAndAShortListFails) {
  engine_test::TLoadedProject project = engine_test::LoadProject("", {}, kFiles);
  auto* file1 = &engine_test::Find<model::TCustomInstallFile>(project, "BDEFile1");
  auto* file2 = &engine_test::Find<model::TCustomInstallFile>(project, "BDEFile2");
  // A value to recognise: an empty list must leave it at 7.
  file1->SetSize(7);
  const std::string list = platform::UnusedTemporaryName(".tmp");

  WriteBytes(list, ListBytes(0, {}));
  engine::ApplyRemoteFileList(engine::ReadRemoteFileList(list));
  EXPECT_EQ(file1->Size(), 7);

  // The records come in another order and case than the project's files, and Missing belongs to
  // none of them, which is not an error.
  WriteBytes(list, ListBytes(3, {Record("bdefile2", 1234, 45000.25, "5.1.1.1"), Record("Missing", 1, 1, "x"),
                                 Record("BDEFILE1", 99, 45001.5, "12345678901234567890")}));
  engine::ApplyRemoteFileList(engine::ReadRemoteFileList(list));
  EXPECT_EQ(file2->Size(), 1234);
  EXPECT_EQ(file2->Date(), 45000.25);
  EXPECT_EQ(file2->Version(), "5.1.1.1");
  EXPECT_EQ(file1->Size(), 99);
  EXPECT_EQ(file1->Version(), "12345678901234567890") << "a version that fills its field has no zero";

  // Four lists that cannot be read: 3 records announced but 2 present, three bytes where the count
  // alone takes four, a negative count, and an empty file.
  for (const std::vector<uint8_t>& bytes :
       {ListBytes(3, {Record("BDEFile1", 1, 1, "1"), Record("BDEFile2", 2, 2, "2")}),
        std::vector<uint8_t>{1, 0, 0}, ListBytes(-1, {}), std::vector<uint8_t>{}}) {
    WriteBytes(list, bytes);
    try {
      engine::ReadRemoteFileList(list);
      // Not a fatal failure, so the remaining lists are still tried.
      ADD_FAILURE() << "a list of " << bytes.size() << " bytes was read";
    } catch (const base::IEInstall& error) {
      EXPECT_EQ(error.what(), "Cannot read the remote list of files: " + list);
    }
  }
  base::DeleteFile(list);
}

// The installer of a web distribution reads the list after the archive directories.
TEST_F(RemoteFileListTest, TheInstallerFetchesTheListFromItsNetLocation) {
  const char* dir = std::getenv("NET_SERVERS_DIR");
  ASSERT_NE(dir, nullptr) << "the net test servers are not running";
  // Wine shows the Unix root as drive Z:, so the servers' Unix path becomes a Windows path once
  // its slashes are turned.
  std::string servers = std::string("Z:") + dir;
  for (char& c : servers) {
    if (c == '/') c = '\\';
  }
  // The result is ignored because the folder may be there from an earlier run.
  CreateDirectoryW(base::Widen(servers + "\\www\\engine").c_str(), nullptr);
  for (const char* name : {"good", "short"}) {
    CreateDirectoryW(base::Widen(servers + "\\www\\engine\\" + name).c_str(), nullptr);
  }
  WriteBytes(servers + "\\www\\engine\\good\\filelist.lst",
             ListBytes(1, {Record("bdefile2", 555, 45002, "2.0")}));
  // Announces two records but holds one, so the download succeeds and the reading fails.
  WriteBytes(servers + "\\www\\engine\\short\\filelist.lst", ListBytes(2, {Record("BDEFile1", 1, 1, "1")}));
  const std::string port = testsupport::ReadTextFile(servers + "\\http.port");

  for (const std::string directory : {"engine/good", "engine/short"}) {
    SCOPED_TRACE(directory);
    // Declared inside the loop, so the project and its installer are gone before the next round
    // loads another.
    engine_test::TLoadedProject project =
        engine_test::LoadProject("    DistributeType = dtWeb\n", {}, kFiles);
    // Created with the form as its owner, so the test does not delete it.
    auto* location = new net::TCustomNetInstallLocation(project.form.get());
    location->SetName("Server");
    location->LoginInformation().SetProtocol(net::TInternetProtocol::ipHTTP);
    location->LoginInformation().SetHostname("127.0.0.1:" + port);
    location->LoginInformation().SetDirectory(directory);
    project.install->SetNetLocation(location);
    // The value came from the project text while loading; assigning the location must not change
    // it.
    EXPECT_EQ(project.install->DistributeType(), model::TDistributeType::dtWeb);
    // Taken just before the read, so that names already in the temporary folder do not count.
    const std::set<std::string> before = TempFiles();
    if (directory == "engine/good") {
      project.install->ReadArchiveInfo();
      auto* file2 = &engine_test::Find<model::TCustomInstallFile>(project, "BDEFile2");
      EXPECT_EQ(file2->Size(), 555);
      EXPECT_EQ(file2->Version(), "2.0");
    } else {
      try {
        project.install->ReadArchiveInfo();
        ADD_FAILURE() << "a short list was read";
      } catch (const base::IEInstall& error) {
        // The temporary file's name is not known beforehand, so the comparison stops after the
        // first letter of its path, the 39th character.
        EXPECT_EQ(std::string(error.what()).substr(0, 39), "Cannot read the remote list of files: C");
      }
    }
    // Checked after both outcomes: the temporary file must go when the reading throws as well as
    // when it succeeds.
    EXPECT_EQ(TempFiles(), before) << "the downloaded list was left behind";
  }
}

}  // namespace
