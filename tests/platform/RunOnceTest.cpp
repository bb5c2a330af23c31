/*
 * Checks how AddRunOnce picks a value name under the machine's RunOnce key, with and without the
 * unique flag. The tests add commands through it, then read the raw values back with GetRawValue
 * to see which names were taken. Since the key is the real one, TearDown deletes the names a test
 * may have used and checks that they are gone.
 */
#include "platform/RunOnce.h"

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include "RegistryTestKey.h"

namespace {

using platformtest::GetRawValue;

constexpr const char* kRunOnce = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// Works under the real RunOnce key with names no other program uses, and removes them again.
class RunOnceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& name : {base_, base_ + "1", base_ + "2", base_ + "3"}) {
      platformtest::DeleteRawValue(HKEY_LOCAL_MACHINE, kRunOnce, name);
      EXPECT_FALSE(GetRawValue(HKEY_LOCAL_MACHINE, kRunOnce, name)) << name;
    }
  }

  std::string Data(const std::string& name) {
    const auto value = GetRawValue(HKEY_LOCAL_MACHINE, kRunOnce, name);
    if (!value) return "<missing>";
    std::string text;
    // Keeps the low byte of each UTF-16 unit, which is enough for the ASCII commands written here.
    // It stops at the NUL or at the end of the data, and i + 1 keeps an odd last byte from being
    // read as a unit.
    for (size_t i = 0; i + 1 < value->data.size() && value->data[i] != 0; i += 2)
      text += static_cast<char>(value->data[i]);
    return text;
  }

  // A command that does nothing, should a restart of the prefix run it before the test ends.
  static constexpr const char* kHarmless = "cmd.exe /c rem";
  // The process id keeps two test runs at the same time from using each other's names.
  const std::string base_ = "TarvenicPlatformTest" + std::to_string(GetCurrentProcessId());
};

TEST_F(RunOnceTest, UniqueNamesTakeTheFirstFreeNumber) {
  ASSERT_TRUE(platform::AddRunOnce(base_, std::string(kHarmless) + " 0", true));
  ASSERT_TRUE(platform::AddRunOnce(base_, std::string(kHarmless) + " 1", true));
  ASSERT_TRUE(platform::AddRunOnce(base_, std::string(kHarmless) + " 2", true));
  EXPECT_EQ(Data(base_), "cmd.exe /c rem 0");
  EXPECT_EQ(Data(base_ + "1"), "cmd.exe /c rem 1");
  EXPECT_EQ(Data(base_ + "2"), "cmd.exe /c rem 2");
  EXPECT_EQ(GetRawValue(HKEY_LOCAL_MACHINE, kRunOnce, base_)->type, static_cast<DWORD>(REG_SZ));

  // A gap is filled first.
  platformtest::DeleteRawValue(HKEY_LOCAL_MACHINE, kRunOnce, base_ + "1");
  ASSERT_TRUE(platform::AddRunOnce(base_, std::string(kHarmless) + " again", true));
  EXPECT_EQ(Data(base_ + "1"), "cmd.exe /c rem again");
  // Had the gap at 1 been passed over, the command would have landed here, as base_ and 2 are
  // still taken.
  EXPECT_EQ(Data(base_ + "3"), "<missing>");
}

TEST_F(RunOnceTest, WithoutUniqueAnExistingValueIsOverwritten) {
  ASSERT_TRUE(platform::AddRunOnce(base_, std::string(kHarmless) + " first", false));
  ASSERT_TRUE(platform::AddRunOnce(base_, std::string(kHarmless) + " second", false));
  EXPECT_EQ(Data(base_), "cmd.exe /c rem second");
  EXPECT_EQ(Data(base_ + "1"), "<missing>");
}

}  // namespace
