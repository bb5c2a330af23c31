#pragma once

#include "forms/Control.h"

namespace forms {

// A text on a form: one line or word-wrapped, aligned left, right or centred, optionally over
// its parent's background. With AutoSize it takes the size of its text (a word-wrapped label
// keeps its width and grows in height).
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);

  void Loaded() override;
  // Fits the label to its text (when AutoSize is on).
  void AdjustBounds();

 protected:
  bool IsTransparent() const override { return transparent_; }
  void Paint(TCanvas& canvas) override;
  void TextChanged() override;
  void FontChanged() override;
  void BoundsChanged(bool sizeChanged) override;
  UINT DrawFlags() const;

 private:
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  bool adjusting_ = false;
};

}  // namespace forms
