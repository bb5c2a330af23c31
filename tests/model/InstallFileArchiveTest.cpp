// An install file's build-side operations (Compress, Copy), what it reads from its archive and
// its source, and its answers to the archive component's disk requests.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FileFixture.h"
#include "archive/VornCompress.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "model/GrabCall.h"
#include "model/ModelErrors.h"
#include "model/UserInterfaceHooks.h"

namespace filetest {
namespace {

using model::TContainerOperation;

// A TDateTime counts in days, and a day has 86,400,000 milliseconds. Dates are compared within
// this margin because they pass through a file time and back as floating-point numbers.
constexpr double kOneMillisecond = 1.0 / 86'400'000;

class InstallFileArchiveTest : public FileTest {
 protected:
  // The component calls the file sends to a call hook of its own.
  std::vector<int32_t>& HookCalls(model::TInstallFile* file) {
    // Owner() owns the hook, so no test deletes it. Each hook of a test appends to the one calls_
    // vector, so the reference returned also shows calls recorded through earlier hooks.
    auto* hook = new model::TGrabCall(&Owner());
    hook->SetContainer(file);
    hook->OnCall = [this](model::TInstallContainer*, int32_t call, base::TPersistent*) {
      calls_.push_back(call);
    };
    return calls_;
  }

 private:
  std::vector<int32_t> calls_;
};

// Looks the member up by number through a component of its own, independent of the file object
// that wrote it. A negative index means the number is absent.
bool ArchiveHolds(const std::string& archivePath, int32_t uniqueID) {
  archive::TVornCompress reader(nullptr);
  reader.SetCompressedFile(archivePath);
  return reader.IndexOfUniqueID(uniqueID) >= 0;
}

TEST_F(InstallFileArchiveTest, CompressAddsTheFileUnderItsNumber) {
  model::TInstallFile* first = AddFile("First", Source("first.txt", "first"));
  model::TInstallFile* second = AddFile("Second", Source("second.txt", "second"));
  std::vector<int32_t>& calls = HookCalls(second);
  first->Compress();
  // With lzcOnlyAdd the second file joins the archive that the first call made; the check on the
  // first file's number below fails if the archive is started anew.
  second->SetAddToArchive(archive::TlzhCommand::lzcOnlyAdd);
  second->Compress();

  EXPECT_TRUE(ArchiveHolds(ArchivePath(), first->UniqueID()));
  EXPECT_TRUE(ArchiveHolds(ArchivePath(), second->UniqueID()));
  EXPECT_EQ(second->CompressMark(), 2);
  EXPECT_EQ(second->CompressedInto(), ArchivePath());
  EXPECT_EQ(second->Operation(), TContainerOperation::opNone);
  EXPECT_EQ(calls.back(), model::ccOperationDone);
  // Status events are filtered out because the test fixes no number for them; what stays is the
  // exact order, one before and after pair for each file. The next check then asks for at least
  // one status event.
  EXPECT_EQ(WithoutStatus(Group().events),
            (std::vector<int32_t>{model::ieBeforeFileCompress, model::ieAfterFileCompress,
                                  model::ieBeforeFileCompress, model::ieAfterFileCompress}));
  EXPECT_NE(std::find(Group().events.begin(), Group().events.end(), model::ieCompressStatus),
            Group().events.end());
}

TEST_F(InstallFileArchiveTest, CompressOfALeftOutFileEndsQuietlyAndABlankArchiveIsRefused) {
  model::TInstallFile* file = AddFile("Left", Source("left.txt", "left"));
  std::vector<int32_t>& calls = HookCalls(file);
  // A file that is not included ends before an archive is made and its mark stays 0, yet the hook
  // still hears ccOperationDone.
  file->SetInclude(false);
  file->Compress();
  EXPECT_FALSE(base::FileExists(ArchivePath()));
  EXPECT_EQ(file->CompressMark(), 0);
  EXPECT_EQ(calls, std::vector<int32_t>{model::ccOperationDone});

  // With no archive type and a path of one space, which counts as blank, there is nothing to write
  // to. Even after the error the operation is opNone and the hook has been told.
  file->SetArchiveFileType(nullptr);
  file->SetArchiveFile(" ");
  ExpectError<model::IECustomInstallFile>([&] { file->Compress(); },
                                          "Cannot either compress or decompress the following file because "
                                          "it's archive file property is blank. File "
                                          "is :left.txt");
  EXPECT_EQ(calls.back(), model::ccOperationDone);
  EXPECT_EQ(file->Operation(), TContainerOperation::opNone);
}

// The install looks a member up by the source path the archive stored. A path the archive cannot
// store whole (more than 100 characters, or characters the ANSI code page lacks) stops the build,
// naming the file, instead of failing later on the user's machine; one that fits installs.
TEST_F(InstallFileArchiveTest, ASourcePathTheArchiveCannotStoreStopsTheBuild) {
  const std::string directory = Path("src");
  // Keeps the unsigned subtraction below from wrapping: at most 89 characters are used up, so
  // longest is at least 11 and the first name has at least seven n's before its extension.
  ASSERT_LT(directory.size() + 1, 90U) << "the temporary directory leaves no room for the names";
  const size_t longest = 100 - (directory.size() + 1);
  struct TCase {
    const char* what;
    std::string name;
    bool stored;
  };
  // With a directory of 40 characters, longest is 59: 55 n's and .txt make 40 + 1 + 59 = 100, and
  // one more n makes 101. The third path stays under 100 bytes, so its refusal comes from the
  // character and not from the length.
  const TCase cases[] = {
      {"100 characters", std::string(longest - 4, 'n') + ".txt", true},
      {"101 characters", std::string(longest - 3, 'n') + ".txt", false},
      {"a character the code page lacks", "\xE5\x90\x8D.txt", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The archive of an earlier case has to go, or the check that a refused file leaves no archive
    // would find the old one.
    base::DeleteFile(ArchivePath());
    model::TInstallFile* file = AddFile("Named", Source(c.name, "named content"));
    std::vector<int32_t>& calls = HookCalls(file);
    // calls_ is shared by the hooks of all three cases, so it is emptied before the exact
    // comparison below.
    calls.clear();

    if (c.stored) {
      file->Compress();
      Installer().Process();
      EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\" + c.name), "named content");
    } else {
      ExpectError<model::IECustomInstallFile>(
          [&] { file->Compress(); },
          "Cannot compress the following file because the archive cannot store its source path, which "
          "must be at most 100 characters long, each of the ANSI code page. File is :" +
              directory + "\\" + c.name);
      EXPECT_FALSE(base::FileExists(ArchivePath()));
      EXPECT_EQ(calls, std::vector<int32_t>{model::ccOperationDone});
    }
    delete file;
  }
}

TEST_F(InstallFileArchiveTest, CopyWritesTheSourceToTheDestination) {
  model::TInstallFile* file = AddFile("Copied", Source("copied.txt", "copied content"));
  file->Execute(TContainerOperation::opCopying);
  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\copied.txt"), "copied content");
  EXPECT_EQ(file->Operation(), TContainerOperation::opNone);
  EXPECT_EQ(WithoutStatus(Group().events),
            (std::vector<int32_t>{model::ieBeforeFileCopy, model::ieAfterFileCopy}));

  // An empty destination directory is refused. This message names the component, Copied, where the
  // errors of Compress name the source file.
  Installer().SetDestDir("");
  ExpectError<model::IECustomInstallFile>([&] { file->Execute(TContainerOperation::opCopying); },
                                          "Cannot compress,copy, or install the following file because it's "
                                          "destination directory is blank. File is "
                                          ":Copied");
  EXPECT_EQ(file->Operation(), TContainerOperation::opNone);
}

TEST_F(InstallFileArchiveTest, TheArchiveDirectoryGivesSizeDateAndVersion) {
  const std::string source = SourceCopy("model_plain_v2.dll", "lib.dll");
  const base::TDateTime date = base::EncodeDate(2019, 5, 6) + base::EncodeTime(7, 8, 10, 0);
  // The temporary stream closes at the end of this statement, so the new date is in place and the
  // file is free again before it is archived.
  base::TFileStream(source, base::TFileOpenMode::fmOpenReadWrite)
      .SetLastWriteTime(base::DateTimeToFileTime(date));
  model::TInstallFile* file = AddFile("Lib", source);
  model::TInstallFile* absent = AddFile("Absent", Source("absent.txt", "not in the archive"));
  MakeArchive(ArchivePath(), {file});

  file->ReadInfoFromArchive();
  // This file was added to the group but not to the archive. That is no error: its size stays 0
  // and InfoRead stays false.
  absent->ReadInfoFromArchive();
  EXPECT_EQ(file->Size(), static_cast<int64_t>(testsupport::ReadTextFile(source).size()));
  EXPECT_GT(file->CompressedSize(), 0);
  EXPECT_EQ(file->Version(), "2.0.0.0");
  EXPECT_NEAR(file->Date(), date, kOneMillisecond);
  EXPECT_TRUE(file->InfoRead());
  EXPECT_EQ(absent->Size(), 0);
  EXPECT_FALSE(absent->InfoRead());

  // Within a run, what was read stays.
  Installer().SetInRun(true);
  // 1 is a marker that the real size does not match: during a run the read leaves it alone, and
  // after the run the same call replaces it.
  file->SetSize(1);
  file->ReadInfoFromArchive();
  EXPECT_EQ(file->Size(), 1);
  Installer().SetInRun(false);
  file->ReadInfoFromArchive();
  EXPECT_NE(file->Size(), 1);
}

TEST_F(InstallFileArchiveTest, ANetFileReadsItsOwnLocalCopy) {
  Installer().SetDistributeType(model::TDistributeType::dtTraditionalNet);
  model::TInstallFile* own = AddFile("Own", Source("own.txt", "own local copy"));
  own->SetNet(true);
  own->SetOverwriteMode(model::TOverwriteType::owVersionDate);
  // The file's own LocalFile is what gets read, and 14 is the length of the text "own local copy"
  // stored in it.
  own->SetLocalFile(Path("own-local.1"));
  MakeArchive(Path("own-local.1"), {own});
  own->ReadInfoFromArchive();
  EXPECT_EQ(own->Size(), 14);

  // Sharing the group's archive, which has not been fetched: nothing to read yet.
  model::TInstallFile* shared = AddFile("Shared", Source("shared.txt", "shared"));
  shared->SetNet(true);
  shared->ReadInfoFromArchive();
  EXPECT_FALSE(shared->InfoRead());

  // Created without an owner or a container, so the unique_ptr has to free it. The name is set
  // because the error begins with it.
  std::unique_ptr<model::TInstallFile> loose(
      model::TInstallFile::CreateFromFile(nullptr, Path("src\\own.txt")));
  loose->SetName("Loose");
  loose->SetNet(true);
  ExpectError<model::IECustomInstallFile>([&] { loose->ReadInfoFromArchive(); },
                                          "Loose cannot perform ReadInfoFromArchive because either no "
                                          "container is assigned or the container is not "
                                          "TFileContainer");
}

TEST_F(InstallFileArchiveTest, TheSourceGivesSizeDateAndVersion) {
  const std::string source = SourceCopy("model_plain_v1.dll", "lib.dll");
  const base::TDateTime date = base::EncodeDate(2018, 1, 2) + base::EncodeTime(3, 4, 5, 600);
  base::TFileStream(source, base::TFileOpenMode::fmOpenReadWrite)
      .SetLastWriteTime(base::DateTimeToFileTime(date));
  model::TInstallFile* file = AddFile("Lib", source);
  file->ReadSourceInfo();
  EXPECT_EQ(file->Size(), static_cast<int64_t>(testsupport::ReadTextFile(source).size()));
  EXPECT_EQ(file->Version(), "1.0.0.0");
  EXPECT_NEAR(file->Date(), date, kOneMillisecond);
  EXPECT_FALSE(file->HasOLESelfRegister());

  model::TInstallFile* missing = AddFile("Missing", Path("src\\missing.dll"));
  ExpectError<model::IECustomInstallFile>(
      [&] { missing->ReadSourceInfo(); },
      "Could not open or find the following file when trying to read the Size, Date, and Version :" +
          Path("src\\missing.dll"));
}

TEST_F(InstallFileArchiveTest, AVersionKeepsTwentyCharacters) {
  model::TInstallFile* file = AddFile("F", Source("f.txt", ""));
  file->SetVersion("1.2.3.4.5.6.7.8.9.10.11.12");
  // The cut counts characters, not parts: nine digits with their nine dots make 18, and 10 fills
  // the last two places, so .11.12 is lost.
  EXPECT_EQ(file->Version(), "1.2.3.4.5.6.7.8.9.10");
}

class TPromptRecorder {
 public:
  explicit TPromptRecorder(bool answer) {
    model::SetInformationPromptHook([this, answer](const std::string& text) {
      texts.push_back(text);
      return answer;
    });
  }
  // Also clears the translation hook, which the recorder did not set itself, so a test's
  // translation ends with its recorder.
  ~TPromptRecorder() {
    model::SetInformationPromptHook(nullptr);
    base::SetTranslateTextHook(nullptr);
  }
  TPromptRecorder(const TPromptRecorder&) = delete;
  TPromptRecorder& operator=(const TPromptRecorder&) = delete;
  std::vector<std::string> texts;
};

TEST_F(InstallFileArchiveTest, AVolumeNobodyAnswersForIsAskedOfTheUser) {
  model::TInstallFile* file = AddFile("F", Source("f.txt", "f"));
  archive::TVornCompress component(nullptr);
  // The hook sees the template with %d still in it, so translation comes before the disk number is
  // filled in. It is gone once cancel is destroyed, which is why the second prompt below is in
  // English.
  base::SetTranslateTextHook([](const std::string& text) {
    return text == "Please insert disk #%d" ? std::string("Вставьте диск #%d") : text;
  });
  {
    TPromptRecorder cancel(false);
    std::string path = "X:\\asked";
    file->NewDiskRequest(component, 3, path);
    EXPECT_EQ(cancel.texts, std::vector<std::string>{"Вставьте диск #3"});
    // Cancelling sets Abort, but path is still replaced, here by the directory of the archive.
    EXPECT_TRUE(component.Abort());
    EXPECT_EQ(path, base::ExtractFileDir(ArchivePath()));
  }
  {
    TPromptRecorder ok(true);
    std::string path;
    file->NewDiskRequest(component, 2, path);
    EXPECT_EQ(ok.texts, std::vector<std::string>{"Please insert disk #2"});
    // The first request left this same component aborted, so the check shows that a confirmed
    // request clears the flag.
    EXPECT_FALSE(component.Abort());
  }
}

// Nobody may be asked: the volume is missing for good, and the error says which.
TEST_F(InstallFileArchiveTest, AVolumeNobodyAnswersForFailsAnUnattendedInstallation) {
  model::TInstallFile* file = AddFile("F", Source("f.txt", "f"));
  archive::TVornCompress component(nullptr);
  // The recorder would say yes, so the empty list of texts below shows that the prompt was not
  // reached.
  TPromptRecorder prompt(true);
  Installer().SetUnattended(true);
  std::string path;
  ExpectError<model::IECustomInstallFile>(
      [&] { file->NewDiskRequest(component, 3, path); },
      "Disk 3 of the archive " + ArchivePath() +
          " is missing, and an unattended installation cannot ask for it");
  EXPECT_TRUE(prompt.texts.empty());
  EXPECT_EQ(file->Tag(), 0);

  file->OnNewDisk = [](model::TCustomInstallFile*, int32_t, std::string& answer) { answer = "D:\\disk3"; };
  file->NewDiskRequest(component, 3, path);
  EXPECT_EQ(path, "D:\\disk3") << "a handler of the project still answers";
  Installer().SetUnattended(false);
}

TEST_F(InstallFileArchiveTest, AVolumeTheFileOrAGroupAnswersForIsNotAsked) {
  model::TInstallFile* file = AddFile("F", Source("f.txt", "f"));
  archive::TVornCompress component(nullptr);
  TPromptRecorder prompt(true);

  file->OnNewDisk = [](model::TCustomInstallFile*, int32_t disk, std::string& path) {
    path = "D:\\disk" + std::to_string(disk) + "\\";
  };
  std::string path;
  file->NewDiskRequest(component, 2, path);
  EXPECT_EQ(path, "D:\\disk2");

  // With its own handler gone, the file turns to the one of its group, which is set to installing
  // beforehand. The user is not asked in either case.
  file->OnNewDisk = nullptr;
  Group().SetOperation(TContainerOperation::opInstalling);
  Group().OnNewDisk = [](model::TCustomInstallFile*, int32_t, std::string& answer) { answer = "E:\\"; };
  file->NewDiskRequest(component, 4, path);
  EXPECT_EQ(path, "E:");
  EXPECT_EQ(file->Tag(), 0);
  EXPECT_TRUE(prompt.texts.empty());
  Group().SetOperation(TContainerOperation::opNone);
}

}  // namespace
}  // namespace filetest
