// Project text that places the dialog managers and dialog components as the shipped project
// does: every class and published property is known, references connect, and the installer's
// calls then reach the right windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "DialogTestTables.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"
#include "model/Parameters.h"
#include "ui/BaseFormContainer.h"
#include "ui/CopyFileForm.h"
#include "ui/DialogManager.h"
#include "ui/InstallResultPages.h"
#include "ui/InstallStatusDlg.h"
#include "ui/RebootForm.h"
#include "ui/WelcomeForm.h"

namespace {

// Reads a project from text, checks its links and defaults, takes the installer through the calls
// of a good run, then writes the project out and reads it once more. What the text leaves out
// matters as much as what it holds: DialogManager names no ManagerType, CopyFileDlg gives no
// position, top offset or width, and no change-disk component is placed. The checks rely on each
// of these gaps, so adding such a line here changes what they prove.
constexpr const char* kProject = R"(object Form1: TDialogTestRoot
  object Install1: TDialogTestInstaller
  end
  object DialogManager: TDialogManager
    Container = Install1
    RelativeLeftOffset = 0
    RelativeTopOffset = 0
  end
  object DialogManager1: TDialogManager
    Container = Install1
    ManagerType = dmAfterGoodInstall
  end
  object DialogManager2: TDialogManager
    Container = Install1
    ManagerType = dmAfterBadInstall
  end
  object DialogManager3: TDialogManager
    Container = Install1
    ManagerType = dmDuringCopyFiles
  end
  object DialogManager4: TDialogManager
    Container = Install1
    ManagerType = dmChangeDisk
  end
  object DialogManager5: TDialogManager
    Container = Install1
    ManagerType = dmReboot
  end
  object CopyFileDlg: TCopyFileDlg
    Container = Install1
    DialogManager = DialogManager3
    OverrideMainTranslator = False
    RelativeLeftOffset = 0
  end
  object WelcomeDlg: TWelcomeDlg
    Container = Install1
    DialogManager = DialogManager
    OverrideMainTranslator = False
    Order = 10
  end
  object InstallStatusDlg: TInstallStatusDlg
    Container = Install1
    OverrideMainTranslator = False
  end
  object BadInstallationDlg: TBadInstallationDlg
    Container = Install1
    DialogManager = DialogManager2
    OverrideMainTranslator = False
    Order = 10
  end
  object GoodInstallationDlg: TGoodInstallationDlg
    Container = Install1
    DialogManager = DialogManager1
    OverrideMainTranslator = False
    Order = 10
  end
  object RebootDlg: TRebootDlg
    Container = Install1
    DialogManager = DialogManager5
    OverrideMainTranslator = False
    Order = 10
  end
end
)";

TEST(DialogProjectTextTest, TheShippedDialogsLoadAndAnswerTheInstallersCalls) {
  // Has to come before the reading, which makes each object from the class name in the text.
  dialogtest::RegisterDialogTestClasses();
  std::unique_ptr<ui::TTranslator> translator = dialogtest::MakeDialogTranslator();
  std::unique_ptr<base::TComponent> root(base::ReadComponents(kProject, nullptr));
  auto& installer = dynamic_cast<dialogtest::TDialogTestInstaller&>(*root->FindComponent("Install1"));
  auto* welcome = dynamic_cast<ui::TWelcomeDlg*>(root->FindComponent("WelcomeDlg"));
  auto* copy = dynamic_cast<ui::TCopyFileDlg*>(root->FindComponent("CopyFileDlg"));
  ASSERT_NE(welcome, nullptr);
  ASSERT_NE(copy, nullptr);
  // The manager's type is not in the text, so dmBeforeInstall must be the default. The reference
  // is written as a component name and must have become a pointer to that same object.
  EXPECT_EQ(welcome->DialogManager(), ui::FindDialogManager(ui::TManagerType::dmBeforeInstall));
  EXPECT_EQ(welcome->Order(), 10);
  // This position, the top offset of 30 and the width of 474 are the component's own defaults; the
  // text sets only its left offset.
  EXPECT_EQ(copy->Position(), model::TTarvenicDialogPosition::vdpBottomCenter);
  EXPECT_EQ(copy->RelativeTopOffset(), 30);
  EXPECT_EQ(copy->Width(), 474);
  for (ui::TManagerType type : {ui::TManagerType::dmBeforeInstall, ui::TManagerType::dmAfterGoodInstall,
                                ui::TManagerType::dmAfterBadInstall, ui::TManagerType::dmDuringCopyFiles,
                                ui::TManagerType::dmChangeDisk, ui::TManagerType::dmReboot}) {
    const ui::TDialogManager* manager = ui::FindDialogManager(type);
    // An ASSERT and not an EXPECT, because the pointer is used right below.
    ASSERT_NE(manager, nullptr) << static_cast<int>(type);
    EXPECT_EQ(manager->Width(), 478);
    EXPECT_EQ(manager->Height(), 395);
    EXPECT_EQ(manager->Position(), model::TTarvenicDialogPosition::vdpCenter);
  }

  // The run's calls, in the order a good installation sends them.
  std::vector<std::string> captions;
  dialogtest::TModalHandlerScope scope([&](forms::TForm& form) {
    // Only wizards may arrive here, as another window would make the cast throw; the status and
    // file calls must therefore get by without a modal window. Each wizard has one page, so a
    // single NextPage ends it.
    auto& frame = dynamic_cast<ui::TBaseFormContainer&>(form);
    captions.push_back(frame.Caption());
    frame.NextPage();
  });
  model::TMessageParameter reading("Reading file information...");
  installer.SendComponentCall(&installer, model::ccPushStatus, &reading);
  installer.SendComponentCall(&installer, model::ccPopStatus, nullptr);
  installer.SendComponentCall(&installer, model::ccBeforeInstallDialogs, nullptr);
  model::TFileStatusParameter file;
  file.FileName = "IDAPI32.DLL";
  installer.SendComponentCall(&installer, model::ccFileStatus, &file);
  // The file status call has opened the copy window, and the manager for copying keeps it among
  // its progress forms.
  ASSERT_EQ(ui::FindDialogManager(ui::TManagerType::dmDuringCopyFiles)->ProgressForms().size(), 1U);
  installer.SendComponentCall(&installer, model::ccOperationDone, nullptr);
  model::TDiskParameter disk;
  model::TParameterList newDisk{&installer, &disk};
  installer.SendComponentCall(&installer, model::ccNewDisk, &newDisk);  // no prompt is placed
  installer.SendComponentCall(&installer, model::ccReboot, nullptr);
  installer.SendComponentCall(&installer, model::ccAfterGoodInstallDialogs, nullptr);
  // The captions follow the order of the calls, not that of the components in the text, so the
  // reboot page comes before the completion page. The status, file and disk calls add nothing.
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Добро пожаловать", "Перезагрузите Windows", "Установка закончена"}));

  // Written back, the text reads again to the same text.
  const std::string written = base::WriteComponents(*root);
  // Frees the whole first project before the second is read, so their managers never exist side by
  // side. From here on installer, welcome and copy refer to deleted objects and must not be used.
  root.reset();
  std::unique_ptr<base::TComponent> again(base::ReadComponents(written, nullptr));
  // Compared with the text written first and not with kProject, so the test does not demand that
  // the writer keep the layout of the hand-written text, only that a second pass changes nothing.
  EXPECT_EQ(base::WriteComponents(*again), written);
}

}  // namespace
