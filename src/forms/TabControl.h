#pragma once

#include <functional>

#include "base/StringList.h"
#include "forms/WinControl.h"

namespace forms {

using TTabChangingEvent = std::function<void(base::TPersistent* sender, bool& allowChange)>;

// A row of tabs from Tabs; TabIndex is the current one (-1: none). The user's change asks
// OnChanging first (which may refuse), then fires OnChange; setting TabIndex in code fires
// neither.
class TTabControl : public TWinControl {
 public:
  explicit TTabControl(base::TComponent* owner);
  ~TTabControl() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  base::TStringList& Tabs() { return tabs_; }
  const base::TStringList& Tabs() const { return tabs_; }
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);

  void Loaded() override;
  void AdjustClientRect(TRect& rect) const override;

  TTabChangingEvent OnChanging;
  base::TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) const override;
  void InitializeWindow() override;
  bool HandleNotify(NMHDR& header, LRESULT& result) override;

 private:
  void TabsChanged();

  base::TStringList tabs_;
  int tabIndex_ = -1;
};

}  // namespace forms
