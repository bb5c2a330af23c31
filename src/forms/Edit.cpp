/*
 * Wraps the system's EDIT window as a control. The stored text and the window's text are kept
 * equal both ways: a set text goes down through the base, and typed text comes back through
 * HandleCommand and StoreText. Both paths end in TextChanged, which fires OnChange.
 */
#include "forms/Edit.h"

#include "base/ClassBuilder.h"
#include "forms/WindowText.h"

namespace forms {

namespace {
const base::TEnumInfo& CharCaseInfo() {
  static const base::TEnumInfo info{"TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"}};
  return info;
}
}  // namespace

TEdit::TEdit(base::TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

const base::TClassInfo& TEdit::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TEdit>("TEdit", &TWinControl::StaticClassInfo())
          .Enumeration("BorderStyle", BorderStyleInfo(), &TEdit::BorderStyle, &TEdit::SetBorderStyle, 1)
          .Enumeration("CharCase", CharCaseInfo(), &TEdit::CharCase, &TEdit::SetCharCase, 0)
          .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
          .String("Text", &TEdit::Text, &TEdit::SetText)
          .Creatable()
          .Build();
  return info;
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // An existing window can switch this by message, so it need not be made again as for the case
  // and border styles.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void TEdit::SetCharCase(TEditCharCase charCase) {
  if (charCase == charCase_) return;
  charCase_ = charCase;
  // The new style takes effect through CreateParams when the window is made again; without a
  // window this does nothing.
  RecreateWindow();
}

void TEdit::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  RecreateWindow();
}

void TEdit::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = L"EDIT";
  params.systemClass = true;
  // These two bits serve windows that hold other controls, which an edit field does not.
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
  params.style |= WS_TABSTOP | ES_AUTOHSCROLL;
  if (readOnly_) params.style |= ES_READONLY;
  if (charCase_ == TEditCharCase::ecLowerCase) params.style |= ES_LOWERCASE;
  if (charCase_ == TEditCharCase::ecUpperCase) params.style |= ES_UPPERCASE;
  if (borderStyle_ == TBorderStyle::bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

bool TEdit::HandleCommand(WORD code) {
  // Other codes are left to the parent's default handling.
  if (code != EN_CHANGE) return false;
  // The window changed the text (typing, or its own case rule): take it over.
  StoreText(WindowText(Handle()));
  return true;
}

void TEdit::TextChanged() {
  if (OnChange) OnChange(this);
}

}  // namespace forms
