#pragma once

#include <cstdint>
#include <functional>

#include "base/Persistent.h"
#include "forms/Colors.h"

namespace ui {

// The look of a shaded caption: flat, sunken (A3dResit), raised, or with a shadow cast.
enum class T3DEffectShort { A3dNormal, A3dResit, A3dRaised, A3dShadowed };
const base::TEnumInfo& Effect3DInfo();

// How a TRotate3DLabel draws its caption: the angle and the shading. OnChange runs after the
// changes that alter the picture, so that the label repaints.
class TLabelStyle : public base::TPersistent {
 public:
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Degrees counter-clockwise; a value below 0 or from 360 on becomes 0.
  int32_t Angle() const { return angle_; }
  void SetAngle(int32_t angle);
  T3DEffectShort AStyle3D() const { return style3D_; }
  void SetAStyle3D(T3DEffectShort style);
  // The lower-right shade of a raised or sunken caption, or the shadow.
  forms::TColor AShadeRightBottom() const { return shadeRightBottom_; }
  void SetAShadeRightBottom(forms::TColor color);
  // The upper-left shade; it stays white while AShadeLTSet is true.
  forms::TColor AShadeLeftTop() const { return shadeLeftTop_; }
  void SetAShadeLeftTop(forms::TColor color);
  // True forces the upper-left shade to white and keeps the colour it had; false brings that
  // colour back.
  bool AShadeLTSet() const { return shadeLTSet_; }
  void SetAShadeLTSet(bool set);
  int32_t AHShadeOffSet() const { return hShadeOffset_; }
  void SetAHShadeOffSet(int32_t offset);
  int32_t AVShadeOffSet() const { return vShadeOffset_; }
  void SetAVShadeOffSet(int32_t offset);

  // Copies every value of another style.
  void Assign(const base::TPersistent& source) override;

  std::function<void()> OnChange;

 private:
  void Changed();
  bool Shaded3D() const {
    return style3D_ == T3DEffectShort::A3dResit || style3D_ == T3DEffectShort::A3dRaised;
  }

  int32_t angle_ = 0;
  T3DEffectShort style3D_ = T3DEffectShort::A3dRaised;
  forms::TColor shadeRightBottom_ = forms::clGray;
  forms::TColor shadeLeftTop_ = forms::clWhite;
  bool shadeLTSet_ = true;
  // The upper-left colour kept while AShadeLTSet forces white.
  forms::TColor keptLeftTop_ = forms::clWhite;
  int32_t hShadeOffset_ = 5;
  int32_t vShadeOffset_ = -5;
};

}  // namespace ui
