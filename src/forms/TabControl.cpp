/*
 * Keeps the tab texts and the current index in fields and copies them into a native tab control. A
 * list change or the end of loading goes through TabsChanged, which refills an existing window by
 * InitializeWindow. A user's click comes back as two notices in HandleNotify, one before the
 * switch and one after.
 */
#include "forms/TabControl.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "base/Unicode.h"

namespace forms {

TTabControl::TTabControl(base::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 289, 193);
  tabs_.OnChange = [this](base::TPersistent*) { TabsChanged(); };
}

TTabControl::~TTabControl() {
  tabs_.OnChange = nullptr;
}

const base::TClassInfo& TTabControl::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TTabControl>("TTabControl", &TWinControl::StaticClassInfo())
          .Integer("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex, -1)
          .Object("Tabs", static_cast<base::TStringList& (TTabControl::*)()>(&TTabControl::Tabs))
          .Creatable()
          .Build();
  return info;
}

void TTabControl::SetTabIndex(int index) {
  // Raw while loading, because the tabs may not be read yet; later, with 3 tabs, 9 becomes 2, and
  // with no tabs the result is -1.
  tabIndex_ = IsLoading() ? index : std::clamp(index, -1, tabs_.Count() - 1);
  if (HandleAllocated()) SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(tabIndex_), 0);
}

void TTabControl::Loaded() {
  TWinControl::Loaded();
  TabsChanged();
}

void TTabControl::TabsChanged() {
  if (IsLoading()) return;
  if (HandleAllocated()) InitializeWindow();
  // The index keeps its position, not its tab: with index 4 and 2 tabs left it becomes 1.
  if (tabIndex_ >= tabs_.Count()) SetTabIndex(tabs_.Count() - 1);
}

void TTabControl::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = WC_TABCONTROLW;
  params.systemClass = true;
}

void TTabControl::InitializeWindow() {
  // Starts from an empty control, since this also runs on a window that already has tabs.
  SendMessageW(Handle(), TCM_DELETEALLITEMS, 0, 0);
  for (int i = 0; i < tabs_.Count(); ++i) {
    std::wstring text = base::Widen(tabs_[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(tabIndex_), 0);
}

void TTabControl::AdjustClientRect(TRect& rect) const {
  if (!HandleAllocated() || tabs_.Count() == 0) return;
  RECT display{rect.Left, rect.Top, rect.Right, rect.Bottom};
  // FALSE asks for the display area that a control of this size leaves beside its tabs.
  SendMessageW(const_cast<TTabControl*>(this)->Handle(), TCM_ADJUSTRECT, FALSE,
               reinterpret_cast<LPARAM>(&display));
  rect = TRect{display.left, display.top, display.right, display.bottom};
}

bool TTabControl::HandleNotify(NMHDR& header, LRESULT& result) {
  if (header.code == TCN_SELCHANGING) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    // TRUE stops the change, so the allow flag is reversed.
    result = allow ? FALSE : TRUE;
    return true;
  }
  if (header.code == TCN_SELCHANGE) {
    // The control has switched already, so its index is read back before OnChange runs.
    tabIndex_ = static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
    if (OnChange) OnChange(this);
    result = 0;
    return true;
  }
  return false;
}

}  // namespace forms
