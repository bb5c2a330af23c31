#include "ui/Registration.h"

#include "base/ClassRegistry.h"
#include "ui/Backdrop.h"
#include "ui/ChangeDiskForm.h"
#include "ui/CopyFileForm.h"
#include "ui/DialogManager.h"
#include "ui/FileGroupSelectForm.h"
#include "ui/FormRegistries.h"
#include "ui/InstallResultPages.h"
#include "ui/InstallStatusDlg.h"
#include "ui/RebootForm.h"
#include "ui/Rotate3DLabel.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"
#include "ui/WelcomeForm.h"

namespace ui {

namespace {

// Each install form registers itself to be shown on its own for its manager, and each dialog
// component type then withdraws that entry: a form is shown only on behalf of a component that
// the project places. The change-disk prompt is withdrawn the same way; a project that wants it
// places a TChangeDiskDlg.
void RegisterAndWithdrawStandaloneForms() {
  const TBIFEntry* pages[] = {RegisterInstallForm(TWelcomeForm::StaticClassInfo(), nullptr),
                              RegisterInstallForm(TGoodInstallForm::StaticClassInfo(), nullptr),
                              RegisterInstallForm(TBadInstallForm::StaticClassInfo(), nullptr),
                              RegisterInstallForm(TRebootForm::StaticClassInfo(), nullptr)};
  const TDCFEntry* progress = RegisterProgressForm(TCopyFileForm::StaticClassInfo(), nullptr);
  const TBCDFEntry* changeDisk = RegisterChangeDiskForm(TChangeDiskForm::StaticClassInfo());
  for (const TBIFEntry* entry : pages) UnregisterInstallForm(entry);
  UnregisterInstallForm(RegisterInstallForm(TFileGroupSelectForm::StaticClassInfo(), nullptr));
  UnregisterProgressForm(progress);
  UnregisterChangeDiskForm(changeDisk);
}

}  // namespace

void RegisterUiClasses() {
  static bool formsRegistered = false;
  if (!formsRegistered) {
    formsRegistered = true;
    RegisterAndWithdrawStandaloneForms();
  }
  for (const base::TClassInfo* info :
       {&TTranslator::StaticClassInfo(), &TTranslateLabel::StaticClassInfo(),
        &TTranslateBitBtn::StaticClassInfo(), &TDialogManager::StaticClassInfo(),
        &TWelcomeDlg::StaticClassInfo(), &TGoodInstallationDlg::StaticClassInfo(),
        &TBadInstallationDlg::StaticClassInfo(), &TRebootDlg::StaticClassInfo(),
        &TCopyFileDlg::StaticClassInfo(), &TInstallStatusDlg::StaticClassInfo(),
        &TChangeDiskDlg::StaticClassInfo(), &TWelcomeForm::StaticClassInfo(),
        &TGoodInstallForm::StaticClassInfo(), &TBadInstallForm::StaticClassInfo(),
        &TRebootForm::StaticClassInfo(), &TCopyFileForm::StaticClassInfo(),
        &TInstallStatusForm::StaticClassInfo(), &TChangeDiskForm::StaticClassInfo()}) {
    base::RegisterComponentClass(*info);
  }
  base::RegisterComponentClass(TBackdrop::StaticClassInfo());
  base::RegisterComponentClass(TRotate3DLabel::StaticClassInfo());
  base::RegisterComponentClass(TFileGroupSelectForm::StaticClassInfo());
}

}  // namespace ui
