// The archive location of file-related objects: the archive writers, the net location and its
// archive folder, and the local copy recorded under the installation record.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ContainerFixture.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "model/ArchiveCheck.h"
#include "model/GrabCall.h"
#include "model/InstallRecord.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "net/NetLocations.h"
#include "platform/TempFiles.h"
#include "support/TempDirectory.h"

namespace model_test {
namespace {

using model::TpsContainerArchiveFile;

// The fixtures of these tests build on each other. This one adds net locations, LocalCopyTest adds
// a registry key for the installation record, and DownloadTest adds a running HTTP server. A test
// should use the smallest one that has what it needs.
class FileRelatedTest : public ContainerTest {
 protected:
  // Looks the specifier up by its type on each call and keeps no pointer, because
  // RemovedReferencesAreForgotten deletes the object itself and a stored pointer would then
  // dangle.
  static TpsContainerArchiveFile* ContainerArchive() {
    return model::StandardPathSpecifiers().FindSpecifier<TpsContainerArchiveFile>();
  }

  // Creates the location with Owner() as its owner and fills in only protocol, host and directory.
  // Tests keep the plain pointer to compare with, and only RemovedReferencesAreForgotten deletes
  // one.
  net::TCustomNetInstallLocation* AddLocation(const std::string& name, net::TInternetProtocol protocol,
                                              const std::string& host, const std::string& directory) {
    auto* location = new net::TCustomNetInstallLocation(&Owner());
    location->SetName(name);
    location->LoginInformation().SetProtocol(protocol);
    location->LoginInformation().SetHostname(host);
    location->LoginInformation().SetDirectory(directory);
    return location;
  }
};

// Walks one group through three states: with the container's archive type, with no type, and with
// the container's type again. Only in the middle state may the group hold an archive name of its
// own.
TEST_F(FileRelatedTest, ContainerArchiveTypeLeavesNoRoomForAnArchiveFile) {
  Installer().SetArchiveFile("C:\\build\\files.1");
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  ASSERT_EQ(group->ArchiveFileType(), ContainerArchive());

  // The assignment raises no error but leaves the name empty, and the path still comes from the
  // installer.
  group->SetArchiveFile("group.1");
  EXPECT_EQ(group->ArchiveFile(), "");
  EXPECT_EQ(group->GetArchiveFilePath(), "C:\\build\\files.1");

  group->SetArchiveFileType(nullptr);
  // The property keeps the text exactly as given, trailing backslash included. Only the resolved
  // path drops it, so "C:\build\group.1\" gives "C:\build\group.1".
  group->SetArchiveFile("C:\\build\\group.1\\");
  EXPECT_EQ(group->ArchiveFile(), "C:\\build\\group.1\\");
  EXPECT_EQ(group->GetArchiveFilePath(), "C:\\build\\group.1");

  group->SetArchiveFileType(ContainerArchive());
  EXPECT_EQ(group->ArchiveFile(), "");
}

// The type is not independent of the container. Moving to another group sets the container's type
// again and drops "own.1", while leaving every container resets the type to null, since no
// container is left to take an archive from.
TEST_F(FileRelatedTest, ArchiveTypeFollowsTheContainer) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  group->SetArchiveFileType(nullptr);
  group->SetArchiveFile("own.1");

  TProbeGroup* other = AddGroup(&Installer(), "Group2");
  group->SetContainer(other);
  EXPECT_EQ(group->ArchiveFileType(), ContainerArchive());
  EXPECT_EQ(group->ArchiveFile(), "");

  group->SetContainer(nullptr);
  EXPECT_EQ(group->ArchiveFileType(), nullptr);
}

// While loading, the writers must take values as they come. This group starts with the container's
// type, under which SetArchiveFile would otherwise discard the name, as the first test shows.
// Setting a type must not clear the stored name either.
TEST_F(FileRelatedTest, WritersOnlyStoreWhileLoading) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  group->SetLoading();
  group->SetArchiveFile("stored.1");
  EXPECT_EQ(group->ArchiveFile(), "stored.1");
  group->SetArchiveFileType(model::StandardPathSpecifiers().FindSpecifier<model::TpsMainArchiveFile>());
  EXPECT_EQ(group->ArchiveFile(), "stored.1");
  group->Loaded();
}

// A group without a container cannot use the container's archive. The check has to come before any
// change, so that after the error both the type and "loose.1" are as they were.
TEST_F(FileRelatedTest, ValidationOfTheArchiveTypeKeepsTheOldValue) {
  auto* loose = new TProbeGroup(&Owner());
  loose->SetName("Loose");
  loose->SetArchiveFile("loose.1");
  try {
    loose->SetArchiveFileType(ContainerArchive());
    FAIL() << "no error";
  } catch (const model::IEPathSpecifier& e) {
    EXPECT_EQ(e.Message(), "Cannot use ddContainerArchiveFile for Loose unless you assign a Container");
  }
  EXPECT_EQ(loose->ArchiveFileType(), nullptr);
  EXPECT_EQ(loose->ArchiveFile(), "loose.1");
}

// The group holds plain references to objects it does not own. Deleting the location or the
// specifier has to reset them to null, or the group would be left pointing at freed memory.
TEST_F(FileRelatedTest, RemovedReferencesAreForgotten) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  net::TCustomNetInstallLocation* location =
      AddLocation("Location1", net::TInternetProtocol::ipHTTP, "h", "");
  group->SetNetLocation(location);
  delete location;
  EXPECT_EQ(group->NetLocation(), nullptr);

  delete ContainerArchive();
  EXPECT_EQ(group->ArchiveFileType(), nullptr);
}

// One row of the folder test. The name becomes the suffix of the test's name, so it must be unique
// among the rows and made of characters that GoogleTest accepts there.
struct FolderCase {
  const char* name;
  net::TInternetProtocol protocol;
  const char* host;
  const char* directory;
  const char* expected;
};

// Failures name the case rather than its bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

// FileRelatedTest already derives from ::testing::Test, so only the parameter interface is mixed
// in; TestWithParam would bring in a second Test base.
class NetArchiveFolderTest : public FileRelatedTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(NetArchiveFolderTest, NamesHostAndDirectory) {
  const FolderCase& c = GetParam();
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  group->SetNetLocation(AddLocation("Location1", c.protocol, c.host, c.directory));

  EXPECT_EQ(group->NetArchiveFolder(), c.expected);
}

// The folder is the cleaned host, a backslash and the cleaned directory. An empty or blank
// directory becomes a root name that depends on the protocol. Slashes turn into hyphens, so
// "/pub/setup files" gives "-pub-setup files". Characters such as the colon, question mark and
// quote are dropped, so "ftp.example.com:2121" loses its colon and "a:b|c<d>\"e" becomes "abcde".
INSTANTIATE_TEST_SUITE_P(
    Cases, NetArchiveFolderTest,
    ::testing::Values(FolderCase{"HttpRoot", net::TInternetProtocol::ipHTTP, "files.example.com", "",
                                 "files.example.com\\HTTP Root directory"},
                      FolderCase{"FtpRootOfBlankDirectory", net::TInternetProtocol::ipFTP,
                                 "ftp.example.com:2121", "  ", "ftp.example.com2121\\FTP Root directory"},
                      FolderCase{"Directory", net::TInternetProtocol::ipHTTP, "files.example.com",
                                 "/pub/setup files", "files.example.com\\-pub-setup files"},
                      FolderCase{"UnsafeCharacters", net::TInternetProtocol::ipFTP, "host?*", "a:b|c<d>\"e",
                                 "host\\abcde"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Sets the locations from the outermost level inwards, so each step shows the nearer one winning:
// the installer's serves both objects, then the group's overrides it for the file, then the file's
// own comes first.
TEST_F(FileRelatedTest, NetLocationComesFromTheFileTheContainerOrTheInstaller) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* file = AddFile(group, "File1", 0);
  EXPECT_EQ(group->GetNetLocation(), nullptr);
  EXPECT_EQ(file->GetNetLocation(), nullptr);

  net::TCustomNetInstallLocation* main = AddLocation("Main", net::TInternetProtocol::ipHTTP, "main", "");
  Installer().SetNetLocation(main);
  EXPECT_EQ(group->GetNetLocation(), main);
  EXPECT_EQ(file->GetNetLocation(), main);

  net::TCustomNetInstallLocation* ofGroup =
      AddLocation("OfGroup", net::TInternetProtocol::ipHTTP, "group", "");
  group->SetNetLocation(ofGroup);
  EXPECT_EQ(file->GetNetLocation(), ofGroup);

  net::TCustomNetInstallLocation* ofFile = AddLocation("OfFile", net::TInternetProtocol::ipHTTP, "file", "");
  file->SetNetLocation(ofFile);
  EXPECT_EQ(file->GetNetLocation(), ofFile);
}

// Here the missing location raises its own exception class. DownloadArchiveFile in the next test
// reports the same text as a plain base::Exception, so a handler written for one does not fit the
// other.
TEST_F(FileRelatedTest, NoNetLocationForTheArchiveFolder) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  try {
    group->NetArchiveFolder();
    FAIL() << "no error";
  } catch (const model::IEFileRel_NoNetLocation& e) {
    EXPECT_EQ(e.Message(), "Could not find a net install location for Group1");
  }
}

TEST_F(FileRelatedTest, DownloadNeedsAFilledInNetLocation) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  try {
    group->DownloadArchiveFile();
    FAIL() << "no error";
  } catch (const base::Exception& e) {
    // The catch clause would also accept any descendant of base::Exception, so the exact class is
    // checked separately.
    EXPECT_EQ(typeid(e), typeid(base::Exception));
    EXPECT_EQ(e.Message(), "Could not find a net install location for Group1");
  }

  // A host of one blank counts as not filled in. The location is found through the installer, so
  // the message points to the LoginInformation of the TInstall component.
  Installer().SetNetLocation(AddLocation("Main", net::TInternetProtocol::ipHTTP, " ", ""));
  try {
    group->DownloadArchiveFile();
    FAIL() << "no error";
  } catch (const model::IEFileRelated& e) {
    EXPECT_EQ(typeid(e), typeid(model::IEFileRelated));
    EXPECT_EQ(
        e.Message(),
        "Group1 could not install itself because the LoginInformation property of the TInstall component has "
        "not been properly filled in");
  }

  // The group's own location now takes precedence over the installer's, and the message changes to
  // name the NetLocation property. The two texts tell the user which component to correct.
  group->SetNetLocation(AddLocation("Own", net::TInternetProtocol::ipHTTP, "", ""));
  try {
    group->DownloadArchiveFile();
    FAIL() << "no error";
  } catch (const model::IEFileRelated& e) {
    EXPECT_EQ(
        e.Message(),
        "Group1 could not install itself because the TNetLocation component's properties, in the NetLocation "
        "property, have not been filled in");
  }
  // None of the three failed attempts may leave a local file name behind.
  EXPECT_EQ(group->LocalFile(), "");
}

// Fixes the order in which one received block is reported: the group's own event, the download
// status seen by the hook, then the installer's event. The group's handler gets the data, while
// the installer's gets a null buffer and must not read from it.
TEST_F(FileRelatedTest, DataReceivedTravelsToTheDialogsAndUp) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  Installer().SetOperation(model::TContainerOperation::opInstalling);
  std::vector<std::string> seen;
  group->OnDataReceived = [&](base::TPersistent*, const std::string& name, int32_t bytes, int32_t total,
                              int32_t size, const uint8_t* buffer) {
    // The block has no terminating zero, so the string is built with an explicit length of 2.
    seen.push_back("own " + name + " " + std::to_string(bytes) + "/" + std::to_string(total) + "/" +
                   std::to_string(size) + " " + std::string(reinterpret_cast<const char*>(buffer), 2));
  };
  Installer().OnDataReceived = [&](base::TPersistent*, const std::string& name, int32_t, int32_t total,
                                   int32_t, const uint8_t* buffer) {
    seen.push_back("installer " + name + " " + std::to_string(total) + (buffer == nullptr ? " nil" : ""));
  };
  auto* hook = new model::TGrabCall(&Owner());
  hook->SetContainer(group);
  hook->OnCall = [&](model::TInstallContainer*, int32_t code, base::TPersistent* po) {
    // The cast below is valid only for this event code, because other codes may pass a different
    // object or none.
    if (code == model::ccDownloadStatus) {
      seen.push_back("percent " +
                     std::to_string(static_cast<model::TDownloadStatusParameter*>(po)->PercentDone));
    }
  };
  const uint8_t chunk[] = {'o', 'k'};

  // The numbers are the bytes in this block, the bytes so far and the full size: 2, 5 and 8. The
  // second call passes a size of 0, which must not lead to a division by zero.
  group->DoDataReceived(nullptr, "Group1.1", 2, 5, 8, chunk);
  group->DoDataReceived(nullptr, "Group1.1", 2, 7, 0, chunk);

  // 5 of 8 is 62.5 percent (halves to even); an unknown size gives 0.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"own Group1.1 2/5/8 ok", "percent 62", "installer Group1.1 5 nil",
                                      "own Group1.1 2/7/0 ok", "percent 0", "installer Group1.1 7 nil"}));
}

// The local copies live under a record key of the test's own below HKEY_LOCAL_MACHINE, removed
// when the test ends.
class LocalCopyTest : public FileRelatedTest {
 protected:
  // The key ends in the running test's name, so tests do not see each other's records. The model
  // gets the path with a leading backslash, while the registry calls of this fixture use it
  // without one.
  LocalCopyTest() {
    recordPath_ = std::string("SOFTWARE\\TarvenicTest\\model\\") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    model::SetInstallRecordKey("\\" + recordPath_);
  }
  // Resets the model's key first, so that nothing run afterwards, such as the destructor of the
  // base fixture, works with a record key that is being removed.
  ~LocalCopyTest() override {
    model::SetInstallRecordKey("");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, base::Widen(recordPath_).c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, base::Widen(recordPath_).c_str());
    // RegDeleteKeyW refuses a key that still has subkeys. The shared parents therefore go only
    // when no other test has anything left below them, and a failure here is expected and ignored.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TarvenicTest\\model");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TarvenicTest");
  }

  // Reads the registry directly instead of asking the model. The size is in bytes, and the result
  // is nullopt when the value is missing, is not a string or does not fit into 1024 characters, so
  // nullopt alone does not prove that the value is absent.
  std::optional<std::string> Recorded(const std::string& component) const {
    wchar_t data[1024];
    DWORD size = sizeof(data);
    const std::wstring key = base::Widen(recordPath_ + "\\" + component);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"LocalFile", RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return base::Narrow(data);
  }
  // Writes a record as an earlier run would have left it; RegSetKeyValueW creates the key if
  // needed. The size counts bytes with the terminating zero, so three blanks take 8. A failing
  // ASSERT_EQ leaves only this helper, and the calling test goes on.
  void Record(const std::string& component, const std::string& path) const {
    const std::wstring key = base::Widen(recordPath_ + "\\" + component);
    const std::wstring value = base::Widen(path);
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"LocalFile", REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  std::string recordPath_;
  testsupport::TempDirectory temp_;
};

TEST_F(LocalCopyTest, SavedCopyIsFoundWhileTheFileExists) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  // The name has to come from the model's own source of temporary names, because a recorded path
  // of any other form is refused, as BlankOrMissingRecordsAreNoCopy shows.
  const std::string archive = platform::UnusedTemporaryName(".1");
  testsupport::WriteTextFile(archive, "archive");

  group->SaveLocalFile(archive);

  EXPECT_EQ(Recorded("Group1"), archive);
  // SaveLocalFile only writes the record and does not set LocalFile. The copy is then found
  // through the registry.
  EXPECT_EQ(group->LocalFile(), "");
  EXPECT_TRUE(group->HasLocalArchive());
  EXPECT_EQ(group->GetLocalArchivePath(), archive);
  // The record stays in place while its file goes, so the answer must depend on the file and not
  // on the record alone.
  base::DeleteFile(archive);
  EXPECT_FALSE(group->HasLocalArchive());
}

// The component's name is the last part of the record's key and the path is its value. If either
// is missing, nothing may be written: an unnamed component would otherwise write into the parent
// key itself.
TEST_F(LocalCopyTest, NothingIsRecordedWithoutNameOrPath) {
  auto* unnamed = new TProbeGroup(&Owner());
  unnamed->SaveLocalFile(temp_ / "x.1");
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  group->SaveLocalFile("  ");

  EXPECT_EQ(Recorded(""), std::nullopt);
  EXPECT_EQ(Recorded("Group1"), std::nullopt);
}

TEST_F(LocalCopyTest, NothingIsRecordedWithoutAnInstallationRecord) {
  // With an empty record key, the component's name alone would form the path, and the value would
  // land directly below HKEY_LOCAL_MACHINE. The unusual group name makes sure that a key found
  // there could only come from this test.
  model::SetInstallRecordKey("");
  TProbeGroup* group = AddGroup(&Installer(), "TarvenicTestGroup");
  const std::string archive = temp_ / "TarvenicTestGroup.1";
  testsupport::WriteTextFile(archive, "archive");

  group->SaveLocalFile(archive);

  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"TarvenicTestGroup", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_FALSE(group->HasLocalArchive());
}

TEST_F(LocalCopyTest, BlankOrMissingRecordsAreNoCopy) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  Record("Group1", "   ");
  EXPECT_FALSE(group->HasLocalArchive());
  // The name is well formed, but no file is ever created under it, so this covers a record whose
  // file has gone.
  Record("Group1", platform::UnusedTemporaryName(".1"));
  EXPECT_FALSE(group->HasLocalArchive());
  // A record that names a file the installer did not make is damaged: the file is no archive of
  // ours and is neither read nor, later, deleted.
  const std::string users = temp_ / "Group1.1";
  testsupport::WriteTextFile(users, "the user's");
  Record("Group1", users);
  EXPECT_FALSE(group->HasLocalArchive());
  // HasLocalArchive answers false for a refused record, while GetLocalArchivePath raises an error,
  // so callers should ask the first before calling the second.
  try {
    group->GetLocalArchivePath();
    FAIL() << "no error";
  } catch (const base::IEFileContainer& e) {
    EXPECT_EQ(e.Message(),
              "Group1 has not yet downloaded the archive file and therefore cannot retrieve the path of the "
              "archive "
              "file");
  }
}

TEST_F(LocalCopyTest, LoadedAndDownloadTakeTheRecordedCopy) {
  const std::string archive = platform::UnusedTemporaryName(".1");
  testsupport::WriteTextFile(archive, "archive");
  Record("Group1", archive);
  // The record is written before the group exists, as after a restart of the setup. Loaded must
  // then pick up the path without a download.
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  group->SetLoading();
  group->Loaded();
  EXPECT_EQ(group->LocalFile(), archive);

  group->SetLocalFile("");
  // No net location is set anywhere, so a real download would raise the error tested in
  // DownloadNeedsAFilledInNetLocation. Getting through shows that the recorded copy was taken
  // instead.
  group->DownloadArchiveFile();
  EXPECT_EQ(group->LocalFile(), archive);
  base::DeleteFile(archive);
}

// Downloads from the HTTP server of the net tests, which serves "archive.1" in "pub/files".
class DownloadTest : public LocalCopyTest {
 protected:
  // Turns the Unix path of the servers into one that a Windows program under Wine can open:
  // "/tmp/net" becomes "Z:\tmp\net". If the variable is not set, the fatal assertion ends SetUp
  // and GoogleTest skips the test body.
  void SetUp() override {
    const char* dir = std::getenv("NET_SERVERS_DIR");
    ASSERT_NE(dir, nullptr) << "the net test servers are not running";
    serversDir_ = std::string("Z:") + dir;
    for (char& c : serversDir_) {
      if (c == '/') c = '\\';
    }
    host_ = "127.0.0.1:" + testsupport::ReadTextFile(serversDir_ + "\\http.port");
    // The group's name decides which file is requested: "archive" asks for "archive.1", the file
    // that the server has in pub/files.
    group_ = AddGroup(&Installer(), "archive");
    group_->SetNetLocation(AddLocation("Server", net::TInternetProtocol::ipHTTP, host_, "pub/files"));
  }
  // The abort flag belongs to the process and not to the group. If it stayed set after
  // UserAbortDeletesThePartialFile, later downloads would be aborted too.
  void TearDown() override { net::SetDownloadAbort(false); }

  // The servers' directory, as the test program sees it, and the HTTP server's host and port.
  std::string serversDir_;
  std::string host_;
  TProbeGroup* group_ = nullptr;
};

TEST_F(DownloadTest, DownloadsIntoATemporaryFileAndRecordsIt) {
  int64_t received = 0;
  // The total is cumulative, so the value kept from the last call is the size of the whole file.
  group_->OnDataReceived = [&](base::TPersistent*, const std::string&, int32_t, int32_t total, int32_t,
                               const uint8_t*) { received = total; };

  group_->DownloadArchiveFile();

  const std::string local = group_->LocalFile();
  EXPECT_EQ(base::ExtractFileExt(local), ".1");
  EXPECT_EQ(testsupport::ReadTextFile(local).size(), 300000u);
  EXPECT_EQ(received, 300000);
  EXPECT_EQ(Recorded("archive"), local);
  base::DeleteFile(local);
}

TEST_F(DownloadTest, UserAbortDeletesThePartialFile) {
  std::string local;
  group_->OnDataReceived = [&](base::TPersistent*, const std::string&, int32_t, int32_t, int32_t,
                               const uint8_t*) {
    // The path has to be noted during the transfer, because LocalFile is empty again after the
    // abort. A path that is not empty also proves that data had arrived before the abort.
    local = group_->LocalFile();
    net::SetDownloadAbort(true);
  };

  EXPECT_THROW(group_->DownloadArchiveFile(), base::EAIUserAbort);

  EXPECT_FALSE(local.empty());
  EXPECT_FALSE(base::FileExists(local));
  EXPECT_EQ(group_->LocalFile(), "");
  EXPECT_EQ(Recorded("archive"), std::nullopt);
}

// With the setup's manifest, a download must be the archive listed under its net folder and name:
// it is capped at the listed size and checked as soon as it ends; one that fails is deleted and
// not recorded for a later run, and the error names the file and both digests. A name that the
// manifest does not list is not fetched at all.
TEST_F(DownloadTest, DownloadsAreCheckedAgainstTheManifest) {
  // The manifest lists archives by net folder and file name, both in cleaned form. With port 8080
  // this would be "127.0.0.18080\pub-files\archive.1".
  const std::string listedName = group_->NetArchiveFolder() + "\\archive.1";
  const archive::TManifestEntry whole =
      model::ListedArchive(serversDir_ + "\\www\\pub\\files\\archive.1", listedName);
  archive::TManifestEntry changed = whole;
  // Flips one bit in the last byte of the digest and leaves the size alone, so only the comparison
  // of digests can reject this download.
  changed.digest[31] ^= 1;
  archive::TManifestEntry shorter = whole;
  // The server still sends 300000 bytes, so the transfer must stop at the cap of 10000 and report
  // that, without getting as far as the digest.
  shorter.size = 10000;
  archive::TManifestEntry elsewhere = whole;
  elsewhere.name = "elsewhere\\archive.2";
  struct TCase {
    const char* what;
    archive::TManifestEntry entry;
    std::string message;  // a part of the error's text; empty: the download is kept
  };
  // The accepted case comes last because it leaves its record in the registry. A rejected case
  // after it would find that record and fail its check that nothing was recorded.
  const TCase cases[] = {
      {"changed", changed,
       " is not the archive " + listedName +
           " that this setup was built with: expected 300000 bytes with SHA-256 " +
           archive::DigestText(changed.digest) + ", found 300000 bytes with SHA-256 " +
           archive::DigestText(whole.digest)},
      {"shorter", shorter, "The server sent more than the 10000 bytes of the file archive.1."},
      {"not listed", elsewhere,
       "The archive " + listedName + " is not listed in the setup's manifest of archives"},
      {"whole", whole, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    archive::TArchiveManifest manifest;
    manifest.entries.push_back(c.entry);
    model::SetProcessArchiveCheck(std::make_unique<model::TArchiveCheck>(manifest));
    std::string local;
    // Runs only when data arrives, so an empty path afterwards means that nothing was fetched.
    group_->OnDataReceived = [&](base::TPersistent*, const std::string&, int32_t, int32_t, int32_t,
                                 const uint8_t*) { local = group_->LocalFile(); };
    std::string message;
    try {
      group_->DownloadArchiveFile();
    } catch (const std::exception& error) {
      message = error.what();
    }
    // The check applies to the whole process, so it is removed before anything is verified. The
    // catch above makes sure that this line is reached after a failed download too.
    model::SetProcessArchiveCheck(nullptr);
    if (c.message.empty()) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(Recorded("archive"), local);
      EXPECT_EQ(testsupport::ReadTextFile(local).size(), 300000u);
      base::DeleteFile(local);
      continue;
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // Only the unlisted archive may be refused before the transfer. The changed and the shortened
    // entry must have received data first, which shows that they fail on the content and not on
    // the name.
    EXPECT_EQ(local.empty(), c.entry.name == elsewhere.name) << "fetched: " << local;
    if (!local.empty()) {
      EXPECT_FALSE(base::FileExists(local));
    }
    EXPECT_EQ(group_->LocalFile(), "");
    EXPECT_EQ(Recorded("archive"), std::nullopt);
  }
}

// A net file of a web distribution: its group's archive is fetched from the server into a local
// copy, which is recorded, and the file is extracted from that copy.
TEST_F(DownloadTest, AWebInstallDownloadsTheGroupArchiveAndExtractsTheFile) {
  const std::string served = serversDir_ + "\\www\\webinstall";
  const std::string content(50'000, 'w');
  base::ForceDirectories(temp_ / "src");
  testsupport::WriteTextFile(temp_ / "src\\readme.txt", content);
  Installer().SetDistributeType(model::TDistributeType::dtWeb);
  Installer().SetDestDir(temp_ / "dest");
  Installer().SetProductName("TarvenicTest web install");
  // WebGroup gets no location of its own, so the download has to fall back to the installer's.
  Installer().SetNetLocation(AddLocation("Main", net::TInternetProtocol::ipHTTP, host_, "webinstall"));
  TProbeGroup* group = AddGroup(&Installer(), "WebGroup");
  model::TInstallFile* file = AddFile(group, "Readme", 0, "readme.txt", temp_ / "src");
  file->SetNet(true);
  // What the build puts on the server: the group's archive, named after the group.
  {
    // The archive is made from the same source file and stored under the file's UniqueID, which
    // links the entry in the archive to the file object. It must be on the server before Process
    // runs.
    archive::TVornCompress builder(nullptr);
    builder.SetCompressedFile(served + "\\WebGroup.1");
    builder.SetFilesToProcess({file->SourceFile()});
    builder.Compress(archive::TlzhCommand::lzcOverwrite, file->UniqueID());
  }

  Installer().Process();

  const std::string local = group->LocalFile();
  EXPECT_EQ(testsupport::ReadTextFile(temp_ / "dest\\readme.txt"), content);
  EXPECT_TRUE(file->DoInstall());
  EXPECT_EQ(base::ExtractFileExt(local), ".1");
  EXPECT_EQ(Recorded("WebGroup"), local);
  // Compares the local copy with the served archive, so a damaged transfer shows up separately
  // from a fault in extraction.
  EXPECT_EQ(testsupport::ReadTextFile(local), testsupport::ReadTextFile(served + "\\WebGroup.1"));
  // What follows lies outside the temporary directory and has to be removed by hand: the local
  // copy, the archive in the servers' shared folder and the uninstall entry named after the
  // product. The checks above use EXPECT, so a failed one does not skip this.
  base::DeleteFile(local);
  base::DeleteFile(served + "\\WebGroup.1");
  RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TarvenicTest web install");
  RegDeleteKeyW(HKEY_LOCAL_MACHINE,
                L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TarvenicTest web install");
}

}  // namespace
}  // namespace model_test
