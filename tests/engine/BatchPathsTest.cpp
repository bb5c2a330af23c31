// The two batch files name exactly the paths they are given, whatever the name holds: run by the
// real command interpreter, the cleanup batch removes exactly its directory and the replacement
// batch replaces exactly its file, and each leaves the decoy beside it that a misread name (split
// at a blank or "&", "^" taken as an escape, "%TEMP%" expanded, a letter read in the wrong code
// page or turned into a similar one) would hit.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "engine/CleanupBatch.h"
#include "model/ReplacementBatch.h"
#include "platform/BatchFile.h"
#include "platform/ProgramStart.h"
#include "platform/TempFiles.h"
#include "support/OemCodePage.h"
#include "support/TempDirectory.h"

namespace {

using testsupport::ReadTextFile;
using testsupport::WriteTextFile;

struct TBatchName {
  const char* label;
  std::string name;
  std::string decoy;
};

// A failing case names itself by its label, not by the bytes of the structure.
void PrintTo(const TBatchName& name, std::ostream* out) {
  *out << name.label;
}

std::vector<TBatchName> BatchNames() {
  return {
      {"Plain", "plain", "plain.old"},
      {"Blanks", "with spaces", "with"},
      {"Percent", "%TEMP%", "TEMP"},
      {"Ampersand", "a&b", "a"},
      {"Caret", "a^b", "ab"},
      // In the OEM code page and the ANSI one under different bytes.
      {"Accented", "caf\u00e9", "cafe"},
      {"Cyrillic", "\u043a\u0430\u0442\u0430\u043b\u043e\u0433", "katalog"},
      {"OutsideTheCodePage", "za" + testsupport::LetterOutsideOemCodePage() + "oga", "zaloga"},
  };
}

std::set<std::string> Entries(const std::string& directory) {
  std::set<std::string> names;
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirstFileW(base::Widen(directory + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = base::Narrow(data.cFileName);
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

// Runs a command line as RunOnce does, and waits for it to end.
void RunCommand(const std::string& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring writable = base::Widen(commandLine);
  ASSERT_TRUE(CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &process))
      << commandLine << ": error " << GetLastError();
  const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << commandLine << " did not end within 60 s";
}

class BatchPathsTest : public testing::TestWithParam<TBatchName> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(base::ForceDirectories(Named()));
    ASSERT_TRUE(base::ForceDirectories(base_ / GetParam().decoy));
    WriteTextFile(base_ / GetParam().decoy + "\\keep.txt", "keep");
  }

  std::string Named() const { return base_ / GetParam().name; }

  // Nothing but the decoy is gone or changed.
  void ExpectDecoyKept() const {
    const std::string keep = base_ / GetParam().decoy + "\\keep.txt";
    ASSERT_TRUE(base::FileExists(keep)) << keep;
    EXPECT_EQ(ReadTextFile(keep), "keep");
    EXPECT_EQ(Entries(base_ / GetParam().decoy), std::set<std::string>{"keep.txt"});
  }

  const testsupport::TempDirectory base_;
};

TEST_P(BatchPathsTest, TheCleanupBatchRemovesExactlyItsDirectory) {
  WriteTextFile(Named() + "\\ProjectBDE.exe", "program");
  engine::TCleanupPlan plan;
  plan.programFile = Named() + "\\ProjectBDE.exe";
  plan.batchFile = platform::UnusedTemporaryName(".bat");
  plan.deleteProgram = true;
  WriteTextFile(plan.batchFile, platform::BatchFileBytes(engine::CleanupBatchLines(plan)));
  platform::StartProgram(plan.batchFile, "", platform::TWindowShow::wsHidden);
  for (int i = 0; i < 600 && base::FileExists(plan.batchFile); ++i) Sleep(100);
  ASSERT_FALSE(base::FileExists(plan.batchFile)) << "the batch did not end within 60 s";

  EXPECT_EQ(Entries(base_.Path()), std::set<std::string>{GetParam().decoy});
  ExpectDecoyKept();
}

TEST_P(BatchPathsTest, TheReplacementBatchReplacesExactlyItsFile) {
  const std::string oldFile = Named() + "\\file.dll";
  const std::string newFile = Named() + "\\file.1";
  WriteTextFile(oldFile, "old");
  const std::string batch = model::WriteReplacementBatch(oldFile, newFile);
  WriteTextFile(newFile, "new");  // extracted after the batch was written, as in an installation
  RunCommand(model::ReplacementBatchCommand(batch));
  base::DeleteFile(batch);

  EXPECT_EQ(ReadTextFile(oldFile), "new");
  EXPECT_EQ(Entries(Named()), std::set<std::string>{"file.dll"});
  EXPECT_EQ(Entries(base_.Path()), (std::set<std::string>{GetParam().name, GetParam().decoy}));
  ExpectDecoyKept();
}

INSTANTIATE_TEST_SUITE_P(Names, BatchPathsTest, testing::ValuesIn(BatchNames()),
                         [](const testing::TestParamInfo<TBatchName>& name) { return name.param.label; });

// Points the temporary directory of this process (TMP) at another one while it lives.
class TTemporaryDirectoryOverride {
 public:
  explicit TTemporaryDirectoryOverride(const std::string& directory) {
    hadPrevious_ = GetEnvironmentVariableW(L"TMP", previous_, MAX_PATH) != 0;
    SetEnvironmentVariableW(L"TMP", base::Widen(directory).c_str());
  }
  ~TTemporaryDirectoryOverride() { SetEnvironmentVariableW(L"TMP", hadPrevious_ ? previous_ : nullptr); }
  TTemporaryDirectoryOverride(const TTemporaryDirectoryOverride&) = delete;
  TTemporaryDirectoryOverride& operator=(const TTemporaryDirectoryOverride&) = delete;

 private:
  wchar_t previous_[MAX_PATH] = {};
  bool hadPrevious_ = false;
};

// The batch lies in the temporary directory, whose path may hold blanks and "&" too: RunOnce must
// still start that very file.
TEST(ReplacementBatchTest, RunOnceStartsTheBatchWhereverTheTemporaryDirectoryIs) {
  const testsupport::TempDirectory base;
  const std::string temporary = base / "run once & after";
  ASSERT_TRUE(base::ForceDirectories(temporary));
  const std::string target = base / "target";
  ASSERT_TRUE(base::ForceDirectories(target));
  WriteTextFile(target + "\\file.dll", "old");
  std::string batch;
  {
    const TTemporaryDirectoryOverride override(temporary);
    batch = model::WriteReplacementBatch(target + "\\file.dll", target + "\\file.1");
  }
  ASSERT_EQ(base::ExtractFilePath(batch), temporary + "\\");
  WriteTextFile(target + "\\file.1", "new");

  EXPECT_EQ(model::ReplacementBatchCommand(batch), "\"" + batch + "\"");
  RunCommand(model::ReplacementBatchCommand(batch));
  EXPECT_EQ(ReadTextFile(target + "\\file.dll"), "new");
  EXPECT_EQ(Entries(base.Path()), (std::set<std::string>{"run once & after", "target"}));
}

// cmd.exe, which starts every batch, would expand "%TEMP%" in the batch's own path, whatever the
// quotes: no batch is written there.
TEST(ReplacementBatchTest, ABatchThatCouldNotBeStartedIsRefused) {
  const testsupport::TempDirectory base;
  const std::string temporary = base / "%TEMP%";
  ASSERT_TRUE(base::ForceDirectories(temporary));
  WriteTextFile(base / "file.dll", "old");
  const TTemporaryDirectoryOverride override(temporary);
  try {
    model::WriteReplacementBatch(base / "file.dll", base / "file.1");
    ADD_FAILURE() << "no error for a batch in " << temporary;
  } catch (const base::EAPIRoutines& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("The batch file " + temporary + "\\", 0), 0U) << text;
    EXPECT_NE(text.find(" cannot be started: the command interpreter would read the text between two \"%\" "
                        "of its path as a variable"),
              std::string::npos)
        << text;
  }
  EXPECT_EQ(Entries(temporary), std::set<std::string>{});
}

// In an installation the new file does not exist yet when the batch is written, so a name that the
// console's code page lacks has no short form either: no batch rather than one that names another
// file.
TEST(ReplacementBatchTest, ANewNameTheConsoleCannotReadIsRefused) {
  const testsupport::TempDirectory base;
  WriteTextFile(base / "file.dll", "old");
  const std::string newFile = base / ("file" + testsupport::LetterOutsideOemCodePage() + ".1");
  try {
    model::WriteReplacementBatch(base / "file.dll", newFile);
    ADD_FAILURE() << "no error for " << newFile;
  } catch (const base::EAPIRoutines& error) {
    EXPECT_EQ(std::string(error.what()),
              "The path " + newFile +
                  " cannot be named in a batch file: the console's code page lacks one of its characters, "
                  "and Windows gives it no short name without them");
  }
}

}  // namespace
