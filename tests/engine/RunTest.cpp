// The installation run as the program makes it: started by the first activation of the main
// window, errors reaching the application's exception handler. A call hook on the installer sees
// the component calls the dialogs would answer; the ends are told apart by those calls, the
// record in the registry, the continuation, the messages shown and the exit status.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "engine/ExitStatus.h"
#include "forms/Application.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/ModalLoopHook.h"
#include "forms/WindowText.h"
#include "model/GrabCall.h"
#include "model/InstallFile.h"
#include "model/InstallRecord.h"
#include "model/InstallTypes.h"

namespace {

using namespace model;  // the call codes

const char* const kCallHook = "  object Calls: TGrabCall\n    Container = Install1\n  end\n";

// The calls before the installer's inherited Process: the archive directory, then the start
// sequence; then those of the inherited Process of a container without helpers to install.
const std::vector<int32_t> kRunUpToTheEnd = {
    ccBeforeReadArchiveInfo,
    ccPushStatus,
    ccPopStatus,
    ccAfterReadArchiveInfo,
    ccInitialized,
    ccStartup1,
    ccStartup2,
    ccWelcome,
    ccAfterWelcome,
    ccBeforeInstallDialogsPrepare,
    ccBeforeInstallDialogs,
    ccBeforeProcess,
    ccBeforeInstallObjects,
    ccBeforeInstallFiles,
    ccOperationDone,
    ccAfterProcess,
};

std::vector<int32_t> Followed(std::vector<int32_t> calls, std::initializer_list<int32_t> more) {
  calls.insert(calls.end(), more);
  return calls;
}

class RunTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }

  void Load(const std::string& installProperties = "", const std::string& body = "") {
    project_.form.reset();  // one installer at a time
    project_ = engine_test::LoadProject(
        "    UseLoadingProgram = False\n    AutoMaximizeWindow = False\n" + installProperties, {},
        kCallHook + body);
    engine_test::Find<model::TGrabCall>(project_, "Calls").OnCall = [this](model::TInstallContainer*,
                                                                           int32_t call, base::TPersistent*) {
      calls_.push_back(call);
      if (call == ccAfterReadArchiveInfo || call == ccGoodInstall || call == ccBadInstall) {
        records_.push_back(engine_test::InstallRecordNames().size());
      }
    };
  }

  // The first activation, with whatever escapes it handed to the application as its message
  // loop would.
  void Activate() {
    try {
      project_.form->OnActivate(project_.form.get());
    } catch (...) {
      forms::Application().HandleException(project_.form.get(), std::current_exception());
    }
  }

  engine_test::TLoadedProject project_;
  std::vector<int32_t> calls_;
  std::vector<size_t> records_;  // records in the registry at the calls above
};

TEST_F(RunTest, AGoodEndNotifiesRemovesTheRecordAndEndsTheProgram) {
  Load();
  Activate();
  EXPECT_EQ(calls_, Followed(kRunUpToTheEnd, {ccGoodInstall, ccAfterGoodInstallDialogs}));
  EXPECT_EQ(records_, (std::vector<size_t>{1, 1}));
  EXPECT_TRUE(engine_test::InstallRecordNames().empty());
  EXPECT_TRUE(engine_test::ContinuationValues().empty());
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitSuccess);
  EXPECT_FALSE(project_.install->InRun());
}

TEST_F(RunTest, AFailedEndShowsTheBadDialogsThenTheErrorAndKeepsTheRecord) {
  struct TCase {
    std::string error;
    std::string shown;
  };
  for (const TCase& c : std::vector<TCase>{{"Cannot open C:\\x\\files.1", "Cannot open C:\\x\\files.1"},
                                           {"I/O error 112", "Нехватка места на диске"},
                                           {"the disk is FULL", "Нехватка места на диске"}}) {
    SCOPED_TRACE(c.error);
    engine_test::RemoveInstallerRegistryState();
    calls_.clear();
    Load();
    std::vector<std::string> order;
    project_.install->OnAfterInitialized = [&](base::TPersistent*) { throw base::Exception(c.error); };
    project_.install->OnAfterNotifyBadInstall = [&](base::TPersistent*) {
      order.push_back("bad-install dialogs");
    };
    engine_test::TMessageBoxes boxes;
    Activate();
    EXPECT_EQ(calls_, (std::vector<int32_t>{ccBeforeReadArchiveInfo, ccPushStatus, ccPopStatus,
                                            ccAfterReadArchiveInfo, ccBadInstall, ccAfterBadInstallDialogs}));
    EXPECT_EQ(order, std::vector<std::string>{"bad-install dialogs"});
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.shown});
    EXPECT_EQ(engine_test::InstallRecordNames().size(), 1U) << "the record stays for a later start";
    EXPECT_TRUE(engine_test::TakeTerminationRequest());
    EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitFailed);
  }
}

TEST_F(RunTest, UseLoadingProgramWithoutDashSFailsAtOnce) {
  project_ = engine_test::LoadProject("    AutoMaximizeWindow = False\n", {}, kCallHook);
  engine_test::Find<model::TGrabCall>(project_, "Calls").OnCall =
      [this](model::TInstallContainer*, int32_t call, base::TPersistent*) { calls_.push_back(call); };
  engine_test::TMessageBoxes boxes;
  Activate();
  EXPECT_EQ(calls_, (std::vector<int32_t>{ccBadInstall, ccAfterBadInstallDialogs}));
  ASSERT_EQ(boxes.Texts().size(), 1U);
  EXPECT_EQ(boxes.Texts()[0].substr(0, 57), "The path of the loading program was not passed correctly.");
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
}

TEST_F(RunTest, ACancelledEndShowsNoErrorAndRemovesTheRecord) {
  Load("", "  object Group1: TInstallFileGroup\n    Container = Install1\n  end\n");
  engine_test::Find<model::TInstallContainer>(project_, "Group1").OnBeforeProcess =
      [](model::TInstallContainer*) { throw base::EAIUserAbort(); };
  engine_test::TMessageBoxes boxes;
  Activate();
  ASSERT_GE(calls_.size(), 2U);
  EXPECT_EQ(std::vector<int32_t>(calls_.end() - 2, calls_.end()),
            (std::vector<int32_t>{ccBadInstall, ccAfterBadInstallDialogs}));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(engine_test::InstallRecordNames().empty());
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitCancelled);
}

// The reboot page is asked; a handler declines the restart itself. The good end is left to the
// continuation, which is registered with the record kept.
TEST_F(RunTest, ARebootEndLeavesTheGoodEndToTheContinuation) {
  Load();
  project_.install->OnAfterInitialized = [this](base::TPersistent*) { project_.install->SetReboot(true); };
  bool asked = false;
  project_.install->OnBeforeReboot = [&](engine::TCustomInstall*, bool& continueReboot) {
    asked = continueReboot;
    continueReboot = false;
  };
  Activate();
  EXPECT_TRUE(asked);
  EXPECT_EQ(calls_, Followed(kRunUpToTheEnd, {ccReboot}));
  EXPECT_EQ(engine_test::InstallRecordNames().size(), 1U);
  const auto continuation = engine_test::ContinuationValues();
  ASSERT_EQ(continuation.size(), 1U);
  EXPECT_EQ(continuation[0].first, "TarvenicUnfinished");
  EXPECT_NE(continuation[0].second.find("\" -r \"-s"), std::string::npos) << continuation[0].second;
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitRestartPending);
}

TEST_F(RunTest, TheArchiveDirectoryIsReadOncePerProcess) {
  Load();
  int before = 0;
  project_.install->OnBeforeReadArchiveInfo = [&](base::TPersistent*) { ++before; };
  project_.install->ReadArchiveInfo();
  const std::vector<int32_t> first = calls_;
  project_.install->ReadArchiveInfo();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(calls_, first);
  EXPECT_EQ(first, (std::vector<int32_t>{ccBeforeReadArchiveInfo, ccPushStatus, ccPopStatus,
                                         ccAfterReadArchiveInfo}));
}

// Files marked RunAfterInstall start after the termination request, in the order of the
// process's install files; a handler may keep one from starting.
TEST_F(RunTest, FilesRunAfterTheInstallInListOrder) {
  const std::string directory = "C:\\run after install";
  CreateDirectoryW(base::Widen(directory).c_str(), nullptr);
  DeleteFileW(base::Widen(directory + "\\started.txt").c_str());
  {
    base::TFileStream batch(directory + "\\start me.bat", base::TFileOpenMode::fmCreate);
    const std::string text = "@ECHO started> \"" + directory + "\\started.txt\"\r\n";
    batch.Write(text.data(), text.size());
  }
  std::string files;
  for (const char* name : {"Second", "Kept", "First"}) {
    files += std::string("  object ") + name + ": TInstallFile\n" +
             "    RunAfterInstall = " + (std::string(name) == "Kept" ? "False" : "True") + "\n" +
             "    DestDirType = nil\n    DestDir = '" + directory +
             "'\n    DestName = 'start me.bat'\n  end\n";
  }
  // Outside the installer's tree they need no archive, and are still files of the process.
  Load("", files);
  std::vector<std::string> started;
  project_.install->OnBeforeRunFile = [&](engine::TCustomInstall*, model::TCustomInstallFile* file,
                                          bool& run) {
    MSG quit{};
    const bool terminating = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    started.push_back(file->Name() + (terminating ? " after the request" : " before the request"));
    run = file->Name() == "First";
  };
  engine_test::TMessageBoxes boxes;
  Activate();
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  EXPECT_EQ(started, (std::vector<std::string>{"Second after the request", "First after the request"}));
  // The batch named by its full path with blanks ran.
  bool ran = false;
  for (int i = 0; i < 200 && !ran; ++i) {
    ran = GetFileAttributesW(base::Widen(directory + "\\started.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!ran) Sleep(50);
  }
  EXPECT_TRUE(ran) << "the file was not started within 10 s";
}

// A program that will not start is reported after the installation, although the application
// has been told to end by then: the box waits until the user answers it (a timer stands for the
// user), and the request to end is still there afterwards.
forms::TForm* boxAwaitingAnswer = nullptr;
bool answeredByUser = false;

void CALLBACK AnswerTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (boxAwaitingAnswer == nullptr) return;
  answeredByUser = true;
  boxAwaitingAnswer->SetModalResult(forms::mrOk);
}

TEST_F(RunTest, AProgramThatWillNotStartIsReportedInABoxThatWaitsForTheUser) {
  Load("",
       "  object Missing: TInstallFile\n    RunAfterInstall = True\n    DestDirType = nil\n"
       "    DestDir = 'C:\\run after install'\n    DestName = 'no such program.exe'\n  end\n");
  std::vector<std::string> texts;
  answeredByUser = false;
  forms::SetModalLoopHandler([&texts](forms::TForm& box) {
    auto* message = dynamic_cast<forms::TControl*>(box.FindComponent("Message"));
    texts.push_back(message != nullptr ? forms::WindowText(message->Handle()) : box.Caption());
    boxAwaitingAnswer = &box;
    SetTimer(nullptr, 0, 200, AnswerTheBox);
  });
  Activate();
  forms::SetModalLoopHandler(nullptr);
  boxAwaitingAnswer = nullptr;

  ASSERT_EQ(texts.size(), 1U);
  EXPECT_NE(texts.front().find("no such program.exe"), std::string::npos) << texts.front();
  EXPECT_TRUE(answeredByUser) << "the box closed before the user could answer it";
  EXPECT_TRUE(engine_test::TakeTerminationRequest()) << "the application no longer ends";
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitSuccess);
}

}  // namespace
