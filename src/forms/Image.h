#pragma once

#include "forms/Bitmap.h"
#include "forms/Control.h"

namespace forms {

// Shows a picture: at its top-left corner, centred, or stretched over the control. A transparent
// image lets its background show where the picture has the colour of its bottom-left pixel.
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
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  bool IsTransparent() const override { return true; }
  void Paint(TCanvas& canvas) override;

 private:
  TPicture picture_;
  bool center_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
};

}  // namespace forms
