/*
 * Draws a text without a window of its own and, with AutoSize, fits the control's bounds to that
 * text. Changes of text, font, wrapping or prefix handling go through AdjustBounds(), which
 * measures on a screen canvas and calls SetBounds(). Measuring and painting share DrawFlags(), so
 * both break lines and treat & alike. AdjustBounds() does nothing while the form is loading, and
 * Loaded() makes up for it.
 */
#include "forms/Label.h"

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"
#include "forms/Handles.h"

namespace forms {

TLabel::TLabel(base::TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  SetBounds(0, 0, 65, 13);
}

const base::TClassInfo& TLabel::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TLabel>("TLabel", &TGraphicControl::StaticClassInfo())
          .Enumeration("Alignment", AlignmentInfo(), &TLabel::Alignment, &TLabel::SetAlignment, 0)
          .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
          .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
          .Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
          .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
          .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false)
          .Creatable()
          .Build();
  return info;
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  // Switching AutoSize off leaves the bounds as they are, since AdjustBounds() then returns at
  // once.
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool show) {
  if (show == showAccelChar_) return;
  showAccelChar_ = show;
  AdjustBounds();
  Invalidate();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

UINT TLabel::DrawFlags() const {
  // Indexed by the value of TAlignment, so the order must follow that enumeration.
  const UINT alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT flags = DT_EXPANDTABS | alignments[static_cast<int>(alignment_)];
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  return flags;
}

// SetBounds() below can come back here through BoundsChanged(); adjusting_ ends that recursion.
void TLabel::AdjustBounds() {
  if (!autoSize_ || IsLoading() || adjusting_) return;
  adjusting_ = true;
  TScreenDC screen;
  TCanvas canvas(screen.Get());
  canvas.Font().Assign(Font());
  std::string text = Caption();
  // An empty label keeps the height of one line.
  if (text.empty() || (showAccelChar_ && text == "&")) text += ' ';
  // The present width is the limit for wrapping; the measured extent comes back in Right and
  // Bottom.
  TRect rect{0, 0, Width(), 0};
  canvas.TextRect(rect, text, DrawFlags() | DT_CALCRECT);
  int width = rect.Right;
  int height = rect.Bottom;
  // An aligned label gives up the side its alignment dictates: the width at top or bottom, the
  // height at left or right, both with alClient.
  if (Align() == TAlign::alTop || Align() == TAlign::alBottom || Align() == TAlign::alClient) width = Width();
  if (Align() == TAlign::alLeft || Align() == TAlign::alRight || Align() == TAlign::alClient)
    height = Height();
  int left = Left();
  // Keeps the right edge in place: at Left 100 and Width 65, a text 40 wide moves Left to 125, and
  // the edge stays at 165.
  if (alignment_ == TAlignment::taRightJustify && Align() == TAlign::alNone) left += Width() - width;
  try {
    SetBounds(left, Top(), width, height);
  } catch (...) {
    adjusting_ = false;
    throw;
  }
  adjusting_ = false;
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TLabel::BoundsChanged(bool sizeChanged) {
  TGraphicControl::BoundsChanged(sizeChanged);
  // A wrapped text needs another height when the width changes.
  if (sizeChanged && wordWrap_) AdjustBounds();
}

void TLabel::Paint(TCanvas& canvas) {
  TRect rect = ClientRect();
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  if (Enabled()) {
    canvas.TextRect(rect, Caption(), DrawFlags());
    return;
  }
  // A disabled text looks engraved: a light copy one pixel down and right, then the dark one over
  // it. The order matters, and the clear brush keeps the second drawing from wiping out the first.
  TRect raised{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
  canvas.Font().SetColor(clBtnHighlight);
  canvas.TextRect(raised, Caption(), DrawFlags());
  canvas.Font().SetColor(clBtnShadow);
  canvas.TextRect(rect, Caption(), DrawFlags());
}

}  // namespace forms
