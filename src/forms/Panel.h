#pragma once

#include "forms/WinControl.h"

namespace forms {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle { bsNone, bsSingle };
const base::TEnumInfo& BorderStyleInfo();

// A container with a caption and up to two bevels around a border; the bevels and the border
// width narrow the area where aligned controls go.
class TPanel : public TWinControl {
 public:
  explicit TPanel(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  void AdjustClientRect(TRect& rect) const override;

 protected:
  void CreateParams(TCreateParams& params) const override;
  void Paint(TCanvas& canvas) override;
  void TextChanged() override { Invalidate(); }

 private:
  void FrameChanged();

  TBevelCut bevelInner_ = TBevelCut::bvNone;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
  TAlignment alignment_ = TAlignment::taCenter;
};

// Draws width nested one-pixel frames, top and left in topColor, bottom and right in
// bottomColor, and narrows rect by them.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

}  // namespace forms
