// Installing files from real archives made by the archive component: the events, the overwrite
// decision, a kept file's registrations and progress, and the old file surviving an extraction
// that fails or is cancelled.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileFixture.h"
#include "archive/ArchiveComponent.h"
#include "archive/VornCompress.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "model/ModelErrors.h"
#include "platform/ShortPath.h"

namespace filetest {
namespace {

using model::TOverwriteType;

// Each value under this key is named by a file's full path and holds its share count as a number;
// the kept-file test reads it back to see that the count was raised.
constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Builds lower-case text that is the same on every run, so an extracted file can be compared with
// its source byte for byte. A size of zero gives an empty string.
std::string Pattern(size_t size) {
  std::string text(size, '\0');
  // The i / 13 term shifts the letters by one every 13 characters, so the text does not repeat
  // after 26. At i = 13 the sum is 91 + 1 = 92, and 92 % 26 = 14 gives 'o', where i * 7 alone
  // would give 'n'. The whole sequence comes round after 338 characters.
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
  return text;
}

// The file is opened for writing because changing its time needs write access. The stream is a
// temporary that ends with the statement, so nothing here still holds the file when the archive is
// made.
void SetLastWriteTime(const std::string& path, base::TDateTime time) {
  base::TFileStream(path, base::TFileOpenMode::fmOpenReadWrite)
      .SetLastWriteTime(base::DateTimeToFileTime(time));
}

// The names in a directory, to see that no temporary file is left behind.
std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  // The iterator promises no order and throws for a missing directory, so the callers compare
  // against a single expected name in a directory that exists. Subdirectories would be listed by
  // name too, but not entered.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(base::Widen(directory)))) {
    names.push_back(base::Narrow(entry.path().filename().wstring()));
  }
  return names;
}

// The tests share one path: a source file is written, AddFile makes the install file for it,
// MakeArchive packs it, and Process installs it into DestDir(). The fixture's group records events
// and percentages as that happens. Properties must be set before Process, and the archive must
// exist by then.
class InstallFileInstallTest : public FileTest {};

TEST_F(InstallFileInstallTest, AFileIsExtractedWithItsArchiveDateAndReportsInOrder) {
  const std::string content = Pattern(10'000);
  const std::string source = Source("readme.txt", content);
  // The date has to be set before MakeArchive, since the archive is where the installed file's
  // date comes from. A date far from today also tells a restored time from the time of extraction.
  SetLastWriteTime(source, base::EncodeDate(2021, 3, 4) + base::EncodeTime(5, 6, 8, 0));
  model::TInstallFile* file = AddFile("Readme", source);
  MakeArchive(ArchivePath(), {file});

  Installer().Process();

  const std::string destination = DestDir() + "\\readme.txt";
  EXPECT_EQ(testsupport::ReadTextFile(destination), content);
  EXPECT_EQ(base::TFileStream(destination, base::TFileOpenMode::fmOpenRead).LastWriteTime(),
            base::DateTimeToFileTime(base::EncodeDate(2021, 3, 4) + base::EncodeTime(5, 6, 8, 0)));
  // One entry means that whatever the extraction wrote on the way was renamed or removed.
  EXPECT_EQ(Entries(DestDir()), std::vector<std::string>{"readme.txt"});
  EXPECT_TRUE(file->DoInstall());
  EXPECT_FALSE(file->ReplacedInUse());
  EXPECT_TRUE(file->Processed());
  EXPECT_EQ(file->Size(), 10'000);
  // The operation is back at opNone once the run is over; the tests of failing runs check the
  // same.
  EXPECT_EQ(file->Operation(), model::TContainerOperation::opNone);
  // Status events are filtered out, leaving the milestones whose order is fixed.
  EXPECT_EQ(WithoutStatus(Group().events),
            (std::vector<int32_t>{model::ieBeforeFileInstall, model::ieReplacing, model::ieFileInstalled}));
  // This must stop the test, because back() on an empty vector is undefined.
  ASSERT_FALSE(Group().percents.empty());
  // Just the last report is compared, so the steps in between may change without breaking the
  // test.
  EXPECT_EQ(Group().percents.back(), (std::pair<std::string, int32_t>("readme.txt", 100)));
}

// Each row puts an archived file against an existing one, runs a whole install and checks the
// decision in three ways: DoInstall, the content at the destination and the events.
TEST_F(InstallFileInstallTest, TheOverwriteModeDecidesOverAnExistingFile) {
  // The archived file has this date in every row, so existingDate alone sets whether the existing
  // file is as old as it or ten years older.
  const base::TDateTime newer = base::EncodeDate(2020, 6, 1);
  const base::TDateTime older = base::EncodeDate(2010, 6, 1);
  struct TCase {
    const char* what;
    TOverwriteType mode;
    const char* archived;  // a fixture beside the test program, or "" for a text without a version
    const char* existing;  // the same, or nullptr for no existing file
    base::TDateTime existingDate;
    bool installed;
  };
  // The owVersionDate rows show that the version is compared first and the date breaks a tie.
  // Version 2 dated 2010 is kept against version 1 dated 2020, while two files of version 1 are
  // decided by date: 2010 is replaced, and an equal 2020 is kept.
  const TCase cases[] = {
      {"owNever keeps an existing file", TOverwriteType::owNever, "model_plain_v2.dll", "model_plain_v1.dll",
       older, false},
      {"owNever writes a missing file", TOverwriteType::owNever, "model_plain_v1.dll", nullptr, older, true},
      {"owAlways replaces a newer version", TOverwriteType::owAlways, "model_plain_v1.dll",
       "model_plain_v2.dll", newer, true},
      {"owVersionDate replaces an older version", TOverwriteType::owVersionDate, "model_plain_v2.dll",
       "model_plain_v1.dll", newer, true},
      {"owVersionDate keeps a newer version", TOverwriteType::owVersionDate, "model_plain_v1.dll",
       "model_plain_v2.dll", older, false},
      {"owVersionDate replaces the same version of an older date", TOverwriteType::owVersionDate,
       "model_plain_v1.dll", "model_plain_v1.dll", older, true},
      {"owVersionDate keeps the same version of the same date", TOverwriteType::owVersionDate,
       "model_plain_v1.dll", "model_plain_v1.dll", newer, false},
      {"owVersion writes a missing file that has no version", TOverwriteType::owVersion, "", nullptr, older,
       true},
  };
  const std::string destination = DestDir() + "\\lib.dll";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Whatever the fixture, the source is called lib.dll, so all rows meet at the same
    // destination.
    const std::string source =
        *c.archived != '\0' ? SourceCopy(c.archived, "lib.dll") : Source("lib.dll", "text");
    SetLastWriteTime(source, newer);
    // The file of the previous row must go, or the rows without an existing file would find one.
    base::DeleteFile(destination);
    base::ForceDirectories(DestDir());
    std::string existingContent;
    if (c.existing != nullptr) {
      ASSERT_TRUE(CopyFileW(base::Widen(BesideTestProgram(c.existing)).c_str(),
                            base::Widen(destination).c_str(), FALSE));
      // CopyFileW carries over the fixture's own last-write time, so the date of the row has to be
      // set after the copy.
      SetLastWriteTime(destination, c.existingDate);
      // Taken before the run, because afterwards a wrongly replaced file could no longer be told
      // from a kept one.
      existingContent = testsupport::ReadTextFile(destination);
    }
    // The group lives through all rows and its events pile up, so each row starts with an empty
    // list.
    Group().events.clear();
    model::TInstallFile* file = AddFile("Lib", source);
    file->SetOverwriteMode(c.mode);
    MakeArchive(ArchivePath(), {file});

    Installer().Process();

    EXPECT_EQ(file->DoInstall(), c.installed);
    EXPECT_EQ(testsupport::ReadTextFile(destination),
              c.installed ? testsupport::ReadTextFile(source) : existingContent);
    // A kept file reports ieFileSkipped in the place of ieReplacing and still ends with
    // ieFileInstalled, so that last event does not prove that anything was written.
    EXPECT_EQ(WithoutStatus(Group().events),
              c.installed ? (std::vector<int32_t>{model::ieBeforeFileInstall, model::ieReplacing,
                                                  model::ieFileInstalled})
                          : (std::vector<int32_t>{model::ieBeforeFileInstall, model::ieFileSkipped,
                                                  model::ieFileInstalled}));
    // The group refuses a second file with the same source path, so this one has to leave before
    // the next row adds lib.dll again.
    delete file;
  }
}

// A blank destination name stands for the member's own name (copying: the source's), both where
// the new file is written and for the file it replaces.
TEST_F(InstallFileInstallTest, ABlankDestNameInstallsUnderTheSourceName) {
  // With copy set, the row calls Copy, which takes the source directly and needs no archive;
  // otherwise it goes through MakeArchive and Process.
  struct TCase {
    const char* what;
    const char* destName;
    bool copy;
  };
  const TCase cases[] = {
      {"installed, empty", "", false},
      {"installed, spaces", "   ", false},
      {"copied, empty", "", true},
  };
  const std::string source = Source("notes.txt", "new notes");
  const std::string destination = DestDir() + "\\notes.txt";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    base::ForceDirectories(DestDir());
    // The old text is written anew for each row, so finding the new text proves that this row
    // replaced it.
    testsupport::WriteTextFile(destination, "old notes");
    model::TInstallFile* file = AddFile("Notes", source);
    // Set after AddFile, because creating the file from a source path fills in the source's name.
    file->SetDestName(c.destName);

    if (c.copy) {
      file->Copy();
    } else {
      MakeArchive(ArchivePath(), {file});
      Installer().Process();
    }

    EXPECT_EQ(testsupport::ReadTextFile(destination), "new notes");
    EXPECT_EQ(Entries(DestDir()), std::vector<std::string>{"notes.txt"});
    // The fallback is applied while installing and is not stored: the property keeps its blank
    // value, spaces included.
    EXPECT_EQ(file->DestName(), c.destName);
    delete file;
  }
}

// The file is left alone on disk, yet everything that follows an install still happens: the help
// entry, the shared count, the uninstall list and the progress.
TEST_F(InstallFileInstallTest, AKeptFileIsRegisteredAndCountsAsDone) {
  const std::string source = Source("manual.hlp", "new help");
  base::ForceDirectories(DestDir());
  testsupport::WriteTextFile(DestDir() + "\\manual.hlp", "old help");
  model::TInstallFile* file = AddFile("Manual", source);
  file->SetOverwriteMode(TOverwriteType::owNever);
  // A .hlp file does not turn this on by itself, so the count has to be asked for.
  file->SetUpdateDLLCounter(true);
  MakeArchive(ArchivePath(), {file});

  Installer().Process();

  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\manual.hlp"), "old help");
  EXPECT_FALSE(file->DoInstall());
  EXPECT_TRUE(file->Processed());
  // The full list is compared: a kept file reports 100 once, with no steps before it.
  EXPECT_EQ(Group().percents, (std::vector<std::pair<std::string, int32_t>>{{"manual.hlp", 100}}));
  // The value is named by the file and holds its directory, not the full path. Registry value
  // names ignore case, so the lookup does not prove the upper-case spelling.
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "MANUAL.HLP"),
            DestDir());
  EXPECT_EQ(RegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, DestDir() + "\\manual.hlp"), 1U);
  const std::string files =
      std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kProductName + "\\Files";
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, files, "File1"), DestDir() + "\\manual.hlp");
  // The number of entries is stored as text, unlike the shared count, which is a number.
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, files, "Entries"), "1");
}

TEST_F(InstallFileInstallTest, ACancelledFileIsNotWritten) {
  const std::string source = Source("a.txt", "new");
  model::TInstallFile* file = AddFile("A", source);
  MakeArchive(ArchivePath(), {file});
  // An EAbort from this handler cancels the one file. Process swallows it and returns normally,
  // unlike the user abort during extraction further down.
  file->OnBeforeInstall = [](model::TCustomInstallFile*) { throw base::EAbort(); };

  Installer().Process();

  EXPECT_FALSE(base::FileExists(DestDir() + "\\a.txt"));
  // The run of events stops before ieReplacing, and ieFileCancelled takes the place of
  // ieFileInstalled.
  EXPECT_EQ(WithoutStatus(Group().events),
            (std::vector<int32_t>{model::ieBeforeFileInstall, model::ieFileCancelled}));
  // A cancelled file still counts as 100 percent, so the overall progress does not fall short.
  EXPECT_EQ(Group().percents, (std::vector<std::pair<std::string, int32_t>>{{"a.txt", 100}}));
}

// Replaces the first bytes of the member's data, its zlib header, with bytes no stream starts
// with.
void CorruptMember(const std::string& archivePath, int32_t uniqueID) {
  archive::TVornCompress reader(nullptr);
  reader.SetCompressedFile(archivePath);
  archive::TlzhFileStats stats;
  // The member is found by its unique ID; the stats then give the offset in the archive file where
  // its data starts.
  reader.GetFileStats(reader.IndexOfUniqueID(uniqueID), stats);
  base::TFileStream stream(archivePath, base::TFileOpenMode::fmOpenReadWrite);
  stream.SetPosition(stats.Header.DataStart);
  // The low four bits of a zlib stream's first byte name the method and must be 8 for deflate; in
  // FF they are 15, so decompression fails at once. The array also holds a terminating zero, hence
  // the explicit length of 4 below.
  const char garbage[] = "\xFF\xFF\xFF\xFF";
  // A failed ASSERT returns from this helper alone; the calling test goes on.
  ASSERT_EQ(stream.Write(garbage, 4), 4U);
}

TEST_F(InstallFileInstallTest, AFailingExtractionLeavesTheExistingFile) {
  const std::string source = Source("data.bin", Pattern(20'000));
  base::ForceDirectories(DestDir());
  testsupport::WriteTextFile(DestDir() + "\\data.bin", "old data");
  model::TInstallFile* file = AddFile("Data", source);
  MakeArchive(ArchivePath(), {file});
  // This has to come after MakeArchive, since it patches the finished archive in place and looks
  // the member up there.
  CorruptMember(ArchivePath(), file->UniqueID());

  // The archive layer's own text stays inside the message that names the member and the archive.
  ExpectError<base::Exception>(
      [&] { Installer().Process(); },
      "The file " + source + " cannot be extracted from the archive " + ArchivePath() + ": error");

  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\data.bin"), "old data");
  // The partly written file must be gone as well, not just the old one intact.
  EXPECT_EQ(Entries(DestDir()), std::vector<std::string>{"data.bin"});
  // A failed extraction leaves the shared component's abort flag set.
  EXPECT_TRUE(archive::ArchiveComponent().Abort());
  EXPECT_EQ(file->Operation(), model::TContainerOperation::opNone);
  // ieReplacing has been sent by the time the extraction fails, and neither an installed nor a
  // cancelled event follows it.
  EXPECT_EQ(WithoutStatus(Group().events),
            (std::vector<int32_t>{model::ieBeforeFileInstall, model::ieReplacing}));
}

TEST_F(InstallFileInstallTest, CancelDuringTheExtractionLeavesTheExistingFile) {
  const std::string source = Source("data.bin", Pattern(100'000));
  base::ForceDirectories(DestDir());
  testsupport::WriteTextFile(DestDir() + "\\data.bin", "old data");
  model::TInstallFile* file = AddFile("Data", source);
  MakeArchive(ArchivePath(), {file});
  // As the Cancel button of the progress window does.
  file->OnStatus = [](model::TCustomInstallFile*, int32_t, int32_t) {
    // The handler just raises a flag on the shared component; the extraction notices it and ends
    // the whole run with EAIUserAbort instead of skipping this file.
    archive::ArchiveComponent().SetAbort(true);
  };

  ExpectError<base::EAIUserAbort>([&] { Installer().Process(); }, "Installation aborted by the user");

  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\data.bin"), "old data");
  EXPECT_EQ(Entries(DestDir()), std::vector<std::string>{"data.bin"});
}

TEST_F(InstallFileInstallTest, AnArchiveOfItsOwnIsReadByAComponentOfItsOwn) {
  const std::string source = Source("own.txt", "own archive");
  model::TInstallFile* file = AddFile("Own", source);
  // With the type cleared, the archive is found by the ArchiveFile path alone, which is why a full
  // path is set next.
  file->SetArchiveFileType(nullptr);
  file->SetArchiveFile(Path("own.1"));
  MakeArchive(Path("own.1"), {file});
  // The shared component stays on the installer's archive.
  archive::ArchiveComponent().SetCompressedFile(ArchivePath());

  Installer().Process();

  EXPECT_EQ(testsupport::ReadTextFile(DestDir() + "\\own.txt"), "own archive");
  // Had the file been read through the shared component, its path would now be own.1.
  EXPECT_EQ(archive::ArchiveComponent().CompressedFile(), ArchivePath());
}

TEST_F(InstallFileInstallTest, ABlankDestinationOrArchiveIsRefused) {
  model::TInstallFile* file = AddFile("Blank", Source("blank.txt", "x"));
  MakeArchive(ArchivePath(), {file});
  // A single space counts as blank, just like an empty text.
  Installer().SetDestDir(" ");
  ExpectError<model::IECustomInstallFile>([&] { file->Process(); },
                                          "Cannot compress,copy, or install the following file because it's "
                                          "destination directory is blank. File is "
                                          ":Blank");
  // The directory has to be valid again, or the first refusal would hide the one for the archive.
  // The two messages also differ in what they name: the component first, the source file second.
  Installer().SetDestDir(DestDir());
  file->SetArchiveFileType(nullptr);
  file->SetArchiveFile("");
  ExpectError<model::IECustomInstallFile>([&] { file->Process(); },
                                          "Cannot either compress or decompress the following file because "
                                          "it's archive file property is blank. File "
                                          "is :blank.txt");
  EXPECT_EQ(file->Operation(), model::TContainerOperation::opNone);
}

}  // namespace
}  // namespace filetest
