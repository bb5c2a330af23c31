/*
 * Holds the values a shaded caption is drawn with and reports changes through OnChange. The
 * setters for angle, style, colours and offsets drop a value equal to the stored one; the two
 * offsets report a new one under A3dShadowed alone. The two upper-left setters share the
 * forced-white flag and a kept colour, so the order in which they are called matters.
 */
#include "ui/LabelStyle.h"

#include "base/ClassBuilder.h"

namespace ui {

const base::TEnumInfo& Effect3DInfo() {
  // The names stand in the order of the enum's values: A3dRaised has the value 2 and the third
  // name.
  static const base::TEnumInfo info{"T3DEffectShort", {"A3dNormal", "A3dResit", "A3dRaised", "A3dShadowed"}};
  return info;
}

// AShadeLTSet is published before AShadeLeftTop: project text that turns the forcing off can then
// set its own colour, which the writer puts after it.
const base::TClassInfo& TLabelStyle::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TLabelStyle>("TLabelStyle", &TPersistent::StaticClassInfo())
          .Integer("Angle", &TLabelStyle::Angle, &TLabelStyle::SetAngle, 0)
          .Enumeration("AStyle3D", Effect3DInfo(), &TLabelStyle::AStyle3D, &TLabelStyle::SetAStyle3D,
                       static_cast<int>(T3DEffectShort::A3dRaised))
          .Integer("AShadeRightBottom", &TLabelStyle::AShadeRightBottom, &TLabelStyle::SetAShadeRightBottom,
                   forms::clGray)
          .Boolean("AShadeLTSet", &TLabelStyle::AShadeLTSet, &TLabelStyle::SetAShadeLTSet, true)
          .Integer("AShadeLeftTop", &TLabelStyle::AShadeLeftTop, &TLabelStyle::SetAShadeLeftTop,
                   forms::clWhite)
          .Integer("AHShadeOffSet", &TLabelStyle::AHShadeOffSet, &TLabelStyle::SetAHShadeOffSet, 5)
          .Integer("AVShadeOffSet", &TLabelStyle::AVShadeOffSet, &TLabelStyle::SetAVShadeOffSet, -5)
          .Build();
  return info;
}

void TLabelStyle::Changed() {
  if (OnChange) OnChange();
}

// The range check comes before the comparison: 359 is stored, while 360 and -90 both become 0 and,
// on a style already at 0, change nothing.
void TLabelStyle::SetAngle(int32_t angle) {
  if (angle < 0 || angle >= 360) angle = 0;
  if (angle == angle_) return;
  angle_ = angle;
  Changed();
}

void TLabelStyle::SetAStyle3D(T3DEffectShort style) {
  if (style == style3D_) return;
  style3D_ = style;
  Changed();
}

void TLabelStyle::SetAShadeRightBottom(forms::TColor color) {
  if (color == shadeRightBottom_) return;
  shadeRightBottom_ = color;
  Changed();
}

// While white is forced the colour is dropped, not kept for later, so AShadeLTSet has to be false
// first.
void TLabelStyle::SetAShadeLeftTop(forms::TColor color) {
  if (shadeLTSet_ || color == shadeLeftTop_) return;
  shadeLeftTop_ = color;
  Changed();
}

// Setting it again while it is already set keeps the colour kept the first time, instead of
// keeping the forced white and losing it.
void TLabelStyle::SetAShadeLTSet(bool set) {
  if (set) {
    // With the flag off and gray set, true keeps gray and shows white; false then brings gray
    // back.
    if (!shadeLTSet_) keptLeftTop_ = shadeLeftTop_;
    shadeLTSet_ = true;
    shadeLeftTop_ = forms::clWhite;
    if (Shaded3D() && keptLeftTop_ != forms::clWhite) Changed();
  } else {
    if (shadeLTSet_) shadeLeftTop_ = keptLeftTop_;
    shadeLTSet_ = false;
  }
}

void TLabelStyle::SetAHShadeOffSet(int32_t offset) {
  if (offset == hShadeOffset_) return;
  hShadeOffset_ = offset;
  if (style3D_ == T3DEffectShort::A3dShadowed) Changed();
}

void TLabelStyle::SetAVShadeOffSet(int32_t offset) {
  if (offset == vShadeOffset_) return;
  vShadeOffset_ = offset;
  if (style3D_ == T3DEffectShort::A3dShadowed) Changed();
}

void TLabelStyle::Assign(const base::TPersistent& source) {
  const auto* other = dynamic_cast<const TLabelStyle*>(&source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // The fields are copied directly because SetAShadeLeftTop would refuse a colour while the flag
  // is set; this way OnChange also runs once, after the whole copy. OnChange itself stays that of
  // this style.
  angle_ = other->angle_;
  style3D_ = other->style3D_;
  shadeRightBottom_ = other->shadeRightBottom_;
  shadeLeftTop_ = other->shadeLeftTop_;
  shadeLTSet_ = other->shadeLTSet_;
  keptLeftTop_ = other->keptLeftTop_;
  hShadeOffset_ = other->hShadeOffset_;
  vShadeOffset_ = other->vShadeOffset_;
  Changed();
}

}  // namespace ui
