/*
 * Checks starting programs and batch files. A probe program writes a report to the file named by
 * its first argument: the show value it was started with, then its arguments, one to a line.
 * StartProgram does not hand that result back, so the tests poll for the report and compare its
 * text.
 */
#include "platform/ProgramStart.h"

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "platform/SystemFolders.h"
#include "platform/Win32Error.h"
#include "support/TempDirectory.h"

namespace {

using platform::StartProgram;
using platform::TWindowShow;

// Waits for the file a started program writes; the program runs on its own and holds the file
// to itself until it is written whole.
std::string WaitForReport(const std::string& file) {
  // Up to 600 tries with 50 ms between them give the program about 30 seconds. The sleep stands in
  // the loop header so that continue does not skip it.
  for (int i = 0; i < 600; ++i, Sleep(50)) {
    if (!base::FileExists(file)) continue;
    try {
      return testsupport::ReadTextFile(file);
    } catch (const base::EFileStreamError&) {
      // Still being written.
    }
  }
  return "<no report>";
}

class ProgramStartTest : public ::testing::Test {
 protected:
  // The probe, copied to a path with blanks in it.
  void SetUp() override {
    // CopyFileW creates no directories, so this one has to exist first.
    ASSERT_TRUE(base::ForceDirectories(directory_ / "with blanks"));
    const std::string original =
        base::ExtractFilePath(platform::ProgramFilePath()) + "platform_start_probe.exe";
    ASSERT_TRUE(CopyFileW(base::Widen(original).c_str(), base::Widen(probe_).c_str(), FALSE)) << original;
  }

  testsupport::TempDirectory directory_;
  // Initialised from directory_, which must therefore stay declared before it.
  const std::string probe_ = directory_ / "with blanks\\start probe.exe";
};

TEST_F(ProgramStartTest, TheQuotedPathStaysOneArgumentAndTheWindowIsShownAsAsked) {
  const std::string hiddenReport = directory_ / "hidden.txt";
  StartProgram(probe_, "\"" + hiddenReport + "\" second \"third arg\"", TWindowShow::wsHidden);
  EXPECT_EQ(WaitForReport(hiddenReport),
            std::to_string(SW_HIDE) + "\n" + hiddenReport + "\nsecond\nthird arg\n");

  const std::string shownReport = directory_ / "shown.txt";
  StartProgram(probe_, "\"" + shownReport + "\"", TWindowShow::wsShown);
  EXPECT_EQ(WaitForReport(shownReport), std::to_string(SW_SHOWNORMAL) + "\n" + shownReport + "\n");
}

TEST_F(ProgramStartTest, BatchFilesRunInTheCommandInterpreter) {
  const std::string batch = directory_ / "with blanks\\clean up.bat";
  const std::string report = directory_ / "batch.txt";
  // The leading "@" keeps the command from being echoed, and %1 becomes the argument given to the
  // batch, "fromBatch".
  testsupport::WriteTextFile(batch, "@\"" + probe_ + "\" \"" + report + "\" %1\r\n");
  StartProgram(batch, "fromBatch", TWindowShow::wsHidden);
  const std::string text = WaitForReport(report);
  // Drops the first line, the show value, which this test does not check. If the text has no line
  // break, find gives npos and npos + 1 wraps to 0, so a placeholder such as "<no report>" is
  // compared whole and shows up in the failure.
  EXPECT_EQ(text.substr(text.find('\n') + 1), report + "\nfromBatch\n");
}

TEST_F(ProgramStartTest, AProgramThatCannotStartIsNamed) {
  const std::string missing = directory_ / "missing.exe";
  try {
    StartProgram(missing, "", TWindowShow::wsHidden);
    FAIL() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.ErrorCode(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(e.Message(),
              "Cannot start the program \"" + missing + "\". " + base::SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
}

}  // namespace
