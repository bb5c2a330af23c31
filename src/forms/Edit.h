#pragma once

#include "forms/Panel.h"
#include "forms/WinControl.h"

namespace forms {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line text field; read-only or not, optionally forcing lower or upper case. OnChange
// follows every change of the text, typed or set.
class TEdit : public TWinControl {
 public:
  explicit TEdit(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase charCase);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  base::TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) const override;
  bool HandleCommand(WORD code) override;
  void TextChanged() override;

 private:
  bool readOnly_ = false;
  TEditCharCase charCase_ = TEditCharCase::ecNormal;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

}  // namespace forms
