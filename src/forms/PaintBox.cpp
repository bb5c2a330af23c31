/*
 * Lends the canvas of the running paint to the OnPaint handler through a pointer held just for
 * that call.
 */
#include "forms/PaintBox.h"

#include "base/ClassBuilder.h"

namespace forms {

TPaintBox::TPaintBox(base::TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
}

const base::TClassInfo& TPaintBox::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TPaintBox>("TPaintBox", &TGraphicControl::StaticClassInfo()).Creatable().Build();
  return info;
}

void TPaintBox::Paint(TCanvas& canvas) {
  if (!OnPaint) return;
  canvas_ = &canvas;
  try {
    OnPaint(this);
  } catch (...) {
    // Cleared here too, so Canvas() gives null after a failed paint.
    canvas_ = nullptr;
    throw;
  }
  canvas_ = nullptr;
}

}  // namespace forms
