// Installation records in the test prefix's real registry: finding a record by the program's date
// and size, the first free name, deleting a record with its local copies and the keys it leaves
// empty, the temporary files of copies under way, and the list of unfinished business.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "engine/InstallRecords.h"
#include "model/InstallFileSystem.h"
#include "model/InstallRecord.h"
#include "platform/RegistryKeys.h"
#include "platform/TempFiles.h"
#include "platform/VornRegistry.h"
#include "support/TempDirectory.h"

namespace {

using engine::TProgramIdentity;
using testsupport::ReadTextFile;
using testsupport::WriteTextFile;

// Dates count in days with the time of day as the fraction, so 45000.5 is noon and 45000.25 is six
// in the morning of the same day.
constexpr double kDate = 45000.5;
constexpr double kUtcDate = 45000.25;  // kDate in a zone six hours east of UTC
// About 2.3e-5 of a day. The cases below take this distance as another program, while the 5e-8 of
// a day (about 4 ms) in the match by date and size still counts as the same date.
constexpr double kTwoSeconds = 2.0 / 86400;
constexpr double kOneHour = 1.0 / 24;

// Without utcDate, a record as written before records held the UTC date too.
void WriteRecord(const std::string& name, const std::string& path, double date, std::optional<int32_t> size,
                 std::optional<double> utcDate = std::nullopt) {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  // A fatal assertion in a helper returns from the helper only. The calling test would go on
  // without the record, so its later expectations fail as well.
  ASSERT_TRUE(
      platform::OpenKeyRestricted(registry, std::string(engine::kInstallRecordsKey) + "\\" + name, true));
  registry.WriteString("Path", path);
  registry.WriteDateTime("CreationDate", date);
  // A missing size leaves the value out altogether instead of writing 0, which is what the case of
  // the skipped record needs.
  if (size) registry.WriteInteger("Size", *size);
  if (utcDate) registry.WriteDateTime("CreationDateUtc", *utcDate);
}

// The registry outlives the process, so cleaning before each test covers a run that stopped
// midway, and cleaning after it leaves nothing for other suites.
class InstallRecordsTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override { engine_test::RemoveInstallerRegistryState(); }
};

TEST_F(InstallRecordsTest, FindingAndCreatingRecords) {
  // One row: the records already there, the program looked for, whether a missing record may be
  // made, and the key and record names expected afterwards. An empty key means that no record is
  // found.
  struct TCase {
    const char* what;
    // A function rather than data, because the records must be written after the loop has cleaned
    // the registry for this row, not while the table is being built.
    std::function<void()> existing;
    TProgramIdentity program;
    bool create;
    std::string key;
    std::vector<std::string> names;
  };
  const std::string base = engine::kInstallRecordsKey;
  const TProgramIdentity program{"C:\\setup\\ProjectBDE.exe", kDate, 1000, kUtcDate};
  // Together the rows fix the rule for a match: the size must agree, and so must at least one of
  // the local date and the UTC date. Install1 as the expected key beside an existing Install0
  // therefore means that the record was rejected and a new one made.
  const std::vector<TCase> cases = {
      {"no records", [] {}, program, true, base + "\\Install0", {"Install0"}},
      {"nothing to find", [] {}, program, false, "", {}},
      {"the first free number, ignoring case",
       [] {
         // Both records are dated a day later than the program, so neither matches. Numbers 0 and
         // 2 are taken, which leaves 1 as the first free one.
         WriteRecord("Install0", "a", kDate + 1, 1000);
         WriteRecord("install2", "b", kDate + 1, 1000);
       },
       program,
       true,
       base + "\\Install1",
       {"Install0", "install2", "Install1"}},
      {"a match by date and size",
       [] { WriteRecord("Install7", "C:\\old\\setup.exe", kDate + 5e-8, 1000); },
       program,
       false,
       base + "\\Install7",
       {"Install7"}},
      {"two seconds apart is another program",
       [] { WriteRecord("Install0", "C:\\setup\\ProjectBDE.exe", kDate + kTwoSeconds, 1000); },
       program,
       true,
       base + "\\Install1",
       {"Install0", "Install1"}},
      {"the UTC date matches after the offset from UTC changed by an hour",
       [] { WriteRecord("Install3", "C:\\setup\\ProjectBDE.exe", kDate - kOneHour, 1000, kUtcDate); },
       program,
       false,
       base + "\\Install3",
       {"Install3"}},
      {"the local date matches where the UTC date moved (a file system of local times)",
       [] { WriteRecord("Install3", "C:\\setup\\ProjectBDE.exe", kDate, 1000, kUtcDate + kOneHour); },
       program,
       false,
       base + "\\Install3",
       {"Install3"}},
      {"both dates two seconds apart is another program",
       [] {
         // Both dates have to be moved here: with either one left equal, the record would match as
         // in the two rows before.
         WriteRecord("Install0", "C:\\setup\\ProjectBDE.exe", kDate + kTwoSeconds, 1000,
                     kUtcDate + kTwoSeconds);
       },
       program,
       true,
       base + "\\Install1",
       {"Install0", "Install1"}},
      {"the UTC date matches, the size does not",
       [] { WriteRecord("Install0", "C:\\setup\\ProjectBDE.exe", kDate - kOneHour, 999, kUtcDate); },
       program,
       true,
       base + "\\Install1",
       {"Install0", "Install1"}},
      {"same date, other size",
       [] { WriteRecord("Install0", "C:\\setup\\ProjectBDE.exe", kDate, 999); },
       program,
       true,
       base + "\\Install1",
       {"Install0", "Install1"}},
      {"a record without Size is skipped",
       [] { WriteRecord("Install0", "C:\\setup\\ProjectBDE.exe", kDate, std::nullopt); },
       program,
       true,
       base + "\\Install1",
       {"Install0", "Install1"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, not for each row, so the records of the previous row
    // have to go here.
    engine_test::RemoveInstallerRegistryState();
    c.existing();
    // 12345.25 stands for the date of this run. It differs from the program's dates, so the check
    // of LastRunDate below cannot pass on a value copied from one of them.
    const std::string key = engine::FindInstallRecord(c.program, {12345.25, std::nullopt}, c.create);
    EXPECT_EQ(key, c.key);
    std::vector<std::string> names = engine_test::InstallRecordNames();
    std::vector<std::string> expected = c.names;
    // The order in which the subkeys are listed is not part of the test, so both lists are sorted.
    // The sort respects case: Install1 comes before install2.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // Looking without permission to create must not leave traces. Opening the parent key in
    // creating mode would pass the other checks and fail this one.
    if (!c.create && expected.empty()) {
      const platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
      EXPECT_FALSE(platform::KeyExists(registry, engine::kInstallRecordsKey)) << "a lookup left an empty key";
    }
    // Without a record there are no values to read back.
    if (key.empty()) continue;
    platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(platform::OpenKeyRestricted(record, key, false));
    // This holds for found records too. Install7 was written with C:\old\setup.exe, so finding it
    // must replace the path by the program's present one, as well as renew the date of the last
    // run.
    EXPECT_EQ(record.ReadString("Path"), program.path);
    EXPECT_EQ(record.ReadDateTime("LastRunDate"), 12345.25);
  }
}

TEST_F(InstallRecordsTest, ANewRecordCarriesTheProgramAndTheSelfExtractingSetup) {
  // The second argument describes the run: the 0 comes back as LastRunDate, and the optional path
  // as SelfExtract.
  const std::string key = engine::FindInstallRecord({"C:\\t\\ProjectBDE.exe", kDate, 4096, kUtcDate},
                                                    {0, std::string("D:\\Setup.exe")}, true);
  platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(platform::OpenKeyRestricted(record, key, false));
  EXPECT_EQ(record.ReadString("Path"), "C:\\t\\ProjectBDE.exe");
  EXPECT_EQ(record.ReadDateTime("CreationDate"), kDate);
  EXPECT_EQ(record.ReadDateTime("CreationDateUtc"), kUtcDate);
  EXPECT_EQ(record.ReadInteger("Size"), 4096);
  EXPECT_EQ(record.ReadDateTime("LastRunDate"), 0.0);
  EXPECT_EQ(record.ReadString("SelfExtract"), "D:\\Setup.exe");
}

TEST_F(InstallRecordsTest, TheProgramsIdentityIsItsFileDateAndSize) {
  const std::string file = platform::UnusedTemporaryName(".tmp");
  {
    // The inner block ends the stream's life, so the file is no longer held open when its identity
    // is read.
    base::TFileStream stream(file, base::TFileOpenMode::fmCreate);
    stream.Write("12345", 5);
    // The file is dated 12:00:01, and the identity is expected to say 12:00:00: odd seconds go
    // down to the even one.
    stream.SetLastWriteTime(base::DateTimeToFileTime(kDate + 1.0 / 86400));  // one odd second
  }
  const std::optional<TProgramIdentity> identity = engine::ReadProgramIdentity(file);
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->size, 5U);
  // The tolerance of 1e-9 day is below a tenth of a millisecond. It allows for rounding in the
  // conversions, yet an identity that kept the odd second would be off by 1.2e-5 and fail.
  EXPECT_NEAR(identity->date, kDate, 1e-9) << "file system dates count in 2 seconds";
  base::DeleteFile(file);
  // A file that does not exist gives no identity, rather than an error or an identity of zeros.
  EXPECT_FALSE(engine::ReadProgramIdentity(file).has_value());
}

// File dates outside the years of DOS dates are common (builds and archives that set 1970): the
// program is identified and finds its record as with any other date.
TEST_F(InstallRecordsTest, AProgramDatedOutsideTheDosYearsFindsItsRecord) {
  struct TCase {
    const char* what;
    double written;  // local time, with an odd second
    double identity;
  };
  const auto at = [](int year, int month, int day, int hour, int minute, int second) {
    return base::ComposeDateTime(base::EncodeDate(year, month, day),
                                 base::EncodeTime(hour, minute, second, 0));
  };
  // The rows stand on both sides of each end of the DOS years, 1980 to 2107. In each the odd
  // second goes down by one, as 23:59:59 to 23:59:58, without moving the date to another year.
  const std::vector<TCase> cases = {
      {"the Unix epoch", at(1970, 1, 1, 0, 0, 1), at(1970, 1, 1, 0, 0, 0)},
      {"the last second before the DOS years", at(1979, 12, 31, 23, 59, 59), at(1979, 12, 31, 23, 59, 58)},
      {"the first DOS year", at(1980, 1, 1, 0, 0, 1), at(1980, 1, 1, 0, 0, 0)},
      {"the last DOS year", at(2107, 12, 31, 23, 59, 59), at(2107, 12, 31, 23, 59, 58)},
      {"after the DOS years", at(2108, 1, 1, 0, 0, 1), at(2108, 1, 1, 0, 0, 0)},
  };
  const std::string file = platform::UnusedTemporaryName(".tmp");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine_test::RemoveInstallerRegistryState();
    {
      base::TFileStream stream(file, base::TFileOpenMode::fmCreate);
      stream.Write("12345", 5);
      stream.SetLastWriteTime(base::DateTimeToFileTime(c.written));
    }
    const std::optional<TProgramIdentity> identity = engine::ReadProgramIdentity(file);
    ASSERT_TRUE(identity.has_value());
    EXPECT_NEAR(identity->date, c.identity, 1e-9);
    // The expected UTC date is converted from the expected local date, so the check does not
    // depend on the time zone the tests run in.
    EXPECT_NEAR(identity->utcDate, base::FileTimeToUtcDateTime(base::DateTimeToFileTime(c.identity)), 1e-9);
    const std::string key = engine::FindInstallRecord(*identity, {}, true);
    EXPECT_EQ(key, std::string(engine::kInstallRecordsKey) + "\\Install0");
    // The identity is read from the file again, as a new start would do, and creation is off. The
    // date written to the registry must therefore match the one freshly read.
    EXPECT_EQ(engine::FindInstallRecord(*engine::ReadProgramIdentity(file), {}, false), key)
        << "the next start finds the record";
  }
  base::DeleteFile(file);
}

TEST_F(InstallRecordsTest, DeletingTheLastRecordRemovesItsCopiesAndTheEmptyKeys) {
  for (bool sibling : {false, true}) {
    SCOPED_TRACE(sibling ? "with a sibling" : "alone");
    engine_test::RemoveInstallerRegistryState();
    const std::string localCopy = platform::UnusedTemporaryName(".1");
    // The copy must really exist, or the check after the deletion would pass without anything
    // having been deleted.
    WriteTextFile(localCopy, "downloaded");
    // A damaged record may name any file as a local copy: only a name the installer makes goes.
    const std::string users = base::ChangeFileExt(localCopy, ".doc");
    WriteTextFile(users, "the user's");
    const std::string key = engine::FindInstallRecord({"C:\\p.exe", kDate, 1}, {}, true);
    // A second record, so that the first deletion has to leave the parent key in place and only
    // the second one finds it empty.
    WriteRecord("Install5", "C:\\other.exe", kDate, 2);
    platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(platform::OpenKeyRestricted(registry, key + "\\Group1", true));
    // The blanks around the name are deliberate: the file must be found and deleted in spite of
    // them.
    registry.WriteString("LocalFile", "  " + localCopy + " ");
    ASSERT_TRUE(platform::OpenKeyRestricted(registry, key + "\\Group2", true));
    registry.WriteString("LocalFile", users);
    if (sibling) {
      // A key beside Install, under the key that both share. It has to keep the shared key from
      // being removed as empty.
      ASSERT_TRUE(platform::OpenKeyRestricted(registry, "\\Software\\Tarvenic\\Library", true));
    }
    // The object still holds the key it opened last. Without the sibling that is Group2, which the
    // deletion is about to remove.
    registry.CloseKey();

    engine::DeleteInstallRecord(key);
    EXPECT_FALSE(base::FileExists(localCopy));
    EXPECT_EQ(ReadTextFile(users), "the user's");
    base::DeleteFile(users);
    EXPECT_EQ(engine_test::InstallRecordNames(), std::vector<std::string>{"Install5"});
    // With Install5 gone the parent has no records left and must go too. The key above it goes
    // only when the sibling is absent.
    engine::DeleteInstallRecord(std::string(engine::kInstallRecordsKey) + "\\Install5");
    EXPECT_FALSE(platform::KeyExists(registry, engine::kInstallRecordsKey));
    EXPECT_EQ(platform::KeyExists(registry, engine::kTarvenicKey), sibling);
  }
  engine::DeleteInstallRecord("");  // no record: nothing happens
}

// A file named as the copy of an install file names its temporary file, created.
std::string CopyTemporaryFile() {
  // Only the directory of this name is used. The file itself gets its name from NewTemporaryFile,
  // since the removal goes by the form of the name.
  const std::string beside = platform::UnusedTemporaryName(".tmp");
  return model::NewTemporaryFile(base::RemoveBackslash(base::ExtractFilePath(beside)));
}

// A copy's temporary file is named in the record while the copy runs; what a killed run left is
// removed by the next run that finds the record, and by the deletion of the record. A copy that
// finished is not the record's any more, and a damaged record that names a user's file deletes
// nothing.
TEST_F(InstallRecordsTest, TheTemporaryFileOfACopyUnderWayIsRemovedThroughTheRecord) {
  // Killed leaves both the file and its trace in the record, finished has dropped the trace, and
  // users has a trace that names a file the installer did not make.
  enum class TState { killed, finished, users };
  for (bool throughDeletion : {false, true}) {
    for (TState state : {TState::killed, TState::finished, TState::users}) {
      SCOPED_TRACE(std::string(throughDeletion ? "deleting the record, " : "a new run finding the record, ") +
                   (state == TState::killed     ? "killed"
                    : state == TState::finished ? "finished"
                                                : "users"));
      engine_test::RemoveInstallerRegistryState();
      const std::string key = engine::FindInstallRecord({"C:\\p.exe", kDate, 1}, {}, true);
      // RecordTemporaryFile and ForgetTemporaryFile take no key. They work on the record set here,
      // so this has to come before them.
      model::SetInstallRecordKey(key);
      const std::string file =
          state == TState::users ? platform::UnusedTemporaryName(".tmp") : CopyTemporaryFile();
      if (state == TState::users) WriteTextFile(file, "the user's");
      model::RecordTemporaryFile(file);
      if (state == TState::finished) model::ForgetTemporaryFile();
      // Ends the copying run's hold on the record. The removal that follows is given the key
      // itself, as a later run would do it.
      model::SetInstallRecordKey("");

      if (throughDeletion) {
        engine::DeleteInstallRecord(key);
      } else {
        model::RemoveRecordedTemporaryFile(key);
        platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(platform::OpenKeyRestricted(registry, key, false));
        // The trace goes in all three states, even where the named file is left alone, while the
        // record stays.
        EXPECT_FALSE(registry.ValueExists("TemporaryFile"));
        EXPECT_EQ(engine_test::InstallRecordNames(), std::vector<std::string>{"Install0"});
      }
      // Only the killed copy's file may disappear. The finished file is no longer named in the
      // record, and the user's file is named there but not recognised as a copy.
      EXPECT_EQ(base::FileExists(file), state != TState::killed);
      base::DeleteFile(file);
    }
  }
  model::RecordTemporaryFile("C:\\x.tmp");  // without a record: nothing, no error
  model::ForgetTemporaryFile();
  model::RemoveRecordedTemporaryFile("");
}

// The record's key is kept open between the copies; a record deleted and made anew under the
// same name still takes the trace.
TEST_F(InstallRecordsTest, TheTraceOutlivesARecordMadeAnewUnderTheSameName) {
  engine_test::RemoveInstallerRegistryState();
  const std::string key = engine::FindInstallRecord({"C:\\p.exe", kDate, 1}, {}, true);
  model::SetInstallRecordKey(key);
  model::RecordTemporaryFile("C:\\first.tmp");
  // The record is deleted while the model still has it set, so whatever was kept open now belongs
  // to a deleted key.
  engine::DeleteInstallRecord(key);
  // The name must be the same again, otherwise the next trace would go to a record other than the
  // one examined below.
  ASSERT_EQ(engine::FindInstallRecord({"C:\\p.exe", kDate, 1}, {}, true), key);
  model::RecordTemporaryFile("C:\\second.tmp");
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(platform::OpenKeyRestricted(registry, key, false));
  EXPECT_EQ(registry.ReadString("TemporaryFile"), "C:\\second.tmp");
  // The key is state of the process, not of the fixture, so it is cleared here for the tests that
  // follow.
  model::SetInstallRecordKey("");
}

TEST_F(InstallRecordsTest, UnfinishedBusinessIsKeptUnderTheRecord) {
  const std::string key = engine::FindInstallRecord({"C:\\p.exe", kDate, 1}, {}, true);
  // Each entry is read back as the name, a semicolon and the kind: 1 for the file and 0 for the
  // component.
  engine::AddUnfinishedBusiness(key, "C:\\TEMP\\x.bat", engine::kUnfinishedFile);
  engine::AddUnfinishedBusiness(key, "BDEFile3", engine::kUnfinishedComponent);
  std::vector<std::string> lines = engine::ReadUnfinishedBusiness(key);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"BDEFile3;0", "C:\\TEMP\\x.bat;1"}));
  engine::ClearUnfinishedBusiness(key);
  EXPECT_TRUE(engine::ReadUnfinishedBusiness(key).empty());
  engine::ClearUnfinishedBusiness(key);  // a missing list is no error

  const std::string noRecord =
      "The TInstall could not either write or read unfinished business from the registry";
  // Reading, adding and clearing must each raise the same error when the key is empty, unlike
  // deleting a record, which accepts an empty key silently.
  for (const std::function<void()>& access : std::vector<std::function<void()>>{
           [] { engine::AddUnfinishedBusiness("", "x", 1); }, [] { engine::ReadUnfinishedBusiness(""); },
           [] { engine::ClearUnfinishedBusiness(""); }}) {
    try {
      access();
      // A failure that does not end the test, so the remaining calls are still tried.
      ADD_FAILURE() << "no error without a record";
    } catch (const base::IEInstall& error) {
      EXPECT_EQ(error.what(), noRecord);
    }
  }
}

}  // namespace
