// The dialog manager's windows other than the wizard: the progress forms while files are copied
// and the prompt for the next disk.
#include <memory>

#include "base/Exceptions.h"
#include "forms/Application.h"
#include "model/InstallFile.h"
#include "model/Installer.h"
#include "model/Parameters.h"
#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"
#include "ui/DialogManager.h"
#include "ui/FormRegistries.h"
#include "ui/PlaceWindow.h"

namespace ui {

namespace {
// Takes a form of a registered class that must derive from F; raises IException otherwise.
template <class F>
std::unique_ptr<F> CreateFormOf(const base::TClassInfo& formClass) {
  std::unique_ptr<forms::TForm> form(CreateRegisteredForm(formClass, &forms::Application()));
  auto* typed = dynamic_cast<F*>(form.get());
  if (typed == nullptr) throw base::IException("%s is not a form of the expected kind", {formClass.Name()});
  form.release();
  return std::unique_ptr<F>(typed);
}
}  // namespace

void TDialogManager::OpenProgressForms() {
  const TDCFList* registry = DCFList();
  for (int i = 0; registry != nullptr && i < registry->Count(); ++i) {
    const TDCFEntry* entry = registry->Find(i);
    if (entry == nullptr) continue;
    std::unique_ptr<TBaseDuringCopyForm> form = CreateFormOf<TBaseDuringCopyForm>(*entry->formClass);
    if (form->DM() != this) continue;
    if (TCustomBaseInstallDlg* component = entry->dialog) {
      component->SetDialog(form.get());
      const TScreenPlace place =
          PlaceWindowOnScreen(component->Position(), component->RelativeLeftOffset(),
                              component->RelativeTopOffset(), component->Width(), component->Height());
      form->SetBounds(place.left, place.top, component->Width(), component->Height());
    }
    form->UpdateControls();
    form->ApplyLanguage();
    form->Show();
    progressForms_.push_back(form.release());
  }
}

void TDialogManager::UpdateProgressForms(const model::TFileStatusParameter* fileStatus,
                                         const model::TDownloadStatusParameter* downloadStatus) {
  if (model::InstallerUnattended()) return;
  if (progressForms_.empty()) OpenProgressForms();
  for (TBaseDuringCopyForm* form : progressForms_) form->UpdateStatus(fileStatus, downloadStatus);
}

void TDialogManager::CloseProgressForms() {
  // The next operation makes its windows anew, so the closed ones are freed rather than kept
  // hidden until the program ends. The copying code sends the call, never a handler of the
  // windows themselves, so they can go at once.
  std::vector<TBaseDuringCopyForm*> forms;
  forms.swap(progressForms_);
  for (TBaseDuringCopyForm* form : forms) {
    form->Hide();
    delete form;
  }
}

void TDialogManager::ShowChangeDisk(base::TPersistent* po) {
  // Unanswered, the request falls to the install file, which fails the unattended run.
  if (model::InstallerUnattended()) return;
  const TBCDFList* registry = ChangeDiskList();
  const TBCDFEntry* first = registry != nullptr ? registry->Find(0) : nullptr;
  if (first == nullptr) return;
  std::unique_ptr<TBaseChangeDiskForm> form = CreateFormOf<TBaseChangeDiskForm>(*first->formClass);
  SetCurrentDialogManager(this);
  struct TCurrentScope {
    ~TCurrentScope() { SetCurrentDialogManager(nullptr); }
  } current;
  if (form->DM() != this) return;
  if (po == nullptr) {
    throw base::IException(
        "The ParameterObject is Nil in the TDialogManager. Cannot show the change disk form");
  }
  const auto* list = dynamic_cast<const model::TParameterList*>(po);
  if (list == nullptr) throw base::IException("TChangeDiskDlg--PO is not a TList object");
  if (list->Count() < 2) throw base::IException("TChangeDiskDlg--Not engouh parameters for status event");
  auto* file = dynamic_cast<model::TCustomInstallFile*>(list->Items[0]);
  if (file == nullptr) throw base::ECustomTarvenicAbnormal("TChangeDiskDlg says bad first parameter");
  auto* disk = dynamic_cast<model::TDiskParameter*>(list->Items[1]);
  if (disk == nullptr) throw base::ECustomTarvenicAbnormal("TChangeDiskDlg says bad second parameter");
  // Tells the install file that the request was handled here.
  file->SetTag(1);
  form->SetDiskParameter(disk);
  form->UpdateControls();
  form->ApplyLanguage();
  if (form->ShowModal() == forms::mrAbort) throw base::EAIUserAbort();
}

}  // namespace ui
