#pragma once

#include "base/WindowsApi.h"

#include <string_view>
#include <vector>

#include "forms/Colors.h"
#include "forms/Font.h"
#include "forms/Geometry.h"

namespace forms {

class TBitmap;

enum class TBrushStyle { bsSolid, bsClear };

// Drawing on a device context that someone else owns (a paint, a bitmap, the screen): fills,
// lines, polygons and text in the canvas's font, also at an angle.
class TCanvas {
 public:
  explicit TCanvas(HDC dc);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }
  TFont& Font() { return font_; }
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color) { brushColor_ = color; }
  TBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(TBrushStyle style) { brushStyle_ = style; }
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor color) { penColor_ = color; }

  void FillRect(const TRect& rect);
  // A one-pixel frame in the pen colour.
  void FrameRect(const TRect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Filled with the brush (unless clear) and outlined with the pen.
  void Polygon(const std::vector<TPoint>& points);
  // Text at (x, y) in the font; the background is the brush unless the brush is clear.
  void TextOut(int x, int y, std::string_view text);
  // The same, rotated by escapement tenths of a degree counter-clockwise.
  void TextOutAngle(int x, int y, std::string_view text, int escapement);
  // DrawText with its format flags; DT_CALCRECT updates rect.
  void TextRect(TRect& rect, std::string_view text, UINT format);
  TPoint TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).X; }
  int TextHeight(std::string_view text) { return TextExtent(text).Y; }
  void Draw(int x, int y, const TBitmap& bitmap);

 private:
  void PrepareText();

  HDC dc_;
  TFont font_;
  TColor brushColor_ = clWhite;
  TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
  TColor penColor_ = clBlack;
};

}  // namespace forms
