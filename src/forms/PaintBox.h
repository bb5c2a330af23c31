#pragma once

#include "forms/Canvas.h"
#include "forms/Control.h"

namespace forms {

// A surface that its owner draws in OnPaint through Canvas (valid only while OnPaint runs);
// what it does not draw shows the parent's background.
class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TCanvas* Canvas() const { return canvas_; }
  base::TNotifyEvent OnPaint;

 protected:
  bool IsTransparent() const override { return true; }
  void Paint(TCanvas& canvas) override;

 private:
  TCanvas* canvas_ = nullptr;
};

}  // namespace forms
