/*
 * Checks two independent helpers. SetUniqueName gives a component a name that is free among the
 * components of its owner, adding a number when the wanted one is taken. TInstallInformation holds
 * four texts that can be reached through accessors as well as through published properties, and
 * the tests go in by one way and look by the other to show that both reach the same values.
 */
#include <gtest/gtest.h>

#include "base/ClassBuilder.h"
#include "base/Component.h"
#include "base/Exceptions.h"
#include "platform/InstallInformation.h"
#include "platform/UniqueName.h"

namespace {

using base::TComponent;
using platform::SetUniqueName;
using platform::TInstallInformation;

TEST(UniqueNameTest, AClashTakesTheFirstFreeNumber) {
  TComponent owner(nullptr);
  auto* first = new TComponent(&owner);
  auto* second = new TComponent(&owner);
  // All three get the same owner, which is what makes their names able to clash. The third asks
  // for a name that differs only in case: the plain form and number 1 are taken by then, so it
  // gets 2, behind the spelling it asked for.
  auto* third = new TComponent(&owner);
  SetUniqueName(*first, "MainTranslator");
  SetUniqueName(*second, "MainTranslator");
  SetUniqueName(*third, "maintranslator");  // names clash without regard to case
  EXPECT_EQ(first->Name(), "MainTranslator");
  EXPECT_EQ(second->Name(), "MainTranslator1");
  EXPECT_EQ(third->Name(), "maintranslator2");
  SetUniqueName(*second, "MainTranslator1");  // its own name is no clash
  EXPECT_EQ(second->Name(), "MainTranslator1");

  // Without an owner there are no siblings, so the name is accepted unchanged even though a
  // component of another owner already bears it.
  TComponent lone(nullptr);
  SetUniqueName(lone, "MainTranslator");
  EXPECT_EQ(lone.Name(), "MainTranslator");
}

TEST(UniqueNameTest, ANameThatIsNoIdentifierRaisesAtOnce) {
  TComponent owner(nullptr);
  auto* component = new TComponent(&owner);
  try {
    SetUniqueName(*component, "1st");
    FAIL() << "no error";
  } catch (const base::EComponentError& e) {
    EXPECT_STREQ(e.what(), "'1st' is not a valid component name");
  }
  // The refused name leaves no trace: the component is still unnamed.
  EXPECT_EQ(component->Name(), "");
}

TEST(InstallInformationTest, DefaultsAndPublishedPropertiesInOrder) {
  TInstallInformation information;
  EXPECT_EQ(information.CompanyName(), "My Company");
  EXPECT_EQ(information.ProductName(), "My product");
  EXPECT_EQ(information.Version(), "1.0");

  // The shown name is the product's until a display name is set.
  EXPECT_EQ(information.ShownName(), "My product");

  const auto properties = information.ClassInfo().AllProperties();
  // This has to be an ASSERT, because the code below indexes the list up to 3 and would read past
  // the end of a shorter one. The order is alphabetical by name, which makes index 1 DisplayName
  // and index 2 ProductName.
  ASSERT_EQ(properties.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"CompanyName", "My Company"}, {"DisplayName", ""}, {"ProductName", "My product"}, {"Version", "1.0"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(properties[i]->name, expected[i].first);
    EXPECT_EQ(properties[i]->kind, base::TPropertyKind::String);
    EXPECT_EQ(properties[i]->defaultValue, base::TPropertyValue(expected[i].second));
  }
  properties[2]->set(information, std::string("Engine Runtime"));
  EXPECT_EQ(information.ProductName(), "Engine Runtime");
  EXPECT_EQ(properties[2]->get(information), base::TPropertyValue(std::string("Engine Runtime")));
  // A display name that is not empty takes over from the product name, which is still "Engine
  // Runtime" here.
  properties[1]->set(information, std::string("Engine Runtime 5.11"));
  EXPECT_EQ(information.ShownName(), "Engine Runtime 5.11");
}

TEST(InstallInformationTest, AssignCopiesOnlyFromItsOwnClass) {
  TInstallInformation source;
  source.SetCompanyName("Tarvenic");
  source.SetProductName("BDE");
  source.SetDisplayName("Database Engine 5.11");
  source.SetVersion("5.11");
  TInstallInformation target;
  target.Assign(source);
  EXPECT_EQ(target.CompanyName(), "Tarvenic");
  EXPECT_EQ(target.ProductName(), "BDE");
  EXPECT_EQ(target.DisplayName(), "Database Engine 5.11");
  EXPECT_EQ(target.Version(), "5.11");

  base::TPersistent other;
  try {
    target.Assign(other);
    FAIL() << "no error";
  } catch (const base::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TPersistent to a TInstallInformation");
  }
  // The refused assignment leaves the product name copied earlier as it was.
  EXPECT_EQ(target.ProductName(), "BDE");
}

}  // namespace
