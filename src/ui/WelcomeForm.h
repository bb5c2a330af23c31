#pragma once

#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"

namespace forms {
class TImage;
}

namespace ui {

class TTranslateBitBtn;

// The welcome page shown before the installation: three texts, Next, Cancel and, after an
// earlier page, Back.
class TWelcomeForm : public TBaseInstallForm {
 public:
  explicit TWelcomeForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Back only after an earlier page; Next takes the focus.
  void UpdateControls() override;

  forms::TImage* ThemeBitmap = nullptr;
  TTranslateBitBtn* BackBtn = nullptr;
  TTranslateBitBtn* ProceedBtn = nullptr;
  TTranslateBitBtn* CancelBtn = nullptr;
};

// The welcome page's dialog component: shows the page in the before-install wizard, or alone at
// ccWelcome when it has no manager.
class TWelcomeDlg : public TBaseInstallDlg {
 public:
  explicit TWelcomeDlg(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const base::TClassInfo& FormClass() const override { return TWelcomeForm::StaticClassInfo(); }
  void AssignDialogProperties() override;
  void HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                           base::TPersistent* po) override;
};

}  // namespace ui
