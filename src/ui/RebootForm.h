#pragma once

#include "ui/FinishPageForm.h"

namespace forms {
class TRadioGroup;
}

namespace ui {

class TTranslateLabel;

// The reboot page: asks whether Windows restarts now. It shows the installer's Reboot flag, and
// only the user's choice changes it.
class TRebootForm : public TFinishPageForm {
 public:
  explicit TRebootForm(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void UpdateControls() override;
  // The user chose an answer: "Yes" asks for the restart.
  void RGClick();

  TTranslateLabel* Label1 = nullptr;
  forms::TRadioGroup* RG = nullptr;
};

class TRebootDlg : public TFinishPageDlg {
 public:
  explicit TRebootDlg(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const base::TClassInfo& FormClass() const override { return TRebootForm::StaticClassInfo(); }
  // The shared settings, then the page's buttons and answer as UpdateControls gives them,
  // without Back.
  void AssignDialogProperties() override;
};

}  // namespace ui
