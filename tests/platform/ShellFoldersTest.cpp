/*
 * Checks the shell folder routines against real registry values, which the tests overwrite or
 * delete to steer the result. The fixture saves those values before each test body and restores
 * them afterwards, so the tests don't depend on what the machine had stored. FolderCases pairs
 * each routine with the value it reads, and the tests go through that table to compare stored
 * folders and fallbacks.
 */
#include "platform/ShellFolders.h"

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <functional>

#include "RegistryTestKey.h"
#include "base/Unicode.h"

namespace {

using platformtest::DeleteRawValue;
using platformtest::SetStringValue;
using platformtest::TSavedRegistryValue;

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// The real values of the prefix, changed by the tests and put back afterwards.
class ShellFoldersTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so these six are read before the body runs and
  // put back after it, even when an ASSERT ends it early. They match the values in FolderCases; a
  // case added there needs its value saved here too.
  TSavedRegistryValue startMenu_{HKEY_CURRENT_USER, kShellFolders, "Start Menu"};
  TSavedRegistryValue programs_{HKEY_CURRENT_USER, kShellFolders, "Programs"};
  TSavedRegistryValue desktop_{HKEY_CURRENT_USER, kShellFolders, "Desktop"};
  TSavedRegistryValue startup_{HKEY_CURRENT_USER, kShellFolders, "Startup"};
  TSavedRegistryValue programFiles_{HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir"};
  TSavedRegistryValue commonFiles_{HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir"};
};

struct TFolderCase {
  const char* routineName;
  std::function<std::string()> routine;
  HKEY root;
  const char* key;
  const char* value;
};

// MissingValuesFallBack matches its expected paths to these entries by index, so the order here
// and there must stay the same.
const std::vector<TFolderCase>& FolderCases() {
  static const std::vector<TFolderCase> cases{
      {"StartMenuFolder", platform::StartMenuFolder, HKEY_CURRENT_USER, kShellFolders, "Start Menu"},
      {"ProgramsFolder", platform::ProgramsFolder, HKEY_CURRENT_USER, kShellFolders, "Programs"},
      {"DesktopFolder", platform::DesktopFolder, HKEY_CURRENT_USER, kShellFolders, "Desktop"},
      {"StartupFolder", platform::StartupFolder, HKEY_CURRENT_USER, kShellFolders, "Startup"},
      {"ProgramFilesFolder", platform::ProgramFilesFolder, HKEY_LOCAL_MACHINE, kCurrentVersion,
       "ProgramFilesDir"},
      {"CommonFilesFolder", platform::CommonFilesFolder, HKEY_LOCAL_MACHINE, kCurrentVersion,
       "CommonFilesDir"},
  };
  return cases;
}

TEST_F(ShellFoldersTest, StoredFoldersComeWithoutTrailingBackslash) {
  for (const auto& c : FolderCases()) {
    // Stored with a backslash at the end, as in "D:\Stored\Desktop\", and expected back as
    // "D:\Stored\Desktop".
    SetStringValue(c.root, c.key, c.value, std::string("D:\\Stored\\") + c.value + "\\");
    EXPECT_EQ(c.routine(), std::string("D:\\Stored\\") + c.value) << c.routineName;
  }
}

TEST_F(ShellFoldersTest, MissingValuesFallBack) {
  // All values go before the first routine is called, because ProgramsFolder would otherwise build
  // on a Start Menu still stored.
  for (const auto& c : FolderCases()) DeleteRawValue(c.root, c.key, c.value);
  wchar_t saved[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\windows\\system32"));
  const std::vector<std::string> expected{"C:\\windows\\Startmen", "C:\\windows\\Startmen\\Programs",
                                          "C:\\windows\\Desktop",  "C:\\windows\\Startup",
                                          "C:\\Program Files",     "C:\\Program Files\\Common Files"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(FolderCases()[i].routine(), expected[i]) << FolderCases()[i].routineName;
  }
  // The program-files fallbacks follow the drive of the current directory.
  ASSERT_TRUE(SetCurrentDirectoryW(L"Z:\\"));
  EXPECT_EQ(platform::ProgramFilesFolder(), "Z:\\Program Files");
  EXPECT_EQ(platform::CommonFilesFolder(), "Z:\\Program Files\\Common Files");
  SetCurrentDirectoryW(saved);
}

TEST_F(ShellFoldersTest, ProgramsFallsBackBelowTheStoredStartMenu) {
  // With one value stored and the other missing, the fallback has to follow the user's Start Menu
  // instead of the one in the Windows directory.
  SetStringValue(HKEY_CURRENT_USER, kShellFolders, "Start Menu", "D:\\Users\\Me\\Start Menu");
  DeleteRawValue(HKEY_CURRENT_USER, kShellFolders, "Programs");
  EXPECT_EQ(platform::ProgramsFolder(), "D:\\Users\\Me\\Start Menu\\Programs");
}

TEST_F(ShellFoldersTest, AValueOfAnotherTypeCountsAsMissing) {
  // A DWORD is no path, so the result is the same fallback as for a deleted value.
  platformtest::SetRawValue(HKEY_CURRENT_USER, kShellFolders, "Desktop", REG_DWORD, {1, 0, 0, 0});
  EXPECT_EQ(platform::DesktopFolder(), "C:\\windows\\Desktop");
}

}  // namespace
