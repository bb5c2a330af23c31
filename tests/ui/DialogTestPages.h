/*
 * Pairs a minimal wizard page with the component that steers it. The component hands out the
 * page's class through FormClass, and the page looks back at its component through DC() to decide
 * whether it is skipped. A test therefore sets skip on the component and reads updates on the page
 * to see how often UpdateControls ran.
 */
#pragma once

// A wizard page of the dialog tests, built in code, and its dialog component: the component
// says whether the page skips itself and names it (the page's caption is the component's name).

#include "base/ClassBuilder.h"
#include "forms/Button.h"
#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"

namespace dialogtest {

class TTestPageDlg;

class TTestPage : public ui::TBaseInstallForm {
 public:
  explicit TTestPage(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TTestPage>("TTestPage", &ui::TBaseInstallForm::StaticClassInfo())
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool SkipPage() override;
  void UpdateControls() override { ++updates; }

  int updates = 0;
};

class TTestPageDlg : public ui::TBaseInstallDlg {
 public:
  explicit TTestPageDlg(base::TComponent* owner) : ui::TBaseInstallDlg(owner) { RegisterAsPage(); }

  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TTestPageDlg>("TTestPageDlg", &ui::TBaseInstallDlg::StaticClassInfo())
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const base::TClassInfo& FormClass() const override { return TTestPage::StaticClassInfo(); }
  void AssignDialogProperties() override {
    // The base assigns its properties first, so the component's name has the last word over the
    // "Test page" caption set in the page's constructor.
    ui::TBaseInstallDlg::AssignDialogProperties();
    Dialog()->SetCaption(Name());
  }

  bool skip = false;
};

inline TTestPage::TTestPage(base::TComponent* owner) : ui::TBaseInstallForm(owner) {
  SetCaption("Test page");
  SetBorderStyle(forms::TFormBorderStyle::bsDialog);
  auto* ok = new forms::TButton(this);
  ok->SetParent(this);
  ok->SetCaption("OK");
  ok->SetModalResult(forms::mrOk);
  EmbedInOwnerForm();
}

inline bool TTestPage::SkipPage() {
  // The cast gives null both when the page has no component and when the component is of another
  // class; in either case the page is not skipped.
  const auto* dialog = dynamic_cast<const TTestPageDlg*>(DC());
  return dialog != nullptr && dialog->skip;
}

}  // namespace dialogtest
