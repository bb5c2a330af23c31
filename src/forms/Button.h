#pragma once

#include "forms/Bitmap.h"
#include "forms/WinControl.h"

namespace forms {

// A push button. A click sets the modal result of the form at the top of its parents to the
// button's ModalResult (which ends a modal form), then fires OnClick. The default button answers
// Enter, the cancel button Escape.
class TButton : public TWinControl {
 public:
  explicit TButton(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  void Click() override;

 protected:
  void CreateParams(TCreateParams& params) const override;
  bool HandleCommand(WORD code) override;
  HBRUSH HandleCtlColor(HDC /*dc*/) override { return nullptr; }

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
};

enum class TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

// A button with an optional picture left of its caption. Its Kind gives a standard caption,
// modal result and default or cancel role (bkOK, bkCancel ...). A glyph holds NumGlyphs images
// side by side (up, disabled ...); the first is shown, the second when disabled.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  TBitmap& Glyph() { return glyph_; }
  const TBitmap& Glyph() const { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count);

 protected:
  void CreateParams(TCreateParams& params) const override;
  bool HandleDrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
  TBitmap glyph_;
  int numGlyphs_ = 1;
};

}  // namespace forms
