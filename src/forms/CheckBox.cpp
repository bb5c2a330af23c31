/*
 * Wraps the system check box, with checked_ as the one true state and the window as its mirror. A
 * user's click and a call from code both pass through SetChecked, which updates the window and
 * then calls Click.
 */
#include "forms/CheckBox.h"

#include "base/ClassBuilder.h"

namespace forms {

TCheckBox::TCheckBox(base::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 97, 17);
}

const base::TClassInfo& TCheckBox::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TCheckBox>("TCheckBox", &TWinControl::StaticClassInfo())
          .String("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption)
          .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
          .Creatable()
          .Build();
  return info;
}

void TCheckBox::SetChecked(bool checked) {
  // Stops a handler that sets the same value from firing Click again.
  if (checked == checked_) return;
  checked_ = checked;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!IsLoading()) Click();
}

void TCheckBox::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = L"BUTTON";
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
  // BS_CHECKBOX does not toggle by itself, so HandleCommand has to flip the state.
  params.style |= WS_TABSTOP | BS_CHECKBOX;
}

void TCheckBox::InitializeWindow() {
  // Brings a state set before the window existed into it, without a Click.
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  SetChecked(!checked_);
  return true;
}

}  // namespace forms
