/*
 * Connects a non-visual dialog component with its form and its dialog manager. The form comes
 * either from a wizard, which creates it from the component's registry entry and hands it over
 * with SetDialog, or from ShowDialog when the component is shown alone. Either way SetDialog comes
 * first, and AssignDialogProperties then copies the settings to the form and translates it. The
 * component does not own the form, and a free notification clears the pointer when the form goes.
 */
#include "ui/BaseInstallDlg.h"

#include <memory>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "model/Installer.h"
#include "ui/BaseInstallForm.h"
#include "ui/DialogManager.h"
#include "ui/FormRegistries.h"
#include "ui/InstallerAccess.h"

namespace ui {

TCustomBaseInstallDlg::TCustomBaseInstallDlg(base::TComponent* owner) : model::TInstallObject(owner) {}

// The form may outlive the component, so its free notification is withdrawn first. The registry
// entries carry a pointer to this component, and LoadPages would call CanShow through it if they
// stayed behind.
TCustomBaseInstallDlg::~TCustomBaseInstallDlg() {
  SetDialog(nullptr);
  if (pageEntry_ != nullptr) UnregisterInstallForm(pageEntry_);
  if (progressEntry_ != nullptr) UnregisterProgressForm(progressEntry_);
  if (dialogManager_ != nullptr) dialogManager_->RemoveDialog(this);
}

const base::TClassInfo& TCustomBaseInstallDlg::StaticClassInfo() {
  static const base::TClassInfo info = base::TClassBuilder<TCustomBaseInstallDlg>(
                                           "TCustomBaseInstallDlg", &model::TInstallObject::StaticClassInfo())
                                           .Build();
  return info;
}

void TCustomBaseInstallDlg::SetDialogManager(TDialogManager* manager) {
  if (manager == dialogManager_) return;
  // dialogManager_ changes last, so DialogManager() still returns the old manager while AddDialog
  // and RemoveDialog run.
  if (manager != nullptr) manager->AddDialog(this);
  if (dialogManager_ != nullptr) dialogManager_->RemoveDialog(this);
  dialogManager_ = manager;
}

void TCustomBaseInstallDlg::SetDialog(forms::TForm* dialog) {
  if (dialog == dialog_) return;
  if (dialog_ != nullptr) dialog_->RemoveFreeNotification(this);
  dialog_ = dialog;
  if (dialog_ == nullptr) return;
  dialog_->FreeNotification(this);
  // A form is made with its English texts, also when an earlier form of the component was
  // translated: its translation starts from English.
  currentLanguage_ = TVornLanguage::vlEnglish;
}

void TCustomBaseInstallDlg::Notification(base::TComponent* component, base::TOperation operation) {
  model::TInstallObject::Notification(component, operation);
  // Notices about other components arrive here too; only the current form's removal may clear the
  // pointer.
  if (operation == base::TOperation::opRemove && component == dialog_) dialog_ = nullptr;
}

void TCustomBaseInstallDlg::SetThemeBitmap(const forms::TBitmap& bitmap) {
  themeBitmap_.Assign(bitmap);
}

void TCustomBaseInstallDlg::Translate() {
  if (dialog_ == nullptr) return;
  currentLanguage_ = TranslateForm(settings_, currentLanguage_, *dialog_);
}

void TCustomBaseInstallDlg::AssignDialogProperties() {
  if (dialog_ == nullptr) {
    throw base::IException("Cannot AssignDialogProperties for %s because the Dialog is Nil", {Name()});
  }
  // A form of neither class gets no settings and is only translated. The translation comes last,
  // when the form already has its settings and DC.
  if (auto* form = dynamic_cast<TBaseTarvenicForm*>(dialog_)) {
    form->SetAutoSetFont(settings_.autoSetFont);
    form->SetAutoTranslate(settings_.autoTranslate);
    form->SetContainer(Container());
    form->SetOverrideMainTranslator(settings_.overrideMainTranslator);
    form->SetTranslateIntoLanguage(settings_.translateIntoLanguage);
  }
  if (auto* page = dynamic_cast<TBaseInstallForm*>(dialog_)) page->SetDC(this);
  Translate();
}

bool TCustomBaseInstallDlg::Execute() {
  // An EAbort from a handler or from ShowDialog skips the remaining steps, so OnAfterExecute does
  // not run after one.
  try {
    if (OnBeforeExecute) OnBeforeExecute(this);
    const bool result = ShowDialog();
    base::ProcessMessages();
    if (OnAfterExecute) OnAfterExecute(this);
    return result;
  } catch (const base::EAbort&) {
    return false;
  }
}

bool TCustomBaseInstallDlg::ShowDialog() {
  // True here means that nothing stands in the way of going on, not that a form was shown.
  if (!CanShow() || model::InstallerUnattended()) return true;
  // The unique_ptr destroys the form on return and on a throw alike, and the notification set up
  // by SetDialog then resets dialog_ to nullptr.
  std::unique_ptr<forms::TForm> form(CreateRegisteredForm(FormClass(), &forms::Application()));
  SetDialog(form.get());
  AssignDialogProperties();
  if (form->ShowModal() != forms::mrOk) throw base::EAIUserAbort();
  return true;
}

void TCustomBaseInstallDlg::ContainerRemoved(model::TInstallContainer* container) {
  model::TInstallObject::ContainerRemoved(container);
  // The pointer is dropped without RemoveDialog, and the destructor then makes no call into the
  // removed manager.
  if (container != nullptr && container == dialogManager_) dialogManager_ = nullptr;
}

void TCustomBaseInstallDlg::AssignThemePicture(forms::TPicture& target) const {
  if (themeBitmap_.Empty()) {
    CopyInstallerThemeBitmap(target);
  } else {
    target.Bitmap().Assign(themeBitmap_);
  }
}

// FormClass is pure virtual in this class, so the call belongs in the constructor of a class that
// implements it. Call it once per component: the destructor withdraws only the entry stored last.
void TCustomBaseInstallDlg::RegisterAsPage() {
  pageEntry_ = RegisterInstallForm(FormClass(), this);
}

void TCustomBaseInstallDlg::RegisterAsProgressForm() {
  progressEntry_ = RegisterProgressForm(FormClass(), this);
}

void TCustomBaseInstallDlg::DefaultDialogManager(TManagerType type) {
  // Storing the pointer directly bypasses AddDialog. A later SetDialogManager with the same
  // manager returns early and does not add the component either, while a change to another manager
  // still calls RemoveDialog on this one.
  dialogManager_ = FindDialogManager(type);
}

const base::TClassInfo& TBaseInstallDlg::StaticClassInfo() {
  // DialogManager is published through SetDialogManager, so setting the property also joins the
  // manager's dialogs. The cast on ThemeBitmap picks the non-const overload, as the bare name
  // would be ambiguous.
  static const base::TClassInfo info =
      base::TClassBuilder<TBaseInstallDlg>("TBaseInstallDlg", &TCustomBaseInstallDlg::StaticClassInfo())
          .Boolean("AutoSetFont", &TBaseInstallDlg::AutoSetFont, &TBaseInstallDlg::SetAutoSetFont, true)
          .Boolean("AutoTranslate", &TBaseInstallDlg::AutoTranslate, &TBaseInstallDlg::SetAutoTranslate, true)
          .Reference<TDialogManager>("DialogManager", &TBaseInstallDlg::DialogManager,
                                     &TBaseInstallDlg::SetDialogManager)
          .Integer("Order", &TBaseInstallDlg::Order, &TBaseInstallDlg::SetOrder, 0)
          .Boolean("OverrideMainTranslator", &TBaseInstallDlg::OverrideMainTranslator,
                   &TBaseInstallDlg::SetOverrideMainTranslator, false)
          .Object("ThemeBitmap",
                  static_cast<forms::TBitmap& (TBaseInstallDlg::*)()>(&TBaseInstallDlg::ThemeBitmap))
          .Enumeration("TranslateIntoLanguage", VornLanguageInfo(), &TBaseInstallDlg::TranslateIntoLanguage,
                       &TBaseInstallDlg::SetTranslateIntoLanguage, static_cast<int>(TVornLanguage::vlUser))
          .Build();
  return info;
}

}  // namespace ui
