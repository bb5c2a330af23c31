#include "platform/RegistryKeys.h"

#include <gtest/gtest.h>

#include "RegistryTestKey.h"
#include "base/Unicode.h"

namespace {

using platform::DeleteKeyTree;
using platform::KeyExists;
using platform::OpenKeyRestricted;
using platform::TvornRegistry;
using platformtest::CreateKey;
using platformtest::KeyPresent;

class RegistryKeysTest : public platformtest::RegistryTest {};

TEST_F(RegistryKeysTest, OpenKeyRestrictedCreatesOnlyWhenAskedAndTracksThePath) {
  TvornRegistry registry;
  EXPECT_FALSE(OpenKeyRestricted(registry, AbsoluteKey("A"), false));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, KeyPath("A")));
  EXPECT_EQ(registry.CurrentKey(), nullptr);

  ASSERT_TRUE(OpenKeyRestricted(registry, AbsoluteKey("A"), true));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, KeyPath("A")));
  EXPECT_EQ(registry.CurrentPath(), KeyPath("A"));

  // Relative to the current key, and appended to its path.
  ASSERT_TRUE(OpenKeyRestricted(registry, "B\\C", true));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, KeyPath("A\\B\\C")));
  EXPECT_EQ(registry.CurrentPath(), KeyPath("A\\B\\C"));

  // An empty relative path opens the current key again, keeping its path.
  ASSERT_TRUE(OpenKeyRestricted(registry, "", true));
  EXPECT_EQ(registry.CurrentPath(), KeyPath("A\\B\\C"));

  // Absolute again, while a key is open.
  ASSERT_TRUE(OpenKeyRestricted(registry, AbsoluteKey("A\\B"), false));
  EXPECT_EQ(registry.CurrentPath(), KeyPath("A\\B"));
  registry.WriteString("Name", "in B");
  EXPECT_EQ(platformtest::GetRawValue(HKEY_CURRENT_USER, KeyPath("A\\B"), "Name").has_value(), true);

  // Relative with no key open: relative to the root.
  registry.CloseKey();
  ASSERT_TRUE(OpenKeyRestricted(registry, KeyPath("A"), false));
  EXPECT_EQ(registry.CurrentPath(), KeyPath("A"));
  EXPECT_FALSE(OpenKeyRestricted(registry, "Missing", false));
  EXPECT_EQ(registry.CurrentPath(), KeyPath("A"));  // a failed open leaves the current key
}

TEST_F(RegistryKeysTest, KeyExistsLeavesTheCurrentKeyAlone) {
  CreateKey(HKEY_CURRENT_USER, KeyPath("Present\\Below"));
  TvornRegistry registry;
  EXPECT_TRUE(KeyExists(registry, AbsoluteKey("Present")));
  EXPECT_FALSE(KeyExists(registry, AbsoluteKey("Absent")));
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  ASSERT_TRUE(OpenKeyRestricted(registry, AbsoluteKey("Present"), false));
  const HKEY current = registry.CurrentKey();
  EXPECT_TRUE(KeyExists(registry, "Below"));
  EXPECT_FALSE(KeyExists(registry, "Absent"));
  EXPECT_EQ(registry.CurrentKey(), current);
  EXPECT_EQ(registry.CurrentPath(), KeyPath("Present"));
}

TEST_F(RegistryKeysTest, DeleteKeyTreeRemovesNestedSubkeysDepthFirst) {
  // Three subkeys, one with a subkey of its own, and enough siblings that deleting while
  // enumerating by index would pass some over.
  for (const char* sub : {"Tree\\One", "Tree\\Two\\Inner", "Tree\\Three"})
    CreateKey(HKEY_CURRENT_USER, KeyPath(sub));
  for (int i = 0; i < 12; ++i) CreateKey(HKEY_CURRENT_USER, KeyPath("Tree\\Many\\Key" + std::to_string(i)));
  platformtest::SetStringValue(HKEY_CURRENT_USER, KeyPath("Tree\\Two\\Inner"), "Value", "x");
  CreateKey(HKEY_CURRENT_USER, KeyPath("Sibling"));

  TvornRegistry registry;
  ASSERT_TRUE(OpenKeyRestricted(registry, AbsoluteKey(), false));
  const HKEY current = registry.CurrentKey();
  EXPECT_TRUE(DeleteKeyTree(registry, "Tree"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Tree")));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Sibling")));
  EXPECT_EQ(registry.CurrentKey(), current);
  EXPECT_EQ(registry.CurrentPath(), KeyPath());

  EXPECT_FALSE(DeleteKeyTree(registry, "Tree"));  // nothing left to delete
  EXPECT_TRUE(DeleteKeyTree(registry, AbsoluteKey("Sibling")));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Sibling")));
}

// A link planted in a tree that is deleted goes, and the key it points to keeps its subkeys and
// values, whether the link is below the tree or is the tree itself.
TEST_F(RegistryKeysTest, DeleteKeyTreeRemovesLinksWithoutFollowingThem) {
  CreateKey(HKEY_LOCAL_MACHINE, KeyPath("Target\\Inner"));
  platformtest::SetStringValue(HKEY_LOCAL_MACHINE, KeyPath("Target"), "Value", "kept");
  CreateKey(HKEY_LOCAL_MACHINE, KeyPath("Tree"));
  const std::wstring target = L"\\Registry\\Machine\\" + base::Widen(KeyPath("Target"));
  for (const char* link : {"Tree\\Link", "TopLink"}) {
    SCOPED_TRACE(link);
    platform::TRegKey created;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, base::Widen(KeyPath(link)).c_str(), 0, nullptr,
                              REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS, nullptr, created.Receive(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(created.Get(), L"SymbolicLinkValue", 0, REG_LINK,
                             reinterpret_cast<const BYTE*>(target.data()),
                             static_cast<DWORD>(target.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  ASSERT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("Tree\\Link\\Inner"))) << "the link leads nowhere";

  TvornRegistry registry(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(DeleteKeyTree(registry, AbsoluteKey("Tree")));
  EXPECT_TRUE(DeleteKeyTree(registry, AbsoluteKey("TopLink")));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("Tree")));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("TopLink")));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("Target\\Inner")));
  EXPECT_TRUE(platformtest::GetRawValue(HKEY_LOCAL_MACHINE, KeyPath("Target"), "Value").has_value());
}

TEST_F(RegistryKeysTest, DeleteKeyTreeRefusesToEmptyItsBaseKey) {
  CreateKey(HKEY_CURRENT_USER, KeyPath("Child"));
  TvornRegistry registry;
  ASSERT_TRUE(OpenKeyRestricted(registry, AbsoluteKey(), false));
  EXPECT_FALSE(DeleteKeyTree(registry, ""));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Child")));

  // "\" alone names the root; a test key stands in for it here.
  platform::TRegKey testKey;
  ASSERT_EQ(
      RegOpenKeyExW(HKEY_CURRENT_USER, base::Widen(KeyPath()).c_str(), 0, KEY_ALL_ACCESS, testKey.Receive()),
      ERROR_SUCCESS);
  TvornRegistry rooted(testKey.Get());
  EXPECT_FALSE(DeleteKeyTree(rooted, "\\"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Child")));
  EXPECT_TRUE(DeleteKeyTree(rooted, "\\Child"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Child")));
}

}  // namespace
