/*
 * Draws a container's frame and caption, and reserves the room of that frame when children are
 * aligned. The setters for bevels and border go through FrameChanged, which lays the children out
 * again and repaints. AdjustClientRect and Paint count the same widths separately, so a change to
 * one must be matched in the other or children will cover the bevels.
 */
#include "forms/Panel.h"

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"

namespace forms {

namespace {
const base::TEnumInfo& BevelCutInfo() {
  static const base::TEnumInfo info{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
  return info;
}

// bvLowered gets a dark top and a light bottom, while bvRaised and bvSpace both get the reverse.
// Callers leave out bvNone.
void BevelColors(TBevelCut bevel, TColor& top, TColor& bottom) {
  top = bevel == TBevelCut::bvLowered ? clBtnShadow : clBtnHighlight;
  bottom = bevel == TBevelCut::bvLowered ? clBtnHighlight : clBtnShadow;
}
}  // namespace

const base::TEnumInfo& BorderStyleInfo() {
  static const base::TEnumInfo info{"TBorderStyle", {"bsNone", "bsSingle"}};
  return info;
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  for (int i = 0; i < width; ++i) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    canvas.SetPenColor(topColor);
    canvas.MoveTo(rect.Left, rect.Bottom - 1);
    canvas.LineTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Right - 1, rect.Top);
    canvas.SetPenColor(bottomColor);
    canvas.LineTo(rect.Right - 1, rect.Bottom - 1);
    // A GDI line leaves out its end point, so this one runs one pixel past the frame: for a rect
    // from 0 to 10 it goes from x 9 to -1, which paints pixel 0.
    canvas.LineTo(rect.Left - 1, rect.Bottom - 1);
    rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
}

TPanel::TPanel(base::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 41);
}

const base::TClassInfo& TPanel::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TPanel>("TPanel", &TWinControl::StaticClassInfo())
          .Enumeration("Alignment", AlignmentInfo(), &TPanel::Alignment, &TPanel::SetAlignment, 2)
          .Enumeration("BevelInner", BevelCutInfo(), &TPanel::BevelInner, &TPanel::SetBevelInner, 0)
          .Enumeration("BevelOuter", BevelCutInfo(), &TPanel::BevelOuter, &TPanel::SetBevelOuter, 2)
          .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
          .Enumeration("BorderStyle", BorderStyleInfo(), &TPanel::BorderStyle, &TPanel::SetBorderStyle, 0)
          .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
          .String("Caption", &TPanel::Caption, &TPanel::SetCaption)
          .Creatable()
          .Build();
  return info;
}

void TPanel::SetBevelInner(TBevelCut bevel) {
  if (bevel == bevelInner_) return;
  bevelInner_ = bevel;
  FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  if (bevel == bevelOuter_) return;
  bevelOuter_ = bevel;
  FrameChanged();
}

void TPanel::SetBevelWidth(int width) {
  if (width == bevelWidth_) return;
  bevelWidth_ = width;
  FrameChanged();
}

void TPanel::SetBorderWidth(int width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The client edge is an extended style set in CreateParams, so it takes a new window to show it.
  RecreateWindow();
  FrameChanged();
}

void TPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TPanel::FrameChanged() {
  // While properties are being loaded the frame is still incomplete, so layout waits.
  if (IsLoading()) return;
  Realign();
  Invalidate();
}

void TPanel::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  if (borderStyle_ == TBorderStyle::bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TPanel::AdjustClientRect(TRect& rect) const {
  TWinControl::AdjustClientRect(rect);
  // With a border of 3, a bevel width of 2 and both bevels present, a side loses 3 + 2 + 2 = 7
  // pixels.
  int inset = borderWidth_;
  if (bevelOuter_ != TBevelCut::bvNone) inset += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) inset += bevelWidth_;
  rect = TRect{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
}

void TPanel::Paint(TCanvas& canvas) {
  TRect rect = ClientRect();
  TColor top = clNone;
  TColor bottom = clNone;
  if (bevelOuter_ != TBevelCut::bvNone) {
    BevelColors(bevelOuter_, top, bottom);
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  }
  // Drawn in the panel's own colour, the border serves to narrow rect before the inner bevel.
  Frame3D(canvas, rect, Color(), Color(), borderWidth_);
  if (bevelInner_ != TBevelCut::bvNone) {
    BevelColors(bevelInner_, top, bottom);
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  }
  if (Caption().empty()) return;
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  const int fontHeight = canvas.TextHeight("W");
  // Centres one line by hand: between 1 and 40 with a font height of 13, Top is 14 and Bottom 27.
  rect.Top = (rect.Bottom + rect.Top - fontHeight) / 2;
  rect.Bottom = rect.Top + fontHeight;
  // Indexed by the ordinal of TAlignment, so the order here must follow the enum.
  const UINT alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  canvas.TextRect(rect, Caption(), DT_EXPANDTABS | DT_VCENTER | alignments[static_cast<int>(alignment_)]);
}

}  // namespace forms
