// What the program does with a project it cannot create: the standard error box with the error's
// text, and the failure's exit status. (The runs of the real program are in program-test.sh.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "engine/CommandLine.h"
#include "engine/ExitStatus.h"
#include "engine/ProgramRun.h"
#include "engine/ProjectResource.h"

namespace {

TEST(ProgramRunTest, AProjectThatCannotBeCreatedIsReportedAndFails) {
  struct TCase {
    std::string text;
    std::vector<std::string> arguments;
    std::string shown;
  };
  for (const TCase& c : std::vector<TCase>{
           {"object Form1: TForm1\n  Colour = 1\nend\n",
            {},
            "Line 2, column 3: Unknown property 'Colour' of class TForm1"},
           {"object Install1: TInstallFileGroup\nend\n", {}, "The setup project's main window is not a form"},
           // The installer's own error, without the place in the text the user never sees.
           {"object Form1: TForm1\n  object Install1: TInstall\n  end\nend\n",
            {"-x"},
            "Invalid parameter <-x>. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer "
            "to floppies), -e (Called by self-extractor), -r (After reboot), -q (Unattended "
            "installation), -u (Uninstall), -log FILE (Installation log)"}}) {
    SCOPED_TRACE(c.text);
    engine::SetProgramArguments(c.arguments);
    engine_test::TMessageBoxes boxes;
    EXPECT_EQ(engine::RunSetupProgram([&] { return c.text; }), engine::kExitFailed);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.shown});
  }
  engine::SetProgramArguments({});
}

TEST(ProgramRunTest, AProgramWithoutAProjectResourceSaysSo) {
  // This test program carries no project.
  try {
    engine::LoadProjectResource();
    FAIL() << "a project resource was found";
  } catch (const base::EReadError& error) {
    EXPECT_STREQ(error.what(), "The program carries no project resource SETUPPROJECT");
  }
}

}  // namespace
