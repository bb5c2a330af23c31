/*
 * Gives the closing wizard pages and their dialog components a common base. LoadPageLayout builds
 * a page: it reads the layout, binds the shared controls and ties the page to the dialog manager
 * of the given type. On the component side, AssignDialogProperties adapts that page's buttons and
 * picture, and HandleComponentCall decides whether the component runs the page itself.
 */
#include "ui/FinishPageForm.h"

#include "base/ClassBuilder.h"
#include "forms/Image.h"
#include "ui/DialogManager.h"
#include "ui/PageSupport.h"
#include "ui/TranslateControls.h"

namespace ui {

void TFinishPageForm::LoadPageLayout(std::string_view layout, TManagerType type) {
  LoadLayout(layout);
  ThemeBitmap = LayoutControl<forms::TImage>("ThemeBitmap");
  BackBtn = LayoutControl<TTranslateBitBtn>("BackBtn");
  ProceedBtn = LayoutControl<TTranslateBitBtn>("ProceedBtn");
  FinishBtn = LayoutControl<TTranslateBitBtn>("FinishBtn");
  BackBtn->OnClick = [this](base::TPersistent*) { PreviousPage(); };
  ProceedBtn->OnClick = [this](base::TPersistent*) { NextPage(); };
  FinishBtn->OnClick = [this](base::TPersistent*) { NextPage(); };
  // Waits for OnCreate, which fires from AfterConstruction, so the derived page's constructor has
  // finished by then.
  OnCreate = [this](base::TPersistent*) { TakeInstallerThemeBitmap(*ThemeBitmap); };
  SetDM(FindDialogManager(type));
  SetOrder(10);
}

const base::TClassInfo& TFinishPageForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TFinishPageForm>("TFinishPageForm", &TBaseInstallForm::StaticClassInfo()).Build();
  return info;
}

void TFinishPageForm::UpdateControls() {
  UpdateFinishButtons(*this, *BackBtn, *ProceedBtn, *FinishBtn, true);
}

TFinishPageDlg::TFinishPageDlg(base::TComponent* owner, TManagerType type, int32_t ownCall)
    : TBaseInstallDlg(owner), ownCall_(ownCall) {
  SetOrder(10);
  DefaultDialogManager(type);
}

const base::TClassInfo& TFinishPageDlg::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TFinishPageDlg>("TFinishPageDlg", &TBaseInstallDlg::StaticClassInfo()).Build();
  return info;
}

void TFinishPageDlg::AssignDialogProperties() {
  TBaseInstallDlg::AssignDialogProperties();
  // The reference cast throws std::bad_cast on a mismatch, so a derived component's FormClass()
  // must name a class that inherits from TFinishPageForm.
  auto& form = dynamic_cast<TFinishPageForm&>(*Dialog());
  form.BackBtn->Hide();
  SetOkWhenAlone(form, *form.ProceedBtn);
  SetOkWhenAlone(form, *form.FinishBtn);
  AssignThemePicture(form.ThemeBitmap->Picture());
}

void TFinishPageDlg::HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                                         base::TPersistent* po) {
  TBaseInstallDlg::HandleComponentCall(container, callCode, po);
  // The component acts only on the code given at construction, for instance ccGoodInstall for
  // TGoodInstallationDlg, and leaves the page to the manager if there is one.
  if (DialogManager() == nullptr && callCode == ownCall_) Execute();
}

}  // namespace ui
