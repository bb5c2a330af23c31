#pragma once

#include <cstdint>

#include "forms/Panel.h"

namespace ui {

// Where a backdrop's gradient runs: bdUp puts the start colour at the top and the end colour at
// the bottom; the In and Out kinds mirror the gradient about the middle.
enum class TDirection { bdUp, bdDown, bdLeft, bdRight, bdHorzIn, bdHorzOut, bdVertIn, bdVertOut };
const base::TEnumInfo& DirectionInfo();

// A panel that fills its whole area with a colour gradient, the background of the setup's main
// window. By default it fills its parent, from blue to black.
class TBackdrop : public forms::TPanel {
 public:
  explicit TBackdrop(base::TComponent* owner);
  ~TBackdrop() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TDirection Direction() const { return direction_; }
  void SetDirection(TDirection direction);
  forms::TColor StartColor() const { return startColor_; }
  void SetStartColor(forms::TColor color);
  forms::TColor EndColor() const { return endColor_; }
  void SetEndColor(forms::TColor color);
  // -1 makes this the main backdrop (MainBackdrop), taking the mark from the previous one.
  void SetTag(int32_t tag);

  // Copies the direction, both colours and the alignment of another backdrop.
  void Assign(const base::TPersistent& source) override;

  // Paints the gradient over the whole client area of the backdrop.
  void PaintGradient(forms::TCanvas& canvas) const;

 protected:
  void PaintBackground(forms::TCanvas& canvas, const forms::TRect& area) override;
  void Paint(forms::TCanvas& canvas) override;
  void BoundsChanged(bool sizeChanged) override;

 private:
  // Paints again at once, with the controls over it, which show the gradient through.
  void RepaintAll();

  TDirection direction_ = TDirection::bdUp;
  forms::TColor startColor_ = forms::clBlue;
  forms::TColor endColor_ = forms::clBlack;
};

// The backdrop whose Tag is -1, or nullptr.
TBackdrop* MainBackdrop();

// Fills area with 256 stripes (128 mirrored pairs when symmetric) running from c1 to c2: across
// the width when vertical (stripes are columns), across the height otherwise.
void PaintGradient(forms::TCanvas& canvas, const forms::TRect& area, forms::TColor c1, forms::TColor c2,
                   bool symmetric, bool vertical);

}  // namespace ui
