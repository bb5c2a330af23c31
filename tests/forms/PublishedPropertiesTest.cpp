/*
 * Checks that form controls can be read, written and created by name as well as through their
 * typed methods. Get, Set and Sub look a property up in the object's class information and call
 * the accessor found there, and the tests compare the outcome with typed getters, native window
 * text or laid-out bounds. Other tests build a tree from project text and follow a panel through
 * loading, when alignment waits for Loaded. Classes have to be registered before a test creates
 * them by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/ClassRegistry.h"
#include "base/Exceptions.h"
#include "base/ProjectReader.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/RadioGroup.h"
#include "forms/Registration.h"
#include "forms/WindowText.h"

namespace {

using base::TPropertyValue;

TPropertyValue Get(base::TPersistent& object, const std::string& name) {
  const base::TPropertyInfo* property = object.ClassInfo().FindProperty(name);
  // A misspelt name ends the test with the property named, instead of a call through a null
  // pointer.
  if (property == nullptr) throw std::runtime_error("no property " + name);
  return property->get(object);
}

void Set(base::TPersistent& object, const std::string& name, const TPropertyValue& value) {
  const base::TPropertyInfo* property = object.ClassInfo().FindProperty(name);
  if (property == nullptr) throw std::runtime_error("no property " + name);
  property->set(object, value);
}

// Hands out the nested object itself, not a copy, so a Set on the result changes its holder: the
// Height written to "Font" is what button->Font() reports.
base::TPersistent& Sub(base::TPersistent& object, const std::string& name) {
  return *object.ClassInfo().FindProperty(name)->object(object);
}

TEST(PublishedPropertiesTest, ReadAndWrittenByName) {
  forms::TForm form(nullptr);
  auto* button = new forms::TBitBtn(&form);
  button->SetParent(&form);
  Set(*button, "Caption", std::string("< Назад"));
  // Outside loading, Kind also sets ModalResult and replaces the caption written just before,
  // which is why "Cancel" is expected below. Setting Caption after Kind would test something else.
  Set(*button, "Kind", base::TIdentValue{"bkCancel"});
  Set(*button, "Left", int64_t{208});
  Set(*button, "Visible", false);
  // Changing the button's own font also ends its use of the parent's font, so ParentFont is
  // expected to be false below.
  Set(Sub(*button, "Font"), "Height", int64_t{-24});
  Set(Sub(*button, "Font"), "Style", base::TSetValue{{"fsBold"}});
  Set(*button, "Align", base::TIdentValue{"alBottom"});
  EXPECT_EQ(button->Left(), 208);
  EXPECT_FALSE(button->Visible());
  EXPECT_EQ(button->Font().Height(), -24);
  EXPECT_TRUE(button->Font().Bold());
  EXPECT_FALSE(button->ParentFont());
  EXPECT_EQ(button->Align(), forms::TAlign::alBottom);
  EXPECT_EQ(Get(*button, "Kind"), TPropertyValue(base::TIdentValue{"bkCancel"}));
  EXPECT_EQ(Get(*button, "ModalResult"), TPropertyValue(int64_t{forms::mrCancel}));
  EXPECT_EQ(Get(*button, "Caption"), TPropertyValue(std::string("Cancel")));
  EXPECT_EQ(Get(Sub(*button, "Font"), "Style"), TPropertyValue(base::TSetValue{{"fsBold"}}));
  EXPECT_THROW(Set(*button, "Align", base::TIdentValue{"alMiddle"}), base::EReadError);
}

TEST(PublishedPropertiesTest, CyrillicCaptionsRoundTripThroughTheWindow) {
  forms::TForm form(nullptr);
  auto* label = new forms::TLabel(&form);
  label->SetParent(&form);
  form.SetCaption("Установка BDE v.5.11");
  label->SetCaption("Добро пожаловать — «ёЁ»");
  EXPECT_EQ(forms::WindowText(form.Handle()), "Установка BDE v.5.11");
  EXPECT_EQ(forms::WindowText(label->Handle()), "Добро пожаловать — «ёЁ»");
  // Reads the UTF-16 text without WindowText, so two wrong conversions that cancel each other out
  // would still be noticed.
  wchar_t wide[64] = {};
  GetWindowTextW(form.Handle(), wide, 64);
  EXPECT_EQ(std::wstring(wide), L"Установка BDE v.5.11");
}

TEST(PublishedPropertiesTest, ProjectTextCreatesNestedControlsLaidOutAfterLoading) {
  forms::RegisterFormsClasses();
  const char* text = R"(object Page: TForm
  BorderStyle = bsNone
  Width = 300
  Height = 200
  Caption = 'Страница'
  Font.Name = 'Arial'
  Font.Height = -11
  object Bottom: TPanel
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Next: TBitBtn
      Left = 208
      Top = 15
      Width = 75
      Height = 33
      Caption = 'Далее >'
      Kind = bkOK
    end
  end
  object Choice: TRadioGroup
    Align = alClient
    ItemIndex = 1
    Items.Strings = (
      'Да'
      'Нет')
  end
end
)";
  std::unique_ptr<base::TComponent> root(base::ReadComponents(text, nullptr));
  auto* page = dynamic_cast<forms::TForm*>(root.get());
  ASSERT_NE(page, nullptr);
  auto* bottom = dynamic_cast<forms::TPanel*>(page->FindComponent("Bottom"));
  // Next sits inside Bottom but is looked up on the page: the root finds nested components by
  // name, while Parent gives the visual nesting.
  auto* next = dynamic_cast<forms::TBitBtn*>(page->FindComponent("Next"));
  auto* choice = dynamic_cast<forms::TRadioGroup*>(page->FindComponent("Choice"));
  ASSERT_NE(next, nullptr);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(next->Parent(), bottom);
  EXPECT_EQ(next->Caption(), "Далее >");  // the kind does not overwrite a caption read before it
  EXPECT_EQ(next->ModalResult(), forms::mrOk);
  EXPECT_EQ(next->Font().Name(), "Arial");  // taken from the form
  // Bottom keeps its height of 52 at the lower edge of the 200 high page, so its top is 200 - 52 =
  // 148; the alClient group gets the remaining 0 to 148.
  EXPECT_EQ(bottom->BoundsRect(), (forms::TRect{0, 148, 300, 200}));
  EXPECT_EQ(choice->BoundsRect(), (forms::TRect{0, 0, 300, 148}));
  // ItemIndex stands before Items.Strings in the text, so the index 1 has to survive until there
  // are items to select from.
  EXPECT_EQ(choice->ItemIndex(), 1);
  ASSERT_NE(choice->Button(1), nullptr);
  EXPECT_TRUE(choice->Button(1)->Checked());
  EXPECT_EQ(forms::WindowText(choice->Button(0)->Handle()), "Да");
}

TEST(PublishedPropertiesTest, WhileLoadingSettersOnlyStore) {
  forms::TForm form(nullptr);
  // Without a border the client area is the full 100 by 100, which the width expected after Loaded
  // relies on.
  form.SetBorderStyle(forms::TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 100, 100);
  auto* panel = new forms::TPanel(&form);
  // Has to come before SetParent and SetAlign, or these would already create the window and align
  // the panel.
  panel->SetLoading();
  panel->SetParent(&form);
  panel->SetAlign(forms::TAlign::alTop);
  panel->SetHeight(30);
  EXPECT_FALSE(panel->HandleAllocated());
  // No width was set, so 185 is the one the panel was created with; only Loaded stretches it to
  // the form's 100.
  EXPECT_EQ(panel->BoundsRect(), (forms::TRect{0, 0, 185, 30}));
  panel->Loaded();
  EXPECT_EQ(panel->BoundsRect(), (forms::TRect{0, 0, 100, 30}));
}

TEST(PublishedPropertiesTest, RegisteredClassesAreCreatableByName) {
  forms::RegisterFormsClasses();
  for (const char* name : {"TForm", "TPanel", "TLabel", "TButton", "TBitBtn", "TCheckBox", "TRadioGroup",
                           "TEdit", "TMemo", "TProgressBar", "TImage", "TBevel", "TPaintBox"}) {
    const base::TClassInfo* info = base::FindClass(name);
    ASSERT_NE(info, nullptr) << name;
    // Created without an owner, so the unique_ptr has to delete each instance.
    std::unique_ptr<base::TComponent> instance(info->Create(nullptr));
    EXPECT_EQ(instance->ClassName(), name);
  }
}

}  // namespace
