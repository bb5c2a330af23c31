#pragma once

namespace forms {
class TButton;
class TImage;
}  // namespace forms

namespace ui {

class TBaseInstallForm;

// What the wizard pages share.

// Puts the installer's side picture into the page's image when it has none yet.
void TakeInstallerThemeBitmap(forms::TImage& image);

// The buttons of the completion, failure and reboot pages: Back after an earlier page, Next
// before a later one, Finish in Next's place on the last; the one of Next and Finish that shows
// takes the focus (Finish only when finishTakesFocus).
void UpdateFinishButtons(TBaseInstallForm& page, forms::TButton& back, forms::TButton& proceed,
                         forms::TButton& finish, bool finishTakesFocus);

// A button that ends the page with OK when the page is shown alone. Inside a frame window the
// page's navigation ends the wizard, and a modal result on the button would end it from any
// page.
void SetOkWhenAlone(TBaseInstallForm& page, forms::TButton& button);

}  // namespace ui
