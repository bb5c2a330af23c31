/*
 * Checks the text that WriteComponents makes from a component tree, and that ReadComponents turns
 * it back into the same values. The tests build a form with items or read one from text, then
 * compare the whole output, so order, indentation and omitted defaults count as well.
 * PublishedValues flattens a tree into name and value pairs, which lets two separately read trees
 * be compared. The last test covers states that have no textual form and must raise an error.
 */
#include "base/ProjectWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ProjectReader.h"
#include "base/ProjectTestComponents.h"

namespace {

using base::ReadComponents;
using base::TComponent;
using base::WriteComponents;
using projecttest::TTestForm;
using projecttest::TTestItem;

class ProjectWriterTest : public ::testing::Test {
 protected:
  // Reading back looks classes up by the names in the text, so they are registered before each
  // test.
  void SetUp() override { projecttest::RegisterTestClasses(); }
};

TEST_F(ProjectWriterTest, WritesNonDefaultValuesNestedByParentComponent) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.SetLeft(200);
  // The inner quotes are doubled in the text, and the line break leaves the quoted part as #13#10.
  form.SetCaption("Установка 'BDE'\r\n");
  form.SetScale(2.0);
  form.Font().SetName("Arial");
  form.Font().SetStyle(0b011);
  // Zero is not the default of 1, so the empty set must appear in the text.
  form.SetOptions(0);
  form.SetLines({"a", "it's", ""});
  // The writer puts 32 bytes on a line, so 34 bytes force a second one. Its two bytes are 32 * 7 =
  // 224 (E0) and 33 * 7 = 231 (E7).
  std::vector<uint8_t> picture(34);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7);
  form.Picture().SetData(picture);
  auto* panel = new TTestItem(&form);
  panel->SetName("Panel");
  auto* button = new TTestItem(&form);
  button->SetName("Button");
  // Both items are created with the form as owner. The parent component set here is what nests
  // Button inside Panel.
  button->SetParentComponent(panel);
  button->SetTarget(&form);
  button->SetWidth(-3);
  button->SetAlign(projecttest::TTestAlign::alTop);
  // A parent component that is not part of the text: the component nests in the root.
  TComponent outsider(nullptr);
  auto* loose = new TTestItem(&form);
  loose->SetName("Loose");
  loose->SetParentComponent(&outsider);
  loose->SetPeer(panel);

  // Visible and Font.Height are absent because they still hold their defaults. A level of nesting
  // adds two spaces.
  EXPECT_EQ(WriteComponents(form),
            "object Form1: TTestForm\n"
            "  Left = 200\n"
            "  Caption = 'Установка ''BDE'''#13#10\n"
            "  Scale = 2.0\n"
            "  Font.Name = 'Arial'\n"
            "  Font.Style = [fsBold, fsItalic]\n"
            "  Options = []\n"
            "  Lines.Strings = (\n"
            "    'a'\n"
            "    'it''s'\n"
            "    '')\n"
            "  Picture.Data = {\n"
            "    00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n"
            "    E0E7}\n"
            "  object Panel: TTestItem\n"
            "    object Button: TTestItem\n"
            "      Target = Form1\n"
            "      Width = -3\n"
            "      Align = alTop\n"
            "    end\n"
            "  end\n"
            "  object Loose: TTestItem\n"
            "    Peer = Panel\n"
            "  end\n"
            "end\n");

  // Without a name the header holds the class alone, and with all values at their defaults nothing
  // follows it.
  TTestForm empty(nullptr);
  EXPECT_EQ(WriteComponents(empty), "object TTestForm\nend\n");
}

TEST_F(ProjectWriterTest, StringsKeepTextReadableAndCodeOnlyControlCharacters) {
  struct TCase {
    std::string value;
    const char* written;
  };
  // The case with a zero byte passes its length of 3, since a plain literal would end at that
  // byte. 0x7F counts as a control character, while the bytes of UTF-8 letters and of the
  // four-byte emoji stay inside the quotes.
  const TCase cases[] = {
      {"a'b", "'a''b'"},
      {"\r\n", "#13#10"},
      {"x\ty", "'x'#9'y'"},
      {"\x7F", "#127"},
      {"Установка", "'Установка'"},
      {std::string("a\0b", 3), "'a'#0'b'"},
      {"\xF0\x9F\x98\x80", "'\xF0\x9F\x98\x80'"},
  };
  for (const auto& c : cases) {
    TTestForm form(nullptr);
    form.SetCaption(c.value);
    const std::string text = WriteComponents(form);
    EXPECT_EQ(text, "object TTestForm\n  Caption = " + std::string(c.written) + "\nend\n");
    std::unique_ptr<TComponent> read(ReadComponents(text, nullptr));
    // The cast to a reference throws if the reader made another class, so a wrong type fails the
    // test too.
    EXPECT_EQ(dynamic_cast<TTestForm&>(*read).Caption(), c.value) << c.written;
  }
}

TEST_F(ProjectWriterTest, FloatsReadBackExactly) {
  // Includes the largest finite double and the smallest denormal, where too few digits would show
  // at once. 1.0 would prove nothing about the digits, as the default is not written.
  for (double value : {2.0, -0.25, 0.1, 1e20, 1e-7, 123456.789, std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::denorm_min()}) {
    TTestForm form(nullptr);
    form.SetScale(value);
    std::unique_ptr<TComponent> read(ReadComponents(WriteComponents(form), nullptr));
    EXPECT_EQ(dynamic_cast<TTestForm&>(*read).Scale(), value) << value;
  }
}

// Every published value of every component, with references replaced by the referenced name.
std::vector<std::pair<std::string, base::TPropertyValue>> PublishedValues(TComponent& root) {
  std::vector<std::pair<std::string, base::TPropertyValue>> values;
  // A lambda cannot call itself by name, so it receives itself as self. The explicit void return
  // type is needed because the recursive call appears before a type could be deduced.
  const auto collect = [&values](const std::string& prefix, base::TPersistent& object,
                                 const auto& self) -> void {
    for (const base::TPropertyInfo* info : object.ClassInfo().AllProperties()) {
      if (info->kind == base::TPropertyKind::Object) {
        // Nested objects extend the prefix, giving names such as Form1.Font.Height.
        self(prefix + info->name + ".", *info->object(object), self);
        continue;
      }
      base::TPropertyValue value = info->get(object);
      // Two trees hold different pointers for the same reference, so comparing them needs the name
      // instead.
      if (const auto* ref = std::get_if<base::TComponentRef>(&value)) {
        value = base::TIdentValue{ref->component != nullptr ? ref->component->Name() : "nil"};
      }
      values.emplace_back(prefix + info->name, std::move(value));
    }
  };
  collect(root.Name() + ".", root, collect);
  // Walks the component list of the root rather than the nesting. The parent is therefore added as
  // a value of its own, or a component nested in the wrong place would go unnoticed.
  for (int i = 0; i < root.ComponentCount(); ++i) {
    TComponent& component = *root.Components(i);
    const TComponent* parent = component.ParentComponent();
    values.emplace_back(component.Name() + ".(parent)",
                        base::TIdentValue{parent != nullptr ? parent->Name() : ""});
    collect(component.Name() + ".", component, collect);
  }
  return values;
}

TEST_F(ProjectWriterTest, ReadWriteReadKeepsEveryValueAndWritingIsStable) {
  // Already in the form the writer produces, with properties in published order and no defaults,
  // so the first write must return it unchanged. BackDrop refers to Label before Label appears,
  // and Label refers back, which covers references in both directions.
  const std::string text =
      "object Form1: TTestForm\n"
      "  Tag = -1\n"
      "  Caption = 'Установка BDE v.5.11'\n"
      "  Scale = 0.5\n"
      "  Visible = False\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Height = -11\n"
      "  Options = [opOne, opThree]\n"
      "  Lines.Strings = (\n"
      "    '[DB OPEN-DB2]'\n"
      "    'USER NAME=MYNAME'\n"
      "    '  ')\n"
      "  Picture.Data = {\n"
      "    FF00}\n"
      "  object BackDrop: TTestItem\n"
      "    Target = Label\n"
      "    object Label: TTestItem\n"
      "      Peer = BackDrop\n"
      "      Ratio = 1e+20\n"
      "      Code = 'ООО \"Brenmark\"'\n"
      "    end\n"
      "  end\n"
      "  object Install1: TTestItem\n"
      "    Tag = 1\n"
      "    Target = Form1\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> first(ReadComponents(text, nullptr));
  const std::string written = WriteComponents(*first);
  EXPECT_EQ(written, text);
  std::unique_ptr<TComponent> second(ReadComponents(written, nullptr));
  EXPECT_EQ(PublishedValues(*second), PublishedValues(*first));
  EXPECT_EQ(WriteComponents(*second), written);
}

TEST_F(ProjectWriterTest, WhatTheTextCannotHoldIsAnError) {
  struct TCase {
    // Puts the form into a state that cannot be written; the outsider is there for cases that need
    // a component beyond the form.
    std::function<void(TTestForm&, TComponent& outsider)> arrange;
    const char* message;
  };
  const TCase cases[] = {
      {[](TTestForm& form, TComponent& outsider) {
         auto* item = new TTestItem(&form);
         item->SetName("Item");
         item->SetTarget(&outsider);
       },
       "Property 'Target' of Item cannot be written: it refers to Far, which is not a named part of the "
       "text"},
      {[](TTestForm& form, TComponent&) {
         auto* item = new TTestItem(&form);
         item->SetName("Item");
         // This peer is owned by the form but has no name to write, so the message gives its class
         // instead.
         item->SetPeer(new TTestItem(&form));
       },
       "Property 'Peer' of Item cannot be written: it refers to a component of class TTestItem, which is not "
       "a "
       "named part of the text"},
      {[](TTestForm& form, TComponent&) { form.SetScale(std::nan("")); },
       "Property 'Scale' of Form1 cannot be written: its value is not a finite number"},
      {[](TTestForm& form, TComponent&) {
         auto* a = new TTestItem(&form);
         auto* b = new TTestItem(&form);
         a->SetName("A");
         b->SetName("B");
         // With A inside B and B inside A, following the parents never arrives at the root.
         a->SetParentComponent(b);
         b->SetParentComponent(a);
       },
       "Component A cannot be written: its parent components form a cycle"},
  };
  for (const auto& c : cases) {
    // Declared before the form and so destroyed after it, which keeps the item's target alive as
    // long as the item.
    TComponent outsider(nullptr);
    outsider.SetName("Far");
    TTestForm form(nullptr);
    form.SetName("Form1");
    c.arrange(form, outsider);
    try {
      WriteComponents(form);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const base::EComponentError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
