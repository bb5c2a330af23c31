// The windows beside the wizard: the copy progress window and its Cancel, the status window's
// stack of texts, and the change-disk prompt with its parameter checks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "DialogTestSupport.h"
#include "DialogTestTables.h"
#include "archive/ArchiveComponent.h"
#include "base/Exceptions.h"
#include "forms/Edit.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/ProgressBar.h"
#include "forms/Screen.h"
#include "model/InstallFile.h"
#include "model/Parameters.h"
#include "net/NetLocations.h"
#include "ui/ChangeDiskForm.h"
#include "ui/CopyFileForm.h"
#include "ui/DialogManager.h"
#include "ui/InstallStatusDlg.h"
#include "ui/OpenFolderDialog.h"
#include "ui/TranslateControls.h"

namespace {

using dialogtest::TModalHandlerScope;
using ui::TDialogManager;
using ui::TManagerType;

// A screen of known size for one test.
class TScreenScope {
 public:
  // The bounds expected below are worked out from these numbers, so they do not depend on the
  // machine's own screen.
  TScreenScope() { forms::Screen().SetMetricsOverride(forms::TScreenMetrics{1024, 768, 18, 17}); }
  TScreenScope(const TScreenScope&) = delete;
  TScreenScope& operator=(const TScreenScope&) = delete;
  // The override lives in the shared screen object and would otherwise reach later tests.
  ~TScreenScope() { forms::Screen().SetMetricsOverride(std::nullopt); }
};

// Gives each test a fixed screen, a Russian translator and a fresh project, and lets it speak to
// the dialogs as the installation does, through component calls sent by the installer.
class DialogWindowsTest : public ::testing::Test {
 protected:
  TDialogManager* AddManager(const std::string& name, TManagerType type) {
    auto* manager = project.Add<TDialogManager>(name);
    manager->SetManagerType(type);
    return manager;
  }
  // The installer is both the object called and the sender passed along. The parameter may be
  // null, as it is for the done and pop calls.
  void Send(int32_t call, base::TPersistent* po) {
    project.Installer().SendComponentCall(&project.Installer(), call, po);
  }

  // Member order matters: the project is built last and destroyed first, so its components go
  // while the translator and the screen override still exist.
  TScreenScope screen;
  std::unique_ptr<ui::TTranslator> translator = dialogtest::MakeDialogTranslator();
  dialogtest::TDialogProject project;
};

model::TFileStatusParameter FileStatus(const std::string& name, int32_t filePercent, int32_t totalPercent) {
  model::TFileStatusParameter status;
  status.FileName = name;
  status.FilePercentDone = filePercent;
  status.TotalPercentDone = totalPercent;
  return status;
}

model::TDownloadStatusParameter DownloadStatus(const std::string& name, int32_t percent) {
  model::TDownloadStatusParameter status;
  status.FileName = name;
  status.PercentDone = percent;
  return status;
}

// Follows one window through a download, a file copy and another download. No test step opens it:
// the first status does. On the 1024 x 768 screen its left edge is (1024 - 474) / 2 = 275 and its
// top 768 - 18 - 146 - 30 = 574.
TEST_F(DialogWindowsTest, TheCopyWindowFollowsDownloadAndFileStatuses) {
  auto* manager = AddManager("DialogManager3", TManagerType::dmDuringCopyFiles);
  auto* component = project.Add<ui::TCopyFileDlg>("CopyFileDlg");
  // The manager finds the copy component through this link; a manager without one opens no window,
  // as the next test shows.
  component->SetDialogManager(manager);
  auto download = DownloadStatus("files.1", 40);
  Send(model::ccDownloadStatus, &download);
  ASSERT_EQ(manager->ProgressForms().size(), 1U);
  // A cast to a reference throws if the form is of another class, so a wrong window fails the test
  // here. The reference is good until the operation is done and the window closes.
  auto& form = dynamic_cast<ui::TCopyFileForm&>(*manager->ProgressForms()[0]);
  EXPECT_EQ(component->Dialog(), &form);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Caption(), "Копирую файлы установки");
  EXPECT_EQ(form.lblCopyFileHeader->Caption(), "Обработка");
  // 474 x 146, centred, 30 pixels above the caption height's room at the bottom.
  EXPECT_EQ(form.BoundsRect(), forms::Bounds(275, 768 - 18 - 146 - 30, 474, 146));
  EXPECT_TRUE(form.TransferBitmap->Visible());
  EXPECT_EQ(form.ProgressBar1->Position(), 40);
  // A download status carries no total, so the second bar is still at its start.
  EXPECT_EQ(form.ProgressBar2->Position(), 0);
  EXPECT_EQ(form.lblCopyingFile->Caption(), "files.1");

  auto file = FileStatus("IDAPI32.DLL", 50, 20);
  Send(model::ccFileStatus, &file);
  // The transfer picture marks downloads, so a file status hides it; this status also moves both
  // bars.
  EXPECT_FALSE(form.TransferBitmap->Visible());
  EXPECT_EQ(form.ProgressBar1->Position(), 50);
  EXPECT_EQ(form.ProgressBar2->Position(), 20);
  EXPECT_EQ(form.lblCopyingFile->Caption(), "IDAPI32.DLL");

  download = DownloadStatus("files.2", 70);
  Send(model::ccDownloadStatus, &download);
  EXPECT_TRUE(form.TransferBitmap->Visible());
  EXPECT_EQ(form.ProgressBar1->Position(), 70);
  // The total stays at the 20 of the last file status, because a download moves just the first
  // bar.
  EXPECT_EQ(form.ProgressBar2->Position(), 20);

  // Done closes the window; the next operation's first status opens a new one.
  Send(model::ccOperationDone, nullptr);
  EXPECT_TRUE(manager->ProgressForms().empty());
  Send(model::ccFileStatus, &file);
  ASSERT_EQ(manager->ProgressForms().size(), 1U);
  // The form is fetched from the manager again, since the earlier reference belonged to the closed
  // window.
  EXPECT_EQ(dynamic_cast<ui::TCopyFileForm&>(*manager->ProgressForms()[0]).ProgressBar1->Position(), 50);
}

TEST_F(DialogWindowsTest, WithoutACopyComponentNoWindowOpens) {
  auto* manager = AddManager("DialogManager3", TManagerType::dmDuringCopyFiles);
  auto file = FileStatus("IDAPI32.DLL", 50, 20);
  EXPECT_NO_THROW(Send(model::ccFileStatus, &file));
  EXPECT_TRUE(manager->ProgressForms().empty());
}

// Cancel does not stop the copying by itself: once the user confirms, it raises two flags, one for
// unpacking and one for downloading. The test clicks twice, first with the question answered no,
// then yes.
TEST_F(DialogWindowsTest, CancelOnTheCopyWindowSetsTheAbortFlagsWhenConfirmed) {
  auto* manager = AddManager("DialogManager3", TManagerType::dmDuringCopyFiles);
  project.Add<ui::TCopyFileDlg>("CopyFileDlg")->SetDialogManager(manager);
  auto file = FileStatus("IDAPI32.DLL", 50, 20);
  Send(model::ccFileStatus, &file);
  auto& form = dynamic_cast<ui::TCopyFileForm&>(*manager->ProgressForms()[0]);
  // Both flags are global state, so they are lowered before the first click to make the checks
  // meaningful, and again at the end so that later tests do not start aborted.
  archive::ArchiveComponent().SetAbort(false);
  net::SetDownloadAbort(false);
  project.Installer().userAbortAnswer = false;
  form.CancelBtn->Click();
  EXPECT_FALSE(archive::ArchiveComponent().Abort());
  EXPECT_FALSE(net::DownloadAbort());
  project.Installer().userAbortAnswer = true;
  form.CancelBtn->Click();
  EXPECT_TRUE(archive::ArchiveComponent().Abort());
  EXPECT_TRUE(net::DownloadAbort());
  // The window stays open after a confirmed Cancel; only the flags have changed.
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(project.Installer().userAbortQuestions, 2);
  archive::ArchiveComponent().SetAbort(false);
  net::SetDownloadAbort(false);
}

// The stack goes from one text to three and back to none, and after each step the window shows the
// top. The same text is pushed twice to show that a pop removes one entry, not all equal ones.
TEST_F(DialogWindowsTest, TheStatusWindowShowsTheLastTextOfItsStackInRussian) {
  auto* status = project.Add<ui::TInstallStatusDlg>("InstallStatusDlg");
  auto push = [&](const std::string& text) {
    // The parameter dies when the lambda returns, yet its text reappears after later pops, so the
    // stack has to keep the text itself and not the parameter.
    model::TMessageParameter message(text);
    Send(model::ccPushStatus, &message);
  };
  auto shown = [&] {
    ui::TInstallStatusForm* form = status->StatusForm();
    // A missing window and an invisible one both count as hidden, so the test does not settle
    // which of the two happens when the stack runs empty.
    return form != nullptr && form->Visible() ? form->lblMessage->Caption() : std::string("(hidden)");
  };
  push("Reading file information...");
  EXPECT_EQ(shown(), "Читается информация файла...");
  push("Logging onto remote server");
  EXPECT_EQ(shown(), "Logging onto remote server");
  push("Reading file information...");
  EXPECT_EQ(shown(), "Читается информация файла...");
  Send(model::ccPopStatus, nullptr);
  EXPECT_EQ(shown(), "Logging onto remote server");
  Send(model::ccPopStatus, nullptr);
  EXPECT_EQ(shown(), "Читается информация файла...");
  Send(model::ccPopStatus, nullptr);
  EXPECT_EQ(shown(), "(hidden)");
  // One pop more than there were pushes: it must be harmless and leave the stack empty.
  EXPECT_NO_THROW(Send(model::ccPopStatus, nullptr));
  EXPECT_EQ(shown(), "(hidden)");
  EXPECT_TRUE(status->MessageStack().empty());
}

TEST_F(DialogWindowsTest, TheStatusWindowTakesTheWidthOfItsTextAndStaysCentred) {
  auto* status = project.Add<ui::TInstallStatusDlg>("InstallStatusDlg");
  model::TMessageParameter shortText("Short");
  model::TMessageParameter longText("A much longer status text that needs a wider window than the short one");
  Send(model::ccPushStatus, &shortText);
  // The bounds are copied before the second push, because that push changes the window's size.
  const forms::TRect narrow = status->StatusForm()->BoundsRect();
  Send(model::ccPushStatus, &longText);
  const forms::TRect wide = status->StatusForm()->BoundsRect();
  EXPECT_GT(wide.Width(), narrow.Width());
  for (const forms::TRect& bounds : {narrow, wide}) {
    // 512 is the middle of the 1024-pixel screen. Halving an odd width loses half a pixel, hence
    // the tolerance of 1.
    EXPECT_LE(std::abs(bounds.Left + bounds.Width() / 2 - 512), 1);
    // Only the width follows the text; top and height are the same for both.
    EXPECT_EQ(bounds.Top, narrow.Top);
    EXPECT_EQ(bounds.Height(), 58);
  }
  const forms::TLabel& label = *status->StatusForm()->lblMessage;
  EXPECT_LE(std::abs(label.Top() + label.Height() / 2 - label.Parent()->ClientHeight() / 2), 1);
}

// A push needs a message parameter. Null and an object of another class are told apart by their
// messages, and both must surface as IException; an error of another kind would escape the catch
// and fail the test.
TEST_F(DialogWindowsTest, StatusCallsCheckTheirParameter) {
  project.Add<ui::TInstallStatusDlg>("InstallStatusDlg");
  model::TDiskParameter wrong;
  struct TCase {
    base::TPersistent* po;
    const char* message;
  };
  for (const TCase& c :
       {TCase{nullptr, "InstallStatusDlg got a nil PO parameter"},
        TCase{&wrong, "The PO object passed to InstallStatusDlg is not a TMessageParameter object"}}) {
    try {
      Send(model::ccPushStatus, c.po);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const base::IException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// Sets up the manager for disk changes and the two objects a new-disk call carries. The
// change-disk component is left to each test, since one of them needs it absent.
class ChangeDiskTest : public DialogWindowsTest {
 protected:
  ChangeDiskTest() {
    AddManager("DialogManager4", TManagerType::dmChangeDisk);
    file = project.Add<model::TInstallFile>("BDEFile1");
    disk.DiskNumber = 3;
    disk.Path = "C:\\disks\\first";
  }
  // The browser callback is global and captures locals of the test by reference, so it must not
  // outlast the test.
  ~ChangeDiskTest() override { ui::SetDiskFolderBrowser(nullptr); }

  model::TInstallFile* file = nullptr;
  model::TDiskParameter disk;
};

TEST_F(ChangeDiskTest, WithoutAChangeDiskComponentNothingIsShown) {
  bool shown = false;
  TModalHandlerScope scope([&](forms::TForm&) { shown = true; });
  // The call expects the file first and the disk second. The list holds pointers, so the caller's
  // own objects are the ones changed.
  model::TParameterList po{file, &disk};
  EXPECT_NO_THROW(Send(model::ccNewDisk, &po));
  EXPECT_FALSE(shown);
  // The tag becomes 1 when the prompt is accepted, so 0 shows that nothing was taken over.
  EXPECT_EQ(file->Tag(), 0);
}

// The modal handler plays the user: it runs when the prompt would wait for input, browses twice
// and then accepts. The first browse is cancelled because browsed is still empty, the second picks
// D:\second, and accepting writes that path into the disk parameter.
TEST_F(ChangeDiskTest, ThePromptAsksForTheDiskInRussianAndBrowsingChangesThePath) {
  project.Add<ui::TChangeDiskDlg>("ChangeDiskDlg");
  std::optional<std::string> browsed;
  int browsings = 0;
  ui::SetDiskFolderBrowser([&](ui::TOpenFolderDialog& browser) {
    ++browsings;
    // The plain folder browser, on no folder of the prompt's: its path may be an empty drive.
    EXPECT_FALSE(browser.ShowCreateButton());
    EXPECT_FALSE(browser.ShowPathEdit());
    EXPECT_EQ(browser.Folder(), "");
    if (browsed) browser.SetFolder(*browsed);
    // The return value tells the prompt whether a folder was chosen; on false the path box must
    // keep its text.
    return browsed.has_value();
  });
  TModalHandlerScope scope([&](forms::TForm& form) {
    auto& prompt = dynamic_cast<ui::TChangeDiskForm&>(form);
    // The current manager is set while the prompt is up and must be null again once the call has
    // returned, as checked at the end.
    EXPECT_EQ(ui::CurrentDialogManager()->Name(), "DialogManager4");
    EXPECT_EQ(form.Caption(), "Установке нужен следующий диск");
    EXPECT_EQ(prompt.PromptDiskLabel->Caption(), "Вставьте диск номер 3");
    EXPECT_EQ(prompt.PathEdit->Text(), "C:\\disks\\first");
    EXPECT_EQ(prompt.InstallBtn->Caption(), "Продолжить");
    prompt.BrowseBtn->Click();  // cancelled
    EXPECT_EQ(prompt.PathEdit->Text(), "C:\\disks\\first");
    browsed = "D:\\second";
    prompt.BrowseBtn->Click();
    EXPECT_EQ(prompt.PathEdit->Text(), "D:\\second");
    prompt.InstallBtn->Click();
  });
  model::TParameterList po{file, &disk};
  EXPECT_NO_THROW(Send(model::ccNewDisk, &po));
  EXPECT_EQ(browsings, 2);
  EXPECT_EQ(file->Tag(), 1);
  EXPECT_EQ(disk.Path, "D:\\second");
  EXPECT_EQ(ui::CurrentDialogManager(), nullptr);
}

// A Cancel answered with no leaves the modal result at none, which keeps the prompt open. Answered
// with yes, it ends the whole installation: the abort exception comes out of the call that asked
// for the disk.
TEST_F(ChangeDiskTest, CancelOnThePromptEndsTheInstallationOnlyWhenConfirmed) {
  project.Add<ui::TChangeDiskDlg>("ChangeDiskDlg");
  project.Installer().userAbortAnswer = false;
  TModalHandlerScope scope([&](forms::TForm& form) {
    auto& prompt = dynamic_cast<ui::TChangeDiskForm&>(form);
    prompt.CancelBtn->Click();
    EXPECT_EQ(form.ModalResult(), forms::mrNone);
    project.Installer().userAbortAnswer = true;
    prompt.CancelBtn->Click();
  });
  model::TParameterList po{file, &disk};
  EXPECT_THROW(Send(model::ccNewDisk, &po), base::EAIUserAbort);
  EXPECT_EQ(project.Installer().userAbortQuestions, 2);
}

TEST_F(ChangeDiskTest, ThePromptChecksItsParameters) {
  project.Add<ui::TChangeDiskDlg>("ChangeDiskDlg");
  // Three malformed lists: one entry too few, the right objects in the wrong order, and a file
  // where the disk should be. The order of the checks shows in the cases below, where the swapped
  // list is reported for its first entry.
  model::TParameterList one{file};
  model::TParameterList swapped{&disk, file};
  model::TParameterList noDisk{file, file};
  struct TCase {
    base::TPersistent* po;
    const char* message;
    // Says whether the error must also be an IException. The two errors about wrong list entries
    // are not, so the loop catches the wider base::Exception and tests the kind separately.
    bool installError;
  };
  const TCase cases[] = {
      {nullptr, "The ParameterObject is Nil in the TDialogManager. Cannot show the change disk form", true},
      {&disk, "TChangeDiskDlg--PO is not a TList object", true},
      {&one, "TChangeDiskDlg--Not engouh parameters for status event", true},
      {&swapped, "TChangeDiskDlg says bad first parameter", false},
      {&noDisk, "TChangeDiskDlg says bad second parameter", false},
  };
  for (const TCase& c : cases) {
    try {
      Send(model::ccNewDisk, c.po);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const base::Exception& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(dynamic_cast<const base::IException*>(&error) != nullptr, c.installError) << c.message;
    }
    // A refused call must not leave its manager behind as the current one, or the next case would
    // start from a false state.
    EXPECT_EQ(ui::CurrentDialogManager(), nullptr);
  }
  EXPECT_EQ(file->Tag(), 0);
}

}  // namespace
