/*
 * Builds the disk prompt from its layout text and keeps the folder it shows in step with the disk
 * parameter. Showing the form copies the disk number and path into the controls, and Browse writes
 * a chosen folder back to the parameter. The dialog component has no window of its own: it
 * registers the form class when made and withdraws that entry when destroyed.
 */
#include "ui/ChangeDiskForm.h"

#include "base/ClassBuilder.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "forms/Edit.h"
#include "forms/Image.h"
#include "model/Parameters.h"
#include "ui/DialogLayouts.h"
#include "ui/DialogManager.h"
#include "ui/DialogPictures.h"
#include "ui/FormRegistries.h"
#include "ui/MainTranslator.h"
#include "ui/OpenFolderDialog.h"
#include "ui/TranslateControls.h"

namespace ui {

namespace {
// A function-local static is made on first use, so a browser can be set even during static
// initialization.
TDiskFolderBrowser& FolderBrowser() {
  static TDiskFolderBrowser browser;
  return browser;
}
}  // namespace

void SetDiskFolderBrowser(TDiskFolderBrowser browser) {
  FolderBrowser() = std::move(browser);
}

TChangeDiskForm::TChangeDiskForm(base::TComponent* owner) : TBaseChangeDiskForm(owner) {
  // Must come first: the lookups below find the controls this creates, and raise if one is
  // missing.
  LoadLayout(kChangeDiskFormLayout);
  ThemeBitmap = LayoutControl<forms::TImage>("ThemeBitmap");
  PromptDiskLabel = LayoutControl<TTranslateLabel>("PromptDiskLabel");
  PathEdit = LayoutControl<forms::TEdit>("PathEdit");
  BrowseBtn = LayoutControl<TTranslateBitBtn>("BrowseBtn");
  InstallBtn = LayoutControl<TTranslateBitBtn>("InstallBtn");
  CancelBtn = LayoutControl<TTranslateBitBtn>("CancelBtn");
  ThemeBitmap->Picture().SetData(ChangeDiskPicture());
  CancelBtn->Glyph().SetData(CancelGlyph());
  OnShow = [this](base::TPersistent*) { FormShow(); };
  BrowseBtn->OnClick = [this](base::TPersistent*) { BrowseBtnClick(); };
  InstallBtn->OnClick = [this](base::TPersistent*) { InstallBtnClick(); };
  CancelBtn->OnClick = [this](base::TPersistent*) { CancelSetup(); };
  // ShowChangeDisk shows the form only if this is the manager that asks. With two managers of the
  // type under one installer, only the first found can prompt.
  SetDM(FindDialogManager(TManagerType::dmChangeDisk));
}

const base::TClassInfo& TChangeDiskForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TChangeDiskForm>("TChangeDiskForm", &TBaseChangeDiskForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TChangeDiskForm::FormShow() {
  if (model::TDiskParameter* disk = DiskParameter()) {
    // The text is translated with %d still in it, so one table entry serves every disk number.
    PromptDiskLabel->SetCaption(
        base::Format(MainTranslateText("Please insert disk number %d"), {disk->DiskNumber}));
    PathEdit->SetText(disk->Path);
  }
  SetActiveControl(InstallBtn);
}

// The browser opens on no folder of the prompt's: its path is where the disk was looked for, most
// often a drive that has no disk in it yet, which Windows would ask for or spin up.
void TChangeDiskForm::BrowseBtnClick() {
  TOpenFolderDialog browser;
  browser.SetShowCreateButton(false);
  browser.SetShowPathEdit(false);
  // An empty std::function tests false; calling it would throw, hence the check.
  const bool chosen = FolderBrowser() ? FolderBrowser()(browser) : browser.Execute();
  model::TDiskParameter* disk = DiskParameter();
  if (disk == nullptr) return;
  if (chosen) disk->Path = browser.Folder();
  PathEdit->SetText(disk->Path);
}

void TChangeDiskForm::InstallBtnClick() {
  PathEdit->SetText(std::string(base::Trim(PathEdit->Text())));
}

TChangeDiskDlg::TChangeDiskDlg(base::TComponent* owner) : TCustomBaseInstallDlg(owner) {
  // A virtual call in a constructor stops at this class, so an override of FormClass in a derived
  // component is not used here.
  entry_ = RegisterChangeDiskForm(FormClass());
}

TChangeDiskDlg::~TChangeDiskDlg() {
  UnregisterChangeDiskForm(entry_);
}

const base::TClassInfo& TChangeDiskDlg::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TChangeDiskDlg>("TChangeDiskDlg", &TCustomBaseInstallDlg::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

}  // namespace ui
