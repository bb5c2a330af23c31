/*
 * Builds one native radio button per string in Items and keeps at most one checked. A change of
 * the list, or the end of loading, runs UpdateButtons, which matches the buttons to the strings,
 * applies ItemIndex and lays them out. A click goes from the button's HandleCommand to the group's
 * ButtonClicked, which moves the check mark through SetItemIndex and then calls Click.
 */
#include "forms/RadioGroup.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"
#include "forms/Handles.h"

namespace forms {

TGroupButton::TGroupButton(TRadioGroup* group, int index)
    : TWinControl(nullptr), group_(group), index_(index) {}

void TGroupButton::SetChecked(bool checked) {
  checked_ = checked;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TGroupButton::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = L"BUTTON";
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
  // BS_RADIOBUTTON does not check itself when clicked, so the mark moves when the group calls
  // SetChecked.
  params.style |= BS_RADIOBUTTON | WS_TABSTOP;
}

void TGroupButton::InitializeWindow() {
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TGroupButton::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  group_->ButtonClicked(index_);
  return true;
}

TRadioGroup::TRadioGroup(base::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 105);
  items_.OnChange = [this](base::TPersistent*) {
    if (!IsLoading()) UpdateButtons();
  };
}

TRadioGroup::~TRadioGroup() {
  // The handler captures this, so it is removed before the members are destroyed.
  items_.OnChange = nullptr;
}

const base::TClassInfo& TRadioGroup::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TRadioGroup>("TRadioGroup", &TWinControl::StaticClassInfo())
          .String("Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption)
          .Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, 1)
          .Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, -1)
          .Object("Items", static_cast<base::TStringList& (TRadioGroup::*)()>(&TRadioGroup::Items))
          .Creatable()
          .Build();
  return info;
}

TGroupButton* TRadioGroup::Button(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<size_t>(index)];
}

void TRadioGroup::SetItemIndex(int index) {
  if (IsLoading()) {
    // There may be no buttons to clamp against yet; Loaded applies the value through
    // UpdateButtons.
    itemIndex_ = index;
    return;
  }
  // With 3 buttons, 7 becomes 2 and -5 becomes -1; with none, the result is -1.
  index = std::clamp(index, -1, static_cast<int>(buttons_.size()) - 1);
  itemIndex_ = index;
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(static_cast<int>(i) == index);
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = std::clamp(columns, 1, 16);
  ArrangeButtons();
}

void TRadioGroup::ButtonClicked(int index) {
  // The index is set first, so a click handler reads the new choice.
  SetItemIndex(index);
  Click();
}

void TRadioGroup::Loaded() {
  TWinControl::Loaded();
  UpdateButtons();
}

void TRadioGroup::UpdateButtons() {
  // Buttons are added and removed at the end, which keeps a button's index_ equal to its place in
  // buttons_. The captions are then rewritten, so the check mark stays with the position and not
  // with the text.
  while (static_cast<int>(buttons_.size()) > items_.Count()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (static_cast<int>(buttons_.size()) < items_.Count()) {
    auto* button = new TGroupButton(this, static_cast<int>(buttons_.size()));
    buttons_.push_back(button);
    button->SetParent(this);
  }
  for (int i = 0; i < items_.Count(); ++i) buttons_[static_cast<size_t>(i)]->SetCaption(items_[i]);
  SetItemIndex(itemIndex_);
  ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
  // With no buttons perColumn would be 0 and the divisions below would fail.
  if (buttons_.empty() || IsLoading()) return;
  TScreenDC screen;
  TSelectObject selectFont(screen.Get(), Font().Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  const int count = static_cast<int>(buttons_.size());
  // Rounds up and fills column by column. For 5 buttons in 2 columns, a group 185 by 105 and a
  // text height of 13: 3 per column, 87 wide, 29 high, top margin 14, so button 4 lands at x 95, y
  // 43.
  const int perColumn = (count + columns_ - 1) / columns_;
  const int buttonWidth = (Width() - 10) / columns_;
  const int space = Height() - metrics.tmHeight - 5;
  const int buttonHeight = space / perColumn;
  const int topMargin = metrics.tmHeight + 1 + (space % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<size_t>(i)]->SetBounds((i / perColumn) * buttonWidth + 8,
                                                (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                                                buttonHeight);
  }
}

void TRadioGroup::FontChanged() {
  TWinControl::FontChanged();
  ArrangeButtons();
}

void TRadioGroup::BoundsChanged(bool sizeChanged) {
  TWinControl::BoundsChanged(sizeChanged);
  if (sizeChanged) ArrangeButtons();
}

void TRadioGroup::Paint(TCanvas& canvas) {
  const int textHeight = canvas.TextHeight("0");
  RECT frame{0, textHeight / 2, Width(), Height()};
  DrawEdge(canvas.Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (Caption().empty()) return;
  TRect text{8, 0, 0, 0};
  canvas.TextRect(text, Caption(), DT_CALCRECT | DT_SINGLELINE);
  // For a measured width w, Right is 8 + w, so the box runs from 6 to w + 12 and leaves 3 pixels
  // on both sides of the centred text.
  text = TRect{6, 0, text.Right + 4, text.Bottom};
  canvas.SetBrushColor(Color());
  canvas.TextRect(text, Caption(), DT_SINGLELINE | DT_CENTER);
}

}  // namespace forms
