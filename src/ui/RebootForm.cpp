/*
 * The wizard's reboot page: a form whose radio group reads and writes the installer's reboot
 * setting, and a dialog class that registers itself as a page and refreshes the form whenever its
 * properties are assigned.
 */
#include "ui/RebootForm.h"

#include "base/ClassBuilder.h"
#include "forms/RadioGroup.h"
#include "model/InstallTypes.h"
#include "ui/DialogLayouts.h"
#include "ui/InstallerAccess.h"
#include "ui/PageSupport.h"
#include "ui/TranslateControls.h"

namespace ui {

TRebootForm::TRebootForm(base::TComponent* owner) : TFinishPageForm(owner) {
  LoadPageLayout(kRebootFormLayout, TManagerType::dmReboot);
  Label1 = LayoutControl<TTranslateLabel>("Label1");
  RG = LayoutControl<forms::TRadioGroup>("RG");
  RG->OnClick = [this](base::TPersistent*) { RGClick(); };
}

const base::TClassInfo& TRebootForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TRebootForm>("TRebootForm", &TFinishPageForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TRebootForm::UpdateControls() {
  UpdateFinishButtons(*this, *BackBtn, *ProceedBtn, *FinishBtn, false);
  // Item 0 means reboot and item 1 means no reboot; RGClick relies on the same order.
  RG->SetItemIndex(InstallerReboot() ? 0 : 1);
}

void TRebootForm::RGClick() {
  SetInstallerReboot(RG->ItemIndex() == 0);
}

TRebootDlg::TRebootDlg(base::TComponent* owner)
    : TFinishPageDlg(owner, TManagerType::dmReboot, model::ccReboot) {
  RegisterAsPage();
}

const base::TClassInfo& TRebootDlg::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TRebootDlg>("TRebootDlg", &TFinishPageDlg::StaticClassInfo()).Creatable().Build();
  return info;
}

void TRebootDlg::AssignDialogProperties() {
  TFinishPageDlg::AssignDialogProperties();
  // Throws std::bad_cast if the dialog's form is of another class.
  auto& form = dynamic_cast<TRebootForm&>(*Dialog());
  form.UpdateControls();
  // Has to follow UpdateControls, which shows Back again on any page but the first.
  form.BackBtn->Hide();
}

}  // namespace ui
