/*
 * Draws a caption at an angle: it works out where the rotated text must start, lays a filled plate
 * behind it if asked, then draws the shaded copies and last the text itself. Paint only forwards
 * to PaintCaption, which can also be called directly with another canvas. Either way the paint
 * stores the cosine and sine that AngleCos and AngleSin return. One holder for the whole process,
 * used by the constructor, the destructor and SetTag, tracks which label is the main product
 * caption.
 */
#include "ui/Rotate3DLabel.h"

#include <cmath>
#include <vector>

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"
#include "ui/MainTagHolder.h"

namespace ui {

namespace {

// The holder is created on first use, so it exists before the first label needs it, whatever the
// order of static initialisation.
TMainTagHolder<TRotate3DLabel>& MainHolder() {
  static TMainTagHolder<TRotate3DLabel> holder;
  return holder;
}

int Trunc(double value) {
  return static_cast<int>(std::trunc(value));
}

}  // namespace

TRotate3DLabel::TRotate3DLabel(base::TComponent* owner) : TLabel(owner) {
  SetTransparent(true);
  SetAutoSize(false);
  Font().SetName("Arial");
  Font().SetStyle(static_cast<forms::TFontStyles>(1U << forms::fsBold));
  labelStyle_.OnChange = [this] {
    // Painting itself may flatten the style; that needs no second paint.
    if (!painting_) Invalidate();
  };
  // In the designer a new label takes the main mark only while no other label holds it; at run
  // time the tag keeps its default until someone sets it.
  if (IsDesigning() && MainHolder().Holder() == nullptr) SetTag(-1);
}

TRotate3DLabel::~TRotate3DLabel() {
  // The holder outlives the labels, so a label has to report its end here.
  MainHolder().Released(*this);
}

const base::TClassInfo& TRotate3DLabel::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TRotate3DLabel>("TRotate3DLabel", &TLabel::StaticClassInfo())
          .Boolean("AutoSize", &TRotate3DLabel::AutoSize, &TRotate3DLabel::SetAutoSize, false)
          .Object("LabelStyle", static_cast<TLabelStyle& (TRotate3DLabel::*)()>(&TRotate3DLabel::LabelStyle))
          .Boolean("MyTransparent", &TRotate3DLabel::MyTransparent, &TRotate3DLabel::SetMyTransparent, true)
          .Integer("Tag", &TRotate3DLabel::Tag, &TRotate3DLabel::SetTag, 0)
          .Boolean("Transparent", &TRotate3DLabel::Transparent, &TRotate3DLabel::SetTransparent, true)
          .Creatable()
          .Build();
  return info;
}

TRotate3DLabel* MainProductLabel() {
  return MainHolder().Holder();
}

void TRotate3DLabel::SetMyTransparent(bool transparent) {
  if (transparent == myTransparent_) return;
  myTransparent_ = transparent;
  Invalidate();
}

void TRotate3DLabel::SetTag(int32_t tag) {
  // The holder is told first, while Tag still returns the old value.
  MainHolder().TagChanging(*this, tag);
  TComponent::SetTag(tag);
}

void TRotate3DLabel::Paint(forms::TCanvas& canvas) {
  PaintCaption(canvas);
}

void TRotate3DLabel::PaintCaption(forms::TCanvas& canvas) {
  const int angle = labelStyle_.Angle();
  const double c = std::cos(angle * kDegree);
  const double s = std::sin(angle * kDegree);
  cos_ = c;
  sin_ = s;
  const forms::TColor textColor = Font().Color();

  // A caption on a plate has no room for shading: the style turns flat for good.
  if (!myTransparent_) {
    // The flag keeps OnChange from calling Invalidate; without it, flattening a shaded style would
    // request another paint from inside this one.
    painting_ = true;
    labelStyle_.SetAStyle3D(T3DEffectShort::A3dNormal);
    painting_ = false;
  }
  int leftTopOffset = 0;
  int rightBottomOffset = 0;
  // The left-top shade of a sunken caption is drawn one pixel down and right, the right-bottom
  // shade one pixel up and left. A raised caption swaps the two directions.
  if (labelStyle_.AStyle3D() == T3DEffectShort::A3dResit) {
    leftTopOffset = 1;
    rightBottomOffset = -1;
  } else if (labelStyle_.AStyle3D() == T3DEffectShort::A3dRaised) {
    leftTopOffset = -1;
    rightBottomOffset = 1;
  }

  // The font has to be on the canvas before TextExtent, which measures the text unrotated with the
  // canvas font.
  canvas.Font().Assign(Font());
  canvas.SetBrushStyle(forms::TBrushStyle::bsClear);
  const forms::TPoint extent = canvas.TextExtent(Caption());
  const int w = extent.X;
  const int h = extent.Y;
  const int cx = Width() / 2;
  const int cy = Height() / 2;
  // A left-aligned caption starts at x = 0 at every angle.
  int x = 0;
  if (Alignment() == forms::TAlignment::taRightJustify) {
    x = Width() - w;
  } else if (Alignment() == forms::TAlignment::taCenter) {
    // Puts the middle of the rotated text on the middle of the label. With w = 100, h = 20 and a
    // 200 by 200 label, angle 0 starts at (50, 90); angle 90 starts at (90, 150), from where the
    // text runs upwards.
    x = cx - Trunc(w / 2.0 * c) - Trunc(h / 2.0 * s);
  }
  const int y = Trunc(w / 2.0 * s) + cy - Trunc(h / 2.0 * c);

  if (!myTransparent_) {
    // The plate is 5 pixels longer than the text at each end and 3.5 higher above and below. Its
    // corners go round from the text's own top left, using the same rotation as the start point.
    const double halfW = (w + 10) / 2.0;
    const double halfH = (h + 7) / 2.0;
    const std::vector<forms::TPoint> plate{
        {cx - Trunc(halfW * c) - Trunc(halfH * s), cy + Trunc(halfW * s) - Trunc(halfH * c)},
        {cx + Trunc(halfW * c) - Trunc(halfH * s), cy - Trunc(halfW * s) - Trunc(halfH * c)},
        {cx + Trunc(halfW * c) + Trunc(halfH * s), cy - Trunc(halfW * s) + Trunc(halfH * c)},
        {cx - Trunc(halfW * c) + Trunc(halfH * s), cy + Trunc(halfW * s) + Trunc(halfH * c)}};
    canvas.SetBrushStyle(forms::TBrushStyle::bsSolid);
    canvas.SetBrushColor(Color());
    canvas.SetPenColor(Color());
    canvas.Polygon(plate);
    // The text below is drawn with the same brush style whether or not there is a plate.
    canvas.SetBrushStyle(forms::TBrushStyle::bsClear);
  }

  // The escapement is in tenths of a degree, so 45 degrees become 450.
  const int escapement = angle * 10;
  const T3DEffectShort style = labelStyle_.AStyle3D();
  if (style == T3DEffectShort::A3dResit || style == T3DEffectShort::A3dRaised) {
    canvas.Font().SetColor(labelStyle_.AShadeLeftTop());
    canvas.TextOutAngle(x + leftTopOffset, y + leftTopOffset, Caption(), escapement);
    canvas.Font().SetColor(labelStyle_.AShadeRightBottom());
    canvas.TextOutAngle(x + rightBottomOffset, y + rightBottomOffset, Caption(), escapement);
  } else if (style == T3DEffectShort::A3dShadowed) {
    canvas.Font().SetColor(labelStyle_.AShadeRightBottom());
    canvas.TextOutAngle(x + labelStyle_.AHShadeOffSet(), y + labelStyle_.AVShadeOffSet(), Caption(),
                        escapement);
  }
  // The shade passes changed the canvas font's colour, so the label's own is put back. This pass
  // comes last so that the text covers its shades.
  canvas.Font().SetColor(textColor);
  canvas.TextOutAngle(x, y, Caption(), escapement);
}

}  // namespace ui
