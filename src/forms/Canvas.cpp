/*
 * Draws on a borrowed device context, which is never released here. Colours, brush style and font
 * are only stored in the canvas; each drawing call makes or selects the GDI objects it needs, so a
 * changed property takes effect at the next call. Text output goes through PrepareText after the
 * font is selected.
 */
#include "forms/Canvas.h"

#include <type_traits>

#include "base/Unicode.h"
#include "forms/Bitmap.h"
#include "forms/Handles.h"

namespace forms {

namespace {
RECT ToRECT(const TRect& rect) {
  return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}
int Length(const std::wstring& text) {
  return static_cast<int>(text.size());
}
// A length as the count of ExtTextOutW, which is the size type itself on 32-bit Windows only.
template <class S>
UINT ToCount(S size) {
  if constexpr (std::is_same_v<S, UINT>) {
    return size;
  } else {
    return static_cast<UINT>(size);
  }
}
}  // namespace

TCanvas::TCanvas(HDC dc) : dc_(dc) {}

void TCanvas::FillRect(const TRect& rect) {
  if (brushStyle_ == TBrushStyle::bsClear) return;
  TBrushHandle brush(CreateSolidBrush(ColorToRGB(brushColor_)));
  RECT r = ToRECT(rect);
  ::FillRect(dc_, &r, brush.Get());
}

void TCanvas::FrameRect(const TRect& rect) {
  TBrushHandle brush(CreateSolidBrush(ColorToRGB(penColor_)));
  RECT r = ToRECT(rect);
  ::FrameRect(dc_, &r, brush.Get());
}

// The position is kept by the device context, not the canvas; LineTo starts there and moves it on
// to its end point.
void TCanvas::MoveTo(int x, int y) {
  MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  TPenHandle pen(CreatePen(PS_SOLID, 1, ColorToRGB(penColor_)));
  // Declared after the pen and so destroyed before it: the selection ends while the pen still
  // exists. Polygon and TextOutAngle rely on the same order.
  TSelectObject selectPen(dc_, pen.Get());
  ::LineTo(dc_, x, y);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  std::vector<POINT> vertices;
  vertices.reserve(points.size());
  for (const TPoint& p : points) vertices.push_back(POINT{p.X, p.Y});
  TPenHandle pen(CreatePen(PS_SOLID, 1, ColorToRGB(penColor_)));
  TBrushHandle brush(CreateSolidBrush(ColorToRGB(brushColor_)));
  TSelectObject selectPen(dc_, pen.Get());
  // The null brush leaves the inside untouched, so a clear polygon is only an outline.
  TSelectObject selectBrush(dc_,
                            brushStyle_ == TBrushStyle::bsClear ? GetStockObject(NULL_BRUSH) : brush.Get());
  ::Polygon(dc_, vertices.data(), static_cast<int>(vertices.size()));
}

// Copies the stored text colours to the device context. Needed before each output, since the
// setters do not touch the context and other code may have changed it.
void TCanvas::PrepareText() {
  SetTextColor(dc_, ColorToRGB(font_.Color()));
  if (brushStyle_ == TBrushStyle::bsClear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(brushColor_));
  }
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  std::wstring wide = base::Widen(text);
  TSelectObject selectFont(dc_, font_.Handle());
  PrepareText();
  ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), ToCount(wide.size()), nullptr);
}

void TCanvas::TextOutAngle(int x, int y, std::string_view text, int escapement) {
  std::wstring wide = base::Widen(text);
  // An escapement of 900 makes the text run straight up. The font lives only for this call.
  TFontHandle rotated = font_.CreateRotated(escapement);
  TSelectObject selectFont(dc_, rotated.Get());
  PrepareText();
  ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), ToCount(wide.size()), nullptr);
}

void TCanvas::TextRect(TRect& rect, std::string_view text, UINT format) {
  std::wstring wide = base::Widen(text);
  TSelectObject selectFont(dc_, font_.Handle());
  PrepareText();
  RECT r = ToRECT(rect);
  DrawTextW(dc_, wide.c_str(), Length(wide), &r, format);
  // Written back in each case, but the values differ from those passed in only when DT_CALCRECT is
  // set.
  rect = TRect{r.left, r.top, r.right, r.bottom};
}

TPoint TCanvas::TextExtent(std::string_view text) {
  std::wstring wide = base::Widen(text);
  TSelectObject selectFont(dc_, font_.Handle());
  // Zeroed first, so a failed measurement gives 0 x 0.
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), Length(wide), &size);
  return TPoint{size.cx, size.cy};
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  HDC source = CreateCompatibleDC(dc_);
  {
    // The inner block ends the selection before DeleteDC below.
    TSelectObject selectBitmap(source, bitmap.Handle());
    BitBlt(dc_, x, y, bitmap.Width(), bitmap.Height(), source, 0, 0, SRCCOPY);
  }
  DeleteDC(source);
}

}  // namespace forms
