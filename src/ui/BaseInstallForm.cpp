/*
 * Gives wizard pages, copy progress windows and disk prompts their navigation and their reaction
 * to Cancel. A page knows its wizard only through its owner, which FrameWindow casts on each call,
 * and it passes navigation and abort on to that window. Each Cancel asks AskUserAbort first; a
 * page or a disk prompt then ends with a modal result, while a progress window only raises abort
 * flags.
 */
#include "ui/BaseInstallForm.h"

#include "archive/ArchiveComponent.h"
#include "base/ClassBuilder.h"
#include "net/NetLocations.h"
#include "ui/BaseFormContainer.h"
#include "ui/BaseInstallDlg.h"
#include "ui/DialogManager.h"
#include "ui/InstallerAccess.h"

namespace ui {

TBaseInstallForm::TBaseInstallForm(base::TComponent* owner) : TBaseTarvenicForm(owner) {}

const base::TClassInfo& TBaseInstallForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBaseInstallForm>("TBaseInstallForm", &TBaseTarvenicForm::StaticClassInfo())
          .Reference<TCustomBaseInstallDlg>("DC", &TBaseInstallForm::DC, &TBaseInstallForm::SetDC)
          .Reference<TDialogManager>("DM", &TBaseInstallForm::DM, &TBaseInstallForm::SetDM)
          .Integer("Order", &TBaseInstallForm::Order, &TBaseInstallForm::SetOrder, 0)
          .Build();
  return info;
}

TBaseFormContainer* TBaseInstallForm::FrameWindow() const {
  return dynamic_cast<TBaseFormContainer*>(Owner());
}

void TBaseInstallForm::Loaded() {
  TBaseTarvenicForm::Loaded();
  EmbedInOwnerForm();
}

void TBaseInstallForm::EmbedInOwnerForm() {
  auto* owner = dynamic_cast<forms::TForm*>(Owner());
  if (owner == nullptr) return;
  // The page is hidden while its style and parent change; LoadPages shows it again after giving it
  // the display panel's bounds, which replace those set below.
  Hide();
  SetPosition(forms::TPosition::poDefault);
  SetBorderIcons(0);
  SetBorderStyle(forms::TFormBorderStyle::bsNone);
  SetParent(owner);
  SetBounds(0, 0, owner->ClientWidth(), owner->Height());
}

bool TBaseInstallForm::IsFirstPage() const {
  const TBaseFormContainer* frame = FrameWindow();
  if (frame == nullptr) return false;
  // The answer is about the frame's current page, not this object. At index 2 it is true if pages
  // 0 and 1 both skip themselves; at 0 or -1 the loop does not run and it is true.
  for (int i = 0; i < frame->CurrentIndex() && i < frame->PageCount(); ++i) {
    if (!frame->Pages(i)->SkipPage()) return false;
  }
  return true;
}

bool TBaseInstallForm::IsLastPage() const {
  const TBaseFormContainer* frame = FrameWindow();
  // NextPage can end the wizard even when this is false: at index 2 of five pages with 3 and 4
  // skipping, the test is 2 == 4.
  return frame != nullptr && frame->CurrentIndex() == frame->PageCount() - 1;
}

void TBaseInstallForm::AbortSetup() {
  if (TBaseFormContainer* frame = FrameWindow()) {
    // The frame's close query lets mrAbort through without closingAllowed_.
    frame->SetModalResult(forms::mrAbort);
  } else {
    SetModalResult(forms::mrAbort);
  }
}

void TBaseInstallForm::NextPage() {
  if (TBaseFormContainer* frame = FrameWindow()) frame->NextPage();
}

void TBaseInstallForm::PreviousPage() {
  if (TBaseFormContainer* frame = FrameWindow()) frame->PreviousPage();
}

void TBaseInstallForm::PageActivated() {
  // Any owning form will do here, not just a frame window, so this test is wider than FrameWindow.
  if (dynamic_cast<forms::TForm*>(Owner()) == nullptr) return;
  UpdateControls();
  BringToFront();
}

void TBaseInstallForm::CancelSetup() {
  if (AskUserAbort()) AbortSetup();
}

const base::TClassInfo& TBaseDuringCopyForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBaseDuringCopyForm>("TBaseDuringCopyForm", &TBaseTarvenicForm::StaticClassInfo())
          .Reference<TDialogManager>("DM", &TBaseDuringCopyForm::DM, &TBaseDuringCopyForm::SetDM)
          .Build();
  return info;
}

void TBaseDuringCopyForm::CancelCopy() {
  if (!AskUserAbort()) return;
  // Both flags are raised without checking whether an archive or a download is running.
  archive::ArchiveComponent().SetAbort(true);
  net::SetDownloadAbort(true);
}

const base::TClassInfo& TBaseChangeDiskForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBaseChangeDiskForm>("TBaseChangeDiskForm", &TBaseTarvenicForm::StaticClassInfo())
          .Reference<TDialogManager>("DM", &TBaseChangeDiskForm::DM, &TBaseChangeDiskForm::SetDM)
          .Build();
  return info;
}

void TBaseChangeDiskForm::CancelSetup() {
  if (AskUserAbort()) SetModalResult(forms::mrAbort);
}

}  // namespace ui
