/*
 * Checks the routines that ask Windows about its folders, temporary names, short paths and free
 * disk space. Expected values come from direct Windows calls where they vary by machine, and are
 * fixed where the test prefix settles them. Some tests change the environment or the current
 * directory, which the whole process shares, and put them back for the tests that follow.
 */
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "platform/DiskSpace.h"
#include "platform/ShortPath.h"
#include "platform/SystemFolders.h"
#include "platform/TempFiles.h"
#include "support/TempDirectory.h"

namespace {

// Sets an environment variable for the test and puts the old value back afterwards.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const wchar_t* name, const std::string& value) : name_(name) {
    wchar_t buffer[32768];
    // A result of 32768 or more would be the size needed instead of a length, with no usable text
    // in the buffer.
    const DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
    if (length > 0 && length < 32768) saved_ = std::wstring(buffer, length);
    SetEnvironmentVariableW(name, base::Widen(value).c_str());
  }
  // A null value removes the variable, which undoes the constructor when nothing had been saved.
  ~TScopedEnvironment() { SetEnvironmentVariableW(name_, saved_ ? saved_->c_str() : nullptr); }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive the object; the callers pass literals.
  const wchar_t* name_;
  std::optional<std::wstring> saved_;
};

TEST(SystemFoldersTest, TheWindowsAndSystemDirectoriesOfThePrefix) {
  EXPECT_EQ(platform::WindowsFolder(), "C:\\windows");
  EXPECT_EQ(platform::SystemFolder(), "C:\\windows\\system32");
  EXPECT_EQ(base::ExtractFileName(platform::ProgramFilePath()), "platform_tests.exe");
}

// Names nobody could have prepared: random, unused, and the only ones a recorded name may delete.
TEST(TemporaryNameTest, NamesAreRandomUnusedAndRecognisedOnlyInTheirOwnForm) {
  wchar_t tempPath[MAX_PATH + 1];
  // GetTempPathW ends its result with a backslash, and ExtractFilePath is expected to keep one
  // too, so the two can be compared directly below.
  const std::string tempDirectory =
      base::Narrow(std::wstring_view(tempPath, GetTempPathW(MAX_PATH + 1, tempPath)));
  const std::regex ownName(R"(TVS[0-9A-F]{16}\.bat)");

  const std::string first = platform::UnusedTemporaryName(".bat");
  const std::string second = platform::UnusedTemporaryName(".bat");
  // No file is made under the first name, so a mere search for an unused one could return it
  // again; the difference has to come from the random digits.
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(base::ExtractFilePath(name), tempDirectory);
    EXPECT_TRUE(std::regex_match(base::ExtractFileName(name), ownName)) << name;
    EXPECT_FALSE(base::FileExists(name)) << name;
    EXPECT_TRUE(platform::IsInstallerTemporaryName(name, ".bat")) << name;
    EXPECT_FALSE(platform::IsInstallerTemporaryName(name, ".1")) << name;
  }
  // Skips "TVS" and takes the sixteen digits: "TVS0123456789ABCDEF.bat" gives "0123456789ABCDEF".
  // The names below reuse them, so that each is close to an acceptable one.
  const std::string digits = base::ExtractFileName(first).substr(3, 16);
  for (const std::string& other : {
           tempDirectory + "bat1A.tmp",                           // an older form of name
           tempDirectory + "TVS" + digits.substr(1) + ".bat",     // a digit short
           tempDirectory + "TVS" + digits + ".doc",               // another extension
           tempDirectory + "TVS" + digits,                        // no extension
           tempDirectory + "TVS" + digits + ".bat.exe",           // two extensions
           tempDirectory + "TVSXYZ" + digits.substr(3) + ".bat",  // not hexadecimal
           tempDirectory + "sub\\TVS" + digits + ".bat",          // below the directory
           tempDirectory + "..\\TVS" + digits + ".bat",           // above it
           "C:\\windows\\TVS" + digits + ".bat",                  // elsewhere
           std::string(),
       }) {
    EXPECT_FALSE(platform::IsInstallerTemporaryName(other, ".bat")) << other;
  }
}

TEST(TemporaryNameTest, AMissingTemporaryDirectoryRaises) {
  testsupport::TempDirectory directory;
  // Windows looks at TMP first and then at TEMP, so both have to point to the missing directory.
  // They are destroyed before directory is, which restores the environment first.
  TScopedEnvironment tmp(L"TMP", directory / "missing");
  TScopedEnvironment temp(L"TEMP", directory / "missing");
  try {
    platform::UnusedTemporaryName(".bat");
    FAIL() << "no error";
  } catch (const base::EAPIRoutines& e) {
    EXPECT_STREQ(e.what(), "Cannot create a temporary file");
  }
}

TEST(ShortPathNameTest, LongNamesGetTheirShortFormMissingOnesNothing) {
  testsupport::TempDirectory directory;
  const std::string longDirectory = directory / "A long directory name";
  ASSERT_TRUE(base::ForceDirectories(longDirectory));
  // Spaces and a four-letter extension cannot occur in an 8.3 name, so the short form has to
  // differ from this one.
  const std::string longFile = longDirectory + "\\a long file name.text";
  testsupport::WriteTextFile(longFile, "x");

  const std::string shortFile = platform::ShortPathName(longFile);
  EXPECT_NE(shortFile, longFile);
  EXPECT_EQ(shortFile.find(' '), std::string::npos) << shortFile;
  // Reading through the short path shows that it leads to the same file.
  EXPECT_EQ(testsupport::ReadTextFile(shortFile), "x");
  EXPECT_EQ(platform::ShortPathName(directory / "missing.txt"), "");
}

TEST(DiskFreeTest, ExistingDrivesReportFreeBytesOthersMinusOne) {
  // A letter that names no drive in this prefix.
  const DWORD drives = GetLogicalDrives();
  // Drives count from 1 for A:, and drive n has bit n - 1 in the mask, so Z: is 26 with bit 25.
  // The search goes down from there to D: and ends at 3 if all of those letters are taken, which
  // the ASSERT then reports.
  int missing = 26;
  while (missing > 3 && (drives & (1u << (missing - 1))) != 0) --missing;
  ASSERT_GT(missing, 3);

  // Both ways of measuring must keep the same contract: 27 lies past Z: and -1 below the range,
  // and each gives -1 like a letter without a drive.
  for (auto diskFree : {&platform::DiskFree, &platform::DiskFreeFromClusters}) {
    EXPECT_GT(diskFree(3), 0);  // C:
    EXPECT_EQ(diskFree(missing), -1) << missing;
    EXPECT_EQ(diskFree(27), -1);
    EXPECT_EQ(diskFree(-1), -1);
  }
  // 0 is the current drive.
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  // C: is made current because it is known to exist, so 0 must give a positive size.
  SetCurrentDirectoryW(L"C:\\");
  EXPECT_GT(platform::DiskFree(0), 0);
  SetCurrentDirectoryW(current);
}

}  // namespace
