/*
 * Reads project text into live components and checks the result from both entry points:
 * ReadComponents, which creates the root, and ReadRootComponent, which fills a root the caller
 * already has. ExpectProject holds the checks common to both, including the logged order of
 * setters and Loaded calls. The fault tests compare whole messages with their line and column,
 * then count components to show that a failed read removed what it had created. The test classes
 * must be registered before a read, which the fixture does.
 */
#include "base/ProjectReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ProjectTestComponents.h"

namespace {

using base::ReadComponents;
using base::ReadRootComponent;
using base::TComponent;
using projecttest::Log;
using projecttest::TTestForm;
using projecttest::TTestItem;

// Panel names Button before Button is declared, so its reference can only be resolved after the
// components exist. Panel alone sets Width, which accounts for the single setter entry in the log.
const char* const kProject =
    "object Form1: TTestForm\n"
    "  Left = 200\n"
    "  Caption = 'Установка BDE v.5.11'\n"
    "  Scale = 2\n"
    "  Visible = false\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Height = -11\n"
    "  Font.Style = [fsBold, fsUnderline]\n"
    "  Options = []\n"
    "  Lines.Strings = (\n"
    "    'first'\n"
    "    'second')\n"
    "  Picture.Data = {0A0B}\n"
    "  object Panel: TTestItem\n"
    "    Target = Button\n"
    "    Width = 10\n"
    "    object Button: TTestItem\n"
    "      Target = Panel\n"
    "      Peer = Panel\n"
    "      Align = alClient\n"
    "      Ratio = 0.5\n"
    "    end\n"
    "  end\n"
    "  object Other: TTestItem\n"
    "    Target = Form1\n"
    "    Peer = nil\n"
    "  end\n"
    "end\n";

class ProjectReaderTest : public ::testing::Test {
 protected:
  // Classes are found by the names in the text, so registration comes before any read. It runs
  // again for each test and must therefore bear repetition.
  void SetUp() override { projecttest::RegisterTestClasses(); }
};

// Compares the log as a whole, so call it straight after the first read of a test; both callers do
// their further reads afterwards.
void ExpectProject(TTestForm& form) {
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Left(), 200);
  EXPECT_EQ(form.Caption(), "Установка BDE v.5.11");
  // The text says 2 without a point: an integer is accepted where a floating-point property is
  // expected, though the reverse is an error.
  EXPECT_EQ(form.Scale(), 2.0);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form.Font().Height(), -11);
  // A set becomes a bit mask: fsBold is bit 0 and fsUnderline bit 2, which gives binary 101.
  EXPECT_EQ(form.Font().Style(), 0b101);
  EXPECT_EQ(form.Options(), 0U);
  EXPECT_EQ(form.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(form.Picture().Data(), (std::vector<uint8_t>{0x0A, 0x0B}));

  // The root owns every component of the text; nesting gives the parent component.
  ASSERT_EQ(form.ComponentCount(), 3);
  // Components are listed in creation order, which is the order of the text. Button is nested in
  // Panel yet comes second in the form's own list.
  auto* panel = dynamic_cast<TTestItem*>(form.Components(0));
  auto* button = dynamic_cast<TTestItem*>(form.Components(1));
  auto* other = dynamic_cast<TTestItem*>(form.Components(2));
  // Stops here when a cast fails, since the pointers are dereferenced below.
  ASSERT_TRUE(panel != nullptr && button != nullptr && other != nullptr);
  EXPECT_EQ(panel->Name(), "Panel");
  EXPECT_EQ(panel->ParentComponent(), &form);
  EXPECT_EQ(button->ParentComponent(), panel);
  EXPECT_EQ(other->ParentComponent(), &form);
  EXPECT_EQ(form.ParentComponent(), nullptr);

  // References resolve forward, backward, to the root and to nil.
  EXPECT_EQ(panel->Target(), button);
  EXPECT_EQ(button->Target(), panel);
  EXPECT_EQ(button->Peer(), panel);
  EXPECT_EQ(other->Target(), &form);
  EXPECT_EQ(other->Peer(), nullptr);
  EXPECT_EQ(button->Align(), projecttest::TTestAlign::alClient);
  EXPECT_EQ(button->Ratio(), 0.5);

  // Setters run in the loading state; every Loaded runs after all references are resolved, in
  // creation order, the root first; then the loading state is over.
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"Panel.Width loading=yes", "Loaded Form1", "Loaded Panel target=Button",
                                      "Loaded Button target=Panel", "Loaded Other target=Form1"}));
  for (TComponent* component : {static_cast<TComponent*>(&form), static_cast<TComponent*>(panel),
                                static_cast<TComponent*>(button), static_cast<TComponent*>(other)}) {
    EXPECT_FALSE(component->IsLoading()) << component->Name();
  }
}

TEST_F(ProjectReaderTest, CreatesTheRootFromTheRegistry) {
  TComponent owner(nullptr);
  TComponent* root = ReadComponents(kProject, &owner);
  // With an owner given, the root joins that owner's components, so the test does not delete it.
  ASSERT_EQ(root->Owner(), &owner);
  auto* form = dynamic_cast<TTestForm*>(root);
  ASSERT_NE(form, nullptr);
  ExpectProject(*form);

  // Without an owner the caller has to delete the root, hence the unique_ptr. The object also has
  // no name in the text, which is allowed and leaves Name empty.
  std::unique_ptr<TComponent> unowned(ReadComponents("object TTestForm\nend", nullptr));
  EXPECT_EQ(unowned->Owner(), nullptr);
  EXPECT_EQ(unowned->Name(), "");
}

TEST_F(ProjectReaderTest, ReadsIntoAnExistingRootOfTheSameClass) {
  TTestForm form(nullptr);
  ReadRootComponent(kProject, form);
  ExpectProject(form);

  // TTestItem is a registered class, so the refusal comes from the mismatch with the given root
  // and points at the class name in column 15.
  TTestForm other(nullptr);
  try {
    ReadRootComponent("object Form1: TTestItem\nend", other);
    ADD_FAILURE() << "no error";
  } catch (const base::EReadError& error) {
    EXPECT_STREQ(error.what(),
                 "Line 1, column 15: Class TTestItem does not match the root component's class TTestForm");
  }
}

std::string Root(const std::string& body) {
  return "object Form1: TTestForm\n" + body + "end\n";
}
std::string Child(const std::string& body) {
  return Root("  object Item: TTestItem\n" + body + "  end\n");
}

TEST_F(ProjectReaderTest, FaultsNameTheirPlaceAndLeaveNothingBehind) {
  struct TCase {
    std::string text;
    const char* message;
  };
  const TCase cases[] = {
      {"object Form1: TNope\nend\n", "Line 1, column 15: Unknown class 'TNope'"},
      {Root("  object A: TNope\n  end\n"), "Line 2, column 13: Unknown class 'TNope'"},
      {Root("  object A: TTestAbstract\n  end\n"),
       "Line 2, column 13: Cannot create an instance of the abstract class TTestAbstract"},
      {Root("  object A: TTestItem\n  end\n  object A: TTestItem\n  end\n"),
       "Line 4, column 10: A component named A already exists"},
      {Root("  Foo = 1\n"), "Line 2, column 3: Unknown property 'Foo' of class TTestForm"},
      {Root("  Font.Size = 8\n"), "Line 2, column 3: Unknown property 'Font.Size' of class TTestForm"},
      {Root("  Left.Value = 1\n"), "Line 2, column 3: Unknown property 'Left.Value' of class TTestForm"},
      {Root("  Lines.Items = ()\n"), "Line 2, column 3: Unknown property 'Lines.Items' of class TTestForm"},
      {Root("  Font = 1\n"), "Line 2, column 3: Property 'Font' of class TTestForm cannot be assigned"},
      {Root("  Left = 'x'\n"),
       "Line 2, column 10: Property 'Left' of class TTestForm needs an integer, not a string"},
      {Root("  Left = 1.5\n"),
       "Line 2, column 10: Property 'Left' of class TTestForm needs an integer, not a floating-point number"},
      {Root("  Caption = 12\n"),
       "Line 2, column 13: Property 'Caption' of class TTestForm needs a string, not an integer"},
      {Root("  Scale = 'x'\n"),
       "Line 2, column 11: Property 'Scale' of class TTestForm needs a number, not a string"},
      {Root("  Visible = Maybe\n"),
       "Line 2, column 13: Property 'Visible' of class TTestForm needs True or False, not the identifier "
       "Maybe"},
      {Root("  Options = opOne\n"),
       "Line 2, column 13: Property 'Options' of class TTestForm needs a set of TTestOption, not the "
       "identifier opOne"},
      {Root("  Lines.Strings = 'a'\n"),
       "Line 2, column 19: Property 'Lines.Strings' of class TTestForm needs a list of strings, not a "
       "string"},
      {Root("  Picture.Data = 'a'\n"),
       "Line 2, column 18: Property 'Picture.Data' of class TTestForm needs binary data, not a string"},
      {Root("  Font.Style = [fsBlink]\n"),
       "Line 2, column 16: Invalid property value fsBlink for type TFontStyle"},
      {Child("    Align = 3\n"),
       "Line 3, column 13: Property 'Align' of class TTestItem needs a value of TTestAlign, not an integer"},
      {Child("    Align = alLeft\n"), "Line 3, column 13: Invalid property value alLeft for type TTestAlign"},
      {Child("    Target = 'Form1'\n"),
       "Line 3, column 14: Property 'Target' of class TTestItem needs a component name, not a string"},
      {Child("    Width = 70000\n"), "Line 3, column 13: Value 70000 is out of range for property Width"},
      {Child("    Code = 'bad'\n"), "Line 3, column 12: 'bad' is not a valid code"},
      {Child("    Target = Nowhere\n"),
       "Line 3, column 14: Unknown component 'Nowhere' in property 'Target' of class TTestItem"},
      {Child("    Peer = Form1\n"), "Line 3, column 12: Component Form1 cannot be assigned to property Peer"},
      {Child("    Code = 'failload'\n"), "Line 2, column 3: Cannot finish loading Item"},
      {Root("  Left = 1\n  Left 2\n"), "Line 3, column 8: '=' expected but '2' found"},
  };
  for (const auto& c : cases) {
    // A fresh owner for each case, so that the count after the fault starts from zero.
    TComponent owner(nullptr);
    try {
      ReadComponents(c.text, &owner);
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const base::EReadError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
    // Zero means that the root is gone as well, even when the fault came late, as in loading.
    EXPECT_EQ(owner.ComponentCount(), 0) << c.text;

    // Into an existing root, the same faults; what the read created is gone again.
    if (c.text.starts_with("object Form1: TTestForm")) {
      // The form belongs to the test and outlives the failed read; only the components created
      // inside it must go. The case with a TNope root is left out because its class differs from
      // the form's.
      TTestForm form(nullptr);
      try {
        ReadRootComponent(c.text, form);
        ADD_FAILURE() << "no error for: " << c.text;
      } catch (const base::EReadError& error) {
        EXPECT_STREQ(error.what(), c.message) << c.text;
      }
      EXPECT_EQ(form.ComponentCount(), 0) << c.text;
    }
  }
}

// Names are unique within one owner, and a root read with an owner falls under the same rule as
// its children.
TEST_F(ProjectReaderTest, TheRootsNameMustBeFreeAmongItsOwnersComponents) {
  TComponent owner(nullptr);
  (new TComponent(&owner))->SetName("Form1");
  try {
    ReadComponents("object Form1: TTestForm\nend", &owner);
    ADD_FAILURE() << "no error";
  } catch (const base::EReadError& error) {
    EXPECT_STREQ(error.what(), "Line 1, column 8: A component named Form1 already exists");
  }
  // The component that held the name stays, and the rejected root does not remain beside it.
  EXPECT_EQ(owner.ComponentCount(), 1);
}

}  // namespace
