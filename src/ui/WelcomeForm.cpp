/*
 * Builds the welcome page of the setup wizard and the component that puts it on screen. The form
 * loads its layout, binds the named controls and routes the three buttons to the page actions of
 * its base class; the component then adjusts a form of that class before it is shown. Both attach
 * themselves to the before-install dialog manager.
 */
#include "ui/WelcomeForm.h"

#include "base/ClassBuilder.h"
#include "forms/Image.h"
#include "ui/DialogLayouts.h"
#include "ui/DialogManager.h"
#include "ui/DialogPictures.h"
#include "ui/PageSupport.h"
#include "ui/TranslateControls.h"

namespace ui {

TWelcomeForm::TWelcomeForm(base::TComponent* owner) : TBaseInstallForm(owner) {
  LoadLayout(kWelcomeFormLayout);
  // The controls are looked up by name in the layout just loaded, so LoadLayout has to run first;
  // the handlers below rely on these pointers.
  ThemeBitmap = LayoutControl<forms::TImage>("ThemeBitmap");
  BackBtn = LayoutControl<TTranslateBitBtn>("BackBtn");
  ProceedBtn = LayoutControl<TTranslateBitBtn>("ProceedBtn");
  CancelBtn = LayoutControl<TTranslateBitBtn>("CancelBtn");
  CancelBtn->Glyph().SetData(CancelGlyph());
  BackBtn->OnClick = [this](base::TPersistent*) { PreviousPage(); };
  ProceedBtn->OnClick = [this](base::TPersistent*) { NextPage(); };
  CancelBtn->OnClick = [this](base::TPersistent*) { CancelSetup(); };
  OnCreate = [this](base::TPersistent*) { TakeInstallerThemeBitmap(*ThemeBitmap); };
  SetDM(FindDialogManager(TManagerType::dmBeforeInstall));
  SetOrder(5);
  SetActiveControl(ProceedBtn);
}

const base::TClassInfo& TWelcomeForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TWelcomeForm>("TWelcomeForm", &TBaseInstallForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TWelcomeForm::UpdateControls() {
  BackBtn->SetVisible(!IsFirstPage());
  // Focus is requested only while both the button and the form are visible, since a hidden window
  // cannot usefully take it.
  if (ProceedBtn->Visible() && Visible()) ProceedBtn->SetFocus();
}

TWelcomeDlg::TWelcomeDlg(base::TComponent* owner) : TBaseInstallDlg(owner) {
  SetOrder(10);
  RegisterAsPage();
  DefaultDialogManager(TManagerType::dmBeforeInstall);
}

const base::TClassInfo& TWelcomeDlg::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TWelcomeDlg>("TWelcomeDlg", &TBaseInstallDlg::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TWelcomeDlg::AssignDialogProperties() {
  TBaseInstallDlg::AssignDialogProperties();
  // The reference cast throws std::bad_cast if the dialog is not a TWelcomeForm, which FormClass
  // names as the class to use.
  auto& form = dynamic_cast<TWelcomeForm&>(*Dialog());
  form.BackBtn->Hide();
  SetOkWhenAlone(form, *form.ProceedBtn);
  AssignThemePicture(form.ThemeBitmap->Picture());
}

void TWelcomeDlg::HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                                      base::TPersistent* po) {
  TBaseInstallDlg::HandleComponentCall(container, callCode, po);
  // With a manager assigned the component does not run itself here, so the page is not executed a
  // second time outside the wizard.
  if (DialogManager() == nullptr && callCode == model::ccWelcome) Execute();
}

}  // namespace ui
