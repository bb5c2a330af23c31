#pragma once

#include <functional>

#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"

namespace forms {
class TEdit;
class TImage;
}  // namespace forms

namespace ui {

struct TBCDFEntry;
class TOpenFolderDialog;
class TTranslateBitBtn;
class TTranslateLabel;

// Shows the change-disk prompt's folder browser, set up as the prompt opens it, in place of its
// Execute: true when the user chose a folder, which is then the browser's Folder. Tests set one;
// without one the browser itself is shown.
using TDiskFolderBrowser = std::function<bool(TOpenFolderDialog& browser)>;
void SetDiskFolderBrowser(TDiskFolderBrowser browser);

// The prompt for the next disk of a volume set: which disk, where it is looked for, Browse to
// look elsewhere, Proceed and Cancel.
class TChangeDiskForm : public TBaseChangeDiskForm {
 public:
  explicit TChangeDiskForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void FormShow();
  void BrowseBtnClick();
  void InstallBtnClick();

  forms::TImage* ThemeBitmap = nullptr;
  TTranslateLabel* PromptDiskLabel = nullptr;
  forms::TEdit* PathEdit = nullptr;
  TTranslateBitBtn* BrowseBtn = nullptr;
  TTranslateBitBtn* InstallBtn = nullptr;
  TTranslateBitBtn* CancelBtn = nullptr;
};

// Registers the change-disk prompt for a project that wants it: while such a component exists,
// the manager of type dmChangeDisk answers ccNewDisk with the prompt.
class TChangeDiskDlg : public TCustomBaseInstallDlg {
 public:
  explicit TChangeDiskDlg(base::TComponent* owner);
  ~TChangeDiskDlg() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const base::TClassInfo& FormClass() const override { return TChangeDiskForm::StaticClassInfo(); }

 private:
  const TBCDFEntry* entry_ = nullptr;
};

}  // namespace ui
