/*
 * Turns the installer's component calls into windows. HandleComponentCall compares each call with
 * the manager's type and runs the wizard, passes a copy status to the progress forms, or prompts
 * for a disk. Execute makes itself the current manager, fills a frame window with pages and shows
 * it modally, turning an abort into an exception. Forms find their manager through
 * FindDialogManager, which searches the process-wide container list for the current installer. The
 * current manager is one global pointer, null when no manager is showing anything.
 */
#include "ui/DialogManager.h"

#include <algorithm>
#include <memory>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "forms/Application.h"
#include "model/Installer.h"
#include "model/Parameters.h"
#include "model/Registries.h"
#include "ui/BaseFormContainer.h"
#include "ui/BaseInstallDlg.h"
#include "ui/InstallerAccess.h"

namespace ui {

namespace {
TDialogManager* gCurrentDialogManager = nullptr;

// Sets CurrentDialogManager for one scope; it is none again afterwards, also after an error.
class TCurrentManagerScope {
 public:
  explicit TCurrentManagerScope(TDialogManager* manager) { gCurrentDialogManager = manager; }
  TCurrentManagerScope(const TCurrentManagerScope&) = delete;
  TCurrentManagerScope& operator=(const TCurrentManagerScope&) = delete;
  ~TCurrentManagerScope() { gCurrentDialogManager = nullptr; }
};
}  // namespace

TDialogManager* CurrentDialogManager() {
  return gCurrentDialogManager;
}

void SetCurrentDialogManager(TDialogManager* manager) {
  gCurrentDialogManager = manager;
}

TDialogManager* FindDialogManager(TManagerType type) {
  const model::TInstallContainer* installer = CurrentInstallContainer();
  // Without this check a manager that has no container would match the missing installer, as both
  // pointers are null.
  if (installer == nullptr) return nullptr;
  const model::TInstallContainerList& containers = model::AllContainers();
  for (int i = 0; i < containers.Count(); ++i) {
    auto* manager = dynamic_cast<TDialogManager*>(containers.Items(i));
    if (manager != nullptr && manager->ManagerType() == type && manager->Container() == installer)
      return manager;
  }
  return nullptr;
}

TDialogManager::TDialogManager(base::TComponent* owner) : model::TInstallObject(owner) {}

TDialogManager::~TDialogManager() {
  // Keeps the global from pointing at a destroyed manager; another manager that is current is left
  // alone.
  if (gCurrentDialogManager == this) gCurrentDialogManager = nullptr;
  // The open progress windows are tracked only in this object's list, so they are closed while it
  // still exists.
  CloseProgressForms();
}

const base::TClassInfo& TDialogManager::StaticClassInfo() {
  // The defaults here, such as 395 for the height and 478 for the width, match the member
  // initializers in the class. Change both together.
  static const base::TClassInfo info =
      base::TClassBuilder<TDialogManager>("TDialogManager", &model::TInstallObject::StaticClassInfo())
          .Integer("Height", &TDialogManager::Height, &TDialogManager::SetHeight, 395)
          .Enumeration("ManagerType", ManagerTypeInfo(), &TDialogManager::ManagerType,
                       &TDialogManager::SetManagerType, 0)
          .Enumeration("Position", DialogPositionInfo(), &TDialogManager::Position,
                       &TDialogManager::SetPosition,
                       static_cast<int>(model::TTarvenicDialogPosition::vdpCenter))
          .Integer("RelativeLeftOffset", &TDialogManager::RelativeLeftOffset,
                   &TDialogManager::SetRelativeLeftOffset, 0)
          .Integer("RelativeTopOffset", &TDialogManager::RelativeTopOffset,
                   &TDialogManager::SetRelativeTopOffset, 0)
          .Integer("Width", &TDialogManager::Width, &TDialogManager::SetWidth, 478)
          .Creatable()
          .Build();
  return info;
}

void TDialogManager::AddDialog(TCustomBaseInstallDlg* dialog) {
  if (dialog == nullptr) throw base::IException("Cannot add a NIL Dialog to the Dialog Manager %s", {Name()});
  // Duplicates are not filtered: a dialog added twice is listed twice.
  dialogs_.push_back(dialog);
}

void TDialogManager::RemoveDialog(TCustomBaseInstallDlg* dialog) {
  // Drops every occurrence of the pointer, and does nothing if it is not in the list.
  std::erase(dialogs_, dialog);
}

void TDialogManager::ContainerRemoved(model::TInstallContainer* container) {
  model::TInstallObject::ContainerRemoved(container);
  // Compared by address only: the component's own parts are gone already.
  std::erase_if(dialogs_, [container](TCustomBaseInstallDlg* dialog) {
    return static_cast<model::TInstallContainer*>(dialog) == container;
  });
}

void TDialogManager::Execute() {
  // Tested before the scope below, so an unattended run never touches the current manager.
  if (model::InstallerUnattended()) return;
  TCurrentManagerScope current(this);
  // Declared after the scope: the frame window and its pages go before the manager stops being
  // the current one.
  std::unique_ptr<TBaseFormContainer> frame(new TBaseFormContainer(&forms::Application()));
  frame->AfterConstruction();
  frame->SetPosition(forms::TPosition::poDesigned);
  // Only the size changes here. PlaceWindow is given no size, so the frame must have its own
  // before it is placed.
  frame->SetBounds(frame->Left(), frame->Top(), width_, height_);
  frame->PlaceWindow(position_, relativeLeftOffset_, relativeTopOffset_);
  // With no pages the frame is freed unshown and the current manager is reset, both by the
  // destructors.
  if (frame->LoadPages() == 0) return;
  // The exception takes the abort out through the component call to the installer. Any other
  // result, a cancel included, returns normally from here.
  if (frame->ShowModal() == forms::mrAbort) throw base::EAIUserAbort();
  if (forms::TForm* main = forms::Application().MainForm()) main->Repaint();
  base::ProcessMessages();
}

void TDialogManager::HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                                         base::TPersistent* po) {
  model::TInstallObject::HandleComponentCall(container, callCode, po);
  // A call that does not belong to the manager's type is ignored: ccReboot does nothing in a
  // dmBeforeInstall manager. The base class has seen every call by then.
  switch (managerType_) {
    case TManagerType::dmBeforeInstall:
      if (callCode == model::ccBeforeInstallDialogs) Execute();
      break;
    case TManagerType::dmAfterGoodInstall:
      if (callCode == model::ccAfterGoodInstallDialogs) Execute();
      break;
    case TManagerType::dmAfterBadInstall:
      if (callCode == model::ccAfterBadInstallDialogs) Execute();
      break;
    case TManagerType::dmReboot:
      if (callCode == model::ccReboot) Execute();
      break;
    case TManagerType::dmDuringCopyFiles:
      HandleProgressCall(callCode, po);
      break;
    case TManagerType::dmChangeDisk:
      if (callCode == model::ccNewDisk) ShowChangeDisk(po);
      break;
  }
}

void TDialogManager::HandleProgressCall(int32_t callCode, base::TPersistent* po) {
  // Handled before the checks on po, so the closing call needs no parameter object.
  if (callCode == model::ccOperationDone) {
    CloseProgressForms();
    return;
  }
  // Unrelated calls leave here, before a null po could raise; only the two status calls require
  // one.
  if (callCode != model::ccFileStatus && callCode != model::ccDownloadStatus) return;
  if (po == nullptr) throw base::IException("%s got a nil PO parameter", {Name()});
  if (callCode == model::ccFileStatus) {
    const auto* status = dynamic_cast<const model::TFileStatusParameter*>(po);
    if (status == nullptr) {
      throw base::IException("The PO object passed to %s is not a TFileStatusParameter object", {Name()});
    }
    // Exactly one of the two pointers is set in each branch, and the forms tell the kind of status
    // by which one is not null. The first status also opens the windows.
    UpdateProgressForms(status, nullptr);
  } else {
    const auto* status = dynamic_cast<const model::TDownloadStatusParameter*>(po);
    if (status == nullptr) {
      throw base::IException("The PO object passed to %s is not a TDownloadStatusParameter object", {Name()});
    }
    UpdateProgressForms(nullptr, status);
  }
}

}  // namespace ui
