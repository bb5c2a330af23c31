/*
 * Helpers that set pictures, buttons and modal results on wizard pages from the state of the page
 * or the installer.
 */
#include "ui/PageSupport.h"

#include "forms/Button.h"
#include "forms/Image.h"
#include "ui/BaseInstallForm.h"
#include "ui/InstallerAccess.h"

namespace ui {

void TakeInstallerThemeBitmap(forms::TImage& image) {
  if (image.Picture().Bitmap().Empty()) CopyInstallerThemeBitmap(image.Picture());
}

void UpdateFinishButtons(TBaseInstallForm& page, forms::TButton& back, forms::TButton& proceed,
                         forms::TButton& finish, bool finishTakesFocus) {
  back.SetVisible(!page.IsFirstPage());
  proceed.SetVisible(!page.IsLastPage());
  // Derived from proceed, so one of the two shows: a page that is both first and last has only
  // finish.
  finish.SetVisible(!proceed.Visible());
  if (!page.Visible()) return;
  if (proceed.Visible()) {
    proceed.SetFocus();
  } else if (finishTakesFocus) {
    finish.SetFocus();
  }
}

void SetOkWhenAlone(TBaseInstallForm& page, forms::TButton& button) {
  if (page.FrameWindow() == nullptr) button.SetModalResult(forms::mrOk);
}

}  // namespace ui
