/*
 * Checks that control objects and the Windows controls behind them stay in step, in both
 * directions. A test sets a property and reads the window with messages, or plays the user with
 * clicks and typed characters and reads the property back. Each test builds its own fixture form,
 * and the handlers count or record events, which shows where a change made by code is reported and
 * where it is not.
 */
#include <gtest/gtest.h>

#include <memory>

#include "forms/Application.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/ProgressBar.h"
#include "forms/RadioGroup.h"
#include "forms/TabControl.h"
#include "forms/WindowText.h"

namespace {

// A form to put controls on; its window exists, so that theirs do too.
struct TFixture {
  // The form has no border, so its client area is the full 400 x 300 and a top-aligned control
  // becomes exactly 400 wide.
  std::unique_ptr<forms::TForm> form = std::make_unique<forms::TForm>(nullptr);
  TFixture() {
    form->SetBorderStyle(forms::TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, 400, 300);
    form->HandleNeeded();
  }
  // Makes a control with the form as both its owner and its parent. The form's window already
  // exists, so the control can be sent messages straight away.
  template <class C>
  C* Add() {
    auto* control = new C(form.get());
    control->SetParent(form.get());
    return control;
  }
};

// Posts the click and pumps the queue before returning, so the caller can check the effects of
// OnClick on the next line.
void UserClick(forms::TControl* control) {
  PostMessageW(control->Handle(), BM_CLICK, 0, 0);
  forms::Application().ProcessMessages();
}

// Sends one WM_CHAR per UTF-16 unit, with a repeat count of 1. SendMessage returns after the edit
// has handled the character, so no pumping is needed.
void UserTypes(forms::TControl* edit, const wchar_t* text) {
  for (const wchar_t* c = text; *c != 0; ++c) SendMessageW(edit->Handle(), WM_CHAR, *c, 1);
}

TEST(ControlsTest, WordWrappedTopLabelGrowsWithItsTextAndKeepsTheWidth) {
  TFixture f;
  auto* label = f.Add<forms::TLabel>();
  label->SetWordWrap(true);
  label->SetAlign(forms::TAlign::alTop);
  label->SetCaption("Одна строка");
  const int oneLine = label->Height();
  EXPECT_GT(oneLine, 5);
  EXPECT_EQ(label->Width(), 400);
  std::string longText;
  // 40 words of 6 characters with their space make 240 characters, far more than two lines of 400
  // pixels can hold.
  for (int i = 0; i < 40; ++i) longText += "слово ";
  label->SetCaption(longText);
  EXPECT_GE(label->Height(), 3 * oneLine);
  EXPECT_EQ(label->Width(), 400);
  // A label that does not wrap takes the width of its text.
  auto* single = f.Add<forms::TLabel>();
  single->SetCaption("W");
  const int narrow = single->Width();
  single->SetCaption("WWWW");
  // Compared with three times the width rather than exactly four, which leaves room for rounding
  // and spacing in the font.
  EXPECT_GT(single->Width(), 3 * narrow);
  EXPECT_EQ(single->Height(), oneLine);
}

TEST(ControlsTest, RadioGroupReportsOnlyTheUsersChoice) {
  TFixture f;
  auto* group = f.Add<forms::TRadioGroup>();
  group->Items().Add("Да");
  group->Items().Add("Нет");
  int clicks = 0;
  group->OnClick = [&](base::TPersistent*) { ++clicks; };
  // A choice made by code moves the check mark but must not fire OnClick; the click below must.
  group->SetItemIndex(0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(SendMessageW(group->Button(0)->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  UserClick(group->Button(1));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(SendMessageW(group->Button(0)->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(forms::WindowText(group->Button(1)->Handle()), "Нет");
  // Removes the chosen item: the choice falls back to item 0, and asking for the missing button
  // gives null.
  group->Items().Delete(1);
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_EQ(group->Button(1), nullptr);
}

TEST(ControlsTest, CheckBoxTogglesOnClickAndReportsEveryChange) {
  TFixture f;
  auto* box = f.Add<forms::TCheckBox>();
  std::vector<bool> seen;
  box->OnClick = [&](base::TPersistent*) { seen.push_back(box->Checked()); };
  UserClick(box);
  // Unlike the radio group, the check box reports a change made by code too. Disabling it adds no
  // entry, so exactly two are expected.
  box->SetChecked(false);
  box->SetEnabled(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(IsWindowEnabled(box->Handle()));
}

TEST(ControlsTest, EditTakesTypedTextAndFollowsItsCaseAndReadOnlyRules) {
  TFixture f;
  auto* edit = f.Add<forms::TEdit>();
  int changes = 0;
  edit->OnChange = [&](base::TPersistent*) { ++changes; };
  UserTypes(edit, L"Путь");
  EXPECT_EQ(edit->Text(), "Путь");
  // One change for each of the four typed characters.
  EXPECT_EQ(changes, 4);
  edit->SetCharCase(forms::TEditCharCase::ecLowerCase);
  edit->SetText("");
  UserTypes(edit, L"C:\\Program Files");
  EXPECT_EQ(edit->Text(), "c:\\program files");
  edit->SetReadOnly(true);
  UserTypes(edit, L"x");
  EXPECT_EQ(edit->Text(), "c:\\program files");
}

TEST(ControlsTest, MemoLinesAndWindowTextFollowEachOther) {
  TFixture f;
  auto* memo = f.Add<forms::TMemo>();
  memo->SetScrollBars(forms::TScrollStyle::ssVertical);
  memo->Lines().Add("Первая");
  memo->Lines().Add("Вторая");
  // The line break stands between the lines; none follows the last one.
  EXPECT_EQ(forms::WindowText(memo->Handle()), "Первая\r\nВторая");
  EXPECT_NE(GetWindowLongPtrW(memo->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  // Selects the whole text, so the typing replaces both old lines. Each \r acts as Enter, which
  // gives the three lines a, b and c.
  SendMessageW(memo->Handle(), EM_SETSEL, 0, -1);
  UserTypes(memo, L"a\rb\rc");
  EXPECT_EQ(memo->Lines().Count(), 3);
  EXPECT_EQ(memo->Lines()[2], "c");
}

TEST(ControlsTest, ProgressBarKeepsItsPositionInTheRange) {
  TFixture f;
  auto* bar = f.Add<forms::TProgressBar>();
  // Against the initial range of 0 to 100, 150 is cut to 100 and -5 is raised to 0, in the object
  // and in the window alike.
  for (auto [position, expected] : {std::pair{50, 50}, std::pair{150, 100}, std::pair{-5, 0}}) {
    bar->SetPosition(position);
    EXPECT_EQ(bar->Position(), expected);
    EXPECT_EQ(SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), expected);
  }
  // The position is still 0 from the last case above, so the smaller maximum does not move it; the
  // 60 set next is cut to 40.
  bar->SetMax(40);
  EXPECT_EQ(bar->Position(), 0);
  bar->SetPosition(60);
  EXPECT_EQ(bar->Position(), 40);
}

TEST(ControlsTest, TabControlHoldsTabsAndAnIndexEvenWhenHidden) {
  TFixture f;
  auto* tabs = f.Add<forms::TTabControl>();
  tabs->SetAlign(forms::TAlign::alTop);
  tabs->SetHeight(0);
  tabs->SetVisible(false);
  tabs->Tabs().Add("Добро пожаловать");
  tabs->Tabs().Add("Установка");
  tabs->SetTabIndex(1);
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(SendMessageW(tabs->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(tabs->Handle(), TCM_GETCURSEL, 0, 0), 1);
  // Tab 1 was the current one; deleting it must leave the index on the remaining tab 0, not on a
  // missing one.
  tabs->Tabs().Delete(1);
  EXPECT_EQ(tabs->TabIndex(), 0);
}

}  // namespace
