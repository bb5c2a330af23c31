#pragma once

#include <cstdint>

#include "forms/Label.h"
#include "ui/LabelStyle.h"

namespace ui {

// A caption drawn raised, sunken or with a shadow, optionally at an angle: the product caption of
// the setup's main window. It is transparent, does not size itself, and draws in bold "Arial".
// With MyTransparent false it lays a plate in its colour under the text and draws it flat.
class TRotate3DLabel : public forms::TLabel {
 public:
  explicit TRotate3DLabel(base::TComponent* owner);
  ~TRotate3DLabel() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TLabelStyle& LabelStyle() { return labelStyle_; }
  const TLabelStyle& LabelStyle() const { return labelStyle_; }
  // Copies style and repaints.
  void SetLabelStyle(const TLabelStyle& style) { labelStyle_.Assign(style); }
  bool MyTransparent() const { return myTransparent_; }
  void SetMyTransparent(bool transparent);
  // -1 makes this the main product caption (MainProductLabel), taking the mark from the previous
  // one.
  void SetTag(int32_t tag);

  // The cosine and sine of the angle of the last paint.
  double AngleCos() const { return cos_; }
  double AngleSin() const { return sin_; }

  // Draws the caption as a paint of the label would, over what canvas already shows.
  void PaintCaption(forms::TCanvas& canvas);

 protected:
  void Paint(forms::TCanvas& canvas) override;

 private:
  static constexpr double kDegree = 0.017453292519943295;

  TLabelStyle labelStyle_;
  bool myTransparent_ = true;
  bool painting_ = false;
  double cos_ = 1.0;
  double sin_ = 0.0;
};

// The label whose Tag is -1, or nullptr.
TRotate3DLabel* MainProductLabel();

}  // namespace ui
