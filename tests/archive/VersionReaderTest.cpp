#include "archive/VersionReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "VersionFixtureFiles.h"
#include "archive/VersionData.h"
#include "archive/VersionResource.h"
#include "base/DateTime.h"
#include "base/FileStream.h"
#include "support/TempDirectory.h"

namespace {

using archive::IsFileNewerByInfo;
using archive::IsFileNewerByName;
using archive::TOverwriteType;
using base::TDateTime;

TDateTime At(int year, int month, int day, int hour, int minute, int second) {
  return base::EncodeDate(year, month, day) + base::EncodeTime(hour, minute, second, 0);
}

// The reference time. DOS times count in steps of two seconds, so 12:00:01 falls into the same
// step as noon, and 12:00:02 is the first time that counts as later.
const TDateTime kNoon = At(2020, 5, 1, 12, 0, 0);

// Copies of the fixtures under names that tell their version and last-write time.
class VersionReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Maps the name of each copy to its source fixture and the time to stamp on it. The early and
    // late names set version against date: v9_late has the lower version but the newer time,
    // v10_early the reverse.
    const std::map<std::string, std::pair<const char*, TDateTime>> files = {
        {"v1234_noon.dll", {"v1.2.3.4.dll", kNoon}},
        {"v1234_noon_copy.dll", {"v1.2.3.4-copy.dll", At(2020, 5, 1, 12, 0, 1)}},  // the same 2 seconds
        {"v1234_later.dll", {"v1.2.3.4.dll", At(2020, 5, 1, 12, 0, 2)}},
        {"v1_10_early.dll", {"v1.10.0.0.dll", At(2019, 1, 1, 0, 0, 0)}},
        {"v10_early.dll", {"v10.0.0.0.dll", At(2019, 1, 1, 0, 0, 0)}},
        {"v9_late.dll", {"v9.9.9.9.dll", At(2021, 1, 1, 0, 0, 0)}},
        {"none_noon.exe", {"no-resources32.exe", kNoon}},
        {"none_later.dll", {"strings-only64.dll", At(2020, 5, 1, 14, 0, 0)}},
    };
    for (const auto& [name, source] : files) {
      testsupport::WriteTextFile(Path(name), testsupport::ReadTextFile(versiontest::Fixture(source.first)));
      // The time is set after the content is written, because writing would itself move the
      // last-write time to the present.
      base::TFileStream file(Path(name), base::TFileOpenMode::fmOpenReadWrite);
      file.SetLastWriteTime(base::DateTimeToFileTime(source.second));
    }
  }

  // Names that are blank are passed as they are.
  std::string Path(const std::string& name) const {
    // Joined to the directory, a blank name would no longer be blank, and the case that passes two
    // spaces would test something else.
    return name.find_first_not_of(' ') == std::string::npos ? name : temp_ / name;
  }

  testsupport::TempDirectory temp_;
};

TEST_F(VersionReaderTest, IsFileNewerByName) {
  struct TCase {
    const char* newFile;
    const char* existingFile;
    TOverwriteType mode;
    // 2 means the new file should replace the existing one, 3 that the existing one stays, 1 that
    // they count as equal, and 0 that no answer can be given.
    uint8_t expected;
  };
  const TCase cases[] = {
      {"v9_late.dll", "v10_early.dll", TOverwriteType::owAlways, 2},
      {"v9_late.dll", "missing.dll", TOverwriteType::owAlways, 2},

      {"v10_early.dll", "v9_late.dll", TOverwriteType::owNever, 3},
      {"v10_early.dll", "missing.dll", TOverwriteType::owNever, 2},
      {"v10_early.dll", "  ", TOverwriteType::owNever, 2},

      {"v1_10_early.dll", "v1234_noon.dll", TOverwriteType::owVersion, 2},
      {"v1234_noon.dll", "v1_10_early.dll", TOverwriteType::owVersion, 3},
      {"v1234_noon.dll", "v1234_noon_copy.dll", TOverwriteType::owVersion, 1},
      {"v10_early.dll", "v9_late.dll", TOverwriteType::owVersion, 2},
      {"none_noon.exe", "none_later.dll", TOverwriteType::owVersion, 1},  // neither has a version
      {"v1234_noon.dll", "none_later.dll", TOverwriteType::owVersion, 2},
      {"none_noon.exe", "v1234_noon.dll", TOverwriteType::owVersion, 3},
      {"v1234_noon.dll", "missing.dll", TOverwriteType::owVersion, 2},

      {"v1234_later.dll", "v1234_noon.dll", TOverwriteType::owDate, 2},
      {"v1234_noon_copy.dll", "v1234_noon.dll", TOverwriteType::owDate, 1},
      {"v1234_noon.dll", "v1234_later.dll", TOverwriteType::owDate, 3},
      {"v9_late.dll", "v10_early.dll", TOverwriteType::owDate, 2},  // versions do not count
      {"missing.dll", "v1234_noon.dll", TOverwriteType::owDate, 0},
      {"v1234_noon.dll", "missing.dll", TOverwriteType::owDate, 0},

      {"v1234_later.dll", "v1234_noon.dll", TOverwriteType::owVersionDate, 2},
      {"v1234_noon_copy.dll", "v1234_noon.dll", TOverwriteType::owVersionDate, 1},
      {"v1234_noon.dll", "v1234_later.dll", TOverwriteType::owVersionDate, 3},
      {"v10_early.dll", "v9_late.dll", TOverwriteType::owVersionDate, 2},  // dates do not count
      {"v9_late.dll", "v10_early.dll", TOverwriteType::owVersionDate, 3},
      {"none_later.dll", "none_noon.exe", TOverwriteType::owVersionDate, 2},  // no versions: dates
      {"none_noon.exe", "none_later.dll", TOverwriteType::owVersionDate, 3},
      {"v1234_noon.dll", "missing.dll", TOverwriteType::owVersionDate, 2},

      {"v1234_later.dll", "v1234_noon.dll", static_cast<TOverwriteType>(5), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFileNewerByName(Path(c.newFile), Path(c.existingFile), c.mode), c.expected)
        << c.newFile << " against " << c.existingFile << " in mode " << static_cast<int>(c.mode);
  }
}

TEST_F(VersionReaderTest, IsFileNewerByInfo) {
  struct TCase {
    // Given as text, which may have fewer than four parts or be empty for no version.
    const char* newVersion;
    TDateTime newDate;
    const char* existingFile;
    TOverwriteType mode;
    uint8_t expected;
  };
  // Two seconds to either side of noon, the smallest distance that DOS times can tell apart.
  const TDateTime later = At(2020, 5, 1, 12, 0, 2);
  const TDateTime earlier = At(2020, 5, 1, 11, 59, 58);
  // The new file exists here only as a version and a date. A short version is valid: 1.2 is older
  // than 1.2.3.4. DOS dates begin in 1980, so 1975 cannot be expressed and gives 0, as does a date
  // that is not a number. In owVersionDate, 2.0 wins despite its earlier date, and the date
  // decides only between equal or absent versions.
  const TCase cases[] = {
      {"0.1", earlier, "v1234_noon.dll", TOverwriteType::owAlways, 2},
      {"9", later, "v1234_noon.dll", TOverwriteType::owNever, 3},
      {"9", later, "missing.dll", TOverwriteType::owNever, 2},

      {"1.2.3.5", earlier, "v1234_noon.dll", TOverwriteType::owVersion, 2},
      {"1.2.3.4", later, "v1234_noon.dll", TOverwriteType::owVersion, 1},
      {"1.2", later, "v1234_noon.dll", TOverwriteType::owVersion, 3},
      {"", later, "none_noon.exe", TOverwriteType::owVersion, 1},
      {"1.0", earlier, "missing.dll", TOverwriteType::owVersion, 2},

      {"", At(2020, 5, 1, 12, 0, 1), "v1234_noon.dll", TOverwriteType::owDate, 1},
      {"", later, "v1234_noon.dll", TOverwriteType::owDate, 2},
      {"", earlier, "v1234_noon.dll", TOverwriteType::owDate, 3},
      {"", kNoon, "missing.dll", TOverwriteType::owDate, 0},
      {"", At(1975, 1, 1, 0, 0, 0), "v1234_noon.dll", TOverwriteType::owDate, 0},  // no DOS date
      {"", std::nan(""), "v1234_noon.dll", TOverwriteType::owDate, 0},

      {"1.2.3.4", later, "v1234_noon.dll", TOverwriteType::owVersionDate, 2},
      {"1.2.3.4", kNoon, "v1234_noon.dll", TOverwriteType::owVersionDate, 1},
      {"1.2.3.4", earlier, "v1234_noon.dll", TOverwriteType::owVersionDate, 3},
      {"2.0", earlier, "v1234_noon.dll", TOverwriteType::owVersionDate, 2},
      {"", later, "none_noon.exe", TOverwriteType::owVersionDate, 2},

      {"1.2.3.4", later, "v1234_noon.dll", static_cast<TOverwriteType>(-1), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFileNewerByInfo(c.newVersion, Path(c.existingFile), c.mode, c.newDate), c.expected)
        << '"' << c.newVersion << "\" against " << c.existingFile << " in mode " << static_cast<int>(c.mode);
  }
}

TEST_F(VersionReaderTest, TheVersionReaderShowsTheFileReadLast) {
  // The comparison reads both files through the one shared reader, the existing file last, so its
  // name and version are what remains to be seen there.
  EXPECT_EQ(IsFileNewerByName(Path("v10_early.dll"), Path("v9_late.dll"), TOverwriteType::owVersion), 2);
  EXPECT_EQ(archive::VersionReader().FileName(), Path("v9_late.dll"));
  EXPECT_EQ(archive::VersionReader().VersionInfo().FileVersion(), "9.9.9.9");
  // Each call returns the same object, so whoever calls it next changes what earlier callers see.
  EXPECT_EQ(&archive::VersionReader(), &archive::VersionReader());
}

#ifdef _WIN32
TEST_F(VersionReaderTest, AnExistingFileHeldExclusivelyCannotBeComparedByDate) {
  // Holds the file open without sharing until the test ends, so that every other attempt to open
  // it fails.
  base::TFileStream holder(Path("v1234_noon.dll"), base::TFileOpenMode::fmOpenRead,
                           base::TFileShareMode::fmShareExclusive);
  // The date equals the file's own, so 1 would be the answer if its time could be read. The two
  // calls after it show that 0 results whichever side is held.
  EXPECT_EQ(IsFileNewerByInfo("1.2.3.4", Path("v1234_noon.dll"), TOverwriteType::owDate, kNoon), 0);
  EXPECT_EQ(IsFileNewerByName(Path("v1234_later.dll"), Path("v1234_noon.dll"), TOverwriteType::owDate), 0);
  EXPECT_EQ(IsFileNewerByName(Path("v1234_noon.dll"), Path("v1234_later.dll"), TOverwriteType::owDate), 0);
}
#endif

}  // namespace

// While a cache lives, a file is read once as long as it keeps its size and last write time; a
// change of either reads it again, and without the cache every reading goes to the file.
TEST_F(VersionReaderTest, ACacheKeepsAFileUntilItsStampChanges) {
  const std::string path = Path("cached.dll");
  // Overwrites the same path with other content and then sets the time, which gives full control
  // over the stamp the cache goes by.
  const auto replaceWith = [&](const char* fixture, TDateTime time) {
    testsupport::WriteTextFile(path, testsupport::ReadTextFile(versiontest::Fixture(fixture)));
    base::TFileStream file(path, base::TFileOpenMode::fmOpenReadWrite);
    file.SetLastWriteTime(base::DateTimeToFileTime(time));
  };
  const auto version = [&] {
    archive::TVersionResource& reader = archive::VersionReader();
    // Setting the name again, even to the same path, makes the reader look at the file anew.
    // Without this call VersionInfo would just show the texts from the previous reading.
    reader.SetFileName(path);
    return reader.VersionInfo().FileVersion();
  };
  // Two fixtures of the same size, which only the time tells apart, and one of another size.
  ASSERT_EQ(testsupport::ReadTextFile(versiontest::Fixture("v1.2.3.4.dll")).size(),
            testsupport::ReadTextFile(versiontest::Fixture("v9.9.9.9.dll")).size());
  ASSERT_NE(testsupport::ReadTextFile(versiontest::Fixture("v1.2.3.4-copy.dll")).size(),
            testsupport::ReadTextFile(versiontest::Fixture("v9.9.9.9.dll")).size());
  {
    // Caching is on for as long as this object exists. It is never handed to the reader, so its
    // scope alone decides.
    const archive::TVersionDataCache cache;
    replaceWith("v1.2.3.4.dll", kNoon);
    EXPECT_EQ(version(), "1.2.3.4");
    // The content is different but size and time are not, so the old version is still reported.
    // This is the proof that the file was not read again.
    replaceWith("v9.9.9.9.dll", kNoon);
    EXPECT_EQ(version(), "1.2.3.4") << "the same stamp is taken for the same file";
    replaceWith("v9.9.9.9.dll", At(2020, 5, 1, 12, 0, 2));
    EXPECT_EQ(version(), "9.9.9.9");
    // Here the time stays as it was and only the size differs.
    replaceWith("v1.2.3.4-copy.dll", At(2020, 5, 1, 12, 0, 2));
    EXPECT_EQ(version(), "1.2.3.4") << "another size";
    // A kept entry must not answer for a file that is gone.
    base::DeleteFile(path);
    EXPECT_EQ(version(), "");
  }
  replaceWith("v1.2.3.4.dll", kNoon);
  EXPECT_EQ(version(), "1.2.3.4");
  // The same swap under an unchanged stamp as above, now with the opposite result because the
  // cache has ended with its block.
  replaceWith("v9.9.9.9.dll", kNoon);
  EXPECT_EQ(version(), "9.9.9.9") << "without a cache the file is read again";
}

// A note that a file has no version information (its digest's thread saw that it does not begin
// with "MZ") answers for it while the cache lives and the file keeps the noted stamp; another
// stamp, or the end of the cache, reads the file again.
TEST_F(VersionReaderTest, ANoteOfNoVersionAnswersForTheFileWithTheSameStamp) {
  const std::string path = Path("noted.dll");
  testsupport::WriteTextFile(path, testsupport::ReadTextFile(versiontest::Fixture("v1.2.3.4.dll")));
  const auto version = [&] {
    archive::TVersionResource& reader = archive::VersionReader();
    reader.SetFileName(path);
    return reader.VersionInfo().FileVersion();
  };
  const base::TFileStamp stamp = *base::ReadFileStamp(path);
  {
    const archive::TVersionDataCache cache;
    archive::NoteFileWithoutVersionData(path, stamp);
    EXPECT_EQ(version(), "") << "the note is taken for the file";
  }
  {
    const archive::TVersionDataCache cache;
    EXPECT_EQ(version(), "1.2.3.4") << "the notes ended with the cache before";
  }
  {
    const archive::TVersionDataCache cache;
    archive::NoteFileWithoutVersionData(path, {stamp.size + 1, stamp.lastWriteTime});
    EXPECT_EQ(version(), "1.2.3.4") << "a note of another stamp";
  }
}
