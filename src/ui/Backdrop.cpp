/*
 * Draws a panel filled with a two-colour gradient and keeps track of which backdrop is the main
 * one. Painting runs from PaintBackground through the member PaintGradient, which turns the
 * direction into a colour order and two flags, to the free PaintGradient, which lays the stripes.
 * Changes to colours or direction end in RepaintAll, which redraws the window and its children.
 * The main backdrop is tracked in one holder shared by the process, told of tag changes and
 * destruction.
 */
#include "ui/Backdrop.h"

#include "base/WindowsApi.h"

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"
#include "ui/MainTagHolder.h"

namespace ui {

namespace {

TMainTagHolder<TBackdrop>& MainHolder() {
  static TMainTagHolder<TBackdrop> holder;
  return holder;
}

struct TRgb {
  int red;
  int green;
  int blue;
};

TRgb Resolve(forms::TColor color) {
  const COLORREF rgb = forms::ColorToRGB(color);
  return TRgb{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

// Step 0 gives c1 and step steps gives c2 exactly. MulDiv rounds and takes negative differences:
// blue going from 255 to 0 is 255 - 51 = 204 at step 51 of 255.
forms::TColor Blend(const TRgb& c1, const TRgb& c2, int i, int steps) {
  const int red = c1.red + MulDiv(i, c2.red - c1.red, steps);
  const int green = c1.green + MulDiv(i, c2.green - c1.green, steps);
  const int blue = c1.blue + MulDiv(i, c2.blue - c1.blue, steps);
  return static_cast<forms::TColor>(RGB(red, green, blue));
}

}  // namespace

const base::TEnumInfo& DirectionInfo() {
  static const base::TEnumInfo info{
      "TDirection",
      {"bdUp", "bdDown", "bdLeft", "bdRight", "bdHorzIn", "bdHorzOut", "bdVertIn", "bdVertOut"}};
  return info;
}

// vertical speaks of the stripes: upright ones, with the colour changing from left to right. c1
// lies at the top or left; when symmetric, it lies at both outer edges and c2 in the middle.
void PaintGradient(forms::TCanvas& canvas, const forms::TRect& area, forms::TColor c1, forms::TColor c2,
                   bool symmetric, bool vertical) {
  const TRgb from = Resolve(c1);
  const TRgb to = Resolve(c2);
  // The area has 256 stripes either way: 256 colours used once, or 128 colours used twice.
  const int steps = symmetric ? 127 : 255;
  const int length = vertical ? area.Width() : area.Height();
  auto stripe = [&](int begin, int end) {
    // Neighbouring stripes work out their common border by the same formula, so they leave no gap
    // and do not overlap. With a length of 100, stripe 0 runs from 0 to 0 and is empty, and stripe
    // 1 runs from 0 to 1.
    const int first = MulDiv(begin, length, 256);
    const int last = MulDiv(end, length, 256);
    if (vertical) {
      canvas.FillRect(forms::TRect{area.Left + first, area.Top, area.Left + last, area.Bottom});
    } else {
      canvas.FillRect(forms::TRect{area.Left, area.Top + first, area.Right, area.Top + last});
    }
  };
  canvas.SetBrushStyle(forms::TBrushStyle::bsSolid);
  for (int i = 0; i <= steps; ++i) {
    canvas.SetBrushColor(Blend(from, to, i, steps));
    stripe(i, i + 1);
    // Mirrors the stripe: step 0 paints 0 and 255, step 127 paints 127 and 128, which meet in the
    // middle.
    if (symmetric) stripe(255 - i, 256 - i);
  }
}

TBackdrop::TBackdrop(base::TComponent* owner) : TPanel(owner) {
  SetAlign(forms::TAlign::alClient);
  // In design mode a new backdrop takes tag -1 while no other is held as main. Going through
  // SetTag lets the holder know.
  if (IsDesigning() && MainHolder().Holder() == nullptr) SetTag(-1);
}

TBackdrop::~TBackdrop() {
  // The holder outlives a single backdrop, so it has to be told, or MainBackdrop could hand out a
  // destroyed one.
  MainHolder().Released(*this);
}

const base::TClassInfo& TBackdrop::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBackdrop>("TBackdrop", &TPanel::StaticClassInfo())
          .Enumeration("Align", forms::AlignInfo(), &TBackdrop::Align, &TBackdrop::SetAlign,
                       static_cast<int>(forms::TAlign::alClient))
          .Enumeration("Direction", DirectionInfo(), &TBackdrop::Direction, &TBackdrop::SetDirection, 0)
          .Integer("EndColor", &TBackdrop::EndColor, &TBackdrop::SetEndColor, forms::clBlack)
          .Integer("StartColor", &TBackdrop::StartColor, &TBackdrop::SetStartColor, forms::clBlue)
          .Integer("Tag", &TBackdrop::Tag, &TBackdrop::SetTag, 0)
          .Creatable()
          .Build();
  return info;
}

// nullptr while no backdrop is held as main.
TBackdrop* MainBackdrop() {
  return MainHolder().Holder();
}

void TBackdrop::SetDirection(TDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  RepaintAll();
}

void TBackdrop::SetStartColor(forms::TColor color) {
  if (color == startColor_) return;
  startColor_ = color;
  RepaintAll();
}

void TBackdrop::SetEndColor(forms::TColor color) {
  if (color == endColor_) return;
  endColor_ = color;
  RepaintAll();
}

void TBackdrop::SetTag(int32_t tag) {
  // Told before the tag is stored; if this call throws, the old tag stays.
  MainHolder().TagChanging(*this, tag);
  TComponent::SetTag(tag);
}

void TBackdrop::Assign(const base::TPersistent& source) {
  const auto* other = dynamic_cast<const TBackdrop*>(&source);
  if (other == nullptr) {
    TPanel::Assign(source);
    return;
  }
  // The fields are set directly, not through their setters, so one repaint at the end covers all
  // three. The tag is not copied.
  direction_ = other->direction_;
  startColor_ = other->startColor_;
  endColor_ = other->endColor_;
  SetAlign(other->Align());
  RepaintAll();
}

void TBackdrop::PaintGradient(forms::TCanvas& canvas) const {
  const forms::TRect area = ClientRect();
  using enum TDirection;
  // The first colour passed lands at the top or left, or at both outer edges when symmetric. So
  // bdUp has startColor_ at the top, bdDown has it at the bottom, and bdHorzOut has it at top and
  // bottom with endColor_ between.
  switch (direction_) {
    case bdUp:
      // The ui:: is needed: inside the class the plain name finds the member function, which takes
      // only a canvas.
      return ui::PaintGradient(canvas, area, startColor_, endColor_, false, false);
    case bdDown:
      return ui::PaintGradient(canvas, area, endColor_, startColor_, false, false);
    case bdLeft:
      return ui::PaintGradient(canvas, area, startColor_, endColor_, false, true);
    case bdRight:
      return ui::PaintGradient(canvas, area, endColor_, startColor_, false, true);
    case bdHorzIn:
      return ui::PaintGradient(canvas, area, endColor_, startColor_, true, false);
    case bdHorzOut:
      return ui::PaintGradient(canvas, area, startColor_, endColor_, true, false);
    case bdVertIn:
      return ui::PaintGradient(canvas, area, startColor_, endColor_, true, true);
    case bdVertOut:
      return ui::PaintGradient(canvas, area, endColor_, startColor_, true, true);
  }
}

// Controls over the backdrop that show it through ask for the background here, in the backdrop's
// own coordinates; the gradient is always laid over the whole area so that it lines up.
void TBackdrop::PaintBackground(forms::TCanvas& canvas, const forms::TRect& /*area*/) {
  PaintGradient(canvas);
}

// The gradient is the whole picture: no bevels and no caption over it.
void TBackdrop::Paint(forms::TCanvas& /*canvas*/) {}

void TBackdrop::BoundsChanged(bool sizeChanged) {
  TPanel::BoundsChanged(sizeChanged);
  // Every stripe moves with the size, not only the uncovered part.
  if (sizeChanged && HandleAllocated()) {
    // Without RDW_UPDATENOW the painting waits for the message loop, so a run of size changes need
    // not paint each time.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void TBackdrop::RepaintAll() {
  // Without a window there is nothing to redraw; the new values are used at the first paint.
  if (!HandleAllocated()) return;
  // The children are included because those that show the backdrop through have to pick up the new
  // colours too.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace ui
