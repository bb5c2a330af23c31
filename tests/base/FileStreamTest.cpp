/*
 * Tests the file stream and the file and directory helpers against real files in a temporary
 * directory. Streams are mostly opened in inner blocks, so that they are closed before the
 * contents are read back or the file is opened again. Failures to open or create a file arrive as
 * exceptions that name it, while the directory, rename and delete helpers answer with true or
 * false. Parts that depend on the system, such as links and sharing modes, are compiled per
 * platform.
 */
#include "base/FileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "base/Exceptions.h"
#include "base/Unicode.h"
#include "support/TempDirectory.h"

#ifdef _WIN32
#include "base/WindowsApi.h"
#else
#include <unistd.h>
#endif

#ifdef _WIN32
constexpr int kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
constexpr int kSharingViolation = 32;  // ERROR_SHARING_VIOLATION
#else
// No counterpart for the sharing violation is needed here, as the test that uses it is built for
// Windows only.
constexpr int kFileNotFound = ENOENT;
#endif

namespace {

using base::TFileOpenMode;
using base::TFileShareMode;
using base::TFileStream;
using base::TSeekOrigin;
using testsupport::ReadTextFile;
using testsupport::TempDirectory;
using testsupport::WriteTextFile;

TEST(FileStreamTest, WritesReadsSeeksAndResizes) {
  TempDirectory dir;
  const std::string name = dir / "data.bin";
  {
    TFileStream stream(name, TFileOpenMode::fmCreate);
    EXPECT_EQ(stream.Write("hello world", 11), 11U);
    EXPECT_EQ(stream.Position(), 11);
    // Five bytes before the end of 11 is position 6, the start of "world".
    EXPECT_EQ(stream.Seek(-5, TSeekOrigin::soEnd), 6);
    // Zero-filled and larger than the text, so the five bytes read are already terminated for the
    // string constructor.
    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 5U);  // short read: the end of the file
    EXPECT_EQ(std::string(buffer), "world");
    // The position was 11, beyond the new end, and is pulled back to 5 with it.
    stream.SetSize(5);
    EXPECT_EQ(stream.Size(), 5);
    EXPECT_EQ(stream.Position(), 5);
    stream.SetPosition(2);
    stream.SetSize(8);  // growing keeps the position and fills with zeros
    EXPECT_EQ(stream.Position(), 2);
  }
  // The length is passed explicitly because the string would otherwise end at the first zero byte:
  // five letters plus three zeros make 8.
  EXPECT_EQ(ReadTextFile(name), std::string("hello\0\0\0", 8));
  {
    // Unlike fmCreate, this mode keeps the contents, so the write at the end makes the file 9
    // bytes long.
    TFileStream stream(name, TFileOpenMode::fmOpenReadWrite);
    stream.Seek(0, TSeekOrigin::soEnd);
    stream.Write("!", 1);
  }
  EXPECT_EQ(ReadTextFile(name), std::string("hello\0\0\0!", 9));
  {
    TFileStream stream(name, TFileOpenMode::fmCreate);  // truncates
  }
  EXPECT_EQ(ReadTextFile(name), "");
}

TEST(FileStreamTest, FailuresNameTheFileAndTheSystemReason) {
  TempDirectory dir;
  const std::string missing = dir / "missing.txt";
  // The wording depends on the system and its language, so the expected message is built from the
  // same source.
  const std::string reason = base::SystemErrorText(kFileNotFound);
  EXPECT_FALSE(reason.empty());
  try {
    TFileStream stream(missing, TFileOpenMode::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const base::EFileStreamError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". " + reason);
  }
  try {
    TFileStream stream(dir / "no\\such\\dir\\x.txt", TFileOpenMode::fmCreate);
    FAIL() << "created a file in a missing directory";
  } catch (const base::EFileStreamError& e) {
    // Only the start of the message is compared, since the system may give a different reason for
    // a missing directory than for a missing file.
    EXPECT_EQ(e.Message().rfind("Cannot create file \"" + (dir / "no\\such\\dir\\x.txt") + "\". ", 0), 0U)
        << e.Message();
  }
  WriteTextFile(dir / "a.txt", "abc");
  TFileStream stream(dir / "a.txt", TFileOpenMode::fmOpenRead);
  // The target lies before the start of the file, which raises an error instead of stopping at 0.
  EXPECT_THROW(stream.Seek(-1, TSeekOrigin::soBeginning), base::EFileStreamError);
}

// What another user of the machine may have prepared under a name the program is about to
// create: each is refused, and the file behind a link keeps its bytes.
TEST(FileStreamTest, CreatingANewFileNeverWritesThroughWhatIsThere) {
  TempDirectory dir;
  const std::string victim = dir / "victim.txt";
  WriteTextFile(victim, "the user's");
  base::ForceDirectories(dir / "directory");
  WriteTextFile(dir / "existing.txt", "old");
#ifdef _WIN32
  // A hard link is a second name for the same file, so writing through it would change the
  // victim's contents.
  ASSERT_TRUE(CreateHardLinkW(base::Widen(dir / "link.txt").c_str(), base::Widen(victim).c_str(), nullptr));
#else
  // The file facade takes "\\" for "/"; the system calls do not.
  auto posix = [](std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  };
  ASSERT_EQ(::link(posix(victim).c_str(), posix(dir / "link.txt").c_str()), 0);
  // Opening a dangling link in an ordinary creating mode would create the file it points to; the
  // check for nowhere.txt below shows that this did not happen.
  ASSERT_EQ(::symlink(posix(dir / "nowhere.txt").c_str(), posix(dir / "dangling.txt").c_str()), 0);
  ASSERT_EQ(::symlink(posix(victim).c_str(), posix(dir / "symlink.txt").c_str()), 0);
#endif
  for (const char* prepared : {"existing.txt", "directory", "link.txt"
#ifndef _WIN32
                               ,
                               "dangling.txt", "symlink.txt"
#endif
       }) {
    SCOPED_TRACE(prepared);
    // fmCreateNew must fail if the name exists in whatever form, without first looking at or
    // truncating what is there.
    EXPECT_THROW(TFileStream(dir / prepared, TFileOpenMode::fmCreateNew), base::EFileStreamError);
  }
  EXPECT_EQ(ReadTextFile(victim), "the user's");
  EXPECT_EQ(ReadTextFile(dir / "existing.txt"), "old");
#ifndef _WIN32
  EXPECT_FALSE(base::FileExists(dir / "nowhere.txt"));
#endif
  {
    // A free name succeeds, so the refusals above are due to what occupied the names.
    TFileStream fresh(dir / "fresh.txt", TFileOpenMode::fmCreateNew);
    EXPECT_EQ(fresh.Write("new", 3), 3U);
  }
  EXPECT_EQ(ReadTextFile(dir / "fresh.txt"), "new");
}

TEST(FileStreamTest, LastWriteTimeRoundTrips) {
  TempDirectory dir;
  WriteTextFile(dir / "t.txt", "x");
  // 2001-02-03 04:05:06 UTC as a Windows file time.
  const uint64_t time = 126200499060000000;
  {
    TFileStream stream(dir / "t.txt", TFileOpenMode::fmOpenWrite);
    stream.SetLastWriteTime(time);
  }
  // A second stream, opened after the first was closed, shows that the time is stored with the
  // file and was not replaced on closing.
  TFileStream stream(dir / "t.txt", TFileOpenMode::fmOpenRead);
  EXPECT_EQ(stream.LastWriteTime(), time);
}

TEST(FileStreamTest, DirectoryChainsExistenceDeleteAndRename) {
  TempDirectory dir;
  // Both kinds of separator in one path, and below a trailing one as well; neither may disturb the
  // creation of the missing levels.
  const std::string deep = dir / "one\\two/three";
  EXPECT_FALSE(base::DirectoryExists(deep));
  EXPECT_TRUE(base::ForceDirectories(deep + "\\"));
  EXPECT_TRUE(base::DirectoryExists(deep));
  EXPECT_FALSE(base::FileExists(deep));
  EXPECT_TRUE(base::ForceDirectories(deep));  // already there

  const std::string file = deep + "\\f.txt";
  WriteTextFile(file, "data");
  EXPECT_TRUE(base::FileExists(file));
  EXPECT_FALSE(base::DirectoryExists(file));
  EXPECT_FALSE(base::ForceDirectories(file + "\\sub"));  // a file is in the way
#ifdef _WIN32
  // A drive that is not there (a registry value can name one that was removed) is an answer,
  // not an endless climb towards its root.
  for (const char* missing : {"q:\\engine\\bin", "q:/engine", "q:\\", "q:"}) {
    SCOPED_TRACE(missing);
    EXPECT_FALSE(base::DirectoryExists(missing));
    // At most three characters means a bare drive, "q:" or "q:\", where nothing is left to create
    // and the answer is true even though the drive is missing. Longer paths would need a directory
    // on it and fail. The test assumes that the machine has no drive q:.
    EXPECT_EQ(base::ForceDirectories(missing), std::string_view(missing).size() <= 3);
  }
#endif

  WriteTextFile(deep + "\\g.txt", "other");
  // The refused rename leaves the source in place, which the next rename relies on.
  EXPECT_FALSE(base::RenameFile(file, deep + "\\g.txt"));  // never over an existing file
  EXPECT_TRUE(base::RenameFile(file, deep + "\\h.txt"));
  EXPECT_FALSE(base::FileExists(file));
  EXPECT_EQ(ReadTextFile(deep + "\\h.txt"), "data");

  EXPECT_TRUE(base::DeleteFile(deep + "\\h.txt"));
  // A file that is already gone gives false, not an exception.
  EXPECT_FALSE(base::DeleteFile(deep + "\\h.txt"));
  EXPECT_FALSE(base::DeleteFile(deep));  // a directory is not a file
}

TEST(FileStreamTest, TemporaryFilesAreNewAndEmpty) {
  // The file is created on disk, not just named, so the caller has to delete it.
  const std::string first = base::CreateUniqueTempFile();
  const std::string second = base::CreateUniqueTempFile();
  EXPECT_NE(first, second);
  EXPECT_TRUE(base::FileExists(first));
  EXPECT_EQ(ReadTextFile(first), "");
  EXPECT_TRUE(base::DeleteFile(first));
  EXPECT_TRUE(base::DeleteFile(second));
}

#ifdef _WIN32
TEST(FileStreamTest, SharingModesKeepOtherOpenersOut) {
  TempDirectory dir;
  const std::string name = dir / "shared.txt";
  WriteTextFile(name, "x");
  {
    // Windows compares access and sharing in both directions: this holder lets others read but not
    // write, so the reader below gets in and the writer does not.
    TFileStream holder(name, TFileOpenMode::fmOpenRead, TFileShareMode::fmShareDenyWrite);
    TFileStream reader(name, TFileOpenMode::fmOpenRead, TFileShareMode::fmShareDenyNone);
    try {
      TFileStream writer(name, TFileOpenMode::fmOpenReadWrite);
      FAIL() << "opened for writing a file whose holder denies writing";
    } catch (const base::EFileStreamError& e) {
      EXPECT_EQ(e.Message(),
                "Cannot open file \"" + name + "\". " + base::SystemErrorText(kSharingViolation));
    }
  }
  {
    // Exclusive sharing shuts out readers too.
    TFileStream holder(name, TFileOpenMode::fmOpenRead, TFileShareMode::fmShareExclusive);
    EXPECT_THROW(TFileStream(name, TFileOpenMode::fmOpenRead), base::EFileStreamError);
  }
  TFileStream again(name, TFileOpenMode::fmOpenReadWrite);  // free once the holders are gone
}
#else
TEST(FileStreamTest, AShortWriteIsReportedNotRaised) {
  // /dev/full fails every write with "no space left", as a full disk does.
  TFileStream stream("/dev/full", TFileOpenMode::fmOpenWrite);
  // The caller learns of a full disk only by comparing the returned count with the number of bytes
  // it asked to write.
  EXPECT_EQ(stream.Write("abc", 3), 0U);
}
#endif

}  // namespace
