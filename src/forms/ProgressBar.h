#pragma once

#include "forms/WinControl.h"

namespace forms {

// A bar that shows Position between Min and Max (0 to 100 unless set).
class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int Min() const { return min_; }
  void SetMin(int min);
  int Max() const { return max_; }
  void SetMax(int max);
  int Position() const { return position_; }
  // Kept within Min and Max.
  void SetPosition(int position);

 protected:
  void CreateParams(TCreateParams& params) const override;
  void InitializeWindow() override;

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

}  // namespace forms
