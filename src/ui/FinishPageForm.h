#pragma once

#include <string_view>

#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"

namespace forms {
class TImage;
}

namespace ui {

class TTranslateBitBtn;

// What the completion, failure and reboot pages share: the side picture, and Back, Next and
// Finish (in Next's place) under the texts.
class TFinishPageForm : public TBaseInstallForm {
 public:
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void UpdateControls() override;

  forms::TImage* ThemeBitmap = nullptr;
  TTranslateBitBtn* BackBtn = nullptr;
  TTranslateBitBtn* ProceedBtn = nullptr;
  TTranslateBitBtn* FinishBtn = nullptr;

 protected:
  explicit TFinishPageForm(base::TComponent* owner) : TBaseInstallForm(owner) {}
  // Reads the layout and finds the shared controls; the page belongs to the manager of type. The
  // constructor of the page's own class calls it: the layout names that class.
  void LoadPageLayout(std::string_view layout, TManagerType type);
};

// The dialog component of such a page: shows it in its manager's wizard, or alone at its own
// component call when it has no manager.
class TFinishPageDlg : public TBaseInstallDlg {
 public:
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Back hidden, Next and Finish end a page shown alone with OK, the theme picture.
  void AssignDialogProperties() override;
  void HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                           base::TPersistent* po) override;

 protected:
  TFinishPageDlg(base::TComponent* owner, TManagerType type, int32_t ownCall);

 private:
  int32_t ownCall_;
};

}  // namespace ui
