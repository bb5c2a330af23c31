#include "base/WindowsApi.h"

#include "model/InstallPass.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "model/InstallFileSystem.h"
#include "model/InstallRecord.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/VornRegistry.h"
#include "support/TempDirectory.h"

namespace {

constexpr const char* kRecordKey = "\\SOFTWARE\\TarvenicTest\\model\\InstallPass";
// "Файл.txt", and the same name in capitals.
constexpr const char* kCyrillicName = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt";
constexpr const char* kCyrillicCapitals = "\xD0\xA4\xD0\x90\xD0\x99\xD0\x9B.TXT";

std::string RecordedTemporaryFile() {
  return platform::ReadRegString(4, kRecordKey, "TemporaryFile", "");
}

class InstallPassTest : public ::testing::Test {
 protected:
  InstallPassTest() {
    platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
    platform::OpenKeyRestricted(registry, kRecordKey, true);
    model::SetInstallRecordKey(kRecordKey);
  }
  ~InstallPassTest() override {
    model::SetInstallRecordKey("");
    platform::DeleteRegKey(4, kRecordKey);
  }

  testsupport::TempDirectory temp_;
};

// The first question about a directory lists it; afterwards the listing answers for the names it
// does not hold, and for those the pass itself wrote. A directory that is not there yet is asked
// again once it is.
TEST_F(InstallPassTest, ADirectoryIsListedOnceAndAnswersForTheNamesItDoesNotHold) {
  testsupport::WriteTextFile(temp_ / "Present.txt", "12345");
  testsupport::WriteTextFile(temp_ / kCyrillicName, "x");
  const std::string later = temp_ / "later\\a.txt";
  {
    model::TInstallPass pass;
    ASSERT_EQ(model::TInstallPass::Current(), &pass);
    const std::optional<base::TFileStamp> stamp = model::DestinationStamp(temp_ / "PRESENT.TXT");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 5);
    EXPECT_TRUE(model::DestinationExists(temp_ / kCyrillicCapitals));
    EXPECT_FALSE(model::DestinationExists(temp_ / "absent.txt"));

    // Put there behind the pass's back: the listing does not see it; written by the pass: it does.
    testsupport::WriteTextFile(temp_ / "behind.txt", "b");
    EXPECT_FALSE(model::DestinationExists(temp_ / "behind.txt"));
    EXPECT_FALSE(model::DestinationStamp(temp_ / "behind.txt"));
    pass.Written(temp_ / "Behind.txt");
    EXPECT_TRUE(model::DestinationExists(temp_ / "behind.txt"));
    EXPECT_EQ(model::DestinationStamp(temp_ / "behind.txt")->size, 1);

    EXPECT_FALSE(model::DestinationExists(later));
    base::ForceDirectories(base::ExtractFilePath(later));
    testsupport::WriteTextFile(later, "a");
    EXPECT_TRUE(model::DestinationExists(later));

    // An inner pass takes over; once it ends the outer one lists its directories again.
    testsupport::WriteTextFile(temp_ / "during.txt", "d");
    {
      model::TInstallPass inner;
      EXPECT_EQ(model::TInstallPass::Current(), &inner);
      EXPECT_TRUE(model::DestinationExists(temp_ / "during.txt"));
    }
    EXPECT_EQ(model::TInstallPass::Current(), &pass);
    testsupport::WriteTextFile(temp_ / "after.txt", "a");
    EXPECT_TRUE(model::DestinationExists(temp_ / "after.txt"));
  }
  EXPECT_EQ(model::TInstallPass::Current(), nullptr);
  // Without a pass the file system answers.
  testsupport::WriteTextFile(temp_ / "outside.txt", "o");
  EXPECT_TRUE(model::DestinationExists(temp_ / "outside.txt"));
  EXPECT_FALSE(model::DestinationExists(temp_ / "absent.txt"));
}

// The copies into one directory are named in one staging directory inside it, which the record
// names; the next directory gets one of its own, and the end of the pass removes the last, with
// whatever copy was left in it, and its trace in the record.
TEST_F(InstallPassTest, CopiesAreMadeInAStagingDirectoryThatTheRecordNames) {
  const std::string first = temp_ / "first";
  const std::string second = temp_ / "second";
  base::ForceDirectories(first);
  base::ForceDirectories(second);
  std::string firstStaging;
  std::string secondStaging;
  std::string leftCopy;
  {
    model::TInstallPass pass;
    const std::optional<std::string> a = pass.NewCopyName(first);
    const std::optional<std::string> b = pass.NewCopyName(first + "\\");
    ASSERT_TRUE(a && b);
    firstStaging = base::RemoveBackslash(base::ExtractFilePath(*a));
    EXPECT_EQ(base::RemoveBackslash(base::ExtractFilePath(firstStaging)), first);
    EXPECT_TRUE(model::IsCopyTemporaryFileName(firstStaging)) << firstStaging;
    EXPECT_TRUE(model::IsCopyTemporaryFileName(*a)) << *a;
    EXPECT_NE(*a, *b);
    EXPECT_EQ(base::RemoveBackslash(base::ExtractFilePath(*b)), firstStaging);
    EXPECT_TRUE(base::DirectoryExists(firstStaging));
    EXPECT_FALSE(base::FileExists(*a));
    // Held while in use: nobody can rename or remove it to put a link in its place.
    EXPECT_FALSE(MoveFileW(base::Widen(firstStaging).c_str(), base::Widen(first + "\\moved").c_str()));
    EXPECT_FALSE(RemoveDirectoryW(base::Widen(firstStaging).c_str()));
    EXPECT_TRUE(base::DirectoryExists(firstStaging));
    // A name somebody put there before the copy is passed over, and what is under it stays.
    const std::string planted = firstStaging + "\\vrn3.tmp";
    ASSERT_EQ(base::ExtractFileName(*b), "vrn2.tmp");
    testsupport::WriteTextFile(planted, "planted");
    const std::optional<std::string> afterPlanted = pass.NewCopyName(first);
    ASSERT_TRUE(afterPlanted);
    EXPECT_EQ(base::ExtractFileName(*afterPlanted), "vrn4.tmp");
    EXPECT_EQ(testsupport::ReadTextFile(planted), "planted");
    EXPECT_EQ(RecordedTemporaryFile(), firstStaging);

    const std::optional<std::string> c = pass.NewCopyName(second);
    ASSERT_TRUE(c);
    secondStaging = base::RemoveBackslash(base::ExtractFilePath(*c));
    EXPECT_EQ(base::RemoveBackslash(base::ExtractFilePath(secondStaging)), second);
    EXPECT_FALSE(base::DirectoryExists(firstStaging));
    EXPECT_EQ(RecordedTemporaryFile(), secondStaging);
    // A copy that its failure did not delete.
    testsupport::WriteTextFile(*c, "part");
    leftCopy = *c;
  }
  EXPECT_FALSE(base::FileExists(leftCopy));
  EXPECT_FALSE(base::DirectoryExists(secondStaging));
  EXPECT_EQ(RecordedTemporaryFile(), "");
}

// What a killed run left: the next run removes the copies of the staging directory the record
// names, and the directory with them; a file of another form in it stays, and so does the
// directory then.
TEST_F(InstallPassTest, TheRecordedStagingDirectoryOfAKilledRunIsRemoved) {
  for (bool usersFileInside : {false, true}) {
    SCOPED_TRACE(usersFileInside ? "a user's file inside" : "copies only");
    const std::optional<std::string> staging = model::NewStagingDirectory(temp_.Path());
    ASSERT_TRUE(staging);
    const std::string copy = model::NewTemporaryFile(*staging);
    const std::string users = *staging + "\\notes.txt";
    if (usersFileInside) testsupport::WriteTextFile(users, "mine");
    model::RecordTemporaryFile(*staging);

    model::RemoveRecordedTemporaryFile(kRecordKey);
    EXPECT_FALSE(base::FileExists(copy));
    EXPECT_EQ(base::DirectoryExists(*staging), usersFileInside);
    EXPECT_EQ(base::FileExists(users), usersFileInside);
    EXPECT_EQ(RecordedTemporaryFile(), "");
  }
}

}  // namespace
