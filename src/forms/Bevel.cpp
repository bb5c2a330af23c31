/*
 * Draws a decorative box, frame or single line that looks sunken or raised. The look comes from
 * two colours side by side, one for shadow and one for highlight, and the style only swaps them.
 * Shape and style are published as named properties, and changing either requests a repaint, where
 * Paint picks the lines from the current size.
 */
#include "forms/Bevel.h"

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"

namespace forms {

namespace {
const base::TEnumInfo& ShapeInfo() {
  static const base::TEnumInfo info{
      "TBevelShape",
      {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"}};
  return info;
}
const base::TEnumInfo& StyleInfo() {
  static const base::TEnumInfo info{"TBevelStyle", {"bsLowered", "bsRaised"}};
  return info;
}

void Line(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.SetPenColor(color);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}
}  // namespace

TBevel::TBevel(base::TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 50, 50);
}

const base::TClassInfo& TBevel::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBevel>("TBevel", &TGraphicControl::StaticClassInfo())
          .Enumeration("Shape", ShapeInfo(), &TBevel::Shape, &TBevel::SetShape, 0)
          .Enumeration("Style", StyleInfo(), &TBevel::Style, &TBevel::SetStyle, 0)
          .Creatable()
          .Build();
  return info;
}

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
  style_ = style;
  Invalidate();
}

void TBevel::Paint(TCanvas& canvas) {
  const bool lowered = style_ == TBevelStyle::bsLowered;
  // First colours the top and left edges of the box, second the bottom and right ones; dark above
  // and light below reads as sunken.
  const TColor first = lowered ? clBtnShadow : clBtnHighlight;
  const TColor second = lowered ? clBtnHighlight : clBtnShadow;
  const int w = Width();
  const int h = Height();
  switch (shape_) {
    case TBevelShape::bsBox:
      // Goes round clockwise from the bottom left. At 50 by 50 the corners are (0,49), (0,0),
      // (49,0) and (49,49).
      Line(canvas, first, 0, h - 1, 0, 0);
      Line(canvas, first, 0, 0, w - 1, 0);
      Line(canvas, second, w - 1, 0, w - 1, h - 1);
      Line(canvas, second, w - 1, h - 1, 0, h - 1);
      break;
    case TBevelShape::bsFrame:
      canvas.SetPenColor(first);
      // Two frames one pixel apart: at 50 by 50 the first has the corners 0,0 and 49,49, the
      // second 1,1 and 50,50. The second is drawn later and covers the first where they cross.
      canvas.FrameRect(TRect{0, 0, w - 1, h - 1});
      canvas.SetPenColor(second);
      canvas.FrameRect(TRect{1, 1, w, h});
      break;
    case TBevelShape::bsTopLine:
      Line(canvas, first, 0, 0, w, 0);
      Line(canvas, second, 0, 1, w, 1);
      break;
    case TBevelShape::bsBottomLine:
      // The pair lies on the last two rows, 48 and 49 for a height of 50.
      Line(canvas, first, 0, h - 2, w, h - 2);
      Line(canvas, second, 0, h - 1, w, h - 1);
      break;
    case TBevelShape::bsLeftLine:
      Line(canvas, first, 0, 0, 0, h);
      Line(canvas, second, 1, 0, 1, h);
      break;
    case TBevelShape::bsRightLine:
      Line(canvas, first, w - 2, 0, w - 2, h);
      Line(canvas, second, w - 1, 0, w - 1, h);
      break;
    // Draws nothing; the control only takes up its space.
    case TBevelShape::bsSpacer:
      break;
  }
}

}  // namespace forms
