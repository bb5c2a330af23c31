// The Win32 version functions and our own PE reader must read the same information from real
// files: ours builds the native program, theirs the Windows one.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <set>

#include "VersionFixtureFiles.h"
#include "archive/PeVersionResource.h"
#include "archive/VersionData.h"
#include "archive/VersionInfoReading.h"
#include "base/FileStream.h"

namespace {

using archive::TTranslation;

// Mixes fixtures of known content with system libraries, whose resources were made by other tools.
// Three of the fixtures carry nothing that a reader should find.
std::vector<std::string> Corpus() {
  std::vector<std::string> files;
  for (const char* name :
       {"full64.exe", "full32.dll", "driver64.dll", "font32.dll", "strings-only64.dll", "no-resources32.exe",
        "english64.dll", "neutral32.dll", "v1.2.3.4.dll", "v1.2.3.4-copy.dll", "v10.0.0.0.dll",
        // An object file holds a version resource but is no executable image: neither reader
        // finds one.
        "v1.2.3.4.dll.res.o"}) {
    files.push_back(versiontest::Fixture(name));
  }
  for (const char* name : {"kernel32.dll", "user32.dll", "shell32.dll", "comctl32.dll", "version.dll",
                           "ntdll.dll", "advapi32.dll", "ole32.dll", "msvcrt.dll", "notepad.exe"}) {
    files.push_back(std::string("C:\\windows\\system32\\") + name);
  }
  return files;
}

TEST(VersionWin32AgreementTest, BothReadersSeeTheSameVersionInformation) {
  int withVersion = 0;
  for (const std::string& file : Corpus()) {
    SCOPED_TRACE(file);
    // Without this check a missing file would pass unnoticed, as both readers would return null
    // and so agree.
    ASSERT_TRUE(base::FileExists(file));
    const auto win32 = archive::ReadVersionData(file);
    const auto ours = archive::ReadPeVersionData(file);
    // Has to stop the test on a difference, because ours is used below without a further check.
    ASSERT_EQ(win32 == nullptr, ours == nullptr);
    if (win32 == nullptr) continue;
    ++withVersion;

    EXPECT_EQ(ours->QueryBytes("\\"), win32->QueryBytes("\\"));
    const auto translations = archive::Translations(*win32);
    EXPECT_EQ(archive::Translations(*ours), translations);

    // Besides the tables a file declares, three fixed ones are tried in every file. Where a file
    // lacks them, both readers must come up equally empty. The set drops duplicates.
    std::set<std::pair<uint16_t, uint16_t>> tables = {{0x409, 1252}, {0x419, 1251}, {0x409, 1200}};
    for (const TTranslation& t : translations) tables.insert({t.language, t.codePage});
    for (const auto& [language, codePage] : tables) {
      const std::string key = archive::StringTableKey(language, codePage);
      SCOPED_TRACE(key);
      archive::TVersionInfo fromWin32;
      archive::TVersionInfo fromOurs;
      archive::FillVersionInfo(win32.get(), language, codePage, fromWin32);
      archive::FillVersionInfo(ours.get(), language, codePage, fromOurs);
      EXPECT_EQ(fromOurs.Fields(), fromWin32.Fields());
      // Queried directly because FillVersionInfo hides some differences: it takes the file version
      // from the fixed part and looks for Comment, not Comments. Comparing the optional results
      // also tells a missing string from an empty one.
      for (const char* name : {"Comments", "FileVersion", "CompanyName", "ProductName", "OriginalFilename"}) {
        const std::string path = "\\StringFileInfo\\" + key + "\\" + name;
        EXPECT_EQ(ours->QueryText(path), win32->QueryText(path)) << path;
      }
    }
  }
  // Guards against agreement by finding nothing. Of 22 files three have no version to find, so at
  // most 19 can count.
  EXPECT_GE(withVersion, 17);
}

TEST(VersionWin32AgreementTest, SystemLibrariesCarryVersionsAndStrings) {
  archive::TVersionInfo info;
  const auto data = archive::ReadPeVersionData("C:\\windows\\system32\\kernel32.dll");
  ASSERT_NE(data, nullptr);
  const auto translations = archive::Translations(*data);
  // Needed before front(), which is undefined on an empty list.
  ASSERT_FALSE(translations.empty());
  // Uses the first table the file declares, so the test does not depend on the system's language.
  archive::FillVersionInfo(data.get(), translations.front().language, translations.front().codePage, info);
  EXPECT_NE(info.FileVersion(), "");
  EXPECT_NE(info.CompanyName(), "");
  EXPECT_EQ(info.FileType(), "Dynamic-Link Library");
}

}  // namespace

#endif
