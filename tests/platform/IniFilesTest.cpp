/*
 * Checks reading and writing single values of ini files. Each test works in a temporary directory
 * of its own and goes through WriteIniString first, then looks at the raw file, at what
 * ReadIniString returns, or at the error raised.
 */
#include "platform/IniFiles.h"

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include "base/FileStream.h"
#include "platform/Win32Error.h"
#include "support/TempDirectory.h"

namespace {

using platform::ReadIniString;
using platform::WriteIniString;

TEST(IniFilesTest, WrittenValuesReadBackAndAbsentOnesGiveTheDefault) {
  testsupport::TempDirectory directory;
  const std::string file = directory / "WININIT.INI";
  WriteIniString(file, "Rename", "C:\\PROG~1\\IDAPI32.DLL", "C:\\PROG~1\\bat1A.tmp");
  WriteIniString(file, "Rename", "C:\\PROG~1\\OTHER.DLL", "C:\\PROG~1\\bat1B.tmp");
  EXPECT_EQ(testsupport::ReadTextFile(file),
            "[Rename]\r\nC:\\PROG~1\\IDAPI32.DLL=C:\\PROG~1\\bat1A.tmp\r\nC:\\PROG~1\\OTHER.DLL=C:\\PROG~"
            "1\\bat1B.tmp\r\n");
  // The ident is found without regard to case. Where no default is passed, an absent ident or
  // section gives an empty string.
  EXPECT_EQ(ReadIniString(file, "Rename", "c:\\prog~1\\idapi32.dll"), "C:\\PROG~1\\bat1A.tmp");
  EXPECT_EQ(ReadIniString(file, "Rename", "Missing"), "");
  EXPECT_EQ(ReadIniString(file, "Missing", "C:\\PROG~1\\IDAPI32.DLL"), "");
  EXPECT_EQ(ReadIniString(directory / "missing.ini", "ODAPI", "CONFIGFILE01", "*ERROR*"), "*ERROR*");
}

TEST(IniFilesTest, ReadingStopsAt1023Characters) {
  testsupport::TempDirectory directory;
  const std::string file = directory / "long.ini";
  WriteIniString(file, "Section", "Long", std::string(1500, 'x'));
  // The 1500 characters are cut to the first 1023 without an error.
  EXPECT_EQ(ReadIniString(file, "Section", "Long"), std::string(1023, 'x'));
}

TEST(IniFilesTest, AFailedWriteNamesFileSectionAndIdent) {
  testsupport::TempDirectory directory;
  // The directories in between are not created, so the file cannot be either.
  const std::string file = directory / "missing\\dir\\WININIT.INI";
  try {
    WriteIniString(file, "Rename", "NUL", "C:\\x");
    FAIL() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.Message(), "Cannot write \"NUL\" in section [Rename] of \"" + file + "\". " +
                               base::SystemErrorText(static_cast<int>(e.ErrorCode())));
    // The expected text above is built from the exception's own code, so it would match for a code
    // of 0 too; this line rules that out.
    EXPECT_NE(e.ErrorCode(), 0u);
  }
}

}  // namespace
