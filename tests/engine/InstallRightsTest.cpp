// The installer without the rights an installation needs: every installing run mode refuses while
// the project loads, with the message the user sees in the program's error box, before a page
// appears and before anything is written. The build modes, which write only on the author's
// machine, go on. Wine's user is always an administrator, so the refusal is driven through the
// installer's rights probe; the real probe is checked against that user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "engine/CommandLine.h"
#include "engine/ExitStatus.h"
#include "engine/InstallRights.h"
#include "engine/ProgramRun.h"

namespace {

const std::string kRefusal =
    "This setup needs administrator rights: it writes to the machine's registry (HKEY_LOCAL_MACHINE), the "
    "program files and the system directory. Nothing has been installed. Start the setup again as an "
    "administrator (Run as administrator).";

class InstallRightsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine_test::RemoveInstallerRegistryState();
    savedProbe_ = engine::SetInstallRightsProbe([] { return false; });
  }
  void TearDown() override {
    engine::SetInstallRightsProbe(savedProbe_);
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }

 private:
  engine::TRightsProbe savedProbe_;
};

// The installer's own error when the project does not load, "" when it loads.
std::string LoadError(const std::vector<std::string>& arguments) {
  try {
    engine_test::LoadProject("    UseLoadingProgram = False\n", arguments);
  } catch (const base::EReadError&) {
    try {
      std::rethrow_exception(engine::TakeInstallerLoadError());
    } catch (const std::exception& error) {
      return error.what();
    }
  }
  return "";
}

TEST_F(InstallRightsTest, EveryInstallingModeRefusesBeforeItWrites) {
  const std::vector<std::vector<std::string>> modes = {{}, {"-q"}, {"-r"}, {"-e"}, {"-r", "-q"}};
  for (const std::vector<std::string>& arguments : modes) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    EXPECT_EQ(LoadError(arguments), kRefusal);
    EXPECT_TRUE(engine_test::InstallRecordNames().empty());
    EXPECT_TRUE(engine_test::ContinuationValues().empty());
  }
}

TEST_F(InstallRightsTest, TheProgramShowsTheRefusalAndFails) {
  const std::string project = "object Form1: TForm1\n  object Install1: TInstall\n  end\nend\n";
  engine::SetProgramArguments({});
  engine_test::TMessageBoxes boxes;
  EXPECT_EQ(engine::RunSetupProgram([&] { return project; }), engine::kExitFailed);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kRefusal});
}

TEST_F(InstallRightsTest, TheUninstallerRefusesBeforeItLooksForTheProduct) {
  const std::string project =
      "object Form1: TForm1\n  object Install1: TInstall\n    Information.DisplayName = 'Shown Product'\n"
      "    Information.ProductName = 'Rights Test Product'\n  end\nend\n";
  engine::SetProgramArguments({"-u", "-q"});
  const engine_test::TStandardErrorCapture errors;
  EXPECT_EQ(engine::RunSetupProgram([&] { return project; }), engine::kExitFailed);
  EXPECT_EQ(
      errors.Text(),
      "Removing Shown Product needs administrator rights: it changes the machine's registry "
      "(HKEY_LOCAL_MACHINE), the program files and the system directory. Nothing has been removed. Start "
      "the uninstaller again as an administrator (Run as administrator).\r\n");
}

TEST_F(InstallRightsTest, TheBuildModesGoOn) {
  engine_test::TMessageBoxes boxes;
  engine_test::LoadProject("", {"-b"});
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Need to have a BUILD.INF file in this directory with the first "
                                     "line specifying the build directory"});
}

TEST(ProcessRightsTest, WinesUserIsAnAdministrator) {
  EXPECT_TRUE(engine::ProcessHasAdministratorRights());
}

}  // namespace
