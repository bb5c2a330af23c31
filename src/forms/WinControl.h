#pragma once

#include <vector>

#include "forms/Control.h"

namespace forms {

// A control that holds other controls and lays out the aligned ones: top, bottom, left and
// right in that order, each against what the previous left free, then the client-aligned ones
// in the rest, as the classic framework does (pixel for pixel).
class TWinControl : public TControl {
 public:
  explicit TWinControl(base::TComponent* owner);
  ~TWinControl() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;

  // Lays out the aligned controls again; changed, when given, goes first among its alignment.
  void AlignControls(TControl* changed = nullptr);
  void Realign() { AlignControls(); }
  // Between DisableAlign and the matching EnableAlign changes do not lay out; the last
  // EnableAlign does, once.
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();

  // The client area minus what the control draws inside it (borders, bevels).
  virtual void AdjustClientRect(TRect& rect) const;

  void Loaded() override;

 protected:
  void CreateParams(TCreateParams& params) const override;
  void CreateHandle() override;
  void FontChanged() override;
  void ColorChanged() override;
  void BoundsChanged(bool sizeChanged) override;
  bool Destroying() const { return destroying_; }

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  bool destroying_ = false;
};

}  // namespace forms
