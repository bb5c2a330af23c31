#pragma once

#include <string>
#include <vector>

#include "forms/Form.h"
#include "ui/BaseInstallDlg.h"

namespace forms {
class TImage;
class TLabel;
class TPanel;
}  // namespace forms

namespace ui {

// The status window: a borderless line of text with a picture, centred on the screen.
class TInstallStatusForm : public forms::TForm {
 public:
  explicit TInstallStatusForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  forms::TPanel* pnlBack = nullptr;
  forms::TImage* Image1 = nullptr;
  forms::TPanel* pnlMessage = nullptr;
  forms::TLabel* lblMessage = nullptr;
};

// Shows the installer's status texts (ccPushStatus, ccPopStatus) as a stack: the last text
// pushed is shown, popping shows the one before, and the window hides when none is left. Each
// text arrives in English and is shown in the target language.
class TInstallStatusDlg : public TCustomBaseInstallDlg {
 public:
  explicit TInstallStatusDlg(base::TComponent* owner);
  ~TInstallStatusDlg() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const base::TClassInfo& FormClass() const override { return TInstallStatusForm::StaticClassInfo(); }
  void HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                           base::TPersistent* po) override;

  const std::vector<std::string>& MessageStack() const { return messageStack_; }
  const std::string& CurrentMessage() const { return currentMessage_; }
  // The window while it exists (made by the first message).
  TInstallStatusForm* StatusForm() const;

  // Nothing is shown in an unattended installation; the stack is kept all the same.
  void ShowStatusMessage();
  void HideStatusMessage();

 private:
  std::vector<std::string> messageStack_;
  std::string currentMessage_;
};

}  // namespace ui
