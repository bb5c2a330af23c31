#pragma once

#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"

namespace forms {
class TImage;
class TProgressBar;
}  // namespace forms

namespace ui {

class TTranslateBitBtn;
class TTranslateLabel;

// The copy progress window: the file being extracted or downloaded, its progress and the
// progress of the whole operation, and Cancel.
class TCopyFileForm : public TBaseDuringCopyForm {
 public:
  explicit TCopyFileForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // A file status moves both bars; a download status shows the transfer picture and moves the
  // file bar only.
  void UpdateStatus(const model::TFileStatusParameter* fileStatus,
                    const model::TDownloadStatusParameter* downloadStatus) override;

  forms::TImage* UnZipImage = nullptr;
  forms::TImage* TransferBitmap = nullptr;
  TTranslateBitBtn* CancelBtn = nullptr;
  TTranslateLabel* lblCopyFileHeader = nullptr;
  TTranslateLabel* lblCopyingFile = nullptr;
  forms::TProgressBar* ProgressBar1 = nullptr;
  forms::TProgressBar* ProgressBar2 = nullptr;
};

// Places the copy progress window for the manager of type dmDuringCopyFiles: by default
// 474 x 146 pixels, centred, 30 pixels above the bottom of the screen.
class TCopyFileDlg : public TCustomBaseInstallDlg {
 public:
  explicit TCopyFileDlg(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const base::TClassInfo& FormClass() const override { return TCopyFileForm::StaticClassInfo(); }
};

}  // namespace ui
