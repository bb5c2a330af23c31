/*
 * Declares the two result pages and the components that bring them up. Each component's
 * FormClass() names its page class, and that override is the link between the two. Each
 * constructor takes just an owner, because the layout, manager type and call code are fixed per
 * class.
 */
#pragma once

#include "ui/FinishPageForm.h"

namespace ui {

class TTranslateLabel;

// The completion page after a good installation.
class TGoodInstallForm : public TFinishPageForm {
 public:
  explicit TGoodInstallForm(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TTranslateLabel* Label1 = nullptr;
};

// Presents TGoodInstallForm, or runs it alone at ccGoodInstall when it has no dialog manager.
class TGoodInstallationDlg : public TFinishPageDlg {
 public:
  explicit TGoodInstallationDlg(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const base::TClassInfo& FormClass() const override { return TGoodInstallForm::StaticClassInfo(); }
};

// The failure page after a bad installation.
class TBadInstallForm : public TFinishPageForm {
 public:
  explicit TBadInstallForm(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Found by name once the constructor has loaded the layout.
  TTranslateLabel* TopLabel = nullptr;
};

// The counterpart for failures, which answers ccBadInstall when it has no dialog manager.
class TBadInstallationDlg : public TFinishPageDlg {
 public:
  explicit TBadInstallationDlg(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const base::TClassInfo& FormClass() const override { return TBadInstallForm::StaticClassInfo(); }
};

}  // namespace ui
