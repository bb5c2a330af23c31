/*
 * Checks the registry wrapper against the real registry: the tests write through it and look at
 * the raw bytes, or plant raw values and read them back through it. Raw access goes by
 * HKEY_CURRENT_USER and KeyPath(), while the wrapper reaches the same key through OpenTestKey, so
 * the two sides check each other. The later tests cover the order of names, deletion, work without
 * an open key, the error texts and a change of root.
 */
#include "platform/VornRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "RegistryTestKey.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "platform/RegistryKeys.h"
#include "platform/Win32Error.h"

namespace {

using platform::TvornRegistry;
using platformtest::GetRawValue;
using platformtest::SetRawValue;

class VornRegistryTest : public platformtest::RegistryTest {
 protected:
  // Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper alone, and
  // the calling test goes on.
  void OpenTestKey(TvornRegistry& registry) {
    ASSERT_TRUE(platform::OpenKeyRestricted(registry, AbsoluteKey(), true));
  }
};

TEST_F(VornRegistryTest, ValuesRoundTripWithTheirRegistryTypes) {
  TvornRegistry registry;
  OpenTestKey(registry);
  registry.WriteString("Path", "C:\\Программы\\Setup.exe");
  registry.WriteString("Empty", "");
  registry.WriteInteger("Size", -5);
  // The zero in the middle shows that the stored length, not a terminator, ends binary data.
  registry.WriteBinaryData("Bytes", std::vector<uint8_t>{1, 2, 0, 255});
  registry.WriteDateTime("CreationDate", 1.0);

  EXPECT_EQ(registry.ReadString("Path"), "C:\\Программы\\Setup.exe");
  // An empty text is a value of its own: a missing one reads as nothing and would not equal "".
  EXPECT_EQ(registry.ReadString("Empty"), "");
  EXPECT_EQ(registry.ReadInteger("Size"), -5);
  EXPECT_EQ(registry.ReadBinaryData("Bytes"), (std::vector<uint8_t>{1, 2, 0, 255}));
  EXPECT_EQ(registry.ReadDateTime("CreationDate"), 1.0);

  // What other programs see: REG_SZ with its NUL, a little-endian DWORD, the double's 8 bytes.
  const auto path = GetRawValue(HKEY_CURRENT_USER, KeyPath(), "Empty");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->type, static_cast<DWORD>(REG_SZ));
  // Even an empty text stores its terminator, one UTF-16 unit of two bytes.
  EXPECT_EQ(path->data, (std::vector<uint8_t>{0, 0}));
  const auto size = GetRawValue(HKEY_CURRENT_USER, KeyPath(), "Size");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->type, static_cast<DWORD>(REG_DWORD));
  // -5 is 0xFFFFFFFB, stored low byte first.
  EXPECT_EQ(size->data, (std::vector<uint8_t>{0xFB, 0xFF, 0xFF, 0xFF}));
  const auto date = GetRawValue(HKEY_CURRENT_USER, KeyPath(), "CreationDate");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->type, static_cast<DWORD>(REG_BINARY));
  // The double 1.0 is 0x3FF0000000000000, so its two nonzero bytes come last.
  EXPECT_EQ(date->data, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

// Values around the size that one query reads, and far beyond it, come back whole.
TEST_F(VornRegistryTest, ValuesOfEverySizeReadBackWhole) {
  TvornRegistry registry;
  OpenTestKey(registry);
  // A text takes 2 * (length + 1) bytes: 127 letters make 256 bytes and 128 make 258. Binary data
  // takes length bytes and reaches 256 only at length 256, so the list has neighbours of both.
  for (size_t length : {0U, 1U, 126U, 127U, 128U, 129U, 255U, 256U, 5000U}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    registry.WriteString("Text", text);
    EXPECT_EQ(registry.ReadString("Text"), text);
    const std::vector<uint8_t> bytes(length, 0xA5);
    registry.WriteBinaryData("Bytes", bytes);
    EXPECT_EQ(registry.ReadBinaryData("Bytes"), bytes);
  }
}

TEST_F(VornRegistryTest, ReadersGiveNothingForMissingOrOtherTypedValues) {
  const std::string key = KeyPath();
  // The text "4" would convert to a number, yet ReadInteger must give nothing for it: the stored
  // type decides.
  SetRawValue(HKEY_CURRENT_USER, key, "Text", REG_SZ, {'4', 0, 0, 0});
  SetRawValue(HKEY_CURRENT_USER, key, "Number", REG_DWORD, {4, 0, 0, 0});
  // The type is right but two of a DWORD's four bytes are missing.
  SetRawValue(HKEY_CURRENT_USER, key, "ShortNumber", REG_DWORD, {4, 0});
  // One byte short of the double that a date is stored as.
  SetRawValue(HKEY_CURRENT_USER, key, "SevenBytes", REG_BINARY, {1, 2, 3, 4, 5, 6, 7});
  // Data written by others need not end in a NUL, and may hold text after one.
  SetRawValue(HKEY_CURRENT_USER, key, "Unterminated", REG_SZ, {'a', 0, 'b', 0});
  SetRawValue(HKEY_CURRENT_USER, key, "AfterNul", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0});
  SetRawValue(HKEY_CURRENT_USER, key, "Expandable", REG_EXPAND_SZ, {'%', 0, 'T', 0, '%', 0, 0, 0});
  TvornRegistry registry;
  OpenTestKey(registry);

  EXPECT_FALSE(registry.ReadString("Missing"));
  EXPECT_FALSE(registry.ValueExists("Missing"));
  EXPECT_TRUE(registry.ValueExists("Number"));
  EXPECT_FALSE(registry.ReadString("Number"));
  EXPECT_FALSE(registry.ReadInteger("Text"));
  EXPECT_FALSE(registry.ReadInteger("ShortNumber"));
  EXPECT_FALSE(registry.ReadBinaryData("Text"));
  EXPECT_FALSE(registry.ReadDateTime("SevenBytes"));
  EXPECT_EQ(registry.ReadString("Unterminated"), "ab");
  EXPECT_EQ(registry.ReadString("AfterNul"), "a");
  // The text comes back as stored, with the variable's name left unexpanded.
  EXPECT_EQ(registry.ReadString("Expandable"), "%T%");
}

// The names as the system enumerates them, index by index.
std::vector<std::string> EnumeratedNames(const std::string& path, bool values) {
  platform::TRegKey key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, base::Widen(path).c_str(), 0, KEY_READ, key.Receive()),
            ERROR_SUCCESS);
  std::vector<std::string> names;
  // Room for the longest value name the registry allows, 16383 characters, and its NUL.
  wchar_t name[16384];
  for (DWORD index = 0;; ++index) {
    // Set anew on each pass: the call takes the buffer's size here and leaves the name's length
    // without the NUL, which would be too small a size for a longer name next.
    DWORD length = 16384;
    const LSTATUS status =
        values ? RegEnumValueW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr)
               : RegEnumKeyExW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) break;
    names.push_back(base::Narrow(std::wstring_view(name, length)));
  }
  return names;
}

TEST_F(VornRegistryTest, NamesComeInRegistryOrder) {
  TvornRegistry registry;
  OpenTestKey(registry);
  // Key names may have 255 characters, value names more.
  const std::string longName(300, 'l');
  for (const std::string& name :
       {std::string("zeta"), std::string("Alpha"), longName, std::string("Ünicode")}) {
    registry.WriteString(name, name);
    // The cut makes a 255-letter key name of the 300-letter one; the other names are shorter and
    // stay whole.
    platformtest::CreateKey(HKEY_CURRENT_USER, KeyPath(name.substr(0, 255)));
  }
  const std::vector<std::string> valueNames = registry.GetValueNames();
  EXPECT_EQ(valueNames, EnumeratedNames(KeyPath(), true));
  // The comparison above fixes the order; this one, blind to order, shows that no name was lost or
  // cut.
  EXPECT_EQ(std::set<std::string>(valueNames.begin(), valueNames.end()),
            (std::set<std::string>{"zeta", "Alpha", longName, "Ünicode"}));
  const std::vector<std::string> keyNames = registry.GetKeyNames();
  EXPECT_EQ(keyNames, EnumeratedNames(KeyPath(), false));
  EXPECT_EQ(keyNames.size(), 4u);

  EXPECT_TRUE(registry.HasSubKeys());
  // The name is relative to the open key. The subkey was created bare, and the value also called
  // "zeta" belongs to its parent, so nothing is listed here.
  ASSERT_TRUE(platform::OpenKeyRestricted(registry, "zeta", false));
  EXPECT_FALSE(registry.HasSubKeys());
  EXPECT_TRUE(registry.GetValueNames().empty());
}

TEST_F(VornRegistryTest, DeleteValueReportsWhetherThereWasOne) {
  TvornRegistry registry;
  OpenTestKey(registry);
  registry.WriteInteger("Language", 3);
  EXPECT_TRUE(registry.DeleteValue("Language"));
  EXPECT_FALSE(registry.DeleteValue("Language"));
  EXPECT_FALSE(registry.ValueExists("Language"));
}

TEST_F(VornRegistryTest, WithoutAnOpenKeyReadersGiveNothingAndWritersRaise) {
  TvornRegistry registry;
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  EXPECT_FALSE(registry.ReadString("Path"));
  EXPECT_FALSE(registry.ValueExists("Path"));
  EXPECT_TRUE(registry.GetKeyNames().empty());
  // Deleting sides with the readers: without a key it reports false instead of raising.
  EXPECT_FALSE(registry.DeleteValue("Path"));
  try {
    registry.WriteInteger("Size", 1);
    FAIL() << "no error";
  } catch (const base::EAPIRoutines& e) {
    // The catch takes derived classes too, so typeid pins the exact one.
    EXPECT_EQ(typeid(e), typeid(base::EAPIRoutines));
    EXPECT_STREQ(e.what(), "Cannot write the registry value \"Size\": no registry key is open");
  }
}

TEST_F(VornRegistryTest, AFailedWriteNamesTheValueAndTheKey) {
  platformtest::CreateKey(HKEY_CURRENT_USER, KeyPath());
  TvornRegistry registry;
  // A handle opened with KEY_READ alone makes the write fail with ERROR_ACCESS_DENIED, whatever
  // rights the user has to the key itself.
  platform::TRegKey readOnly;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, base::Widen(KeyPath()).c_str(), 0, KEY_READ, readOnly.Receive()),
            ERROR_SUCCESS);
  // The registry takes over the handle, and the path given with it is the one the error message
  // shows.
  registry.ChangeKey(std::move(readOnly), KeyPath());
  try {
    registry.WriteString("Path", "x");
    FAIL() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.ErrorCode(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(e.Message(), "Cannot write the registry value \"Path\" of HKEY_CURRENT_USER\\" + KeyPath() +
                               ". " + base::SystemErrorText(ERROR_ACCESS_DENIED));
  }
}

TEST_F(VornRegistryTest, ChangingTheRootClosesTheCurrentKey) {
  TvornRegistry registry;
  OpenTestKey(registry);
  // Opened by AbsoluteKey(), the key is still reported by its path below the root.
  EXPECT_EQ(registry.CurrentPath(), KeyPath());
  EXPECT_EQ(registry.CurrentKeyDisplayName(), "HKEY_CURRENT_USER\\" + KeyPath());
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  EXPECT_EQ(registry.CurrentPath(), "");
  // With no key open, the base is the root just set.
  EXPECT_EQ(registry.BaseKey(true), HKEY_LOCAL_MACHINE);
}

}  // namespace
