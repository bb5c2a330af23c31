#pragma once

#include "forms/WinControl.h"

namespace forms {

// A check box with its caption. A click of the user toggles it; any change of Checked, by the
// user or by code, fires OnClick (handlers that set it themselves keep their own guard).
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  void CreateParams(TCreateParams& params) const override;
  void InitializeWindow() override;
  bool HandleCommand(WORD code) override;

 private:
  bool checked_ = false;
};

}  // namespace forms
