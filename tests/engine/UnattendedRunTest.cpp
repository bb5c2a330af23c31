// The unattended run (-q) in the process: the program starts it without showing the main window,
// and it sends every call of the interactive run while no page, progress or status window and no
// message box appears. What would have been shown to the user goes to the standard error stream.
// Each test also runs the interactive counterpart where it matters, so that the watch on the
// windows is seen to work.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "engine/CommandLine.h"
#include "engine/ExitStatus.h"
#include "engine/ProgramRun.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/ModalLoopHook.h"
#include "model/GrabCall.h"
#include "support/TempDirectory.h"

namespace {

using namespace model;  // the call codes

// The dialogs of a project that shows everything: a welcome page that shows itself, pages of
// dialog managers after the installation and for a restart, a status window; the call hook comes
// last, so that it sees each call after the dialogs have answered it.
const char* const kDialogs = R"(  object GoodManager: TDialogManager
    Container = Install1
    ManagerType = dmAfterGoodInstall
  end
  object BadManager: TDialogManager
    Container = Install1
    ManagerType = dmAfterBadInstall
  end
  object RebootManager: TDialogManager
    Container = Install1
    ManagerType = dmReboot
  end
  object WelcomeDlg: TWelcomeDlg
    Container = Install1
  end
  object GoodInstallationDlg: TGoodInstallationDlg
    Container = Install1
    DialogManager = GoodManager
  end
  object BadInstallationDlg: TBadInstallationDlg
    Container = Install1
    DialogManager = BadManager
  end
  object RebootDlg: TRebootDlg
    Container = Install1
    DialogManager = RebootManager
  end
  object InstallStatusDlg: TInstallStatusDlg
    Container = Install1
  end
  object Calls: TGrabCall
    Container = Install1
  end
)";

BOOL CALLBACK CountVisible(HWND window, LPARAM data) {
  if (IsWindowVisible(window) != FALSE) ++*reinterpret_cast<int*>(data);
  return TRUE;
}

int VisibleWindowsOfThisThread() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountVisible, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Keeps the captions of the modal windows shown while it lives and ends each with abort, the one
// result that closes a wizard without a person.
class TModalWindows {
 public:
  TModalWindows() {
    forms::SetModalLoopHandler([this](forms::TForm& form) {
      captions_.push_back(form.Caption());
      form.SetModalResult(forms::mrAbort);
    });
  }
  ~TModalWindows() { forms::SetModalLoopHandler(nullptr); }
  TModalWindows(const TModalWindows&) = delete;
  TModalWindows& operator=(const TModalWindows&) = delete;
  const std::vector<std::string>& Captions() const { return captions_; }

 private:
  std::vector<std::string> captions_;
};

class UnattendedRunTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    project_.form.reset();
    forms::Application().SetShowMainForm(true);
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }

  void Load(const std::vector<std::string>& arguments, const std::string& moreComponents = "") {
    project_.form.reset();  // one installer at a time
    calls_.clear();
    windowsAtCalls_ = 0;
    project_ = engine_test::LoadProject("    UseLoadingProgram = False\n    AutoMaximizeWindow = False\n",
                                        arguments, kDialogs + moreComponents);
    engine_test::Find<model::TGrabCall>(project_, "Calls").OnCall = [this](model::TInstallContainer*,
                                                                           int32_t call, base::TPersistent*) {
      calls_.push_back(call);
      windowsAtCalls_ += VisibleWindowsOfThisThread();
    };
  }

  // How the program starts each kind of run, with what escapes handed to the application as its
  // message loop would.
  void Start() {
    if (project_.install->Unattended()) {
      project_.install->StartUnattendedRun();
      return;
    }
    try {
      project_.form->OnActivate(project_.form.get());
    } catch (...) {
      forms::Application().HandleException(project_.form.get(), std::current_exception());
    }
  }

  engine_test::TLoadedProject project_;
  std::vector<int32_t> calls_;
  int windowsAtCalls_ = 0;  // visible windows summed over the calls
};

TEST_F(UnattendedRunTest, AGoodUnattendedRunSendsEveryCallAndShowsNothing) {
  Load({});
  {
    TModalWindows modal;
    Start();
    // The page that shows itself, cancelled, then the failure page of its dialog manager.
    EXPECT_EQ(modal.Captions(), (std::vector<std::string>{"Welcome", "Setup incomplete"}));
    EXPECT_GT(windowsAtCalls_, 0) << "and its status window";
  }
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_TRUE(forms::Application().ShowMainForm());
  const std::vector<int32_t> interactiveUntilCancelled = calls_;
  engine_test::RemoveInstallerRegistryState();

  Load({"-q"});
  EXPECT_FALSE(forms::Application().ShowMainForm()) << "the main window stays hidden";
  EXPECT_FALSE(project_.form->OnActivate) << "no window starts the run";
  TModalWindows modal;
  engine_test::TStandardErrorCapture errors;
  Start();
  EXPECT_TRUE(modal.Captions().empty());
  EXPECT_EQ(windowsAtCalls_, 0);
  EXPECT_EQ(std::vector<int32_t>(calls_.begin(), calls_.begin() + 7),
            std::vector<int32_t>(interactiveUntilCancelled.begin(), interactiveUntilCancelled.begin() + 7))
      << "the same start as the interactive run, up to its cancelled welcome page";
  ASSERT_GE(calls_.size(), 2U);
  EXPECT_EQ(std::vector<int32_t>(calls_.end() - 2, calls_.end()),
            (std::vector<int32_t>{ccGoodInstall, ccAfterGoodInstallDialogs}));
  EXPECT_TRUE(engine_test::InstallRecordNames().empty());
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitSuccess);
  EXPECT_EQ(errors.Text(), "");

  const size_t sent = calls_.size();
  project_.install->StartUnattendedRun();
  EXPECT_EQ(calls_.size(), sent) << "the run is started once";
}

TEST_F(UnattendedRunTest, AFailedUnattendedRunWritesTheErrorToStandardError) {
  struct TCase {
    std::string error;
    std::string written;
  };
  for (const TCase& c : std::vector<TCase>{{"Cannot open C:\\x\\files.1", "Cannot open C:\\x\\files.1\r\n"},
                                           {"I/O error 112", "Нехватка места на диске\r\n"}}) {
    SCOPED_TRACE(c.error);
    engine_test::RemoveInstallerRegistryState();
    Load({"-q"});
    project_.install->OnAfterInitialized = [&](base::TPersistent*) { throw base::Exception(c.error); };
    TModalWindows modal;  // message boxes too
    engine_test::TStandardErrorCapture errors;
    Start();
    EXPECT_TRUE(modal.Captions().empty());
    EXPECT_EQ(windowsAtCalls_, 0);
    EXPECT_EQ(errors.Text(), c.written);
    ASSERT_GE(calls_.size(), 2U);
    EXPECT_EQ(std::vector<int32_t>(calls_.end() - 2, calls_.end()),
              (std::vector<int32_t>{ccBadInstall, ccAfterBadInstallDialogs}));
    EXPECT_EQ(engine_test::InstallRecordNames().size(), 1U) << "the record stays for a later start";
    EXPECT_TRUE(engine_test::TakeTerminationRequest());
    EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitFailed);
  }
}

// A program the installation should start afterwards that will not start is no failure of the
// installation: unattended, it is told on the standard error stream and the status stays good.
TEST_F(UnattendedRunTest, AProgramThatWillNotStartIsToldOnStandardErrorAndTheRunStaysGood) {
  Load({"-q"},
       "  object Missing: TInstallFile\n    RunAfterInstall = True\n    DestDirType = nil\n"
       "    DestDir = 'C:\\run after install'\n    DestName = 'no such program.exe'\n  end\n");
  TModalWindows modal;
  engine_test::TStandardErrorCapture errors;
  Start();
  EXPECT_TRUE(modal.Captions().empty());
  EXPECT_NE(errors.Text().find("no such program.exe"), std::string::npos) << errors.Text();
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitSuccess);
}

// The reboot page is not shown; the continuation is registered to end unattended as well.
TEST_F(UnattendedRunTest, ARestartEndLeavesAnUnattendedContinuation) {
  Load({"-q"});
  project_.install->OnAfterInitialized = [this](base::TPersistent*) { project_.install->SetReboot(true); };
  // Keeps this test's Windows running whatever the run does.
  project_.install->OnBeforeReboot = [](engine::TCustomInstall*, bool& continueReboot) {
    continueReboot = false;
  };
  TModalWindows modal;
  Start();
  EXPECT_TRUE(modal.Captions().empty());
  ASSERT_FALSE(calls_.empty());
  EXPECT_EQ(calls_.back(), ccReboot);
  const auto continuation = engine_test::ContinuationValues();
  ASSERT_EQ(continuation.size(), 1U);
  EXPECT_EQ(continuation[0].second.substr(continuation[0].second.size() - 3), " -q")
      << continuation[0].second;
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitRestartPending);
}

TEST_F(UnattendedRunTest, ASetupThatWaitsForItsHostCannotRunUnattended) {
  try {
    engine_test::LoadProject("    UseLoadingProgram = False\n    RunAutomatic = False\n", {"-q"});
    FAIL() << "loaded";
  } catch (const base::EReadError&) {
    try {
      std::rethrow_exception(engine::TakeInstallerLoadError());
    } catch (const base::IEInstall& error) {
      EXPECT_STREQ(error.what(),
                   "This setup starts its installation only when asked to, so it cannot install unattended");
    }
  }
}

// Also an error that keeps the project from loading, such as a bad argument beside -q.
TEST(UnattendedProgramTest, AProjectThatCannotBeCreatedIsReportedOnStandardError) {
  engine::SetProgramArguments({"-q", "-x"});
  TModalWindows modal;
  engine_test::TStandardErrorCapture errors;
  EXPECT_EQ(engine::RunSetupProgram([] {
              return std::string("object Form1: TForm1\n  object Install1: TInstall\n  end\nend\n");
            }),
            engine::kExitFailed);
  EXPECT_TRUE(modal.Captions().empty());
  EXPECT_EQ(
      errors.Text(),
      "Invalid parameter <-x>. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer to "
      "floppies), -e (Called by self-extractor), -r (After reboot), -q (Unattended installation), -u "
      "(Uninstall), -log FILE (Installation log)\r\n");
  engine::SetProgramArguments({});
}

}  // namespace
