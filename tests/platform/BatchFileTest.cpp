// How a path is named in a batch file: one quoted argument with "%" doubled, and, where the
// console's code page cannot hold it, its short name or a clear refusal. That the command
// interpreter reads these lines as the path they name is shown by the batches' own tests.
#include "platform/BatchFile.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "platform/ShortPath.h"
#include "support/OemCodePage.h"
#include "support/TempDirectory.h"

namespace {

TEST(BatchFileTest, APathIsOneQuotedArgumentWithItsPercentsDoubled) {
  const struct {
    std::string path;
    std::string argument;
  } cases[] = {
      {"C:\\TEMP\\ld 1\\ProjectBDE.exe", "\"C:\\TEMP\\ld 1\\ProjectBDE.exe\""},
      {"C:\\%TEMP%\\a%1", "\"C:\\%%TEMP%%\\a%%1\""},
      {"C:\\a&b\\c^d", "\"C:\\a&b\\c^d\""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::BatchArgument(c.path), c.argument) << c.path;
}

TEST(BatchFileTest, APathTheCodePageLacksIsNamedByItsShortFormOrRefused) {
  const testsupport::TempDirectory base;
  const std::string letter = testsupport::LetterOutsideOemCodePage();
  ASSERT_FALSE(letter.empty());
  const std::string directory = base / ("dir" + letter + "%");
  ASSERT_TRUE(base::ForceDirectories(directory));
  const std::string shortDirectory = platform::ShortPathName(directory);
  ASSERT_FALSE(shortDirectory.empty()) << "Wine gives every long name a short one";
  std::string doubled;
  for (const char c : shortDirectory) doubled += c == '%' ? "%%" : std::string(1, c);
  EXPECT_EQ(platform::BatchArgument(directory), "\"" + doubled + "\"");
  // Not there yet: the part that exists is named short, the rest as it is.
  EXPECT_EQ(platform::BatchArgument(directory + "\\new.1"), "\"" + doubled + "\\new.1\"");

  const std::string missing = directory + "\\new" + letter + ".1";
  try {
    platform::BatchArgument(missing);
    ADD_FAILURE() << "no error for " << missing;
  } catch (const base::EAPIRoutines& error) {
    EXPECT_EQ(std::string(error.what()),
              "The path " + missing +
                  " cannot be named in a batch file: the console's code page lacks one of its characters, "
                  "and Windows gives it no short name without them");
  }
}

TEST(BatchFileTest, ABatchIsStartedByItsQuotedPathUnlessTwoPercentsCouldNameAVariable) {
  EXPECT_EQ(platform::BatchCommand("C:\\a & b\\bat1.bat"), "\"C:\\a & b\\bat1.bat\"");
  EXPECT_EQ(platform::BatchCommand("C:\\100%\\bat1.bat"), "\"C:\\100%\\bat1.bat\"");
  EXPECT_THROW(platform::BatchCommand("C:\\%TEMP%\\bat1.bat"), base::EAPIRoutines);
}

TEST(BatchFileTest, LinesAreWrittenInTheConsolesCodePageOrRefused) {
  EXPECT_EQ(platform::BatchFileBytes({"@ECHO OFF", "DEL \"C:\\x\""}), "@ECHO OFF\r\nDEL \"C:\\x\"\r\n");
  const std::string line = "ECHO " + testsupport::LetterOutsideOemCodePage();
  try {
    platform::BatchFileBytes({"@ECHO OFF", line});
    ADD_FAILURE() << "no error for " << line;
  } catch (const base::EAPIRoutines& error) {
    EXPECT_EQ(
        std::string(error.what()),
        "The line " + line +
            " cannot be written into a batch file: the console's code page lacks one of its characters");
  }
}

}  // namespace
