/*
 * Checks the registry helpers, which take a root as a number and a key as a path, against keys
 * prepared and inspected through platformtest's direct Windows calls. Keeping the two sides apart
 * means that a mistake shared by a reader and a writer can still show. The fixture tests work
 * below a key named after the running test, which the inherited TearDown removes from both roots,
 * so each one starts without leftovers.
 */
#include "platform/RegistryRoutines.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "RegistryTestKey.h"
#include "base/Exceptions.h"
#include "platform/RootKeys.h"

namespace {

using platform::ReadRegInteger;
using platform::ReadRegString;
using platform::WriteRegInteger;
using platform::WriteRegString;
using platformtest::CreateKey;
using platformtest::KeyPresent;

// Numbers that RootKeyFromNumber turns into HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE: positions 2
// and 4 of the table in the first test.
constexpr int kCurrentUser = 2;
constexpr int kLocalMachine = 4;

class RegistryRoutinesTest : public platformtest::RegistryTest {};

TEST(RootKeysTest, NumbersZeroToFiveNameTheRoots) {
  // An entry's position is the root's number, so the order of this table is part of what is
  // tested.
  const std::vector<std::pair<HKEY, std::string>> expected{
      {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
      {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},   {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
      {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"}};
  for (int number = 0; number < 6; ++number) {
    const auto& [key, name] = expected[static_cast<size_t>(number)];
    EXPECT_EQ(platform::RootKeyFromNumber(number), key) << number;
    EXPECT_EQ(platform::RootKeyName(key), name);
  }
  EXPECT_EQ(platform::RootKeyFromNumber(-1), nullptr);
  EXPECT_EQ(platform::RootKeyFromNumber(6), nullptr);
}

TEST_F(RegistryRoutinesTest, WritersCreateMissingKeysUnderEitherRoot) {
  for (int root : {kCurrentUser, kLocalMachine}) {
    const HKEY rootKey = platform::RootKeyFromNumber(root);
    // Holds in the second round too, because the first round's key lies under the other root.
    EXPECT_FALSE(KeyPresent(rootKey, KeyPath("Install")));
    WriteRegString(root, AbsoluteKey("Install"), "Path", "C:\\Setup\\setup.exe");
    WriteRegInteger(root, AbsoluteKey("Install"), "Size", 123456);
    EXPECT_TRUE(KeyPresent(rootKey, KeyPath("Install")));
    EXPECT_EQ(ReadRegString(root, AbsoluteKey("Install"), "Path", "default"), "C:\\Setup\\setup.exe");
    EXPECT_EQ(ReadRegInteger(root, AbsoluteKey("Install"), "Size", -1), 123456);
    // A relative path starts at the root as well: the routines' registry has no key open.
    EXPECT_EQ(ReadRegString(root, KeyPath("Install"), "Path", "default"), "C:\\Setup\\setup.exe");
  }
}

TEST_F(RegistryRoutinesTest, ReadersFallBackToTheDefaultWithoutCreatingAnything) {
  CreateKey(HKEY_CURRENT_USER, KeyPath("Values"));
  platformtest::SetStringValue(HKEY_CURRENT_USER, KeyPath("Values"), "Text", "17");
  // The four bytes are 17 in little-endian order, so both values hold seventeen and differ in
  // type.
  platformtest::SetRawValue(HKEY_CURRENT_USER, KeyPath("Values"), "Number", REG_DWORD, {17, 0, 0, 0});
  struct TCase {
    const char* key;
    const char* name;
  };
  // Three ways to miss: no key, no value, and a value of another type. The DWORD 17 must not come
  // back as the text "17".
  for (const TCase& c : {TCase{"Missing", "Text"}, TCase{"Values", "Missing"}, TCase{"Values", "Number"}}) {
    EXPECT_EQ(ReadRegString(kCurrentUser, AbsoluteKey(c.key), c.name, "default"), "default")
        << c.key << c.name;
  }
  // Likewise the text "17" is not parsed; a conversion would give 17 instead of -7.
  for (const TCase& c : {TCase{"Missing", "Number"}, TCase{"Values", "Missing"}, TCase{"Values", "Text"}}) {
    EXPECT_EQ(ReadRegInteger(kCurrentUser, AbsoluteKey(c.key), c.name, -7), -7) << c.key << c.name;
  }
  // Both loops asked for this key, and neither read may have created it.
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, KeyPath("Missing")));
  EXPECT_EQ(ReadRegString(9, AbsoluteKey("Values"), "Text", "default"), "default");
  EXPECT_EQ(platform::TryReadRegString(kCurrentUser, AbsoluteKey("Values"), "Text"), "17");
  EXPECT_EQ(platform::TryReadRegString(kCurrentUser, AbsoluteKey("Values"), "Missing"), std::nullopt);
}

TEST_F(RegistryRoutinesTest, WriteFailuresRaiseEIRCannotWriteValueWithTheirTexts) {
  // A root number that names no root, and a value that cannot be written below an existing key
  // (a name longer than the registry allows).
  const std::string longName(20000, 'n');
  struct TCase {
    int root;
    std::string name;
  };
  for (const TCase& c : {TCase{9, "Path"}, TCase{kCurrentUser, longName}}) {
    try {
      WriteRegString(c.root, AbsoluteKey("Install"), c.name, "C:\\x");
      ADD_FAILURE() << "no error for root " << c.root;
    } catch (const base::EIRCannotWriteValue& e) {
      // The catch would accept a derived class too, so the exact type is compared.
      EXPECT_EQ(typeid(e), typeid(base::EIRCannotWriteValue));
      EXPECT_EQ(e.Message(), "Cannot install into registry. Key: " + AbsoluteKey("Install") +
                                 " Ident: " + c.name + " Value C:\\x");
    }
    try {
      WriteRegInteger(c.root, AbsoluteKey("Install"), c.name, 5);
      ADD_FAILURE() << "no error for root " << c.root;
    } catch (const base::EIRCannotWriteValue& e) {
      // The integer writer's message is the key alone, without the name and value that the string
      // writer adds.
      EXPECT_EQ(e.Message(), AbsoluteKey("Install"));
    }
  }
}

TEST_F(RegistryRoutinesTest, DeleteRegKeyRemovesTheWholeTreeAndIgnoresMissingKeys) {
  // Branches of up to four levels: RegDeleteKeyW refuses a key that still has subkeys, so the
  // routine has to clear the lower ones first.
  for (const char* sub : {"Record\\A\\A1\\A11", "Record\\A\\A2", "Record\\B", "Record\\C\\C1"}) {
    CreateKey(HKEY_LOCAL_MACHINE, KeyPath(sub));
  }
  platformtest::SetStringValue(HKEY_LOCAL_MACHINE, KeyPath("Record\\C\\C1"), "LocalFile", "C:\\x.lzh");
  CreateKey(HKEY_LOCAL_MACHINE, KeyPath("Other"));
  platform::DeleteRegKey(kLocalMachine, AbsoluteKey("Record"));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("Record")));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("Other")));
  // The key is already gone, and the call must return without raising. The call after it names no
  // root, so the key Other must outlast it.
  platform::DeleteRegKey(kLocalMachine, AbsoluteKey("Record"));
  platform::DeleteRegKey(9, AbsoluteKey("Other"));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, KeyPath("Other")));
}

}  // namespace
