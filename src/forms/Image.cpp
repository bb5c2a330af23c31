/*
 * Paints a picture inside a control in one of three ways: stretched, copied as it is, or copied
 * with one colour left out. The setters and the picture's change callback only invalidate the
 * control, and Paint then reads the current settings.
 */
#include "forms/Image.h"

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"

namespace forms {

TImage::TImage(base::TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  // The callback captures this, which is sound because the picture is a member and goes with the
  // control.
  picture_.OnChange = [this] { Invalidate(); };
}

const base::TClassInfo& TImage::StaticClassInfo() {
  // The cast picks the non-const overload of Picture.
  static const base::TClassInfo info =
      base::TClassBuilder<TImage>("TImage", &TGraphicControl::StaticClassInfo())
          .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
          .Object("Picture", static_cast<TPicture& (TImage::*)()>(&TImage::Picture))
          .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
          .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false)
          .Creatable()
          .Build();
  return info;
}

void TImage::SetCenter(bool center) {
  center_ = center;
  Invalidate();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TImage::Paint(TCanvas& canvas) {
  const TBitmap& bitmap = picture_.Bitmap();
  if (bitmap.Empty()) return;
  // Stretching takes precedence: Center and Transparent have no effect with it.
  if (stretch_) {
    HDC source = CreateCompatibleDC(canvas.Handle());
    HGDIOBJ old = SelectObject(source, bitmap.Handle());
    // When shrinking, surplus rows and columns are dropped rather than merged into their
    // neighbours, which would distort colours.
    SetStretchBltMode(canvas.Handle(), COLORONCOLOR);
    StretchBlt(canvas.Handle(), 0, 0, Width(), Height(), source, 0, 0, bitmap.Width(), bitmap.Height(),
               SRCCOPY);
    // The bitmap must leave the DC before the DC is deleted.
    SelectObject(source, old);
    DeleteDC(source);
    return;
  }
  int x = 0;
  int y = 0;
  if (center_) {
    // In a control 105 wide, a bitmap of 32 starts at 36 and one of 205 at -50.
    x = (Width() - bitmap.Width()) / 2;
    y = (Height() - bitmap.Height()) / 2;
  }
  if (!transparent_) {
    canvas.Draw(x, y, bitmap);
    return;
  }
  HDC source = CreateCompatibleDC(canvas.Handle());
  HGDIOBJ old = SelectObject(source, bitmap.Handle());
  // Rows count from the top, so Height - 1 is the bottom one.
  const COLORREF background = GetPixel(source, 0, bitmap.Height() - 1);
  GdiTransparentBlt(canvas.Handle(), x, y, bitmap.Width(), bitmap.Height(), source, 0, 0, bitmap.Width(),
                    bitmap.Height(), background);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace forms
