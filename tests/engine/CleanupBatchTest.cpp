// The cleanup of the loading program's temporary copy: the batch that deletes it once the program
// has ended, run for real by the command interpreter, and the rule that only the loader's own
// temporary directory may go.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "engine/CleanupBatch.h"
#include "platform/ProgramStart.h"
#include "platform/SystemFolders.h"
#include "platform/TempFiles.h"

namespace {

// An empty text still leaves a file behind, which is all LoaderDirectory needs for the marker.
void WriteFile(const std::string& path, const std::string& text) {
  base::TFileStream file(path, base::TFileOpenMode::fmCreate);
  file.Write(text.data(), text.size());
}

// The result has no trailing backslash, so callers put their own before the name they append.
// GetTempPathW ends its path with one, and it is cut off here.
std::string TempDirectory() {
  // MAX_PATH + 1 is the most that GetTempPathW can return, so the buffer can't be too small.
  wchar_t path[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, path);
  return base::RemoveBackslash(base::Narrow(path));
}

// A directory as the loading program makes it: below the temporary directory, with its marker.
std::string LoaderDirectory(const std::string& name, bool marked) {
  const std::string directory = TempDirectory() + "\\" + name;
  // The result is not checked, so a directory left over from an earlier run is simply used again.
  CreateDirectoryW(base::Widen(directory).c_str(), nullptr);
  if (marked) WriteFile(directory + "\\" + engine::kLoaderDirectoryMarker, "");
  return directory;
}

// Runs the batch as the installer does, and waits until it has deleted itself.
void RunBatch(const std::string& batch) {
  // The batch starts hidden and runs beside the test, so its end has to be polled for.
  platform::StartProgram(batch, "", platform::TWindowShow::wsHidden);
  // 600 rounds of 100 ms make the 60 s of the message. The batch deletes its own file in its last
  // line, so once that file is gone every earlier step has been carried out.
  for (int i = 0; i < 600 && base::FileExists(batch); ++i) Sleep(100);
  // A failed ASSERT returns from this helper only. The calling test goes on to its own checks,
  // which then look at a cleanup that may still be under way.
  ASSERT_FALSE(base::FileExists(batch)) << "the batch did not end within 60 s";
}

TEST(CleanupBatchTest, TheBatchSpeaksTheCommandsOfItsWindows) {
  engine::TCleanupPlan plan;
  // The space in the directory name shows that each path is quoted. The directory to remove is not
  // given separately: it is the one that holds programFile.
  plan.programFile = "C:\\TEMP\\ld 1\\ProjectBDE.exe";
  plan.batchFile = "C:\\TEMP\\bat1.bat";
  plan.deleteProgram = true;
  // The value 2 gives a batch that counts its tries in a loop; the value 1 further down gives one
  // with the tries written out line by line.
  plan.windowsFamily = 2;
  // Each round deletes the program and, while it is still there, raises the counter. The 30th
  // failed try finds 30 GEQ 30 and jumps to DONE, past the RMDIR, so a program that never ends
  // keeps its directory. PING with two echoes serves as a pause of about a second, 29 of them at
  // most. The batch deletes itself last, because the interpreter reads the lines from that file.
  EXPECT_EQ(engine::CleanupBatchLines(plan),
            (std::vector<std::string>{
                "@ECHO OFF", "SET TARVENIC_TRIES=0", ":WAIT",
                "DEL /F /Q \"C:\\TEMP\\ld 1\\ProjectBDE.exe\" >NUL 2>&1",
                "IF NOT EXIST \"C:\\TEMP\\ld 1\\ProjectBDE.exe\" GOTO GONE", "SET /A TARVENIC_TRIES+=1",
                "IF %TARVENIC_TRIES% GEQ 30 GOTO DONE", "PING -n 2 127.0.0.1 >NUL", "GOTO WAIT", ":GONE",
                "RMDIR /S /Q \"C:\\TEMP\\ld 1\"", ":DONE", "DEL \"C:\\TEMP\\bat1.PIF\" >NUL 2>&1",
                "DEL \"C:\\TEMP\\bat1.bat\" >NUL 2>&1"}));
  plan.windowsFamily = 1;
  const std::vector<std::string> windows95 = engine::CleanupBatchLines(plan);
  // Without a loop the batch has 63 lines: the echo line, 30 tries, 29 lines between them, one for
  // the directory and two for the batch's own files. The ASSERT guards the indexing below.
  ASSERT_EQ(windows95.size(), 1U + 30 + 29 + 1 + 2);
  EXPECT_EQ(windows95[1],
            "IF EXIST \"C:\\TEMP\\ld 1\\ProjectBDE.exe\" ERASE \"C:\\TEMP\\ld 1\\ProjectBDE.exe\"");
  // Index 60 of 63. The IF NOT EXIST does the work of the GONE label: the directory goes only if
  // the program could be erased.
  EXPECT_EQ(windows95[windows95.size() - 3],
            "IF NOT EXIST \"C:\\TEMP\\ld 1\\ProjectBDE.exe\" DELTREE /Y \"C:\\TEMP\\ld 1\"");
  EXPECT_EQ(windows95.back(), "ERASE \"C:\\TEMP\\bat1.bat\"");
  // The program file is still set in the plan, yet no line may name it: only the batch and its PIF
  // are erased.
  plan.deleteProgram = false;
  EXPECT_EQ(engine::CleanupBatchLines(plan),
            (std::vector<std::string>{"@ECHO OFF", "ERASE \"C:\\TEMP\\bat1.PIF\"",
                                      "ERASE \"C:\\TEMP\\bat1.bat\""}));
}

TEST(CleanupBatchTest, OnlyTheLoadersOwnTemporaryDirectoryMayGo) {
  const std::string marked = LoaderDirectory("loader marked", true);
  const std::string unmarked = LoaderDirectory("loader unmarked", false);
  const std::string outside = "C:\\not temporary";
  CreateDirectoryW(base::Widen(outside).c_str(), nullptr);
  // The marker is present here, so only the place outside the temporary directory can cause the
  // refusal.
  WriteFile(outside + "\\" + engine::kLoaderDirectoryMarker, "");
  EXPECT_TRUE(engine::LoaderTemporaryDirectory(marked, "D:\\"));
  EXPECT_TRUE(engine::LoaderTemporaryDirectory(marked + "\\", "D:\\"));
  EXPECT_FALSE(engine::LoaderTemporaryDirectory(unmarked, "D:\\"));
  EXPECT_FALSE(engine::LoaderTemporaryDirectory(outside, "D:\\"));
  EXPECT_FALSE(engine::LoaderTemporaryDirectory(marked, marked)) << "the source directory stays";
  // The source lies below the marked directory and is spelled in capitals, so the rule must
  // protect parents of the source too and compare without regard to case.
  EXPECT_FALSE(engine::LoaderTemporaryDirectory(marked, TempDirectory() + "\\LOADER MARKED\\sub"));
  EXPECT_FALSE(engine::LoaderTemporaryDirectory("", "D:\\"));
  // With a marker in it, the temporary directory is refused only because it is not below itself.
  // The marker is taken away again right after the check.
  WriteFile(TempDirectory() + "\\" + engine::kLoaderDirectoryMarker, "");
  EXPECT_FALSE(engine::LoaderTemporaryDirectory(TempDirectory(), "D:\\"));
  base::DeleteFile(TempDirectory() + "\\" + engine::kLoaderDirectoryMarker);
  EXPECT_FALSE(engine::LoaderTemporaryDirectory("C:\\", "D:\\"));
}

// The real command interpreter runs the batch: the loader's directory goes once its program is
// gone, and nothing beside it.
TEST(CleanupBatchTest, TheBatchDeletesTheLoadersDirectoryAndNothingElse) {
  const std::string directory = LoaderDirectory("loader run", true);
  // The neighbour carries a marker as well, so the batch must go by the directory of its own
  // program and not by markers.
  const std::string neighbour = LoaderDirectory("loader neighbour", true);
  WriteFile(directory + "\\ProjectBDE.exe", "program");
  WriteFile(directory + "\\IDAPINST.DLL", "presetup");
  WriteFile(neighbour + "\\ProjectBDE.exe", "another program");
  engine::TCleanupPlan plan;
  plan.programFile = directory + "\\ProjectBDE.exe";
  plan.batchFile = platform::UnusedTemporaryName(".bat");
  plan.deleteProgram = engine::LoaderTemporaryDirectory(directory, "D:\\");
  // With False here the batch would delete only itself, and the checks below would say nothing
  // about the directory.
  ASSERT_TRUE(plan.deleteProgram);
  std::string text;
  // A batch file wants each command on a line of its own, ended by CR and LF.
  for (const std::string& line : engine::CleanupBatchLines(plan)) text += line + "\r\n";
  WriteFile(plan.batchFile, text);
  RunBatch(plan.batchFile);
  EXPECT_FALSE(base::DirectoryExists(directory));
  EXPECT_TRUE(base::FileExists(neighbour + "\\ProjectBDE.exe"));
}

// Loading a project leaves traces in the registry and in the program's arguments, which outlive
// the test. The registry is cleared before as well, in case an earlier run broke off.
class InstallerCleanupTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }
};

// The test program does not run from a marked directory: whatever -c says, its files stay.
TEST_F(InstallerCleanupTest, ADirectoryWithoutTheMarkerIsLeftAlone) {
  const std::string programDir = base::RemoveBackslash(base::ExtractFilePath(platform::ProgramFilePath()));
  // It has the base name of the project's presetup file and lies beside the program, where a
  // cleanup that ignored the missing marker would take it.
  WriteFile(programDir + "\\presetup.dll", "mine");
  engine_test::TLoadedProject debug = engine_test::LoadProject(
      "    PresetupFiles.Strings = (\n      'C:\\build\\presetup.dll')\n", {"-c", "-d", "-sD:\\"});
  debug.install->Cleanup();
  EXPECT_FALSE(debug.install->CleanupBatchPending()) << "no cleanup in a debug run";
  debug.form.reset();

  engine_test::TLoadedProject project = engine_test::LoadProject(
      "    PresetupFiles.Strings = (\n      'C:\\build\\presetup.dll')\n", {"-c", "-sD:\\"});
  bool asked = false;
  // The handler leaves its bool as it was passed in, so the cleanup goes on.
  project.install->OnBeforeCleanup = [&](engine::TCustomInstall*, bool&) { asked = true; };
  project.install->Cleanup();
  EXPECT_TRUE(asked);
  // A batch is pending even though the directory has no marker; it then has only its own files to
  // delete.
  ASSERT_TRUE(project.install->CleanupBatchPending());
  // The path is read now because the installer goes with the form.
  const std::string batch = project.install->CleanupBatchPath();
  EXPECT_EQ(base::ExtractFileExt(batch), ".bat");
  project.form.reset();  // the installer starts the batch as it goes
  RunBatch(batch);
  EXPECT_TRUE(base::FileExists(platform::ProgramFilePath()));
  EXPECT_TRUE(base::FileExists(programDir + "\\presetup.dll"));
  base::DeleteFile(programDir + "\\presetup.dll");
}

}  // namespace
