// The installer component: its creation rules, the writers that tie settings together, the
// placement of a hidden main window and the run started by the first activation only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "base/ProjectReader.h"
#include "engine/CommandLine.h"
#include "forms/Application.h"
#include "forms/BmpFile.h"
#include "model/GrabCall.h"
#include "model/InstallTypes.h"
#include "model/Installer.h"
#include "model/PathSpecifier.h"

namespace {

// Checks the installer component by making it directly on a form, or by loading it from project
// text, and then reading back its settings or activating the window. The installer registers
// itself as the one current installer, so a test must let go of one project before it loads
// another. Registry state, program arguments and a posted termination request outlive a single
// installer, so the fixture clears the registry before and after a test and resets the other two
// afterwards.
class InstallerTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }
};

TEST_F(InstallerTest, ValuesAfterCreation) {
  engine::TForm1 form(nullptr);
  auto* install = new engine::TInstall(&form);
  EXPECT_EQ(model::CurrentInstall(), install);
  EXPECT_TRUE(install->AllowChangeDir());
  EXPECT_FALSE(install->AllowChoice());
  EXPECT_TRUE(install->AutoMaximizeWindow());
  EXPECT_FALSE(install->HideMainForm());
  EXPECT_TRUE(install->RunAutomatic());
  EXPECT_TRUE(install->UseLoadingProgram());
  EXPECT_FALSE(install->Reboot());
  EXPECT_EQ(install->DestDir(), "\\MyApplication");
  ASSERT_NE(install->DestDirType(), nullptr);
  EXPECT_EQ(install->DestDirType()->Name(), "psProgramFiles");
  ASSERT_NE(install->ArchiveFileType(), nullptr);
  EXPECT_EQ(install->ArchiveFileType()->Name(), "psMainArchiveFile");
  EXPECT_EQ(install->GroupName(), "Main");
  EXPECT_EQ(install->DistributeType(), model::TDistributeType::dtTraditional);
  EXPECT_EQ(install->InstallTypes(), model::TInstallTypeSet{model::TInstallType::itAlways});
  EXPECT_EQ(install->BuildInfo().BuildDirectory(), "c:\\build");
  EXPECT_EQ(install->PresetupFileList().Count(), 0);
  EXPECT_EQ(install->DialogThemeBitmap().Width(), 117);
  EXPECT_EQ(install->DialogThemeBitmap().Height(), 290);
  // The dialogs copy the side picture as the bytes of a .bmp file.
  const forms::TDibImage theme = forms::ParseBmpFile(install->DialogThemeBitmapData());
  EXPECT_EQ(theme.width, 117);
  EXPECT_EQ(theme.height, 290);
  // Deleted by hand while the form is still alive, so the two checks below see what the
  // installer's own destruction undoes.
  delete install;
  EXPECT_EQ(model::CurrentInstall(), nullptr);
  EXPECT_FALSE(forms::Application().OnException) << "the exception handler goes with the installer";
}

TEST_F(InstallerTest, OneInstallerOnlyAndOnlyOnAForm) {
  engine::TForm1 form(nullptr);
  // Declared after the form, so it is destroyed before the form it was given as owner.
  engine::TInstall first(&form);
  try {
    engine::TInstall second(&form);
    FAIL() << "a second installer was created";
  } catch (const base::IEInstall& error) {
    EXPECT_STREQ(
        error.what(),
        "The TInstall component does not currently support the use of 2 TInstall components in the same "
        "project");
  }
  // The constructor that threw must leave the first installer registered.
  EXPECT_EQ(model::CurrentInstall(), &first);

  base::TComponent notAForm(nullptr);
  // With the first installer still registered, both constructions below could throw for being a
  // second one, with the same exception type. Clearing the registration leaves the owner as the
  // reason to throw.
  model::SetCurrentInstall(nullptr);
  EXPECT_THROW(engine::TInstall onComponent(&notAForm), base::IEInstall);
  EXPECT_THROW(engine::TInstall withoutOwner(nullptr), base::IEInstall);
  // Put back so that the first installer is the registered one again when it is destroyed.
  model::SetCurrentInstall(&first);
}

TEST_F(InstallerTest, WritersTieTheSettingsTogetherOutsideLoading) {
  engine::TForm1 form(nullptr);
  engine::TInstall install(&form);
  // Setting either of the two to true switches the other off: hiding clears maximising here, and
  // maximising then clears hiding.
  install.SetHideMainForm(true);
  EXPECT_FALSE(install.AutoMaximizeWindow());
  install.SetAutoMaximizeWindow(true);
  EXPECT_FALSE(install.HideMainForm());
  EXPECT_TRUE(install.AutoMaximizeWindow());

  // Blank and empty entries are dropped, so four items leave two.
  install.SetPresetupFileItems({"C:\\a\\IDAPINST.DLL", "   ", "", "C:\\b\\other.dll"});
  EXPECT_EQ(install.PresetupFileItems(),
            (std::vector<std::string>{"C:\\a\\IDAPINST.DLL", "C:\\b\\other.dll"}));
  // Matches the IDAPINST.DLL already listed, by file name without regard to folder or case, and is
  // not added again. The new.dll below is, which makes 2 + 1 = 3.
  install.AddPresetupFile("D:\\idapinst.dll", true);
  install.AddPresetupFile("D:\\new.dll", true);
  EXPECT_EQ(install.PresetupFileList().Count(), 3);

  // Refused on an installer made by hand with no net location assigned. Project text may carry the
  // same value, as the remote list tests do.
  EXPECT_THROW(install.SetDistributeType(model::TDistributeType::dtWeb), base::IEInstall);

  // The loading program is switched off first, so that switching it on again has something to
  // undo: it restores the default archive type and empties the archive file set in between.
  install.SetUseLoadingProgram(false);
  install.SetArchiveFileType(nullptr);
  install.SetArchiveFile("C:\\x\\files.1");
  install.SetUseLoadingProgram(true);
  ASSERT_NE(install.ArchiveFileType(), nullptr);
  EXPECT_EQ(install.ArchiveFileType()->Name(), "psMainArchiveFile");
  EXPECT_EQ(install.ArchiveFile(), "");
}

TEST_F(InstallerTest, WhileLoadingBothWindowSettingsMayStay) {
  // Outside loading, the second of these properties would have cleared the first. While the text
  // is read both values stay as written, whatever their order.
  engine_test::TLoadedProject project =
      engine_test::LoadProject("    HideMainForm = True\n    AutoMaximizeWindow = True\n", {});
  EXPECT_TRUE(project.install->HideMainForm());
  EXPECT_TRUE(project.install->AutoMaximizeWindow());
}

TEST_F(InstallerTest, AHiddenMainWindowIsPlacedOffScreen) {
  engine_test::TLoadedProject project = engine_test::LoadProject("    HideMainForm = True\n", {});
  EXPECT_EQ(project.form->Left(), -1392);
  EXPECT_EQ(project.form->Top(), -960);
  // Destroys the first project together with its installer, because the next load creates another
  // and two cannot exist at once.
  project.form.reset();
  engine_test::TLoadedProject shown = engine_test::LoadProject("", {});
  EXPECT_EQ(shown.form->Left(), 0);
}

// The first activation runs the saved handler once and then the installation; later ones do
// nothing. The run is seen through a call hook on the installer.
TEST_F(InstallerTest, OnlyTheFirstActivationStartsTheRun) {
  // The loading program is switched off because without its path on the command line the run would
  // fail at once.
  engine_test::TLoadedProject project =
      engine_test::LoadProject("    UseLoadingProgram = False\n    AutoMaximizeWindow = False\n", {},
                               "  object Calls: TGrabCall\n    Container = Install1\n  end\n");
  std::vector<int32_t> calls;
  engine_test::Find<model::TGrabCall>(project, "Calls").OnCall =
      [&](model::TInstallContainer*, int32_t call, base::TPersistent*) { calls.push_back(call); };
  // The window's own handler was saved when the hook went in; give the saved one to look for.
  int ownActivations = 0;
  project.form->OnActivate(project.form.get());  // first activation: the run
  const size_t callsOfTheRun = calls.size();
  EXPECT_GT(callsOfTheRun, 0U);
  // Shows that the run went through to its end, and takes the request away so that it does not
  // reach later tests.
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_FALSE(project.form->OnActivate) << "the window's own (empty) handler is back";
  project.form->OnActivate = [&](base::TPersistent*) { ++ownActivations; };
  project.form->OnActivate(project.form.get());
  EXPECT_EQ(calls.size(), callsOfTheRun);
  EXPECT_EQ(ownActivations, 1);
}

TEST_F(InstallerTest, TheWindowsOwnHandlerRunsFirstAndAMaximisedWindowFollows) {
  engine::SetProgramArguments({});
  // The form is made by hand because its own handler must be in place before the installer is read
  // and puts its hook over it.
  auto form = std::make_unique<engine::TForm1>(nullptr);
  std::vector<std::string> steps;
  form->OnActivate = [&](base::TPersistent* sender) {
    steps.push_back(sender == form.get() ? "own handler" : "own handler, wrong sender");
  };
  base::ReadRootComponent(
      "object Form1: TForm1\n  object Install1: TInstall\n    UseLoadingProgram = False\n"
      "    RunAutomatic = False\n  end\nend\n",
      *form);
  form->OnActivate(form.get());
  // The second activation must add nothing: the list below still holds a single entry.
  form->OnActivate(form.get());
  EXPECT_EQ(steps, std::vector<std::string>{"own handler"});
  // The project text does not mention AutoMaximizeWindow, so its default of true applies.
  EXPECT_EQ(form->WindowState(), forms::TWindowState::wsMaximized);
  EXPECT_FALSE(engine_test::TakeTerminationRequest()) << "without RunAutomatic the host starts the run";
}

}  // namespace
