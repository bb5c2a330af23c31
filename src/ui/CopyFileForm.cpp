/*
 * Shows the progress of copying and places the window that does so. The form builds its controls
 * from layout text and attaches itself to the manager for the copying phase, which then passes it
 * one status after another through UpdateStatus. The dialog component holds size, position and
 * translation settings; it registers itself as a progress form, and the manager reads the
 * placement from it when it opens the window.
 */
#include "ui/CopyFileForm.h"

#include "base/ClassBuilder.h"
#include "forms/Image.h"
#include "forms/ProgressBar.h"
#include "model/Parameters.h"
#include "ui/DialogLayouts.h"
#include "ui/DialogManager.h"
#include "ui/DialogPictures.h"
#include "ui/TranslateControls.h"

namespace ui {

TCopyFileForm::TCopyFileForm(base::TComponent* owner) : TBaseDuringCopyForm(owner) {
  // The lookups below need the controls this creates. Each of the seven names must exist in the
  // layout with the class asked for, otherwise the constructor raises.
  LoadLayout(kCopyFileFormLayout);
  UnZipImage = LayoutControl<forms::TImage>("UnZipImage");
  TransferBitmap = LayoutControl<forms::TImage>("TransferBitmap");
  CancelBtn = LayoutControl<TTranslateBitBtn>("CancelBtn");
  lblCopyFileHeader = LayoutControl<TTranslateLabel>("lblCopyFileHeader");
  lblCopyingFile = LayoutControl<TTranslateLabel>("lblCopyingFile");
  ProgressBar1 = LayoutControl<forms::TProgressBar>("ProgressBar1");
  ProgressBar2 = LayoutControl<forms::TProgressBar>("ProgressBar2");
  UnZipImage->Picture().SetData(UnZipPicture());
  TransferBitmap->Picture().SetData(TransferPicture());
  CancelBtn->Glyph().SetData(CancelGlyph());
  CancelBtn->OnClick = [this](base::TPersistent*) { CancelCopy(); };
  // The manager that opens progress windows discards a form whose DM is not itself, so without
  // this the window would never appear.
  SetDM(FindDialogManager(TManagerType::dmDuringCopyFiles));
}

const base::TClassInfo& TCopyFileForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TCopyFileForm>("TCopyFileForm", &TBaseDuringCopyForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TCopyFileForm::UpdateStatus(const model::TFileStatusParameter* fileStatus,
                                 const model::TDownloadStatusParameter* downloadStatus) {
  // A file status wins if both are given; the dialog manager passes exactly one. With neither, the
  // controls keep their values and the form is only repainted.
  if (fileStatus != nullptr) {
    TransferBitmap->Hide();
    // The second bar is the whole operation and the first is the current file: a status of 40 in
    // total and 75 for the file sets them to 40 and 75.
    ProgressBar2->SetPosition(fileStatus->TotalPercentDone);
    ProgressBar1->SetPosition(fileStatus->FilePercentDone);
    lblCopyingFile->SetCaption(fileStatus->FileName);
  } else if (downloadStatus != nullptr) {
    TransferBitmap->Show();
    // Brings the picture above controls that overlap it; the next file status hides it again.
    TransferBitmap->BringToFront();
    // ProgressBar2 is left where the last file status put it, since this branch reads only the
    // progress of the one download.
    ProgressBar1->SetPosition(downloadStatus->PercentDone);
    lblCopyingFile->SetCaption(downloadStatus->FileName);
  }
  Repaint();
}

TCopyFileDlg::TCopyFileDlg(base::TComponent* owner) : TCustomBaseInstallDlg(owner) {
  // The size, position and offsets set here repeat the defaults declared in StaticClassInfo.
  // Change both together, so that a new component agrees with its published defaults.
  SetHeight(146);
  SetWidth(474);
  SetPosition(model::TTarvenicDialogPosition::vdpBottomCenter);
  SetRelativeLeftOffset(0);
  SetRelativeTopOffset(30);
  RegisterAsProgressForm();
  DefaultDialogManager(TManagerType::dmDuringCopyFiles);
}

const base::TClassInfo& TCopyFileDlg::StaticClassInfo() {
  using C = TCopyFileDlg;
  // Built once, on the first call, and shared by all components of the class. The cast on
  // ThemeBitmap selects the overload that is not const, as a plain member pointer would be
  // ambiguous between overloads.
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TCopyFileDlg", &TCustomBaseInstallDlg::StaticClassInfo())
          .Boolean("AutoSetFont", &C::AutoSetFont, &C::SetAutoSetFont, true)
          .Boolean("AutoTranslate", &C::AutoTranslate, &C::SetAutoTranslate, true)
          .Reference<TDialogManager>("DialogManager", &C::DialogManager, &C::SetDialogManager)
          .Integer("Height", &C::Height, &C::SetHeight, 146)
          .Boolean("OverrideMainTranslator", &C::OverrideMainTranslator, &C::SetOverrideMainTranslator, false)
          .Enumeration("Position", DialogPositionInfo(), &C::Position, &C::SetPosition,
                       static_cast<int>(model::TTarvenicDialogPosition::vdpBottomCenter))
          .Integer("RelativeLeftOffset", &C::RelativeLeftOffset, &C::SetRelativeLeftOffset, 0)
          .Integer("RelativeTopOffset", &C::RelativeTopOffset, &C::SetRelativeTopOffset, 30)
          .Object("ThemeBitmap", static_cast<forms::TBitmap& (C::*)()>(&C::ThemeBitmap))
          .Enumeration("TranslateIntoLanguage", VornLanguageInfo(), &C::TranslateIntoLanguage,
                       &C::SetTranslateIntoLanguage, static_cast<int>(TVornLanguage::vlUser))
          .Integer("Width", &C::Width, &C::SetWidth, 474)
          .Creatable()
          .Build();
  return info;
}

}  // namespace ui
