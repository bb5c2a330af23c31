#pragma once

#include "forms/Bitmap.h"
#include "forms/Control.h"

namespace forms {

// Shows a picture: at its top-left corner, centred, or stretched over the control.
class TImage : public TGraphicControl {
 public:
  explicit TImage(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

 protected:
  bool IsTransparent() const override { return true; }
  void Paint(TCanvas& canvas) override;

 private:
  TPicture picture_;
  bool center_ = false;
  bool stretch_ = false;
};

}  // namespace forms
