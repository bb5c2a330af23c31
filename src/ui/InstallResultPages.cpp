/*
 * Defines the success and failure pages that end an installation, each paired with the component
 * that presents it. A page and its component pass the same manager type to their base classes,
 * which supply the shared buttons, picture and call handling. The two pairs differ in layout,
 * manager type, call code and one label.
 */
#include "ui/InstallResultPages.h"

#include "base/ClassBuilder.h"
#include "model/InstallTypes.h"
#include "ui/DialogLayouts.h"
#include "ui/TranslateControls.h"

namespace ui {

TGoodInstallForm::TGoodInstallForm(base::TComponent* owner) : TFinishPageForm(owner) {
  // This call cannot move to the base constructor: there the virtual ClassInfo() would still
  // describe TFinishPageForm.
  LoadPageLayout(kGoodInstallFormLayout, TManagerType::dmAfterGoodInstall);
  // The lookup has to follow LoadPageLayout, which reads the layout that holds the label.
  Label1 = LayoutControl<TTranslateLabel>("Label1");
}

const base::TClassInfo& TGoodInstallForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TGoodInstallForm>("TGoodInstallForm", &TFinishPageForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

TGoodInstallationDlg::TGoodInstallationDlg(base::TComponent* owner)
    : TFinishPageDlg(owner, TManagerType::dmAfterGoodInstall, model::ccGoodInstall) {
  // In this constructor a virtual call to FormClass() already reaches the override that names
  // TGoodInstallForm.
  RegisterAsPage();
}

const base::TClassInfo& TGoodInstallationDlg::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TGoodInstallationDlg>("TGoodInstallationDlg", &TFinishPageDlg::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

TBadInstallForm::TBadInstallForm(base::TComponent* owner) : TFinishPageForm(owner) {
  LoadPageLayout(kBadInstallFormLayout, TManagerType::dmAfterBadInstall);
  TopLabel = LayoutControl<TTranslateLabel>("TopLabel");
}

const base::TClassInfo& TBadInstallForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBadInstallForm>("TBadInstallForm", &TFinishPageForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

TBadInstallationDlg::TBadInstallationDlg(base::TComponent* owner)
    : TFinishPageDlg(owner, TManagerType::dmAfterBadInstall, model::ccBadInstall) {
  // As with the good installation, registering waits for this class's own constructor, where
  // FormClass() yields TBadInstallForm.
  RegisterAsPage();
}

const base::TClassInfo& TBadInstallationDlg::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBadInstallationDlg>("TBadInstallationDlg", &TFinishPageDlg::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

}  // namespace ui
