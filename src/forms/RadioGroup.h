#pragma once

#include <vector>

#include "base/StringList.h"
#include "forms/WinControl.h"

namespace forms {

class TRadioGroup;

// One radio button of a radio group (made by the group from its items).
class TGroupButton : public TWinControl {
 public:
  TGroupButton(TRadioGroup* group, int index);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  void CreateParams(TCreateParams& params) const override;
  void InitializeWindow() override;
  bool HandleCommand(WORD code) override;

 private:
  TRadioGroup* group_;
  int index_;
  bool checked_ = false;
};

// A framed group of radio buttons made from Items; ItemIndex is the chosen one (-1: none).
// The user's choice fires OnClick; setting ItemIndex in code does not.
class TRadioGroup : public TWinControl {
 public:
  explicit TRadioGroup(base::TComponent* owner);
  ~TRadioGroup() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  base::TStringList& Items() { return items_; }
  const base::TStringList& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // The radio button of item index, for tests and tools.
  TGroupButton* Button(int index) const;

  void Loaded() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void TextChanged() override { Invalidate(); }
  void FontChanged() override;
  void BoundsChanged(bool sizeChanged) override;

 private:
  friend class TGroupButton;
  void ButtonClicked(int index);
  void UpdateButtons();
  void ArrangeButtons();

  base::TStringList items_;
  std::vector<TGroupButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
};

}  // namespace forms
